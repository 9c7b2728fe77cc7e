// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwindow/cycle/window_settings.h"
#include "settings/store/settings_store.h"

using window_settings::Common;

namespace
{
  // Checks how window_settings reads, repairs and writes the [Common] and [MainWindow] groups of
  // the window's settings file. Each case writes INI text into the temporary folder, opens it with
  // QSettings in settings_store::format(), and passes it to read_common or read_main; the result
  // is then compared one member at a time, picked by name. Other cases pass values back through
  // write_common and check which keys it keeps or removes, and whether the values read back
  // unchanged. Golden files pin the written bytes, and an X-macro walk checks that the key tables
  // hold no duplicate keys and keep defaults within their ranges.
  QStringList const all_modes {"FT8", "FT4", "FT2",    "JT65",  "JT9+JT65",
                               "JT9", "T10", "MSK144", "WSPR-2"};

  // The fields the cases look at, by name.
  QVariant field(Common const &c, QString const &name)
  {
    // Built once, on the first call. The keys must match the "name" column of read_data: for an
    // unknown name, value() returns an empty std::function, and calling that throws
    // std::bad_function_call. Each lambda converts its member to a QVariant, so the row's expected
    // value is compared as a QVariant.
    static QHash<QString, std::function<QVariant(Common const &)>> const fields {
        {"callMode", [](Common const &c) { return c.callMode; }},
        {"acceptUdpReply", [](Common const &c) { return c.acceptUdpReply; }},
        {"callPriorityCQ", [](Common const &c) { return c.callPriorityCQ; }},
        {"mode", [](Common const &c) { return c.mode; }},
        {"modeAsSaved", [](Common const &c) { return c.modeAsSaved; }},
        {"modeTx", [](Common const &c) { return c.modeTx; }},
        {"superFoxTol", [](Common const &c) { return c.superFoxTol; }},
        {"superFoxFreq", [](Common const &c) { return c.superFoxFreq; }},
        {"rxFreq", [](Common const &c) { return c.rxFreq; }},
        {"wsprFreq", [](Common const &c) { return c.wsprFreq; }},
        {"txFreq", [](Common const &c) { return c.txFreq; }},
        {"outAttenuation", [](Common const &c) { return c.outAttenuation; }},
        {"hopIntervalMinutes", [](Common const &c) { return c.hopIntervalMinutes; }},
        {"decodeBandwidth", [](Common const &c) { return c.decodeBandwidth; }},
        {"ft4EnsembleEffort", [](Common const &c) { return c.ft4EnsembleEffort; }},
        {"ft8EnsembleEffort", [](Common const &c) { return c.ft8EnsembleEffort; }},
        {"ft4BgEnabled", [](Common const &c) { return c.ft4BgEnabled; }},
        {"ft8BgEnabled", [](Common const &c) { return c.ft8BgEnabled; }},
        {"msk144TrPeriod", [](Common const &c) { return c.msk144TrPeriod; }},
        {"msk144TrPeriod6m", [](Common const &c) { return c.msk144TrPeriod6m; }},
        {"msk144Depth", [](Common const &c) { return c.msk144Depth; }},
        {"msk144FTol", [](Common const &c) { return c.msk144FTol; }},
        {"ft8BgClassicCycles", [](Common const &c) { return c.ft8BgClassicCycles; }},
        {"nft8QsoRxfSensitivity", [](Common const &c) { return c.nft8QsoRxfSensitivity; }},
        {"dtCenter", [](Common const &c) { return c.dtCenter; }},
        {"candidateThinning", [](Common const &c) { return c.candidateThinning; }},
        {"ft8EarlyStart", [](Common const &c) { return c.ft8EarlyStart; }},
        {"dialFreq", [](Common const &c) { return c.dialFreq; }},
        {"guiTab", [](Common const &c) { return c.guiTab; }},
        {"parkedAnswerWorkedB4", [](Common const &c) { return c.parkedAnswerWorkedB4; }},
        {"otpUrls", [](Common const &c) { return c.otpUrls; }},
    };
    return fields.value(name)(c);
  }
}

class TestWindowSettings : public QObject
{
  Q_OBJECT

private:
  QTemporaryDir m_dir;
  // Writes a fresh file under a [Common] header and returns its path. The static counter gives
  // s1.ini, s2.ini and so on, one per call, so no row sees keys left behind by another row. An
  // empty argument gives a group with no keys, which the "absent" rows use to get defaults.
  QString ini(QByteArray const &common)
  {
    static int n = 0;
    auto const path = m_dir.filePath(QStringLiteral("s%1.ini").arg(++n));
    QFile f {path};
    f.open(QIODevice::WriteOnly);
    f.write("[Common]\n" + common + "\n");
    return path;
  }

private slots:
  void read_data()
  {
    QTest::addColumn<QByteArray>("common");
    QTest::addColumn<bool>("contest");
    QTest::addColumn<bool>("ft8_only");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");
    // contest and ft8_only default to false, so only the contest rows pass them; they reach
    // read_common as the first two members of its third argument.
    auto row = [](char const *tag, QByteArray common, char const *name, QVariant expected,
                  bool contest = false, bool ft8_only = false) {
      QTest::newRow(tag) << common << contest << ft8_only << QString {name} << expected;
    };
    // Out-of-range values fall back to 2, while a missing key gives 3: the fallback and the
    // default are separate values.
    row("CallMode 7 -> 2", "CallMode=7", "callMode", 2);
    row("CallMode -1 -> 2", "CallMode=-1", "callMode", 2);
    row("CallMode absent -> 3", "", "callMode", 3);
    row("AcceptUDPReplyMessages 0 -> 3", "AcceptUDPReplyMessages=0", "acceptUdpReply", 3);
    // Only the text true switches the flag on here; "1" is read as off.
    row("CallPriorityCQ \"1\" stays off", "CallPriorityCQ=1", "callPriorityCQ", false);
    row("CallPriorityCQ true", "CallPriorityCQ=true", "callPriorityCQ", true);
    row("CallPriorityCQ absent", "", "callPriorityCQ", false);
    row("MSK144 while disabled -> FT8", "Mode=MSK144", "mode", "FT8");
    row("MSK144 while enabled", "Mode=MSK144\nMSK144Enabled=true", "mode", "MSK144");
    row("WSPR -> WSPR-2", "Mode=WSPR", "mode", "WSPR-2");
    row("WSPR-15 -> WSPR-2", "Mode=WSPR-15", "mode", "WSPR-2");
    row("ft8 lower case -> FT8", "Mode=ft8", "mode", "FT8");
    row("empty mode -> FT8", "Mode=", "mode", "FT8");
    // FT4 falls back to FT8 only when both contest flags are set; the modeAsSaved row below still
    // sees FT4, so the value stored is kept alongside the mode in use.
    row("FT4 in an FT8-only contest -> FT8", "Mode=FT4", "mode", "FT8", true, true);
    row("FT4 kept in another contest", "Mode=FT4", "mode", "FT4", true, false);
    row("JT65 in a contest -> FT8", "Mode=JT65", "mode", "FT8", true, false);
    row("parked mode is the one saved", "Mode=FT4", "modeAsSaved", "FT4", true, true);
    row("JT9+JT65 transmits JT65", "Mode=JT9+JT65\nModeTx=FT8", "modeTx", "JT65");
    row("JT9 transmits JT9", "Mode=JT9\nModeTx=JT65", "modeTx", "JT9");
    row("SuperFoxTol 0 -> 1", "SuperFoxTol=0", "superFoxTol", 1);
    row("SuperFoxTol 500 -> 100", "SuperFoxTol=500", "superFoxTol", 100);
    row("SuperFoxFreq 100 -> 200", "SuperFoxFreq=100", "superFoxFreq", 200);
    row("SuperFoxFreq 5000 -> 3000", "SuperFoxFreq=5000", "superFoxFreq", 3000);
    row("RxFreq 6000 -> 1500", "RxFreq=6000", "rxFreq", 1500);
    row("RxFreq -1 -> 1500", "RxFreq=-1", "rxFreq", 1500);
    row("WSPRfreq 1399 -> 1500", "WSPRfreq=1399", "wsprFreq", 1500);
    row("TxFreq 99 -> 1500", "TxFreq=99", "txFreq", 1500);
    row("OutAttenuation 500 keeps 225", "OutAttenuation=500", "outAttenuation", 225);
    // In INI text a backslash separates subkeys, so this is the key
    // ZOVI_vozazed/BandHoppingInterval under Common, the same one the slash form reaches through
    // QSettings.
    row("hop interval 1", "ZOVI_vozazed\\BandHoppingInterval=1", "hopIntervalMinutes", 1);
    row("hop interval 5 -> 2", "ZOVI_vozazed\\BandHoppingInterval=5", "hopIntervalMinutes", 2);
    // With no FT8DecodeBandwidth stored, the legacy flag decides: false gives 0 and true gives 10.
    // With neither key the default is 2, and a stored 14 also falls back to 2.
    row("bandwidth from legacy false", "FT8FullBandDecode=false", "decodeBandwidth", 0);
    row("bandwidth from legacy true", "FT8FullBandDecode=true", "decodeBandwidth", 10);
    row("bandwidth without legacy", "", "decodeBandwidth", 2);
    row("bandwidth 14 -> 2", "FT8DecodeBandwidth=14", "decodeBandwidth", 2);
    row("FT4 effort from dither", "FT4Dither=true", "ft4EnsembleEffort", 1);
    row("FT4 effort budget", "FT4EnsembleEffort=-2", "ft4EnsembleEffort", -2);
    row("FT4 effort 9 -> 0", "FT4EnsembleEffort=9", "ft4EnsembleEffort", 0);
    row("FT8 effort from legacy", "FT8Ensemble=true", "ft8EnsembleEffort", -1);
    // When both keys are present the stored effort (3) wins over the value taken from the legacy
    // flag (-1).
    row("FT8 effort stored wins", "FT8Ensemble=true\nFT8EnsembleEffort=3", "ft8EnsembleEffort", 3);
    row("FT4 background on from ensemble", "FT4BgEnsemble=3", "ft4BgEnabled", true);
    row("FT8 background from legacy effort", "FT8BackgroundEffort=2", "ft8BgEnabled", true);
    row("MSK144 period 20 -> 30", "MSK144TRperiod=20", "msk144TrPeriod", 30);
    row("MSK144 6 m period 20 -> 15", "MSK144TRperiod6m=20", "msk144TrPeriod6m", 15);
    row("MSK144 depth 0 -> 3", "MSK144Depth=0", "msk144Depth", 3);
    row("MSK144 depth 4 -> 3", "MSK144Depth=4", "msk144Depth", 3);
    row("MSK144 depth 1 stays", "MSK144Depth=1", "msk144Depth", 1);
    row("MSK144 tolerance 10 -> 50", "MSK144FTol=10", "msk144FTol", 50);
    row("classic cycles 0 stays", "FT8BgClassicCycles=0", "ft8BgClassicCycles", 0);
    row("classic cycles 2 -> 6", "FT8BgClassicCycles=2", "ft8BgClassicCycles", 6);
    row("classic cycles 10 -> 6", "FT8BgClassicCycles=10", "ft8BgClassicCycles", 6);
    row("QSO Rx sensitivity 0 -> 1", "NFT8QSORXfreqSensitivity=0", "nft8QsoRxfSensitivity", 1);
    // DTCenterInt holds hundredths of a second: -150 reads as -1.5, and 300, out of range, becomes
    // 0.0.
    row("DT centre -150", "DTCenterInt=-150", "dtCenter", -1.5);
    row("DT centre 300 -> 0", "DTCenterInt=300", "dtCenter", 0.0);
    row("thinning 4 -> 100", "NCandidateListThinning=4", "candidateThinning", 100);
    row("thinning 5 stays", "NCandidateListThinning=5", "candidateThinning", 5);
    row("early start absent: on", "", "ft8EarlyStart", true);
    row("early start yes: on", "FT8DecoderEarlyStart=yes", "ft8EarlyStart", true);
    row("early start false", "FT8DecoderEarlyStart=false", "ft8EarlyStart", false);
    // quint64 keeps the expected QVariant the same type as the member: text that does not parse
    // reads as 0, and a missing key gives the default.
    row("dial frequency unreadable -> 0", "DialFreq=abc", "dialFreq", quint64 {0});
    row("dial frequency default", "", "dialFreq", quint64 {14076000});
    row("GUItab 5 -> 0", "GUItab=5", "guiTab", 0);
    row("parked answer follows the action", "AnswerWorkedB4=false", "parkedAnswerWorkedB4", false);
  }
  void read()
  {
    QFETCH(QByteArray, common);
    QFETCH(bool, contest);
    QFETCH(bool, ft8_only);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    QSettings settings {ini(common), settings_store::format()};
    // The last argument, true, lets the stored OTPUrl list be read;
    // no_verifier_leaves_the_address_list_unread passes false and gets the defaults.
    auto const values =
        window_settings::read_common(settings, all_modes, {contest, ft8_only, false}, true);
    QCOMPARE(field(values, name), expected);
  }

  // The group "MainWindow"'s choices: a missing key gives its default, a
  // stored CQ word that is no word gives none.
  void read_main_data()
  {
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("TxFirst absent: first") << QByteArray {} << "txFirst" << QVariant {true};
    QTest::newRow("TxFirst false") << QByteArray {"TxFirst=false"} << "txFirst" << QVariant {false};
    QTest::newRow("ShowMenus absent: shown") << QByteArray {} << "showMenus" << QVariant {true};
    QTest::newRow("ShowWanted absent: hidden") << QByteArray {} << "showWanted" << QVariant {false};
    QTest::newRow("RRR absent: RR73") << QByteArray {} << "rrr" << QVariant {false};
    QTest::newRow("CQ word kept as stored")
        << QByteArray {"CQdirection=asia"} << "cqWord" << QVariant {QStringLiteral("asia")};
    // Each rejected word gets its own row tag, built from the word, so the tags stay distinct. A
    // stored word that fails the check comes back as an empty string, not as the default.
    for (auto const *bad : {"DX1", "ABCDE", "A", "D X"})
      QTest::newRow(qPrintable(QStringLiteral("CQ word '%1' dropped").arg(bad)))
          << QByteArray {"CQdirection="} + bad << "cqWord" << QVariant {QString {}};
    QTest::newRow("wanted calls as stored")
        << QByteArray {"WantedCallCommaList=\"K1ABC,W9XYZ\""} << "wantedCallList"
        << QVariant {QStringLiteral("K1ABC,W9XYZ")};
  }
  void read_main()
  {
    QFETCH(QByteArray, group);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    // A counter separate from ini() with its own file names (main1.ini and so on), so these files
    // never clash with the s*.ini files.
    static int n = 0;
    auto const path = m_dir.filePath(QStringLiteral("main%1.ini").arg(++n));
    {
      QFile f {path};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("[MainWindow]\n" + group + "\n");
    }
    QSettings settings {path, settings_store::format()};
    auto const c = window_settings::read_main(settings);
    QHash<QString, QVariant> const fields {
        {"txFirst", c.txFirst}, {"showMenus", c.showMenus}, {"showWanted", c.showWanted},
        {"rrr", c.rrr},         {"cqWord", c.cqWord},       {"wantedCallList", c.wantedCallList},
    };
    QCOMPARE(fields.value(name), expected);
  }

  // A stored value the window replaces is named with the one used instead.
  void replaced_value_is_named()
  {
    QSettings settings {ini("MSK144Depth=0\nMSK144TRperiod=20"), settings_store::format()};
    // read_common must log both warnings with exactly this text, each naming the value used
    // instead; the values it returns are not checked here.
    QTest::ignoreMessage(QtWarningMsg,
                         "Settings: MSK144Depth=0 in [Common] is out of range, 3 used");
    QTest::ignoreMessage(QtWarningMsg,
                         "Settings: MSK144TRperiod=20 in [Common] is out of range, 30 used");
    window_settings::read_common(settings, all_modes, {}, true);
  }

  void reading_tidies_the_file()
  {
    QSettings settings {
        ini("ContestUiHound=true\nContestUiAutoSeq=1\nContestUiCallMode=2\n"
            "ContestUiCallPrioCQ=1\nContestUiSingleShot=1\nFT8FullBandDecode=false"),
        settings_store::format()};
    // Reading alone rewrites the file: the ContestUi keys are removed and ShowMainWindowTooltips
    // is stored as true. The legacy FT8FullBandDecode stays after a read; only write_common drops
    // it, as the next case shows.
    window_settings::read_common(settings, all_modes, {}, true);
    for (auto const *gone : {"ContestUiHound", "ContestUiAutoSeq", "ContestUiCallMode",
                             "ContestUiCallPrioCQ", "ContestUiSingleShot"})
      QVERIFY2(!settings.contains(QStringLiteral("Common/") + QLatin1String(gone)), gone);
    QCOMPARE(settings.value("Common/ShowMainWindowTooltips").toString(), QStringLiteral("true"));
    QVERIFY(settings.contains("Common/FT8FullBandDecode"));  // legacy keys stay
  }

  void write_removes_defaults_and_round_trips()
  {
    QSettings settings {ini(""), settings_store::format()};
    // Defaults read from an empty group and written back leave none of these keys in the file,
    // legacy keys included.
    auto values = window_settings::read_common(settings, all_modes, {}, true);
    window_settings::write_common(settings, values);
    for (auto const *gone :
         {"SuperFoxTol", "SuperFoxFreq", "ShowOTP", "MSK144Enabled", "UpdateCheck", "OTPUrl"})
      QVERIFY2(!settings.contains(QStringLiteral("Common/") + QLatin1String(gone)), gone);
    for (auto const *legacy :
         {"FT8FullBandDecode", "FT4Dither", "FT8Ensemble", "FT8BackgroundEffort"})
      QVERIFY2(!settings.contains(QStringLiteral("Common/") + QLatin1String(legacy)), legacy);

    values.superFoxFreq = 751;
    values.updateCheck = false;
    values.otpUrls << QStringLiteral("https://mirror.example/");
    values.mode = QStringLiteral("FT4");
    values.dtCenter = 2.3;
    values.callMode = 1;
    window_settings::write_common(settings, values);
    QCOMPARE(settings.value("Common/SuperFoxFreq").toInt(), 751);
    QCOMPARE(settings.value("Common/UpdateCheck").toBool(), false);
    // 2.3 seconds is stored as 229, not 230, because 2.3 * 100 is just below 230 in double and is
    // truncated; it reads back as 2.29.
    QCOMPARE(settings.value("Common/DTCenterInt").toInt(), 229);
    auto const again = window_settings::read_common(settings, all_modes, {}, true);
    QCOMPARE(again.superFoxFreq, 751);
    QCOMPARE(again.updateCheck, false);
    QCOMPARE(again.otpUrls, values.otpUrls);
    QCOMPARE(again.mode, QStringLiteral("FT4"));
    QCOMPARE(again.callMode, 1);
    QCOMPARE(again.dtCenter, 2.29);

    // Setting the two values back to 750 and the default address list removes both keys again, so
    // a value equal to its default is not stored.
    values.superFoxFreq = 750;
    values.otpUrls = window_settings::default_otp_urls();
    window_settings::write_common(settings, values);
    QVERIFY(!settings.contains("Common/SuperFoxFreq"));
    QVERIFY(!settings.contains("Common/OTPUrl"));
  }

  // Two rows with one key would have two members share one entry of the
  // file; a default or fallback outside its row's range would never be
  // read back as itself.
  void table_rows_are_distinct()
  {
    // The settings tables are X-macros: each row expands KOVA_CHECK_ROW with eleven fields. Only
    // rows of kind ranged expand to a range check; every other kind expands to nothing. Keys carry
    // the group prefix, so the same key in Common and MainWindow is not counted as a duplicate.
    // The macro body uses the local variable group, which must be declared before either table
    // expands.
    QSet<QString> keys;
#define KOVA_CHECK_RANGE_ranged(key, default_value, low, high, fallback)                           \
  QVERIFY2(low <= default_value && default_value <= high, key);                                    \
  QVERIFY2(low <= fallback && fallback <= high, key);
#define KOVA_CHECK_RANGE_flag(...)
#define KOVA_CHECK_RANGE_strict_flag(...)
#define KOVA_CHECK_RANGE_sparse_flag(...)
#define KOVA_CHECK_RANGE_msk_period(...)
#define KOVA_CHECK_RANGE_text(...)
#define KOVA_CHECK_RANGE_derived_flag(...)
#define KOVA_CHECK_RANGE_seeded_flag(...)
#define KOVA_CHECK_RANGE_cq_word(...)
#define KOVA_CHECK_ROW(kind, access, name, member, key, default_value, low, high, fallback, shown, \
                       reader)                                                                     \
  QVERIFY2(!keys.contains(group + QLatin1String(key)), key);                                       \
  keys.insert(group + QLatin1String(key));                                                         \
  KOVA_CHECK_RANGE_##kind(key, default_value, low, high, fallback)
    QString group {QStringLiteral("Common/")};
    KOVA_WINDOW_COMMON_SETTINGS(KOVA_CHECK_ROW)
    group = QStringLiteral("MainWindow/");
    KOVA_WINDOW_MAIN_SETTINGS(KOVA_CHECK_ROW)
#undef KOVA_CHECK_ROW
  }

  // The same values must give the same file, byte for byte.
  void written_file_is_unchanged_data()
  {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("golden");
    QTest::newRow("defaults") << QString {} << QStringLiteral("window_defaults.ini");
    QTest::newRow("every value changed")
        << QStringLiteral("window_changed_input.ini") << QStringLiteral("window_changed.ini");
  }

  void written_file_is_unchanged()
  {
    QFETCH(QString, input);
    QFETCH(QString, golden);
    QByteArray common;
    if (!input.isEmpty()) {
      // The "defaults" row has no input file, so it starts from an empty [Common].
      QFile in {QFINDTESTDATA(QStringLiteral("golden/") + input)};
      QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(input));
      common = in.readAll();
    }
    auto const path = ini(common);
    // QVariantHash and QStringList values are written through QSettings. This QSettings goes out
    // of scope at the end of the block and saves the file before the next one opens it.
    if (!input.isEmpty()) {
      // Values the INI text cannot spell by hand.
      QSettings settings {path, settings_store::format()};
      settings.setValue(QStringLiteral("Common/pwrBandTxMemory"),
                        QVariantHash {{QStringLiteral("20m"), 50}});
      settings.setValue(QStringLiteral("Common/pwrBandTuneMemory"),
                        QVariantHash {{QStringLiteral("40m"), 20}});
      settings.setValue(QStringLiteral("Common/ZOVI_vozazed/BandHoppingTicked"),
                        QStringList {QStringLiteral("20m"), QStringLiteral("40m")});
    }
    {
      QSettings settings {path, settings_store::format()};
      auto const values = window_settings::read_common(settings, all_modes, {}, true);
      window_settings::write_common(settings, values);
    }
    QFile written {path};
    QVERIFY(written.open(QIODevice::ReadOnly));
    auto const got = written.readAll();
    QFile expected {QFINDTESTDATA(QStringLiteral("golden/") + golden)};
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(golden));
    if (got != expected.readAll()) {
      // The .actual file is written under a relative path, so it lands in the current working
      // directory, whose absolute path the failure message prints.
      QFile actual {golden + QStringLiteral(".actual")};
      if (actual.open(QIODevice::WriteOnly))
        actual.write(got);
      QFAIL(qPrintable(QStringLiteral("%1 differs; the file written is %2")
                           .arg(golden, QFileInfo {actual}.absoluteFilePath())));
    }
  }

  void no_verifier_leaves_the_address_list_unread()
  {
    QSettings settings {ini("OTPUrl=https://elsewhere.example/"), settings_store::format()};
    // With false as the last argument the stored OTPUrl is ignored, and the list stays the default
    // one.
    auto const values = window_settings::read_common(settings, all_modes, {}, false);
    QCOMPARE(values.otpUrls, window_settings::default_otp_urls());
  }

  void dt_centre_stored_truncated_data()
  {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("stored");
    // Stored values are truncated toward zero: 0.3 * 100 gives 30; 2.3 * 100 is 229.99999... and
    // gives 229; -0.3 * 100 is about -30.000000000000004 and gives -30.
    QTest::newRow("0.3") << 0.3 << 30;
    QTest::newRow("2.3 just below 230") << 2.3 << 229;
    QTest::newRow("-1.5") << -1.5 << -150;
    QTest::newRow("-0.3 toward zero") << -0.3 << -30;
  }
  void dt_centre_stored_truncated()
  {
    QFETCH(double, seconds);
    QFETCH(int, stored);
    QCOMPARE(window_settings::dt_center_stored(seconds), stored);
  }

  void cq_word_data()
  {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("valid");
    // The rows accept words of two and four letters, in either case. They reject one or five
    // letters, a digit, a space, and the empty string.
    for (auto const *ok : {"DX", "asia", "NA", "EU"})
      QTest::newRow(ok) << ok << true;
    for (auto const *bad : {"ABCDE", "A", "9A", "DX1", "", "D X"})
      QTest::newRow(qPrintable(QStringLiteral("bad '%1'").arg(bad))) << bad << false;
  }
  void cq_word()
  {
    QFETCH(QString, word);
    QFETCH(bool, valid);
    QCOMPARE(window_settings::cq_word_valid(word), valid);
  }
};

// A QCoreApplication is enough here, because these cases use settings and files only, no widgets.
QTEST_GUILESS_MAIN(TestWindowSettings)
#include "tst_window_settings.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Every key of the settings file, stored with a value other than its default,
// must come back unchanged once the settings have read and written the file:
// a key read from one place and written to another, or not written at all,
// would cost the operator that setting at the next start.

#include <iterator>
#include <memory>

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/stationlist.h"
#include "rig/transceiverfactory.h"
#include "settings/audiodevices.h"
#include "settings/colours.h"
#include "settings/configuration.h"
#include "settings/contest_profile.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"
#include "settings/store_keys.h"
#include "settings/tiers.h"

namespace
{
  using Entries = QList<QPair<QString, QVariant>>;

  // Builds the stored name of a key in the own group by passing it through
  // contest_profile::own_key; every entry marked as own-group in this test goes through here, so
  // the test writes and reads the same names the settings code derives.
  QString own(char const *key)
  {
    return contest_profile::own_key(QLatin1String(key));
  }

  // Gives a list of exactly one row with frequency f, the given mode, region R1 and the flag true;
  // comparable() later prints these four fields in that order as frequency/mode/region/preferred.
  FrequencyList_v2::FrequencyItems one_row(Radio::Frequency f, Modes::Mode mode)
  {
    return {{f, mode, IARURegions::R1, true}};
  }

  // Keys with a plain value: bools flipped from their default, integers in
  // range but not at their default, texts that no default holds.
  Entries plain_entries()
  {
    // Each pair is a key under the Configuration group and the value written there; keys wrapped
    // in own() take the own-group name, the others are written as spelled.
    return {
        {"MyCall", QStringLiteral("QA1ABC")},
        {"MyGrid", QStringLiteral("KO85ts")},
        {"timeFromLogFiltering", QStringLiteral("20240101120000")},
        {"nTrials", 8},
        {"nTrialsT10", 8},
        {"nTrialsRxFreqT10", 3},
        {"nPreampass", 2},
        {"Aggressive", 5},
        {"HarmonicsDecodingDepth", 4},
        {"TopFrequencyJT65", 5000},
        {"nSingleDecodeAttempts", 3},
        {"FMaskDecoding", true},
        {"Decode52", true},
        {"SeqAnswerCQCounterValue", 21},
        {"SeqAnswerInCallCounterValue", 7},
        {"SeqSentRReportCounterValue", 1},
        {"SeqSentRR7373CounterValue", 9},
        {"SeqAnswerCQCount", false},
        {"SeqAnswerInCallCount", false},
        {"SeqSentRReportCount", false},
        {"SeqSentRR7373Count", false},
        {"StrictDirectionalCQ", true},
        {"SeqHaltTxReplyOther", true},
        {own("WaitAndReply"), true},
        {"IDint", 99},
        {"After73", true},
        {"TxDelayInt", 250},
        {"TxQSYAllowed", true},
        {"TxWatchdogTimer", 999},
        {"TuneTimer", 300},
        {"Tx2QSO", false},
        {"HideTxMessages", true},
        {own("CheckSWR"), true},
        {"MonitorOFF", true},
        {"MonitorLastUsed", true},
        {"InsertBlank", false},
        {"countryName", false},
        {"countryPrefix", true},
        {"countryNameTranslated", true},
        {own("ShowDistance"), true},
        {own("ShowAzimuth"), true},
        {own("ShowUSStates"), false},
        {"Miles", true},
        {"Scroll", true},
        {"txtColor", true},
        {"workedColor", true},
        {"workedStriked", true},
        {"workedUnderlined", false},
        {"workedDontShow", true},
        {"newPotential", true},
        {"OtherStandardMessagesMarker", false},
        {"73RR73Marker", false},
        {"redMarker", false},
        {"blueMarker", true},
        {"hidehintMarker", true},
        {"BeepOnMyCall", true},
        {"BeepOnFirstMsg", true},
        {"HideFreeMsgs", true},
        {"HideMsgsWith2ndCallAsHash", true},
        {"HideMsgsWithOwnContinent", true},
        {"ShowCQMsgsOnly", true},
        {"ShowCQRRR73MsgsOnly", true},
        {"ShowCQ73MsgsOnly", true},
        {"EnableContent", true},
        {"Content", QStringLiteral("JPG,GIF")},
        {"EnableCountryFilter", true},
        {"CountryFilterList", QStringLiteral("Italy")},
        {"EnableCallsignFilter", true},
        {"CallsignFilterList", QStringLiteral("QA1XYZ")},
        {"hideAfrica", true},
        {"hideAntarctica", true},
        {"hideAsia", true},
        {"hideEurope", true},
        {"hideOceania", true},
        {"hideNAmerica", true},
        {"hideSAmerica", true},
        {"callsignLogFiltering", true},
        {"gridLogFiltering", true},
        {"Rig", QStringLiteral("Ham Radio Deluxe")},
        {"CATSerialPort", QStringLiteral("/dev/ttyUSB1")},
        {"CATNetworkPort", QStringLiteral("10.0.0.9:7809")},
        {"CATUSBPort", QStringLiteral("usb:1")},
        {"CATTCIPort", QStringLiteral("10.0.0.9:50001")},
        {"CATSerialRate", 19200},
        {"CATForceDTR", true},
        {"DTR", true},
        {"CATForceRTS", true},
        {"RTS", true},
        {"PTTport", QStringLiteral("/dev/ttyUSB2")},
        {"Polling", 7},
        {"CATRequestSNR", true},
        {"CATRequestPower", true},
        {"RigPower", true},
        {"RigPower_off", false},
        {"RigShare_ptt", true},
        {"TCIAudio", true},
        {"pwrBandTxMemory", false},
        {"pwrBandTuneMemory", false},
        {"CalibrationIntercept", 1.5},
        {"CalibrationSlopePPM", -2.25},
        {"SoundInName", QStringLiteral("USB CODEC")},
        {"SoundOutName", QStringLiteral("USB CODEC")},
        {"AudioInputChannel", QStringLiteral("Left")},
        {"AudioOutputChannel", QStringLiteral("Right")},
        {"UDPServer", QStringLiteral("10.0.0.2")},
        {"UDPServerPort", 2238},
        {"UDP2Server", QStringLiteral("10.0.0.3")},
        {"UDP2ServerPort", 2334},
        {"TCPServer", QStringLiteral("10.0.0.4")},
        {"TCPServerPort", 52002},
        {"AcceptUDPRequests", true},
        {"EnableUDP1adifSending", false},
        {"EnableUDP2adifBroadcast", true},
        {"EnableTCPConnection", true},
        {"udpWindowToFront", true},
        {"udpWindowRestore", true},
        {"ApplyFiltersToUDPmessages", true},
        {"preventFalseUDPspots", true},
        {"PSKReporter", false},
        {"AllowSpotsDXSummit", true},
        {"EQSLUser", QStringLiteral("me")},
        {"EQSLNick", QStringLiteral("nick")},
        {"EQSLSend", true},
        {"PSKReporterHost", QStringLiteral("127.0.0.2")},
        {"WSPRnetURL", QStringLiteral("http://127.0.0.1:8080")},
        {"EQSLURL", QStringLiteral("https://qsl.example.net")},
        {"DXSpotURL", QStringLiteral("http://127.0.0.1:8081")},
        {"WriteDecodedALLTXT", false},
        {"WriteDecodedDebugALLTXT", true},
        {"PromptToLog", true},
        {"AutoQSOLogging", false},
        {"toRTTY", true},
        {"dBtoComments", false},
        {"distanceToComments", false},
        {"ClearCallGrid", false},
        {"ClearCallGridExit", false},
        {"UseSchedBands", true},
        {"Macros", QStringList {QStringLiteral("TNX"), QStringLiteral("73 GL")}},
        {"SpecialOpActivity", 0},
        {"SpecialOpSaved", true},
    };
  }

  // Values wrapped with QVariant::fromValue carry enum or list user types, which comparable()
  // turns into numbers or row text. ContestFrequencies6 holds a list with no rows, so the round
  // trip is checked for an empty list too. The two Seeded keys are among those written only on a
  // condition.
  Entries typed_entries()
  {
    using TF = TransceiverFactory;
    return {
        {"Type2MsgGen", QVariant::fromValue(Configuration::type_2_msg_5_only)},
        {"Region", QVariant::fromValue(IARURegions::R2)},
        {"DataMode", QVariant::fromValue(Configuration::data_mode_data)},
        {"CATDataBits", QVariant::fromValue(TF::eight_data_bits)},
        {"CATStopBits", QVariant::fromValue(TF::two_stop_bits)},
        {"CATHandshake", QVariant::fromValue(TF::handshake_hardware)},
        {"PTTMethod", QVariant::fromValue(TF::PTT_method_RTS)},
        {"TXAudioSource", QVariant::fromValue(TF::TX_audio_source_rear)},
        {"SplitMode", QVariant::fromValue(TF::split_mode_emulate)},
        {"FrequenciesForModes", QVariant::fromValue(one_row(14074000, Modes::FT8))},
        {"FT2FrequenciesSeeded", true},
        {"MSK144FrequenciesSeeded", true},
        {"ContestFrequencies", QVariant::fromValue(one_row(14080000, Modes::FT4))},
        {"ContestFrequencies6", QVariant::fromValue(FrequencyList_v2::FrequencyItems {})},
        {"ContestFrequencies7", QVariant::fromValue(one_row(7090000, Modes::FT8))},
        {"ContestFrequencies8", QVariant::fromValue(one_row(3590000, Modes::FT8))},
        {"stations", QVariant::fromValue(StationList::Stations {
                         {QStringLiteral("20m"), -2000, QStringLiteral("Dipole")}})},
    };
  }

  // The tier options at the opposite of their default, the saved own options
  // in a pattern that differs from the live ones.
  Entries tier_entries()
  {
    // Walks every option row of every tier in tiers::table, then the saved options outside the
    // tiers, then the counters, in that order.
    Entries entries;
    for (auto const &tier : tiers::table)
      for (auto const &row : tier.options) {
        // own_group decides whether the key takes the own-group name; the same rule is applied to
        // the saved key below.
        auto const key = row.own_group ? own(row.key) : QString::fromLatin1(row.key);
        // The live value is the inverse of tiers::default_value for the row's rule with true as
        // the second argument, so an option the settings failed to write back would return at its
        // default and differ.
        entries << qMakePair(key, QVariant {!tiers::default_value(row.default_rule, true)});
        // A row without a saved copy has a null saved_key and adds only its live entry.
        if (row.saved_key) {
          auto const saved =
              row.own_group ? own(row.saved_key) : QString::fromLatin1(row.saved_key);
          // Saved values follow the slot number modulo 3: slots 0 and 3 give true, slots 1, 2 and
          // 4 give false, so saved values do not simply mirror the live ones.
          entries << qMakePair(saved, QVariant {row.saved_slot % 3 == 0});
        }
      }
    for (auto const &row : tiers::other_saved_options)
      entries << qMakePair(QString::fromLatin1(row.saved_key), QVariant {row.saved_slot % 2 == 0});
    for (int i = 0; i < tiers::counter_count; ++i) {
      // Switches alternate starting with true at i = 0; limits are 10 + i, so counter 3 stores 13
      // and no two counters share a limit, which shows any pair of counters trading keys.
      entries << qMakePair(own(tiers::counters[i].saved_switch_key), QVariant {i % 2 == 0});
      entries << qMakePair(own(tiers::counters[i].saved_limit_key), QVariant {10 + i});
    }
    return entries;
  }

  Entries colour_entries()
  {
    Entries entries;
    // Each slot gets its own red component 10 + i, so two slots swapping keys would fail; slot 0
    // stores red 10, green 20, blue 30, which comparable() prints as #0a141e.
    for (int i = 0; i < highlight_colors::slot_count; ++i)
      entries << qMakePair(own(highlight_colors::color_slots[i]),
                           QVariant {QColor {10 + i, 20, 30}});
    entries << qMakePair(own("UseDarkStyle"), QVariant {false});
    entries << qMakePair(QStringLiteral("RecommendedColorsOffered"), QVariant {true});
    // This contest colour key is one of the three that every_key_is_written accepts as missing
    // from a fresh file.
    entries << qMakePair(highlight_colors::contest_color_key(7, "colorNewCall"),
                         QVariant {QColor {1, 2, 3}});
    // Each of the six suffixes is appended after the own-group name of FalseDecode and
    // PhantomDecode, giving twelve keys, all stored as false.
    for (auto const *name :
         {"GridMark", "GridNoAnswer", "RoverMark", "RoverNoAnswer", "PortableMark", "WhereMark"}) {
      entries << qMakePair(own("FalseDecode") + QLatin1String(name), QVariant {false});
      entries << qMakePair(own("PhantomDecode") + QLatin1String(name), QVariant {false});
    }
    return entries;
  }

  Entries schedule_entries()
  {
    Entries entries;
    // Five schedule slots, each with four keys. For n = 3 the hour is "03", the minute "30", the
    // band "30m" and mix true; mix is true only for odd slots.
    for (int n = 1; n <= 5; ++n) {
      auto const slot = QString::number(n);
      entries << qMakePair(QStringLiteral("Sched_hh_") + slot,
                           QVariant {QStringLiteral("0%1").arg(n)});
      entries << qMakePair(QStringLiteral("Sched_mm_") + slot,
                           QVariant {QStringLiteral("%1").arg(10 * n)});
      entries << qMakePair(QStringLiteral("Sched_band_") + slot,
                           QVariant {QStringLiteral("%1m").arg(10 * n)});
      entries << qMakePair(QStringLiteral("Sched_mix_") + slot, QVariant {n % 2 == 1});
    }
    return entries;
  }

  // Values as the settings library hands them back, in a comparable form.
  QString comparable(QVariant const &value)
  {
    // Dispatches on the stored type: the two list types, colours, string lists and enumerations
    // get their own text form, everything else falls back to toString().
    auto const type = value.userType();
    if (type == qMetaTypeId<FrequencyList_v2::FrequencyItems>()) {
      QStringList rows;
      // Each row becomes frequency/mode/region/preferred; rows are joined by commas inside
      // brackets, so an empty list gives "[]".
      for (auto const &row : value.value<FrequencyList_v2::FrequencyItems>())
        rows << QStringLiteral("%1/%2/%3/%4")
                    .arg(row.frequency)
                    .arg(row.mode)
                    .arg(row.region)
                    .arg(row.preferred);
      return QStringLiteral("[%1]").arg(rows.join(QLatin1Char(',')));
    }
    if (type == qMetaTypeId<StationList::Stations>()) {
      QStringList rows;
      for (auto const &row : value.value<StationList::Stations>())
        rows << QStringLiteral("%1/%2/%3")
                    .arg(row.band_name)
                    .arg(row.offset)
                    .arg(row.antenna_description);
      return QStringLiteral("[%1]").arg(rows.join(QLatin1Char(',')));
    }
    // name() gives the colour as lowercase #rrggbb, so colours compare by their components only.
    if (type == QMetaType::QColor)
      return value.value<QColor>().name();
    // String lists are joined with '|', so the Macros entry compares as "TNX|73 GL".
    if (type == QMetaType::QStringList)
      return value.toStringList().join(QLatin1Char('|'));
    // A user-type enumeration compares as its integer, the same text a plain number read back from
    // the file gives through toString().
    if (type >= QMetaType::User && (QMetaType::typeFlags(type) & QMetaType::IsEnumeration))
      return QString::number(value.toInt());
    // Booleans give "true" or "false" and numbers their decimal text, matching what QSettings
    // returns as strings from the file; 1.5 gives "1.5".
    return value.toString();
  }
  StoreServices services_for(QTemporaryDir const &dir,
                             std::shared_ptr<MemorySecretStore> const &secrets)
  {
    // Each test builds its services here; the audio device lists include "USB CODEC" on both the
    // input and output sides, the name plain_entries stores for SoundInName and SoundOutName.
    StoreServices services;
    services.audio_devices = std::make_shared<FixedAudioDevices>(
        QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic"), QStringLiteral("USB CODEC")},
        QStringLiteral("Speakers"),
        QList<QString> {QStringLiteral("Speakers"), QStringLiteral("USB CODEC")});
    // The secret store is shared with the caller, so a test can seed it beforehand and inspect it
    // after the Configuration has gone.
    services.secrets = secrets;
    // The temporary directory is the one portable() later replaces with @DIR@ in the written file.
    services.temp_root = dir.path();
    services.rig_stop_timeout_ms = 2000;
    return services;
  }

  // Opens the file, lets check inspect a Configuration built over it, and flushes afterwards.
  template <typename Check>
  void read_and_write(QString const &ini, StoreServices const &services, Check check)
  {
    QSettings settings {ini, settings_store::format()};
    {
      // The Configuration lives only in this inner block and is destroyed before sync(), so
      // everything it has written by the end of its life is in the QSettings object when it is
      // flushed.
      Configuration configuration {nullptr, &settings, nullptr, services};
      check(configuration);
    }
    settings.sync();
  }

  // The written file with what differs from machine to machine replaced by
  // a name: the temporary directory, the default save directory and the
  // desktop's application font.
  QByteArray portable(QByteArray text, QString const &dir)
  {
    // The temporary directory is replaced first, then the application data location, giving @DIR@
    // and @DATA@ wherever either path appears.
    text.replace(dir.toUtf8(), "@DIR@");
    text.replace(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toUtf8(),
                 "@DATA@");
    // The leading newline matches only a key named exactly Font at the start of a line, not
    // DecodedTextFont.
    auto const font = text.indexOf("\nFont=");
    if (font >= 0)
      text.replace(font + 6, text.indexOf('\n', font + 1) - font - 6, "@FONT@");
    return text;
  }

  QStringList keys_of(QString const &ini)
  {
    // Only keys inside the Configuration group are returned, relative to that group and sorted, so
    // comparisons do not depend on the order QSettings reports them in.
    QSettings settings {ini, settings_store::format()};
    settings.beginGroup(QStringLiteral("Configuration"));
    auto keys = settings.allKeys();
    keys.sort();
    return keys;
  }
}

// Each private slot is a QtTest test; a slot ending in _data supplies the rows for the slot of the
// same name without it.
class TestSettingsKeys : public QObject
{
  Q_OBJECT

  Entries all_entries(QString const &save_dir) const
  {
    // SaveDir is added separately because its value depends on the caller's temporary directory;
    // every_key_is_written passes an empty one, since it checks only key names.
    auto entries =
        plain_entries() + typed_entries() + tier_entries() + colour_entries() + schedule_entries();
    entries << qMakePair(QStringLiteral("SaveDir"), QVariant {save_dir});
    return entries;
  }

private Q_SLOTS:
  // QtTest calls this once before the first test, so register_types() has run before any
  // Configuration or typed QVariant is made.
  void initTestCase() { register_types(); }

  // A fresh file receives every key; only these are written on a condition.
  void every_key_is_written()
  {
    QTemporaryDir dir;
    auto const ini = dir.filePath(QStringLiteral("kova.ini"));
    // The check does nothing: an empty file is read and written back, so every key present
    // afterwards was written by the settings on their own.
    read_and_write(ini, services_for(dir, std::make_shared<MemorySecretStore>()),
                   [](Configuration &) {});
    // Each expected key, apart from the three conditional ones, must appear; the failure message
    // names the missing key.
    auto const written = keys_of(ini);
    QStringList const conditional {QStringLiteral("FT2FrequenciesSeeded"),
                                   QStringLiteral("MSK144FrequenciesSeeded"),
                                   highlight_colors::contest_color_key(7, "colorNewCall")};
    for (auto const &entry : all_entries({}))
      if (!conditional.contains(entry.first))
        QVERIFY2(written.contains(entry.first), qPrintable(entry.first));
  }

  // Read from one place and written to another, a value would leave a key
  // behind that the settings no longer look at, and lose the setting.
  void every_stored_value_survives()
  {
    QTemporaryDir dir;
    auto const ini = dir.filePath(QStringLiteral("kova.ini"));
    QFont const decoded_font {QStringLiteral("Monospace"), 13};
    // SaveDir points into the temporary directory, so the file written stays machine-independent
    // once portable() runs.
    auto const entries = all_entries(dir.filePath(QStringLiteral("recordings")));
    {
      // The settings are written in an inner block so the QSettings object is destroyed, and its
      // contents flushed, before keys_of and the Configuration open the file.
      QSettings settings {ini, settings_store::format()};
      settings.beginGroup(QStringLiteral("Configuration"));
      for (auto const &entry : entries)
        settings.setValue(entry.first, entry.second);
      // The font is stored as QFont::toString text and compared as a QFont later, so it stays out
      // of the entries list and comparable().
      settings.setValue(QStringLiteral("DecodedTextFont"), decoded_font.toString());
    }
    auto const before = keys_of(ini);

    auto secrets = std::make_shared<MemorySecretStore>();
    // The password exists only in the secret store; the check confirms that EQSLSend was read as
    // true, and the store must still hold the same password after the Configuration has gone.
    secrets->write(QStringLiteral("EQSLPasswd"), QStringLiteral("s3cret"));
    read_and_write(ini, services_for(dir, secrets), [](Configuration &c) {
      QVERIFY(c.send_to_eqsl());
      QCOMPARE(c.decoded_text_font().pointSize(), 13);
    });

    QSettings written {ini, settings_store::format()};
    written.beginGroup(QStringLiteral("Configuration"));
    for (auto const &entry : entries) {
      // A missing key reads as an invalid QVariant, whose text is empty, so the contains() test
      // below keeps it from matching an empty wanted value.
      auto const got = comparable(written.value(entry.first));
      auto const want = comparable(entry.second);
      QVERIFY2(written.contains(entry.first) && got == want,
               qPrintable(entry.first + QStringLiteral(": ") + got +
                          QStringLiteral(" instead of ") + want));
    }
    QFont font;
    QVERIFY(font.fromString(written.value(QStringLiteral("DecodedTextFont")).toString()));
    QCOMPARE(font, decoded_font);
    QCOMPARE(secrets->entries().value(QStringLiteral("EQSLPasswd")), QStringLiteral("s3cret"));
    // The application font is the only key the file did not hold before.
    auto expected = before;
    expected << QStringLiteral("Font");
    expected.sort();
    QCOMPARE(keys_of(ini), expected);
  }

  // Two rows with one key would have two members share one entry of the
  // file, and one control in two rows would edit two settings at once. A
  // number's default outside its range would never be read back.
  void table_rows_are_distinct()
  {
    QSet<QString> keys;
    QSet<QString> accessors;
    QSet<QString> controls;
    // Each key and accessor may appear once across all four tables; a control is checked only when
    // its string is non-empty, since an empty one means the row has no control.
    auto const add = [&](char const *key, char const *accessor, char const *control) {
      auto const name = QString::fromLatin1(key);
      QVERIFY2(!keys.contains(name), key);
      keys.insert(name);
      QVERIFY2(!accessors.contains(QLatin1String(accessor)), accessor);
      accessors.insert(QLatin1String(accessor));
      if (*control) {
        QVERIFY2(!controls.contains(QLatin1String(control)), control);
        controls.insert(QLatin1String(control));
      }
    };
    for (auto const &row : store_keys::bool_keys)
      add(row.key, row.accessor, row.control);
    for (auto const &row : store_keys::int_keys) {
      add(row.key, row.accessor, row.control);
      // A default outside low..high fails here, naming the key.
      QVERIFY2(row.low <= row.default_value && row.default_value <= row.high, row.key);
    }
    for (auto const &row : store_keys::text_keys)
      add(row.key, row.accessor, row.control);
    for (auto const &row : store_keys::port_keys)
      add(row.key, row.accessor, row.control);
    // One row per entry of store_keys::kinds: the distinct keys of the four tables must match its
    // size exactly.
    QCOMPARE(keys.size(), static_cast<int>(std::size(store_keys::kinds)));
    // The settings with a rule of their own may share a control (the CAT
    // port field shows the port of the rig's kind), never a key.
    for (auto const &row : {
// The list macro expands this row macro once per ruled setting, each expansion yielding
// setting_keys::name, so the braces form the list of ruled setting descriptors; their keys must
// not clash with the tables or with each other, while controls are not checked.
#define KOVA_RULED_ROW(name, key, control, read, reader) setting_keys::name,
             KOVA_CONFIGURATION_RULED_SETTINGS(KOVA_RULED_ROW)
#undef KOVA_RULED_ROW
         }) {
      QVERIFY2(!keys.contains(QLatin1String(row.key)), row.key);
      keys.insert(QLatin1String(row.key));
    }
  }

  // The same values must give the same file, byte for byte: the operator's
  // file is compared, merged and kept under version control by some, and an
  // edition that writes it differently loses nothing yet looks as if it did.
  void written_file_is_unchanged_data()
  {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("golden");
    // The defaults row starts from a missing file; the changed row first stores every entry, the
    // font and the password.
    QTest::newRow("defaults") << false << QStringLiteral("configuration_defaults.ini");
    QTest::newRow("every value changed") << true << QStringLiteral("configuration_changed.ini");
  }

  void written_file_is_unchanged()
  {
    QFETCH(bool, changed);
    QFETCH(QString, golden);
    QTemporaryDir dir;
    auto const ini = dir.filePath(QStringLiteral("kova.ini"));
    auto secrets = std::make_shared<MemorySecretStore>();
    if (changed) {
      QSettings settings {ini, settings_store::format()};
      settings.beginGroup(QStringLiteral("Configuration"));
      for (auto const &entry : all_entries(dir.filePath(QStringLiteral("recordings"))))
        settings.setValue(entry.first, entry.second);
      settings.setValue(QStringLiteral("DecodedTextFont"),
                        QFont {QStringLiteral("Monospace"), 13}.toString());
      secrets->write(QStringLiteral("EQSLPasswd"), QStringLiteral("s3cret"));
    }
    // Reading and writing go through the same path in both rows; only the starting file and secret
    // store differ.
    read_and_write(ini, services_for(dir, secrets), [](Configuration &) {});

    QFile written {ini};
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Machine-dependent paths and the application font are replaced before comparing with the
    // stored reference file.
    auto const got = portable(written.readAll(), dir.path());
    // QFINDTESTDATA looks for the reference under golden/ relative to the test's source or build
    // location.
    auto const path = QFINDTESTDATA(QStringLiteral("golden/") + golden);
    QFile expected {path};
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(golden));
    auto const want = expected.readAll();
    if (got != want) {
      // The relative name puts the .actual file in the working directory; the failure message
      // gives its absolute path.
      QFile actual {golden + QStringLiteral(".actual")};
      if (actual.open(QIODevice::WriteOnly))
        actual.write(got);
      QFAIL(qPrintable(QStringLiteral("%1 differs; the file written is %2")
                           .arg(golden, QFileInfo {actual}.absoluteFilePath())));
    }
  }
};

// QTEST_MAIN supplies main(), and the included moc output is needed because a Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestSettingsKeys)
#include "tst_store_keys.moc"

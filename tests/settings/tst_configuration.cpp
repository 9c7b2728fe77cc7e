// SPDX-License-Identifier: GPL-3.0-or-later
#include <atomic>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSettings>
#include <QStringListModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "core/frequencylist.h"
#include "core/stationlist.h"
#include "rig/transceiverfactory.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "settings/contest_frequencies.h"
#include "settings/contest_profile.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"
#include "tests/settings/accessors.h"
#include "tests/support/files.h"

namespace
{
  // One settings file in a temporary directory, and the stand-ins the
  // settings are built with.
  struct Station
  {
    // Removed with everything in it when the Station goes, so each test starts from its own empty
    // folder; the settings file, any kova_damaged_*.ini copies and the temporary root all sit
    // inside it.
    QTemporaryDir dir;
    // Going by audio_devices below, the first name given for each direction is the one reported as
    // the system default; "USB CODEC" is listed both ways, and a test can later move the default
    // with set_default to see what the settings write back.
    std::shared_ptr<FixedAudioDevices> audio {std::make_shared<FixedAudioDevices>(
        QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic"), QStringLiteral("USB CODEC")},
        QStringLiteral("Speakers"),
        QList<QString> {QStringLiteral("Speakers"), QStringLiteral("USB CODEC")})};
    // Keeps secrets in memory only; tests seed it with write, switch it off and on with
    // set_available, and read entries() to see what a run left there.
    std::shared_ptr<MemorySecretStore> secrets {std::make_shared<MemorySecretStore>()};
    // Filled here, then handed to the Configuration that each run builds, so a field a test
    // changes before calling run (the stop timeout, temp_root, the thread hook) is in force for
    // that run.
    StoreServices services;

    Station()
    {
      services.audio_devices = audio;
      services.secrets = secrets;
      services.temp_root = dir.path();
      // The time allowed for the rig thread to stop at teardown;
      // teardown_with_a_hanging_rig_thread lowers it to 200 so its wait stays short.
      services.rig_stop_timeout_ms = 2000;
    }

    // Every helper below works on this one path, so write_ini, ini_text, settings and stored all
    // see the same file.
    QString ini() const { return dir.filePath(QStringLiteral("kova.ini")); }

    // On failure QVERIFY returns only from this helper; the failure is still recorded against the
    // running test.
    void write_ini(QByteArray const &text) const { QVERIFY(test_support::write_file(ini(), text)); }

    QByteArray ini_text() const { return test_support::read_file(ini()); }

    // A new object on each call, so a caller reads what is on disk now rather than what another
    // QSettings object still holds in memory.
    std::unique_ptr<QSettings> settings() const
    {
      return std::make_unique<QSettings>(ini(), settings_store::format());
    }

    // What the file holds now, as a fresh reader sees it.
    QVariant stored(QString const &key) const { return settings()->value(key); }

    // Builds the settings from the file, hands them to check, and lets them
    // write the file back when they go.
    template <typename Check>
    void run(Check check)
    {
      // The same object is read by the Configuration and synced afterwards, so whatever it is left
      // holding ends up in the file.
      auto file = settings();
      {
        // The inner block ends the Configuration's life before sync, so writes it makes on its way
        // out are already in the object when sync puts them on disk.
        Configuration configuration {nullptr, file.get(), nullptr, services};
        check(configuration);
      }
      // Everything is on disk before run returns, so stored() and ini_text() called right after
      // see the final state.
      file->sync();
    }
  };

  // Builds a row valid in every IARU region, with its fourth field left false.
  FrequencyList_v2::Item item(Radio::Frequency f, Modes::Mode mode)
  {
    return {f, mode, IARURegions::ALL, false};
  }

  // Each comparison adds 1 or 0, so a list with two FT8 rows and one FT4 row gives 2 for FT8.
  int rows_of(FrequencyList_v2 const *list, Modes::Mode mode)
  {
    int n {0};
    for (auto const &row : list->frequency_list())
      n += row.mode == mode;
    return n;
  }
}

// Each slot builds its own Station, so no test reads a file another test wrote; QtTest runs the
// slots in declaration order after initTestCase.
class TestConfiguration : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  // QtTest calls initTestCase before any test slot, so the settings' value types are registered
  // before the first file is read or written.
  void initTestCase() { register_types(); }

  // An empty file counts as fresh until the first read; the read applies the recommended colours,
  // marks the file as the operator's own and writes both out at once.
  void empty_file_is_fresh_and_becomes_own()
  {
    Station station;
    station.write_ini({});
    QCOMPARE(contest_profile::origin(*station.settings()),
             static_cast<int>(contest_profile::fresh));
    station.run([&](Configuration &c) {
      QVERIFY(c.useDarkStyle());
      QCOMPARE(c.color_MyCall().name(), QStringLiteral("#ff8c8c"));
      QCOMPARE(c.color_NewDXCC().name(), QStringLiteral("#800080"));
      // Written and synced during the read, before anything else happens.
      auto const during = station.settings();
      QCOMPARE(contest_profile::origin(*during), static_cast<int>(contest_profile::own));
      QCOMPARE(during->value(QStringLiteral("Configuration/RecommendedColorsOffered")).toBool(),
               true);
      // The own key holds #850000 while the live colour under dark style is #ff8c8c;
      // dark_style_switches_every_colour shows #850000 is what comes back once dark style is off.
      QCOMPARE(during->value(QStringLiteral("Configuration/ZOVI_vozazed/colorMyCall")).toString(),
               QStringLiteral("#850000"));

      // With nothing stored every accessor gives its default: 3 trials, a delay of 0.1 (seconds,
      // going by the TxDelayInt rows), and ports 2237 and 52001.
      QCOMPARE(c.ntrials(), 3);
      QCOMPARE(c.txDelay(), 0.1);
      QCOMPARE(c.udp_server_port(), Configuration::port_type {2237});
      QCOMPARE(c.tcp_server_port(), Configuration::port_type {52001});
      QCOMPARE(c.type_2_msg_gen(), Configuration::type_2_msg_3_full);
      QCOMPARE(c.region(), IARURegions::ALL);
      QCOMPARE(c.macros()->stringList(),
               (QStringList {"@ TNX 73", "TU ^ 73", "@ &", "@ #", "@ R#"}));
      // A list built from the same bands and reset gives exactly the built-in rows; a fresh file
      // must show these and nothing seeded on top.
      FrequencyList_v2 built_in {c.bands()};
      built_in.reset_to_defaults();
      QCOMPARE(c.base_frequencies()->frequency_list(), built_in.frequency_list());
      QVERIFY(rows_of(c.base_frequencies(), Modes::FT8) > 0);
      QVERIFY(c.stations()->station_list().isEmpty());
      QVERIFY(c.newState());  // no "newDXCC" in a fresh file
      QCOMPARE(c.rig_name(), QStringLiteral("None"));
      QVERIFY(c.is_dummy_rig());
      QVERIFY(!c.is_tci());
      QVERIFY(c.monitor_last_used());
      QVERIFY(!c.spot_to_psk_reporter());
      QCOMPARE(static_cast<int>(c.special_op_id()), 0);
      QCOMPARE(c.my_grid(), QString {});
    });
    // No stored list, so nothing was seeded.
    QVERIFY(!station.stored(QStringLiteral("Configuration/FT2FrequenciesSeeded")).isValid());
    QVERIFY(!station.stored(QStringLiteral("Configuration/MSK144FrequenciesSeeded")).isValid());
    // Still the operator's own after the Configuration wrote the file on its way out.
    QCOMPARE(contest_profile::origin(*station.settings()), static_cast<int>(contest_profile::own));
  }

  void dark_style_switches_every_colour()
  {
    Station station;
    station.run([&](Configuration &c) {
      // The switch is written at once: the fresh reader below sees false while the Configuration
      // is still alive.
      c.set_dark_style(false);
      QCOMPARE(c.color_MyCall().name(), QStringLiteral("#850000"));
      QCOMPARE(c.color_NewState().name(), QStringLiteral("#7fb0ff"));
      QCOMPARE(station.stored(QStringLiteral("Configuration/ZOVI_vozazed/UseDarkStyle")).toBool(),
               false);
    });
  }

  void legacy_contest_switch_gives_ww_digi()
  {
    Station station;
    // The WWDigiContest switch under Common makes this file count as legacy before any read.
    station.write_ini("[Common]\nWWDigiContest=true\n[Configuration]\ncolorMyCall=#123456\n");
    QCOMPARE(contest_profile::origin(*station.settings()),
             static_cast<int>(contest_profile::legacy));
    station.run([&](Configuration &c) {
      // The legacy switch becomes special activity 5.
      QCOMPARE(static_cast<int>(c.special_op_id()), 5);
      // The contest's own colour set is live; the operator's colours move to
      // the own keys during the read.
      QCOMPARE(station.stored(QStringLiteral("Configuration/ZOVI_vozazed/colorMyCall")).toString(),
               QStringLiteral("#123456"));
      // No stored contest list: the activity's built-in one.
      QCOMPARE(c.frequencies()->frequency_list(),
               contest_frequencies::contest_default_frequencies(5));
    });
    // The activity gets its own key, and the legacy switch is left as it was.
    QCOMPARE(station.stored(QStringLiteral("Configuration/SpecialOpActivity")).toInt(), 5);
    QCOMPARE(station.stored(QStringLiteral("Common/WWDigiContest")).toBool(), true);
  }

  // Each row holds one entry placed under [Configuration], the name accessor_value reads it by,
  // and the value expected; stored_values compares doubles as numbers and everything else as text.
  void stored_values_data()
  {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QVariant>("expected");

    // Strict booleans take only "true" and "false"; plain ones follow the
    // settings library.
    QTest::newRow("strict 1") << QByteArray("HideFreeMsgs=1") << "hidefree" << QVariant {false};
    // Only the exact word true turns a strict boolean on; 1 and TRUE in the neighbouring rows both
    // give false.
    QTest::newRow("strict true") << QByteArray("HideFreeMsgs=true") << "hidefree"
                                 << QVariant {true};
    QTest::newRow("strict TRUE") << QByteArray("ShowCQMsgsOnly=TRUE") << "showcq"
                                 << QVariant {false};
    // A plain boolean goes by the settings library, which reads 1 as true.
    QTest::newRow("plain 1") << QByteArray("HideMsgsWith2ndCallAsHash=1") << "hide2ndHash"
                             << QVariant {true};
    // Continent switches are strict too: hideAsia=1 is not true, so no continent is hidden and the
    // combined text is empty.
    QTest::newRow("strict continent 1")
        << QByteArray("hideAsia=1") << "hideContinents" << QVariant {QString {}};
    // 1 is not accepted here either; the result is true only because this key's default is true,
    // and the false row below shows the key itself is read.
    QTest::newRow("strict default true kept")
        << QByteArray("pwrBandTxMemory=1") << "pwrBandTxMemory" << QVariant {true};
    QTest::newRow("strict false") << QByteArray("pwrBandTxMemory=false") << "pwrBandTxMemory"
                                  << QVariant {false};
    // An absent strict key gives its default, here true.
    QTest::newRow("strict missing true")
        << QByteArray() << "enable_udp1_adif_sending" << QVariant {true};

    // Ranges: a value outside takes the key's replacement.
    QTest::newRow("nTrials 9") << QByteArray("nTrials=9") << "ntrials" << QVariant {3};
    // nTrials keeps 8, while 9 or text falls back to 3, so 8 is the top of its range.
    QTest::newRow("nTrials 8") << QByteArray("nTrials=8") << "ntrials" << QVariant {8};
    QTest::newRow("nTrials text") << QByteArray("nTrials=many") << "ntrials" << QVariant {3};
    // TopFrequencyJT65 keeps 5000 but not 5001 or 99; both of those fall back to 2700.
    QTest::newRow("top 5000") << QByteArray("TopFrequencyJT65=5000") << "ntopfreq65"
                              << QVariant {5000};
    QTest::newRow("top 5001") << QByteArray("TopFrequencyJT65=5001") << "ntopfreq65"
                              << QVariant {2700};
    QTest::newRow("top 99") << QByteArray("TopFrequencyJT65=99") << "ntopfreq65" << QVariant {2700};
    // TxDelayInt is read as milliseconds and given back in seconds: 500 gives 0.5 and 0 gives 0,
    // while 501 and -1 lie outside and give the 0.1 default.
    QTest::newRow("delay 500") << QByteArray("TxDelayInt=500") << "txDelay" << QVariant {0.5};
    QTest::newRow("delay 501") << QByteArray("TxDelayInt=501") << "txDelay" << QVariant {0.1};
    QTest::newRow("delay 0") << QByteArray("TxDelayInt=0") << "txDelay" << QVariant {0.};
    QTest::newRow("delay -1") << QByteArray("TxDelayInt=-1") << "txDelay" << QVariant {0.1};
    // IDint 100, TxWatchdogTimer 1000 and SeqSentRReportCounterValue 0 lie outside their ranges
    // and give 0, 6 and 5; TuneTimer 300 is kept.
    QTest::newRow("IDint 100") << QByteArray("IDint=100") << "id_interval" << QVariant {0};
    QTest::newRow("watchdog 1000")
        << QByteArray("TxWatchdogTimer=1000") << "watchdog" << QVariant {6};
    QTest::newRow("tune 300") << QByteArray("TuneTimer=300") << "tunetimer" << QVariant {300};
    QTest::newRow("counter 0") << QByteArray("SeqSentRReportCounterValue=0")
                               << "nSentRReportCounter" << QVariant {5};

    // Ports outside 0..65535 take the default rather than wrapping round.
    QTest::newRow("port 70000") << QByteArray("UDPServerPort=70000") << "udp_server_port"
                                << QVariant {2237};
    // 70000 and -1 give the defaults 2237 and 52001, text gives 2237, and 65535, the top of the
    // range, is kept.
    QTest::newRow("port -1") << QByteArray("TCPServerPort=-1") << "tcp_server_port"
                             << QVariant {52001};
    QTest::newRow("port 65535") << QByteArray("UDP2ServerPort=65535") << "udp2_server_port"
                                << QVariant {65535};
    QTest::newRow("port text") << QByteArray("UDPServerPort=abc") << "udp_server_port"
                               << QVariant {2237};

    // Texts and their rules.
    QTest::newRow("grid 8") << QByteArray("MyGrid=jo22ab12xyzz") << "my_grid"
                            << QVariant {QStringLiteral("JO22AB12")};
    // The grid is upper-cased; my_grid gives its first 8 characters, my_grid_full its first 10,
    // and the rest of the stored text is dropped.
    QTest::newRow("grid 10") << QByteArray("MyGrid=jo22ab12xyzz") << "my_grid_full"
                             << QVariant {QStringLiteral("JO22AB12XY")};
    // Only exactly 14 digits pass: 13 digits, or a letter in the 14th place, gives an empty text.
    QTest::newRow("time 13 digits")
        << QByteArray("timeFromLogFiltering=2024010112000") << "timeFrom" << QVariant {QString {}};
    QTest::newRow("time 14 digits") << QByteArray("timeFromLogFiltering=20240101120000")
                                    << "timeFrom" << QVariant {QStringLiteral("20240101120000")};
    QTest::newRow("time letter") << QByteArray("timeFromLogFiltering=2024010112000x") << "timeFrom"
                                 << QVariant {QString {}};
    // Each hidden continent adds its two-letter code, giving AF, EU and NA run together in that
    // order.
    QTest::newRow("continents") << QByteArray("hideAfrica=true\nhideEurope=true\nhideNAmerica=true")
                                << "hideContinents" << QVariant {QStringLiteral("AFEUNA")};

    // Enumerations stored as text by hand.
    QTest::newRow("type2 unknown")
        << QByteArray("Type2MsgGen=type_2_msg_9_full") << "type_2_msg_gen" << QVariant {0};
    QTest::newRow("type2 by name")
        << QByteArray("Type2MsgGen=type_2_msg_5_only") << "type_2_msg_gen" << QVariant {2};
    // An unknown region reads as 0, and BOTH reads as channel 3.
    QTest::newRow("region unknown") << QByteArray("Region=R9") << "region" << QVariant {0};
    QTest::newRow("channel BOTH") << QByteArray("AudioOutputChannel=BOTH") << "audio_output_channel"
                                  << QVariant {3};

    // Rig name and what follows from it.
    QTest::newRow("tci") << QByteArray("Rig=TCI Client RX1") << "is_tci" << QVariant {true};
    // The rig name is matched case for case: the same words in lower case do not make a TCI rig.
    QTest::newRow("tci lower case")
        << QByteArray("Rig=tci client rx1") << "is_tci" << QVariant {false};
    // With no Rig entry split_mode is false even though the stored split is rig split; with a
    // named rig, emulated split stands.
    QTest::newRow("no rig no split")
        << QByteArray("SplitMode=split_mode_rig") << "split_mode" << QVariant {false};
    QTest::newRow("rig split") << QByteArray("Rig=Ham Radio Deluxe\nSplitMode=split_mode_emulate")
                               << "split_emulated" << QVariant {true};
    // With only RigPower stored, rig_power_off reads true as well.
    QTest::newRow("power off follows on")
        << QByteArray("RigPower=true") << "rig_power_off" << QVariant {true};

    // Markers and tiers.
    QTest::newRow("potential hides marker")
        << QByteArray("newPotential=true\nOtherStandardMessagesMarker=true")
        << "otherMessagesMarker" << QVariant {false};
    // With newPotential on, the other-messages marker reads false though it is stored true; with
    // newDXCC false and no NewState key, newState is false, while the fresh file, without newDXCC,
    // gave true.
    QTest::newRow("state with newDXCC")
        << QByteArray("newDXCC=false") << "newState" << QVariant {false};
    // The old Phantom key is read when its False form is absent; when both are present the False
    // form decides.
    QTest::newRow("phantom old form") << QByteArray("ZOVI_vozazed\\PhantomDecodeWhereMark=false")
                                      << "phantomDecodeWhereMark" << QVariant {false};
    QTest::newRow("phantom new form wins")
        << QByteArray(
               "ZOVI_vozazed\\PhantomDecodeGridMark=false\nZOVI_vozazed\\FalseDecodeGridMark=true")
        << "phantomDecodeGridMark" << QVariant {true};
    // A host made only of blanks makes udp2 invalid, as port 0 does in the last row.
    QTest::newRow("udp2 blank host")
        << QByteArray("UDP2Server=\"   \"") << "valid_udp2" << QVariant {false};

    // The services' addresses: missing or blank reads as the service's own,
    // so that a cleared field can never leave a client without an address.
    QTest::newRow("psk host default") << QByteArray() << "psk_reporter_host"
                                      << QVariant {QStringLiteral("report.pskreporter.info")};
    QTest::newRow("psk host set") << QByteArray("PSKReporterHost=127.0.0.2") << "psk_reporter_host"
                                  << QVariant {QStringLiteral("127.0.0.2")};
    QTest::newRow("psk host blank") << QByteArray("PSKReporterHost=\"  \"") << "psk_reporter_host"
                                    << QVariant {QStringLiteral("report.pskreporter.info")};
    QTest::newRow("wsprnet default")
        << QByteArray() << "wsprnet_url" << QVariant {QStringLiteral("http://wsprnet.org")};
    QTest::newRow("wsprnet set") << QByteArray("WSPRnetURL=http://127.0.0.1:8080") << "wsprnet_url"
                                 << QVariant {QStringLiteral("http://127.0.0.1:8080")};
    QTest::newRow("wsprnet blank") << QByteArray("WSPRnetURL=") << "wsprnet_url"
                                   << QVariant {QStringLiteral("http://wsprnet.org")};
    QTest::newRow("eqsl default") << QByteArray() << "eqsl_url"
                                  << QVariant {QStringLiteral("https://www.eqsl.cc")};
    // The stored address is trimmed of the blanks around it.
    QTest::newRow("eqsl set trimmed")
        << QByteArray("EQSLURL=\" https://qsl.example.net \"") << "eqsl_url"
        << QVariant {QStringLiteral("https://qsl.example.net")};
    QTest::newRow("dx spot default")
        << QByteArray() << "dx_spot_url" << QVariant {QStringLiteral("http://www.dxsummit.fi")};
    QTest::newRow("dx spot blank") << QByteArray("DXSpotURL=\" \"") << "dx_spot_url"
                                   << QVariant {QStringLiteral("http://www.dxsummit.fi")};
    QTest::newRow("udp2 port 0") << QByteArray("UDP2ServerPort=0") << "valid_udp2"
                                 << QVariant {false};
  }

  void stored_values()
  {
    QFETCH(QByteArray, entry);
    QFETCH(QString, accessor);
    QFETCH(QVariant, expected);
    Station station;
    // Every entry lands in the Configuration group; multi-line entries stay in it because they
    // carry no group header of their own.
    station.write_ini("[Configuration]\n" + entry + "\n");
    station.run([&](Configuration &c) {
      auto const value = accessor_value(c, accessor);
      // A value that is not valid fails with the accessor's name printed.
      QVERIFY2(value.isValid(), qPrintable(accessor));
      // Doubles are compared as numbers, so a computed 0.1 need not match any text form exactly.
      if (expected.userType() == QMetaType::Double)
        QCOMPARE(value.toDouble(), expected.toDouble());
      else
        QCOMPARE(value.toString(), expected.toString());
    });
  }

  // The settings stand without the dialog's form, which is built when it
  // is first needed: every accessor reads the same before and after, also
  // those the filling of the form used to settle (the rig's kind of port,
  // the audio devices in force).
  void settings_stand_without_the_form()
  {
    Station station;
    // An operator call, a named rig, an input that is in the device list, an output that is not,
    // and region R2.
    station.write_ini("[Configuration]\nMyCall=K1ABC\nRig=Ham Radio Deluxe\n"
                      "SoundInName=USB CODEC\nSoundOutName=Gone\nRegion=R2\n");
    // The unknown output device logs a warning; ignoreMessage expects it, and the test fails if it
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression {"Audio output device \"Gone\""});
    station.run([&](Configuration &c) {
      QWidget *dialog = nullptr;
      // The dialog is found among the top-level widgets by object name, not through the
      // Configuration, so the lookup builds nothing.
      for (auto *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("configuration_dialog"))
          dialog = widget;
      QVERIFY(dialog);
      // No tab widget yet: the form has not been built.
      QVERIFY(!dialog->findChild<QTabWidget *>());
      QList<QVariant> before;
      // Every accessor is read once before the form exists.
      for (auto const &row : accessors())
        before << row.second(c);
      // By the next line the form exists; every accessor must then give what it gave before.
      QVERIFY(c.current_port_type() != 0);
      QVERIFY(c.implementation()->findChild<QTabWidget *>());
      for (int i = 0; i < before.size(); ++i)
        QVERIFY2(accessors()[i].second(c) == before[i], accessors()[i].first);
    });
  }

  void dialog_place_is_kept()
  {
    Station station;
    // An unreadable geometry leaves the dialog unplaced.
    station.write_ini("[Configuration]\nwindow\\geometry=garbage\n");
    station.run([&](Configuration &c) {
      auto *dialog = const_cast<Configuration::impl *>(c.implementation());
      QVERIFY(!dialog->m_formState.placed);
      // A new place and size, then rejection; by the time run returns the geometry is in the file.
      dialog->setGeometry(40, 50, 320, 240);
      dialog->done(QDialog::Rejected);
    });
    QVERIFY(
        !station.stored(QStringLiteral("Configuration/window/geometry")).toByteArray().isEmpty());
    // A second Configuration over the same file finds the dialog placed and restores its size.
    station.run([&](Configuration &c) {
      QVERIFY(c.implementation()->m_formState.placed);
      QCOMPARE(c.implementation()->geometry().size(), QSize(320, 240));
    });
  }

  void fonts()
  {
    Station station;
    // A font text QFont cannot read gives a default-constructed font.
    station.write_ini("[Configuration]\nDecodedTextFont=\"a,b,c\"\n");
    station.run([&](Configuration &c) { QCOMPARE(c.decoded_text_font(), QFont {}); });
    // write_ini replaces the whole file between the two runs.
    station.write_ini("[Configuration]\nDecodedTextFont=\"Monospace,13,-1,5,50,0,0,0,0,0\"\n");
    station.run([&](Configuration &c) { QCOMPARE(c.decoded_text_font().pointSize(), 13); });
  }

  void written_forms()
  {
    Station station;
    // Each entry here is stored in a form the Configuration writes back differently.
    station.write_ini(
        "[Configuration]\nAudioOutputChannel=BOTH\nTxDelayInt=250\nnewPotential=true\n"
        "OtherStandardMessagesMarker=true\nZOVI_vozazed\\PhantomDecodeWhereMark=false\n"
        "Polling=1000\nSpecialOpGridSaved=true\nEQSLUser=me\nEQSLNick=nick\nEQSLSend=true\n");
    station.run([&](Configuration &c) {
      // A user and nick with no password anywhere: sending stays off, in the form state as well.
      QVERIFY(!c.send_to_eqsl());
      QVERIFY(!c.implementation()->m_formState.eqsl_send_enabled);
    });
    auto const s = station.settings();
    s->beginGroup(QStringLiteral("Configuration"));
    // After the run BOTH is written as Both, TxDelayInt 250 stays, the marker goes false because
    // newPotential is on, the old Phantom key stays beside a new False one, Polling 1000 becomes
    // 1, EQSLSend goes false and SpecialOpGridSaved is removed.
    QCOMPARE(s->value(QStringLiteral("AudioOutputChannel")).toString(), QStringLiteral("Both"));
    QCOMPARE(s->value(QStringLiteral("TxDelayInt")).toInt(), 250);
    QCOMPARE(s->value(QStringLiteral("OtherStandardMessagesMarker")).toBool(), false);
    QCOMPARE(s->value(QStringLiteral("ZOVI_vozazed/PhantomDecodeWhereMark")).toBool(), false);
    QCOMPARE(s->value(QStringLiteral("ZOVI_vozazed/FalseDecodeWhereMark")).toBool(), false);
    QCOMPARE(s->value(QStringLiteral("Polling")).toInt(), 1);
    QCOMPARE(s->value(QStringLiteral("EQSLSend")).toBool(), false);
    QVERIFY(!s->contains(QStringLiteral("SpecialOpGridSaved")));
  }

  // The stream reader of an enumeration maps a name it does not know to the
  // first enumerator; a rig value that is no enumerator at all (typed into
  // the file) takes the setting's default instead of reaching the port.
  void rig_enumerations()
  {
    Station station;
    {
      // Values stored through QVariant are written by the settings library in its serialised form,
      // with the enumerator's name inside.
      auto s = station.settings();
      s->setValue(QStringLiteral("Configuration/CATDataBits"),
                  QVariant::fromValue(TransceiverFactory::eight_data_bits));
      s->setValue(QStringLiteral("Configuration/Type2MsgGen"),
                  QVariant::fromValue(Configuration::type_2_msg_5_only));
      s->setValue(QStringLiteral("Configuration/DataMode"),
                  QVariant::fromValue(Configuration::data_mode_USB));
    }
    auto text = station.ini_text();
    // The settings library escapes a letter that follows a hexadecimal escape.
    QVERIFY2(text.contains("ight_data_bits"), text.constData());
    // Each edit turns a stored name into one the stream reader does not know.
    text.replace("ight_data_bits", "ight_data_bitz")
        .replace("type_2_msg_5_only", "type_2_msg_9_only")
        .replace("\\x64\\x61ta_mode_USB", "\\x44\\x41TA_MODE_USB");
    QVERIFY(text.contains("TA_MODE_USB"));
    // Three more entries typed by hand as plain text: a number, garbage and a valid name.
    text.replace(
        "[Configuration]\n",
        "[Configuration]\nCATStopBits=17\nCATHandshake=garbage\nPTTMethod=PTT_method_RTS\n");
    station.write_ini(text);

    // An unknown streamed name gives the first enumerator, type_2_msg_1_full.
    station.run(
        [&](Configuration &c) { QCOMPARE(c.type_2_msg_gen(), Configuration::type_2_msg_1_full); });
    auto const s = station.settings();
    s->beginGroup(QStringLiteral("Configuration"));
    // After the write back: the unknown data-bits name gives seven_data_bits, 17 stop bits and a
    // garbage handshake give their defaults, the typed RTS name stands, and the unknown data mode
    // gives data_mode_none.
    QCOMPARE(s->value(QStringLiteral("CATDataBits")).value<TransceiverFactory::DataBits>(),
             TransceiverFactory::seven_data_bits);
    QCOMPARE(s->value(QStringLiteral("CATStopBits")).value<TransceiverFactory::StopBits>(),
             TransceiverFactory::default_stop_bits);
    QCOMPARE(s->value(QStringLiteral("CATHandshake")).value<TransceiverFactory::Handshake>(),
             TransceiverFactory::handshake_default);
    QCOMPARE(s->value(QStringLiteral("PTTMethod")).value<TransceiverFactory::PTTMethod>(),
             TransceiverFactory::PTT_method_RTS);
    QCOMPARE(s->value(QStringLiteral("DataMode")).value<Configuration::DataMode>(),
             Configuration::data_mode_none);
  }

  void schedule_chain_data()
  {
    QTest::addColumn<QByteArray>("schedule");
    QTest::addColumn<QStringList>("hours");
    QTest::addColumn<QStringList>("minutes");
    QTest::addColumn<QStringList>("bands");

    // A preferred row of the working frequencies, so the dialog lists it.
    QString const jt65 {QStringLiteral("*14.076000 JT65")};
    QByteArray all;
    // Slot n gets hour 0n and minute 1n, so slot 3 has 03 and 13, all on the same band with mixing
    // on.
    for (int n = 1; n <= 5; ++n)
      all += QStringLiteral("Sched_hh_%1=0%1\nSched_mm_%1=1%1\nSched_band_%1=\"*14.076000 JT65\"\n"
                            "Sched_mix_%1=true\n")
                 .arg(n)
                 .toLatin1();
    // Each variant blanks one field of the complete schedule.
    auto first_hour_empty = all;
    first_hour_empty.replace("Sched_hh_1=01", "Sched_hh_1=");
    auto third_band_empty = all;
    third_band_empty.replace("Sched_band_3=\"*14.076000 JT65\"", "Sched_band_3=");
    auto second_minute_empty = all;
    second_minute_empty.replace("Sched_mm_2=12", "Sched_mm_2=");

    QTest::newRow("complete") << all << QStringList {"01", "02", "03", "04", "05"}
                              << QStringList {"11", "12", "13", "14", "15"}
                              << QStringList {jt65, jt65, jt65, jt65, jt65};
    // Fields are read in the order hour, minute, band for slot 1, then slot 2 and so on; the first
    // blank field and every one after it read empty, so a blank first hour clears all fifteen.
    QTest::newRow("first hour empty")
        << first_hour_empty << QStringList {"", "", "", "", ""} << QStringList {"", "", "", "", ""}
        << QStringList {"", "", "", "", ""};
    // A blank band 3 keeps hour and minute 3 and clears band 3 onwards.
    QTest::newRow("third band empty")
        << third_band_empty << QStringList {"01", "02", "03", "", ""}
        << QStringList {"11", "12", "13", "", ""} << QStringList {jt65, jt65, "", "", ""};
    // A blank minute 2 keeps hour 2 but clears minute 2, band 2 and everything in slots 3 to 5.
    QTest::newRow("second minute empty")
        << second_minute_empty << QStringList {"01", "02", "", "", ""}
        << QStringList {"11", "", "", "", ""} << QStringList {jt65, "", "", "", ""};
  }

  void schedule_chain()
  {
    QFETCH(QByteArray, schedule);
    QFETCH(QStringList, hours);
    QFETCH(QStringList, minutes);
    QFETCH(QStringList, bands);
    Station station;
    // No newline is added: each schedule text already ends with one.
    station.write_ini("[Configuration]\n" + schedule);
    station.run([&](Configuration &c) {
      QCOMPARE((QStringList {c.sched_hh_1(), c.sched_hh_2(), c.sched_hh_3(), c.sched_hh_4(),
                             c.sched_hh_5()}),
               hours);
      QCOMPARE((QStringList {c.sched_mm_1(), c.sched_mm_2(), c.sched_mm_3(), c.sched_mm_4(),
                             c.sched_mm_5()}),
               minutes);
      QCOMPARE((QStringList {c.sched_band_1(), c.sched_band_2(), c.sched_band_3(), c.sched_band_4(),
                             c.sched_band_5()}),
               bands);
      // The stored "mixed" switches stay; only the boxes of unused slots clear.
      QVERIFY(c.sched_mix_1() && c.sched_mix_2() && c.sched_mix_3() && c.sched_mix_4() &&
              c.sched_mix_5());
      // The dialog's boxes of unused slots are closed and clear.
      for (int slot = 1; slot <= 5; ++slot) {
        // Each slot's mixing box must be enabled and checked exactly when its band survives the
        // chain.
        auto *mix = c.implementation()->findChild<QAbstractButton *>(
            QStringLiteral("band_mix_check_box_%1").arg(slot));
        QVERIFY(mix);
        QCOMPARE(mix->isEnabled(), !bands[slot - 1].isEmpty());
        QCOMPARE(mix->isChecked(), !bands[slot - 1].isEmpty());
      }
    });
  }

  void new_mode_rows_are_seeded_once()
  {
    Station station;
    // A stored working list holding one FT8 row and nothing of the newer modes.
    station.settings()->setValue(
        QStringLiteral("Configuration/FrequenciesForModes"),
        QVariant::fromValue(FrequencyList_v2::FrequencyItems {item(14074000, Modes::FT8)}));
    station.run([&](Configuration &c) {
      // Reading adds the FT2 and MSK144 rows without adding built-in FT8 rows, so FT8 stays at 1,
      // and marks FT2 as seeded in the file.
      QVERIFY(rows_of(c.base_frequencies(), Modes::FT2) > 0);
      QVERIFY(rows_of(c.base_frequencies(), Modes::MSK144) > 0);
      QCOMPARE(rows_of(c.base_frequencies(), Modes::FT8), 1);
      QCOMPARE(station.stored(QStringLiteral("Configuration/FT2FrequenciesSeeded")).toBool(), true);
      // The operator removes them again.
      FrequencyList_v2::FrequencyItems kept;
      for (auto const &row : c.base_frequencies()->frequency_list())
        if (row.mode != Modes::FT2)
          kept << row;
      // Writes the list without FT2 back.
      c.base_frequencies()->frequency_list(kept);
    });
    // The seeded mark stops the second run from adding them again.
    station.run([&](Configuration &c) { QCOMPARE(rows_of(c.base_frequencies(), Modes::FT2), 0); });
  }

  void special_activity_data()
  {
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<int>("activity");
    QTest::addColumn<bool>("saved_after");

    // Of these values only 6 survives the read; 3, 9 and 2 read as 0. With 3 the saved options
    // come back and SpecialOpSaved clears, while with 0 and 6 the saved options remain.
    QTest::newRow("3 with saved options")
        << QByteArray("SpecialOpActivity=3\nSpecialOpSaved=true") << 0 << false;
    QTest::newRow("0 with saved options")
        << QByteArray("SpecialOpActivity=0\nSpecialOpSaved=true") << 0 << true;
    QTest::newRow("9") << QByteArray("SpecialOpActivity=9") << 0 << false;
    QTest::newRow("2 without saved") << QByteArray("SpecialOpActivity=2") << 0 << false;
    QTest::newRow("6 with saved options")
        << QByteArray("SpecialOpActivity=6\nSpecialOpSaved=true") << 6 << true;
  }

  void special_activity()
  {
    QFETCH(QByteArray, entries);
    QFETCH(int, activity);
    QFETCH(bool, saved_after);
    Station station;
    // The operator's own choices, saved while a contest overrode them.
    station.write_ini(
        "[Configuration]\n" + entries +
        "\nnewGrid=true\nautolog=true\nSeqAnswerCQCount=false\n"
        "SeqAnswerCQCounterValue=9\nSpecialOpSavedNewGrid=false\nSpecialOpSavedAutolog=false\n"
        "ZOVI_vozazed\\SpecialOpSavedSeqSentRReportCounterValue=30\n");
    station.run([&](Configuration &c) {
      QCOMPARE(static_cast<int>(c.special_op_id()), activity);
      // Only the row starting with activity 3 puts the saved newGrid and autolog, both false, back
      // in place of the live true values.
      auto const restored = entries.startsWith("SpecialOpActivity=3");
      QCOMPARE(c.newGrid(), !restored);
      QCOMPARE(c.autolog(), !restored);
      // Activity 6 brings its own sequence counters, 4, 4, 5 and 4, and its own frequency list
      // beside the base one.
      if (activity == 6) {
        QVERIFY(c.answerCQCount());
        QCOMPARE((QList<int> {c.nAnswerCQCounter(), c.nAnswerInCallCounter(),
                              c.nSentRReportCounter(), c.nSentRR7373Counter()}),
                 (QList<int> {4, 4, 5, 4}));
        QVERIFY(c.frequencies() != c.base_frequencies());
      }
      // The saved grid choice shows through while options are saved.
      QCOMPARE(c.newGridUserChoice(), saved_after ? false : c.newGrid());
    });
    QCOMPARE(station.stored(QStringLiteral("Configuration/SpecialOpSaved")).toBool(), saved_after);
    // A saved limit out of range took the live limit.
    QCOMPARE(station
                 .stored(QStringLiteral(
                     "Configuration/ZOVI_vozazed/SpecialOpSavedSeqSentRReportCounterValue"))
                 .toInt(),
             5);
  }

  void write_then_read_keeps_every_value()
  {
    Station station;
    // Values of many kinds: texts, ranges, enumerations by name, a schedule, a font and a
    // calibration number.
    station.write_ini(
        "[Configuration]\nMyCall=QA1ABC\nMyGrid=KO85ts\nnTrials=5\nTxDelayInt=250\nHideFreeMsgs="
        "true\n"
        "UDPServer=10.0.0.2\nUDPServerPort=2238\nRig=Ham Radio "
        "Deluxe\nSplitMode=split_mode_rig\nPolling=7\n"
        "Type2MsgGen=type_2_msg_5_only\nRegion=R2\nAudioInputChannel=left\nSoundInName=USB CODEC\n"
        "SoundOutName=Speakers\nnewCQZ=true\nNewState=false\nSpecialOpActivity=7\nSched_hh_1="
        "01\nSched_mm_1=15\n"
        "Sched_band_1=40m\nSched_mix_2=true\nContent=JPG\nEQSLUser=me\nEQSLNick=nick\nEQSLSend="
        "true\n"
        "ZOVI_vozazed\\FalseDecodeRoverMark=false\ntimeFromLogFiltering=20240101120000\nMacros=TNX,"
        " 73\n"
        "DecodedTextFont=\"Monospace,12,-1,5,50,0,0,0,0,0\"\nCalibrationIntercept=1.5\n");
    // The password exists only in the secret store; with user and nick set, sending is on.
    station.secrets->write(QStringLiteral("EQSLPasswd"), QStringLiteral("s3cret"));
    QList<QVariant> first;
    station.run([&](Configuration &c) {
      // A station row set in the first run must come back in the second.
      c.stations()->station_list({{QStringLiteral("20m"), -2000, QStringLiteral("Dipole")}});
      for (auto const &row : accessors())
        first << row.second(c);
      QVERIFY(c.send_to_eqsl());
      QCOMPARE(c.eqsl_passwd(), QStringLiteral("s3cret"));
    });
    QList<QVariant> second;
    FrequencyList_v2::FrequencyItems contest_list;
    station.run([&](Configuration &c) {
      for (auto const &row : accessors())
        second << row.second(c);
      QCOMPARE(c.stations()->station_list().size(), 1);
      QCOMPARE(c.stations()->station_list().first().offset, Radio::FrequencyDelta {-2000});
    });
    // Both runs read the accessors in the same order, so index i names the same accessor in each.
    QCOMPARE(first.size(), second.size());
    for (int i = 0; i < first.size(); ++i)
      QVERIFY2(first[i] == second[i], accessors()[i].first);
    // Once the working list has been seeded, reading and writing again
    // changes nothing in the file.
    auto const written = station.ini_text();
    // A run that changes nothing; the file bytes must come out the same.
    station.run([](Configuration &) {});
    QCOMPARE(station.ini_text(), written);
    // The password never reaches the file.
    QVERIFY(!written.contains("s3cret"));
  }

  void eqsl_password_stays_out_of_the_file()
  {
    Station station;
    // A clear password from the file.
    station.write_ini("[Configuration]\nEQSLUser=me\nEQSLNick=nick\nEQSLPasswd=old-clear\n");
    station.run([&](Configuration &c) {
      QCOMPARE(c.eqsl_passwd(), QStringLiteral("old-clear"));
      // With the store reachable the password moves without a notice.
      QVERIFY(c.take_secret_store_notice().isEmpty());
    });
    // The password is in the store and the file key is gone.
    QCOMPARE(station.secrets->entries().value(QStringLiteral("EQSLPasswd")),
             QStringLiteral("old-clear"));
    QVERIFY(!station.ini_text().contains("old-clear"));
    QVERIFY(!station.stored(QStringLiteral("Configuration/EQSLPasswd")).isValid());
  }

  void eqsl_password_without_keychain()
  {
    Station station;
    // No store can take the password during this run.
    station.secrets->set_available(false);
    station.write_ini("[Configuration]\nEQSLUser=me\nEQSLNick=nick\nEQSLPasswd=old-clear\n");
    station.run([&](Configuration &c) {
      QCOMPARE(c.eqsl_passwd(), QStringLiteral("old-clear"));
      // Told once, then not again.
      QVERIFY(!c.take_secret_store_notice().isEmpty());
      QVERIFY(c.take_secret_store_notice().isEmpty());
    });
    // Nothing the operator stored is lost while no keychain can take it.
    QCOMPARE(station.stored(QStringLiteral("Configuration/EQSLPasswd")).toString(),
             QStringLiteral("old-clear"));
  }

  // An older edition that ran in between writes the key back empty.
  void empty_clear_password_leaves_the_keychain_alone()
  {
    Station station;
    station.secrets->write(QStringLiteral("EQSLPasswd"), QStringLiteral("s3cret"));
    // The store holds the password while the file carries an empty clear key.
    station.write_ini("[Configuration]\nEQSLUser=me\nEQSLNick=nick\nEQSLSend=true\nEQSLPasswd=\n");
    station.run([&](Configuration &c) {
      // The empty key neither replaces nor clears the stored password.
      QCOMPARE(c.eqsl_passwd(), QStringLiteral("s3cret"));
      QVERIFY(c.send_to_eqsl());
    });
    QCOMPARE(station.secrets->entries().value(QStringLiteral("EQSLPasswd")),
             QStringLiteral("s3cret"));
    // The empty key is removed from the file.
    QVERIFY(!station.stored(QStringLiteral("Configuration/EQSLPasswd")).isValid());
  }

  // A keychain that cannot be reached at this start must not cost the
  // operator the eQSL choice kept for the next start that can reach it.
  void eqsl_send_kept_while_keychain_is_away()
  {
    Station station;
    station.secrets->write(QStringLiteral("EQSLPasswd"), QStringLiteral("s3cret"));
    // The store holds the password but cannot be reached.
    station.secrets->set_available(false);
    station.write_ini("[Configuration]\nEQSLUser=me\nEQSLNick=nick\nEQSLSend=true\n");
    station.run([&](Configuration &c) {
      // Without the password sending is off for this run, and the operator is told.
      QVERIFY(!c.send_to_eqsl());
      QVERIFY(!c.take_secret_store_notice().isEmpty());
    });
    // The stored choice itself stays true.
    QCOMPARE(station.stored(QStringLiteral("Configuration/EQSLSend")).toBool(), true);
    station.secrets->set_available(true);
    // With the store back, both the choice and the password return.
    station.run([&](Configuration &c) {
      QVERIFY(c.send_to_eqsl());
      QCOMPARE(c.eqsl_passwd(), QStringLiteral("s3cret"));
    });
  }

  // What the settings dialog's acceptance does with a new password, while
  // no keychain can take it: kept for the session, never written in clear,
  // and the outdated clear copy of an older edition goes.
  void new_eqsl_password_without_keychain()
  {
    Station station;
    station.secrets->set_available(false);
    station.write_ini("[Configuration]\nEQSLPasswd=old-clear\n");
    station.run([&](Configuration &c) {
      // Setting the field directly stands for what the dialog's acceptance would do: a new
      // password held in memory.
      const_cast<Configuration::impl *>(c.implementation())->m_eqslPasswd =
          QStringLiteral("typed-now");
      QCOMPARE(c.eqsl_passwd(), QStringLiteral("typed-now"));
    });
    // Neither the new password nor the old clear copy is in the file.
    QVERIFY(!station.ini_text().contains("typed-now"));
    QVERIFY(!station.ini_text().contains("old-clear"));
  }

  void audio_devices_data()
  {
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("written_input");

    // A listed device that happens to be the system's default is kept by
    // name; only the system's own default entry follows the system.
    QTest::newRow("listed default kept") << QByteArray("SoundInName=Mic") << "Mic";
    QTest::newRow("named device kept") << QByteArray("SoundInName=USB CODEC") << "USB CODEC";
    // The device in use is then the default one, and follows it.
    QTest::newRow("unknown device") << QByteArray("SoundInName=Gone") << "Headset";
  }

  void audio_devices()
  {
    QFETCH(QByteArray, entries);
    QFETCH(QString, written_input);
    Station station;
    station.write_ini("[Configuration]\n" + entries + "\n");
    // The system's default input moves to Headset while the Configuration is alive, before it
    // writes the file back.
    station.run([&](Configuration &) {
      station.audio->set_default(QAudio::AudioInput, QStringLiteral("Headset"));
    });
    // Mic and USB CODEC are written by name; Gone, replaced by the default in use, is written as
    // the new default Headset.
    QCOMPARE(station.stored(QStringLiteral("Configuration/SoundInName")).toString(), written_input);
  }

  // The list reader stops at the first bad record and the good records
  // are used; the file as it was is kept beside it, since the settings
  // library rewrites every entry from what it could decode.
  void damaged_list_keeps_a_copy()
  {
    Station station;
    // Two good records stored through QVariant, so the file holds their serialised form.
    StationList::Stations const two {{QStringLiteral("20m"), 100, QStringLiteral("Yagi")},
                                     {QStringLiteral("40m"), 200, QStringLiteral("Loop")}};
    station.settings()->setValue(QStringLiteral("Configuration/stations"),
                                 QVariant::fromValue(two));
    auto text = station.ini_text();
    // The search for the count starts at the type name, so a match earlier in the file cannot be
    // taken.
    auto const name = text.indexOf("StationList::Stations");
    QVERIFY(name > 0);
    // The count claims three records where two follow.
    auto const at = text.indexOf("\\x2\\0", name);
    QVERIFY(at > 0);
    text[at + 2] = '3';
    // A different size, so that no cached copy of the old file is taken.
    text += "\n[Other]\nkey=1\n";
    station.write_ini(text);

    // The two good records are used.
    station.run([&](Configuration &c) { QCOMPARE(c.stations()->station_list(), two); });
    // Exactly one copy, byte for byte the damaged file as written.
    auto const copies = QDir {station.dir.path()}.entryList({QStringLiteral("kova_damaged_*.ini")});
    QCOMPARE(copies.size(), 1);
    QFile copy {station.dir.filePath(copies.first())};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), text);
  }

  // A list that cannot be read at all gives way to the defaults; the file as
  // the operator had it is kept beside it before anything is written.
  void unreadable_list_keeps_a_copy_data()
  {
    QTest::addColumn<QByteArray>("entry");
    // Plain text where a station list is expected.
    QTest::newRow("text for stations") << QByteArray("stations=20m Dipole");
    // A variant of a type the reader does not know.
    QTest::newRow("unknown variant")
        << QByteArray("FrequenciesForModes=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6Nope\\0)");
    // Plain text where a contest list is expected.
    QTest::newRow("text for a contest list") << QByteArray("ContestFrequencies7=7.074");
  }

  void unreadable_list_keeps_a_copy()
  {
    QFETCH(QByteArray, entry);
    Station station;
    // MyCall sits beside the bad entry, so the copy must hold more than the damaged key.
    QByteArray const text {"[Configuration]\nMyCall=QA1ABC\n" + entry + "\n"};
    station.write_ini(text);
    station.run([&](Configuration &c) {
      FrequencyList_v2 built_in {c.bands()};
      built_in.reset_to_defaults();
      // The working list falls back to the built-in rows and the stations to an empty list.
      QCOMPARE(c.base_frequencies()->frequency_list(), built_in.frequency_list());
      QVERIFY(c.stations()->station_list().isEmpty());
    });
    auto const copies = QDir {station.dir.path()}.entryList({QStringLiteral("kova_damaged_*.ini")});
    QCOMPARE(copies.size(), 1);
    QFile copy {station.dir.filePath(copies.first())};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), text);
  }

  // Rows after the damage are unknown: the built-in rows stand in for them.
  void damaged_working_list_takes_built_in_rows()
  {
    Station station;
    auto const own_row = item(14080000, Modes::FT8);
    station.settings()->setValue(QStringLiteral("Configuration/FrequenciesForModes"),
                                 QVariant::fromValue(FrequencyList_v2::FrequencyItems {own_row}));
    auto text = station.ini_text();
    // The match is searched for after the type name, in the list's own data.
    auto const at = text.indexOf("\\x1\\0", text.indexOf("FrequencyItems"));
    QVERIFY(at > 0);
    // Raises the claimed count by one, so the reader meets a missing record after the first.
    text[at + 2] = '2';
    // The extra section changes the file's size, as in damaged_list_keeps_a_copy.
    station.write_ini(text + "\n[Other]\nkey=1\n");
    station.run([&](Configuration &c) {
      auto const &rows = c.base_frequencies()->frequency_list();
      // The good row comes first and built-in rows follow it, FT4 among them.
      QCOMPARE(rows.first(), own_row);
      QVERIFY(rows_of(c.base_frequencies(), Modes::FT4) > 0);
    });
  }

  // A rig thread that does not stop must not cost the operator the settings.
  void teardown_with_a_hanging_rig_thread()
  {
    Station station;
    // Short, so teardown gives up on the thread soon.
    station.services.rig_stop_timeout_ms = 200;
    QSemaphore release;
    QThread *rig {nullptr};
    QObject blocker;
    std::atomic_bool blocked {false};
    // Called with the rig thread once it starts; the blocker is moved onto it and a queued call
    // parks the thread's event loop on the semaphore, so it cannot stop when asked.
    station.services.rig_thread_started = [&](QThread *thread) {
      rig = thread;
      blocker.moveToThread(thread);
      QMetaObject::invokeMethod(
          &blocker,
          [&release, &blocked] {
            // Set before blocking, so the test can wait until the thread is really parked.
            blocked = true;
            release.acquire();
          },
          Qt::QueuedConnection);
    };
    station.write_ini("[Configuration]\nMyCall=QA1ABC\n");
    QString temp;
    station.run([&](Configuration &c) {
      // QTRY_VERIFY keeps the event loop turning until the flag is set or its timeout passes.
      QTRY_VERIFY(blocked);
      // Files in the shared temporary directory: only our own go.
      temp = c.temp_dir().absolutePath();
      // Two files in the temporary directory, only one of them tracked.
      for (auto const *name : {".lock", ".quit"}) {
        QFile file {c.temp_dir().filePath(QLatin1String(name))};
        QVERIFY(file.open(QIODevice::WriteOnly));
      }
      c.track_temp_file(QStringLiteral(".lock"));
    });
    // Teardown removed the tracked .lock and left the untracked .quit.
    QVERIFY(!QFile::exists(temp + QStringLiteral("/.lock")));
    QVERIFY(QFile::exists(temp + QStringLiteral("/.quit")));
    // The settings were written although the thread did not stop.
    QCOMPARE(station.stored(QStringLiteral("Configuration/MyCall")).toString(),
             QStringLiteral("QA1ABC"));
    QVERIFY(station.stored(QStringLiteral("Configuration/SeqAnswerCQCount")).isValid());
    // Still running after the Configuration is gone, so the test lets the parked call return,
    // stops the thread and deletes it.
    QVERIFY(rig && rig->isRunning());
    release.release();
    rig->quit();
    // Waits up to five seconds for the thread to end.
    QVERIFY(rig->wait(5000));
    delete rig;
  }

  // Writes are checked and their failure reaches the caller; one that works
  // says so. A folder in the file's place cannot be written, even by root.
  void write_failures_reach_the_caller()
  {
    Station station;
    station.run([&](Configuration &c) {
      // A write to an ordinary file reports ok and leaves no error text.
      auto const written = c.write_settings();
      QVERIFY2(written.ok(), qPrintable(written.error));
      QVERIFY(c.settings_write_error().isEmpty());
      // set_dark_style reports on the write it makes.
      QVERIFY(c.set_dark_style(!c.useDarkStyle()).ok());
    });

    Station blocked;
    // A folder at the file's path.
    QVERIFY(QDir {}.mkpath(blocked.ini()));
    // Each ignoreMessage expects one warning with this text; the test fails if fewer than two
    // arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be written"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be written"));
    blocked.run([&](Configuration &c) {
      // The colours converted while reading could not be kept already.
      QVERIFY(c.settings_write_error().contains(QStringLiteral("could not be written")));
      auto const written = c.write_settings();
      QVERIFY(!written.ok());
      // The error names the file in the platform's own path form.
      QVERIFY2(written.error.contains(QDir::toNativeSeparators(blocked.ini())),
               qPrintable(written.error));
      auto const switched = c.set_dark_style(!c.useDarkStyle());
      QVERIFY(!switched.ok());
      // The latest failure is what settings_write_error reports.
      QCOMPARE(c.settings_write_error(), switched.error);
    });
  }

  // The settings library keeps the error of reading a damaged file for the
  // life of the settings object. A later write that works is reported as
  // working, one that fails still as failing, and the file as it was is kept
  // before anything is written over it.
  void writes_after_reading_a_damaged_file()
  {
    Station station;
    // The file stops inside an unfinished group header.
    QByteArray const text {"[Configuration]\nMyCall=QA1ABC\n[WideGr"};
    station.write_ini(text);
    station.run([&](Configuration &c) {
      // The colours converted while reading went to the file already.
      QVERIFY2(c.settings_write_error().isEmpty(), qPrintable(c.settings_write_error()));
      auto const written = c.write_settings();
      QVERIFY2(written.ok(), qPrintable(written.error));
      auto const on_disk = station.ini_text();
      QVERIFY(on_disk.contains("MyCall=QA1ABC"));
      QVERIFY(on_disk.contains("RecommendedColorsOffered=true"));
      // The unfinished header is gone from what was written.
      QVERIFY(!on_disk.contains("[WideGr\n") && !on_disk.endsWith("[WideGr"));

      // A folder in the file's place cannot be written, even by root.
      QVERIFY(QFile::remove(station.ini()));
      // The file is replaced by a folder of the same name for one write.
      QVERIFY(QDir {}.mkpath(station.ini()));
      auto const failed = c.write_settings();
      QVERIFY(!failed.ok());
      QVERIFY2(failed.error.contains(QStringLiteral("could not be written")),
               qPrintable(failed.error));
      // The folder goes again before the run ends, so the write on the way out meets an ordinary
      // path.
      QVERIFY(QDir {station.ini()}.removeRecursively());
    });
    // One copy, holding the damaged text as it was.
    auto const copies = QDir {station.dir.path()}.entryList({QStringLiteral("kova_damaged_*.ini")});
    QCOMPARE(copies.size(), 1);
    QFile copy {station.dir.filePath(copies.first())};
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), text);
  }

  // A temporary location where no directory can be made is reported, not
  // taken as an empty path in silence.
  void temp_directory_failure_is_reported()
  {
    Station station;
    // An ordinary file where the temporary root would have to be a folder.
    QFile plain {station.dir.filePath(QStringLiteral("not-a-folder"))};
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // No directory can be made under a file.
    station.services.temp_root = plain.fileName();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot create a temporary directory"));
    station.run([&](Configuration &c) {
      // The error is kept for the caller to show.
      QVERIFY(c.temp_dir_error().contains(QStringLiteral("Cannot create a temporary directory")));
    });
    // An ordinary root gives no error and an existing directory.
    Station fine;
    fine.run([&](Configuration &c) {
      QVERIFY(c.temp_dir_error().isEmpty());
      QVERIFY(c.temp_dir().exists());
    });
  }
};

// With QtWidgets in use, QTEST_MAIN makes a QApplication, which the dialog's widgets need.
QTEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"

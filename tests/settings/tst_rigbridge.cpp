// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "core/stationlist.h"
#include "rig/rig_link.h"
#include "rig/transceiver.h"
#include "rig/transceiverfactory.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/configuration_impl.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "settings/store/settings_store.h"
#include "tests/rig/faketciserver.h"
#include "tests/rig/rigctld.h"
#include "tests/support/files.h"

using State = Transceiver::TransceiverState;

namespace
{
  // The settings of one station in a temporary directory, with the rig lines
  // a test gives, built into a live Configuration.
  struct Station
  {
    // Holds the settings file and also serves as the temporary root in the services.
    QTemporaryDir dir;
    StoreServices services;
    KOVADateTime clock;  // outlives the rig thread that reads it
    // Members are destroyed in reverse order, so the Configuration goes first, before the
    // QSettings and the clock it uses.
    std::unique_ptr<QSettings> file;
    std::unique_ptr<Configuration> configuration;

    // Writes the given lines under a Configuration header into kova.ini and opens the file as
    // QSettings. It then builds a Configuration with fixed one-entry audio device lists, an
    // in-memory secret store, and ten seconds allowed for a rig to stop.
    explicit Station(QByteArray const &rig_lines)
    {
      services.audio_devices = std::make_shared<FixedAudioDevices>(
          QStringLiteral("Mic"), QList<QString> {QStringLiteral("Mic")}, QStringLiteral("Speakers"),
          QList<QString> {QStringLiteral("Speakers")});
      services.secrets = std::make_shared<MemorySecretStore>();
      services.temp_root = dir.path();
      services.rig_stop_timeout_ms = 10000;
      auto const ini = dir.filePath(QStringLiteral("kova.ini"));
      test_support::write_file(ini, "[Configuration]\n" + rig_lines);
      file = std::make_unique<QSettings>(ini, settings_store::format());
      configuration = std::make_unique<Configuration>(nullptr, file.get(), nullptr, services);
      // The clock must be attached before any rig starts, because the rig thread reads it.
      configuration->set_kovatime(&clock);
    }

    Configuration &c() { return *configuration; }
    Configuration::impl const &impl() const { return *configuration->implementation(); }
    // The RigLink held by the implementation's m_rig. Every command is checked there.
    RigLink &link() const { return *impl().m_rig; }
    // The state the link means to send next. It changes even when nothing goes out.
    State const &wanted() const { return link().wanted(); }
  };

  // Every command the bridge sends to the rig thread, and every answer and
  // failure it passes on to the window.
  struct Watch
  {
    // Records RigLink::set_transceiver. Argument 0 is the whole State and argument 1 is its
    // command number.
    QSignalSpy sent;
    QSignalSpy updates;
    QSignalSpy failures;

    explicit Watch(Station &station)
      : sent {&station.link(), &RigLink::set_transceiver}
      , updates {station.configuration.get(), &Configuration::transceiver_update}
      , failures {station.configuration.get(), &Configuration::transceiver_failure}
    {}

    // With nothing recorded these return a default State or 0, so a test can compare without
    // indexing an empty list.
    State last_sent() const { return sent.isEmpty() ? State {} : sent.last().at(0).value<State>(); }
    unsigned last_number() const { return sent.isEmpty() ? 0 : sent.last().at(1).toUInt(); }
    State last_update() const
    {
      return updates.isEmpty() ? State {} : updates.last().at(0).value<State>();
    }

    // Waits for an answer passed on to the window that satisfies test.
    bool wait_update(std::function<bool(State const &)> const &test, int ms = 10000)
    {
      // Each recorded update is tested, not only the latest, so an answer counts even if others
      // arrived after it. Waits up to ms through RigBridge::wait_for.
      return RigBridge::wait_for(
          [&] {
            for (auto const &args : updates)
              if (test(args.at(0).value<State>()))
                return true;
            return false;
          },
          ms);
    }

    QByteArray seen() const
    {
      QString text;
      // Text for QVERIFY2 messages: the latest update, the number of updates, and the failures
      // recorded.
      QDebug {&text} << last_update() << "updates:" << updates.size() << "failures:" << failures;
      return text.toUtf8();
    }
  };

  // No real rig, with a polling interval of 1.
  QByteArray const dummy_rig {"Rig=None\nPolling=1\n"};

  // A rig that, told to start, fails at once from its own thread and says
  // so on the semaphore; without one it starts quietly and stays on line.
  class FailingRig final : public Transceiver
  {
  public:
    // With a null semaphore this rig starts like a normal one and never fails.
    explicit FailingRig(QSemaphore *failed)
      : m_failed {failed}
    {}
    void set(State const &, unsigned) override {}
    void start(unsigned sequence_number, KOVADateTime *) override
    {
      // The failure is emitted before the semaphore is released, so it is already queued when the
      // test wakes.
      if (m_failed) {
        Q_EMIT failure(QStringLiteral("Rig went away"));
        m_failed->release();
        return;
      }
      State state;
      state.online = true;
      Q_EMIT update(state, sequence_number);
    }
    // Stopping emits finished at once, so the link never waits out the stop timeout.
    void stop() override { Q_EMIT finished(); }

  private:
    QSemaphore *m_failed;
  };

  // A rig that says nothing but what the test makes it answer, from the
  // rig's own thread.
  class AnsweringRig final : public Transceiver
  {
  public:
    void set(State const &, unsigned) override {}
    void start(unsigned sequence_number, KOVADateTime *) override
    {
      State state;
      state.online = true;
      Q_EMIT update(state, sequence_number);
    }
    void stop() override { Q_EMIT finished(); }

    // Emits the update on the rig object's own thread and blocks until it has gone out. The answer
    // is therefore queued toward the link before this returns. It must be called from a thread
    // other than the rig's own.
    void answer(State const &state, unsigned sequence_number)
    {
      QMetaObject::invokeMethod(
          this, [this, state, sequence_number] { Q_EMIT update(state, sequence_number); },
          Qt::BlockingQueuedConnection);
    }
  };

  // Predicate for wait_update that matches any answer marking the rig online.
  bool is_online(State const &s)
  {
    return s.online;
  }
}

class TestRigBridge : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void initTestCase()
  {
    // m_config becomes XDG_CONFIG_HOME for every case, so each Hamlib driver reads from an empty
    // directory that the test owns.
    QVERIFY(m_config.isValid());
    // The Hamlib driver reads an override file from the user's settings.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // Registered before any Station exists, so States can pass through the spies and queued
    // signals.
    register_types();
  }

  // The window keys the transmitter and waits for the rig's own word that
  // it is keyed before it starts the audio.
  void dummy_rig_echoes_ptt_and_frequency()
  {
    Station station {dummy_rig};
    Watch watch {station};
    // transceiver_online reports the open at once, and is_transceiver_online is true before the
    // rig's first answer has arrived.
    QVERIFY(!station.c().is_transceiver_online());
    QVERIFY(station.c().transceiver_online());
    QVERIFY(station.c().is_transceiver_online());
    QVERIFY2(watch.wait_update(is_online), watch.seen().constData());

    station.c().transceiver_frequency(10136000);
    QVERIFY2(watch.wait_update([](State const &s) { return 10136000 == s.rx_frequency; }),
             watch.seen().constData());
    // Clearing the updates makes the next wait see only answers to the push-to-talk command.
    watch.updates.clear();
    station.c().transceiver_ptt(true);
    QVERIFY2(watch.wait_update([](State const &s) { return s.online && s.ptt; }),
             watch.seen().constData());
    // The push-to-talk answer still carries the frequency, because every command sends the whole
    // wanted state.
    QCOMPARE(watch.last_update().rx_frequency, Radio::Frequency {10136000});
    watch.updates.clear();
    station.c().transceiver_ptt(false);
    QVERIFY2(watch.wait_update([](State const &s) { return s.online && !s.ptt; }),
             watch.seen().constData());
    QVERIFY2(watch.failures.isEmpty(), watch.seen().constData());
  }

  // Calibration is applied to the rig frequency after the offset, in ppm plus an intercept, and
  // rounded to the nearest hertz. For 10 ppm on 14074000, the shift of 140.74 gives 14074141. For
  // the transverter row, 144174000 minus 116000000 gives 28174000; then 2.5 ppm is 70.435, plus 30
  // makes 100.435, which gives 28174100.
  void frequency_goes_out_through_offset_and_calibration_data()
  {
    QTest::addColumn<Radio::Frequency>("dial");
    QTest::addColumn<qint64>("offset");  // of the 2 m band's station row
    QTest::addColumn<double>("slope");   // ppm
    QTest::addColumn<double>("intercept");
    QTest::addColumn<Radio::Frequency>("rig");

    QTest::newRow("uncalibrated") << Radio::Frequency {14074000} << qint64 {0} << 0. << 0.
                                  << Radio::Frequency {14074000};
    QTest::newRow("slope 10 ppm") << Radio::Frequency {14074000} << qint64 {0} << 10. << 0.
                                  << Radio::Frequency {14074141};
    QTest::newRow("intercept") << Radio::Frequency {14074000} << qint64 {0} << 0. << -250.
                               << Radio::Frequency {14073750};
    // Here -3.2 ppm of 50313000 is -161.0016. Adding 12.5 gives -148.5016, so the rig is told
    // 50312851.
    QTest::newRow("slope and intercept")
        << Radio::Frequency {50313000} << qint64 {0} << -3.2 << 12.5 << Radio::Frequency {50312851};
    QTest::newRow("transverter") << Radio::Frequency {144174000} << qint64 {-116000000} << 0. << 0.
                                 << Radio::Frequency {28174000};
    QTest::newRow("transverter, calibrated") << Radio::Frequency {144174000} << qint64 {-116000000}
                                             << 2.5 << 30. << Radio::Frequency {28174100};
    // Another band's row does not move this frequency.
    QTest::newRow("offset of another band") << Radio::Frequency {14074000} << qint64 {-116000000}
                                            << 0. << 0. << Radio::Frequency {14074000};
  }

  void frequency_goes_out_through_offset_and_calibration()
  {
    QFETCH(Radio::Frequency, dial);
    QFETCH(qint64, offset);
    QFETCH(double, slope);
    QFETCH(double, intercept);
    QFETCH(Radio::Frequency, rig);

    // The slope and intercept go into the settings as text through arg(), next to the dummy rig
    // lines.
    Station station {dummy_rig + QStringLiteral("CalibrationSlopePPM=%1\nCalibrationIntercept=%2\n")
                                     .arg(slope)
                                     .arg(intercept)
                                     .toLatin1()};
    // The station row named 2m is added only for a nonzero offset. add returns an index, which
    // must be valid.
    if (offset)
      QVERIFY(station.c().stations()->add({QStringLiteral("2m"), offset, {}}).isValid());
    Watch watch {station};
    QVERIFY(station.c().transceiver_online());
    QVERIFY2(watch.wait_update(is_online), watch.seen().constData());

    station.c().transceiver_frequency(dial);
    // Opening the rig sends nothing through set_transceiver, so the frequency command is the only
    // one recorded.
    QCOMPARE(watch.sent.size(), 1);
    QCOMPARE(watch.last_sent().rx_frequency, rig);
    // The rig is tuned to the radio's frequency and the window gets back
    // the dial frequency it asked for.
    QVERIFY2(watch.wait_update([&](State const &s) { return dial == s.rx_frequency; }),
             watch.seen().constData());
    // No split was asked for, so the transmit frequency stays 0.
    QCOMPARE(watch.last_update().tx_frequency, Radio::Frequency {0});
  }

  // A frequency never wraps round: a rig with no frequency (off line)
  // reports none, and an offset larger than the frequency gives none.
  void conversion_never_wraps_data()
  {
    QTest::addColumn<Radio::Frequency>("from");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<Radio::Frequency>("to_rig");
    QTest::addColumn<Radio::Frequency>("to_dial");

    QTest::newRow("no frequency") << Radio::Frequency {0} << qint64 {-116000000}
                                  << Radio::Frequency {0} << Radio::Frequency {0};
    QTest::newRow("offset above the frequency")
        << Radio::Frequency {28000000} << qint64 {-116000000} << Radio::Frequency {0}
        << Radio::Frequency {143999900};
    QTest::newRow("report below the offset")
        << Radio::Frequency {144000000} << qint64 {200000000} << Radio::Frequency {344000100}
        << Radio::Frequency {0};
  }

  void conversion_never_wraps()
  {
    QFETCH(Radio::Frequency, from);
    QFETCH(qint64, offset);
    QFETCH(Radio::Frequency, to_rig);
    QFETCH(Radio::Frequency, to_dial);
    Station station {dummy_rig + "CalibrationIntercept=100\n"};
    // Calls the conversions on the link directly; no rig is opened.
    QCOMPARE(station.link().to_rig(from, offset), to_rig);
    QCOMPARE(station.link().to_dial(from, offset), to_dial);
  }

  // Each command sends the whole wanted state, only when what it sets
  // changed (push-to-talk always, a NaN always), and marks the rig online
  // with the mode of the data-mode setting.
  void commands_send_only_when_changed_data()
  {
    QTest::addColumn<int>("row");
    // One row per entry of the command table, named after it.
    for (int row = 0; row < int(commands().size()); ++row)
      QTest::newRow(commands()[row].name) << row;
  }

  void commands_send_only_when_changed()
  {
    QFETCH(int, row);
    auto const &command = commands()[row];
    // Rig=None with the data-mode setting, so every command carries DIG_U.
    Station station {"Rig=None\nDataMode=data_mode_data\n"};
    Watch watch {station};

    // The first command sends even though the rig was never opened, and the sent state is marked
    // online.
    command.set(station.c(), false);
    QCOMPARE(watch.sent.size(), 1);
    QVERIFY(watch.last_sent().online);
    QCOMPARE(watch.last_sent().mode, Transceiver::DIG_U);
    QVERIFY(command.holds(watch.last_sent(), false));

    command.set(station.c(), false);
    // Sending the same value again goes out only for push-to-talk and a NaN period. A NaN never
    // equals the previous NaN, so it always counts as a change.
    QCOMPARE(watch.sent.size(), command.repeat_sends ? 2 : 1);

    command.set(station.c(), true);
    QCOMPARE(watch.sent.size(), command.repeat_sends ? 3 : 2);
    QVERIFY(command.holds(watch.last_sent(), true));
    // Command numbers rise by one for each send: the last one equals the first plus the number of
    // sends minus one.
    QCOMPARE(watch.last_number(), watch.sent.first().at(1).toUInt() + watch.sent.size() - 1);
    // Everything else is still the default.
    auto expected = watch.last_sent();
    // With the command's own field set back to its default, the whole state must equal one built
    // from online, two zeros and DIG_U. This shows that no other field moved.
    command.reset(expected);
    QCOMPARE(expected, (State {true, 0, 0, Transceiver::DIG_U}));
  }

  void frequency_sends_again_when_its_offset_changes()
  {
    Station station {dummy_rig};
    Watch watch {station};
    // The second, identical frequency is not sent again.
    station.c().transceiver_frequency(144174000);
    station.c().transceiver_frequency(144174000);
    QCOMPARE(watch.sent.size(), 1);
    QVERIFY(station.c().stations()->add({QStringLiteral("2m"), -116000000, {}}).isValid());
    // The same dial now maps through the new 2m row to a different rig frequency, 28174000, so it
    // is sent. The change check covers what goes to the rig, not only the dial.
    station.c().transceiver_frequency(144174000);
    QCOMPARE(watch.sent.size(), 2);
    QCOMPARE(watch.last_sent().rx_frequency, Radio::Frequency {28174000});
  }

  void mode_follows_the_data_mode_setting_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Transceiver::MODE>("mode");
    // data_mode_none leaves the mode unknown, data_mode_USB gives USB, and data_mode_data gives
    // DIG_U.
    QTest::newRow("none") << QByteArray {"DataMode=data_mode_none\n"} << Transceiver::UNK;
    QTest::newRow("USB") << QByteArray {"DataMode=data_mode_USB\n"} << Transceiver::USB;
    QTest::newRow("data") << QByteArray {"DataMode=data_mode_data\n"} << Transceiver::DIG_U;
  }

  void mode_follows_the_data_mode_setting()
  {
    QFETCH(QByteArray, line);
    QFETCH(Transceiver::MODE, mode);
    Station station {dummy_rig + line};
    Watch watch {station};
    station.c().transceiver_mode(Transceiver::CW);
    QCOMPARE(watch.last_sent().mode, Transceiver::CW);
    // Setting the same direct mode twice sends only once.
    station.c().transceiver_mode(Transceiver::CW);
    QCOMPARE(watch.sent.size(), 1);
    // The next command's own mode overrides a mode set directly.
    station.c().transceiver_ptt(true);
    QCOMPARE(watch.last_sent().mode, mode);
    // A frequency command goes out again when the mode was changed.
    station.c().transceiver_frequency(7074000);
    auto const sent = watch.sent.size();
    station.c().transceiver_mode(Transceiver::CW);
    station.c().transceiver_frequency(7074000);
    // With data_mode_none, a frequency command carries no mode of its own, so only the CW command
    // goes out. With the other settings, the repeated frequency is also sent, to put the setting's
    // mode back over CW.
    QCOMPARE(watch.sent.size(), sent + (Transceiver::UNK == mode ? 1 : 2));
  }

  void modulator_start_and_stop_only_once()
  {
    Station station {dummy_rig};
    Watch watch {station};
    // The seven values are stored in the wanted state, and tx_audio is switched on.
    station.c().transceiver_modulator_start(105, 1024., 1234.5, 2.0, false, -12., 15.);
    QCOMPARE(watch.sent.size(), 1);
    auto started = watch.last_sent();
    QVERIFY(started.tx_audio);
    QCOMPARE(started.symbolslength, 105u);
    QCOMPARE(started.framespersymbol, 1024.);
    QCOMPARE(started.trfrequency, 1234.5);
    QCOMPARE(started.tonespacing, 2.0);
    QCOMPARE(started.synchronize, false);
    QCOMPARE(started.dbsnr, -12.);
    QCOMPARE(started.trperiod, 15.);

    // Ignored while it runs: nothing sent, the parameters stay.
    station.c().transceiver_modulator_start(79, 1920., 1500., -3., true, 99., 60.);
    QCOMPARE(watch.sent.size(), 1);
    QCOMPARE(station.wanted().trfrequency, 1234.5);
    // The audio frequency field is the modulator's.
    station.c().transceiver_trfrequency(1234.5);
    // Setting the audio frequency to the modulator's current value is no change and sends nothing.
    QCOMPARE(watch.sent.size(), 1);

    station.c().transceiver_modulator_stop(true);
    // A stop sends tx_audio off, together with the quick flag it was given.
    QCOMPARE(watch.sent.size(), 2);
    QVERIFY(!watch.last_sent().tx_audio);
    QVERIFY(watch.last_sent().quick);
    station.c().transceiver_modulator_stop(false);
    QCOMPARE(watch.sent.size(), 2);
    // A second stop is ignored entirely, and its false does not replace the stored quick flag.
    QVERIFY(station.wanted().quick);

    station.c().transceiver_modulator_start();
    // After a stop, a new start goes out again.
    QCOMPARE(watch.sent.size(), 3);
    QCOMPARE(watch.last_sent().symbolslength, 79u);
  }

  void split_rules_data()
  {
    QTest::addColumn<QByteArray>("rig");
    QTest::addColumn<bool>("split");
    // Without a rig there is never a split, and a rigctl rig with split_mode_none has none either.
    // Split works with both the rig's own split and the emulated one.
    QTest::newRow("no rig") << QByteArray {"Rig=None\nSplitMode=split_mode_rig\n"} << false;
    QTest::newRow("split not set up")
        << QByteArray {"Rig=Hamlib NET rigctl\nSplitMode=split_mode_none\n"} << false;
    QTest::newRow("rig split") << QByteArray {"Rig=Hamlib NET rigctl\nSplitMode=split_mode_rig\n"}
                               << true;
    QTest::newRow("emulated split")
        << QByteArray {"Rig=Hamlib NET rigctl\nSplitMode=split_mode_emulate\n"} << true;
  }

  void split_rules()
  {
    QFETCH(QByteArray, rig);
    QFETCH(bool, split);
    Station station {rig};
    Watch watch {station};

    // Split already off: nothing to end.
    station.c().sync_transceiver();
    // Ending a split that is already off sends nothing. Only the rows that can split have an
    // online wanted state after the sync.
    station.c().transceiver_tx_frequency(0);
    QCOMPARE(watch.sent.size(), 0);
    QCOMPARE(station.wanted().online, split);

    station.c().transceiver_tx_frequency(14076000);
    station.c().transceiver_tx_frequency(14076000);
    // A rig that can split sends each of the two identical split frequencies. Otherwise neither
    // goes out.
    QCOMPARE(watch.sent.size(), split ? 2 : 0);
    if (!split) {
      station.c().sync_transceiver();
      QCOMPARE(watch.sent.size(), 0);
      // Without split, a sync sends nothing and the wanted state stays at its default.
      QCOMPARE(station.wanted(), State {});
      return;
    }
    // A running split is sent as split 2 together with its transmit frequency.
    QCOMPARE(watch.last_sent().split, 2);
    QCOMPARE(watch.last_sent().tx_frequency, Radio::Frequency {14076000});

    station.c().sync_transceiver(true, true);
    QCOMPARE(watch.sent.size(), 2);
    // Of the three syncs, only sync_transceiver(true) sends. It ends the split as split 1 with the
    // transmit frequency cleared, after which a plain sync has nothing more to send.
    station.c().sync_transceiver(true);
    QCOMPARE(watch.sent.size(), 3);
    QCOMPARE(watch.last_sent().split, 1);
    QCOMPARE(watch.last_sent().tx_frequency, Radio::Frequency {0});
    station.c().sync_transceiver();
    QCOMPARE(watch.sent.size(), 3);
  }

  void close_and_reopen()
  {
    Station station {dummy_rig};
    Watch watch {station};
    QVERIFY(station.c().transceiver_online());
    QVERIFY2(watch.wait_update(is_online), watch.seen().constData());
    station.c().transceiver_ft4_mode(true);
    station.c().transceiver_frequency(7074000);
    QVERIFY2(watch.wait_update([](State const &s) { return 7074000 == s.rx_frequency; }),
             watch.seen().constData());
    // The command counter is read before asking to open again.
    auto const numbers_before = station.link().command_number();

    // Asking again keeps the open rig: nothing is restarted or sent.
    QVERIFY(station.c().transceiver_online());
    QCOMPARE(station.link().command_number(), numbers_before);

    station.c().transceiver_offline();
    QVERIFY(!station.c().is_transceiver_online());
    // Going offline a second time is harmless and the rig stays closed.
    station.c().transceiver_offline();
    QVERIFY(!station.c().is_transceiver_online());
    // Commands to a closed rig only edit the wanted state.
    station.c().transceiver_ptt(true);
    QVERIFY(station.wanted().ptt);

    watch.updates.clear();
    QVERIFY(station.c().transceiver_online());
    QVERIFY(station.c().is_transceiver_online());
    // A new rig starts from the default wanted state, numbers keep rising.
    QCOMPARE(station.wanted(), State {});
    QVERIFY(station.link().command_number() > numbers_before + 1);
    QVERIFY2(watch.wait_update(is_online), watch.seen().constData());
    station.c().transceiver_ptt(true);
    QVERIFY2(watch.wait_update([](State const &s) { return s.ptt; }), watch.seen().constData());
    QVERIFY2(watch.failures.isEmpty(), watch.seen().constData());
  }

  // Answers that belong to an older command never reach the window: it
  // would otherwise see the dial jump back for a moment.
  void older_answers_are_not_passed_on()
  {
    Station station {dummy_rig};
    Watch watch {station};
    QVERIFY(station.c().transceiver_online());
    QVERIFY2(watch.wait_update(is_online), watch.seen().constData());
    // Cleared so that only answers to the three frequency commands below are checked.
    watch.updates.clear();
    station.c().transceiver_frequency(3573000);
    station.c().transceiver_frequency(7074000);
    station.c().transceiver_frequency(10136000);
    QVERIFY2(watch.wait_update([](State const &s) { return 10136000 == s.rx_frequency; }),
             watch.seen().constData());
    // After the wait, every answer recorded must carry the newest frequency. This means the
    // answers to the 3573000 and 7074000 commands were dropped.
    QTest::qWait(200);  // no update with another frequency follows
    for (auto const &args : watch.updates)
      QCOMPARE(args.at(0).value<State>().rx_frequency, Radio::Frequency {10136000});
  }

  // Told 2 m, then 30 m with a split, the rig answers the 2 m command late,
  // when the bridge has sent the 30 m ones: whatever the next command
  // sets, it carries what was asked last, as without that answer, and
  // never sends the radio back to 2 m. The newest answer is the radio's
  // word: a dial it reports moved by hand makes the 30 m dial go out again.
  void answers_and_the_next_command_data()
  {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("newest");
    for (int row = 0; row < int(commands().size()); ++row)
      QTest::newRow(commands()[row].name) << row << false;
    // The extra row's index is past the table. It is never looked up, because the newest branch
    // continues before the table is read.
    QTest::newRow("frequency again after the newest answer") << int(commands().size()) << true;
  }

  void answers_and_the_next_command()
  {
    QFETCH(int, row);
    QFETCH(bool, newest);
    QList<State> last;
    // Each row runs twice, first without and then with an answer to the rig. The last command sent
    // in the two runs is compared at the end.
    for (bool const answered : {false, true}) {
      Station station {"Rig=Hamlib NET rigctl\nSplitMode=split_mode_rig\n"};
      QPointer<AnsweringRig> rig;
      // The factory is replaced by one that makes an AnsweringRig on the link's rig thread. The
      // QPointer lets the test reach it.
      station.link().set_maker([&rig](TransceiverFactory::ParameterPack const &, QThread *target) {
        auto made = std::make_unique<AnsweringRig>();
        made->moveToThread(target);
        rig = made.get();
        return std::unique_ptr<Transceiver> {std::move(made)};
      });
      Watch watch {station};
      QSignalSpy answers {&station.link(), &RigLink::answered};
      QVERIFY(station.c().transceiver_online());
      QVERIFY2(watch.wait_update(is_online), watch.seen().constData());
      station.c().transceiver_frequency(144174000);
      // The number of the 2m command, used to make the late answer look like its reply.
      unsigned const older = watch.last_number();
      station.c().transceiver_frequency(10136000);
      station.c().transceiver_tx_frequency(10137000);
      if (answered) {
        State radio;
        radio.online = true;
        radio.rx_frequency = newest ? 7074000 : 144174000;
        radio.split = 1;
        answers.clear();
        // The answer is either the stale 2m reply under the older number, or a dial of 7074000
        // under the newest number, as if moved by hand. Both report the split as 1.
        rig->answer(radio, newest ? watch.last_number() : older);
        // Waits until the link has received the answer, so the next command is decided after it.
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 10000);
      }
      int const sent = watch.sent.size();
      if (newest) {
        station.c().transceiver_frequency(10136000);
        // Without the radio's word the dial was already asked for.
        QCOMPARE(watch.sent.size(), sent + (answered ? 1 : 0));
        if (answered)
          QCOMPARE(watch.last_sent().rx_frequency, Radio::Frequency {10136000});
        continue;
      }
      auto const &command = commands()[row];
      command.set(station.c(), false);
      // Each command from the table is sent exactly once after the answer.
      QCOMPARE(watch.sent.size(), sent + 1);
      QVERIFY(command.holds(watch.last_sent(), false));
      last << watch.last_sent();
    }
    if (newest)
      return;
    // What an answer could have changed (a NaN never compares equal).
    QCOMPARE(last.at(1).rx_frequency, last.at(0).rx_frequency);
    QCOMPARE(last.at(1).split, last.at(0).split);
    QCOMPARE(last.at(1).tx_frequency, last.at(0).tx_frequency);
    QCOMPARE(last.at(1).online, last.at(0).online);
  }

  void rig_that_cannot_be_made_reports_why()
  {
    // A rig name that no driver knows.
    Station station {"Rig=No Such Rig\n"};
    Watch watch {station};
    // The open fails at once, but the failure signal is still empty right after the call.
    QVERIFY(!station.c().transceiver_online());
    QVERIFY(!station.c().is_transceiver_online());
    // Never from inside the call: the caller may be a timer.
    QCOMPARE(watch.failures.size(), 0);
    QVERIFY(RigBridge::wait_for([&] { return !watch.failures.isEmpty(); }, 5000));
    // The failure arrives later, with the Hamlib initialisation text.
    QCOMPARE(watch.failures.at(0).at(0).toString(), QStringLiteral("Hamlib initialisation error"));
    // The settings' own word that the rig cannot be opened is a box, one at
    // a time however often the window asks, never a second failure that
    // would make the window ask again.
    auto const boxes = [&] {
      int open {0};
      for (auto *box : station.impl().findChildren<QMessageBox *>())
        open +=
            box->isVisible() && box->text() == QLatin1String {"Failed to open connection to rig"};
      return open;
    };
    QCOMPARE(boxes(), 1);
    QVERIFY(!station.c().transceiver_online());
    QTest::qWait(50);  // no second box within the time
    QCOMPARE(boxes(), 1);
    // Asking again adds a second failure signal but no second box.
    QCOMPARE(watch.failures.size(), 2);
    QCOMPARE(watch.failures.at(1).at(0).toString(), QStringLiteral("Hamlib initialisation error"));
    QVERIFY(!station.c().is_transceiver_online());
    QVERIFY(!station.c().spot_to_psk_reporter());
  }

  // While the operator has the settings dialog open the failure is shown
  // over it, without holding up the caller in a nested event loop, and the
  // window is not told.
  void failure_while_the_dialog_is_shown()
  {
    Station station {"Rig=No Such Rig\n"};
    Watch watch {station};
    // implementation() gives a const pointer; the cast is needed to show the dialog and call
    // open_rig.
    auto *const dialog = const_cast<Configuration::impl *>(station.configuration->implementation());
    dialog->show();
    // While the dialog is shown, open_rig fails and returns at once, leaving a single visible box
    // whose details carry the Hamlib text.
    QVERIFY(!dialog->open_rig(true));
    auto const boxes = dialog->findChildren<QMessageBox *>();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first()->isVisible());
    QCOMPARE(boxes.first()->text(), QStringLiteral("Rig failure"));
    QCOMPARE(boxes.first()->detailedText(), QStringLiteral("Hamlib initialisation error"));
    QTest::qWait(50);  // no failure is reported within the time
    QCOMPARE(watch.failures.size(), 0);
    boxes.first()->close();
    // Closing the box and hiding the dialog leaves no window behind for later cases.
    dialog->hide();
  }

  // A failure the rig sent just before the link closed it belongs to a rig
  // that is gone: it neither reaches the window, which would open a rig
  // again that was closed on purpose, nor closes the rig opened after it.
  void failure_of_a_closed_rig_is_dropped_data()
  {
    QTest::addColumn<bool>("reopened");
    QTest::newRow("closed") << false;
    QTest::newRow("another rig opened") << true;
  }
  void failure_of_a_closed_rig_is_dropped()
  {
    QFETCH(bool, reopened);
    // The rig runs on the test's own thread. The guard is declared before the Station, so the
    // Station is destroyed first and the thread is quit and joined afterwards.
    QThread rig_thread;
    rig_thread.start();
    auto const end_thread = qScopeGuard([&] {
      rig_thread.quit();
      rig_thread.wait();
    });
    Station station {dummy_rig};
    QSemaphore failed;
    int made {0};
    station.link().set_maker([&](TransceiverFactory::ParameterPack const &, QThread *) {
      // Only the first rig made gets the semaphore and fails. Any later rig starts quietly.
      auto rig = std::make_unique<FailingRig>(made++ ? nullptr : &failed);
      rig->moveToThread(&rig_thread);
      return std::unique_ptr<Transceiver> {std::move(rig)};
    });
    Watch watch {station};
    QVERIFY(station.c().transceiver_online());
    // The failure is on its way to this thread before the link closes.
    QVERIFY(failed.tryAcquire(1, 10000));
    if (reopened) {
      auto *const dialog =
          const_cast<Configuration::impl *>(station.configuration->implementation());
      QVERIFY(dialog->open_rig(true));
      QVERIFY2(watch.wait_update(is_online), watch.seen().constData());
    } else {
      station.c().transceiver_offline();
    }
    QTest::qWait(100);  // the stale failure is delivered within the time
    QVERIFY2(watch.failures.isEmpty(), watch.seen().constData());
    QCOMPARE(station.c().is_transceiver_online(), reopened);
    // A second rig is made only in the reopened row.
    QCOMPARE(made, reopened ? 2 : 1);
  }

  void rig_that_cannot_connect_is_closed()
  {
    // Port 1 on the loopback address, which the case expects to refuse the connection.
    Station station {"Rig=Hamlib NET rigctl\nCATNetworkPort=127.0.0.1:1\nPolling=1\n"};
    Watch watch {station};
    QVERIFY(station.c().transceiver_online());
    QVERIFY(RigBridge::wait_for([&] { return !watch.failures.isEmpty(); }, 15000));
    auto const reason = watch.failures.first().at(0).toString();
    // A failure to connect is reported with a "Hamlib error: " prefix, and the link closes the
    // rig.
    QVERIFY2(reason.startsWith(QStringLiteral("Hamlib error: ")), qPrintable(reason));
    QVERIFY(!station.c().is_transceiver_online());
  }

  void through_rigctld()
  {
    // Skips when no rigctld binary is on the path.
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    // CAT push-to-talk, the rig's own split, the data mode and a 10 ppm slope, all talking to the
    // local daemon.
    Station station {"Rig=Hamlib NET rigctl\nCATNetworkPort=" + daemon.address().toLatin1() +
                     "\nPolling=1\nPTTMethod=PTT_method_CAT\nSplitMode=split_mode_rig\n"
                     "DataMode=data_mode_data\nCalibrationSlopePPM=10\n"};
    Watch watch {station};
    QVERIFY(station.c().transceiver_online());
    QVERIFY2(watch.wait_update(is_online), watch.seen().constData());

    station.c().transceiver_frequency(14074000);
    QVERIFY2(watch.wait_update([](State const &s) {
      return 14074000 == s.rx_frequency && Transceiver::DIG_U == s.mode;
    }),
             watch.seen().constData());
    // The daemon holds the calibrated frequency: 14074000 plus 10 ppm is 14074141. The data mode
    // shows as a PKTUSB mode.
    QCOMPARE(daemon.ask({"f"}), QStringLiteral("14074141"));
    QVERIFY(daemon.ask({"m"}).startsWith(QStringLiteral("PKTUSB")));

    watch.updates.clear();
    station.c().transceiver_tx_frequency(14075500);
    QVERIFY2(watch.wait_update(
                 [](State const &s) { return 2 == s.split && 14075500 == s.tx_frequency; }),
             watch.seen().constData());

    // The operator turns the dial: the next command with the old frequency
    // tunes the radio back.
    watch.updates.clear();
    daemon.ask({"F", "7074000"});
    // A dial of 7074000 set on the daemon comes back as 7073929, because 10 ppm of 7074000 is
    // 70.74 and is taken off.
    QVERIFY2(watch.wait_update([](State const &s) { return 7073929 == s.rx_frequency; }),
             watch.seen().constData());
    watch.updates.clear();
    // The same dial the window asked for before is sent again, because the radio reported a
    // different one.
    station.c().transceiver_frequency(14074000);
    QVERIFY2(watch.wait_update([](State const &s) { return 14074000 == s.rx_frequency; }),
             watch.seen().constData());
    QCOMPARE(daemon.ask({"f"}), QStringLiteral("14074141"));

    watch.updates.clear();
    station.c().transceiver_ptt(true);
    QVERIFY2(watch.wait_update([](State const &s) { return s.ptt; }), watch.seen().constData());
    // The daemon reports the transmitter keyed.
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));
    QVERIFY2(watch.failures.isEmpty(), watch.seen().constData());
  }

  // However the link ends, a keyed radio is unkeyed first.
  void keyed_rig_is_unkeyed_when_the_link_ends_data()
  {
    QTest::addColumn<bool>("destroy");
    QTest::newRow("rig closed") << false;
    QTest::newRow("settings destroyed") << true;
  }

  void keyed_rig_is_unkeyed_when_the_link_ends()
  {
    QFETCH(bool, destroy);
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    Station station {"Rig=Hamlib NET rigctl\nCATNetworkPort=" + daemon.address().toLatin1() +
                     "\nPolling=1\nPTTMethod=PTT_method_CAT\n"};
    Watch watch {station};
    QVERIFY(station.c().transceiver_online());
    station.c().transceiver_ptt(true);
    QVERIFY2(watch.wait_update([](State const &s) { return s.ptt; }), watch.seen().constData());
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));

    if (destroy) {
      station.configuration.reset();
      // Destroying the Configuration unkeys the rig before the reset returns, so the daemon
      // already reports 0 with no wait.
      QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
    } else {
      station.c().transceiver_offline();
      QVERIFY(!station.c().is_transceiver_online());
      // After going offline, the unkeying may come later, so the case waits up to ten seconds.
      QVERIFY(RigBridge::wait_for([&] { return daemon.ask({"t"}) == "0"; }, 10000));
    }
  }

  // The rig options with settings of their own ride in the poll word above
  // the interval; TCI audio only for a TCI rig.
  void rig_options_reach_the_rig_data()
  {
    using TF = TransceiverFactory;
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<quint32>("poll");
    QTest::newRow("interval only")
        << QByteArray {"Rig=None\nPolling=7\nTCIAudio=true\n"} << quint32 {7};
    // Flags are ORed into the polling interval: 0 with the S-meter and power requests gives just
    // those two flags. TCIAudio adds nothing for a rig that is not TCI.
    QTest::newRow("S-meter and power")
        << QByteArray {"Rig=None\nPolling=0\nCATRequestSNR=true\nCATRequestPower=true\n"}
        << quint32 {TF::s_meter | TF::output_power};
    QTest::newRow("power on and off")
        << QByteArray {"Rig=None\nPolling=2\nRigPower=true\nRigPower_off=false\n"}
        << quint32 {2 | TF::rig_power};
    // Without a RigPower_off line, power off follows RigPower. An explicit false, as in the row
    // above, leaves only the power-on flag.
    QTest::newRow("power off follows power on")
        << QByteArray {"Rig=None\nPolling=2\nRigPower=true\n"}
        << quint32 {2 | TF::rig_power | TF::rig_power_off};
    QTest::newRow("TCI audio") << QByteArray {"Rig=TCI Client RX1\nPolling=1\nTCIAudio=true\n"}
                               << quint32 {1 | TF::tci_audio};
  }

  void rig_options_reach_the_rig()
  {
    QFETCH(QByteArray, lines);
    QFETCH(quint32, poll);
    Station station {lines};
    // live_rig_data carries the combined poll word that the rig would get.
    QCOMPARE(station.impl().live_rig_data().poll_interval, poll);
  }

  // A TCI radio: its receive audio progress and its modulator's state come
  // through to the window, and the modulator follows the window's commands.
  void tci_rig_reports_audio_and_modulator()
  {
    FakeTciServer server;
    QVERIFY(server.listen());
    Station station {"Rig=TCI Client RX1\nCATTCIPort=" + server.address().toLatin1() +
                     "\nPTTMethod=PTT_method_CAT\nPolling=1\nTCIAudio=true\n"};
    QVERIFY(station.c().is_tci());
    // Held in mid-period: a period boundary between two frame reports
    // would start the count again.
    station.clock.pin_system_time(
        QDateTime {QDate {2026, 3, 1}, QTime {12, 0, 1}, Qt::UTC}.toMSecsSinceEpoch());
    Watch watch {station};
    QSignalSpy frames {station.configuration.get(), &Configuration::transceiver_TCIframesWritten};
    QSignalSpy modulator {station.configuration.get(), &Configuration::transceiver_TCImodActive};
    QVERIFY(station.c().transceiver_online());
    QVERIFY2(watch.wait_update(is_online), watch.seen().constData());

    station.c().transceiver_audio(true);
    QVERIFY(RigBridge::wait_for([&] { return frames.size() >= 2; }, 5000));
    // Two consecutive reports of frames written differ by 3456.
    QCOMPARE(frames.at(1).at(0).toLongLong() - frames.at(0).at(0).toLongLong(), qint64 {3456});

    station.c().transceiver_modulator_start(79, 1920., 1500., 6.25, false, 99., 15.);
    QVERIFY(RigBridge::wait_for([&] { return !modulator.isEmpty(); }, 5000));
    // The modulator's state comes back true after a start, and false after the stop below.
    QCOMPARE(modulator.last().at(0).toBool(), true);
    station.c().transceiver_modulator_stop();
    QVERIFY(RigBridge::wait_for([&] { return modulator.size() >= 2; }, 5000));
    QCOMPARE(modulator.last().at(0).toBool(), false);

    station.c().transceiver_offline();
    QVERIFY(!station.c().is_transceiver_online());
    QVERIFY2(watch.failures.isEmpty(), watch.seen().constData());
  }

  // Re-opening an active TCI rig that carries the audio means the window
  // must restart its TCI audio link.
  void reopening_a_tci_rig_asks_for_an_audio_restart_data()
  {
    QTest::addColumn<bool>("tci_audio");
    QTest::addColumn<bool>("open_first");
    QTest::addColumn<bool>("restart");
    QTest::newRow("active with TCI audio") << true << true << true;
    QTest::newRow("TCI audio off") << false << true << false;
    QTest::newRow("not open yet") << true << false << false;
  }

  void reopening_a_tci_rig_asks_for_an_audio_restart()
  {
    QFETCH(bool, tci_audio);
    QFETCH(bool, open_first);
    QFETCH(bool, restart);
    FakeTciServer server;
    QVERIFY(server.listen());
    Station station {"Rig=TCI Client RX1\nCATTCIPort=" + server.address().toLatin1() +
                     "\nPTTMethod=PTT_method_CAT\nTCIAudio=" + (tci_audio ? "true" : "false") +
                     "\n"};
    auto *const dialog = const_cast<Configuration::impl *>(station.configuration->implementation());
    if (open_first)
      QVERIFY(station.c().transceiver_online());
    // restart_tci is false before the rig is opened through the dialog.
    QVERIFY(!station.c().restart_tci());
    QVERIFY(dialog->open_rig(true));
    // It turns true only when a rig already opened with TCI audio is opened again. With TCI audio
    // off, or with no rig open before, it stays false.
    QCOMPARE(station.c().restart_tci(), restart);
    QVERIFY(station.c().is_transceiver_online());
  }

  void hide_filter_adds_whole_calls_data()
  {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("enabled_after");

    // An empty list takes the call and switches the filter on. Appending to a non-empty list
    // leaves the switch as it was.
    QTest::newRow("empty list") << QString {} << false << "K1AB"
                                << "K1AB" << true;
    QTest::newRow("appended, switch kept off") << "W1AW" << false << "K1AB"
                                               << "W1AW,K1AB" << false;
    QTest::newRow("first entry") << "K1AB,W1AW" << true << "K1AB"
                                 << "K1AB,W1AW" << true;
    QTest::newRow("middle entry") << "W1AW,K1AB,DL1XX" << true << "K1AB"
                                  << "W1AW,K1AB,DL1XX" << true;
    QTest::newRow("last entry") << "W1AW,K1AB" << true << "K1AB"
                                << "W1AW,K1AB" << true;
    // A call already present as a whole entry is not added again. An entry that only begins or
    // ends with the call does not count, so the call is appended.
    QTest::newRow("first entry only begins with it") << "K1ABC,W1AW" << true << "K1AB"
                                                     << "K1ABC,W1AW,K1AB" << true;
    QTest::newRow("last entry only ends with it") << "W1AW,KW1AB" << true << "W1AB"
                                                  << "W1AW,KW1AB,W1AB" << true;
  }

  void hide_filter_adds_whole_calls()
  {
    QFETCH(QString, list);
    QFETCH(bool, enabled);
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QFETCH(bool, enabled_after);
    // The list is quoted in the ini so that QSettings reads the comma-separated calls as one
    // string, not as a list.
    Station station {
        QStringLiteral("Rig=None\nCallsignFilterList=\"%1\"\nEnableCallsignFilter=%2\n")
            .arg(list, enabled ? QStringLiteral("true") : QStringLiteral("false"))
            .toLatin1()};
    QCOMPARE(station.c().callsigns(), list);
    station.c().add_callsign_hideFilter(call);
    QCOMPARE(station.c().callsigns(), expected);
    QCOMPARE(station.c().enableCallsignFilter(), enabled_after);
  }

private:
  // One command of the rig bridge for the table-driven cases. set sends one of two values chosen
  // by other, holds checks that value in a sent state, and reset puts the field back to its
  // default. repeat_sends marks commands that go out again with an unchanged value.
  struct Command
  {
    char const *name;
    std::function<void(Configuration &, bool other)> set;
    std::function<bool(State const &, bool other)> holds;
    std::function<void(State &)> reset;  // the field back to its default
    bool repeat_sends;
  };

  static std::vector<Command> const &commands()
  {
    // Built once on first use. Only push-to-talk and the NaN period repeat. Each reset gives the
    // field's default: a period of 120, a block size of 3456, nsym of 79 and an audio frequency of
    // 1500.
    static std::vector<Command> const table {
        {"ptt", [](Configuration &c, bool o) { c.transceiver_ptt(!o); },
         [](State const &s, bool o) { return s.ptt == !o; }, [](State &s) { s.ptt = false; }, true},
        {"ft4 mode", [](Configuration &c, bool o) { c.transceiver_ft4_mode(!o); },
         [](State const &s, bool o) { return s.fast_mode == !o; },
         [](State &s) { s.fast_mode = false; }, false},
        {"audio", [](Configuration &c, bool o) { c.transceiver_audio(!o); },
         [](State const &s, bool o) { return s.audio == !o; }, [](State &s) { s.audio = false; },
         false},
        {"tune", [](Configuration &c, bool o) { c.transceiver_tune(!o); },
         [](State const &s, bool o) { return s.tune == !o; }, [](State &s) { s.tune = false; },
         false},
        {"period", [](Configuration &c, bool o) { c.transceiver_period(o ? 7.5 : 15.); },
         [](State const &s, bool o) { return s.period == (o ? 7.5 : 15.); },
         [](State &s) { s.period = 120.; }, false},
        {"period NaN",
         [](Configuration &c, bool) {
           // The NaN row sends the same value whatever other is, and holds only checks that the
           // period is NaN.
           c.transceiver_period(std::numeric_limits<double>::quiet_NaN());
         },
         [](State const &s, bool) { return std::isnan(s.period); },
         [](State &s) { s.period = 120.; }, true},
        {"block size", [](Configuration &c, bool o) { c.transceiver_blocksize(o ? 1152 : 2048); },
         [](State const &s, bool o) { return s.blocksize == (o ? 1152 : 2048); },
         [](State &s) { s.blocksize = 3456; }, false},
        {"spread", [](Configuration &c, bool o) { c.transceiver_spread(o ? 0.5 : 2.); },
         [](State const &s, bool o) { return s.spread == (o ? 0.5 : 2.); },
         [](State &s) { s.spread = 0.; }, false},
        {"nsym", [](Configuration &c, bool o) { c.transceiver_nsym(o ? 105 : 103); },
         [](State const &s, bool o) { return s.nsym == (o ? 105 : 103); },
         [](State &s) { s.nsym = 79; }, false},
        {"audio frequency",
         [](Configuration &c, bool o) { c.transceiver_trfrequency(o ? 700 : 900); },
         [](State const &s, bool o) { return s.trfrequency == (o ? 700. : 900.); },
         [](State &s) { s.trfrequency = 1500.; }, false},
        {"volume", [](Configuration &c, bool o) { c.transceiver_txvolume(o ? -3. : -6.); },
         [](State const &s, bool o) { return s.volume == (o ? -3. : -6.); },
         [](State &s) { s.volume = 0.; }, false},
        {"frequency",
         [](Configuration &c, bool o) { c.transceiver_frequency(o ? 7074000 : 14074000); },
         [](State const &s, bool o) { return s.rx_frequency == (o ? 7074000u : 14074000u); },
         [](State &s) { s.rx_frequency = 0; }, false},
    };
    return table;
  }

  // A temporary directory that lives for the whole test object and serves as XDG_CONFIG_HOME for
  // every case.
  QTemporaryDir m_config;
};

QTEST_MAIN(TestRigBridge)
#include "tst_rigbridge.moc"

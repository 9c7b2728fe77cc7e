// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>
#include <memory>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "core/kovadatetime.h"
#include "rig/emulatesplittransceiver.h"
#include "rig/transceiverfactory.h"
#include "tests/rig/recordingdriver.h"

using State = Transceiver::TransceiverState;

namespace
{
  // Builds the state an owner would ask for: online, USB, receiving on rx. A nonzero tx sets split
  // to 2 and zero sets it to 1. For example, wanted(14074000, 14080000) is a split on 14.080 MHz,
  // and wanted(14074000) is simplex.
  State wanted(quint64 rx, quint64 tx = 0, bool ptt = false)
  {
    State s;
    s.online = true;
    s.rx_frequency = rx;
    s.tx_frequency = tx;
    s.mode = Transceiver::USB;
    s.split = tx ? 2 : 1;
    s.ptt = ptt;
    return s;
  }

  // Every update and failure in the order the owner sees them.
  struct Listener
  {
    // Logs each of the three signals as text in arrival order, and keeps each update's full state
    // for field checks. The lambdas capture this without a context object, so a Listener must not
    // be destroyed while the rig can still emit to it.
    explicit Listener(Transceiver *rig)
    {
      QObject::connect(rig, &Transceiver::update, [this](State const &s, unsigned n) {
        events << QString {"update(%1,%2)"}.arg(n).arg(s.online ? "online" : "offline");
        states << s;
      });
      QObject::connect(rig, &Transceiver::failure,
                       [this](QString const &text) { events << "failure(" + text + ")"; });
      QObject::connect(rig, &Transceiver::finished, [this] { events << "finished"; });
    }
    QStringList events;
    QList<State> states;
  };
}

class TestTransceiverBase : public QObject
{
  Q_OBJECT

private slots:
  // Runs once, before the first test function.
  void initTestCase() { register_rig_types(); }

  // The driver is told to fail its start. The owner must see the failure first, then a single
  // offline update that carries the sequence number 4 given to start. The calls show a stop before
  // the start, and an unkey attempt in the shutdown that follows the failure.
  void failing_start_reports_failure_then_one_offline_update()
  {
    RecordingDriver rig;
    rig.fail_on << "start";
    Listener seen {&rig};
    rig.start(4, nullptr);
    QCOMPARE(seen.events, (QStringList {"failure(start failed)", "update(4,offline)"}));
    // the shutdown after the failed open still tried to unkey
    QCOMPARE(rig.calls, (QStringList {"stop", "start", "ptt(false)", "stop"}));
  }

  // The base's command order, one row per rule; after the two sets exactly
  // one update per set must have been emitted, each with its own number.
  void command_order_data()
  {
    // Each row is applied as two successive sets, numbered 2 and 3. calls lists every driver
    // command after start, in order. The third argument of frequency and tx_frequency is the force
    // flag.
    QTest::addColumn<State>("first");
    QTest::addColumn<State>("second");
    QTest::addColumn<QStringList>("calls");

    // The second, identical set differs in nothing, so the only command is the frequency from the
    // first set.
    QTest::newRow("identical sets call nothing the second time")
        << wanted(14074000) << wanted(14074000) << QStringList {"frequency(14074000,USB,false)"};

    // The same state with a changed period is set twice. period goes out before the frequency, and
    // the repeat sends nothing.
    auto period_and_rx = wanted(7074000);
    period_and_rx.period = 15.0;
    QTest::newRow("a link parameter holds back the radio state")
        << period_and_rx << period_and_rx
        << QStringList {"period(15)", "frequency(7074000,USB,false)"};

    auto link = wanted(7074000);
    link.blocksize = 1728;
    link.period = 7.5;
    link.spread = 0.5;
    link.nsym = 105;
    link.trfrequency = 1000.0;
    link.volume = 0.25;
    link.audio = true;
    // Seven link parameters and the frequency are each sent once, in the order listed: blocksize,
    // period, spread, nsym, trfrequency, txvolume, audio, then frequency. The repeat sends
    // nothing.
    QTest::newRow("every link parameter, in a fixed order, each once")
        << link << link << QStringList {"blocksize(1728)",   "period(7.5)",
                                        "spread(0.5)",       "nsym(105)",
                                        "trfrequency(1000)", "txvolume(0.25)",
                                        "audio(true)",       "frequency(7074000,USB,false)"};

    auto unknown_spread = wanted(7074000);
    unknown_spread.spread = std::numeric_limits<double>::quiet_NaN();
    // A NaN spread never compares equal, so spread is sent again at each set. The frequency, held
    // back behind the link parameter, is never sent in either set.
    QTest::newRow("a NaN link parameter counts as changed at every set")
        << unknown_spread << unknown_spread << QStringList {"spread(nan)", "spread(nan)"};

    // Going from a keyed split on 14074000 to an unkeyed state on 7074000 must send ptt(false)
    // before the retune. The retune carries force true.
    auto keyed = wanted(14074000, 14080000, true);
    auto unkeyed_on_new_band = wanted(7074000, 14080000, false);
    QTest::newRow("unkey comes before the retune, which is forced")
        << keyed << unkeyed_on_new_band
        << QStringList {"frequency(14074000,USB,false)", "ptt(true)", "ptt(false)",
                        "frequency(7074000,USB,true)"};

    // Only ptt changes between the two sets. The unchanged tx_frequency is still sent, forced,
    // before ptt(true).
    auto split_rx = wanted(14074000, 14080000, false);
    auto split_key = split_rx;
    split_key.ptt = true;
    QTest::newRow("key-down sends the unchanged split frequency again, forced")
        << split_rx << split_key
        << QStringList {"frequency(14074000,USB,false)", "tx_frequency(14080000,USB,true)",
                        "ptt(true)"};

    // A transmit frequency of 5000 Hz with split 2 counts as an audio offset. Although the state
    // differs, no tx_frequency is sent, and no retune either.
    auto audio_offset = wanted(14074000, 5000);
    QTest::newRow("an audio offset is never a split frequency")
        << wanted(14074000) << audio_offset << QStringList {"frequency(14074000,USB,false)"};

    // With tune set, tune(true) is sent and the new receive frequency of 14075000 is not.
    auto tune = wanted(14074000);
    tune.tune = true;
    tune.rx_frequency = 14075000;
    QTest::newRow("tune holds back the frequency")
        << wanted(14074000) << tune << QStringList {"frequency(14074000,USB,false)", "tune(true)"};

    // tx_audio true starts the modulator with the state's symbolslength, here 105. Returning to
    // tx_audio false stops it with false.
    auto tx_audio = wanted(14074000);
    tx_audio.tx_audio = true;
    tx_audio.symbolslength = 105;
    QTest::newRow("modulator start and stop")
        << tx_audio << wanted(14074000)
        << QStringList {"modulator_start(105)", "modulator_stop(false)"};
  }

  // Calls are cleared after start, and the Listener is attached after it, so only the two sets are
  // measured. Each set must give exactly one online update, carrying its own sequence number.
  void command_order()
  {
    QFETCH(State, first);
    QFETCH(State, second);
    QFETCH(QStringList, calls);
    RecordingDriver rig;
    rig.start(1, nullptr);
    rig.calls.clear();
    Listener seen {&rig};
    rig.set(first, 2);
    rig.set(second, 3);
    QCOMPARE(rig.calls, calls);
    QCOMPARE(seen.events, (QStringList {"update(2,online)", "update(3,online)"}));
  }

  // After a keyed set, an unkeyed retune must take at least 100 ms, which is the pause between
  // unkey and retune.
  void unkey_pauses_before_retuning()
  {
    RecordingDriver rig;
    rig.start(1, nullptr);
    rig.set(wanted(14074000, 0, true), 2);
    QElapsedTimer timer;
    timer.start();
    rig.set(wanted(7074000), 3);
    QVERIFY(timer.elapsed() >= 100);

    // with audio over the link there is nothing to wait for
    auto linked = wanted(7074000, 0, true);
    // Sets 4 and 5 first bring audio on and the radio keyed. Set 6 then unkeys and retunes, and it
    // must finish in under 100 ms.
    linked.audio = true;
    rig.set(linked, 4);
    rig.set(linked, 5);
    linked.ptt = false;
    linked.rx_frequency = 14074000;
    timer.restart();
    rig.set(linked, 6);
    QVERIFY(timer.elapsed() < 100);
  }

  // The retune fails while keyed. The update for set 3 comes before the failure. The unforced
  // frequency attempt is followed by ptt(false) and stop. Afterwards the actual state is unkeyed
  // and the requested state offline.
  void failing_command_updates_then_fails_and_unkeys()
  {
    RecordingDriver rig;
    rig.start(1, nullptr);
    rig.set(wanted(14074000, 0, true), 2);
    rig.fail_on << "frequency";
    rig.calls.clear();
    Listener seen {&rig};
    rig.set(wanted(7074000, 0, true), 3);
    QCOMPARE(seen.events.mid(0, 2),
             (QStringList {"update(3,online)", "failure(frequency failed)"}));
    QCOMPARE(rig.calls, (QStringList {"frequency(7074000,USB,false)", "ptt(false)", "stop"}));
    QVERIFY(!rig.actual_state().ptt);
    QVERIFY(!rig.requested_state().online);
  }

  // Two identical split sets leave the radio in split. On stop, ptt(false) fails, yet the shutdown
  // goes on: it clears the transmit frequency with 0, UNK and force, stops, and still ends with
  // finished.
  void shutdown_releases_split_and_survives_ptt_errors()
  {
    RecordingDriver rig;
    rig.start(1, nullptr);
    rig.set(wanted(14074000, 14080000), 2);
    rig.set(wanted(14074000, 14080000), 3);
    rig.fail_on << "ptt";
    rig.calls.clear();
    Listener seen {&rig};
    rig.stop();
    QCOMPARE(rig.calls, (QStringList {"ptt(false)", "tx_frequency(0,UNK,true)", "stop"}));
    QCOMPARE(seen.events.last(), QString {"finished"});
  }

  // A failing driver stop gives a failure and no finished.
  void failing_stop_reports_failure_not_finished()
  {
    RecordingDriver rig;
    rig.start(1, nullptr);
    rig.fail_on << "stop";
    Listener seen {&rig};
    rig.stop();
    QVERIFY(seen.events.contains("failure(stop failed)"));
    QVERIFY(!seen.events.contains("finished"));
  }

  // The owner's stop is queued; a driver waiting for its radio in a nested
  // event loop meets it in the middle of a start or set. The link closes,
  // and the owner hears finished (and deletes the driver), only once that
  // command has answered.
  void stop_during_a_nested_wait_waits_for_the_command_data()
  {
    // operation names the driver command the wait happens in. calls is the full command list
    // expected by the end. Its third entry from the end is that command, followed by the
    // ptt(false) and stop of the close.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("start") << "start" << QStringList {"stop", "start", "ptt(false)", "stop"};
    QTest::newRow("set") << "frequency"
                         << QStringList {"stop", "start", "frequency(7074000,USB,false)",
                                         "ptt(false)", "stop"};
  }

  // The driver is allocated on the heap and deletes itself through a queued deleteLater on
  // finished. The QPointer turns null once it has gone. The waiting hook runs inside the named
  // command. It queues a stop, then spins a 50 ms nested event loop, in which the queued stop is
  // delivered. It then records whether the driver still exists and which calls it has made so far.
  void stop_during_a_nested_wait_waits_for_the_command()
  {
    QFETCH(QString, operation);
    QFETCH(QStringList, calls);
    auto *const rig = new RecordingDriver;
    QPointer<RecordingDriver> const alive {rig};
    QObject::connect(rig, &Transceiver::finished, rig, &QObject::deleteLater, Qt::QueuedConnection);
    Listener seen {rig};
    QStringList calls_at_stop;
    bool alive_after_wait {false};
    rig->wait_in = operation;
    rig->waiting = [&] {
      QMetaObject::invokeMethod(rig, &Transceiver::stop, Qt::QueuedConnection);
      QEventLoop loop;
      QTimer::singleShot(50, &loop, &QEventLoop::quit);
      loop.exec();
      alive_after_wait = !alive.isNull();
      if (alive_after_wait) {
        calls_at_stop = rig->calls;
      }
    };

    // The sequence number of the command that waits: start takes 1, and the set takes 2.
    auto const sequence = "start" == operation ? 1u : 2u;
    rig->start(1, nullptr);
    if ("frequency" == operation) {
      rig->set(wanted(7074000), 2);
    }
    QVERIFY(alive_after_wait);
    // Nothing of the stop ran under the waiting operation.
    QCOMPARE(calls_at_stop.last(), calls.at(calls.size() - 3));
    QVERIFY(alive);
    QCOMPARE(rig->calls, calls);
    auto const answer = seen.events.indexOf(QString {"update(%1,online)"}.arg(sequence));
    QVERIFY2(answer >= 0, qPrintable(seen.events.join(' ')));
    // finished must be the very last event and must come after the waiting command's update. Only
    // then does the queued deleteLater run.
    QCOMPARE(seen.events.indexOf("finished"), seen.events.size() - 1);
    QVERIFY2(answer < seen.events.indexOf("finished"), qPrintable(seen.events.join(' ')));
    // QTRY_VERIFY spins the event loop until the queued deleteLater has deleted the driver.
    QTRY_VERIFY(alive.isNull());
  }

  // Asking for offline unkeys and stops. Asking for online again closes first, then reopens and
  // tunes: stop, start, frequency.
  void set_offline_closes_and_online_reopens()
  {
    RecordingDriver rig;
    rig.start(1, nullptr);
    rig.calls.clear();
    auto off = wanted(14074000);
    off.online = false;
    rig.set(off, 2);
    QCOMPARE(rig.calls, (QStringList {"ptt(false)", "stop"}));
    rig.calls.clear();
    rig.set(wanted(14074000), 3);
    QCOMPARE(rig.calls, (QStringList {"stop", "start", "frequency(14074000,USB,false)"}));
  }

  // seconds is the poll interval given to the driver, where 0 means half-second polling. ft4 turns
  // on fast_mode. tick is the pinned time of the poll. next is the timer interval expected
  // afterwards, in ms.
  void poll_intervals_data()
  {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("ft4");
    QTest::addColumn<QString>("tick");
    QTest::addColumn<int>("next");
    // A 1 s poll at 03.720 gives 500, landing at 04.220. From there the full 1000 lands at 05.220,
    // so polls settle early in each second.
    QTest::newRow("late in the second: step to the first half")
        << 1 << false << "12:00:03.720" << 500;
    QTest::newRow("early in the second: the interval") << 1 << false << "12:00:04.220" << 1000;
    QTest::newRow("5 s, early") << 5 << false << "12:00:04.100" << 5000;
    // With FT4, the poll at 06.200 waits 1500 and the poll at 06.700 waits 1000. Both land at
    // 07.700, which is what keeps the two rows in step.
    QTest::newRow("FT4 second 6 early") << 1 << true << "12:00:06.200" << 1500;
    QTest::newRow("FT4 second 6 late") << 1 << true << "12:00:06.700" << 1000;
    QTest::newRow("FT4 second 9 early") << 1 << true << "12:00:09.200" << 500;
    QTest::newRow("FT4 second 9 late") << 1 << true << "12:00:09.700" << 1000;
    QTest::newRow("FT4 second 13 late") << 1 << true << "12:00:28.700" << 1500;
    QTest::newRow("FT4 second 14 late") << 1 << true << "12:00:14.600" << 500;
    QTest::newRow("half-second polling stays") << 0 << false << "12:00:04.720" << 500;
    QTest::newRow("half-second polling early") << 0 << false << "12:00:04.100" << 500;
  }

  void poll_intervals()
  {
    QFETCH(int, seconds);
    QFETCH(bool, ft4);
    QFETCH(QString, tick);
    QFETCH(int, next);
    // The clock is pinned to 12:00 before start and re-pinned to tick just before the poll, so the
    // next interval depends only on the row.
    KOVADateTime clock;
    auto const day = QDateTime {QDate {2026, 1, 5}, QTime {12, 0}, Qt::UTC};
    clock.pin_system_time(day.toMSecsSinceEpoch());
    RecordingDriver rig {seconds};
    rig.start(1, &clock);
    if (ft4) {
      auto s = wanted(14074000);
      s.fast_mode = true;
      rig.set(s, 2);
    }
    auto const at =
        QDateTime {QDate {2026, 1, 5}, QTime::fromString(tick, "hh:mm:ss.zzz"), Qt::UTC};
    clock.pin_system_time(at.toMSecsSinceEpoch());
    rig.poll_now();
    QCOMPARE(rig.poll_timer_interval(), next);
    rig.stop();
  }

  // The radio reports simplex on 14074000. Three polls after start pass the start's grace. After
  // the set to 7074000, the stale radio stays silent for two polls. The third poll reports the
  // radio's real frequency under sequence 2.
  void grace_polls_hold_back_a_stale_radio()
  {
    KOVADateTime clock;
    clock.pin_system_time(
        QDateTime {QDate {2026, 1, 5}, QTime {12, 0}, Qt::UTC}.toMSecsSinceEpoch());
    RecordingDriver rig {1};
    rig.radio = wanted(14074000);
    // split 1 matches what wanted gives for simplex, so only the frequency differs from the
    // request.
    rig.radio.split = 1;
    rig.start(1, &clock);
    // the first start's grace: the radio shows what it is
    for (int i = 0; i < 3; ++i) {
      rig.poll_now();
    }
    Listener seen {&rig};
    rig.set(wanted(7074000), 2);
    seen.events.clear();
    rig.poll_now();
    rig.poll_now();
    QVERIFY(seen.events.isEmpty());
    rig.poll_now();
    QCOMPARE(seen.events, (QStringList {"update(2,online)"}));
    QCOMPARE(seen.states.last().rx_frequency, quint64 {14074000});

    // the radio follows at once: reported on the first poll
    rig.set(wanted(7074000), 3);
    rig.radio.rx_frequency = 7074000;
    seen.events.clear();
    rig.poll_now();
    QCOMPARE(seen.events, (QStringList {"update(3,online)"}));

    // a meter change alone is reported once grace is over, not during it
    rig.radio.level = -20;
    seen.events.clear();
    rig.poll_now();
    QCOMPARE(seen.events, (QStringList {"update(3,online)"}));
    QCOMPARE(seen.states.last().level, -20);
    rig.set(wanted(14074000), 4);
    rig.radio.level = -10;
    seen.events.clear();
    rig.poll_now();
    QVERIFY(seen.events.isEmpty());
    rig.stop();
  }

  // With the link keyed, a failing poll gives the failure first. After the poll's own entry, which
  // mid(1) skips, the rig unkeys and stops.
  void failing_poll_takes_the_rig_offline()
  {
    KOVADateTime clock;
    RecordingDriver rig {1};
    rig.start(1, &clock);
    rig.set(wanted(14074000, 0, true), 2);
    rig.fail_on << "poll";
    rig.calls.clear();
    Listener seen {&rig};
    rig.poll_now();
    QCOMPARE(seen.events.first(), QString {"failure(poll failed)"});
    QCOMPARE(rig.calls.mid(1), (QStringList {"ptt(false)", "stop"}));
  }

  // Past the grace polls the radio's word counts: a transmitter that
  // reports itself keyed although nothing keyed it is released and the
  // owner is told; one keyed as asked, or by the tuner the operator
  // started, is left alone.
  void a_radio_keyed_unasked_is_released_data()
  {
    // keyed_by chooses what, if anything, keyed the transmitter before the radio reports ptt.
    // released means the rig sends ptt(false), reports the given failure text and goes offline.
    QTest::addColumn<QString>("keyed_by");
    QTest::addColumn<bool>("released");
    QTest::newRow("nobody") << "nobody" << true;
    QTest::newRow("the program") << "program" << false;
    QTest::newRow("the radio's tuner") << "tuner" << false;
  }

  void a_radio_keyed_unasked_is_released()
  {
    QFETCH(QString, keyed_by);
    QFETCH(bool, released);
    KOVADateTime clock;
    RecordingDriver rig {1};
    rig.radio = wanted(14074000);
    rig.start(1, &clock);
    rig.set(wanted(14074000, 0, "program" == keyed_by), 2);
    if ("tuner" == keyed_by) {
      auto tune = wanted(14074000);
      tune.tune = true;
      rig.set(tune, 3);
    }
    rig.radio.ptt = true;
    rig.calls.clear();
    Listener seen {&rig};
    // Up to four polls, stopping once the rig is offline. This carries the check past the grace of
    // the last set.
    for (int i = 0; i < 4 && rig.requested_state().online; ++i) {
      rig.poll_now();
    }
    QCOMPARE(rig.calls.contains("ptt(false)"), released);
    QCOMPARE(seen.events.contains("failure(The rig reported its transmitter keyed although it was "
                                  "not asked to: push-to-talk off was sent.)"),
             released);
    QCOMPARE(rig.requested_state().online, !released);
  }

  // Within the grace after a command a keyed report is acted on only when
  // the radio was read unkeyed since our last push-to-talk command: then
  // somebody keyed it by hand. The radio's late word on a release we sent,
  // or on a key and release between two polls, waits out the grace.
  void a_radio_keyed_by_hand_in_its_grace_is_released_data()
  {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("released");
    QTest::newRow("keyed by hand after a retune") << "retune" << true;
    QTest::newRow("late on our release") << "release" << false;
    QTest::newRow("keyed and released between polls") << "key and release" << false;
  }

  void a_radio_keyed_by_hand_in_its_grace_is_released()
  {
    // before chooses what happens after two polls and before the single poll that reads the radio
    // keyed. That poll is still within the last set's grace.
    QFETCH(QString, before);
    QFETCH(bool, released);
    KOVADateTime clock;
    RecordingDriver rig {1};
    rig.radio = wanted(14074000);
    rig.start(1, &clock);
    // In the "release" row the radio is keyed first and reads keyed. Set 3 then unkeys, so the
    // keyed report that follows is only late on that release. In "retune" the radio was last read
    // unkeyed, so a keyed report means a hand on the key.
    rig.set(wanted(14074000, 0, "release" == before), 2);
    rig.radio.ptt = "release" == before;
    rig.poll_now();
    rig.poll_now();
    if ("retune" == before) {
      rig.set(wanted(7074000), 3);
    } else if ("release" == before) {
      rig.set(wanted(14074000), 3);
    } else {
      // Key and release, with no poll between them, so the radio is never read unkeyed after the
      // last ptt command.
      rig.set(wanted(14074000, 0, true), 3);
      rig.set(wanted(14074000), 4);
    }
    rig.radio.ptt = true;
    rig.calls.clear();
    Listener seen {&rig};
    rig.poll_now();
    QCOMPARE(rig.calls.contains("ptt(false)"), released);
    QCOMPARE(seen.events.contains("failure(The rig reported its transmitter keyed although it was "
                                  "not asked to: push-to-talk off was sent.)"),
             released);
    QCOMPARE(rig.requested_state().online, !released);
  }

  // Every wish for receive unkeys a radio that reports itself keyed, also
  // when nothing here keyed it (Halt Tx on a rig keyed by hand).
  void a_wish_for_receive_unkeys_a_radio_reported_keyed()
  {
    KOVADateTime clock;
    RecordingDriver rig {1};
    rig.radio = wanted(7074000);
    rig.start(1, &clock);
    rig.set(wanted(7074000), 2);
    rig.radio.ptt = true;
    rig.poll_now();  // still in its grace
    QVERIFY(rig.actual_state().ptt);
    rig.calls.clear();
    // A second receive wish, identical to set 2, must still send ptt(false) because the radio
    // reads keyed. The next identical wish sends nothing, since the rig now holds the radio as
    // unkeyed.
    rig.set(wanted(7074000), 3);
    QCOMPARE(rig.calls, QStringList {"ptt(false)"});
    rig.calls.clear();
    rig.set(wanted(7074000), 4);
    QCOMPARE(rig.calls, QStringList {});
  }

  // Push-to-talk off that fails on a transmitter that is or may be keyed,
  // however the link goes down, is told as such; a link that fails while
  // receiving says only what failed.
  void a_failed_release_says_the_transmitter_may_be_keyed_data()
  {
    // keyed chooses whether set 2 keys the transmitter. how chooses the way the link goes down.
    // failure is the single failure text expected. The warning is appended only where the
    // transmitter is or may be keyed.
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("failure");
    QString const warning {". The transmitter may still be keyed: check the rig."};
    QTest::newRow("poll fails keyed") << true << "poll"
                                      << "poll failed" + warning;
    QTest::newRow("poll fails receiving") << false << "poll"
                                          << "poll failed";
    QTest::newRow("push-to-talk off fails") << true << "unkey"
                                            << "ptt failed" + warning;
    QTest::newRow("stop keyed") << true << "stop"
                                << "ptt failed" + warning;
    QTest::newRow("command fails keyed") << true << "frequency"
                                         << "frequency failed" + warning;
  }

  void a_failed_release_says_the_transmitter_may_be_keyed()
  {
    QFETCH(bool, keyed);
    QFETCH(QString, how);
    QFETCH(QString, failure);
    KOVADateTime clock;
    RecordingDriver rig {1};
    rig.start(1, &clock);
    rig.set(wanted(14074000, 0, keyed), 2);
    // ptt fails in every row, so the release that follows each loss of the link also fails.
    rig.fail_on << "ptt";
    Listener seen {&rig};
    if ("poll" == how) {
      rig.fail_on << "poll";
      rig.poll_now();
    } else if ("unkey" == how) {
      rig.set(wanted(14074000), 3);
    } else if ("stop" == how) {
      rig.stop();
    } else {
      rig.fail_on << "frequency";
      rig.set(wanted(7074000, 0, keyed), 3);
    }
    // Exactly one failure event is allowed. In the poll and command rows, the failed release must
    // add the warning to the first failure rather than emit a second one.
    QStringList failures;
    for (auto const &event : seen.events)
      if (event.startsWith("failure("))
        failures << event;
    QCOMPARE(failures, QStringList {"failure(" + failure + ")"});
    QVERIFY(!seen.events.contains("finished"));
    QVERIFY(!rig.requested_state().online);
  }

  // The link closes after a stop, and with it the last chance to unkey: a
  // radio that refuses push-to-talk off is asked once more, and only a
  // second refusal is told.
  void a_refused_release_at_stop_is_tried_again_data()
  {
    // refusals is how many ptt(false) calls the driver refuses. asked is how many it should
    // receive. told means the failure is reported and finished is not.
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("told");
    QTest::newRow("taken at once") << 0 << 1 << false;
    QTest::newRow("taken the second time") << 1 << 2 << false;
    QTest::newRow("refused twice") << 2 << 2 << true;
  }

  void a_refused_release_at_stop_is_tried_again()
  {
    QFETCH(int, refusals);
    QFETCH(int, asked);
    QFETCH(bool, told);
    KOVADateTime clock;
    RecordingDriver rig {1};
    rig.start(1, &clock);
    rig.set(wanted(14074000, 0, true), 2);
    int offs = 0;
    rig.wait_in = "ptt";
    // This runs as the driver waits in each ptt call. Once more than refusals ptt(false) calls
    // have been made, ptt is taken off the fail list. With refusals 1, the first call fails (offs
    // 1) and the second succeeds (offs 2). With refusals 2, both fail and there is no third ask.
    rig.waiting = [&rig, &offs, refusals] {
      if (rig.calls.last() == "ptt(false)" && ++offs > refusals)
        rig.fail_on.removeAll("ptt");
    };
    rig.fail_on << "ptt";
    // With no refusals the fail list is emptied at once, so the first ptt(false) succeeds.
    if (!refusals)
      rig.fail_on.clear();
    Listener seen {&rig};
    rig.stop();
    QCOMPARE(rig.calls.filter("ptt(false)").size(), asked);
    QCOMPARE(seen.events.contains(
                 "failure(ptt failed. The transmitter may still be keyed: check the rig.)"),
             told);
    QCOMPARE(seen.events.contains("finished"), !told);
  }

  // A failure and the warning after it read as two sentences, however the
  // failure ends.
  void texts_are_joined_as_sentences_data()
  {
    // A first text without closing punctuation gets a period. A closing period or colon is kept,
    // and a trailing blank becomes a period. An empty side drops out, with no separator.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("joined");
    QTest::newRow("open") << "Hamlib error: Command rejected while setting PTT off"
                          << "Check."
                          << "Hamlib error: Command rejected while setting PTT off. Check.";
    QTest::newRow("closed") << "Failed."
                            << "Check."
                            << "Failed. Check.";
    QTest::newRow("colon") << "Failed:"
                           << "Check."
                           << "Failed: Check.";
    QTest::newRow("trailing blank") << "Failed "
                                    << "Check."
                                    << "Failed. Check.";
    QTest::newRow("nothing first") << ""
                                   << "Check."
                                   << "Check.";
    QTest::newRow("nothing after") << "Failed"
                                   << ""
                                   << "Failed";
  }

  void texts_are_joined_as_sentences()
  {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, joined);
    QCOMPARE(TransceiverBase::joined(first, second), joined);
  }

  void split_emulation_data()
  {
    QTest::addColumn<State>("state");
    QTest::addColumn<quint64>("radio_on");
    QTest::addColumn<bool>("radio_keyed");
    QTest::newRow("receiving: the receive frequency")
        << wanted(14074000, 14080000) << quint64 {14074000} << false;
    QTest::newRow("keyed: the transmit frequency")
        << wanted(14074000, 14080000, true) << quint64 {14080000} << true;
    QTest::newRow("no split: straight through")
        << wanted(14074000, 0, true) << quint64 {14074000} << true;
  }

  void split_emulation()
  {
    QFETCH(State, state);
    QFETCH(quint64, radio_on);
    QFETCH(bool, radio_keyed);
    // The wrapper takes ownership of the driver through the unique_ptr. The raw pointer is kept
    // only to inspect the driver. The driver must never be asked for split 2 or sent tx_frequency,
    // yet the owner sees the rx, tx and split it asked for.
    auto *driver = new RecordingDriver;
    EmulateSplitTransceiver rig {std::unique_ptr<Transceiver> {driver}};
    Listener seen {&rig};
    rig.start(1, nullptr);
    driver->calls.clear();
    rig.set(state, 2);
    QCOMPARE(driver->actual_state().rx_frequency, radio_on);
    QCOMPARE(driver->actual_state().ptt, radio_keyed);
    QVERIFY(2 != driver->requested_state().split);
    QVERIFY(!driver->calls.join(' ').contains("tx_frequency"));
    auto const shown = seen.states.last();
    QCOMPARE(shown.rx_frequency, state.rx_frequency);
    QCOMPARE(shown.tx_frequency, state.tx_frequency);
    QCOMPARE(shown.split, state.tx_frequency ? 2 : 1);
  }

  // Keyed split puts the driver on 14080000. Three polls carry it past grace, with the radio
  // reporting 14080010 simplex. The owner then sees tx 14080010 with rx unchanged. Repeating the
  // keyed set leaves the driver on 14080010 instead of retuning it to 14080000.
  void split_emulation_follows_a_radio_that_moved_while_keyed()
  {
    auto *driver = new RecordingDriver;
    EmulateSplitTransceiver rig {std::unique_ptr<Transceiver> {driver}};
    Listener seen {&rig};
    KOVADateTime clock;
    rig.start(1, &clock);
    auto keyed = wanted(14074000, 14080000, true);
    rig.set(keyed, 2);
    // the radio rounded the transmit frequency by 10 Hz; a poll reports it
    driver->radio = driver->actual_state();
    driver->radio.rx_frequency = 14080010;
    driver->radio.split = 1;
    driver->poll_now();
    driver->poll_now();
    driver->poll_now();
    QCOMPARE(seen.states.last().tx_frequency, quint64 {14080010});
    QCOMPARE(seen.states.last().rx_frequency, quint64 {14074000});
    driver->calls.clear();
    rig.set(keyed, 3);
    QCOMPARE(driver->requested_state().rx_frequency, quint64 {14080010});

    // stop while keyed: unkeyed on the receive frequency first
    driver->calls.clear();
    // Stop while keyed unkeys first, then forces the driver back to the receive frequency of
    // 14074000, and only then closes.
    rig.stop();
    QCOMPARE(driver->calls.mid(0, 2), (QStringList {"ptt(false)", "frequency(14074000,USB,true)"}));
    QVERIFY(driver->calls.contains("stop"));
  }

  // The radio drops push-to-talk by itself while a keyed split transmission
  // is wanted: it still sits on the transmit frequency, which must not reach
  // the owner as the receive frequency (the owner would take it for a new
  // dial and move the transmit frequency on from there, step after step).
  void split_emulation_keeps_the_receive_frequency_when_the_radio_drops_ptt()
  {
    // The keyed split puts the driver on 14077000. The radio then drops ptt there. After three
    // polls the owner must still see rx 14076000, tx 14077000 and split 2, not the transmit
    // frequency shown as the dial.
    auto *driver = new RecordingDriver;
    EmulateSplitTransceiver rig {std::unique_ptr<Transceiver> {driver}};
    Listener seen {&rig};
    KOVADateTime clock;
    rig.start(1, &clock);
    auto const keyed = wanted(14076000, 14077000, true);
    rig.set(keyed, 2);
    QCOMPARE(driver->actual_state().rx_frequency, quint64 {14077000});
    driver->radio = driver->actual_state();
    driver->radio.ptt = false;
    int const before = seen.states.size();
    for (int i = 0; i < 3; ++i) {
      driver->poll_now();
    }
    QVERIFY(seen.states.size() > before);
    auto const dropped = seen.states.last();
    QVERIFY(!dropped.ptt);
    QCOMPARE(dropped.rx_frequency, quint64 {14076000});
    QCOMPARE(dropped.tx_frequency, quint64 {14077000});
    QCOMPARE(dropped.split, 2);

    // The same wanted state again (the owner's split frequency sent once
    // more) leaves the radio where it is.
    driver->calls.clear();
    rig.set(keyed, 3);
    QVERIFY2(!driver->calls.join(' ').contains("frequency"), qPrintable(driver->calls.join(' ')));
    QCOMPARE(seen.states.last().rx_frequency, quint64 {14076000});

    // The owner's release: unkeyed on the receive frequency, shown so.
    rig.set(wanted(14076000, 14077000, false), 4);
    QCOMPARE(driver->actual_state().rx_frequency, quint64 {14076000});
    QVERIFY(!seen.states.last().ptt);
    QCOMPARE(seen.states.last().rx_frequency, quint64 {14076000});
  }

  // The link is lost in the middle of the return to receive after a split
  // transmission: the radio's report of the transmit frequency is shown as
  // the receive frequency, and the next rig for the radio sends the return
  // again if, and only if, the radio still sits where it transmitted.
  void split_emulation_finishes_a_return_a_lost_link_cut_data()
  {
    QTest::addColumn<quint64>("radio_at");
    QTest::addColumn<bool>("sent_again");
    QTest::addColumn<quint64>("shown");
    QTest::newRow("still on the transmit frequency")
        << quint64 {14077000} << true << quint64 {14076000};
    QTest::newRow("back on receive") << quint64 {14076000} << false << quint64 {14076000};
    QTest::newRow("moved by hand") << quint64 {14100000} << false << quint64 {14100000};
  }

  // Both wrappers share the UnfinishedReturn, which is how the second learns of the first one's
  // interrupted return. In the inner scope, the release after a keyed split fails on the frequency
  // command. The first wrapper is destroyed at the scope's end.
  void split_emulation_finishes_a_return_a_lost_link_cut()
  {
    QFETCH(quint64, radio_at);
    QFETCH(bool, sent_again);
    QFETCH(quint64, shown);
    auto const unfinished = std::make_shared<EmulateSplitTransceiver::UnfinishedReturn>();
    KOVADateTime clock;
    {
      auto *driver = new RecordingDriver;
      EmulateSplitTransceiver rig {std::unique_ptr<Transceiver> {driver}, unfinished};
      Listener seen {&rig};
      rig.start(1, &clock);
      rig.set(wanted(14076000, 14077000, true), 2);
      QCOMPARE(driver->actual_state().rx_frequency, quint64 {14077000});
      driver->fail_on << "frequency";
      int const keyed = seen.states.size();
      rig.set(wanted(14076000, 14077000), 3);
      QVERIFY(seen.events.contains("failure(frequency failed)"));
      QVERIFY(seen.states.size() > keyed);
      // Each online update after the failure must still show the receive frequency, 14076000.
      for (auto const &state : seen.states.mid(keyed))
        if (state.online)
          QCOMPARE(state.rx_frequency, quint64 {14076000});
    }
    auto *driver = new RecordingDriver;
    // The new driver reads the radio at start, which is at radio_at. The return is sent again only
    // if the radio still sits on the transmit frequency, 14077000. Otherwise the radio's own
    // frequency is shown.
    driver->reads_at_start = true;
    driver->radio.rx_frequency = radio_at;
    EmulateSplitTransceiver rig {std::unique_ptr<Transceiver> {driver}, unfinished};
    Listener seen {&rig};
    rig.start(4, &clock);
    QCOMPARE(driver->calls.contains("frequency(14076000,UNK,false)"), sent_again);
    QCOMPARE(seen.states.last().rx_frequency, shown);
    // Finished or given up: a later report of the old transmit frequency
    // is the radio's own word.
    driver->radio = driver->actual_state();
    driver->radio.rx_frequency = 14077000;
    // Four polls carry the check past grace, so the old transmit frequency is then reported as it
    // stands.
    for (int i = 0; i < 4; ++i)
      driver->poll_now();
    QCOMPARE(seen.states.last().rx_frequency, quint64 {14077000});
  }

  // Three polls carry the check past grace, with the radio reporting split 2. The only event must
  // be the failure asking for simplex.
  void split_emulation_refuses_a_radio_in_split()
  {
    auto *driver = new RecordingDriver;
    EmulateSplitTransceiver rig {std::unique_ptr<Transceiver> {driver}};
    Listener seen {&rig};
    KOVADateTime clock;
    rig.start(1, &clock);
    rig.set(wanted(14074000), 2);
    seen.events.clear();
    driver->radio = driver->actual_state();
    driver->radio.split = 2;
    for (int i = 0; i < 3; ++i) {
      driver->poll_now();
    }
    QCOMPARE(seen.events,
             (QStringList {"failure(Emulated split mode requires rig to be in simplex mode)"}));
  }
};

QTEST_GUILESS_MAIN(TestTransceiverBase)
#include "tst_transceiverbase.moc"

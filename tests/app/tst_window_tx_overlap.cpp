// SPDX-License-Identifier: GPL-3.0-or-later
// A transmission that starts while the steps of the one before are still
// due: Tune pressed on again while the release of the last tune waits, a
// Halt Tx or the end of a period followed at once by a new transmission,
// Tune pressed several times quickly, FT4 chosen as an FT8 transmission
// ends, Tune as a WSPR one ends; and a Halt Tx in the pause a settings
// change made in a transmission, after which Enable Tx does not come back
// on by itself. The window runs on Hamlib's daemon with its dummy radio
// and on a fake TCI server, keyed over CAT, with a private PulseAudio null
// sink as the sound card; each row is one rig and one sequence, the later
// press made in the very moment the earlier step waits. When all is settled the rig itself is asked: keyed with its audio
// on while the window sends, released once the window has stopped.

#include <functional>
#include <memory>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "audio/modulator.h"
#include "core/kovadatetime.h"
#include "mainwindow/automation/automation.h"
#include "mainwindow/cycle/audio_chain.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/look/style/window_style.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/rig_link_fixture.h"
#include "tests/rig/faketciserver.h"
#include "tests/support/modal_answer.h"

namespace
{
  // The first second of an FT8 period at 21:00, a receiving one.
  qint64 const evening =
      QDateTime {QDate {2026, 12, 13}, QTime {21, 0, 16}, Qt::UTC}.toMSecsSinceEpoch();

  enum class Rig
  {
    rigctld,
    tci
  };

  // What the operator or the clock does in the moment the step of the
  // earlier transmission waits.
  enum class Sequence
  {
    tune_again_in_the_release,        // Tune off; Tune on while push-to-talk off waits
    tune_again_before_the_halt,       // Tune off and at once on, before the tune's halt
    tune_again_before_the_stop,       // Tune on after the halt, before the tick stops
    tune_after_halt_in_release,       // Halt Tx on a tune; Tune on while the release waits
    tune_thrice_from_receiving,       // on, off, on at once
    enable_tx_after_halt,             // Halt Tx on a message; Enable Tx on in the release
    next_period_right_after_the_end,  // the clock in the next own period as one ends
    mode_change_in_the_release,       // FT4 chosen as FT8 ends, its own period open
    tune_at_a_wspr_periods_end        // Tune on as a WSPR transmission ends
  };
}

Q_DECLARE_METATYPE(Rig)
Q_DECLARE_METATYPE(Sequence)

class TestWindowTxOverlap : public QObject, public RigLinkWindows
{
  Q_OBJECT

  // One rig and a window on it, its program clock driven by the test.
  struct Bench
  {
    std::unique_ptr<rig_test::Rigctld> daemon;
    std::unique_ptr<FakeTciServerThread> tci;
    kova_test::Station s;
    std::unique_ptr<kova_test::ClockDriver> clock;
    // The last state the modulator reported, heard on the window's thread,
    // and how often its audio started.
    std::unique_ptr<QObject> listener;
    Modulator::ModulatorState audio {Modulator::Idle};
    int audioStarts {0};

    // Asked of the radio itself: the daemon, or the fake's own state.
    bool keyed() const
    {
      return daemon ? daemon->ask({"t"}) == QLatin1String("1")
                    : tci->with([](FakeTciServer &t) { return t.profile.trx; });
    }
    StationState &state() const { return s.window->stationState(); }
    TransmitControl *transmit() const { return s.window->transmitControl(); }
    QPushButton *button(char const *name) const { return s.child<QPushButton>(name); }
  };

  // A window on the rig with the null sink as its sound card; false in
  // `ok` when the rig could not be brought up.
  void open(Bench &b, Rig rig, char const *mode = "FT8")
  {
    kova_test::name_application(m_what, ++m_run);
    QVariantMap values {{"Configuration/MyCall", "K1ABC"},
                        {"Configuration/MyGrid", "FN42"},
                        {"Configuration/SoundOutName", "kova_null"},
                        {"Configuration/PTTMethod", "PTT_method_CAT"},
                        // the audio starts well after a release due 200 ms
                        // after the end of the transmission before
                        {"Configuration/TxDelayInt", 300},
                        {"Common/Mode", mode},
                        {"Common/DialFreq", 14074000},
                        {"Common/OutAttenuation", 450}};
    if (rig == Rig::rigctld) {
      b.daemon = std::make_unique<rig_test::Rigctld>();
      QVERIFY(b.daemon->start());
      b.daemon->ask({"F", "14074000"});
      values = b.daemon->window_settings(values);
    } else {
      b.tci = std::make_unique<FakeTciServerThread>();
      QString address;
      QVERIFY(b.tci->with([&address](FakeTciServer &t) {
        t.profile.protocol = "SunSDR";
        t.profile.vfo_a = t.profile.vfo_b = "14074000";
        return t.listen() && !(address = t.address()).isEmpty();
      }));
      values.insert("Configuration/Rig", "TCI Client RX1");
      values.insert("Configuration/CATTCIPort", address);
    }
    auto const path = m_dir.filePath(QStringLiteral("o%1.ini").arg(m_run));
    QFile::remove(path);
    b.s = kova_test::start_station(path, &m_network, values, kova_test::Show::no);
    b.clock = std::make_unique<kova_test::ClockDriver>(b.s.window->programClock(), evening);
    b.listener = std::make_unique<QObject>();
    connect(b.s.window->audioChain()->modulator(), &Modulator::stateChanged, b.listener.get(),
            [&b](Modulator::ModulatorState state) {
              if (b.audio == Modulator::Idle && state != Modulator::Idle)
                ++b.audioStarts;
              b.audio = state;
            });
    // On line at the dial the window chose (WSPR's own frequency in WSPR).
    auto const onDial = [&b] {
      auto const *dial = b.s.window->dial();
      return dial->rigStateKnown() && dial->rigState().online &&
             dial->rigState().rx_frequency == b.state().dialFrequency();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(onDial(), qPrintable(described(*b.s.window)), 20000);
    // A message to send: the CQ, chosen by hand.
    b.s.window->findChild<QLineEdit *>("tx1")->setText(QStringLiteral("CQ K1ABC FN42"));
    if (auto *autoSeq = b.button("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    b.s.window->findChild<QRadioButton *>("txrb1")->click();
  }

  // The start of the next period this station transmits in, after `ms`,
  // in the mode it is in; any WSPR period may be one.
  static qint64 next_own_period(Bench const &b, qint64 ms)
  {
    auto const period = static_cast<qint64>(b.state().period() * 1000.0);
    qint64 const cycle = b.state().mode().startsWith(QLatin1String("WSPR")) ? period : 2 * period;
    qint64 const own = ms - ms % cycle + (b.state().txFirst() || cycle == period ? 0 : period);
    return own > ms ? own : own + cycle;
  }

  // Runs `act` on the window's thread right after the state first reports
  // `on` through `signal`: within the same moment, before any timer the
  // window started with it can run.
  void right_after(Bench &b, void (StationState::*signal)(bool), bool on, std::function<void()> act)
  {
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&b.state(), signal, this, [this, connection, on, act](bool now) {
      if (now != on)
        return;
      disconnect(*connection);
      QMetaObject::invokeMethod(this, act, Qt::QueuedConnection);
    });
  }

  // Everything due has happened: the rig answered, no step waits.
  static void settle(Bench &b)
  {
    QTRY_VERIFY2_WITH_TIMEOUT(b.transmit()->keyingSettled() &&
                                  b.transmit()->rigState().ptt == b.keyed(),
                              qPrintable(described(*b.s.window)), 15000);
  }

  // The window sends (tunes when `tune`) and the rig is keyed, the audio of
  // the `starts`th transmission on, and stays so once nothing is due any
  // more.
  static void sending(Bench &b, bool tune, int starts)
  {
    QTRY_VERIFY_WITH_TIMEOUT(b.state().transmitting(), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(b.audioStarts >= starts && b.audio != Modulator::Idle,
                              "the audio of the transmission never starts", 10000);
    settle(b);
    QVERIFY2(b.keyed(), "the window sends, the rig is released");
    QVERIFY(b.transmit()->rigState().ptt);
    QVERIFY(b.state().transmitting());
    QCOMPARE(b.state().tuning(), tune);
    QCOMPARE(b.button("tuneButton")->isChecked(), tune);
    QVERIFY(b.audio != Modulator::Idle);
  }

  // The window receives and the rig is released, its audio off.
  static void receiving(Bench &b)
  {
    QTRY_VERIFY_WITH_TIMEOUT(!b.state().transmitting(), 10000);
    settle(b);
    QVERIFY2(!b.keyed(), "the window receives, the rig is keyed");
    QVERIFY(!b.state().tuning());
    QVERIFY(!b.button("tuneButton")->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(b.audio, Modulator::Idle, 5000);
  }

  // Tune on, the rig keyed and its carrier on.
  static void tune_on(Bench &b)
  {
    b.button("tuneButton")->click();
    sending(b, true, 1);
  }

  // Enable Tx on inside an own period: the CQ on the air. WSPR decides at
  // a period's first second, on for every period.
  void message_on(Bench &b)
  {
    if (b.state().mode().startsWith(QLatin1String("WSPR"))) {
      b.s.child<QSpinBox>("sbTxPercent")->setValue(100);
      b.button("enableTxButton")->click();
      b.clock->jumpTo(next_own_period(b, b.clock->now()) + 200);
    } else {
      b.clock->jumpTo(next_own_period(b, b.clock->now()) + 500);
      b.button("enableTxButton")->click();
    }
    sending(b, false, 1);
  }

  // The clock past the end of the transmission that message_on started.
  static void past_the_end(Bench &b)
  {
    auto const period = static_cast<qint64>(b.state().period() * 1000.0);
    qint64 const now = b.clock->now();
    b.clock->jumpTo(now - now % period + period - 1000);
  }

private slots:
  void initTestCase() { prepare(QStringLiteral("tx overlap")); }

  void init()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    KOVA_REQUIRE_PULSE(m_pulseState);
  }

  void a_later_transmission_owns_the_rig_data()
  {
    QTest::addColumn<Rig>("rig");
    QTest::addColumn<Sequence>("sequence");
    auto const rigs = {std::make_pair(Rig::rigctld, "rigctld"), std::make_pair(Rig::tci, "TCI")};
    auto const sequences = {
        std::make_pair(Sequence::tune_again_in_the_release, "Tune again in the release"),
        std::make_pair(Sequence::tune_again_before_the_halt, "Tune again before the halt"),
        std::make_pair(Sequence::tune_again_before_the_stop, "Tune again before the stop"),
        std::make_pair(Sequence::tune_after_halt_in_release, "Tune after Halt Tx"),
        std::make_pair(Sequence::tune_thrice_from_receiving, "Tune on off on"),
        std::make_pair(Sequence::enable_tx_after_halt, "Enable Tx after Halt Tx"),
        std::make_pair(Sequence::next_period_right_after_the_end, "next period at once"),
        std::make_pair(Sequence::mode_change_in_the_release, "FT4 as FT8 ends"),
        std::make_pair(Sequence::tune_at_a_wspr_periods_end, "Tune as WSPR ends")};
    for (auto const &[rig, rigName] : rigs)
      for (auto const &[sequence, name] : sequences)
        QTest::addRow("%s: %s", rigName, name) << rig << sequence;
  }

  // The later transmission keeps the rig keyed for as long as the window
  // shows it, with its audio; its own end releases the rig.
  void a_later_transmission_owns_the_rig()
  {
    QFETCH(Rig, rig);
    QFETCH(Sequence, sequence);
    Bench b;
    open(b, rig, sequence == Sequence::tune_at_a_wspr_periods_end ? "WSPR-2" : "FT8");
    if (QTest::currentTestFailed())
      return;
    auto *tune = b.button("tuneButton");
    auto const press = [](QPushButton *button) { return [button] { button->click(); }; };
    bool tuneAtEnd = true;
    int starts = 2;  // the audio of the later transmission

    switch (sequence) {
    case Sequence::tune_again_in_the_release:
      tune_on(b);
      right_after(b, &StationState::transmittingChanged, false, press(tune));
      tune->click();
      break;
    case Sequence::tune_again_before_the_halt:
      tune_on(b);
      tune->click();
      tune->click();
      break;
    case Sequence::tune_again_before_the_stop:
      tune_on(b);
      right_after(b, &StationState::tuningChanged, false, press(tune));
      tune->click();
      break;
    case Sequence::tune_after_halt_in_release:
      tune_on(b);
      right_after(b, &StationState::transmittingChanged, false, press(tune));
      b.button("stopTxButton")->click();
      break;
    case Sequence::tune_thrice_from_receiving:
      tune->click();
      tune->click();
      tune->click();
      starts = 1;
      break;
    case Sequence::enable_tx_after_halt:
      message_on(b);
      right_after(b, &StationState::transmittingChanged, false, press(b.button("enableTxButton")));
      b.button("stopTxButton")->click();
      tuneAtEnd = false;
      break;
    case Sequence::next_period_right_after_the_end: {
      message_on(b);
      qint64 const next = next_own_period(b, b.clock->now()) + 500;
      right_after(b, &StationState::transmittingChanged, false,
                  [&b, next] { b.clock->jumpTo(next); });
      past_the_end(b);
      tuneAtEnd = false;
      break;
    }
    case Sequence::mode_change_in_the_release:
      message_on(b);
      right_after(b, &StationState::transmittingChanged, false, [&b] {
        // The switch takes Enable Tx off: the operator puts it back on.
        b.s.window->findChild<QAction *>("actionFT4")->trigger();
        b.clock->jumpTo(next_own_period(b, b.clock->now()) + 300);
        if (!b.button("enableTxButton")->isChecked())
          b.button("enableTxButton")->click();
      });
      past_the_end(b);
      tuneAtEnd = false;
      break;
    case Sequence::tune_at_a_wspr_periods_end:
      message_on(b);
      right_after(b, &StationState::transmittingChanged, false, [&b] {
        b.button("tuneButton")->click();
        b.button("enableTxButton")->click();
      });
      past_the_end(b);
      break;
    }
    if (QTest::currentTestFailed())
      return;
    sending(b, tuneAtEnd, starts);
    if (QTest::currentTestFailed())
      return;

    // The later transmission's own end releases the rig.
    if (tuneAtEnd)
      tune->click();
    else
      b.button("stopTxButton")->click();
    receiving(b);
  }

  void a_halt_in_a_settings_pause_is_final_data()
  {
    QTest::addColumn<bool>("halt");
    QTest::addRow("Halt Tx in the pause") << true;
    QTest::addRow("nothing in the pause") << false;
  }

  // Settings accepted with another output channel while the CQ goes out:
  // the window halts, and Enable Tx comes back once the new streams are up,
  // unless the operator halted in the pause.
  void a_halt_in_a_settings_pause_is_final()
  {
    QFETCH(bool, halt);
    Bench b;
    open(b, Rig::rigctld);
    if (QTest::currentTestFailed())
      return;
    message_on(b);
    if (QTest::currentTestFailed())
      return;
    bool answered = false;
    kova_test::answer_modal(
        [&answered](QWidget *dialog) {
          auto *channel = dialog->findChild<QComboBox *>("sound_output_channel_combo_box");
          QVERIFY(channel);
          channel->setCurrentIndex((channel->currentIndex() + 1) % channel->count());
          answered = true;
          qobject_cast<QDialog *>(dialog)->accept();
        },
        [](QWidget *w) { return qobject_cast<QDialog *>(w) != nullptr; }, 30000,
        QStringLiteral("the settings dialog"));
    b.s.window->findChild<QAction *>("actionSettings")->trigger();
    QVERIFY(answered);
    auto *automation = b.s.window->automation();
    QVERIFY2(automation->txAgainPending(), "the settings change makes no pause");
    QVERIFY(!b.button("enableTxButton")->isChecked());
    if (halt)
      b.button("stopTxButton")->click();

    QTRY_VERIFY_WITH_TIMEOUT(!automation->txAgainPending(), 10000);
    QCOMPARE(b.button("enableTxButton")->isChecked(), !halt);
    QCOMPARE(b.state().txEnabled(), !halt);
    // Not shown as paused any more.
    QVERIFY(b.button("enableTxButton")->styleSheet() != window_style::settings_pause_sheet(false));
    // Back on, the CQ may go out again in this period: halted.
    if (!halt)
      b.button("stopTxButton")->click();
    receiving(b);
  }
};

QTEST_MAIN(TestWindowTxOverlap)
#include "tst_window_tx_overlap.moc"

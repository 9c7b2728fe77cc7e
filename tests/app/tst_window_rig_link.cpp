// SPDX-License-Identifier: GPL-3.0-or-later
// A rig link that is cut, dies or refuses, on the station window: Hamlib's
// daemon on its dummy radio behind a proxy of the test's own, a private
// PulseAudio null sink as the sound card. The daemon is asked directly where
// its radio is, in which mode and whether it is keyed; the operator is told
// whenever the transmitter may still be keyed, until it is known released.

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include "settings/configuration.h"
#include "tests/app/rig_link_fixture.h"

using rig_test::LinkProxy;

class TestWindowRigLink : public QObject, public RigLinkWindows
{
  Q_OBJECT

  static QMessageBox *failureBox(QWidget *window)
  {
    for (auto *box : window->findChildren<QMessageBox *>())
      if (box->isVisible() && box->text() == QLatin1String("Rig Control Error"))
        return box;
    return nullptr;
  }

private slots:
  void initTestCase() { prepare(QStringLiteral("rig link")); }

  void init()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    KOVA_REQUIRE_PULSE(m_pulseState);
  }

  // Emulated split, Tx at 2,500 Hz: Tune sends on 14.075 MHz. The link is
  // cut at the command that returns the radio to 14.074 MHz after Tune:
  // the link opened again sends it back there, the window never takes
  // 14.075 MHz for its dial, and the next Tune sends on 14.075 MHz again
  // instead of walking up by the offset.
  void a_cut_return_to_receive_in_emulated_split_is_finished()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::cut_at_return_to_receive};
    QVERIFY(proxy.listening());
    auto s = start(proxy, 3000, {{"Configuration/SplitMode", "split_mode_emulate"}});
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
    s.child<QSpinBox>("TxFreqSpinBox")->setValue(2500);
    QList<quint64> dials;
    connect(s.window->configuration(), &Configuration::transceiver_update, this,
            [&dials](Transceiver::TransceiverState const &rig) {
              if (rig.online && rig.rx_frequency)
                dials << rig.rx_frequency;
            });
    connect(&s.window->stationState(), &StationState::dialFrequencyChanged, this,
            [&dials, &s] { dials << s.window->stationState().dialFrequency(); });

    auto *tune = s.child<QPushButton>("tuneButton");
    for (int press = 0; press < 2; ++press) {
      QTest::mouseClick(tune, Qt::LeftButton);
      QVERIFY(rig_keyed_becomes(daemon, true, 10000));
      QVERIFY2(rig_says(daemon, {"f"}, QStringLiteral("14075000"), 10000),
               qPrintable(daemon.ask({"f"})));
      QTest::mouseClick(tune, Qt::LeftButton);
      QVERIFY(rig_keyed_becomes(daemon, false, 15000));
      QVERIFY2(rig_says(daemon, {"f"}, QStringLiteral("14074000"), 20000),
               qPrintable(daemon.ask({"f"})));
      QVERIFY(proxy.struck());
      QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
      QCOMPARE(s.window->stationState().dialFrequency(), quint64 {14074000});
    }
    // Several polls after the last return.
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() >= 3, 10000);
    QCOMPARE(daemon.ask({"f"}), QStringLiteral("14074000"));
    QVERIFY2(!dials.contains(14075000) && !dials.contains(14076000),
             qPrintable(QStringLiteral("dials seen: %1").arg([&dials] {
               QStringList texts;
               for (auto dial : dials)
                 texts << QString::number(dial);
               return texts.join(' ');
             }())));
  }

  // Emulated split on 20 m. The operator picks 40 m and, before the radio
  // has answered, 30 m; the radio's answers to the 40 m pick come in after
  // that, and then the operator moves the Tx audio frequency. The radio
  // stays on 30 m, the window with it: an answer to an older command never
  // sends the radio back where that command had put it.
  void an_older_answer_never_sends_the_radio_back()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::none};
    QVERIFY(proxy.listening());
    auto s = start(proxy, 10000, {{"Configuration/SplitMode", "split_mode_emulate"}});
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
    auto *combo = s.child<QComboBox>("bandComboBox");
    auto const pick = [&s, combo](quint64 hz) {
      return s.window->dial()->chooseBandRow(
          kova_test::combo_row(combo, s.window->configuration()->frequencies(), hz));
    };

    proxy.hold_frequency_sets(true);
    auto const passAll = qScopeGuard([&proxy] { proxy.hold_frequency_sets(false); });
    QVERIFY(pick(7074000));
    QTRY_COMPARE_WITH_TIMEOUT(proxy.held_frequency(), quint64 {7074000}, 10000);
    QVERIFY(pick(10136000));
    proxy.pass_held();
    QTRY_COMPARE_WITH_TIMEOUT(proxy.held_frequency(), quint64 {10136000}, 10000);
    // The rig's thread answered the 40 m pick before it went on to 30 m.
    QCoreApplication::sendPostedEvents();
    s.child<QSpinBox>("TxFreqSpinBox")->setValue(2500);
    proxy.hold_frequency_sets(false);
    // The answer to the last command: the radio would send 1,000 Hz above
    // the 30 m dial.
    QTRY_COMPARE_WITH_TIMEOUT(s.window->dial()->rigState().tx_frequency,
                              Radio::Frequency {10137000}, 15000);
    QCOMPARE(daemon.ask({"f"}), QStringLiteral("10136000"));
    QCOMPARE(s.window->stationState().dialFrequency(), quint64 {10136000});
    QCOMPARE(combo->currentText(), QStringLiteral("30m"));
  }

  // Tune on, and the radio refuses push-to-talk off (RPRT -1) as the
  // window closes: the release is asked twice before the program ends,
  // and only a second refusal is told to the operator (in a box, once the
  // window has gone).
  void a_refused_release_at_exit_is_tried_again_and_told_data()
  {
    QTest::addColumn<int>("refusals");
    QTest::newRow("refused once") << 1;
    QTest::newRow("refused always") << 2;
  }

  void a_refused_release_at_exit_is_tried_again_and_told()
  {
    QFETCH(int, refusals);
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::refuse_ptt_off, 0, refusals};
    QVERIFY(proxy.listening());
    auto s = start(proxy);
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);

    QTest::mouseClick(s.child<QPushButton>("tuneButton"), Qt::LeftButton);
    QVERIFY(rig_keyed_becomes(daemon, true, 10000));
    int const before = proxy.lines().size();
    s.window->close();
    auto const told = s.window->releaseRig();
    QCOMPARE(proxy.lines().mid(before).filter(QRegularExpression {"^T 0$"}).size(), 2);
    bool const keyed = refusals > 1;
    QCOMPARE(daemon.ask({"t"}), keyed ? QStringLiteral("1") : QStringLiteral("0"));
    if (keyed)
      QCOMPARE(told, QStringLiteral("Push-to-talk could not be released as KOVA closed. Hamlib "
                                    "error: Invalid parameter while setting PTT off. ") +
                         keyed_warning());
    else
      QCOMPARE(told, QString {});
    // Asked once: nothing more comes of it.
    QCOMPARE(s.window->releaseRig(), QString {});
    daemon.ask({"T", "0"});
  }

  // The daemon dies while Tune keys the radio: the keyed warning stays in
  // the status bar through the quiet retry's own failure and is in the
  // box that asks the operator; once the radio answers again, unkeyed, the
  // warning and the failure text go.
  void a_daemon_that_dies_keyed_stays_told_until_the_rig_answers()
  {
    auto daemon = std::make_unique<rig_test::Rigctld>();
    QVERIFY(daemon->start());
    daemon->ask({"F", "14074000"});
    LinkProxy proxy {daemon->port(), LinkProxy::Fault::none};
    QVERIFY(proxy.listening());
    auto s = start(proxy, 2000);
    auto *bar = s.window->statusBar();
    QSignalSpy shown {bar, &QStatusBar::messageChanged};
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);

    QTest::mouseClick(s.child<QPushButton>("tuneButton"), Qt::LeftButton);
    QVERIFY(rig_keyed_becomes(*daemon, true, 10000));
    shown.clear();
    daemon->kill();
    QMessageBox *box = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT((box = failureBox(s.window.get())) != nullptr,
                              qPrintable(shown_texts(shown).join(" | ")), 30000);
    // Told first with the failure, then kept through the retry's failure.
    QVERIFY2(shown_texts(shown).filter(QStringLiteral("Rig Control Error")).size() >= 2,
             qPrintable(shown_texts(shown).join(" | ")));
    QVERIFY2(bar->currentMessage().contains(keyed_warning()), qPrintable(bar->currentMessage()));
    QVERIFY2(box->informativeText().contains(keyed_warning()), qPrintable(box->informativeText()));
    QVERIFY2(box->detailedText().contains(keyed_warning()), qPrintable(box->detailedText()));

    // The radio is back, unkeyed, behind a new daemon; Retry.
    rig_test::Rigctld again;
    QVERIFY(again.start());
    again.ask({"F", "14074000"});
    proxy.set_daemon_port(again.port());
    box->done(QMessageBox::Retry);
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
    QCOMPARE(again.ask({"t"}), QStringLiteral("0"));
    QCOMPARE(again.ask({"f"}), QStringLiteral("14074000"));
    QTRY_VERIFY2_WITH_TIMEOUT(!bar->currentMessage().contains(QLatin1String("Rig Control Error")),
                              qPrintable(bar->currentMessage()), 5000);
  }

  // Data mode: the link is cut at the first mode command, as the rig
  // starts. The link opened again applies the mode (with the window's
  // mode applied again), the radio is in its data mode for reception, and
  // the failure's text goes with the green lamp.
  void a_mode_command_cut_at_the_start_is_applied_on_reconnect()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    daemon.ask({"M", "USB", "0"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::cut_at_first_mode};
    QVERIFY(proxy.listening());
    auto s = start(proxy, 3000, {{"Configuration/DataMode", "data_mode_data"}});
    auto *bar = s.window->statusBar();
    QSignalSpy shown {bar, &QStatusBar::messageChanged};
    QTRY_VERIFY_WITH_TIMEOUT(proxy.struck(), 15000);
    QDeadlineTimer const deadline {20000};
    while (!daemon.ask({"m"}).startsWith(QLatin1String("PKTUSB")) && !deadline.hasExpired())
      QTest::qWait(100);
    QVERIFY2(daemon.ask({"m"}).startsWith(QLatin1String("PKTUSB")), qPrintable(daemon.ask({"m"})));
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
    QVERIFY2(told(shown_texts(shown), QStringLiteral("Rig Control Error")),
             qPrintable(shown_texts(shown).join(" | ")));
    QTRY_VERIFY2_WITH_TIMEOUT(!bar->currentMessage().contains(QLatin1String("Rig Control Error")),
                              qPrintable(bar->currentMessage()), 5000);
    QVERIFY(!failureBox(s.window.get()));
  }
};

QTEST_MAIN(TestWindowRigLink)
#include "tst_window_rig_link.moc"

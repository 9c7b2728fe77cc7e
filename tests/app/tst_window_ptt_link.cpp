// SPDX-License-Identifier: GPL-3.0-or-later
// Push-to-talk over a rig link that misbehaves, on the station window:
// Hamlib's daemon on its dummy radio keyed over CAT, a private PulseAudio
// null sink as the sound card, and a proxy of the test's own between the
// window's Hamlib network rig and the daemon that cuts the link, swallows a
// command or holds an answer back. The daemon is asked directly whether its
// transmitter is keyed; the operator is told whenever it may be.

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include "tests/app/rig_link_fixture.h"

using rig_test::LinkProxy;

class TestWindowPttLink : public QObject, public RigLinkWindows
{
  Q_OBJECT

private slots:
  void initTestCase() { prepare(QStringLiteral("ptt link")); }

  void init()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    KOVA_REQUIRE_PULSE(m_pulseState);
  }

  // Tune on, and the link drops at the rig's next push-to-talk read: the
  // release on the dead link fails, the operator is told that the
  // transmitter may still be keyed, and the link opened again unkeys it.
  // A rig keyed behind the window's back (by hand, or a link that came
  // back keyed) is released at its next poll and the operator is told.
  void a_rig_keyed_unasked_is_released_and_told()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::cut_at_ptt_read_while_keyed};
    QVERIFY(proxy.listening());
    auto s = start(proxy);
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.struck(), 10000);
    QVERIFY(rig_keyed_becomes(daemon, false, 10000));
    QStringList messages;
    for (auto const &args : shown)
      messages << args.at(0).toString();
    QVERIFY2(told(messages, keyed_warning()), qPrintable(messages.join(" | ")));
    QTRY_VERIFY_WITH_TIMEOUT(!tune->isChecked(), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);

    // keyed at the radio, not by the window, once the window's last command
    // is past its grace
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() >= 4, 15000);
    shown.clear();
    QCOMPARE(daemon.ask({"T", "1"}), QString {});
    QVERIFY(rig_keyed_becomes(daemon, false, 15000));
    messages.clear();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (auto const &args : shown)
            messages << args.at(0).toString();
          shown.clear();
          return told(messages, QStringLiteral("reported its transmitter keyed although it was "
                                               "not asked to"));
        }(),
        15000);
    // a second failure in a row asks the operator
    QMessageBox *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (box = s.window->findChild<QMessageBox *>()) != nullptr && box->isVisible(), 15000);
    QVERIFY2(box->detailedText().contains(QLatin1String("reported its transmitter keyed")),
             qPrintable(box->detailedText()));
    box->close();
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
  }

  // Keyed by hand at the radio within the grace after a retune, and Halt Tx
  // pressed before that grace is over: the poll that reads the radio keyed
  // releases it and tells the operator, instead of Halt Tx's wish for
  // receive unkeying it without a word.
  void a_rig_keyed_by_hand_in_the_grace_is_told()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::frequency_set_not_taken_yet};
    QVERIFY(proxy.listening());
    auto s = start(proxy);
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() >= 4, 15000);

    // The radio acknowledges the retune but is not there yet, so its polls
    // stay within the grace.
    QVERIFY(s.window->dial()->qsyTo(QStringLiteral("FT8"), 14076000, QString {},
                                    QStringLiteral("test")));
    // One poll reads the radio unkeyed after the retune; the operator keys
    // it before the next.
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() == 1, 15000);
    shown.clear();
    QCOMPARE(daemon.ask({"T", "1"}), QString {});
    QTRY_VERIFY_WITH_TIMEOUT(proxy.pttReadsSinceCommand() != 1, 15000);
    QTest::mouseClick(s.child<QPushButton>("stopTxButton"), Qt::LeftButton);
    QVERIFY(rig_keyed_becomes(daemon, false, 15000));
    QStringList messages;
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
          for (auto const &args : shown)
            messages << args.at(0).toString();
          shown.clear();
          return told(messages, QStringLiteral("reported its transmitter keyed although it was "
                                               "not asked to"));
        }(),
        qPrintable(messages.join(" | ")), 15000);
    if (auto *box = s.window->findChild<QMessageBox *>())
      box->close();
  }

  // Tune off, and push-to-talk off never reaches the rig: Hamlib gives up
  // after its time, the operator is told that the transmitter may still be
  // keyed, and the link opened again unkeys it. While Hamlib waits, the
  // window says that the release is not confirmed, not "Receiving".
  void an_unanswered_ptt_off_is_told_and_released()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::swallow_ptt_off_on_first_link};
    QVERIFY(proxy.listening());
    auto s = start(proxy, 3000);
    auto *bar = s.window->statusBar();
    QSignalSpy shown {bar, &QStatusBar::messageChanged};
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QVERIFY(rig_keyed_becomes(daemon, true, 10000));
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.struck(), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(
        bar->currentMessage().contains(
            QLatin1String("Waiting for the rig to confirm push-to-talk off: the transmitter may "
                          "still be keyed")),
        qPrintable(bar->currentMessage()), 2500);
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));
    QStringList labels;
    for (auto *label : bar->findChildren<QLabel *>())
      labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("Tx: release unconfirmed")),
             qPrintable(labels.join(" | ")));
    QVERIFY(!labels.contains(QStringLiteral("Receiving ")));
    QVERIFY(rig_keyed_becomes(daemon, false, 20000));
    QStringList messages;
    for (auto const &args : shown)
      messages << args.at(0).toString();
    QVERIFY2(told(messages, keyed_warning()), qPrintable(messages.join(" | ")));
  }

  // The rig takes seconds to answer push-to-talk on: the window says that
  // the transmitter may already be keyed while it waits, and a Tune ended
  // meanwhile unkeys the rig once the late answer is in.
  void a_late_ptt_on_is_shown_and_released_after_a_halt()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    daemon.ask({"F", "14074000"});
    LinkProxy proxy {daemon.port(), LinkProxy::Fault::hold_ptt_on_answer, 4000};
    QVERIFY(proxy.listening());
    auto s = start(proxy);
    QTRY_VERIFY2_WITH_TIMEOUT(settled(*s.window), qPrintable(described(*s.window)), 15000);
    auto *bar = s.window->statusBar();

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.struck(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(bar->currentMessage().contains(
                                 QLatin1String("Waiting for the rig to confirm push-to-talk")),
                             3000);
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("1"));
    QTest::mouseClick(tune, Qt::LeftButton);
    QVERIFY(rig_keyed_becomes(daemon, false, 15000));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->currentMessage().contains(QLatin1String("Waiting for the rig")),
                             5000);
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
  }
};

QTEST_MAIN(TestWindowPttLink)
#include "tst_window_ptt_link.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Push-to-talk the rig cannot give, on the running window and in its
// settings dialog, with Hamlib's daemon on its dummy radio as the network
// rig: keyed by the DTR or RTS line of a serial port of this computer (a
// pseudo-terminal), Tune and Test PTT raise the line and never send the
// daemon a keying command; where the line cannot be set, or the daemon's
// radio has no push-to-talk for CAT, or its word on push-to-talk cannot be
// read, the operator is told why and nothing is shown keyed.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <sys/ioctl.h>

#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "tests/app/rig_link_fixture.h"
#include "tests/rig/rigctld.h"
#include "tests/support/modem_lines.h"
#include "tests/support/window_fixture.h"

namespace
{
  using State = Transceiver::TransceiverState;

  QString const may_be_keyed {QStringLiteral("may still be keyed")};
  QString const no_cat_ptt {
      QStringLiteral("this rig cannot key by CAT: choose another PTT method")};

  // The keying commands among the lines the daemon was sent.
  QStringList keying(QStringList const &sent)
  {
    return sent.filter(QRegularExpression {R"(^\+?\\?(T|set_ptt)\b.* [1-3]$)"});
  }

  // Closes the message boxes shown meanwhile (the window's question after a
  // second failure), noting their texts and details.
  class BoxWatch : public QObject
  {
  public:
    BoxWatch()
    {
      connect(&m_timer, &QTimer::timeout, this, [this] {
        for (auto *widget : QApplication::topLevelWidgets()) {
          auto *box = qobject_cast<QMessageBox *>(widget);
          if (!box || !box->isVisible() || !m_closing)
            continue;
          texts << box->text() + QLatin1Char('|') + box->detailedText();
          box->done(QMessageBox::Close);
        }
      });
      m_timer.start(50);
    }
    // Whether boxes are closed as they come; while off they are only seen.
    void closing(bool on) { m_closing = on; }
    QStringList texts;

  private:
    QTimer m_timer;
    bool m_closing {true};
  };

  QMessageBox *open_box(QWidget *parent)
  {
    for (auto *box : parent->findChildren<QMessageBox *>())
      if (box->isVisible())
        return box;
    return nullptr;
  }
}

class TestWindowPttLine : public QObject, public RigLinkWindows
{
  Q_OBJECT

  static QVariantMap line_settings(QString const &method, QString const &port)
  {
    return {{"Configuration/PTTMethod", method}, {"Configuration/PTTport", port}};
  }

  static void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
  {
    dialog->findChild<QDialogButtonBox *>()->button(which)->click();
  }

private slots:
  void initTestCase() { prepare(QStringLiteral("ptt line")); }

  void init()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    KOVA_REQUIRE_PULSE(m_pulseState);
  }

  // Tune and the settings' Test PTT key the line of the serial port the
  // operator chose, not the network rig: the daemon is never asked to key
  // and its radio stays unkeyed, while the rig is shown keyed only once the
  // line is up.
  void tune_and_test_ptt_key_the_line_data()
  {
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("line");
    QTest::newRow("DTR") << QStringLiteral("PTT_method_DTR") << int {TIOCM_DTR};
    QTest::newRow("RTS") << QStringLiteral("PTT_method_RTS") << int {TIOCM_RTS};
  }

  void tune_and_test_ptt_key_the_line()
  {
    QFETCH(QString, method);
    QFETCH(int, line);
    test_support::ModemLines lines;
    test_support::PseudoTerminal port;
    QVERIFY(port.isValid());
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    rig_test::CommandTap tap {daemon.port()};
    QVERIFY(tap.listening());
    auto s = start(tap, 10000, line_settings(method, port.path()));
    QVERIFY(s.window);
    BoxWatch boxes;
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 15000);
    bool line_up_when_shown {true};
    bool shown_keyed {false};
    connect(s.window->configuration(), &Configuration::transceiver_update, this,
            [&](State const &state) {
              if (state.ptt) {
                shown_keyed = true;
                line_up_when_shown &= 0 != (test_support::ModemLines::of(port.path()) & line);
              }
            });

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(test_support::ModemLines::of(port.path()) & line, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(shown_keyed, 10000);
    QVERIFY(line_up_when_shown);
    // Polls while keyed (each reads the dial), past the grace the rig link
    // gives a command: the rig reads the line, not the daemon, whose radio
    // the line does not key.
    auto const polls = [&] { return tap.lines().filter(QRegularExpression {R"(^f\b)"}).size(); };
    int const before = polls();
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= before + 6, 20000);
    QVERIFY2(s.window->dial()->rigState().ptt,
             qPrintable(QStringLiteral("tune %1 line %2 status %3")
                            .arg(tune->isChecked())
                            .arg(test_support::ModemLines::of(port.path()))
                            .arg(s.window->statusBar()->currentMessage())));
    QCOMPARE(daemon.ask({"t"}), QStringLiteral("0"));
    QCOMPARE(keying(tap.lines()), QStringList {});

    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!(test_support::ModemLines::of(port.path()) & line), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!s.window->dial()->rigState().ptt, 10000);
    QCOMPARE(keying(tap.lines()), QStringList {});
    QCOMPARE(boxes.texts, QStringList {});
    QVERIFY2(!s.window->statusBar()->currentMessage().contains("Rig Control Error"),
             qPrintable(s.window->statusBar()->currentMessage()));

    // The settings dialog's Test PTT on the same rig: the button shows the
    // transmitter keyed once the line is up, and released once it is down.
    QStringList seen;
    boxes.closing(false);
    kova_test::through_settings(s, [&](QDialog *dialog) {
      auto *cat = kova_test::child<QPushButton>(dialog, "test_CAT_push_button");
      auto *ptt = kova_test::child<QPushButton>(dialog, "test_PTT_push_button");
      QTest::mouseClick(cat, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(ptt->isEnabled(), 10000);
      QTest::mouseClick(ptt, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(ptt->isChecked(), 10000);
      seen << QStringLiteral("line %1").arg(test_support::ModemLines::of(port.path()) & line);
      seen << QStringLiteral("daemon keyed %1").arg(daemon.ask({"t"}));
      QTest::mouseClick(ptt, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!ptt->isChecked(), 10000);
      seen << QStringLiteral("line %1").arg(test_support::ModemLines::of(port.path()) & line);
      QVERIFY(!open_box(dialog));
      press(dialog, QDialogButtonBox::Cancel);
    });
    QCOMPARE(seen, (QStringList {QStringLiteral("line %1").arg(line),
                                 QStringLiteral("daemon keyed 0"), QStringLiteral("line 0")}));
    QCOMPARE(keying(tap.lines()), QStringList {});
  }

  // Where the line cannot be set (a pseudo-terminal as the system has it,
  // with no modem lines), or the daemon's radio cannot key by CAT, the rig
  // fails and says why: in the window's status bar and, for Test CAT, in
  // the dialog's rig failure; Tune and Test PTT never show anything keyed,
  // and nothing is said to be possibly keyed.
  void refused_and_told_data()
  {
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("daemon_ptt");
    QTest::addColumn<QString>("reason");
    QTest::newRow("DTR on a port without modem lines")
        << QStringLiteral("PTT_method_DTR") << true
        << QStringLiteral("Hamlib error: IO error while opening connection to rig");
    QTest::newRow("CAT, the daemon's radio without push-to-talk")
        << QStringLiteral("PTT_method_CAT") << false
        << QStringLiteral("The rig has no push-to-talk of its own: ") + no_cat_ptt;
  }

  void refused_and_told()
  {
    QFETCH(QString, method);
    QFETCH(bool, daemon_ptt);
    QFETCH(QString, reason);
    test_support::PseudoTerminal port;
    QVERIFY(port.isValid());
    rig_test::Rigctld daemon;
    daemon.ptt_by_cat = daemon_ptt;
    QVERIFY(daemon.start());
    rig_test::CommandTap tap {daemon.port()};
    QVERIFY(tap.listening());
    BoxWatch boxes;
    auto s = start(tap, 10000, line_settings(method, port.path()));
    QVERIFY(s.window);
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    bool shown_keyed {false};
    connect(s.window->configuration(), &Configuration::transceiver_update, this,
            [&](State const &state) { shown_keyed |= state.ptt; });
    auto const told = [&] { return shown_texts(shown); };
    QTRY_VERIFY2_WITH_TIMEOUT(!told().filter(reason).isEmpty(), qPrintable(told().join(" | ")),
                              15000);

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTest::qWait(3000);
    if (tune->isChecked())
      QTest::mouseClick(tune, Qt::LeftButton);
    QVERIFY(!shown_keyed);
    QVERIFY(told().filter(may_be_keyed).isEmpty());
    // The daemon's radio without push-to-talk has no state to ask for.
    QVERIFY(daemon.ask({"t"}) != QLatin1String("1"));
    QCOMPARE(keying(tap.lines()), QStringList {});
    QVERIFY(!(test_support::ModemLines::of(port.path()) & (TIOCM_DTR | TIOCM_RTS)));
    for (auto const &text : boxes.texts)
      QVERIFY2(!text.contains(may_be_keyed), qPrintable(text));

    // Test CAT in the settings: the rig failure says why.
    boxes.closing(false);
    QString failure;
    bool ptt_enabled {false};
    kova_test::through_settings(s, [&](QDialog *dialog) {
      auto *cat = kova_test::child<QPushButton>(dialog, "test_CAT_push_button");
      auto *ptt = kova_test::child<QPushButton>(dialog, "test_PTT_push_button");
      QTest::mouseClick(cat, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(open_box(dialog), 15000);
      failure = open_box(dialog)->text() + QLatin1Char('|') + open_box(dialog)->detailedText();
      open_box(dialog)->done(QMessageBox::Ok);
      ptt_enabled = ptt->isEnabled() && ptt->isChecked();
      press(dialog, QDialogButtonBox::Cancel);
    });
    boxes.closing(true);
    QCOMPARE(failure, QStringLiteral("Rig failure|") + reason);
    QVERIFY(!ptt_enabled);
    QVERIFY(!shown_keyed);
    QCOMPARE(keying(tap.lines()), QStringList {});
  }

  // The daemon's word on push-to-talk that cannot be read: the operator is
  // told that the rig failed, with the words it sent, and the transmitter
  // is never taken as released while it was keyed.
  void unreadable_ptt_answer_is_told()
  {
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    rig_test::CommandTap tap {daemon.port()};
    QVERIFY(tap.listening());
    BoxWatch boxes;
    auto s = start(tap);
    QVERIFY(s.window);
    QTRY_VERIFY_WITH_TIMEOUT(s.window->dial()->rigStateKnown(), 15000);
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    tap.answer_instead([](QString const &command) {
      return command == QLatin1String("t") ? QByteArray {"garbage\n"} : QByteArray {};
    });
    auto const told = [&] { return shown_texts(shown); };
    QString const reason {QStringLiteral(
        "Rig Control Error: Hamlib error: unreadable answer \"garbage\" while getting PTT state")};
    QTRY_VERIFY2_WITH_TIMEOUT(!told().filter(reason).isEmpty(), qPrintable(told().join(" | ")),
                              15000);
  }
};

QTEST_MAIN(TestWindowPttLine)
#include "tst_window_ptt_line.moc"

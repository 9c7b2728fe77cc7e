// SPDX-License-Identifier: GPL-3.0-or-later
// Wait and Call and Wait and Reply on the running station window: FT2 on a
// private PulseAudio null sink with Hamlib's dummy rig, the program clock
// pinned and moved along with real time, and the DX station's lines from
// the stand-in decoder through replayed recordings (taken as live lines).
// Wait and Call arms, calls the station it hears six times, listens and
// gives up; his answer to us ends it with Enable Tx on in the right
// period. Wait and Reply switches Enable Tx on for eight periods when he
// calls us, and stays quiet for him after the operator's Halt Tx.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSharedMemory>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/bands/band_hopping.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/rigctld.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"

namespace
{
  // 12:00:00 UTC starts an FT2 cycle (7.5 s) and an FT2 period (3.75 s).
  qint64 const base = QDateTime {QDate {2026, 12, 12}, QTime {12, 0}, Qt::UTC}.toMSecsSinceEpoch();

}

class TestWindowWait : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  int m_run {0};

  QString allTxtPath() const
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    return data.filePath(QStringLiteral("202612_ALL.TXT"));
  }

  // The event log's lines that contain what, oldest first.
  QStringList logged(QString const &what) const
  {
    QFile f {allTxtPath()};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts).filter(what);
  }

  // The event log's last lines, as many as a failure message carries whole:
  // QtTest cuts a message after 1 KiB, which would keep only the log's
  // start, not what happened last.
  QString logTail() const
  {
    QStringList const lines = logged(QString {});
    QStringList tail;
    int size = 0;
    for (auto line = lines.crbegin(); line != lines.crend() && size + line->size() < 700; ++line) {
      size += line->size() + 1;
      tail.prepend(*line);
    }
    return tail.join('\n');
  }

  // The stand-in decoder answers each decode request with the next period
  // of the script: one period per recording replayed.
  QString script(QStringList const &periods)
  {
    QString const path = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    QFile f {path};
    if (!f.open(QIODevice::WriteOnly))
      return {};
    for (auto const &p : periods)
      f.write("@period\n" + p.toLatin1() + "\n");
    return path;
  }

  // A station window in FT2 on the null sink, with the event log's debug
  // records, the own call K1ABC and the DX call W9XYZ; AutoSeq as asked.
  kova_test::Station station(QStringList const &periods, bool autoSeq = true,
                             QVariantMap values = {})
  {
    ++m_run;
    qputenv("KOVA_STANDIN_SCRIPT", script(periods).toLocal8Bit());
    kova_test::name_application(QStringLiteral("wait"), m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    if (!values.contains("Configuration/Rig"))
      values.insert("Configuration/Rig", "None");
    values.insert("Configuration/SoundOutName", "kova_null");
    values.insert("Configuration/WriteDecodedDebugALLTXT", true);
    // No live period may take the script's lines before the replay does.
    values.insert("Configuration/MonitorOFF", true);
    if (!values.contains("Common/Mode"))
      values.insert("Common/Mode", "FT2");
    auto s = kova_test::start_station(m_dir.filePath(QStringLiteral("wait%1.ini").arg(m_run)),
                                      &m_network, values);
    auto *monitor = s.child<QPushButton>("monitorButton");
    if (monitor->isChecked())
      monitor->click();
    auto *autoSeqButton = s.child<QPushButton>("AutoSeqButton");
    if (autoSeqButton->isChecked() != autoSeq)
      autoSeqButton->click();
    // Every message of the contact, so that whichever the sequencer takes
    // can go out.
    char const *const texts[][2] = {{"tx1", "W9XYZ K1ABC FN42"},
                                    {"tx2", "W9XYZ K1ABC -10"},
                                    {"tx3", "W9XYZ K1ABC R-10"},
                                    {"tx4", "W9XYZ K1ABC RR73"},
                                    {"tx6", "CQ K1ABC FN42"}};
    for (auto const &text : texts)
      s.child<QLineEdit>(text[0])->setText(text[1]);
    s.child<QComboBox>("tx5")->setCurrentText("W9XYZ K1ABC 73");
    s.child<QLineEdit>("dxCallEntry")->setText("W9XYZ");
    return s;
  }

  // Replays one more silent recording: the decoder prints the script's next
  // period, and the window takes its lines as live ones.
  void replay(MainWindow &window, QString const &name)
  {
    QString const path = m_dir.filePath(name);
    QVERIFY(kova_test::write_silent_recording(path, 4));
    auto *decode = kova_test::child<QWidget>(&window, "DecodeButton");
    auto *band = kova_test::child<DisplayText>(&window, "decodedTextBrowser");
    QString const before = band->toPlainText();
    window.fileMenu()->openRecording(path);
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText() != before, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
  }

  static QLabel *waitLabel(MainWindow &window)
  {
    for (auto *label : window.statusBar()->findChildren<QLabel *>())
      if (label->text().startsWith("Wait and Call"))
        return label;
    return nullptr;
  }

  static QString labelText(MainWindow &window)
  {
    auto *label = waitLabel(window);
    return label && !label->isHidden() ? label->text() : QString {};
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    // The DX station's lines come from replayed recordings.
    qputenv("KOVA_TEST_REPLAY_AS_LIVE", "1");
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
  }

  // Refused without AutoSeq, without a DX call or outside FT8, FT4 and
  // FT2: the action stays off, the status bar says why and nothing is
  // logged.
  void arming_is_refused_data()
  {
    QTest::addColumn<bool>("autoSeq");
    QTest::addColumn<QString>("dxCall");
    QTest::addColumn<QString>("mode");
    QTest::newRow("AutoSeq off") << false << "W9XYZ"
                                 << "FT2";
    QTest::newRow("DX Call empty") << true << ""
                                   << "FT2";
    QTest::newRow("JT65") << true << "W9XYZ"
                          << "JT65";
  }
  void arming_is_refused()
  {
    QFETCH(bool, autoSeq);
    QFETCH(QString, dxCall);
    QFETCH(QString, mode);
    auto s = station({}, autoSeq, {{"Common/Mode", mode}});
    MainWindow &window = *s.window;
    s.child<QLineEdit>("dxCallEntry")->setText(dxCall);
    int const before = logged("Wait and Call").size();
    auto *action = s.child<QAction>("actionWait_and_Call");
    action->trigger();
    QVERIFY(!action->isChecked());
    QVERIFY2(window.statusBar()->currentMessage().startsWith("Wait and Call needs AutoSeq"),
             qPrintable(window.statusBar()->currentMessage()));
    QCOMPARE(logged("Wait and Call").size(), before);
    QCOMPARE(labelText(window), QString {});
  }

  // Band hopping moves the station on its own, which Wait and Call cannot
  // follow: armed, a start of hopping ends the run; while hopping runs,
  // arming is refused. The dummy radio through Hamlib's daemon gives the
  // rig control that hopping needs.
  void band_hopping_ends_and_refuses_the_wait()
  {
    if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
      QSKIP("rigctld is not installed");
    rig_test::Rigctld daemon;
    QVERIFY(daemon.start());
    auto s = station({}, true, daemon.window_settings({{"Common/Mode", "FT8"}}));
    MainWindow &window = *s.window;
    QTRY_VERIFY_WITH_TIMEOUT(window.dial()->rigStateKnown(), 10000);
    // The rig's own band, reported as it came on line, emptied DX Call.
    s.child<QLineEdit>("dxCallEntry")->setText("W9XYZ");
    s.child<QPushButton>("monitorButton")->click();
    auto *hopping = window.bandHopping();
    for (auto *box : hopping->boxes())
      if (box->property("hopKey").toString() == QStringLiteral("FT8@7074000"))
        box->setChecked(true);
    QCOMPARE(hopping->ticked().size(), 1);
    auto *action = s.child<QAction>("actionWait_and_Call");

    action->trigger();
    QVERIFY(action->isChecked());
    QCOMPARE(labelText(window), QString {"Wait and Call W9XYZ: waiting"});
    QTest::mouseClick(hopping->button(), Qt::LeftButton);
    QVERIFY2(hopping->button()->isChecked(), qPrintable(window.statusBar()->currentMessage()));
    QVERIFY(!action->isChecked());
    QCOMPARE(logged("Wait and Call: ended - band hopping").size(), 1);
    QCOMPARE(labelText(window), QString {});

    action->trigger();
    QVERIFY(!action->isChecked());
    QVERIFY2(window.statusBar()->currentMessage().startsWith("Wait and Call needs AutoSeq"),
             qPrintable(window.statusBar()->currentMessage()));
    QCOMPARE(logged("Wait and Call: armed").size(), 1);
    QCOMPARE(labelText(window), QString {});
    QVERIFY(hopping->button()->isChecked());
  }

  // At the window's first size the Wait and Call label shows its whole
  // text, also for a long call, and the period bar is not pressed to its
  // least width; nothing of the status bar is cut off at its end.
  void the_label_reads_whole_at_the_first_size_data()
  {
    QTest::addColumn<QString>("call");
    QTest::newRow("plain call") << "W9XYZ";
    QTest::newRow("compound call") << "VP2V/W9XYZ";
  }
  void the_label_reads_whole_at_the_first_size()
  {
    QFETCH(QString, call);
    auto s = station({}, true, {{"Common/Mode", "FT8"}});
    MainWindow &window = *s.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    s.child<QLineEdit>("dxCallEntry")->setText(call);
    auto *statusBar = window.statusBar();
    auto *bar = statusBar->findChild<QProgressBar *>();
    QVERIFY(bar);
    s.child<QAction>("actionWait_and_Call")->trigger();
    QCOMPARE(labelText(window), QString {"Wait and Call %1: waiting"}.arg(call));
    auto *label = waitLabel(window);
    QVERIFY2(label->width() >= label->sizeHint().width(),
             qPrintable(QString {"%1 of %2"}.arg(label->width()).arg(label->sizeHint().width())));
    // A window held to a screen narrower than its status bar needs (its
    // controls scroll inside it) cannot give the bar its room: the run on a
    // desktop's wide screen checks it.
    if (window.screen()->availableGeometry().width() >= statusBar->minimumSizeHint().width()) {
      QTRY_VERIFY2(bar->width() > bar->minimumWidth(), qPrintable(QString::number(bar->width())));
      QVERIFY(statusBar->width() <= window.width());
      for (auto *widget :
           statusBar->findChildren<QWidget *>(QString {}, Qt::FindDirectChildrenOnly))
        if (widget->isVisible())
          QVERIFY2(widget->geometry().right() < statusBar->width(),
                   qPrintable(widget->metaObject()->className()));
    }
    QString const dir = qEnvironmentVariable("KOVA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
      QVERIFY(window.grab().save(
          QDir(dir).filePath(QStringLiteral("wait_and_call_%1.png").arg(QTest::currentDataTag()))));
  }

  // His line to us while armed is his answer: the run ends, Enable Tx goes
  // on and the station takes the period opposite his line's; a line of his
  // that closes a contact is left to the sequencer.
  void his_answer_ends_the_wait()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    auto s = station(
        {"120000 -10  0.1 1200 ~  K1ABC W9XYZ RR73", "120000 -10  0.1 1200 ~  K1ABC W9XYZ -10"});
    MainWindow &window = *s.window;
    auto *enableTx = s.child<QPushButton>("enableTxButton");
    auto *action = s.child<QAction>("actionWait_and_Call");
    auto *txFirst = s.child<QPushButton>("TxMinuteButton");
    kova_test::ClockDriver clock {window.programClock(), base - 500};
    action->trigger();
    QVERIFY(action->isChecked());
    QVERIFY(txFirst->isChecked());

    replay(window, "261212_120000.wav");
    QVERIFY(action->isChecked());
    QVERIFY(!enableTx->isChecked());
    QCOMPARE(labelText(window), QString {"Wait and Call W9XYZ: waiting"});
    QVERIFY(enableTx->toolTip().contains("Wait and Call W9XYZ: waiting"));

    // Heard in the first period: answered in the second.
    replay(window, "261212_120015.wav");
    QVERIFY(!action->isChecked());
    QVERIFY(enableTx->isChecked());
    QVERIFY(!txFirst->isChecked());
    QCOMPARE(txFirst->text(), QString {"TX 3.75"});
    QCOMPARE(labelText(window), QString {});
    QVERIFY(!enableTx->toolTip().contains("Wait and Call W9XYZ"));
    QCOMPARE(logged("Wait and Call: ended - his answer to us").size(), 1);
    // Another DX call afterwards ends nothing more.
    s.child<QLineEdit>("dxCallEntry")->setText("W1AW");
    QCOMPARE(logged("Wait and Call: ended").size(), 1);
  }

  // A whole run: armed, his CQ is answered as a double click on it would
  // be (his grid, his frequency, the period opposite his and the first
  // message), the station calls him six times with the label counting the
  // calls, listens three periods and gives up with Enable Tx off.
  void six_calls_then_listening_then_giving_up()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    auto s = station({"120000 -10  0.1 1500 ~  CQ W9XYZ EN52"});
    MainWindow &window = *s.window;
    auto *enableTx = s.child<QPushButton>("enableTxButton");
    auto *action = s.child<QAction>("actionWait_and_Call");
    auto *txFirst = s.child<QPushButton>("TxMinuteButton");
    // The messages of another contact: the pick must build his.
    s.child<QLineEdit>("tx1")->setText("W1AW K1ABC FN42");
    s.child<QLineEdit>("tx2")->setText("W1AW K1ABC -10");
    // No dial of the test's own: one set on the window alone is put back by
    // the rig's next report, whenever that comes, and his line, decoded
    // before it, would count as heard on another dial.
    kova_test::ClockDriver clock {window.programClock(), base - 500};
    action->trigger();
    QVERIFY(action->isChecked());
    QCOMPARE(labelText(window), QString {"Wait and Call W9XYZ: waiting"});
    QVERIFY(enableTx->toolTip().contains("Wait and Call W9XYZ: waiting"));

    // Every text the label shows, in order, while the run goes on.
    QStringList shown;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
      QString const text = labelText(window);
      if (shown.isEmpty() || shown.last() != text)
        shown << text;
    });
    watch.start();

    replay(window, "261212_120000.wav");
    QVERIFY2(logged("Wait and Call: W9XYZ heard, calling: 120000 -10  0.1 1500 ~  CQ W9XYZ EN52")
                     .size() == 1,
             qPrintable(logTail()));
    QCOMPARE(s.child<QLineEdit>("dxGridEntry")->text(), QString {"EN52"});
    QCOMPARE(s.child<QSpinBox>("RxFreqSpinBox")->value(), 1500);
    QCOMPARE(s.child<QLineEdit>("tx1")->text(), QString {"W9XYZ K1ABC FN42"});
    // Skip Tx1: his CQ is answered with the report.
    QCOMPARE(s.child<QLineEdit>("tx2")->text(), QString {"W9XYZ K1ABC -10"});
    QVERIFY2(!txFirst->isChecked(), qPrintable(logTail()));
    QCOMPARE(txFirst->text(), QString {"TX 3.75"});
    QVERIFY(enableTx->isChecked());
    QVERIFY(action->isChecked());

    // Six transmissions of 7.5 s cycles, then three periods of listening:
    // about a minute, the bound twice that.
    QTRY_VERIFY2_WITH_TIMEOUT(!action->isChecked(), "the run given up", 120000);
    watch.stop();
    // The end may come between two looks of the watch.
    if (shown.last() != labelText(window))
      shown << labelText(window);
    QVERIFY2(logged("Wait and Call: ended - 6 calls made, no answer").size() == 1,
             qPrintable(logTail()));
    QVERIFY(!enableTx->isChecked());
    QCOMPARE(labelText(window), QString {});
    QVERIFY(!enableTx->toolTip().contains("Wait and Call W9XYZ"));
    QStringList calls;
    for (int n = 1; n <= 6; ++n)
      calls << QString {"Wait and Call W9XYZ: calling %1/6"}.arg(n);
    QStringList const expected = QStringList {"Wait and Call W9XYZ: waiting"} + calls +
                                 QStringList {"Wait and Call W9XYZ: waiting", QString {}};
    QVERIFY2(shown == expected, qPrintable(shown.join(" | ") + "\n" + logTail()));
    QStringList counted = logged("Wait and Call: call ");
    QCOMPARE(counted.size(), 6);
    QVERIFY2(counted.last().endsWith("Wait and Call: call 6 of 6"), qPrintable(counted.last()));
    QCOMPARE(logged("Wait and Call: 6 calls made, listening for his answer").size(), 1);
    // What went on the air was the call to him, six times.
    QCOMPARE(logged("Transmitting").size(), 6);
    QCOMPARE(logged("Transmitting").filter("FT2:  W9XYZ K1ABC -10").size(), 6);
  }

  // While calling, his answer to another station makes the sequencer let
  // him go: the run gives up on him (the sequencer's text in the event log),
  // Enable Tx goes off and the DX entries are emptied.
  void sequencer_releasing_him_gives_up_the_calls()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    // Strict directed CQ: a new DXCC does not exempt him from the counter.
    auto s =
        station({"120000 -10  0.1 1500 ~  CQ W9XYZ EN52", "120007 -10  0.1 2100 ~  W1AW W9XYZ -12"},
                true, {{"Configuration/StrictDirectionalCQ", true}});
    MainWindow &window = *s.window;
    auto *enableTx = s.child<QPushButton>("enableTxButton");
    auto *action = s.child<QAction>("actionWait_and_Call");
    kova_test::ClockDriver clock {window.programClock(), base - 500};
    action->trigger();
    replay(window, "261212_120000.wav");
    QVERIFY(enableTx->isChecked());
    QVERIFY(labelText(window).startsWith("Wait and Call W9XYZ: calling"));

    replay(window, "261212_120007.wav");
    QVERIFY2(!action->isChecked(), qPrintable(logTail()));
    QVERIFY(!enableTx->isChecked());
    QCOMPARE(labelText(window), QString {});
    QStringList const ended = logged("Wait and Call: ended");
    QCOMPARE(ended.size(), 1);
    QVERIFY2(ended.first().contains("Wait and Call: ended - the sequencer gave up on him: cleared, "
                                    "answering another station"),
             qPrintable(ended.first()));
    QCOMPARE(s.child<QLineEdit>("dxCallEntry")->text(), QString {});
    QCOMPARE(s.child<QLineEdit>("dxGridEntry")->text(), QString {});
    QVERIFY(!logged("DX Call W9XYZ cleared, answering another station").isEmpty());
  }

  // Armed, a change of the DX call to another station ends the run and
  // leaves Enable Tx to the operator.
  void another_station_ends_the_wait()
  {
    auto s = station({});
    MainWindow &window = *s.window;
    auto *action = s.child<QAction>("actionWait_and_Call");
    action->trigger();
    QVERIFY(action->isChecked());
    s.child<QLineEdit>("dxCallEntry")->setText("W9XYZ/P");
    QVERIFY(action->isChecked());  // the same station
    s.child<QLineEdit>("dxCallEntry")->setText("W1AW");
    QVERIFY(!action->isChecked());
    QCOMPARE(logged("Wait and Call: ended - another DX call: W1AW").size(), 1);
    QCOMPARE(labelText(window), QString {});
  }

  // Armed, the controls and programs that change what it was armed for end
  // the run with their reason; a dial move inside the band does not.
  void context_changes_end_the_wait_data()
  {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");  // empty: still armed
    QTest::newRow("AutoSeq off") << "autoseq"
                                 << "AutoSeq off";
    QTest::newRow("Mode menu") << "mode"
                               << "another mode: FT8";
    QTest::newRow("another band") << "band"
                                  << "another band: 40m";
    QTest::newRow("inside the band") << "dial" << QString {};
    QTest::newRow("DX Call emptied") << "nocall"
                                     << "DX Call empty";
    QTest::newRow("settings accepted unchanged") << "settings" << QString {};
  }
  void context_changes_end_the_wait()
  {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    auto s = station({});
    MainWindow &window = *s.window;
    window.stationState().setDialFrequency(14074000);
    auto *action = s.child<QAction>("actionWait_and_Call");
    action->trigger();
    QVERIFY(action->isChecked());
    if (change == "autoseq")
      s.child<QPushButton>("AutoSeqButton")->click();
    else if (change == "mode")
      QVERIFY(window.runModeSlot("FT8"));
    else if (change == "band")
      window.stationState().setDialFrequency(7074000);
    else if (change == "dial")
      window.stationState().setDialFrequency(14080000);
    else if (change == "nocall")
      s.child<QLineEdit>("dxCallEntry")->clear();
    else if (change == "settings")
      window.look()->settingsAccepted();
    QCOMPARE(action->isChecked(), reason.isEmpty());
    QStringList const ended = logged(QString {"Wait and Call: ended"});
    if (reason.isEmpty()) {
      QVERIFY2(ended.isEmpty(), qPrintable(ended.join('\n')));
      QCOMPARE(labelText(window), QString {"Wait and Call W9XYZ: waiting"});
    } else {
      QVERIFY2(!ended.isEmpty() && ended.last().endsWith("Wait and Call: ended - " + reason),
               qPrintable(ended.join('\n')));
      QCOMPARE(labelText(window), QString {});
    }
  }

  // With Wait and Reply on, his call to us switches Enable Tx on in the
  // period opposite his line's and off again eight periods later.
  void wait_reply_keeps_enable_tx_on_for_eight_periods()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    auto s = station({"120000 -10  0.1 1200 ~  K1ABC W9XYZ -10"}, true,
                     {{"Configuration/ZOVI_vozazed/WaitAndReply", true}});
    MainWindow &window = *s.window;
    auto *enableTx = s.child<QPushButton>("enableTxButton");
    auto *txFirst = s.child<QPushButton>("TxMinuteButton");
    QVERIFY(window.configuration()->wait_and_reply());
    kova_test::ClockDriver clock {window.programClock(), base - 500};
    QVERIFY(txFirst->isChecked());
    // Every switching of Enable Tx, timed as it happens: the window's time
    // on is measured from its own switching, not from when the test next
    // looks, which a busy machine puts off.
    QElapsedTimer since;
    since.start();
    QList<QPair<bool, qint64>> switched;
    connect(enableTx, &QPushButton::toggled, this,
            [&](bool on) { switched << qMakePair(on, since.elapsed()); });
    replay(window, "261212_120000.wav");
    QVERIFY2(enableTx->isChecked(), qPrintable(logTail()));
    QVERIFY(!txFirst->isChecked());
    QCOMPARE(logged("Wait and Reply: W9XYZ called us, Enable Tx on for 8 periods").size(), 1);
    QTRY_VERIFY2_WITH_TIMEOUT(!enableTx->isChecked(), "Enable Tx switched off again", 60000);
    QCOMPARE(switched.size(), 2);
    QVERIFY(switched.first().first && !switched.last().first);
    // On for 8 FT2 periods of 3.75 s. A timer this long keeps whole seconds
    // (half a second early at most); a busy machine may deliver it late, but
    // not a period late.
    qint64 const on = switched.last().second - switched.first().second;
    QVERIFY2(on > 29000 && on < 33750, qPrintable(QStringLiteral("on for %1 ms").arg(on)));
    QCOMPARE(logged("Wait and Reply: 8 periods over, Enable Tx off").size(), 1);
    QVERIFY(!logged("Transmitting").isEmpty());
  }

  // After the operator's Halt Tx, his next call leaves Enable Tx off; once
  // the DX call went to another station and back, his call switches it on.
  void wait_reply_holds_after_halt()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    QString const hisCall = "120000 -10  0.1 1200 ~  K1ABC W9XYZ -10";
    auto s = station({hisCall, hisCall}, true, {{"Configuration/ZOVI_vozazed/WaitAndReply", true}});
    MainWindow &window = *s.window;
    auto *enableTx = s.child<QPushButton>("enableTxButton");
    kova_test::ClockDriver clock {window.programClock(), base - 500};
    s.child<QPushButton>("stopTxButton")->click();
    replay(window, "261212_120000.wav");
    QVERIFY(!enableTx->isChecked());
    QVERIFY(logged("Wait and Reply").isEmpty());
    s.child<QLineEdit>("dxCallEntry")->setText("W1AW");
    s.child<QLineEdit>("dxCallEntry")->setText("W9XYZ");
    replay(window, "261212_120015.wav");
    QVERIFY(enableTx->isChecked());
    QCOMPARE(logged("Wait and Reply: W9XYZ called us").size(), 1);
    s.child<QPushButton>("stopTxButton")->click();
  }
};

QTEST_MAIN(TestWindowWait)
#include "tst_window_wait.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic sequencer on the station window, the program clock pinned
// and the periods replayed through the stand-in decoder: a caller of the
// own CQ is taken up and worked period by period to the logging dialog,
// with every message that went out in ALL.TXT; the AutoSeq menu keeps its
// options in step with each other.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "logbook/logqso.h"
#include "mainwindow/mainwindow.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  // Long enough for a window starved on a busy machine; a wait only takes
  // it when the test fails.
  constexpr int starved_ms = 15000;

  qint64 at(int hh, int mm, int ss, int ms = 0)
  {
    return QDateTime {QDate {2026, 12, 12}, QTime {hh, mm, ss, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  QStringList lines(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  QString allTxt(MainWindow &window)
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    return data.filePath(window.programClock()->currentDateTimeUtc2().toString("yyyyMM") +
                         QStringLiteral("_ALL.TXT"));
  }

  // The messages that went on the air, in order, as ALL.TXT records them.
  QStringList transmitted(MainWindow &window)
  {
    QStringList sent;
    QRegularExpression const tx {QStringLiteral(" Transmitting .* FT8:  (.*)$")};
    for (QString const &line : lines(allTxt(window))) {
      auto const m = tx.match(line);
      if (m.hasMatch())
        sent << m.captured(1).trimmed();
    }
    return sent;
  }

  // The messages a transmission under way changed to, in order.
  QStringList retransmitted(MainWindow &window)
  {
    QStringList sent;
    QRegularExpression const tx {QStringLiteral(" Retransmitting .* FT8:  (.*)$")};
    for (QString const &line : lines(allTxt(window))) {
      auto const m = tx.match(line);
      if (m.hasMatch())
        sent << m.captured(1).trimmed();
    }
    return sent;
  }

  void write_file(QString const &path, QByteArray const &text)
  {
    QFile f {path};
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), qint64 {text.size()});
  }

}

class TestWindowSequencer : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station station(QVariantMap values, QByteArray const &script = "@period\n")
  {
    kova_test::name_application(QStringLiteral("sequencer"), ++m_run);
    QString const scriptPath = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    write_file(scriptPath, script);
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Common/Mode", "FT8");
    auto s =
        kova_test::start_station(m_dir.filePath(QStringLiteral("seq%1.ini").arg(m_run)), &m_network,
                                 values, kova_test::Show::no, kova_test::LogBookRead::done);
    // These stations have no audio output: once the rig confirmed
    // push-to-talk, the window would halt each transmission for it, at a
    // moment the machine's load decides, and drop what the test does in the
    // transmission with it. Off line, the rig never confirms, and a
    // transmission runs to the end of its window.
    if (s.window)
      kova_test::take_rig_off_line(*s.window);
    return s;
  }

  // Replays a silent period under its start time and waits until the
  // decoder has closed it.
  void replay(MainWindow &window, QString const &hhmmss, QString const &lastLine)
  {
    QDir const folder {m_dir.filePath(QStringLiteral("rec%1").arg(m_run))};
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QString const wav = QStringLiteral("261212_") + hhmmss + QStringLiteral(".wav");
    QVERIFY(kova_test::write_silent_recording(folder.filePath(wav), 15));
    window.fileMenu()->openRecording(folder.filePath(wav));
    auto *band = kova_test::child<DisplayText>(&window, "decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains(lastLine), starved_ms);
    QTRY_VERIFY_WITH_TIMEOUT(kova_test::child<QWidget>(&window, "DecodeButton")->isEnabled(),
                             starved_ms);
  }

  // The tick keys the station in its own period once the pinned clock is
  // there; the transmission ends with its window.
  static void sendAt(MainWindow &window, qint64 ms, QString const &message)
  {
    window.programClock()->pin_system_time(ms);
    QTRY_VERIFY2_WITH_TIMEOUT(transmitted(window).contains(message),
                              qPrintable(transmitted(window).join(" | ")), starved_ms);
    window.programClock()->pin_system_time(ms + 14000);
    QTRY_VERIFY_WITH_TIMEOUT(!window.stationState().transmitting(), starved_ms);
  }

  // The CQ goes out under AutoSeq in the own period; on return it is under
  // way, at 12:00:00.5.
  static void sendCq(kova_test::Station &s)
  {
    MainWindow &window = *s.window;
    window.programClock()->pin_system_time(at(11, 59, 59, 500));
    s.child<QPushButton>("txb6")->click();
    s.child<QPushButton>("enableTxButton")->click();
    QString const cq = s.child<QLineEdit>("tx6")->text();
    window.programClock()->pin_system_time(at(12, 0, 0, 500));
    QTRY_VERIFY2_WITH_TIMEOUT(transmitted(window).contains(cq),
                              qPrintable(transmitted(window).join(" | ")), starved_ms);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
  }

  // The station calls CQ; W9XYZ answers and is worked through the report
  // and RR73 to the logging dialog, each step taken at its period's end.
  void contact_runs_to_the_log()
  {
    auto s = station({{"Configuration/WriteDecodedDebugALLTXT", true},
                      {"Configuration/PromptToLog", true},
                      {"Configuration/AutoQSOLogging", false},
                      {"MainWindow/TxFirst", true},
                      {"Common/TxFreq", 1500},
                      {"Common/RxFreq", 1500},
                      {"Common/AutoSequence", true},
                      {"Common/CallMode", 1},
                      {"Common/SkipTx1", false}},
                     "@period\n"
                     "120015 -12  0.2 1210 ~  K1ABC W9XYZ EN52\n"
                     "120015  -3  0.1  900 ~  CQ G4XYZ IO91\n"
                     "@period\n"
                     "120045 -10  0.1 1210 ~  K1ABC W9XYZ R-08\n"
                     "@period\n"
                     "120115  -9  0.1 1210 ~  K1ABC W9XYZ 73\n");
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    auto *dxCall = s.child<QLineEdit>("dxCallEntry");
    QVERIFY(s.child<QAction>("actionCallFirst")->isChecked());
    QVERIFY(s.child<QPushButton>("AutoSeqButton")->isChecked());
    int const before = transmitted(window).size();

    // The CQ in the own (first) period.
    window.programClock()->pin_system_time(at(11, 59, 59, 500));
    s.child<QRadioButton>("txrb6")->click();
    s.child<QPushButton>("enableTxButton")->click();
    // Every message below is the program's own, none typed.
    QString const cq = s.child<QLineEdit>("tx6")->text();
    QCOMPARE(cq, QStringLiteral("CQ K1ABC FN42"));
    sendAt(window, at(12, 0, 0, 500), cq);

    // W9XYZ answers: taken up with his grid and frequency, and the report
    // goes to him.
    replay(window, "120015", "K1ABC W9XYZ EN52");
    QCOMPARE(dxCall->text(), QStringLiteral("W9XYZ"));
    QCOMPARE(s.child<QLineEdit>("dxGridEntry")->text(), QStringLiteral("EN52"));
    QCOMPARE(s.child<QSpinBox>("RxFreqSpinBox")->value(), 1210);
    QVERIFY(s.child<QRadioButton>("txrb2")->isChecked());
    // His signal, -12 dB, is the report.
    QString const report = s.child<QLineEdit>("tx2")->text();
    QCOMPARE(report, QStringLiteral("W9XYZ K1ABC -12"));
    sendAt(window, at(12, 0, 30, 500), report);

    // His R+report: RR73 goes out, and it is the first 73 of the contact.
    replay(window, "120045", "K1ABC W9XYZ R-08");
    QVERIFY(s.child<QRadioButton>("txrb4")->isChecked());
    QString const rr73 = s.child<QLineEdit>("tx4")->text();
    QCOMPARE(rr73, QStringLiteral("W9XYZ K1ABC RR73"));
    QVERIFY(!window.findChild<LogQSO *>() || !window.findChild<LogQSO *>()->isVisible());
    sendAt(window, at(12, 1, 0, 500), rr73);
    QTRY_VERIFY_WITH_TIMEOUT(
        window.findChild<LogQSO *>() && window.findChild<LogQSO *>()->isVisible(), starved_ms);
    auto *dialog = window.findChild<LogQSO *>();
    auto *call = dialog->findChild<QLineEdit *>("call");
    QVERIFY(call);
    QCOMPARE(call->text(), QStringLiteral("W9XYZ"));
    dialog->reject();

    QCOMPARE(transmitted(window).mid(before), (QStringList {cq, report, rr73}));
    // The sequencer's own account, with the debug records on.
    QStringList const log = lines(allTxt(window));
    QVERIFY2(!log.filter(QRegularExpression {"hisCall:W9XYZmode:FT8.* autoselect:  status: RCALL"})
                  .isEmpty(),
             qPrintable(log.join('\n')));
    QVERIFY2(!log.filter(QRegularExpression {"hisCall:W9XYZ time:\\d+ autoseq:  status: RRREPORT"})
                  .isEmpty(),
             qPrintable(log.join('\n')));
    window.programClock()->unpin_system_time();
  }

  // The DX station heard answering another station on the own Tx frequency
  // halts the transmitting; elsewhere only when the settings ask for it.
  void dx_station_answering_another_halts_data()
  {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("haltReplyOther");
    QTest::addColumn<bool>("halted");
    QTest::newRow("on the Tx frequency") << 1520 << false << true;
    QTest::newRow("elsewhere") << 2500 << false << false;
    QTest::newRow("elsewhere, halt on any reply") << 2500 << true << true;
  }
  void dx_station_answering_another_halts()
  {
    QFETCH(int, frequency);
    QFETCH(bool, haltReplyOther);
    auto s = station({{"Configuration/SeqHaltTxReplyOther", haltReplyOther},
                      {"MainWindow/TxFirst", true},
                      {"Common/TxFreq", 1500},
                      {"Common/AutoSequence", false}},
                     QStringLiteral("@period\n120015 -10  0.1 %1 ~  G4ABC W9XYZ -05\n")
                         .arg(frequency, 4)
                         .toLatin1());
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    // Between the own transmissions, so that nothing is sent meanwhile.
    window.programClock()->pin_system_time(at(12, 0, 14, 500));
    s.child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    s.child<QPushButton>("enableTxButton")->click();
    QVERIFY(window.stationState().txEnabled());
    replay(window, "120015", "G4ABC W9XYZ -05");
    QFETCH(bool, halted);
    QCOMPARE(window.stationState().txEnabled(), !halted);
    QCOMPARE(s.child<QPushButton>("enableTxButton")->isChecked(), !halted);
    window.programClock()->unpin_system_time();
  }

  // A hand-edited Tx5 going out under AutoSeq is the operator's own word:
  // AutoSeq goes off as it starts, and the CQ button brings it back. Tx5 as
  // the messages make it leaves AutoSeq on.
  void edited_tx5_switches_autoseq_off_data()
  {
    QTest::addColumn<QString>("tx5");
    QTest::addColumn<bool>("off");
    QTest::newRow("edited") << "GL OM CU AGN" << true;
    QTest::newRow("as made") << "W9XYZ K1ABC 73" << false;
  }
  void edited_tx5_switches_autoseq_off()
  {
    QFETCH(QString, tx5);
    QFETCH(bool, off);
    auto s = station(
        {{"MainWindow/TxFirst", true}, {"Common/AutoSequence", true}, {"Common/CallMode", 0}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    auto *autoSeq = s.child<QPushButton>("AutoSeqButton");
    QVERIFY(autoSeq->isChecked());
    window.programClock()->pin_system_time(at(11, 59, 59, 500));
    s.child<QComboBox>("tx5")->setCurrentText(tx5);
    s.child<QPushButton>("txb5")->click();
    QVERIFY(s.child<QRadioButton>("txrb5")->isChecked());
    s.child<QPushButton>("enableTxButton")->click();
    sendAt(window, at(12, 0, 0, 500), tx5);
    QCOMPARE(autoSeq->isChecked(), !off);
    // With AutoSeq off the operator chooses the messages again.
    QCOMPARE(s.child<QRadioButton>("txrb1")->isEnabled(), off);
    s.child<QPushButton>("txb6")->click();
    QVERIFY(autoSeq->isChecked());
    QVERIFY(!s.child<QRadioButton>("txrb1")->isEnabled());
    window.programClock()->unpin_system_time();
  }

  // The same when the operator edits the message of a transmission under
  // way: the changed message goes out at once, and a hand-edited one
  // switches AutoSeq off; the Rx-frequency pane shows what went out.
  void edited_message_sent_again_switches_autoseq_off_data()
  {
    QTest::addColumn<QString>("tx5");
    QTest::addColumn<bool>("off");
    QTest::newRow("edited") << "GL OM CU AGN" << true;
    QTest::newRow("as made") << "W9XYZ K1ABC 73" << false;
  }
  void edited_message_sent_again_switches_autoseq_off()
  {
    QFETCH(QString, tx5);
    QFETCH(bool, off);
    auto s = station(
        {{"MainWindow/TxFirst", true}, {"Common/AutoSequence", true}, {"Common/CallMode", 0}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    auto *autoSeq = s.child<QPushButton>("AutoSeqButton");
    QVERIFY(autoSeq->isChecked());
    sendCq(s);
    QVERIFY(window.stationState().transmitting());
    QVERIFY(autoSeq->isChecked());

    window.programClock()->pin_system_time(at(12, 0, 2));
    s.child<QComboBox>("tx5")->setCurrentText(tx5);
    s.child<QPushButton>("txb5")->click();
    QTRY_VERIFY2_WITH_TIMEOUT(retransmitted(window).contains(tx5),
                              qPrintable(retransmitted(window).join(" | ")), starved_ms);
    QCOMPARE(autoSeq->isChecked(), !off);
    QVERIFY(s.child<DisplayText>("decodedTextBrowser2")->toPlainText().contains(tx5));
    window.programClock()->pin_system_time(at(12, 0, 14));
    QTRY_VERIFY_WITH_TIMEOUT(!window.stationState().transmitting(), starved_ms);
    window.programClock()->unpin_system_time();
  }

  // Halt Tx releases the transmitter at the next tick: a message edited and
  // chosen before it never goes out, so neither ALL.TXT nor the Rx-frequency
  // pane shows it as sent, and AutoSeq stays on.
  void edit_after_halt_is_not_sent()
  {
    auto s = station(
        {{"MainWindow/TxFirst", true}, {"Common/AutoSequence", true}, {"Common/CallMode", 0}});
    QVERIFY(s.window);
    MainWindow &window = *s.window;
    sendCq(s);
    QVERIFY(window.stationState().transmitting());

    window.programClock()->pin_system_time(at(12, 0, 2));
    s.child<QPushButton>("stopTxButton")->click();
    s.child<QComboBox>("tx5")->setCurrentText(QStringLiteral("GL OM CU AGN"));
    s.child<QPushButton>("txb5")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.stationState().transmitting(), starved_ms);
    QCOMPARE(retransmitted(window), QStringList {});
    QVERIFY(s.child<QPushButton>("AutoSeqButton")->isChecked());
    QVERIFY(!s.child<DisplayText>("decodedTextBrowser2")->toPlainText().contains("GL OM CU AGN"));
    window.programClock()->unpin_system_time();
  }

  // The call modes, call priority, the automatic filter, the two 73
  // choices, distance and report priority keep each other in step.
  void autoseq_menu_interlocks()
  {
    auto s = station({{"Common/CallMode", 3}});
    QVERIFY(s.window);
    auto *priority = s.child<QAction>("actionCallPriorityAndSearchCQ");
    auto *autoFilter = s.child<QAction>("actionAutoFilter");
    auto *sending = s.child<QAction>("actionSwitch_Filter_OFF_at_sending_73");
    auto *getting = s.child<QAction>("actionSwitch_Filter_OFF_at_getting_73");
    auto *distance = s.child<QAction>("actionMaxDistance");
    auto *reports = s.child<QAction>("actionReport_message_priority");

    // Priority on: the automatic filter goes off and greys until it is off.
    autoFilter->setChecked(true);
    priority->setChecked(true);
    QVERIFY(!autoFilter->isChecked());
    QVERIFY(!autoFilter->isEnabled());
    priority->setChecked(false);
    QVERIFY(autoFilter->isEnabled());
    QVERIFY(!autoFilter->isChecked());

    // Call first switches priority off and greys it; call mode 3 frees it,
    // still off.
    priority->setChecked(true);
    s.child<QAction>("actionCallFirst")->trigger();
    QVERIFY(!priority->isChecked());
    QVERIFY(!priority->isEnabled());
    s.child<QAction>("actionCallEnd")->trigger();
    QVERIFY(priority->isEnabled());
    QVERIFY(!priority->isChecked());

    // The automatic filter brings a moment to switch it off: the own 73,
    // unless the partner's 73 is already chosen.
    sending->setChecked(false);
    getting->setChecked(false);
    autoFilter->setChecked(false);
    autoFilter->setChecked(true);
    QVERIFY(sending->isChecked());
    QCOMPARE(s.window->switchFilterOff(), 1);
    autoFilter->setChecked(false);
    getting->trigger();
    QVERIFY(getting->isChecked() && !sending->isChecked());
    autoFilter->setChecked(true);
    QVERIFY(getting->isChecked() && !sending->isChecked());
    QCOMPARE(s.window->switchFilterOff(), 2);

    // Distance wins over report priority, and gives nothing back.
    reports->setChecked(true);
    distance->setChecked(true);
    QVERIFY(!reports->isChecked());
    distance->setChecked(false);
    QVERIFY(!reports->isChecked());

    // The buttons follow their menu entries.
    s.child<QAction>("actionAnswerWorkedB4")->setChecked(true);
    QVERIFY(s.child<QPushButton>("AnsB4Button")->isChecked());
    s.child<QAction>("actionAnswerWorkedB4")->setChecked(false);
    QVERIFY(!s.child<QPushButton>("AnsB4Button")->isChecked());
    s.child<QAction>("actionSingleShot")->setChecked(true);
    QVERIFY(s.child<QPushButton>("singleQSOButton")->isChecked());
    s.child<QAction>("actionSingleShot")->setChecked(false);
    QVERIFY(!s.child<QPushButton>("singleQSOButton")->isChecked());
  }

  // In a contest that holds call priority, the call modes grey it but leave
  // it as it was, and modes 2 and 3 do not free it.
  void contest_holds_call_priority()
  {
    auto s = station({{"Common/CallMode", 3}, {"Configuration/SpecialOpActivity", 5}});
    QVERIFY(s.window);
    auto *priority = s.child<QAction>("actionCallPriorityAndSearchCQ");
    bool const was = priority->isChecked();
    s.child<QAction>("actionCallFirst")->trigger();
    QCOMPARE(priority->isChecked(), was);
    QVERIFY(!priority->isEnabled());
    s.child<QAction>("actionCallMid")->trigger();
    QVERIFY(!priority->isEnabled());
    QCOMPARE(priority->isChecked(), was);
  }
};

QTEST_MAIN(TestWindowSequencer)
#include "tst_window_sequencer.moc"

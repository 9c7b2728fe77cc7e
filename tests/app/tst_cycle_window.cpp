// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle as the operator sees it on the station window, the program clock
// pinned: the status bar's period and Tx/Rx label, the message that goes
// out and how its transmission is logged, the guards that refuse one, the
// dial the rig reports on the label, in the Status and in ALL.TXT, a hung
// decode given up, and the new day's header in ALL.TXT.

#include <QAction>
#include <QAudioFormat>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/kovadatetime.h"
#include "core/version.h"
#include "mainwindow/mainwindow.h"
#include "network/networkmessage.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/message_boxes.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 at(int hh, int mm, int ss, int ms = 0, QDate date = {2026, 12, 12})
  {
    return QDateTime {date, QTime {hh, mm, ss, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

  QStringList lines(QString const &path)
  {
    QFile f {path};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // The month's ALL.TXT by the window's program clock.
  QString allTxt(MainWindow &window)
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    return data.filePath(window.programClock()->currentDateTimeUtc2().toString("yyyyMM") +
                         QStringLiteral("_ALL.TXT"));
  }

}

class TestCycleWindow : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  // A station window of its own: settings from the text, its own name.
  kova_test::Station start(QByteArray const &ini)
  {
    kova_test::name_application(QStringLiteral("cycle"), ++m_run);
    QString const path = m_dir.filePath(QStringLiteral("cycle-%1.ini").arg(m_run));
    QFile file {path};
    if (!file.open(QIODevice::WriteOnly))
      return {};
    file.write(ini);
    file.close();
    auto station = kova_test::start_station(path, &m_network);
    kova_test::take_rig_off_line(*station.window);
    return station;
  }

  // The rig's report of its state, as its control thread delivers it.
  static void rigReports(MainWindow &window, quint64 dial)
  {
    Transceiver::TransceiverState state;
    state.online = true;
    state.rx_frequency = dial;
    state.split = 1;
    emit window.configuration()->transceiver_update(state);
    QCOMPARE(window.stationState().dialFrequency(), dial);
  }

  // The tick's once-a-second work runs when the pinned clock enters a new
  // second.
  static void nextSecond(MainWindow &window, qint64 ms = 1000)
  {
    QVERIFY(kova_test::tick_at(window, window.programClock()->currentMSecsSinceEpoch2() + ms));
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
  }

  // The period's progress and "Receiving" show only while the station
  // listens; the bar counts the seconds of the mode's period.
  void status_bar_follows_listening()
  {
    auto station = start("[Configuration]\nMyCall=K1ABC\nMonitorOFF=true\n[Common]\nMode=FT8\n");
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    KOVADateTime *clock = window.programClock();
    clock->pin_system_time(at(12, 0, 7, 300));
    auto *bar = station.child<QProgressBar>();
    // The Tx/Rx label is the status bar's first.
    QLabel *label = nullptr;
    for (auto *l :
         bar->parentWidget()->findChildren<QLabel *>(QString {}, Qt::FindDirectChildrenOnly))
      if (!label && l->minimumWidth() == 150)
        label = l;
    QVERIFY(label);
    QCOMPARE(bar->maximum(), 15);
    QCOMPARE(bar->format(), QStringLiteral("%v/15"));

    nextSecond(window);
    QCOMPARE(label->text(), QString {});
    QCOMPARE(bar->value(), 0);

    station.child<QPushButton>("monitorButton")->click();
    nextSecond(window);  // 12:00:09.300
    QCOMPARE(label->text(), QStringLiteral("Receiving "));
    QCOMPARE(bar->value(), 9);
    nextSecond(window, 7000);  // 12:00:16.300, the next period
    QCOMPARE(bar->value(), 1);

    station.child<QPushButton>("stopButton")->click();
    nextSecond(window);
    QCOMPARE(label->text(), QString {});
    QCOMPARE(bar->value(), 0);
    clock->unpin_system_time();
  }

  // The message the form shows selected is the one sent; with debug records
  // the Transmitting lines carry the version and the switches as they are.
  void sends_the_selected_message_and_logs_the_switches()
  {
    auto station = start("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nMonitorOFF=true\n"
                         "WriteDecodedDebugALLTXT=true\nSeqHaltTxReplyOther=true\n"
                         "[MainWindow]\nTxFirst=true\n[Common]\nMode=FT8\nTxFreq="
                         "1500\nAutoSequence=true\nQuickCall=false\n"
                         "SkipTx1=true\nSingleShotQSO=false\n");
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    KOVADateTime *clock = window.programClock();
    // The first period of the cycle is the station's own.
    clock->pin_system_time(at(12, 0, 29, 500));
    station.child<QLineEdit>("tx1")->setText(QStringLiteral("W9XYZ K1ABC FN42"));
    station.child<QLineEdit>("tx6")->setText(QStringLiteral("CQ DX K1ABC FN42"));
    // The form starts with Tx6 chosen on its first tab.
    QVERIFY(station.child<QRadioButton>("txrb6")->isChecked());
    QVERIFY(!station.child<QRadioButton>("txrb1")->isChecked());

    int const before = lines(allTxt(window)).size();
    station.child<QPushButton>("enableTxButton")->click();
    nextSecond(window);  // 12:00:30.500
    QTRY_VERIFY2_WITH_TIMEOUT(lines(allTxt(window)).mid(before).join('\n').contains("Transmitting"),
                              qPrintable(lines(allTxt(window)).mid(before).join('\n')), 3000);
    QStringList const sent = lines(allTxt(window)).mid(before);
    int const first = sent.indexOf(QRegularExpression {".* Transmitting .*"});
    QVERIFY(first >= 0 && first + 2 < sent.size());
    QString const expectedHead =
        QStringLiteral("  KOVA v") + version() + revision() + QStringLiteral(" Transmitting ");
    QVERIFY2(sent[first].contains(expectedHead), qPrintable(sent[first]));
    QVERIFY2(sent[first].trimmed().endsWith(QStringLiteral("Hz  FT8:  CQ DX K1ABC FN42")),
             qPrintable(sent[first]));
    QString const level = station.child<QPushButton>("AutoSeqButton")->text().right(1);
    QCOMPARE(sent[first + 1], QString(19, ' ') + QStringLiteral("  AF TX/RX 1500/1500Hz AutoSeq") +
                                  level +
                                  QStringLiteral("-On AutoTx-Off SShotQSO-Off Hound mode-Off"));
    QCOMPARE(sent[first + 2], QStringLiteral(" Skip Tx1-On HaltTxReplyOther-On"));
    station.child<QPushButton>("stopTxButton")->click();
    nextSecond(window);
    clock->unpin_system_time();
  }

  // The guards refuse a transmission on their frequencies and switch Enable
  // Tx off: the WSPR sub-band for the other modes (the dial the rig
  // reports), a Hound's call below 1000 Hz while its Tx frequency jumps, and
  // a CQ from a Hound.
  void guards_refuse_the_transmission_data()
  {
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<int>("txHz");
    QTest::addColumn<bool>("hound");
    QTest::addColumn<QString>("message");  // the Tx row chosen
    QTest::addColumn<QString>("box");      // the warning shown, once
    QTest::addColumn<QString>("halt");     // the Halt Tx event's reason
    QTest::newRow("WSPR sub-band") << quint64 {14095000} << 2000 << false << "txrb6"
                                   << "WSPR Guard Band" << QString {};
    QTest::newRow("Hound calls below 1000 Hz") << quint64 {14074000} << 999 << true << "txrb1"
                                               << "FT8 F/H Tx Guard" << QString {};
    QTest::newRow("Hound CQ") << quint64 {14074000} << 1500 << true << "txrb6" << QString {}
                              << "Transmission of CQ message is not allowed in the Hound mode ";
  }
  void guards_refuse_the_transmission()
  {
    QFETCH(quint64, dial);
    QFETCH(int, txHz);
    QFETCH(bool, hound);
    QFETCH(QString, message);
    QFETCH(QString, box);
    QFETCH(QString, halt);
    auto station = start("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nMonitorOFF=true\n"
                         "WriteDecodedDebugALLTXT=true\n[Common]\nMode=FT8\n");
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    kova_test::BoxCloser boxes {&window};
    rigReports(window, dial);
    KOVADateTime *clock = window.programClock();
    clock->pin_system_time(at(12, 1, 29, 500));
    station.child<QAction>("actionEnable_hound_mode")->setChecked(hound);
    station.child<QAction>("actionUse_TX_frequency_jumps")->setChecked(hound);
    station.child<QSpinBox>("TxFreqSpinBox")->setValue(txHz);
    station.child<QLineEdit>("tx1")->setText(QStringLiteral("W9XYZ K1ABC FN42"));
    station.child<QLineEdit>("tx6")->setText(QStringLiteral("CQ K1ABC FN42"));
    // The rows are the operator's to choose only while AutoSeq is off.
    if (auto *autoSeq = station.child<QPushButton>("AutoSeqButton"); autoSeq->isChecked())
      autoSeq->click();
    station.child<QRadioButton>(message.toLatin1().constData())->click();

    int const before = lines(allTxt(window)).size();
    auto *enable = station.child<QPushButton>("enableTxButton");
    enable->click();
    QVERIFY(enable->isChecked());
    for (int i = 0; i < 3; ++i)
      nextSecond(window);  // into the station's period and on
    QTRY_VERIFY_WITH_TIMEOUT(!enable->isChecked(), 2000);
    QTest::qWait(300);
    QStringList const written = lines(allTxt(window)).mid(before);
    QVERIFY2(written.filter(" Transmitting ").isEmpty(), qPrintable(written.join('\n')));
    if (box.isEmpty()) {
      QCOMPARE(boxes.texts, QStringList {});
    } else {
      QCOMPARE(boxes.texts.size(), 1);
      QVERIFY2(boxes.texts.first().startsWith(box + '|'), qPrintable(boxes.texts.first()));
    }
    QStringList const halts = written.filter("Halt Tx triggered");
    if (halt.isEmpty()) {
      QCOMPARE(halts, QStringList {});
    } else {
      QCOMPARE(halts.size(), 1);
      QVERIFY2(halts.first().endsWith(halt), qPrintable(halts.first()));
    }
    clock->unpin_system_time();
  }

  // The dial the rig reports: on the dial label (not the form's sample
  // text), in the companions' Status and the status file, and in the
  // Transmitting line of ALL.TXT.
  void dial_follows_the_rig()
  {
    QUdpSocket companion;
    QVERIFY(companion.bind(QHostAddress {QHostAddress::LocalHost}, 0));
    auto station =
        start("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nMonitorOFF=true\n"
              "UDPServer=127.0.0.1\nUDPServerPort=" +
              QByteArray::number(companion.localPort()) + "\n[Common]\nMode=FT8\nTxFreq=1500\n");
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    auto *label = station.child<QLabel>("labDialFreq");
    QVERIFY(label->text() != QStringLiteral("14.078 000"));  // the form's sample text
    rigReports(window, 7074000);
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("7.074\u00a0000"), 2000);

    quint64 statusDial = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          while (companion.hasPendingDatagrams()) {
            NetworkMessage::Reader in {companion.receiveDatagram().data()};
            if (in.type() != NetworkMessage::Status)
              continue;
            quint64 dial = 0;
            in >> dial;
            if (in.status() == QDataStream::Ok)
              statusDial = dial;
          }
          return statusDial == 7074000;
        }(),
        3000);
    QStringList const status =
        lines(window.configuration()->temp_dir().filePath(QStringLiteral("vuvid_status.txt")));
    QVERIFY(!status.isEmpty());
    QVERIFY2(status.first().startsWith(QStringLiteral("7.074;FT8;;")), qPrintable(status.first()));

    KOVADateTime *clock = window.programClock();
    clock->pin_system_time(at(12, 2, 29, 500));
    station.child<QLineEdit>("tx6")->setText(QStringLiteral("CQ K1ABC FN42"));
    int const before = lines(allTxt(window)).size();
    station.child<QPushButton>("enableTxButton")->click();
    nextSecond(window);
    QTRY_VERIFY_WITH_TIMEOUT(!lines(allTxt(window)).mid(before).filter(" Transmitting ").isEmpty(),
                             3000);
    QString const line = lines(allTxt(window)).mid(before).filter(" Transmitting ").first();
    QVERIFY2(line.contains(QStringLiteral("  Transmitting 7.074 MHz + 1500Hz  FT8:  ")),
             qPrintable(line));
    station.child<QPushButton>("stopTxButton")->click();
    nextSecond(window);
    clock->unpin_system_time();
  }

  // A decode that never finishes is given up after the mode's limit: the
  // Decode button and the recording actions are usable again.
  void hung_decode_is_given_up()
  {
    QDir const folder {m_dir.filePath("hung")};
    QVERIFY(QDir {m_dir.path()}.mkpath("hung"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_120000.wav"), 15));
    QString const script = m_dir.filePath("hung.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n!sleep 120000\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    auto station =
        start("[Configuration]\nMyCall=K1ABC\nMonitorOFF=true\nWriteDecodedDebugALLTXT=true\n"
              "[Common]\nMode=FT8\n");
    qunsetenv("KOVA_STANDIN_SCRIPT");
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    KOVADateTime *clock = window.programClock();
    clock->pin_system_time(at(12, 3, 0, 500));
    auto *decode = station.child<QPushButton>("DecodeButton");
    QList<QAction *> const files {
        station.child<QAction>("actionOpen"),
        station.child<QAction>("actionOpen_next_in_directory"),
        station.child<QAction>("actionDecode_remaining_files_in_directory")};
    window.fileMenu()->openRecording(folder.filePath("261212_120000.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(!decode->isEnabled(), 10000);
    // A recording opened now would overwrite what the decoder reads.
    for (auto *action : files)
      QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));

    int const before = lines(allTxt(window)).size();
    nextSecond(window, 59000);
    QVERIFY(!decode->isEnabled());
    nextSecond(window, 2000);  // past FT8's 60 s
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 2000);
    for (auto *action : files)
      QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(!lines(allTxt(window)).mid(before).filter("Decoding forcibly recovered").isEmpty());
    clock->unpin_system_time();
  }

  // Decodes of a new day follow a header line in ALL.TXT, though the dial
  // and mode did not change.
  void new_day_starts_with_a_header()
  {
    QDir const folder {m_dir.filePath("midnight")};
    QVERIFY(QDir {m_dir.path()}.mkpath("midnight"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_235945.wav"), 15));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261213_000000.wav"), 15));
    QString const script = m_dir.filePath("midnight.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n235945 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
              "@period\n000000  -5  0.1  812 ~  CQ W9XYZ EN37\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    auto station = start("[Configuration]\nMyCall=K1ABC\nMonitorOFF=true\n"
                         "WriteDecodedALLTXT=true\n[Common]\nMode=FT8\n");
    qunsetenv("KOVA_STANDIN_SCRIPT");
    QVERIFY(station.window);
    MainWindow &window = *station.window;
    // No rig reports here: the dial stays, so only the day can ask for the
    // second header.
    int const before = lines(allTxt(window)).size();
    window.fileMenu()->openRecording(folder.filePath("261212_235945.wav"));
    auto *decode = station.child<QPushButton>("DecodeButton");
    QTRY_VERIFY_WITH_TIMEOUT(lines(allTxt(window)).mid(before).join('\n').contains("CQ LZ2HV KN22"),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
    station.child<QAction>("actionOpen_next_in_directory")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(lines(allTxt(window)).mid(before).join('\n').contains("CQ W9XYZ EN37"),
                             10000);
    QStringList const written = lines(allTxt(window)).mid(before);
    QRegularExpression const header {"^\\d{8}_\\d{6}  [0-9.]+ MHz  FT8$"};
    int const first = written.indexOf(QRegularExpression {".*CQ LZ2HV KN22$"});
    int const second = written.indexOf(QRegularExpression {".*CQ W9XYZ EN37$"});
    QVERIFY2(first > 0 && second > first, qPrintable(written.join('\n')));
    QVERIFY2(header.match(written[first - 1]).hasMatch(), qPrintable(written.join('\n')));
    QVERIFY2(header.match(written[second - 1]).hasMatch(), qPrintable(written.join('\n')));
  }
};

QTEST_MAIN(TestCycleWindow)
#include "tst_cycle_window.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes leaving the station window: a replayed recording's scripted lines
// reach a companion program on 127.0.0.1 as Decode messages, byte for byte
// as the protocol writes them; WSPR spots arrive as WSPRDecode messages and
// as formatted pane lines; erasing the band activity pane tells the
// companion to clear its decodes; a replay never spots to PSK Reporter.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAudioFormat>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QSettings>
#include <QSharedMemory>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/logging/log_upkeep.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decoder_output.h"
#include "mainwindow/station/station_state.h"
#include "network/messagecodec.h"
#include "network/networkmessage.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "settings/store/settings_store.h"
#include "tests/app/private_temp.h"
#include "tests/network/fakehttpserver.h"
#include "tests/support/window_fixture.h"

class TestDecodeDistribution : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  QUdpSocket m_companion;
  // On an address of its own: the companion's client never sends to
  // PSK Reporter's address.
  QUdpSocket m_pskReporter;

  // The companion's datagrams of one type, oldest first.
  QList<QByteArray> received(NetworkMessage::Type type)
  {
    QList<QByteArray> out;
    while (m_companion.hasPendingDatagrams()) {
      QByteArray const data = m_companion.receiveDatagram().data();
      NetworkMessage::Reader in {data};
      if (in.header_error().isEmpty() && in.type() == type)
        out << data;
      else if (in.type() == type)
        qWarning() << "bad datagram" << in.header_error();
    }
    return out;
  }

  std::unique_ptr<QSettings> settings(QString const &name, QByteArray const &extra)
  {
    QFile ini {m_dir.filePath(name)};
    if (!ini.open(QIODevice::WriteOnly))
      return {};
    ini.write("[Configuration]\nMyCall=K1ABC\nMyGrid=FN42\nWriteDecodedALLTXT=true\n"
              "UDPServer=127.0.0.1\nUDPServerPort=" +
              QByteArray::number(m_companion.localPort()) +
              "\nPSKReporter=true\nPSKReporterHost=127.0.0.2:" +
              QByteArray::number(m_pskReporter.localPort()) + "\n" + extra);
    ini.close();
    return std::make_unique<QSettings>(ini.fileName(), settings_store::format());
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    QVERIFY(m_companion.bind(QHostAddress {QHostAddress::LocalHost}));
    QVERIFY(m_pskReporter.bind(QHostAddress {QStringLiteral("127.0.0.2")}));
  }

  void replayed_decodes_reach_the_companion()
  {
    QDir const folder {m_dir.filePath("rec")};
    QVERIFY(QDir {m_dir.path()}.mkpath("rec"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_120000.wav"), 15));
    QString const script = m_dir.filePath("script.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n"
              "120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
              "120000   3 -1.3  431 ~  K1ABC W9XYZ R-05\n"
              "120000 -20  0.7 2210 ~  CQ DX PY2XX GG66" +
              QByteArray(9, ' ') +
              "*\n"
              "120000  decoder: one candidate" +
              QByteArray(20, ' ') + "d\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    qunsetenv("KOVA_STANDIN_RECORD");
    // The decoder finds the period's signals 0.76 s late on average.
    qputenv("KOVA_STANDIN_AVEXDT", "0.76");
    auto const name = QStringLiteral("KOVA - udp test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto const ini = settings("udp.ini", {});
    QVERIFY(ini);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    {
      MainWindow window {true, ini.get(),  &memory,
                         4u,   &m_network, QProcessEnvironment::systemEnvironment()};
      kova_test::settle_start(window);
      kova_test::take_rig_off_line(window);
      received(NetworkMessage::Decode);
      // Working W9XYZ: the Rx frequency follows its answer.
      window.findChild<QLineEdit *>("dxCallEntry")->setText("W9XYZ");
      window.fileMenu()->openRecording(folder.filePath("261212_120000.wav"));
      auto *band = window.findChild<DisplayText *>("decodedTextBrowser");
      QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("CQ DX PY2XX GG66"), 10000);
      QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QWidget *>("DecodeButton")->isEnabled(), 10000);
      QTest::qWait(200);  // no more decodes come within the time
      QList<QByteArray> const decodes = received(NetworkMessage::Decode);
      QCOMPARE(decodes.size(), 3);  // not the decoder's diagnostic line

      QList<udp_message::Decode> const expected {
          {true, QTime {12, 0}, -12, 0.2f, 1504, "~", "CQ LZ2HV KN22", false, true},
          {true, QTime {12, 0}, 3, -1.3f, 431, "~", "K1ABC W9XYZ R-05", false, true},
          // A hinted decode goes out with low confidence.
          {true, QTime {12, 0}, -20, 0.7f, 2210, "~", "CQ DX PY2XX GG66", true, true}};
      for (int i = 0; i < decodes.size(); ++i) {
        NetworkMessage::Reader in {decodes[i]};
        QCOMPARE(in.id(), name);
        QCOMPARE(decodes[i], udp_message::decode(in.id(), in.schema(), expected[i]));
      }

      QCOMPARE(window.findChild<QSpinBox *>("RxFreqSpinBox")->value(), 431);

      // The clock may be off: the band label says so.
      // The settings dialog, a child of the window, has a label_6 of its own.
      auto *bandLabel = window.centralWidget()->findChild<QLabel *>("label_6");
      QCOMPARE(bandLabel->text(), QStringLiteral("check time"));
      // Yellow, in the dark style a fresh station starts with.
      QVERIFY2(bandLabel->styleSheet().contains(Radio::convert_dark("#ffff00", true)),
               qPrintable(bandLabel->styleSheet()));
      QString const header = window.findChild<QLabel *>("decodedTextLabel")->text();
      QVERIFY2(header.contains("Avg=") && header.contains("0.76") && header.contains("Lag="),
               qPrintable(header));

      // Erasing the band activity pane clears the companion's list too.
      received(NetworkMessage::Clear);
      window.findChild<QAbstractButton *>("EraseButton")->click();
      QTRY_VERIFY_WITH_TIMEOUT(m_companion.hasPendingDatagrams(), 5000);
      QTest::qWait(100);  // one Clear and no more within the time
      auto const clears = received(NetworkMessage::Clear);
      QCOMPARE(clears.size(), 1);
      NetworkMessage::Reader in {clears.first()};
      QCOMPARE(clears.first(),
               udp_message::header_only(NetworkMessage::Clear, in.id(), in.schema()));
    }
    // A replay spots nothing, not even when the window goes and sends what
    // is queued.
    QTest::qWait(200);
    QVERIFY(!m_pskReporter.hasPendingDatagrams());
  }

  // A decode whose grid lies outside its sender's country is doubtful: its
  // ALL.TXT record carries the doubt's tag and the companion gets it as a
  // low-confidence decode. The switch is read for every line: turned off,
  // the next such decode goes out plain.
  void doubtful_decodes_carry_their_doubt()
  {
    QDir const folder {m_dir.filePath("doubt")};
    QVERIFY(QDir {m_dir.path()}.mkpath("doubt"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_121500.wav"), 15));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_121515.wav"), 15));
    QString const script = m_dir.filePath("doubt.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n"
              "121500 -12  0.2 1504 ~  CQ DL1XX FN42\n"
              "121500 -10  0.3  900 ~  CQ LZ2HV KN22\n"
              "@period\n"
              "121515 -12  0.2 1504 ~  CQ DL2YY FN42\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    auto const name =
        QStringLiteral("KOVA - doubt test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto const ini = settings("doubt.ini", {});
    QVERIFY(ini);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    MainWindow window {true, ini.get(),  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    kova_test::take_rig_off_line(window);
    // The doubt needs the countries, which come in with the log book read
    // beside the new window.
    auto const *upkeep = kova_test::child<LogUpkeep>(&window);
    QTRY_VERIFY_WITH_TIMEOUT(!upkeep->loading(), 60000);
    received(NetworkMessage::Decode);
    auto *band = window.findChild<DisplayText *>("decodedTextBrowser");
    auto *decodeButton = window.findChild<QWidget *>("DecodeButton");

    window.fileMenu()->openRecording(folder.filePath("261212_121500.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("CQ LZ2HV KN22"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(decodeButton->isEnabled(), 10000);
    QTest::qWait(200);  // no more decodes come within the time
    QList<QByteArray> decodes = received(NetworkMessage::Decode);
    QCOMPARE(decodes.size(), 2);
    QList<udp_message::Decode> const first {
        {true, QTime {12, 15}, -12, 0.2f, 1504, "~", "CQ DL1XX FN42", true, true},
        {true, QTime {12, 15}, -10, 0.3f, 900, "~", "CQ LZ2HV KN22", false, true}};
    for (int i = 0; i < decodes.size(); ++i) {
      NetworkMessage::Reader in {decodes[i]};
      QCOMPARE(decodes[i], udp_message::decode(in.id(), in.schema(), first[i]));
    }

    // The grid mark off: the next line is judged without it.
    window.configuration()->set_phantom_decode_switches({false, true, true, true, true, true});
    window.fileMenu()->openRecording(folder.filePath("261212_121515.wav"));
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("CQ DL2YY FN42"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(decodeButton->isEnabled(), 10000);
    QTest::qWait(200);  // no more decodes come within the time
    decodes = received(NetworkMessage::Decode);
    QCOMPARE(decodes.size(), 1);
    NetworkMessage::Reader in {decodes.first()};
    QCOMPARE(decodes.first(), udp_message::decode(in.id(), in.schema(),
                                                  {true, QTime {12, 15, 15}, -12, 0.2f, 1504, "~",
                                                   "CQ DL2YY FN42", false, true}));

    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QStringList const months = data.entryList({"*_ALL.TXT"}, QDir::Files);
    QCOMPARE(months.size(), 1);
    QFile all {data.filePath(months.first())};
    QVERIFY(all.open(QIODevice::ReadOnly));
    QString const text = QString::fromUtf8(all.readAll());
    // The tag in its own column, with the prefix of the country the call
    // belongs to.
    QString const doubted =
        QStringLiteral("_121500 -12  0.2 1504 ~  CQ DL1XX FN42").leftJustified(51) +
        QStringLiteral("  lc:grid DL\n");
    QVERIFY2(text.contains(doubted), qPrintable(text));
    QVERIFY2(text.contains("_121500 -10  0.3  900 ~  CQ LZ2HV KN22\n"), qPrintable(text));
    QVERIFY2(text.contains("_121515 -12  0.2 1504 ~  CQ DL2YY FN42\n"), qPrintable(text));
  }

  // WSPR: every spot reaches the companion and the pane with the distance
  // from the own grid; without uploading, the decoder's spot file goes.
  void wspr_spots_are_shown_and_posted()
  {
    QDir const folder {m_dir.filePath("wspr")};
    QVERIFY(QDir {m_dir.path()}.mkpath("wspr"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_1200.wav"), 2));
    QString const script = m_dir.filePath("wspr.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n"
              "1200 -22  0.3  14.097071  0  LZ2HV KN22 37\n"
              "1200  -9 -1.1  14.097050 -1  <PJ4/W9XYZ> 23\n"
              "1200  -5  0.0  14.097090  0  K1ABC FN42 30\n");
    }
    qputenv("KOVA_STANDIN_WSPR_SCRIPT", script.toLocal8Bit());
    auto const name = QStringLiteral("KOVA - wspr udp %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto const ini = settings("wspr.ini", "[Common]\nMode=WSPR-2\nNoOwnCallWSPR=true\n");
    QVERIFY(ini);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    MainWindow window {true, ini.get(),  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    kova_test::take_rig_off_line(window);
    received(NetworkMessage::WSPRDecode);
    window.fileMenu()->openRecording(folder.filePath("261212_1200.wav"));
    auto *band = window.findChild<DisplayText *>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("<PJ4/W9XYZ>"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QWidget *>("DecodeButton")->isEnabled(), 10000);
    QTest::qWait(200);  // no more lines come within the time

    QString const text = band->toPlainText();
    QVERIFY2(text.contains("1200  -22   0.3   14.097071    0   LZ2HV         KN22     37   "),
             qPrintable(text));
    QVERIFY(text.contains("1200   -9  -1.1   14.097050   -1   <PJ4/W9XYZ>            23\n") ||
            text.endsWith("1200   -9  -1.1   14.097050   -1   <PJ4/W9XYZ>            23"));
    QVERIFY2(!text.contains("K1ABC FN42"), "the own call's spot is filtered");
    QVERIFY(text.contains("---- 20m"));

    QList<QByteArray> const spots = received(NetworkMessage::WSPRDecode);
    QCOMPARE(spots.size(), 2);
    udp_message::WSPRDecode const first {true, QTime {12, 0}, -22,    0.3f, 14097071,
                                         0,    "LZ2HV",       "KN22", 37,   true};
    udp_message::WSPRDecode const second {true, QTime {12, 0}, -9, -1.1f, 14097050,
                                          -1,   "<PJ4/W9XYZ>", "", 23,    true};
    NetworkMessage::Reader in {spots.first()};
    QCOMPARE(spots[0], udp_message::wspr_decode(in.id(), in.schema(), first));
    QCOMPARE(spots[1], udp_message::wspr_decode(in.id(), in.schema(), second));

    // Not uploading: the decoder's spot file is gone; a replay writes no
    // history line.
    QVERIFY(!data.exists("wspr_spots.txt"));
    QVERIFY(!data.exists("WSPR_history.txt"));
  }

  // In Hound mode with online verification, a Fox's code in a replayed
  // recording is asked of the verification service (a stand-in on this
  // machine) for the slot the recording's name gives, and the answer shows
  // in the band activity pane.
  void fox_code_is_verified()
  {
    FakeHttpServer service;
    QVERIFY(service.listen());
    service.set_handler([](FakeRequest const &) { return FakeAnswer::ok("K1FOX VERIFIED\n"); });
    QDir const folder {m_dir.filePath("fox")};
    QVERIFY(QDir {m_dir.path()}.mkpath("fox"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261211_235945.wav"), 15));
    QString const script = m_dir.filePath("fox.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n235945 -12  0.2  750 ~ $VERIFY$ K1FOX 123456\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    auto const name = QStringLiteral("KOVA - fox test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    // Off the standard FT8 frequencies, where a Hound works its Fox.
    auto const ini = settings("fox.ini", "[Common]\nEnableHoundMode=true\nFoxVerify=true\n"
                                         "DialFreq=14090000\n"
                                         "OTPUrl=" +
                                             service.url().toUtf8() + "\n");
    QVERIFY(ini);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    MainWindow window {true, ini.get(),  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    kova_test::take_rig_off_line(window);
    // The stand-in rig of "None" starts where the test program's first
    // window left it; the window applied FT8 again as it came on line, which
    // moves a rig near a standard FT8 dial there and ends Hound mode. The
    // Hound goes back to 14.090 MHz and to Hound mode.
    Transceiver::TransceiverState rig;
    rig.online = true;
    rig.rx_frequency = 14090000;
    rig.split = 1;
    emit window.configuration()->transceiver_update(rig);
    QCOMPARE(window.stationState().dialFrequency(), quint64 {14090000});
    if (auto *hound = window.findChild<QAction *>("actionEnable_hound_mode"); !hound->isChecked())
      hound->trigger();
    QVERIFY(window.findChild<QAction *>("actionEnable_hound_mode")->isChecked());
    QVERIFY(window.findChild<QAction *>("actionVerify_Fox_online")->isChecked());
    window.fileMenu()->openRecording(folder.filePath("261211_235945.wav"));
    auto *band = window.findChild<DisplayText *>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("K1FOX verified"), 10000);
    QCOMPARE(service.requests().size(), 1);
    // The slot is the recording's day, not the day of the replay.
    QCOMPARE(service.requests().first().path(),
             QByteArray {"/check/K1FOX/2026-12-11T23:59:45/123456.text"});
    QCOMPARE(service.requests().first().headers.value("user-agent").left(13),
             QByteArray {"ZOVI_vozazed/"});
    QVERIFY(band->toPlainText().contains("235945   0  0.0  750 ~ K1FOX verified"));
    // The code line itself is not shown.
    QVERIFY(!band->toPlainText().contains("$VERIFY$"));
  }

  // In a grid-exchange contest a report is no decode: one to another
  // station disappears, and a station answering us with a report is
  // skipped, which the operator is told in the pane and in ALL.TXT.
  void contest_reports_are_filtered()
  {
    QDir const folder {m_dir.filePath("contest")};
    QVERIFY(QDir {m_dir.path()}.mkpath("contest"));
    QVERIFY(kova_test::write_silent_recording(folder.filePath("261212_121500.wav"), 15));
    QString const script = m_dir.filePath("contest.txt");
    {
      QFile f {script};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("@period\n"
              "121500 -12  0.2 1504 ~  W9XYZ LZ2HV -12\n"
              "121500 -10  0.2 1604 ~  K1ABC K2AA -08\n"
              "121500 -12  0.2 1704 ~  CQ WW DL1XX JO62\n");
    }
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    auto const name =
        QStringLiteral("KOVA - contest test %1").arg(QCoreApplication::applicationPid());
    QCoreApplication::setApplicationName(name);
    auto const ini = settings("contest.ini", "SpecialOpActivity=5\n");
    QVERIFY(ini);
    QSharedMemory memory {name};
    QVERIFY(memory.create(13692348));
    MainWindow window {true, ini.get(),  &memory,
                       4u,   &m_network, QProcessEnvironment::systemEnvironment()};
    kova_test::settle_start(window);
    kova_test::take_rig_off_line(window);
    window.fileMenu()->openRecording(folder.filePath("261212_121500.wav"));
    auto *band = window.findChild<DisplayText *>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("CQ WW DL1XX JO62"), 10000);
    QString const text = band->toPlainText();
    QVERIFY(!text.contains("W9XYZ LZ2HV"));
    QVERIFY(!text.contains("K1ABC K2AA"));
    QString const notice = "K2AA is sending reports, not the grid exchange - skipped 5 min";
    QVERIFY2(text.contains(notice), qPrintable(text));
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QFile all {data.filePath("202612_ALL.TXT")};
    QVERIFY(all.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(all.readAll()).contains("  contest: " + notice + "\n"));
  }

  // The band label warns of a clock off by the period's average time
  // offset. A figure that is no plain decimal (an exponent, nan, a word)
  // reads as 0: the label says "Band" on its own colour, never the previous
  // period's "check time", even where no request put it back (the Decode
  // button decodes the same samples again), and the log tells why.
  void clock_warning_takes_only_a_time_offset()
  {
    QDir const folder {m_dir.filePath("clock")};
    QVERIFY(QDir {m_dir.path()}.mkpath("clock"));
    QString const wav = folder.filePath("261212_120000.wav");
    QVERIFY(kova_test::write_silent_recording(wav, 15));
    char const *const notNumbers[] = {"abc",   "nan",  "1e+300", "inf", "-inf", "x.yz",
                                      "1.2.3", "0x10", "3e7",    "+",   "."};
    struct Step
    {
      QByteArray avexdt;
      bool again;  // by the Decode button
      char const *text;
      char const *colour;
    };
    QList<Step> steps {{"0.76", false, "check time", "#ffff00"}, {"0.10", true, "Band", "#fdedc5"}};
    for (auto const *text : notNumbers) {
      steps.append({"2.00", false, "check time", "#ff8000"});
      steps.append({text, true, "Band", "#fdedc5"});
    }
    QByteArray script;
    for (auto const &step : steps)
      script += "@period\n!avexdt " + step.avexdt + "\n120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n";
    QString const scriptPath = m_dir.filePath("clock.txt");
    {
      QFile f {scriptPath};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(script);
    }
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    qunsetenv("KOVA_STANDIN_AVEXDT");
    kova_test::name_application(QStringLiteral("clock"));
    auto station = kova_test::start_station(
        m_dir.filePath("clock.ini"), &m_network,
        {{"Configuration/MyCall", "K1ABC"}, {"Common/Mode", "FT8"}}, kova_test::Show::no);
    MainWindow &window = *station.window;
    bool const dark = window.configuration()->useDarkStyle();
    auto *band = station.child<DisplayText>("decodedTextBrowser");
    auto *decode = station.child<QAbstractButton>("DecodeButton");
    // The settings dialog, a child of the window, has a label_6 of its own.
    auto *bandLabel = window.centralWidget()->findChild<QLabel *>("label_6");
    QVERIFY(bandLabel);
    int period = 0;
    for (auto const &step : steps) {
      ++period;
      QString const avexdt = QString::fromLatin1(step.avexdt);
      if (!decoder_output::avg_dt(avexdt))
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral(
                           "The decoder's average time offset \"%1\" is not a number; read as 0")
                           .arg(avexdt)));
      if (step.again)
        decode->click();
      else
        window.fileMenu()->openRecording(wav);
      QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().count("CQ LZ2HV KN22") == period, 10000);
      QTRY_VERIFY_WITH_TIMEOUT(decode->isEnabled(), 10000);
      QString const seen =
          QStringLiteral("%1: \"%2\" %3").arg(avexdt, bandLabel->text(), bandLabel->styleSheet());
      QVERIFY2(bandLabel->text() == QLatin1String(step.text) &&
                   bandLabel->styleSheet().contains(
                       Radio::convert_dark(QLatin1String(step.colour), dark)),
               qPrintable(seen));
    }
  }
};

QTEST_MAIN(TestDecodeDistribution)
#include "tst_decode_distribution.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// A companion program on 127.0.0.1 hears of every change of the station's
// state from a started window: a Status message at Enable Tx, at the start
// and the end of a transmission (the program clock moved through the cycle,
// the audio played into a private PulseAudio null sink), at Halt Tx, at a
// decode's start and end and at a hung decode's recovery (the stand-in
// decoder replaying recordings), at a dial change the rig reports and at a
// change of the DX call, the report, the mode and the transmit mode. The
// status file in the temporary directory follows the dial, the mode, the DX
// call, the report and the transmit mode all along.

#include <QAudioFormat>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include "audio/bwffile.h"
#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/station_state.h"
#include "network/networkmessage.h"
#include "settings/configuration.h"
#include "tests/support/pulse_server.h"
#include "tests/support/window_fixture.h"
#include "widgets/widegraph.h"

namespace
{
  // 12:00:00 UTC starts a 30 s FT8 cycle.
  qint64 const base = QDateTime {QDate {2026, 12, 12}, QTime {12, 0}, Qt::UTC}.toMSecsSinceEpoch();

  // The fields of a Status message a companion reads.
  struct Status
  {
    quint64 dial {0};
    QString mode;
    QString dxCall;
    QString report;
    QString modeTx;
    bool txEnabled {false};
    bool transmitting {false};
    bool decoding {false};
    qint32 rxDf {0};
    qint32 txDf {0};
    QString deCall;
    QString deGrid;
    QString dxGrid;
    bool watchdog {false};
    bool subModeNull {false};
    bool fastMode {false};
    bool txFirst {false};

    bool operator==(Status const &o) const
    {
      return dial == o.dial && mode == o.mode && dxCall == o.dxCall && report == o.report &&
             modeTx == o.modeTx && txEnabled == o.txEnabled && transmitting == o.transmitting &&
             decoding == o.decoding && rxDf == o.rxDf && txDf == o.txDf && deCall == o.deCall &&
             deGrid == o.deGrid && dxGrid == o.dxGrid && watchdog == o.watchdog &&
             subModeNull == o.subModeNull && fastMode == o.fastMode && txFirst == o.txFirst;
    }

    QString text() const
    {
      return QStringLiteral("%1 %2 dx'%3' rpt'%4' %5 txen:%6 tx:%7 dec:%8 rx:%9 txdf:%10 wd:%11")
          .arg(dial)
          .arg(mode, dxCall, report, modeTx)
          .arg(txEnabled)
          .arg(transmitting)
          .arg(decoding)
          .arg(rxDf)
          .arg(txDf)
          .arg(watchdog);
    }

    // The state after a change, the changed fields named as in the table.
    Status with(QVariantMap const &change) const
    {
      Status s = *this;
      for (auto it = change.cbegin(); it != change.cend(); ++it) {
        auto const &v = it.value();
        if (it.key() == "dial")
          s.dial = v.toULongLong();
        else if (it.key() == "mode")
          s.mode = v.toString();
        else if (it.key() == "dxCall")
          s.dxCall = v.toString();
        else if (it.key() == "dxGrid")
          s.dxGrid = v.toString();
        else if (it.key() == "report")
          s.report = v.toString();
        else if (it.key() == "modeTx")
          s.modeTx = v.toString();
        else if (it.key() == "txEnabled")
          s.txEnabled = v.toBool();
        else if (it.key() == "transmitting")
          s.transmitting = v.toBool();
        else if (it.key() == "decoding")
          s.decoding = v.toBool();
        else if (it.key() == "rxDf")
          s.rxDf = v.toInt();
        else if (it.key() == "txDf")
          s.txDf = v.toInt();
        else
          qFatal("no field %s", qPrintable(it.key()));
      }
      return s;
    }
  };

  QByteArray fileText(QString const &path)
  {
    QFile file {path};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {"<missing>"};
  }

  // 15 s of silence under a recording's name.
  void silence(QString const &path)
  {
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(12000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    BWFFile file {format, path};
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray const zeros(15 * 12000 * 2, '\0');
    QCOMPARE(file.write(zeros), qint64 {zeros.size()});
  }
}

class TestMainWindowStatus : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QNetworkAccessManager m_network;
  kova_test::PulseServer m_pulse;
  kova_test::PulseServer::Outcome m_pulseState;
  kova_test::Station m_station;
  QUdpSocket m_companion;
  QList<Status> m_heard;  // Status messages not looked at yet
  Status m_last;          // the station's state as the companion knows it
  int m_run {0};

  template <typename T>
  T *child(char const *name)
  {
    return m_station.child<T>(name);
  }

  void listen()
  {
    while (m_companion.hasPendingDatagrams()) {
      NetworkMessage::Reader in {m_companion.receiveDatagram().data()};
      if (in.type() != NetworkMessage::Status)
        continue;
      Status s;
      QByteArray mode, dxCall, report, modeTx, deCall, deGrid, dxGrid, subMode;
      in >> s.dial >> mode >> dxCall >> report >> modeTx >> s.txEnabled >> s.transmitting >>
          s.decoding >> s.rxDf >> s.txDf >> deCall >> deGrid >> dxGrid >> s.watchdog >> subMode >>
          s.fastMode >> s.txFirst;
      if (in.status() != QDataStream::Ok)
        continue;
      s.mode = QString::fromUtf8(mode);
      s.dxCall = QString::fromUtf8(dxCall);
      s.report = QString::fromUtf8(report);
      s.modeTx = QString::fromUtf8(modeTx);
      s.deCall = QString::fromUtf8(deCall);
      s.deGrid = QString::fromUtf8(deGrid);
      s.dxGrid = QString::fromUtf8(dxGrid);
      s.subModeNull = subMode.isNull();
      m_heard << s;
    }
  }

  // Takes the Status messages in the order they came until one shows the
  // state wanted; empty when one did within the time, else what came.
  QString hear(Status const &wanted, int timeoutMs = 5000)
  {
    QString heard;
    QDeadlineTimer const deadline {timeoutMs};
    do {
      listen();
      while (!m_heard.isEmpty()) {
        Status const s = m_heard.takeFirst();
        if (s == wanted) {
          m_last = s;
          return {};
        }
        heard += "\n  heard " + s.text();
      }
      (void)QTest::qWaitFor([this] { return m_companion.hasPendingDatagrams(); },
                            int(deadline.remainingTime()));
    } while (!deadline.hasExpired());
    return "no Status " + wanted.text() + heard;
  }

  QString statusFile() const
  {
    return m_station.window->configuration()->temp_dir().absoluteFilePath("vuvid_status.txt");
  }

  // The status file's line for the state the companion was told of.
  QByteArray expectedLine() const
  {
    return QString::number(m_last.dial / 1e6, 'g', 12).toUtf8() + ';' + m_last.mode.toUtf8() + ';' +
           m_last.dxCall.toUtf8() + ';' + m_last.report.toUtf8() + ';' + m_last.modeTx.toUtf8() +
           '\n';
  }

  void startWindow(QString const &mode)
  {
    m_station.window.reset();
    kova_test::name_application(QStringLiteral("status"), ++m_run);
    while (m_companion.hasPendingDatagrams())
      m_companion.receiveDatagram();
    m_heard.clear();
    QString const ini = m_dir.filePath(QStringLiteral("status%1.ini").arg(m_run));
    m_station = kova_test::start_station(ini, &m_network,
                                         {{"Configuration/MyCall", "K1ABC"},
                                          {"Configuration/MyGrid", "FN42"},
                                          {"Configuration/Rig", "None"},
                                          {"Configuration/SoundOutName", "kova_null"},
                                          // No live audio: only the replays ask the decoder.
                                          {"Configuration/SoundInName", "no such device"},
                                          {"Configuration/UDPServer", "127.0.0.1"},
                                          {"Configuration/UDPServerPort", m_companion.localPort()},
                                          {"Common/Mode", mode},
                                          // The JT9 half of the waterfall starts at 2,400 Hz.
                                          {"WideGraph/Fmin", 2400}});
    QVERIFY(m_station.window);
    // The message the transmissions send.
    child<QLineEdit>("tx1")->setText(QStringLiteral("CQ K1ABC FN42"));
    child<QRadioButton>("txrb1")->click();
    // The rig opens as for the first transmission, and tells its dial.
    QVERIFY(m_station.window->configuration()->transceiver_online());
    // The first Status: what the window started with.
    QTRY_VERIFY_WITH_TIMEOUT((listen(), !m_heard.isEmpty()), 5000);
    // Then the rig's first report: the state has settled once nothing new
    // comes for a while.
    m_last = m_heard.last();
    for (int quiet = 0; quiet < 3;) {
      m_heard.clear();
      QTest::qWait(200);  // a quiet spell: three rounds without a message
      listen();
      if (m_heard.isEmpty()) {
        ++quiet;
      } else {
        m_last = m_heard.last();
        quiet = 0;
      }
    }
    m_heard.clear();
    QCOMPARE(m_last.mode, mode);
    QCOMPARE(m_last.deCall, QStringLiteral("K1ABC"));
    QCOMPARE(m_last.deGrid, QStringLiteral("FN42"));
    QVERIFY(m_last.subModeNull);
    QVERIFY(!m_last.fastMode);
  }

  // Where this station transmits in the 30 s cycle.
  qint64 txPeriodStart() const { return base + (m_last.txFirst ? 0 : 15000); }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    // Before any audio device is listed: the Qt client must see our server.
    m_pulseState = m_pulse.start(QStringLiteral("kova_null"));
    QVERIFY(m_companion.bind(QHostAddress {QHostAddress::LocalHost}, 0));

    // The stand-in decoder: a period with a decode, then one that hangs
    // for a while before it answers.
    QString const script = m_dir.filePath("script.txt");
    QFile f {script};
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("@period\n"
            "120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
            "@period\n"
            "!sleep 2500\n"
            "120015  -5  0.1  812 ~  K1ABC W9XYZ EN37\n");
    f.close();
    qputenv("KOVA_STANDIN_SCRIPT", script.toLocal8Bit());
    QString const wspr = m_dir.filePath("wspr.txt");
    QFile w {wspr};
    QVERIFY(w.open(QIODevice::WriteOnly));
    w.write("@period\n1200 -22  0.3  14.097071  0  K9XYZ EN37 37\n");
    w.close();
    qputenv("KOVA_STANDIN_WSPR_SCRIPT", wspr.toLocal8Bit());
    QVERIFY(QDir {m_dir.path()}.mkpath("rec"));
    silence(m_dir.filePath("rec/261212_120000.wav"));
    silence(m_dir.filePath("rec/261212_120015.wav"));
    silence(m_dir.filePath("rec/261212_1200.wav"));
  }

  void cleanupTestCase()
  {
    if (m_station.window)
      m_station.window->programClock()->unpin_system_time();
    m_station.window.reset();
  }

  void a_status_at_every_change_data()
  {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QVariantMap>("change");
    QTest::newRow("Enable Tx") << "enable" << QVariantMap {{"txEnabled", true}};
    QTest::newRow("Tx start") << "tx start" << QVariantMap {{"transmitting", true}};
    QTest::newRow("Tx stop") << "tx stop" << QVariantMap {{"transmitting", false}};
    QTest::newRow("next Tx start") << "next tx start" << QVariantMap {{"transmitting", true}};
    QTest::newRow("Halt Tx") << "halt" << QVariantMap {{"txEnabled", false}};
    QTest::newRow("Tx stop after Halt Tx") << "tick" << QVariantMap {{"transmitting", false}};
    QTest::newRow("decode start") << "replay" << QVariantMap {{"decoding", true}};
    QTest::newRow("decode end") << "wait" << QVariantMap {{"decoding", false}};
    QTest::newRow("hung decode") << "replay hung" << QVariantMap {{"decoding", true}};
    QTest::newRow("hang recovery") << "recover" << QVariantMap {{"decoding", false}};
    QTest::newRow("audio frequencies")
        << "waterfall" << QVariantMap {{"rxDf", 1234}, {"txDf", 1567}};
    QTest::newRow("dial change") << "dial" << QVariantMap {{"dial", 14076000}};
    QTest::newRow("DX call") << "dx call" << QVariantMap {{"dxCall", "K9XYZ"}};
    QTest::newRow("DX grid") << "dx grid" << QVariantMap {{"dxGrid", "EN37"}};
    QTest::newRow("report") << "report" << QVariantMap {{"report", "-7"}};
    QTest::newRow("mode change") << "mode" << QVariantMap {{"mode", "FT4"}, {"modeTx", "FT4"}};
  }
  void a_status_at_every_change()
  {
    QFETCH(QString, event);
    QFETCH(QVariantMap, change);
    if (!m_station.window) {
      KOVA_REQUIRE_PULSE(m_pulseState);
      startWindow(QStringLiteral("FT8"));
      // In the receiving period, until the test moves on.
      m_station.window->programClock()->pin_system_time(txPeriodStart() - 10000);
      QCOMPARE(fileText(statusFile()), expectedLine());
    }
    auto *clock = m_station.window->programClock();
    auto *band = m_station.window->findChild<DisplayText *>("decodedTextBrowser");
    Status const before = m_last;

    if (event == "enable") {
      child<QPushButton>("enableTxButton")->click();
    } else if (event == "tx start") {
      clock->pin_system_time(txPeriodStart() + 300);
    } else if (event == "tx stop") {
      // The FT8 message lasts 13.64 s.
      clock->pin_system_time(txPeriodStart() + 14000);
    } else if (event == "next tx start") {
      clock->pin_system_time(txPeriodStart() + 30000 + 300);
    } else if (event == "halt") {
      child<QPushButton>("stopTxButton")->click();
    } else if (event == "replay") {
      m_station.window->fileMenu()->openRecording(m_dir.filePath("rec/261212_120000.wav"));
    } else if (event == "replay hung") {
      QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("CQ LZ2HV KN22"), 10000);
      m_station.window->fileMenu()->openRecording(m_dir.filePath("rec/261212_120015.wav"));
    } else if (event == "recover") {
      // A minute without an answer in FT8 gives the decode up.
      clock->advance_pinned_time(61000);
    } else if (event == "waterfall") {
      emit m_station.window->wideGraph()->setFreq3(1234, 1567);
    } else if (event == "dial") {
      // The rig is asked to move and reports where it went.
      m_station.window->configuration()->transceiver_frequency(14076000);
    } else if (event == "dx call") {
      child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("K9XYZ"));
    } else if (event == "dx grid") {
      child<QLineEdit>("dxGridEntry")->setText(QStringLiteral("EN37"));
    } else if (event == "report") {
      child<QSpinBox>("rptSpinBox")->setValue(-7);
    } else if (event == "mode") {
      // What a switch of the mode writes (the Mode menu's slots run through
      // the station state); the companions hear it once, complete.
      StationState &state = m_station.window->stationState();
      state.setMode(QStringLiteral("FT4"));
      state.setModeTx(QStringLiteral("FT4"));
    }

    Status const wanted = before.with(change);
    QString const missed = hear(wanted, event == "replay hung" ? 10000 : 5000);
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    // The status file has kept up with every change it carries.
    QCOMPARE(fileText(statusFile()), expectedLine());

    if (event == "recover") {
      // The late answer of the hung decoder still reaches the pane.
      QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains("K1ABC W9XYZ EN37"), 10000);
    }
  }

  // Where the status file is, and what it holds, in the Part's own example.
  void status_file_is_in_the_temporary_directory()
  {
    QVERIFY(m_station.window);
    QString const tmp = QDir {m_dir.filePath("tmp")}.canonicalPath();
    QVERIFY2(QFileInfo {statusFile()}.canonicalFilePath().startsWith(tmp + '/'),
             qPrintable(statusFile()));
    QCOMPARE(fileText(statusFile()), QByteArray {"14.076;FT4;K9XYZ;-7;FT4\n"});
  }

  // The JT9+JT65 transmit submode: the companions and the status file learn
  // of each flip, whether the Tx frequency moved into the other half of the
  // waterfall or the submode button's handler ran.
  void tx_submode_flip_is_told()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    startWindow(QStringLiteral("JT9+JT65"));
    QCOMPARE(fileText(statusFile()), expectedLine());
    QCOMPARE(m_last.modeTx, QStringLiteral("JT65"));
    auto *graph = m_station.window->wideGraph();
    QVERIFY(graph);
    child<QSpinBox>("TxFreqSpinBox")->setValue(2700);
    emit graph->setXIT2(2700);
    QString missed = hear(m_last.with({{"modeTx", "JT9"}, {"rxDf", 2700}, {"txDf", 2700}}));
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    QCOMPARE(fileText(statusFile()), expectedLine());
    child<QPushButton>("pbTxMode")->click();
    missed = hear(m_last.with({{"modeTx", "JT65"}}));
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    QCOMPARE(fileText(statusFile()), expectedLine());
  }

  // The WSPR decoder's run is the decoding the companions are told of.
  void wspr_decode_start_and_end_are_told()
  {
    KOVA_REQUIRE_PULSE(m_pulseState);
    startWindow(QStringLiteral("WSPR-2"));
    QCOMPARE(m_last.modeTx, QStringLiteral("WSPR"));
    QCOMPARE(fileText(statusFile()), expectedLine());
    m_station.window->fileMenu()->openRecording(m_dir.filePath("rec/261212_1200.wav"));
    QString missed = hear(m_last.with({{"decoding", true}}), 10000);
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    missed = hear(m_last.with({{"decoding", false}}), 10000);
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    auto *band = m_station.window->findChild<DisplayText *>("decodedTextBrowser");
    QVERIFY(band->toPlainText().contains("K9XYZ"));
  }

  // A status file that cannot be written: the Status still goes out, the
  // operator sees one box however many changes fail, and the file is
  // written again once it can be.
  void unwritable_status_file_is_shown_once()
  {
    QVERIFY(m_station.window);
    QString const path = statusFile();
    QVERIFY(QFile::remove(path));
    // A folder in its place: the file cannot be replaced.
    QVERIFY(QDir {}.mkpath(path));
    auto const boxes = [this] {
      QList<QMessageBox *> shown;
      for (auto *box : m_station.window->findChildren<QMessageBox *>())
        if (box->isVisible())
          shown << box;
      return shown;
    };
    auto *dxCall = child<QLineEdit>("dxCallEntry");
    for (auto const *call : {"K9XYZ", "W9XYZ"}) {
      dxCall->setText(QLatin1String(call));
      QString const missed = hear(m_last.with({{"dxCall", call}}));
      QVERIFY2(missed.isEmpty(), qPrintable(missed));
    }
    QTRY_COMPARE(boxes().size(), 1);
    QTest::qWait(100);  // and no second box follows
    QCOMPARE(boxes().size(), 1);
    QMessageBox *box = boxes().first();
    QCOMPARE(box->text(), QStringLiteral("File Open Error"));
    QVERIFY2(box->informativeText().startsWith("Cannot open \"" + path + "\" for append: "),
             qPrintable(box->informativeText()));
    box->accept();

    QVERIFY(QDir {path}.removeRecursively());
    dxCall->setText(QStringLiteral("K1XYZ"));
    QString const missed = hear(m_last.with({{"dxCall", "K1XYZ"}}));
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    QCOMPARE(fileText(path), expectedLine());
    QTest::qWait(100);  // no box comes within the time
    QVERIFY(boxes().isEmpty());
  }
};

QTEST_MAIN(TestMainWindowStatus)
#include "tst_mainwindow_status.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's requests in the running station window over real UDP on
// 127.0.0.1: a Reply is acted on as far as the reply filter chosen in the
// window lets it, and the other requests act only while "Accept UDP
// requests" is on, and only from the configured companion.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "network/messagecodec.h"
#include "network/networkmessage.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  QByteArray const script = "@period\n"
                            "120015 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
                            "120015  -3  0.1  800 ~  K1ABC W9XYZ R-07\n"
                            "120015   2  0.1 2400 ~  W1AW VE3AAA RR73\n"
                            "120015  -7  0.1 1800 ~  QRZ DL1XX JO62\n";
}

class TestWindowUdp : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  QUdpSocket m_companion;
  QUdpSocket m_stranger;
  QString m_clientId;
  quint16 m_clientPort {0};
  int m_run {0};
  kova_test::Station m_station;

  template <typename T>
  T *child(char const *name) const
  {
    return m_station.child<T>(name);
  }

  // A station whose companion is the socket above, or a server of that
  // name when one is given.
  void start(bool accept, QByteArray const &periodScript = script, QString const &server = {})
  {
    m_station = {};
    kova_test::name_application(QStringLiteral("udp"), ++m_run);
    QString const scriptPath = m_dir.filePath(QStringLiteral("script%1.txt").arg(m_run));
    {
      QFile f {scriptPath};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(periodScript);
    }
    qputenv("KOVA_STANDIN_SCRIPT", scriptPath.toLocal8Bit());
    while (m_companion.hasPendingDatagrams())
      m_companion.receiveDatagram();
    m_station = kova_test::start_station(
        m_dir.filePath(QStringLiteral("udp%1.ini").arg(m_run)), &m_network,
        {{"Configuration/MyCall", "K1ABC"},
         {"Configuration/MyGrid", "FN42"},
         {"Configuration/UDPServer", server.isEmpty() ? QStringLiteral("127.0.0.1") : server},
         {"Configuration/UDPServerPort", m_companion.localPort()},
         {"Configuration/AcceptUDPRequests", accept},
         {"Configuration/WriteDecodedDebugALLTXT", true},
         {"Common/Mode", "FT8"},
         {"Common/AutoSequence", false},
         {"Common/BypassAllTextFilters", true},
         {"MainWindow/TxFirst", false}},
        kova_test::Show::no, kova_test::LogBookRead::done);
    QVERIFY(m_station.window);
    m_station.window->programClock()->pin_system_time(
        QDateTime {QDate {2026, 12, 13}, QTime {12, 0, 22}, Qt::UTC}.toMSecsSinceEpoch());
    if (!server.isEmpty())
      return;
    QTRY_VERIFY_WITH_TIMEOUT(m_companion.hasPendingDatagrams(), 5000);
    auto const beat = m_companion.receiveDatagram();
    NetworkMessage::Reader in {beat.data()};
    m_clientId = in.id();
    m_clientPort = static_cast<quint16>(beat.senderPort());
    QVERIFY(m_clientPort != 0);
  }

  void decodePeriod(QString const &lastLine = QStringLiteral("QRZ DL1XX"))
  {
    QDir const folder {m_dir.filePath(QStringLiteral("rec%1").arg(m_run))};
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QString const wav = folder.filePath(QStringLiteral("261213_120015.wav"));
    QVERIFY(kova_test::write_silent_recording(wav, 15));
    m_station.window->fileMenu()->openRecording(wav);
    auto *band = child<DisplayText>("decodedTextBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(band->toPlainText().contains(lastLine), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("DecodeButton")->isEnabled(), 10000);
  }

  QByteArray reply(QString const &message, qint32 snr, double dt, quint32 df)
  {
    QByteArray out;
    NetworkMessage::Builder b {&out, NetworkMessage::Reply, m_clientId, 2};
    b << QTime {12, 0, 15} << snr << dt << df;
    NetworkMessage::write_text(b, QStringLiteral("~"));
    NetworkMessage::write_text(b, message);
    b << false << quint8 {0};
    return out;
  }

  QString allTxt() const
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QString text;
    for (auto const &name : data.entryList({QStringLiteral("*ALL.TXT")})) {
      QFile f {data.filePath(name)};
      if (f.open(QIODevice::ReadOnly))
        text += QString::fromUtf8(f.readAll());
    }
    return text;
  }

  void send(QUdpSocket &from, QByteArray const &datagram)
  {
    QCOMPARE(from.writeDatagram(datagram, QHostAddress::LocalHost, m_clientPort),
             qint64 {datagram.size()});
  }

  // The companion's datagrams from now until one of that type has come,
  // that one last; what came when none came within five seconds.
  QList<QByteArray> receiveUntil(NetworkMessage::Type type)
  {
    QList<QByteArray> got;
    QDeadlineTimer const deadline {5000};
    while (!deadline.hasExpired()) {
      (void)QTest::qWaitFor([this] { return m_companion.hasPendingDatagrams(); },
                            int(deadline.remainingTime()));
      while (m_companion.hasPendingDatagrams()) {
        got << m_companion.receiveDatagram().data();
        if (NetworkMessage::Reader {got.last()}.type() == type)
          return got;
      }
    }
    return got;
  }

  static QMessageBox *networkErrorBox()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(widget);
          box && box->isVisible() && box->text() == QLatin1String("Network Error"))
        return box;
    return nullptr;
  }

  // A Reply of the companion written to ALL.TXT on arrival: whatever was
  // sent before it has been read.
  void settle(QString const &mark)
  {
    send(m_companion, reply(mark, -1, 0.0, 3000));
    QTRY_VERIFY_WITH_TIMEOUT(allTxt().contains("UDP Reply request received: " + mark), 5000);
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    qunsetenv("KOVA_NO_DECODER_CHECK");
    qunsetenv("KOVA_STANDIN_RECORD");
    QVERIFY(m_companion.bind(QHostAddress {QHostAddress::LocalHost}, 0));
    QVERIFY(m_stranger.bind(QHostAddress {QHostAddress::LocalHost}, 0));
  }

  void cleanup()
  {
    while (auto *box = networkErrorBox())
      box->close();
    if (m_station.window)
      m_station.window->programClock()->unpin_system_time();
    m_station = {};
  }

  // The filter is the operator's choice in the window's menu.
  void reply_follows_the_filter_data()
  {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QString const cq = QStringLiteral("-12 0.2 1504 CQ LZ2HV KN22");
    QString const qrz = QStringLiteral("-7 0.1 1800 QRZ DL1XX JO62");
    QString const rr73 = QStringLiteral("2 0.1 2400 W1AW VE3AAA RR73");
    QString const report = QStringLiteral("-3 0.1 800 K1ABC W9XYZ R-07");
    QTest::newRow("CQ only: a CQ") << "actionAcceptUDPCQ" << cq << true;
    QTest::newRow("CQ only: a QRZ") << "actionAcceptUDPCQ" << qrz << true;
    QTest::newRow("CQ only: an RR73") << "actionAcceptUDPCQ" << rr73 << false;
    QTest::newRow("CQ and 73: an RR73") << "actionAcceptUDPCQ73" << rr73 << true;
    QTest::newRow("CQ and 73: a report") << "actionAcceptUDPCQ73" << report << false;
    QTest::newRow("any: a report") << "actionAcceptUDPAny" << report << true;
  }

  void reply_follows_the_filter()
  {
    QFETCH(QString, filter);
    QFETCH(QString, line);
    QFETCH(bool, taken);
    start(true);
    decodePeriod();
    child<QAction>(qPrintable(filter))->trigger();
    auto const f = line.split(QLatin1Char(' '));
    QString const message = f.mid(3).join(QLatin1Char(' '));
    send(m_companion, reply(message, f[0].toInt(), f[1].toDouble(), f[2].toUInt()));
    settle(QStringLiteral("CQ QQ1QQQ KO85"));
    QString const all = allTxt();
    QCOMPARE(all.contains("rejecting UDP request to reply as decode is not valid: " + message),
             !taken);
    QCOMPARE(all.count(QLatin1String("UDP Reply request processed")), taken ? 1 : 0);
    // A picked calling station becomes the DX station; nothing is picked
    // for a rejected line.
    QString const dx = child<QLineEdit>("dxCallEntry")->text();
    if (!taken)
      QVERIFY(dx.isEmpty());
    else if (message.startsWith(QLatin1String("CQ ")) || message.startsWith(QLatin1String("QRZ ")))
      QCOMPARE(dx, message.split(QLatin1Char(' ')).value(1));
  }

  // A companion's Replay gets the band activity pane's decodes again, not
  // as new ones, each with its doubt judged afresh: a locator far from its
  // call's country and a hinted decode go out with low confidence. A Status
  // follows the last. Obeyed with the companion's requests refused too.
  void replay_resends_the_band_pane()
  {
    QByteArray const doubtScript = "@period\n"
                                   "120015 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
                                   "120015 -15  0.4 1000 ~  CQ W1AW JO62\n"
                                   "120015 -20  0.7 2210 ~  CQ DX PY2XX GG66" +
                                   QByteArray(9, ' ') + "*\n";
    start(false, doubtScript);
    // Shown, so that the pane holds it to be sent again.
    child<QAction>("actionHide_clear_phantom_messages")->setChecked(false);
    decodePeriod(QStringLiteral("CQ DX PY2XX GG66"));
    QTest::qWait(200);  // the period's datagrams arrive before they are dropped
    while (m_companion.hasPendingDatagrams())
      m_companion.receiveDatagram();

    QByteArray replay;
    NetworkMessage::Builder {&replay, NetworkMessage::Replay, m_clientId, 2};
    send(m_companion, replay);
    QList<QByteArray> decodes;
    bool status = false;
    QDeadlineTimer const deadline {5000};
    while (!status && !deadline.hasExpired()) {
      // The window reads the request in this thread's event loop.
      (void)QTest::qWaitFor([this] { return m_companion.hasPendingDatagrams(); },
                            int(deadline.remainingTime()));
      while (m_companion.hasPendingDatagrams()) {
        QByteArray const data = m_companion.receiveDatagram().data();
        NetworkMessage::Reader in {data};
        QVERIFY(!status);  // nothing of the replay after its Status
        if (in.type() == NetworkMessage::Decode)
          decodes << data;
        else if (in.type() == NetworkMessage::Status)
          status = true;
      }
    }
    QVERIFY(status);
    QList<udp_message::Decode> const expected {
        {false, QTime {12, 0, 15}, -12, 0.2f, 1504, "~", "CQ LZ2HV KN22", false, true},
        {false, QTime {12, 0, 15}, -15, 0.4f, 1000, "~", "CQ W1AW JO62", true, true},
        {false, QTime {12, 0, 15}, -20, 0.7f, 2210, "~", "CQ DX PY2XX GG66", true, true}};
    QCOMPARE(decodes.size(), expected.size());
    for (int i = 0; i < decodes.size(); ++i) {
      NetworkMessage::Reader in {decodes[i]};
      QCOMPARE(decodes[i], udp_message::decode(in.id(), in.schema(), expected[i]));
    }
  }

  // A Reply naming the DX call the station already has tells the companion
  // the station's Status at once, also when nothing changed since the last
  // one, which the client would otherwise drop as a repeat; a Reply for
  // another station is followed by the Status its pick brings about.
  void reply_to_the_dx_call_repeats_the_status_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("repeated");
    QTest::newRow("names the DX call") << "-3 0.1 800 K1ABC W9XYZ R-07" << true;
    QTest::newRow("another station") << "-12 0.2 1504 CQ LZ2HV KN22" << false;
  }

  void reply_to_the_dx_call_repeats_the_status()
  {
    QFETCH(QString, line);
    QFETCH(bool, repeated);
    start(true);
    decodePeriod();
    child<QLineEdit>("dxCallEntry")->setText(QStringLiteral("W9XYZ"));
    settle(QStringLiteral("CQ QQ3QQQ KO85"));
    QByteArray held;
    QByteArray latest;
    while (m_companion.hasPendingDatagrams()) {
      QByteArray const data = m_companion.receiveDatagram().data();
      auto const type = NetworkMessage::Reader {data}.type();
      if (type == NetworkMessage::Status)
        held = data;
      if (type != NetworkMessage::Heartbeat)
        latest = data;
    }
    // The companion's view of the station, the client's last datagram.
    QVERIFY(!held.isEmpty());
    QCOMPARE(latest, held);
    QVERIFY(held.contains("W9XYZ"));

    auto const f = line.split(QLatin1Char(' '));
    send(m_companion,
         reply(f.mid(3).join(QLatin1Char(' ')), f[0].toInt(), f[1].toDouble(), f[2].toUInt()));
    QList<QByteArray> const after = receiveUntil(NetworkMessage::Status);
    QVERIFY(!after.isEmpty());
    QCOMPARE(NetworkMessage::Reader {after.last()}.type(), NetworkMessage::Status);
    QCOMPARE(after.last() == held, repeated);
    QTRY_VERIFY_WITH_TIMEOUT(allTxt().contains("UDP Reply request processed"), 5000);
  }

  // A failed lookup of the companion's server is told in a warning box that
  // leaves the window free to use; Retry looks the configured name up
  // again, and that fails again here, Cancel leaves the client as it is.
  void network_error_box_offers_a_new_lookup()
  {
    // Refused by the resolver itself: no lookup leaves this machine.
    QString const server = QStringLiteral("companion..invalid");
    start(true, script, server);
    QTRY_VERIFY_WITH_TIMEOUT(networkErrorBox(), 10000);
    QPointer<QMessageBox> first = networkErrorBox();
    QString const told =
        QStringLiteral("Error: UDP server lookup failed:\nInvalid hostname\nUDP server %1:%2")
            .arg(server)
            .arg(m_companion.localPort());
    QCOMPARE(first->icon(), QMessageBox::Warning);
    QCOMPARE(first->informativeText(), told);
    QCOMPARE(first->standardButtons(), QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(first->defaultButton(), first->button(QMessageBox::Cancel));
    QVERIFY(!QApplication::activeModalWidget());

    first->button(QMessageBox::Retry)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!first, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(networkErrorBox(), 10000);
    QPointer<QMessageBox> second = networkErrorBox();
    QCOMPARE(second->informativeText(), told);
    second->button(QMessageBox::Cancel)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!second, 5000);
  }

  // Free text, CQ and halt requests, from the companion or from another
  // program on this machine, with requests accepted or not.
  void other_requests_need_the_switch_and_the_companion_data()
  {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("stranger");
    QTest::newRow("accepted") << true << false;
    QTest::newRow("switched off") << false << false;
    QTest::newRow("not the companion") << true << true;
  }

  void other_requests_need_the_switch_and_the_companion()
  {
    QFETCH(bool, accept);
    QFETCH(bool, stranger);
    start(accept);
    QUdpSocket &from = stranger ? m_stranger : m_companion;
    bool const acted = accept && !stranger;
    auto *enable = child<QPushButton>("enableTxButton");
    enable->click();
    QVERIFY(enable->isChecked());

    QByteArray text;
    {
      NetworkMessage::Builder b {&text, NetworkMessage::FreeText, m_clientId, 2};
      NetworkMessage::write_text(b, QStringLiteral("TNX FER CALL"));
      b << false;
    }
    QByteArray cq;
    {
      NetworkMessage::Builder b {&cq, NetworkMessage::TriggerCQ, m_clientId, 2};
      NetworkMessage::write_text(b, QStringLiteral("DX"));
      b << false;
    }
    QByteArray halt;
    {
      NetworkMessage::Builder b {&halt, NetworkMessage::HaltTx, m_clientId, 2};
      b << true;
    }
    // A new CQ word sets the CQ message up again: the free text after it.
    send(from, cq);
    send(from, text);
    send(from, halt);
    settle(QStringLiteral("CQ QQ2QQQ KO85"));
    QCOMPARE(child<QComboBox>("tx5")->currentText() == QLatin1String("TNX FER CALL"), acted);
    QCOMPARE(child<QLineEdit>("direction1LineEdit")->text() == QLatin1String("DX"), acted);
    QCOMPARE(enable->isChecked(), !acted);
  }
};

QTEST_MAIN(TestWindowUdp)
#include "tst_window_udp.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The rig's reports on the station window, the test speaking for the rig:
// a move of the dial is told to the companions once and written to ALL.TXT
// once, and only once the transmitter is off again.

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/station_state.h"
#include "network/networkmessage.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

namespace
{
  qint64 const evening =
      QDateTime {QDate {2026, 12, 13}, QTime {21, 0, 7}, Qt::UTC}.toMSecsSinceEpoch();

  // The dial-change header lines of this month's ALL.TXT, up to the
  // program's name.
  QStringList all_txt_headers()
  {
    QDir const data {QStandardPaths::writableLocation(QStandardPaths::DataLocation)};
    QFile f {data.filePath(alltxt::file_name(QDateTime::fromMSecsSinceEpoch(evening, Qt::UTC)))};
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList found;
    for (auto const &line : QString::fromUtf8(f.readAll()).split('\n'))
      if (line.contains(QLatin1String(" MHz  ")) && line.contains(QLatin1String(" KOVA v")) &&
          !line.contains(QLatin1String("Transmitting")))
        found << line.section(QLatin1String(" KOVA v"), 0, 0);
    return found;
  }

  Transceiver::TransceiverState report(quint64 dial, bool ptt)
  {
    Transceiver::TransceiverState s;
    s.online = true;
    s.rx_frequency = dial;
    s.tx_frequency = 0;
    s.split = 1;
    s.ptt = ptt;
    return s;
  }
}

class TestWindowRig : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  QUdpSocket m_companion;
  int m_run {0};

  kova_test::Station start(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("rig"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/Rig", "None");
    values.insert("Configuration/UDPServer", "127.0.0.1");
    values.insert("Configuration/UDPServerPort", m_companion.localPort());
    auto const path = m_dir.filePath(QStringLiteral("rig%1.ini").arg(m_run));
    QFile::remove(path);
    auto station = kova_test::start_station(path, &m_network, values);
    station.window->programClock()->pin_system_time(evening);
    return station;
  }

  // The dials of the Status messages that come within the time.
  QList<quint64> statusDials(int ms)
  {
    QList<quint64> dials;
    QDeadlineTimer const deadline {ms};
    do {
      QTest::qWait(20);  // collects what comes within the time
      while (m_companion.hasPendingDatagrams()) {
        NetworkMessage::Reader in {m_companion.receiveDatagram().data()};
        if (in.type() != NetworkMessage::Status)
          continue;
        quint64 dial = 0;
        in >> dial;
        if (in.status() == QDataStream::Ok)
          dials << dial;
      }
    } while (!deadline.hasExpired());
    return dials;
  }

  // Nothing more from the window for a while.
  void settle()
  {
    while (!statusDials(300).isEmpty()) {
    }
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    QVERIFY(m_companion.bind(QHostAddress {QHostAddress::LocalHost}, 0));
  }

  // A dial the rig reports while it transmits moves the window's dial and
  // is told once but written only at a move with the transmitter off, which
  // is told in one Status and written in one header line; the same report
  // again changes nothing.
  void a_report_is_told_once()
  {
    auto s = start({{"Common/DialFreq", 14074000}});
    MainWindow &window = *s.window;
    kova_test::take_rig_off_line(window);
    settle();
    auto *config = window.configuration();
    QStringList const before = all_txt_headers();

    emit config->transceiver_update(report(7074000, true));
    QCOMPARE(window.stationState().dialFrequency(), quint64 {7074000});
    QCOMPARE(statusDials(500), QList<quint64> {7074000});
    QCOMPARE(all_txt_headers().mid(before.size()), QStringList {});

    emit config->transceiver_update(report(10136000, false));
    QCOMPARE(statusDials(500), QList<quint64> {10136000});
    QCOMPARE(all_txt_headers().mid(before.size()),
             QStringList {"20261213_210007  10.136 MHz  FT8"});

    emit config->transceiver_update(report(10136000, false));
    QCOMPARE(statusDials(500), QList<quint64> {});
    QCOMPARE(all_txt_headers().mid(before.size()).size(), 1);
    window.programClock()->unpin_system_time();
  }
};

QTEST_MAIN(TestWindowRig)
#include "tst_window_rig.moc"

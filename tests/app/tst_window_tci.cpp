// SPDX-License-Identifier: GPL-3.0-or-later
// The station window with a TCI radio, a fake TCI server on 127.0.0.1
// standing in for the radio's program: the server keeps its radio keyed
// while the link is down, and the window that comes back to it releases the
// radio and tells the operator.

#include <QApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "rig/transceiver.h"
#include "settings/configuration.h"
#include "tests/app/private_temp.h"
#include "tests/rig/faketciserver.h"
#include "tests/support/window_fixture.h"

class TestWindowTci : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  int m_run {0};

  kova_test::Station start(QVariantMap values)
  {
    kova_test::name_application(QStringLiteral("tci"), ++m_run);
    values.insert("Configuration/MyCall", "K1ABC");
    values.insert("Configuration/MyGrid", "FN42");
    values.insert("Configuration/SoundOutName", "no such device");
    auto const path = m_dir.filePath(QStringLiteral("t%1.ini").arg(m_run));
    QFile::remove(path);
    auto station = kova_test::start_station(path, &m_network, values, kova_test::Show::yes);
    station.window->programClock()->pin_system_time(
        QDateTime {QDate {2026, 12, 13}, QTime {21, 0, 7}, Qt::UTC}.toMSecsSinceEpoch());
    return station;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
  }

  void cleanup()
  {
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
        box->close();
  }

  // Tune keys the radio, the server drops the link and keeps the radio
  // transmitting; the window's quiet retry finds it keyed: the radio is
  // sent "trx:0,false;" at once and the operator's box says what happened.
  void radio_keyed_across_a_lost_link_is_released()
  {
    FakeTciServer server;
    server.profile.protocol = "SunSDR";
    server.profile.vfo_a = server.profile.vfo_b = "14074000";
    QVERIFY(server.listen());
    auto s = start({{"Configuration/Rig", "TCI Client RX1"},
                    {"Configuration/CATTCIPort", server.address()},
                    {"Configuration/PTTMethod", "PTT_method_CAT"},
                    {"Common/DialFreq", 14074000}});
    QSignalSpy failures {s.window->configuration(), &Configuration::transceiver_failure};
    QSignalSpy updates {s.window->configuration(), &Configuration::transceiver_update};
    QTRY_VERIFY_WITH_TIMEOUT(!updates.isEmpty() &&
                                 updates.last().at(0).value<Transceiver::TransceiverState>().online,
                             15000);

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(server.profile.trx, 10000);

    int const mark = server.received.size();
    server.drop();
    QTRY_VERIFY_WITH_TIMEOUT(server.received.mid(mark).contains("trx:0,false;"), 15000);
    QVERIFY(!server.profile.trx);
    QString const told {
        "TCI radio was transmitting when the link opened: it has been switched to receive"};
    QTRY_VERIFY_WITH_TIMEOUT(failures.size() >= 2, 10000);
    QCOMPARE(failures.at(1).at(0).toString(), told);
    QMessageBox *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) != nullptr, 10000);
    QCOMPARE(box->text(), QStringLiteral("Rig Control Error"));
    QCOMPARE(box->detailedText(), told);
    QVERIFY(!server.profile.trx);
  }
};

QTEST_MAIN(TestWindowTci)
#include "tst_window_tci.moc"

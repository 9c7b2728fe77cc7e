// SPDX-License-Identifier: GPL-3.0-or-later
// The station window with a TCI radio, a fake TCI server on 127.0.0.1 and
// on a thread of its own standing in for the radio's program (which answers
// whatever the window's thread is busy with): a radio keyed while the link was
// down or at its own console is released and the operator told, and one
// that does not let go is told to be maybe still keyed.

#include <QApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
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

  // A SunSDR radio on 14.074 MHz.
  static bool listen(FakeTciServerThread &server)
  {
    return server.with([](FakeTciServer &s) {
      s.profile.protocol = "SunSDR";
      s.profile.vfo_a = s.profile.vfo_b = "14074000";
      return s.listen();
    });
  }

  static bool transmits(FakeTciServerThread &server)
  {
    return server.with([](FakeTciServer &s) { return s.profile.trx; });
  }

  // The commands the server was sent from the mark on.
  static QStringList received(FakeTciServerThread &server, int mark = 0)
  {
    return server.with([mark](FakeTciServer &s) { return s.received.mid(mark); });
  }

  static int receivedCount(FakeTciServerThread &server)
  {
    return server.with([](FakeTciServer &s) { return static_cast<int>(s.received.size()); });
  }

  kova_test::Station start_on(FakeTciServerThread &server, QVariantMap values = {})
  {
    values.insert("Configuration/Rig", "TCI Client RX1");
    values.insert("Configuration/CATTCIPort",
                  server.with([](FakeTciServer &s) { return s.address(); }));
    values.insert("Configuration/PTTMethod", "PTT_method_CAT");
    values.insert("Common/DialFreq", 14074000);
    return start(values);
  }

  static bool online(QSignalSpy const &updates)
  {
    return !updates.isEmpty() && updates.last().at(0).value<Transceiver::TransceiverState>().online;
  }

  // The texts a spy on a signal with one text has seen.
  static QStringList texts(QSignalSpy const &spy)
  {
    QStringList all;
    for (auto const &args : spy)
      all << args.at(0).toString();
    return all;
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
    FakeTciServerThread server;
    QVERIFY(listen(server));
    auto s = start_on(server);
    QSignalSpy failures {s.window->configuration(), &Configuration::transceiver_failure};
    QSignalSpy updates {s.window->configuration(), &Configuration::transceiver_update};
    QTRY_VERIFY_WITH_TIMEOUT(online(updates), 15000);

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(transmits(server), 10000);

    int const mark = receivedCount(server);
    server.with([](FakeTciServer &s) { s.drop(); });
    QTRY_VERIFY_WITH_TIMEOUT(received(server, mark).contains("trx:0,false;"), 15000);
    QVERIFY(!transmits(server));
    QString const told {
        "TCI radio was transmitting when the link opened: it has been switched to receive"};
    QTRY_VERIFY_WITH_TIMEOUT(failures.size() >= 2, 10000);
    QCOMPARE(failures.at(1).at(0).toString(), told);
    QMessageBox *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) != nullptr, 10000);
    QCOMPARE(box->text(), QStringLiteral("Rig Control Error"));
    QCOMPARE(box->detailedText(), told);
    QVERIFY(!transmits(server));
  }

  // The radio keyed at its own console while the window receives: the rig
  // releases it at its next poll and the operator is told, as for any rig
  // keyed unasked; opened again, Tune keys it and Halt Tx releases it.
  void radio_keyed_at_its_console_is_released_and_told()
  {
    FakeTciServerThread server;
    QVERIFY(listen(server));
    auto s = start_on(server);
    QSignalSpy failures {s.window->configuration(), &Configuration::transceiver_failure};
    QSignalSpy updates {s.window->configuration(), &Configuration::transceiver_update};
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    QTRY_VERIFY_WITH_TIMEOUT(online(updates), 15000);

    int const mark = receivedCount(server);
    server.with([](FakeTciServer &s) { s.key_at_console(); });
    QTRY_VERIFY_WITH_TIMEOUT(!transmits(server), 15000);
    QVERIFY(received(server, mark).contains("trx:0,false;"));
    QString const unasked {"The rig reported its transmitter keyed although it was not asked "
                           "to: push-to-talk off was sent."};
    QTRY_VERIFY_WITH_TIMEOUT(!failures.isEmpty(), 10000);
    QCOMPARE(failures.first().at(0).toString(), unasked);
    QVERIFY2(texts(shown).filter(unasked).size() == 1, qPrintable(texts(shown).join(" | ")));

    // the quiet retry brings the rig back, keyed and released on request
    int const answered = updates.size();
    QTRY_VERIFY_WITH_TIMEOUT(updates.size() > answered && online(updates), 15000);
    QTest::mouseClick(s.child<QPushButton>("tuneButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(transmits(server), 10000);
    QTest::mouseClick(s.child<QPushButton>("stopTxButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!transmits(server), 10000);
    QCOMPARE(failures.size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
  }

  // Tune off, and the radio does not let go: the operator is told at once
  // that the transmitter may still be keyed, not only that push-to-talk
  // failed.
  void radio_that_does_not_unkey_is_told_at_once()
  {
    FakeTciServerThread server;
    QVERIFY(listen(server));
    auto s = start_on(server, {{"Configuration/Polling", 30}});  // no poll tells it first
    QSignalSpy failures {s.window->configuration(), &Configuration::transceiver_failure};
    QSignalSpy updates {s.window->configuration(), &Configuration::transceiver_update};
    QSignalSpy shown {s.window->statusBar(), &QStatusBar::messageChanged};
    QTRY_VERIFY_WITH_TIMEOUT(online(updates), 15000);

    auto *tune = s.child<QPushButton>("tuneButton");
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(transmits(server), 10000);
    server.with([](FakeTciServer &s) { s.profile.confirm = false; });
    int const mark = receivedCount(server);
    QTest::mouseClick(tune, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!failures.isEmpty(), 10000);
    auto const failure = failures.first().at(0).toString();
    QVERIFY2(failure.startsWith("TCI failed to set ptt"), qPrintable(failure));
    QString const keyed {"The transmitter may still be keyed: check the rig."};
    QVERIFY2(failure.contains(keyed), qPrintable(failure));
    QVERIFY2(!texts(shown).filter(keyed).isEmpty(), qPrintable(texts(shown).join(" | ")));
    QVERIFY(received(server, mark).contains("trx:0,false;"));
    QVERIFY(transmits(server));
  }
};

QTEST_MAIN(TestWindowTci)
#include "tst_window_tci.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The transmit watchdog's rules: the minute timer stays on the whole
// minute, minutes count only while the station keeps transmitting, a new
// message resets the count, and the limit trips it between transmissions.

#include <QtTest>

#include "mainwindow/station/tx_watchdog.h"

class TestTxWatchdog : public QObject
{
  Q_OBJECT

private slots:
  void minute_error_data()
  {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("error");
    QTest::newRow("on the minute") << QTime {12, 0, 0, 0} << 0;
    QTest::newRow("first half: the minute lies behind") << QTime {12, 0, 30, 250} << -30250;
    QTest::newRow("last of the first half") << QTime {12, 0, 30, 999} << -30999;
    QTest::newRow("second 31 looks ahead") << QTime {12, 0, 31, 0} << 29000;
    QTest::newRow("just before the minute") << QTime {12, 0, 59, 999} << 1;
    QTest::newRow("just after the minute") << QTime {12, 1, 0, 1} << -1;
  }
  void minute_error()
  {
    QFETCH(QTime, time);
    QFETCH(int, error);
    QCOMPARE(tx_watchdog::ms_minute_error(time), error);
  }

  void minute_timer_rearm_data()
  {
    QTest::addColumn<bool>("singleShot");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<bool>("nextSingleShot");
    QTest::addColumn<int>("interval");
    QTest::newRow("realigned shot goes back to repeating")
        << true << 1500 << true << false << 60000;
    QTest::newRow("1.5 s late fires once early") << false << -1500 << true << true << 58500;
    QTest::newRow("1.5 s early fires once late") << false << 1500 << true << true << 61500;
    QTest::newRow("exactly a second is left alone") << false << 1000 << false << false << 0;
    QTest::newRow("minus a second is left alone") << false << -1000 << false << false << 0;
    QTest::newRow("a second and a millisecond") << false << -1001 << true << true << 58999;
  }
  void minute_timer_rearm()
  {
    QFETCH(bool, singleShot);
    QFETCH(int, error);
    auto const r = tx_watchdog::rearm_minute_timer(singleShot, error);
    QTEST(r.restart, "restart");
    if (r.restart) {
      QTEST(r.singleShot, "nextSingleShot");
      QTEST(r.intervalMs, "interval");
    }
  }

  void minute_counts_while_transmitting_data()
  {
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<int>("secondsSinceTx");
    QTest::addColumn<bool>("tripped");
    QTest::addColumn<bool>("counts");
    QTest::newRow("FT8 32 s after") << "FT8" << 32 << false << true;
    QTest::newRow("FT8 33 s after") << "FT8" << 33 << false << false;
    QTest::newRow("FT4 16 s after") << "FT4" << 16 << false << true;
    QTest::newRow("FT4 17 s after") << "FT4" << 17 << false << false;
    QTest::newRow("FT2 takes the long limit") << "FT2" << 134 << false << true;
    QTest::newRow("JT65 134 s after") << "JT65" << 134 << false << true;
    QTest::newRow("JT65 135 s after") << "JT65" << 135 << false << false;
    QTest::newRow("tripped counts however long ago") << "FT8" << 5000 << true << true;
  }
  void minute_counts_while_transmitting()
  {
    QFETCH(QString, modeTx);
    QFETCH(int, secondsSinceTx);
    QFETCH(bool, tripped);
    QFETCH(bool, counts);
    tx_watchdog::State s;
    s.tripped = tripped;
    s.idleMinutes = 1;
    qint64 const now = 1765540800;
    QCOMPARE(tx_watchdog::count_minute(s, 6, modeTx, now - secondsSinceTx, now), counts);
    QCOMPARE(s.idleMinutes, counts ? 2 : 1);
  }

  // An operator who leaves the station calling the same CQ: the minutes add
  // up to the limit, the label runs down to "WD 0m", the tick trips it only
  // between transmissions, and a changed message starts the count afresh.
  void same_message_trips_and_new_message_resets()
  {
    int const limit = 3;
    qint64 now = 1765540800;
    tx_watchdog::State s;
    QVERIFY(!tx_watchdog::message_sent(s, limit, false, "CQ K1ABC FN42"));
    QCOMPARE(tx_watchdog::label(s, limit, false), QStringLiteral("WD 3m"));
    for (int minute = 1; minute <= limit; ++minute) {
      now += 60;
      QVERIFY(tx_watchdog::message_sent(s, limit, false, "CQ K1ABC FN42") == false);
      QVERIFY(tx_watchdog::count_minute(s, limit, "FT8", now - 10, now));
      QCOMPARE(s.idleMinutes, minute);
    }
    QCOMPARE(tx_watchdog::label(s, limit, false), QStringLiteral("WD 0m"));
    // The count stops at the limit.
    QVERIFY(!tx_watchdog::count_minute(s, limit, "FT8", now, now + 60));
    QCOMPARE(s.idleMinutes, limit);
    QVERIFY(!tx_watchdog::due(s, limit, true, false));
    QVERIFY(tx_watchdog::due(s, limit, false, false));
    s.tripped = true;
    // The same message again leaves it tripped; a new one resets it.
    QVERIFY(!tx_watchdog::message_sent(s, limit, false, "CQ K1ABC FN42"));
    QVERIFY(s.tripped);
    QVERIFY(tx_watchdog::message_sent(s, limit, false, "W9XYZ K1ABC -12"));
    QVERIFY(!s.tripped);
    QCOMPARE(s.idleMinutes, 0);
    QVERIFY(!tx_watchdog::due(s, limit, false, false));
  }

  void off_and_wspr_never_trip_data()
  {
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("wspr");
    QTest::newRow("watchdog off") << 0 << false;
    QTest::newRow("WSPR") << 2 << true;
  }
  void off_and_wspr_never_trip()
  {
    QFETCH(int, limit);
    QFETCH(bool, wspr);
    tx_watchdog::State s;
    s.idleMinutes = 10;
    s.message = "CQ K1ABC FN42";
    QVERIFY(!tx_watchdog::due(s, limit, false, wspr));
    QVERIFY(tx_watchdog::label(s, limit, wspr).isEmpty());
    // No reset either: the count is not the watchdog's to keep there.
    tx_watchdog::message_sent(s, limit, wspr, "CQ K1ABC FN43");
    QCOMPARE(s.idleMinutes, 10);
    QCOMPARE(s.message, QStringLiteral("CQ K1ABC FN43"));
  }
};

QTEST_GUILESS_MAIN(TestTxWatchdog)
#include "tst_tx_watchdog.moc"

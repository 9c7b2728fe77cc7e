// SPDX-License-Identifier: GPL-3.0-or-later
// The decisions of Hound and SuperFox operation: when the Hound's transmit
// frequency may jump and when it would move without split, the SuperFox
// gate's five minutes and 50 Hz, and where a SuperFox period's decode
// searches for the Fox.

#include <QtTest>

#include "mainwindow/automation/hound_control.h"

class TestHoundRules : public QObject
{
  Q_OBJECT

private slots:
  void rig_control_data()
  {
    QTest::addColumn<QString>("rig");
    QTest::addColumn<bool>("split");
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<bool>("splitMissing");
    QTest::addColumn<bool>("jumps");
    QTest::newRow("no rig") << "None" << false << quint64 {14080000} << false << false;
    QTest::newRow("no rig, split") << "None" << true << quint64 {14080000} << false << false;
    QTest::newRow("rig off FT8") << "IC-7300" << false << quint64 {14080000} << true << false;
    QTest::newRow("rig with split off FT8")
        << "IC-7300" << true << quint64 {14080000} << false << true;
    // The standard frequency reaches from a kHz below to two above.
    QTest::newRow("rig on 14.074") << "IC-7300" << false << quint64 {14074000} << false << false;
    QTest::newRow("rig at 14.073") << "IC-7300" << false << quint64 {14073000} << false << false;
    QTest::newRow("rig at 14.0769") << "IC-7300" << false << quint64 {14076999} << false << false;
    QTest::newRow("rig at 14.077") << "IC-7300" << false << quint64 {14077000} << true << false;
    QTest::newRow("rig with split on 7.074")
        << "IC-7300" << true << quint64 {7074000} << false << false;
  }

  void rig_control()
  {
    QFETCH(QString, rig);
    QFETCH(bool, split);
    QFETCH(quint64, dial);
    QFETCH(bool, splitMissing);
    QFETCH(bool, jumps);
    QCOMPARE(hound_rules::split_missing(split, dial, rig), splitMissing);
    QCOMPARE(hound_rules::use_jumps(true, split, dial, rig), jumps);
    QVERIFY(!hound_rules::use_jumps(false, split, dial, rig));
  }

  void superfox_gate_data()
  {
    QTest::addColumn<qint64>("confirmedAgo");  // -1: never confirmed
    QTest::addColumn<bool>("checkDial");
    QTest::addColumn<qint64>("dialMoved");
    QTest::addColumn<bool>("heard");
    QTest::newRow("never confirmed") << qint64 {-1} << false << qint64 {0} << false;
    QTest::newRow("just confirmed") << qint64 {0} << true << qint64 {0} << true;
    QTest::newRow("five minutes") << qint64 {300000} << true << qint64 {0} << true;
    QTest::newRow("past five minutes") << qint64 {300001} << true << qint64 {0} << false;
    QTest::newRow("dial 50 Hz up") << qint64 {1000} << true << qint64 {50} << true;
    QTest::newRow("dial 51 Hz up") << qint64 {1000} << true << qint64 {51} << false;
    QTest::newRow("dial 51 Hz down") << qint64 {1000} << true << qint64 {-51} << false;
    QTest::newRow("dial moved, transmitting") << qint64 {1000} << false << qint64 {5000} << true;
  }

  void superfox_gate()
  {
    QFETCH(qint64, confirmedAgo);
    QFETCH(bool, checkDial);
    QFETCH(qint64, dialMoved);
    QFETCH(bool, heard);
    hound_rules::Gate gate;
    gate.nowMs = 1765540800000;
    gate.confirmedAtMs = confirmedAgo < 0 ? -1 : gate.nowMs - confirmedAgo;
    gate.checkDial = checkDial;
    gate.resetDialHz = 14090000;
    gate.dialHz = static_cast<quint64>(14090000 + dialMoved);
    QCOMPARE(hound_rules::heard_recently(gate), heard);
  }

  // The Fox sends in the first fifteen seconds of each half minute.
  void superfox_periods_data()
  {
    QTest::addColumn<int>("utc");
    QTest::addColumn<bool>("superFox");
    QTest::newRow("full minute") << 120000 << true;
    QTest::newRow("second quarter") << 120015 << false;
    QTest::newRow("half minute") << 120030 << true;
    QTest::newRow("last quarter") << 120045 << false;
    QTest::newRow("14 s into it") << 235914 << true;
    QTest::newRow("midnight") << 0 << true;
    QTest::newRow("no time") << -1 << false;
  }

  void superfox_periods()
  {
    QFETCH(int, utc);
    QTEST(hound_rules::superfox_period(utc), "superFox");
  }

  // The requests since the Fox was last decoded search where he was, and
  // from the third on every other one at the configured frequency.
  void superfox_search_data()
  {
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("hz");
    QTest::newRow("first") << 0 << 820;
    QTest::newRow("second") << 1 << 820;
    QTest::newRow("third") << 2 << 750;
    QTest::newRow("fourth") << 3 << 820;
    QTest::newRow("fifth") << 4 << 750;
    QTest::newRow("twelfth") << 11 << 820;
  }

  void superfox_search()
  {
    QFETCH(int, requests);
    QTEST(hound_rules::superfox_search_freq(requests, 820, 750), "hz");
  }
};

QTEST_GUILESS_MAIN(TestHoundRules)
#include "tst_hound_rules.moc"

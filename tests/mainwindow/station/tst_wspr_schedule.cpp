// SPDX-License-Identifier: GPL-3.0-or-later
// The WSPR transmit slot table: its invariants for every share over many
// random plans, the slot and the rotation band a moment stands for, and
// when the table is planned again.

#include <random>

#include <QtTest>

#include "mainwindow/station/wspr_schedule.h"

namespace
{
  QDateTime utc(int h, int m, int s)
  {
    return {QDate {2026, 12, 13}, QTime {h, m, s}, Qt::UTC};
  }

  int count(wspr_schedule::Table const &t)
  {
    return static_cast<int>(std::count(t.begin(), t.end(), 1));
  }

  int longest_run(wspr_schedule::Table const &t)
  {
    int longest = 0;
    int run = 0;
    for (auto v : t) {
      run = v == 1 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  }
}

class TestWsprSchedule : public QObject
{
  Q_OBJECT

private slots:
  void invariants_data()
  {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("maxRun");
    QTest::addColumn<int>("minGap");  // listening slots between two transmissions
    QTest::addColumn<int>("perBand");
    for (int p : {1, 5, 10, 20, 25})
      QTest::addRow("%d %%", p) << p << 1 << 2 << 0;
    for (int p : {26, 30, 33, 40, 49})
      QTest::addRow("%d %%", p) << p << 1 << 1 << (p <= 32 ? 1 : 2);
    for (int p : {50, 55, 59})
      QTest::addRow("%d %%", p) << p << 2 << 0 << 3;
    for (int p : {60, 75, 90, 100})
      QTest::addRow("%d %%", p) << p << 3 << 0 << 4;
  }
  // Slot 0 never sends; runs stay short; sparse plans keep their gaps; the
  // dense ones give each rotation band its share and stay below 60.
  void invariants()
  {
    QFETCH(int, percent);
    QFETCH(int, maxRun);
    QFETCH(int, minGap);
    QFETCH(int, perBand);
    for (unsigned seed = 1; seed <= 200; ++seed) {
      std::mt19937 engine {seed};
      auto const random = [&engine] { return static_cast<int>(engine() & 0x7fffffff); };
      auto const t = wspr_schedule::create_tx_schedule(percent, random);
      QVERIFY(t[0] == 0);
      QVERIFY(longest_run(t) <= maxRun);
      QVERIFY(count(t) < 60);
      if (minGap) {
        int last = -100;
        for (int s = 0; s < 60; ++s)
          if (t[static_cast<std::size_t>(s)] == 1) {
            QVERIFY2(s - last - 1 >= minGap, qPrintable(QString::number(seed)));
            last = s;
          }
      }
      if (percent <= 25)
        QVERIFY(count(t) <= 60 / (minGap + 1));
      for (int column = 0; column < 10 && perBand; ++column) {
        int n = 0;
        for (int row = 0; row < 6; ++row)
          n += t[static_cast<std::size_t>(row * 10 + column)] == 1;
        QVERIFY2(n >= perBand - 1,
                 qPrintable(QStringLiteral("seed %1 column %2").arg(seed).arg(column)));
      }
    }
  }

  void edge_shares()
  {
    auto const random = [] { return 0; };
    QCOMPARE(count(wspr_schedule::create_tx_schedule(0, random)), 0);
    // At 1 % the first gap is at least 98 slots.
    QCOMPARE(count(wspr_schedule::create_tx_schedule(1, [] { return 99; })), 0);
    // At 25 % with the smallest draw every third slot, from slot 3.
    auto const t = wspr_schedule::create_tx_schedule(25, random);
    QCOMPARE(t[3], static_cast<signed char>(1));
    QCOMPARE(t[6], static_cast<signed char>(1));
    QCOMPARE(t[4], static_cast<signed char>(0));
  }

  void trim_and_add()
  {
    wspr_schedule::Table t {};
    t.fill(1);
    QCOMPARE(wspr_schedule::tx_trim(t, 3), 45);
    QCOMPARE(t[0], static_cast<signed char>(0));
    QCOMPARE(longest_run(t), 3);
    wspr_schedule::Table empty {};
    QCOMPARE(wspr_schedule::tx_add_one(empty), 1);
    QCOMPARE(empty[6], static_cast<signed char>(1));
    wspr_schedule::Table full {};
    full.fill(1);
    full[58] = 0;
    full[59] = 0;
    QCOMPARE(wspr_schedule::tx_add_one(full), 1);
    QCOMPARE(full[59], static_cast<signed char>(1));
    QCOMPARE(wspr_schedule::tx_add_one(full), 0);
    // A column already full everywhere takes nothing after ten tries.
    wspr_schedule::Table column {};
    for (int row = 0; row < 6; ++row)
      column[static_cast<std::size_t>(row * 10 + 4)] = 1;
    int calls = 0;
    QCOMPARE(wspr_schedule::tx_add_to_band(column, 4, [&calls] { return calls++; }), 0);
    QCOMPARE(calls, 10);
  }

  void slots_of_the_clock()
  {
    QCOMPARE(wspr_schedule::next_hopping_band(utc(10, 19, 31)), 0);
    QCOMPARE(wspr_schedule::next_hopping_band(utc(10, 19, 29)), 9);
    QCOMPARE(wspr_schedule::next_hopping_band(utc(13, 59, 40)), 0);
    // Slot 10 and slot 9 of the window from 10:00, told apart by the table.
    wspr_schedule::State state;
    auto const random = [] { return 0; };
    wspr_schedule::next_tx_state(state, 100, utc(10, 19, 31), random);
    state.tx.fill(0);
    state.tx[10] = 1;
    QCOMPARE(wspr_schedule::next_tx_state(state, 100, utc(10, 19, 31), random), 1);
    QCOMPARE(wspr_schedule::next_tx_state(state, 100, utc(10, 19, 29), random), 0);
    QCOMPARE(wspr_schedule::next_tx_state(state, 100, utc(11, 59, 29), random), 0);
    QCOMPARE(state.window, 5);
    // 13:59:40 asks for the 14:00 period: a new window, planned again.
    wspr_schedule::next_tx_state(state, 100, utc(13, 59, 40), random);
    QCOMPARE(state.window, 7);
    // A new share plans again too.
    state.tx.fill(1);
    QCOMPARE(wspr_schedule::next_tx_state(state, 0, utc(13, 59, 40), random), 0);
    QCOMPARE(state.percent, 0);
  }
};

QTEST_GUILESS_MAIN(TestWsprSchedule)
#include "tst_wspr_schedule.moc"

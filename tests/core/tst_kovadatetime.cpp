// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/kovadatetime.h"

class TestClock : public QObject
{
  Q_OBJECT

private slots:
  void unset_offset_is_system_time();
  void offsets_data();
  void offsets();
  void clock_functions_add_offset();
  void constructors_zero_offsets();
};

// A fresh clock has zero offset, so its reading must fall between two system readings taken around
// it, in UTC. Once pinned, every read returns exactly the pinned millisecond count.
void TestClock::unset_offset_is_system_time()
{
  KOVADateTime clock;
  auto before = QDateTime::currentMSecsSinceEpoch();
  auto now = clock.currentMSecsSinceEpoch2();
  auto after = QDateTime::currentMSecsSinceEpoch();
  QVERIFY(before <= now && now <= after);
  QCOMPARE(clock.currentDateTimeUtc2().timeSpec(), Qt::UTC);

  clock.pin_system_time(1700000000123);
  QCOMPARE(clock.currentMSecsSinceEpoch2(), qint64 {1700000000123});
  QCOMPARE(clock.currentDateTimeUtc2(), QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
}

// set_offsets adds base and station seconds and rounds the sum half up to whole milliseconds. So
// 0.0625 s, which is 62.5 ms, gives 63, and −62.5 ms gives −62. Two parts of 0.03125 s round as
// their sum, 63, not as 31 + 31. offset_seconds holds the rounded count in seconds.
void TestClock::offsets_data()
{
  QTest::addColumn<double>("base");
  QTest::addColumn<double>("station");
  QTest::addColumn<qint64>("msecs");
  QTest::addColumn<float>("seconds");

  QTest::newRow("none") << 0. << 0. << qint64 {0} << 0.f;
  QTest::newRow("base and station") << 1.0 << -0.25 << qint64 {750} << 0.75f;
  QTest::newRow("half up, positive") << 0.0625 << 0. << qint64 {63} << 0.063f;
  QTest::newRow("half up, negative") << -0.0625 << 0. << qint64 {-62} << -0.062f;
  QTest::newRow("split across parts") << 0.03125 << 0.03125 << qint64 {63} << 0.063f;
  QTest::newRow("large") << -3600. << -0.5 << qint64 {-3600500} << -3600.5f;
}

void TestClock::offsets()
{
  QFETCH(double, base);
  QFETCH(double, station);
  QFETCH(qint64, msecs);
  QFETCH(float, seconds);

  KOVADateTime clock;
  clock.set_offsets(base, station);
  QCOMPARE(clock.offset_msecs.load(), msecs);
  QCOMPARE(clock.offset_seconds, seconds);
  QCOMPARE(clock.base_offset, base);
  QCOMPARE(clock.station_offset, station);
}

// With 1.0 − 0.25 = 0.75 s of offset, a clock pinned at t0 reads t0 + 750. Advancing the pin by
// 14250 ms then reads 15000 ms past t0, which is 00:02:15. Local and UTC readings give the same
// instant.
void TestClock::clock_functions_add_offset()
{
  // Two minutes into a day, right on an FT8 period boundary.
  const qint64 t0 = QDateTime {QDate {2026, 12, 12}, QTime {0, 2}, Qt::UTC}.toMSecsSinceEpoch();
  KOVADateTime clock;
  clock.pin_system_time(t0);
  clock.set_offsets(1.0, -0.25);

  QCOMPARE(clock.currentMSecsSinceEpoch2(), t0 + 750);
  QCOMPARE(clock.currentDateTimeUtc2(), QDateTime::fromMSecsSinceEpoch(t0 + 750, Qt::UTC));
  QCOMPARE(clock.currentDateTimeUtc2().time(), (QTime {0, 2, 0, 750}));
  QCOMPARE(clock.currentDateTime2().timeSpec(), Qt::LocalTime);
  QCOMPARE(clock.currentDateTime2().toMSecsSinceEpoch(), t0 + 750);

  clock.advance_pinned_time(14250);
  QCOMPARE(clock.currentDateTimeUtc2().time(), (QTime {0, 2, 15}));

  clock.set_offsets(-0.0625, 0.);
  QCOMPARE(clock.currentMSecsSinceEpoch2(), t0 + 14250 - 62);

  // After unpinning, the offset still applies to system time, so the reading lies 62 ms behind the
  // two system readings that bracket it.
  clock.unpin_system_time();
  auto before = QDateTime::currentMSecsSinceEpoch();
  auto now = clock.currentMSecsSinceEpoch2();
  QVERIFY(now >= before - 62 && now <= QDateTime::currentMSecsSinceEpoch() - 62);
}

// Every constructor starts with both offsets zero, while its date, time and zone arguments still
// take effect, as the last two comparisons show.
void TestClock::constructors_zero_offsets()
{
  const QDate d {2026, 1, 2};
  const QTime t {3, 4, 5};
  const KOVADateTime clocks[] = {
      KOVADateTime {},
      KOVADateTime {QDateTime {d, t, Qt::UTC}},
      KOVADateTime {d, t, QTimeZone {"Europe/Berlin"}},
      KOVADateTime {d, t, Qt::UTC},
      KOVADateTime {d, t, Qt::OffsetFromUTC, 3600},
  };
  for (const auto &clock : clocks) {
    QCOMPARE(clock.offset_msecs.load(), qint64 {0});
    QCOMPARE(clock.offset_seconds, 0.f);
    QCOMPARE(clock.base_offset, 0.);
    QCOMPARE(clock.station_offset, 0.);
  }
  QCOMPARE(clocks[4].offsetFromUtc(), 3600);
  QCOMPARE(clocks[3].time(), t);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_kovadatetime.moc"

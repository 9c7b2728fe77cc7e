// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/grid.h"
#include "lib/sun.h"

#include <QtTest>

#include <cmath>

namespace
{

  // Everything azdist writes, kept together so that operator== can check a cached answer against a
  // fresh one field by field.
  struct Path
  {
    bool ok = false;
    int az = 0, el = 0, mi = 0, km = 0, hotaz = 0, hotA = 0;
    bool operator==(const Path &o) const
    {
      return ok == o.ok && az == o.az && el == o.el && mi == o.mi && km == o.km &&
             hotaz == o.hotaz && hotA == o.hotA;
    }
  };

  // One caller's cache, shared by every path() of the test as a window's
  // would be by its decoded lines.
  AzdistCache shared_cache;

  // Every call goes through the one shared_cache, so calls in a test affect each other and their
  // order matters, as azdist_cache relies on; utch is passed through unchanged.
  Path path(const char *mine, const char *his, double utch)
  {
    Path p;
    p.ok = azdist(shared_cache, mine, his, utch, p.az, p.el, p.mi, p.km, p.hotaz, p.hotA);
    return p;
  }

  // Great-circle distance on a sphere, as an outside check of the ellipsoid.
  double haversine_km(float lat1, float lonw1, float lat2, float lonw2)
  {
    // Degrees to radians.
    const double r = M_PI / 180;
    // Longitudes are positive west, as grid2deg returns them (JO01 gives -0.958, FN42 gives 71);
    // the haversine only takes differences, so the sign convention drops out.
    const double dlat = (lat2 - lat1) * r, dlon = (lonw2 - lonw1) * r;
    const double h = std::pow(std::sin(dlat / 2), 2) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin(dlon / 2), 2);
    // A sphere of 6371 km; distance_agrees_with_sphere lets the ellipsoid differ from it by up to
    // 0.6%.
    return 2 * 6371.0 * std::asin(std::sqrt(h));
  }

  // Initial great-circle bearing, degrees clockwise from north.
  double sphere_azimuth(float lat1, float lonw1, float lat2, float lonw2)
  {
    const double r = M_PI / 180;
    // Taken as lonw1 - lonw2, the reverse of an east-positive formula: a target further east has
    // the smaller west longitude, so lam, y and the bearing come out positive, between 0 and 180.
    const double lam = (lonw1 - lonw2) * r;
    const double y = std::sin(lam) * std::cos(lat2 * r);
    const double x = std::cos(lat1 * r) * std::sin(lat2 * r) -
                     std::sin(lat1 * r) * std::cos(lat2 * r) * std::cos(lam);
    const double az = std::atan2(y, x) / r;
    // atan2 returns -180..180; negatives are moved into 0..360, so -90 becomes 270.
    return az < 0 ? az + 360 : az;
  }

  int angle_diff(int a, int b)
  {
    // Smallest gap around the circle: for 359 and 1, d is 358 and the result is 360 - 358 = 2.
    int d = std::abs(a - b) % 360;
    return d > 180 ? 360 - d : d;
  }

}

class TestGrid : public QObject
{
  Q_OBJECT

private slots:
  void grid2deg_data()
  {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<float>("lon");
    QTest::addColumn<float>("lat");
    // A four-character locator is read as its ll sub-square, so JO01 and FN42 give the same point
    // as JO01ll and FN42ll, and trailing blanks are ignored.
    QTest::newRow("JO01") << "JO01" << -0.9583333f << 51.479168f;
    QTest::newRow("JO01 blank-padded") << "JO01    " << -0.9583333f << 51.479168f;
    QTest::newRow("4 = 6 with ll") << "FN42ll" << 71.041667f << 42.479168f;
    // FN42ab traced: F and 4 put the east edge at 72 degrees west, sub-square a adds half of 5'
    // east (71.958333); 4 and 2 give 42 degrees north, b adds 2.5' plus half of 2.5', that is
    // 3.75' (42.0625).
    QTest::newRow("6 characters") << "FN42ab" << 71.958333f << 42.0625f;
    QTest::newRow("6 characters, any case") << "fn42AB" << 71.958333f << 42.0625f;
    QTest::newRow("8 characters") << "FN42ab12" << 71.991667f << 42.05f;
    QTest::newRow("south-west corner of the world") << "AA00aa00" << 180.0f << -90.0f;
  }
  void grid2deg()
  {
    QFETCH(QString, grid);
    QFETCH(float, lon);
    QFETCH(float, lat);
    // 99 is outside any result, so a value left unwritten cannot pass.
    float dlong = 99, dlat = 99;
    QVERIFY(::grid2deg(grid.toStdString(), dlong, dlat));
    // Tolerance 2e-5 degrees; on failure the message shows the value to seven decimals.
    QVERIFY2(std::fabs(dlong - lon) < 2e-5f, qPrintable(QString::number(dlong, 'f', 7)));
    QVERIFY2(std::fabs(dlat - lat) < 2e-5f, qPrintable(QString::number(dlat, 'f', 7)));
  }

  void malformed_grid_is_invalid_data()
  {
    QTest::addColumn<QString>("grid");
    QTest::newRow("empty") << "";
    // Each row breaks one rule: wrong kind of character at some position, a letter beyond R or x,
    // or a length of 5 or 7.
    QTest::newRow("letter for square digit") << "FNA2";
    QTest::newRow("letter for second digit") << "FN4X";
    QTest::newRow("field beyond R") << "ZZ42";
    QTest::newRow("digits for field") << "1234";
    QTest::newRow("half sub-square") << "FN42a";
    QTest::newRow("sub-square beyond x") << "FN42zz";
    QTest::newRow("half extended square") << "FN42ab1";
    QTest::newRow("letters in extended square") << "FN42abxy";
  }
  void malformed_grid_is_invalid()
  {
    QFETCH(QString, grid);
    float lon = 1, lat = 1;
    QVERIFY(!::grid2deg(grid.toStdString(), lon, lat));
    // On failure grid2deg also sets both outputs to zero; they started at 1 so that this is seen.
    QCOMPARE(lon, 0.0f);
    QCOMPARE(lat, 0.0f);
    // A bad locator fails azdist on either side, and the failed path leaves km and az at zero.
    Path p = path(grid.toLatin1().constData(), "JO01", 12);
    QVERIFY(!p.ok);
    QCOMPARE(p.km, 0);
    QCOMPARE(p.az, 0);
    p = path("JO01", grid.toLatin1().constData(), 12);
    QVERIFY(!p.ok);
  }

  void deg2grid_data()
  {
    QTest::addColumn<float>("lon");
    QTest::addColumn<float>("lat");
    QTest::addColumn<QString>("grid");
    QTest::newRow("origin") << 0.0f << 0.0f << "JJ00aa";
    QTest::newRow("JO01 point") << -0.9583333f << 51.479168f << "JO01ll";
    QTest::newRow("FN42ab") << 71.958333f << 42.0625f << "FN42ab";
    // Longitude -190 is 190 east, which wraps to 170 west, inside field A.
    QTest::newRow("east beyond 180 wraps") << -190.0f << 10.0f << "AK50aa";
    // Exactly 180 east, the pole, and values far past the pole are clamped into the last field,
    // square and sub-square (R, 9, x) instead of wrapping to A; far south clamps to the first
    // ones.
    QTest::newRow("180 East stays in R") << -180.0f << 0.0f << "RJ90xa";
    QTest::newRow("north pole stays in R") << 0.0f << 90.0f << "JR09ax";
    QTest::newRow("far beyond the pole") << 0.0f << 1e30f << "JR09ax";
    QTest::newRow("far south") << 0.0f << -1e30f << "JA00aa";
  }
  void deg2grid()
  {
    QFETCH(float, lon);
    QFETCH(float, lat);
    QFETCH(QString, grid);
    QCOMPARE(QString::fromStdString(::deg2grid(lon, lat)), grid);
  }

  void deg2grid_inverts_grid2deg()
  {
    // The corners and points on both sides of the equator and the meridian must come back as the
    // same text.
    for (const char *g : {"AA00aa", "FN42ab", "JO01ll", "PM95vx", "RR99xx", "QF56od"}) {
      float lon, lat;
      QVERIFY(::grid2deg(g, lon, lat));
      QCOMPARE(QString::fromStdString(::deg2grid(lon, lat)), QString(g));
    }
  }

  void geodist_close_points()
  {
    float az = -1, baz = -1, km = -1;
    // Points 0.01 degree apart in both coordinates give 0 km with azimuth 0 and back azimuth 180.
    geodist(42.0f, 71.0f, 42.01f, 71.01f, az, baz, km);
    QCOMPARE(km, 0.0f);
    QCOMPARE(az, 0.0f);
    QCOMPARE(baz, 180.0f);
  }

  void distance_agrees_with_sphere_data()
  {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("200 km") << "FN42"
                            << "FN31";
    QTest::newRow("transatlantic") << "JO01"
                                   << "FN42";
    QTest::newRow("transpacific") << "FN42"
                                  << "PM95";
    QTest::newRow("southern") << "QF56"
                              << "GF05";
    // An eight-character locator placed almost opposite AA00, where the ellipsoid result is
    // replaced by the spherical one.
    QTest::newRow("near antipodes (spherical fallback)") << "AA00"
                                                         << "JR09lm55";
  }
  void distance_agrees_with_sphere()
  {
    QFETCH(QString, a);
    QFETCH(QString, b);
    float lon1, lat1, lon2, lat2;
    QVERIFY(::grid2deg(a.toStdString(), lon1, lat1));
    QVERIFY(::grid2deg(b.toStdString(), lon2, lat2));
    float az, baz, km;
    geodist(lat1, lon1, lat2, lon2, az, baz, km);
    const double ref = haversine_km(lat1, lon1, lat2, lon2);
    // The ellipsoid distance must agree with the sphere to within 0.6%.
    QVERIFY2(std::fabs(km - ref) < 0.006 * ref, qPrintable(QString("%1 vs %2").arg(km).arg(ref)));
    // 360.5 rather than 360, since a bearing just below 360 can round up to it.
    QVERIFY(az >= 0 && az < 360.5f);
    QVERIFY(baz >= 0 && baz < 360.5f);
    const Path p = path(a.toLatin1().constData(), b.toLatin1().constData(), 3.0);
    QVERIFY(p.ok);
    // azdist rounds geodist's kilometres, and converts to miles at 1.609344 km per mile before
    // rounding.
    QCOMPARE(p.km, int(std::lround(km)));
    QCOMPARE(p.mi, int(std::lround(km / 1.609344f)));
    if (QByteArray(QTest::currentDataTag()).startsWith("near antipodes"))
      return;  // every direction is nearly as short: the bearing is not defined
    // Both bearings must match the sphere within one degree after rounding, with the wrap handled
    // by angle_diff.
    QVERIFY2(angle_diff(int(std::lround(az)),
                        int(std::lround(sphere_azimuth(lat1, lon1, lat2, lon2)))) <= 1,
             qPrintable(QString("az %1").arg(az)));
    QVERIFY2(angle_diff(int(std::lround(baz)),
                        int(std::lround(sphere_azimuth(lat2, lon2, lat1, lon1)))) <= 1,
             qPrintable(QString("baz %1").arg(baz)));
  }

  // Elevation and the hot-spot offset follow the 100 km tables: the first
  // entries up to 500 km, interpolated beyond, the last ones from 2,500 km.
  void elevation_and_hot_offset_data()
  {
    // his is paired with JO01 each time; el is the expected elevation and offset the expected gap
    // between hotaz and az, in degrees.
    QTest::addColumn<QString>("his");
    QTest::addColumn<int>("el");
    QTest::addColumn<double>("offset");
    QTest::newRow("under 500 km") << "JO20" << 18 << 21.0;
    QTest::newRow("500 km") << "JN39kb" << 18 << 21.0;
    // Halfway from 500 to 600 km, so both values lie halfway between their neighbouring entries:
    // 17 and 19.5.
    QTest::newRow("550 km") << "IO74iq" << 17 << 19.5;
    QTest::newRow("2500 km") << "JM71" << 0 << 8.0;
    QTest::newRow("beyond 2500 km") << "FN42" << 0 << 8.0;
  }
  void elevation_and_hot_offset()
  {
    QFETCH(QString, his);
    QFETCH(int, el);
    QFETCH(double, offset);
    // 7.25 is an arbitrary utch; this test looks only at elevation and offset.
    const Path p = path("JO01", his.toLatin1().constData(), 7.25);
    QVERIFY(p.ok);
    QCOMPARE(p.el, el);
    // The gap may differ from the table by one degree, to allow for rounding az and hotaz to whole
    // degrees.
    QVERIFY2(std::abs(angle_diff(p.hotaz, p.az) - offset) <= 1.0,
             qPrintable(QString("az %1 hot %2").arg(p.az).arg(p.hotaz)));
  }

  void same_point_gives_zeros_data()
  {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("same text") << "FN20"
                               << "FN20";
    // FN20 stands for the middle of FN20ll, which FN20ll55 also names, so the two texts give one
    // point.
    QTest::newRow("equal once completed") << "FN20"
                                          << "FN20ll55";
    QTest::newRow("same point, other case") << "FN20LL"
                                            << "FN20ll";
  }
  void same_point_gives_zeros()
  {
    QFETCH(QString, a);
    QFETCH(QString, b);
    const Path p = path(a.toLatin1().constData(), b.toLatin1().constData(), 1.0);
    QVERIFY(p.ok);
    // With no distance, every angle and distance is zero and hotA is 1.
    QCOMPARE(p.az + p.el + p.mi + p.km + p.hotaz, 0);
    QCOMPARE(p.hotA, 1);
  }

  // Exact antipodes have no defined path: a fixed 20,400 km and no bearing.
  void antipodes()
  {
    // JJ00ll and AI09lm lie on opposite sides of the earth.
    const Path p = path("JJ00ll", "AI09lm", 5.0);
    QVERIFY(p.ok);
    QCOMPARE(p.km, 20400);
    QCOMPARE(p.az, 0);
    QCOMPARE(p.el, 0);
    QCOMPARE(p.hotaz, 0);
    QCOMPARE(p.hotA, 1);
  }

  // The cache keeps the verdict for ten minutes of the caller's clock, even
  // when the hot-spot choice would change within them; equal texts leave it alone.
  void azdist_cache()
  {
    // A different text for the same point always recomputes, so it gives
    // the fresh answer without disturbing the scenario below.
    auto fresh = [](double t) { return path("JO01", "FN42ll", t); };
    double flip = -1;
    // Scans one day in steps of 0.05 h (3 minutes) for a time at which hotA differs from its value
    // 0.15 h (9 minutes) later.
    for (double t = 0; t < 24 && flip < 0; t += 0.05) {
      if (fresh(t).hotA != fresh(t + 0.15).hotA)
        flip = t;
    }
    QVERIFY(flip >= 0);
    // 0.17 h is 10.2 minutes, just past the ten-minute hold.
    const Path later = fresh(flip + 0.17);

    // Fills the cache for this pair of texts at the time of the flip.
    const Path first = path("JO01", "FN42", flip);
    QVERIFY(first.hotA != fresh(flip + 0.15).hotA);
    (void)path("JO01", "FN42", flip);  // refill, fresh() above replaced the cache
    // 9 minutes later the fresh answer has changed, yet the cached one comes back whole.
    const Path again = path("JO01", "FN42", flip + 0.15);
    QVERIFY(again == first);

    // A pair whose two texts are equal is worked out without replacing the cache, so the next call
    // still hits the same entry.
    const Path same = path("FN20", "FN20", flip + 0.1);
    QCOMPARE(same.km, 0);
    QVERIFY(path("JO01", "FN42", flip + 0.1) == first);

    // Past ten minutes the same texts are computed anew and agree with the fresh answer for that
    // time.
    const Path recomputed = path("JO01", "FN42", flip + 0.17);
    QVERIFY(recomputed == later);
    QVERIFY(recomputed.hotA != first.hotA);
  }

  void eight_character_locator_uses_cell_middle()
  {
    // Two neighbouring extended squares are 0.5' apart: far below the
    // 0.02 degree floor of the distance routine.
    const Path p = path("JO01ab12", "JO01ab13", 1.0);
    QVERIFY(p.ok);
    QCOMPARE(p.km, 0);
    // A four-character locator and the eight-character locator of the same middle point are zero
    // km apart.
    const Path q = path("JO01", "JO01ll55", 1.0);
    QCOMPARE(q.km, 0);
  }

  void sun_reference_date()
  {
    float ra, dec, lst, az, el, day;
    int mjd;
    ::sun(2000, 1, 1, 0.0f, 0.0f, 51.5f, ra, dec, lst, az, el, mjd, day);
    // 2000-01-01 is MJD 51544, and at 0 h the day count is -0.5 from its noon.
    QCOMPARE(mjd, 51544);
    QCOMPARE(day, -0.5f);
    // Almanac: RA 18h 42m (280.5 degrees), declination -23.0 degrees.
    QVERIFY2(std::fabs(ra + 360 - 280.5f) < 0.5f || std::fabs(ra - 280.5f) < 0.5f,
             qPrintable(QString::number(ra)));
    QVERIFY2(std::fabs(dec + 23.03f) < 0.2f, qPrintable(QString::number(dec)));
    QVERIFY(el < -50);  // midnight in London, midwinter
  }

  void sun_noon_elevation()
  {
    float ra, dec, lst, az, el, day;
    int mjd;
    // Equinox noon on the equator at Greenwich: sun nearly overhead.
    ::sun(2001, 3, 20, 12.1f, 0.0f, 0.0f, ra, dec, lst, az, el, mjd, day);
    // More than 85 degrees of elevation.
    QVERIFY2(el > 85, qPrintable(QString::number(el)));
  }

  void grayline_data()
  {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("dd");
    QTest::addColumn<float>("uth");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("verdict");
    // London area (JO01) at midsummer: sunrise about 03:43, sunset about 20:21 UTC.
    QTest::newRow("sunrise") << 6 << 21 << 3.72f << 30 << 0;
    QTest::newRow("day") << 6 << 21 << 12.0f << 30 << 1;
    QTest::newRow("sunset") << 6 << 21 << 20.35f << 30 << 2;
    QTest::newRow("night") << 6 << 21 << 0.5f << 30 << 3;
    // With a zero-minute window the sunrise case is not reported; the test accepts day or night
    // there.
    QTest::newRow("zero window at sunrise") << 6 << 21 << 3.72f << 0 << -1;
    // Midwinter, just after midnight with a window reaching back into the
    // previous evening: dark at both ends.
    QTest::newRow("window across midnight") << 12 << 21 << 0.05f << 60 << 3;
  }
  void grayline()
  {
    QFETCH(int, month);
    QFETCH(int, dd);
    QFETCH(float, uth);
    QFETCH(int, minutes);
    QFETCH(int, verdict);
    // -9 is kept when grayline refuses, as grayline_refuses_bad_grid checks.
    int isun = -9;
    QVERIFY(::grayline(2024, month, dd, uth, "JO01    ", minutes, isun));
    if (verdict < 0)
      QVERIFY(isun == 1 || isun == 3);
    else
      QCOMPARE(isun, verdict);
  }

  void grayline_refuses_bad_grid()
  {
    int isun = -9;
    // The field is written with the digit zero where the letter O belongs.
    QVERIFY(!::grayline(2024, 6, 21, 12.0f, "J001    ", 30, isun));
    QCOMPARE(isun, -9);
  }
};

QTEST_GUILESS_MAIN(TestGrid)
#include "tst_grid.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The world map's geometry, checked against values worked out by other
// means than the code's own: hand arithmetic, other formulas (computed with
// Python's math module, the method named beside each table) and almanac
// figures for the sun.

#include <QtTest>

#include <cmath>

#include "maps/map_geometry.h"

using namespace world_map;

namespace
{
  bool near(double a, double b, double tolerance)
  {
    return std::abs(a - b) <= tolerance;
  }

  double wrapped(double longitude)
  {
    return std::remainder(longitude, 360.0);
  }
}

class TestMapGeometry : public QObject
{
  Q_OBJECT

private slots:
  // y = 0.5 - asinh(tan(phi)) / (2 pi), the Gudermannian form of the
  // projection (Python: 0.5 - math.asinh(math.tan(math.radians(lat))) / (2*math.pi)).
  void mercator_data()
  {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("origin") << 0.0 << 0.0 << 0.5 << 0.5;
    QTest::newRow("30 N 90 W") << 30.0 << -90.0 << 0.25 << 0.41257521185848506;
    QTest::newRow("JO65 centre") << 55.5 << 13.0 << 193.0 / 360 << 0.31386116442805956;
    QTest::newRow("45 S 180 E") << -45.0 << 180.0 << 1.0 << 0.640274963084795;
    QTest::newRow("at the limit") << mercatorLimit << -180.0 << 0.0 << 0.0;
    QTest::newRow("north pole held at the limit") << 90.0 << 0.0 << 0.5 << 0.0;
    QTest::newRow("south pole held at the limit") << -90.0 << 0.0 << 0.5 << 1.0;
  }

  void mercator()
  {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, x);
    QFETCH(double, y);
    QVERIFY(near(mercatorX(longitude), x, 1e-12));
    QVERIFY2(near(mercatorY(latitude), y, 1e-12), qPrintable(QString::number(mercatorY(latitude))));
    double const back = std::clamp(latitude, -mercatorLimit, mercatorLimit);
    QVERIFY(near(latitudeAt(y), back, 1e-9));
    // Longitudes come back folded into -180..180 whatever copy of the world.
    for (int copy : {-2, 0, 1, 3})
      QVERIFY(near(wrapped(longitudeAt(x + copy) - longitude), 0, 1e-9));
  }

  // Pixels of a 800 x 600 view: scale 800 x zoom; the copy of the world
  // nearest to the centre is taken.
  void pixels_data()
  {
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("py");
    QTest::newRow("centre") << 0.5 << 0.5 << 1.0 << 0.5 << 0.5 << 400.0 << 300.0;
    QTest::newRow("a quarter east") << 0.5 << 0.5 << 1.0 << 0.75 << 0.5 << 600.0 << 300.0;
    QTest::newRow("zoomed") << 0.5 << 0.5 << 4.0 << 0.55 << 0.45 << 560.0 << 140.0;
    QTest::newRow("east of the date line seen from near it")
        << 0.95 << 0.5 << 2.0 << 0.05 << 0.5 << 560.0 << 300.0;
    QTest::newRow("west of the date line seen from near it")
        << 0.05 << 0.5 << 2.0 << 0.95 << 0.5 << 240.0 << 300.0;
  }

  void pixels()
  {
    QFETCH(double, cx);
    QFETCH(double, cy);
    QFETCH(double, zoom);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, px);
    QFETCH(double, py);
    View const v {cx, cy, zoom, 800, 600};
    QCOMPARE(scale(v), 800 * zoom);
    auto const p = toPixel(v, x, y);
    QVERIFY2(near(p.x, px, 1e-9) && near(p.y, py, 1e-9),
             qPrintable(QStringLiteral("%1,%2").arg(p.x).arg(p.y)));
    auto const back = fromPixel(v, px, py);
    QVERIFY(near(back.x - std::floor(back.x), x, 1e-12));
    QVERIFY(near(back.y, y, 1e-12));
  }

  void normalising_data()
  {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("wantX");
    QTest::addColumn<double>("wantY");
    QTest::addColumn<double>("wantZoom");
    QTest::addColumn<int>("wantWidth");
    QTest::addColumn<int>("wantHeight");
    double const nan = std::nan("");
    double const inf = HUGE_VAL;
    // 800 x 600 at zoom 2: half height 600 * 0.5 / 1600 = 0.1875.
    QTest::newRow("x wraps") << 1.25 << 0.5 << 2.0 << 800 << 600 << 0.25 << 0.5 << 2.0 << 800
                             << 600;
    QTest::newRow("negative x wraps")
        << -0.25 << 0.5 << 2.0 << 800 << 600 << 0.75 << 0.5 << 2.0 << 800 << 600;
    QTest::newRow("y at the top edge")
        << 0.5 << 0.0 << 2.0 << 800 << 600 << 0.5 << 0.1875 << 2.0 << 800 << 600;
    QTest::newRow("y at the bottom edge")
        << 0.5 << 1.0 << 2.0 << 800 << 600 << 0.5 << 0.8125 << 2.0 << 800 << 600;
    // Zoom 1 at 800 x 600: h = 0.375, inside the map.
    QTest::newRow("zoom below 1") << 0.5 << 0.5 << 0.5 << 800 << 600 << 0.5 << 0.5 << 1.0 << 800
                                  << 600;
    QTest::newRow("zoom not a number")
        << 0.5 << 0.5 << nan << 800 << 600 << 0.5 << 0.5 << 1.0 << 800 << 600;
    QTest::newRow("zoom above 32")
        << 0.5 << 0.5 << 40.0 << 800 << 600 << 0.5 << 0.5 << 32.0 << 800 << 600;
    QTest::newRow("centre not a number")
        << nan << inf << 1.0 << 800 << 600 << 0.5 << 0.5 << 1.0 << 800 << 600;
    // A view higher than wide at zoom 1 sees the whole height: h = 0.5.
    QTest::newRow("taller than the map")
        << 0.5 << 0.1 << 1.0 << 300 << 600 << 0.5 << 0.5 << 1.0 << 300 << 600;
    // Size 0 x 0 becomes 1 x 1: h = 0.5.
    QTest::newRow("empty size") << 0.3 << 0.9 << 1.0 << 0 << -5 << 0.3 << 0.5 << 1.0 << 1 << 1;
  }

  void normalising()
  {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, zoom);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, wantX);
    QFETCH(double, wantY);
    QFETCH(double, wantZoom);
    QFETCH(int, wantWidth);
    QFETCH(int, wantHeight);
    auto const v = normalised({x, y, zoom, width, height});
    QVERIFY2(near(v.x, wantX, 1e-12) && near(v.y, wantY, 1e-12),
             qPrintable(QStringLiteral("%1,%2").arg(v.x).arg(v.y)));
    QCOMPARE(v.zoom, wantZoom);
    QCOMPARE(v.width, wantWidth);
    QCOMPARE(v.height, wantHeight);
  }

  // Centres worked by hand: field 20 x 10 degrees from 180 W / 90 S, square
  // 2 x 1, sub-square 1/12 x 1/24, extended 1/120 x 1/240, then 1/2880 x
  // 1/5760; plus half of the last square.
  void locator_to_place_data()
  {
    QTest::addColumn<QString>("locator");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("JO65") << "JO65" << true << 55.5 << 13.0;
    QTest::newRow("AA00") << "AA00" << true << -89.5 << -179.0;
    QTest::newRow("RR99") << "RR99" << true << 89.5 << 179.0;
    // lon -180 + 9*20 + 6*2 + 0/12 + 1/24; lat -90 + 14*10 + 5 + 1/24 + 1/48
    QTest::newRow("jo65ab, lower case") << "jo65ab" << true << 55.0625 << 12.0 + 1.0 / 24;
    QTest::newRow("JO65AB") << "JO65AB" << true << 55.0625 << 12.0 + 1.0 / 24;
    QTest::newRow("eight characters")
        << "JO65ab12" << true << 55.0 + 1.0 / 24 + 2.0 / 240 + 1.0 / 480
        << 12.0 + 1.0 / 120 + 1.0 / 240;
    QTest::newRow("ten characters")
        << "JO65ab12cd" << true << 55.0 + 1.0 / 24 + 2.0 / 240 + 3.0 / 5760 + 1.0 / 11520
        << 12.0 + 1.0 / 120 + 2.0 / 2880 + 1.0 / 5760;
    QTest::newRow("last sub-square letter")
        << "AA00xx" << true << -90 + 23.0 / 24 + 1.0 / 48 << -180 + 23.0 / 12 + 1.0 / 24;
    QTest::newRow("odd length 3") << "JO6" << false << 0.0 << 0.0;
    QTest::newRow("odd length 5") << "JO65A" << false << 0.0 << 0.0;
    QTest::newRow("S beyond R") << "JS65" << false << 0.0 << 0.0;
    QTest::newRow("letter for a digit") << "JO6X" << false << 0.0 << 0.0;
    QTest::newRow("Y beyond X") << "JO65ay" << false << 0.0 << 0.0;
    QTest::newRow("letter in the extended square") << "JO65abc2" << false << 0.0 << 0.0;
    QTest::newRow("twelve characters") << "JO65ab12cd34" << false << 0.0 << 0.0;
    QTest::newRow("empty") << "" << false << 0.0 << 0.0;
  }

  void locator_to_place()
  {
    QFETCH(QString, locator);
    QFETCH(bool, valid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    auto const p = place(locator.toStdString());
    QCOMPARE(p.valid, valid);
    QVERIFY2(near(p.latitude, latitude, 1e-12) && near(p.longitude, longitude, 1e-12),
             qPrintable(
                 QStringLiteral("%1 %2").arg(p.latitude, 0, 'g', 17).arg(p.longitude, 0, 'g', 17)));
  }

  void whole_locator_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole");
    QTest::newRow("odd tail dropped") << "FN31pr4"
                                      << "FN31pr";
    QTest::newRow("cut at ten") << "FN31PR45XX99"
                                << "FN31PR45XX";
    QTest::newRow("too short") << "FN3"
                               << "";
    QTest::newRow("case kept") << "fn31Pr"
                               << "fn31Pr";
    QTest::newRow("S beyond R") << "RS73"
                                << "";
  }

  void whole_locator()
  {
    QFETCH(QString, text);
    QFETCH(QString, whole);
    QCOMPARE(QString::fromStdString(wholeLocator(text.toStdString())), whole);
  }

  void place_to_locator_data()
  {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("locator");
    QTest::newRow("JO65mm") << 55.5 << 13.0 << 6 << "JO65mm";
    QTest::newRow("JO65") << 55.5 << 13.0 << 4 << "JO65";
    QTest::newRow("corner of the world") << 90.0 << 180.0 << 6 << "AR09ax";
    QTest::newRow("south west corner") << -90.0 << -180.0 << 6 << "AA00aa";
    QTest::newRow("below the south pole") << -95.0 << 0.0 << 4 << "JA00";
    QTest::newRow("latitude not a number") << std::nan("") << 0.0 << 4 << "JA00";
    QTest::newRow("a turn and a half west") << 0.0 << -540.0 << 4 << "AJ00";
    // The next double west of 180 W: the folded longitude rounds to 360 and
    // must neither spill into a nineteenth field nor jump to the east edge.
    QTest::newRow("rounding at the date line") << 0.0 << -180.00000000000003 << 6 << "AJ00aa";
    QTest::newRow("longitude infinite") << 0.0 << HUGE_VAL << 4 << "JJ00";
    // 42.51 N 70.95 W: the square FN42 starts at 72 W 42 N, so the
    // sub-square is (1.05 x 12) = 12 and (0.51 x 24) = 12.
    QTest::newRow("FN42mm") << 42.51 << -70.95 << 6 << "FN42mm";
    QTest::newRow("FN42mm to four") << 42.51 << -70.95 << 5 << "FN42";
  }

  void place_to_locator()
  {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, precision);
    QFETCH(QString, locator);
    QCOMPARE(QString::fromStdString(world_map::locator(latitude, longitude, precision)), locator);
  }

  // Points between two places: compared with the destination along the
  // initial bearing (Python: bearing = atan2(sin dl cos p2, cos p1 sin p2 -
  // sin p1 cos p2 cos dl), distance by haversine, then lat = asin(sin p1
  // cos fd + cos p1 sin fd cos bearing), lon = lon1 + atan2(sin bearing
  // sin fd cos p1, cos fd - sin p1 sin lat)), or worked by hand along the
  // equator and a meridian.
  void great_circle_data()
  {
    QTest::addColumn<QList<double>>("ends");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<double>>("points");  // lat, lon pairs of all points
    QTest::newRow("JO65 to FN42") << QList<double> {55.5, 13, 42.5, -71} << 4
                                  << QList<double> {55.5,
                                                    13,
                                                    58.650644051643624,
                                                    -10.872093971722279,
                                                    56.956442669072345,
                                                    -35.73057811836219,
                                                    51.05083592822426,
                                                    -56.08983170846443,
                                                    42.5,
                                                    -71};
    QTest::newRow("across the date line") << QList<double> {-33.5, 151, 21.5, -158} << 4
                                          << QList<double> {-33.5,
                                                            151,
                                                            -20.58858288244704,
                                                            165.69710678710464,
                                                            -6.639822818700752,
                                                            177.99491693586128,
                                                            7.594054294091283,
                                                            -170.40067044791124,
                                                            21.5,
                                                            -158};
    QTest::newRow("along the equator")
        << QList<double> {0, 0, 0, 90} << 3 << QList<double> {0, 0, 0, 30, 0, 60, 0, 90};
    QTest::newRow("along a meridian")
        << QList<double> {10, 20, 70, 20} << 3 << QList<double> {10, 20, 30, 20, 50, 20, 70, 20};
    QTest::newRow("the same point")
        << QList<double> {48, 11, 48, 11} << 3 << QList<double> {48, 11, 48, 11, 48, 11, 48, 11};
    // The point itself, its longitude as atan2 gives it.
    QTest::newRow("the same point east of 180")
        << QList<double> {10, 200, 10, 200} << 2 << QList<double> {10, 200, 10, -160, 10, 200};
    QTest::newRow("no steps gives the ends")
        << QList<double> {1, 2, 3, 4} << 0 << QList<double> {1, 2, 3, 4};
    // Antipodes: up the first meridian to the pole, down the second.
    QTest::newRow("antipodes") << QList<double> {-30, 20, 30, -160} << 4
                               << QList<double> {-30, 20, 30, 20, 90, -160, 60, -160, 30, -160};
  }

  void great_circle()
  {
    QFETCH(QList<double>, ends);
    QFETCH(int, steps);
    QFETCH(QList<double>, points);
    auto const path = greatCircle(ends[0], ends[1], ends[2], ends[3], steps);
    QCOMPARE(int(path.size()) * 2, points.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
      double const lat = points[int(2 * i)], lon = points[int(2 * i + 1)];
      QVERIFY2(near(path[i].first, lat, 1e-9) && near(wrapped(path[i].second - lon), 0, 1e-9),
               qPrintable(QStringLiteral("point %1: %2 %3")
                              .arg(i)
                              .arg(path[i].first, 0, 'g', 15)
                              .arg(path[i].second, 0, 'g', 15)));
    }
    // The ends are the given values as they stand, not recomputed.
    QCOMPARE(path.front().second, ends[1]);
    QCOMPARE(path.back().second, ends[3]);
  }

  // Almanac figures (2024): solstices and the March equinox give the
  // declination; at 12:00 UTC the sun stands over longitude -EoT/4 degrees,
  // EoT in minutes (+16.4 on 3 November, -14.2 on 11 February), and at the
  // solstice instant over 15 x (12 - UTC hours - EoT/60).
  void sun_data()
  {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("declination");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("June solstice 2024-06-20 20:51")
        << 1718916660.0 << 23.44 << 15 * (12 - 20.85 + 1.7 / 60) << 0.2;
    QTest::newRow("December solstice 2024-12-21 09:21")
        << 1734772860.0 << -23.44 << 15 * (12 - 9.35 - 1.6 / 60) << 0.2;
    QTest::newRow("March equinox 2024-03-20 03:06")
        << 1710903960.0 << 0.0 << 15 * (12 - 3.1 + 7.5 / 60) << 0.2;
    QTest::newRow("2024-11-03 12:00") << 1730635200.0 << -15.2 << -16.4 / 4 << 0.25;
    QTest::newRow("2024-02-11 12:00") << 1707652800.0 << -14.1 << 14.2 / 4 << 0.25;
  }

  void sun()
  {
    QFETCH(double, seconds);
    QFETCH(double, declination);
    QFETCH(double, longitude);
    QFETCH(double, tolerance);
    auto const s = sunAt(seconds);
    QVERIFY2(near(s.declination, declination, tolerance) &&
                 near(wrapped(s.longitude - longitude), 0, tolerance),
             qPrintable(QStringLiteral("%1 %2").arg(s.declination).arg(s.longitude)));
    QVERIFY(s.longitude >= -180 && s.longitude < 180);
  }

  // The sun over 0 N 0 E: an observer on the equator at longitude L sees it
  // at altitude 90 - |L|; one at the pole sees it at the declination. The
  // ramp is linear from the horizon (0) to 12 degrees below it (1).
  void night_shade_data()
  {
    QTest::addColumn<double>("declination");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("darkness");
    QTest::newRow("noon") << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("on the horizon") << 0.0 << 0.0 << 90.0 << 0.0;
    QTest::newRow("3 degrees below") << 0.0 << 0.0 << 93.0 << 0.25;
    QTest::newRow("6 degrees below, west") << 0.0 << 0.0 << -96.0 << 0.5;
    QTest::newRow("at the limit") << 0.0 << 0.0 << 102.0 << 1.0;
    QTest::newRow("below the limit") << 0.0 << 0.0 << 150.0 << 1.0;
    QTest::newRow("midnight") << 0.0 << 0.0 << 180.0 << 1.0;
    QTest::newRow("pole, sun 10 below") << -10.0 << 90.0 << 45.0 << 10.0 / 12;
    QTest::newRow("pole, sun 10 above") << 10.0 << 90.0 << 45.0 << 0.0;
    QTest::newRow("south pole, sun 10 above") << -10.0 << -90.0 << 45.0 << 0.0;
  }

  void night_shade()
  {
    QFETCH(double, declination);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, darkness);
    Shade shade {Sun {declination, 0}, {-170.0, longitude}};
    QVERIFY(near(shade.limit, std::sin(-12 * 3.14159265358979323846 / 180), 1e-17));
    shade.setRow(latitude);
    QVERIFY2(near(shade.darkness(1), darkness, 1e-9),
             qPrintable(QString::number(shade.darkness(1))));
    QCOMPARE(shade.darkness(2), 0.0);  // no such column
  }

  void night_shade_follows_the_sun()
  {
    // The sun over 20 N 100 W: its own point is day, 20 S 80 E is midnight.
    Shade shade {Sun {20, -100}, {-100, 80, -10}};
    shade.setRow(20);
    QCOMPARE(shade.darkness(0), 0.0);
    shade.setRow(-20);
    QCOMPARE(shade.darkness(1), 1.0);
    // 20 N 10 W is 90 degrees of hour angle away: altitude asin(sin^2 20)
    // = 6.7 degrees, day.
    shade.setRow(20);
    QCOMPARE(shade.darkness(2), 0.0);
    // 20 S 10 W: altitude asin(-sin^2 20) = -6.7168 degrees.
    shade.setRow(-20);
    double const sin20 = std::sin(20 * 3.14159265358979323846 / 180);
    QVERIFY(near(shade.darkness(2), std::asin(sin20 * sin20) * 180 / 3.14159265358979323846 / 12,
                 1e-12));
  }

  void placing_boxes_data()
  {
    QTest::addColumn<QList<double>>("boxes");  // x, y, w, h per box
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<double>("gap");
    QTest::addColumn<bool>("clip");
    QTest::addColumn<QList<bool>>("drawn");
    QTest::newRow("apart by the gap") << QList<double> {0, 0, 10, 10, 15, 0, 10, 10} << false << 5.0
                                      << false << QList<bool> {true, true};
    QTest::newRow("closer than the gap") << QList<double> {0, 0, 10, 10, 14.9, 0, 10, 10} << false
                                         << 5.0 << false << QList<bool> {true, false};
    QTest::newRow("reverse, the last wins") << QList<double> {0, 0, 10, 10, 14.9, 0, 10, 10} << true
                                            << 5.0 << false << QList<bool> {false, true};
    QTest::newRow("vertically close") << QList<double> {0, 0, 10, 10, 0, 12, 10, 10} << false << 3.0
                                      << false << QList<bool> {true, false};
    QTest::newRow("diagonal, apart in one direction")
        << QList<double> {0, 0, 10, 10, 12, 20, 10, 10} << false << 3.0 << false
        << QList<bool> {true, true};
    // A skipped box blocks nothing.
    QTest::newRow("dropped box does not block")
        << QList<double> {0, 0, 10, 10, 8, 0, 10, 10, 16, 0, 10, 10} << false << 0.0 << false
        << QList<bool> {true, false, true};
    QTest::newRow("clipped: outside, empty, inside")
        << QList<double> {95, 0, 10, 10, 20, 20, 0, 5, 90, 90, 10, 10, -1, 0, 5, 5} << false << 0.0
        << true << QList<bool> {false, false, true, false};
    QTest::newRow("unclipped keeps boxes outside")
        << QList<double> {95, 0, 10, 10, -50, -50, 10, 10} << false << 0.0 << false
        << QList<bool> {true, true};
  }

  void placing_boxes()
  {
    QFETCH(QList<double>, boxes);
    QFETCH(bool, reverse);
    QFETCH(double, gap);
    QFETCH(bool, clip);
    QFETCH(QList<bool>, drawn);
    std::vector<Box> in;
    for (int i = 0; i + 3 < boxes.size(); i += 4)
      in.push_back({boxes[i], boxes[i + 1], boxes[i + 2], boxes[i + 3]});
    auto const out = placeBoxes(in, reverse, gap, clip, 100, 100);
    QCOMPARE(QList<bool>(out.begin(), out.end()), drawn);
  }

  void fitting_a_view()
  {
    View const v {0.5, 0.5, 1, 1000, 500};
    // One place: zoom 32, centred on it, less half the margins' difference
    // (left 100 - right 0 = 100 px, over 1000 x 32 px per unit).
    auto const one = fitTo(v, {Place {true, 0, 0}}, 0, Margins {0, 0, 0, 100});
    QCOMPARE(one.zoom, 32.0);
    QVERIFY(near(one.x, 0.5 - 50.0 / 32000, 1e-12));
    QVERIFY(near(one.y, 0.5, 1e-12));

    // 170 E and 170 W around 180: 20 degrees apart, 1/18 of the world, so
    // zoom = 1000 / (1/18 x 1000) = 18, centred on the date line (x 0).
    auto const across = fitTo(v, {Place {true, 0, 170}, Place {false, 0, 0}, Place {true, 0, -170}},
                              180, Margins {});
    QVERIFY(near(across.zoom, 18, 1e-9));
    QVERIFY(near(std::remainder(across.x, 1.0), 0, 1e-12));

    // Seen from 0 E the same two places span the world the other way.
    auto const wide = fitTo(v, {Place {true, 0, 170}, Place {true, 0, -170}}, 0, Margins {});
    QVERIFY(near(wide.zoom, 1000.0 / (340.0 / 360 * 1000), 1e-9));
    QVERIFY(near(wide.x, 0.5, 1e-12));

    // Height decides: 10 S and 10 N on one meridian, y span by the
    // Gudermannian: 2 x asinh(tan 10 deg) / (2 pi) = 0.0558775...; free
    // height 500 - 100 = 400.
    auto const tall =
        fitTo(v, {Place {true, -10, 5}, Place {true, 10, 5}}, 0, Margins {60, 0, 40, 0});
    double const span =
        2 * std::asinh(std::tan(10 * 3.14159265358979323846 / 180)) / (2 * 3.14159265358979323846);
    QVERIFY(near(tall.zoom, 400 / (span * 1000), 1e-9));
    QVERIFY(near(tall.y, 0.5 - 10.0 / (1000 * tall.zoom), 1e-12));

    // Far apart: zoom never below 1.
    auto const world = fitTo(v, {Place {true, 80, 0}, Place {true, -80, 0}}, 0, Margins {});
    QCOMPARE(world.zoom, 1.0);

    // No valid place: unchanged, even when the view is not normal.
    auto const none = fitTo(View {1.5, 0.5, 0.5, 10, 10}, {Place {}}, 0, Margins {});
    QCOMPARE(none.x, 1.5);
    QCOMPARE(none.zoom, 0.5);
  }
};

QTEST_APPLESS_MAIN(TestMapGeometry)
#include "tst_map_geometry.moc"

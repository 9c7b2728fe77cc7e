// SPDX-License-Identifier: GPL-3.0-or-later
// The world map as the operator meets it: View > Reception map in the
// station window opens one map window; its map shows land at every zoom
// (the fine coastline once zoomed in), the night, the DXCC prefixes of the
// country file, the stations with their labels and the great circle to a
// station that hears us; the mouse over it tells what lies there; a small
// drag scrolls the drawn map instead of drawing it anew.
//
// With KOVA_SCREENSHOT_DIR set, the map's pictures are written there.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "maps/reception_map.h"
#include "maps/worldmap_paint.h"
#include "maps/worldmap_view.h"
#include "tests/app/private_temp.h"
#include "tests/support/window_fixture.h"

using reception_spots::Station;

namespace
{
  // 21 June 2026, 18:00 UTC: night over the Pacific, day over Europe.
  qint64 const evening = QDateTime {QDate {2026, 6, 21}, QTime {18, 0}, Qt::UTC}.toSecsSinceEpoch();

  QList<ReceptionMap *> mapWindows()
  {
    QList<ReceptionMap *> found;
    for (auto *widget : QApplication::topLevelWidgets())
      if (auto *map = qobject_cast<ReceptionMap *>(widget))
        found << map;
    return found;
  }

  // Share of the picture's pixels within a few steps of the colour.
  double share(const QImage &image, const QColor &colour)
  {
    int near = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        QColor const c = image.pixelColor(x, y);
        near += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                12;
      }
    return double(near) / (image.width() * image.height());
  }

  void keep(const QImage &image, const char *name)
  {
    QString const dir = qEnvironmentVariable("KOVA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
      QVERIFY(image.save(QDir(dir).filePath(QLatin1String(name) + QStringLiteral(".png"))));
  }

  // A mouse move as the window system delivers it, the buttons held given.
  void moveMouse(QWidget *widget, QPoint at, Qt::MouseButtons held = Qt::NoButton)
  {
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }

  Station station(const QString &call, int kind, const char *locator, qint64 heard)
  {
    Station s;
    s.call = call;
    s.kind = kind;
    s.locator = QString::fromLatin1(locator);
    auto const place = world_map::place(locator);
    s.latitude = place.latitude;
    s.longitude = place.longitude;
    s.hearsUs = kind == 2;
    s.hearsUsTime = heard;
    s.heardByUs = kind == 1;
    s.heardTime = heard;
    s.hearsUsFrequency = 14074000 + 1500;
    return s;
  }
}

class TestWindowWorldMap : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir {kova_test::private_temp_root() + QStringLiteral("/kova-test-XXXXXX")};
  QNetworkAccessManager m_network;
  kova_test::Station m_station;
  ReceptionMap *m_map {nullptr};
  WorldMapView *m_view {nullptr};

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    kova_test::prepare_window_environment(m_dir.path());
    kova_test::name_application(QStringLiteral("worldmap"));
    QFile ini {m_dir.filePath(QStringLiteral("map.ini"))};
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Configuration]\nMyCall=Q0ME\nMyGrid=JO65MM\n");
    ini.close();
    m_station = kova_test::start_station(ini.fileName(), &m_network);
    QVERIFY(m_station.window);
  }

  void cleanupTestCase()
  {
    m_station.window->close();
    m_station.window.reset();
  }

  // The View menu's entry makes the window once and brings it up again.
  void opens_from_the_view_menu()
  {
    auto *action = m_station.child<QAction>("actionReception_map");
    QVERIFY(mapWindows().isEmpty());
    action->trigger();
    QCOMPARE(mapWindows().size(), 1);
    m_map = mapWindows().front();
    QVERIFY(m_map->isVisible());
    QVERIFY(m_map->windowTitle().endsWith(QStringLiteral(" - Reception Map")));
    m_map->showMinimized();
    action->trigger();
    QCOMPARE(mapWindows().size(), 1);
    QVERIFY(!m_map->isMinimized());
    m_view = m_map->findChild<WorldMapView *>();
    QVERIFY(m_view);
    QVERIFY(QTest::qWaitForWindowExposed(m_map));
    m_map->resize(1000, 560);
    QTRY_COMPARE(m_view->view().width, 1000);
    // Home is the own station's longitude.
    QVERIFY(m_view->atHome());
    QCOMPARE(m_view->view().x, world_map::mercatorX(world_map::place("JO65MM").longitude));
    m_view->setFixedTime(evening);
  }

  // Land at the start, the fine coastline from 12 px a degree on, night
  // over the dark side of the earth.
  void shows_land_and_night()
  {
    QVERIFY2(WorldMapView::mapLoaded(), qPrintable(WorldMapView::mapError()));
    // The map takes the window's style (dark by default).
    bool const dark = m_view->darkStyle();
    QVERIFY(dark);
    auto const &look = map_paint::palette(dark);
    QImage const world = m_view->grab().toImage();
    keep(world, "world_zoom1");
    QCOMPARE(m_view->baseLayer(), 0);
    double const land = share(world, look.land);
    QVERIFY2(land > 0.12 && land < 0.5, qPrintable(QString::number(land)));
    // At 18 UTC in June the sun stands over the Atlantic off Africa:
    // Europe (own station) lies in daylight, New Zealand in full night.
    auto const day = m_view->ownStationPixel() + QPointF(0, 30);
    auto const p =
        world_map::toPixel(m_view->view(), world_map::mercatorX(172), world_map::mercatorY(-42));
    QColor const lit = world.pixelColor(day.toPoint());
    QColor const shaded = world.pixelColor(QPoint(int(p.x), int(p.y)));
    QVERIFY2(shaded.lightness() < 0.8 * lit.lightness(),
             qPrintable(QStringLiteral("%1 %2").arg(shaded.name(), lit.name())));

    // Zoomed on Denmark and the south of Sweden.
    m_view->setView(world_map::mercatorX(11.5), world_map::mercatorY(56), 6.5);
    QImage const fine = m_view->grab().toImage();
    keep(fine, "denmark_zoom6_5");
    QCOMPARE(m_view->baseLayer(), 1);
    QVERIFY(share(fine, look.land) > 0.2);
    QVERIFY(share(fine, look.sea) > 0.1);

    m_view->setDarkStyle(!dark);
    QImage const other = m_view->grab().toImage();
    keep(other, "denmark_light");
    QVERIFY(share(other, map_paint::palette(!dark).land) > 0.2);
    m_view->setDarkStyle(dark);
  }

  // Prefix labels come from the country file, the entity tooltip names the
  // entities under a resting mouse.
  void prefixes_and_entities()
  {
    m_view->setView(world_map::mercatorX(12), world_map::mercatorY(48), 3);
    QStringList const drawn = m_view->prefixesDrawn();
    QVERIFY2(drawn.contains(QStringLiteral("I")) && drawn.contains(QStringLiteral("F")),
             qPrintable(drawn.join(' ')));
    keep(m_view->grab().toImage(), "europe_prefixes");
    m_view->setRestInterval(20);
    auto const rome =
        world_map::toPixel(m_view->view(), world_map::mercatorX(12.5), world_map::mercatorY(41.9));
    QPoint const at(int(rome.x), int(rome.y));
    moveMouse(m_view, at);
    QTRY_VERIFY(!m_view->entityTooltipShown().isEmpty());
    QStringList const lines = m_view->entityTooltipShown().split('\n');
    QVERIFY(lines.front().startsWith(QStringLiteral("JN61")));
    QVERIFY2(lines.contains(QStringLiteral("I   Italy")), qPrintable(lines.join('|')));
    // Moving on stops resting and takes the tooltip away.
    moveMouse(m_view, at + QPoint(1, 0));
    QVERIFY(m_view->entityTooltipShown().isEmpty());
  }

  // Stations that hear us carry their age; the one under the mouse gets
  // the great circle from the own station and its tooltip.
  void stations_and_the_path()
  {
    m_view->home();
    std::vector<Station> list {
        station("Q1AA", 2, "FN42", evening - 95), station("Q2BB", 2, "PM95", evening - 30),
        station("Q3CC", 1, "QF22", evening - 10), station("Q4DD", 0, "GG66", evening - 10),
        station("Q5EE", 2, "KG33", evening - 400)};
    list[0].hasReport = true;
    list[0].report = -14;
    list[1].bothWays = true;
    list[1].heardByUs = true;
    list[1].hasReport = true;
    list[1].report = 3;
    m_view->setStations(list, evening);
    QVERIFY(m_view->labelDrawn(0));
    QVERIFY(m_view->labelDrawn(1));
    QImage const plain = m_view->grab().toImage();
    keep(plain, "stations");

    QPointF const fn42 = m_view->stationPixel(0);
    moveMouse(m_view, fn42.toPoint() + QPoint(2, 1));
    QCOMPARE(m_view->hovered(), QStringList({"Q1AA"}));
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("heard us 17:58:25 UTC, 1 min ago")));
    QVERIFY(QToolTip::text().contains(QStringLiteral("our signal 14.075 500 MHz")));
    QImage const path = m_view->grab().toImage();
    keep(path, "path_to_FN42");
    // The great circle from JO65 to FN42 passes south of Greenland, near
    // 58 N 40 W: drawn there only while the station is hovered.
    auto const mid =
        world_map::toPixel(m_view->view(), world_map::mercatorX(-40), world_map::mercatorY(58.5));
    int changed = 0;
    for (int dy = -25; dy <= 25; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        QPoint const q(int(mid.x) + dx, int(mid.y) + dy);
        changed += plain.pixelColor(q) != path.pixelColor(q);
      }
    QVERIFY2(changed > 10, qPrintable(QString::number(changed)));

    // Over the own station: the own call and locator.
    moveMouse(m_view, m_view->ownStationPixel().toPoint() + QPoint(3, 0));
    QVERIFY(m_view->hovered().isEmpty());
    QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("JO65mm")));
    m_view->setOwnInfo(QStringLiteral("Q0ME"), QStringLiteral("20m  FT8"));
    QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("Q0ME   JO65mm")));
    QVERIFY(QToolTip::text().contains(QStringLiteral("20m  FT8")));
  }

  // A 5 px drag scrolls the drawn map; only a zoom draws it anew.
  void a_small_pan_is_a_shift()
  {
    m_view->setView(0.5, 0.45, 2);
    m_view->grab();
    int const draws = m_view->baseDraws();
    int const shifts = m_view->baseShifts();
    QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    moveMouse(m_view, QPoint(405, 302));
    QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(405, 302));
    QImage const moved = m_view->grab().toImage();
    QCOMPARE(m_view->baseShifts(), shifts + 1);
    QCOMPARE(m_view->baseDraws(), draws);
    // The scrolled map is the map drawn there afresh.
    m_view->drawBase();
    QImage const fresh = m_view->grab().toImage();
    QCOMPARE(m_view->baseDraws(), draws + 1);
    int differ = 0;
    for (int y = 0; y < moved.height(); y += 3)
      for (int x = 0; x < moved.width(); x += 3)
        differ += moved.pixel(x, y) != fresh.pixel(x, y);
    keep(moved, "pan_moved");
    keep(fresh, "pan_fresh");
    QVERIFY2(differ < moved.width() * moved.height() / 9 / 100,
             qPrintable(QString::number(differ)));
    QTest::keyClick(m_view, Qt::Key_Plus);
    m_view->grab();
    QCOMPARE(m_view->baseDraws(), draws + 2);
  }

  // The window keeps its view for the next start.
  void the_view_is_kept_at_exit()
  {
    m_view->setView(0.25, 0.4, 4);
    m_map->closeForExit();
    auto *settings = m_station.settings.get();
    QVERIFY(ReceptionMap::wasOpen(settings));
    QCOMPARE(settings->value("ReceptionMap/viewHome").toBool(), false);
    QCOMPARE(settings->value("ReceptionMap/viewZoom").toDouble(), 4.0);
  }
};

QTEST_MAIN(TestWindowWorldMap)
#include "tst_window_worldmap.moc"

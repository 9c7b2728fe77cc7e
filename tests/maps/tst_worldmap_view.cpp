// SPDX-License-Identifier: GPL-3.0-or-later
// The world map widget: which stations lie under the mouse, what the
// tooltips say, where age and prefix labels go, how the operator moves the
// view, and what its drawing reuses from one paint to the next.

#include <QApplication>
#include <QMenu>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

#include "core/geodata.h"
#include "maps/worldmap_paint.h"
#include "maps/worldmap_tooltips.h"
#include "maps/worldmap_view.h"

using reception_spots::Station;

// Exercises the world map widget with Qt Test: each private slot is one test, and init builds a
// fresh shown 733 by 416 map before each, frozen at noon in FT8 mode, which cleanup destroys
// afterwards. The helpers in the anonymous namespace turn view pixels into stations and
// longitude/latitude pairs, build dxcc entities, and send raw mouse-move and wheel events as the
// window system would. The data-driven tests pair a _data slot, which adds columns and rows, with
// a slot that fetches one row per run. Other tests read the widget's geometry queries and counters
// (label boxes, base and night redraws, ticking) to check layout and caching rather than painted
// pixels.
Q_DECLARE_METATYPE(std::vector<std::size_t>)

struct At
{
  // Station kind as the picker sees it; stationAt makes kind 2 a station that hears us and kind 1
  // one we heard, and kind 0 is used as a reporter.
  int kind;
  // Position in widget pixels; in a pick row only the first `pixels` entries actually receive one.
  double x;
  double y;
};
// QFETCH needs a registered metatype for every column type, so QVector<At> and Station columns
// depend on these.
Q_DECLARE_METATYPE(At)
Q_DECLARE_METATYPE(reception_spots::Station)

namespace
{
  // 12:00:00 UTC, 13 December 2026.
  qint64 const noon = 1797163200;

  // A station of that kind drawn at the pixel (px, py) of the view as it is.
  Station stationAt(WorldMapView &map, double px, double py, int kind = 2,
                    const QString &call = QStringLiteral("Q1AA"))
  {
    // Inverts the current view at that pixel, so the station lands back on (px, py) only while the
    // view stays as it is; a later setView moves it.
    auto const p = world_map::fromPixel(map.view(), px, py);
    Station s;
    s.call = call;
    s.kind = kind;
    s.latitude = world_map::latitudeAt(p.y);
    s.longitude = world_map::longitudeAt(p.x);
    // A six-character locator taken from the exact position, so tooltips and lookups see a square
    // that agrees with the pixel.
    s.locator = QString::fromStdString(world_map::locator(s.latitude, s.longitude, 6));
    // Kind 0 gets neither flag; the times are 30 and 40 s before noon, so ages read in seconds.
    s.hearsUs = kind == 2;
    s.hearsUsTime = noon - 30;
    s.heardByUs = kind == 1;
    s.heardTime = noon - 40;
    return s;
  }

  dxcc_places::Entity entity(const char *prefix, const char *name, double latitude,
                             double longitude, const char *tables = nullptr)
  {
    dxcc_places::Entity e;
    e.prefix = prefix;
    e.name = name;
    e.latitude = latitude;
    e.longitude = longitude;
    // When tables is given it names the geodata entity instead of the prefix, so made-up prefixes
    // can borrow a real entity's grid squares; an unknown name gives a negative index and a grid
    // count of zero.
    e.entity = geodata::entityIndex(tables ? tables : prefix);
    e.gridCount = e.entity >= 0 ? geodata::entityGridCount(e.entity) : 0;
    return e;
  }

  // The longitude and latitude under a pixel.
  QPointF earthAt(const world_map::View &view, QPointF pixel)
  {
    // Returns longitude as x and latitude as y, the reverse of the latitude-first order that
    // world_map::locator takes.
    auto const p = world_map::fromPixel(view, pixel.x(), pixel.y());
    return {world_map::longitudeAt(p.x), world_map::latitudeAt(p.y)};
  }

  // A mouse move as the window system delivers it, the buttons held given.
  void moveMouse(QWidget *widget, QPoint at, Qt::MouseButtons held = Qt::NoButton)
  {
    // The triggering button is NoButton because a move has none; held fills the buttons mask, so a
    // drag in progress is seen as one.
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }

  // The angle gives the wheel delta, x horizontal and y vertical, in eighths of a degree; accepted
  // reports whether the widget took the event.
  void wheel(QWidget &widget, QPoint at, QPoint angle, bool *accepted)
  {
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Starting unaccepted means only the widget's own accept can set the flag read back below.
    event.setAccepted(false);
    QApplication::sendEvent(&widget, &event);
    *accepted = event.isAccepted();
  }
}

// Owns the widget through m_map so each test starts from a newly constructed map; map()
// dereferences it and is valid only between init and cleanup.
class TestWorldMapView : public QObject
{
  Q_OBJECT

  std::unique_ptr<WorldMapView> m_map;

  WorldMapView &map() { return *m_map; }

private slots:
  void init()
  {
    m_map = std::make_unique<WorldMapView>();
    // The pixel numbers below assume this size: 733 px over 360 degrees is about two pixels a
    // degree at zoom 1, and 12 px a degree is reached at zoom 12 × 360 / 733 ≈ 5.894.
    m_map->resize(733, 416);
    // Shown so grab paints as on screen and the tick timer runs; night_shade_once_a_minute checks
    // that ticking follows visibility.
    m_map->show();
    // Freezing the clock at noon fixes every age and UTC text the tests compare.
    m_map->setFixedTime(noon);
    m_map->setMode(QStringLiteral("FT8"));
  }

  void cleanup() { m_map.reset(); }

  void pick_data()
  {
    // Each row gives the stations as kind and pixel, how many of them get a pixel, the mouse
    // position, and the expected indices in order.
    QTest::addColumn<QVector<At>>("stations");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QPointF>("mouse");
    QTest::addColumn<std::vector<std::size_t>>("picked");
    using V = std::vector<std::size_t>;
    // Stations 1 and 2 px from the mouse are both picked, with the later index first.
    QTest::newRow("two 3 px apart come together, last first")
        << QVector<At>({{2, 100, 100}, {2, 103, 100}}) << 2 << QPointF(101, 100) << V {1, 0};
    // A kind-2 station 7 px away wins over a kind-0 one at 0 px, which is then left out of the
    // result.
    QTest::newRow("hears-us 7 px away beats a reporter under the mouse")
        << QVector<At>({{0, 100, 100}, {2, 107, 100}}) << 2 << QPointF(100, 100) << V {1};
    // Together with the next row this sets the edge of the reach: 8 px is in, 8.5 px is out.
    QTest::newRow("8.5 px is too far")
        << QVector<At>({{2, 108.5, 100}}) << 1 << QPointF(100, 100) << V {};
    QTest::newRow("8 px is near enough")
        << QVector<At>({{2, 100, 108}}) << 1 << QPointF(100, 100) << V {0};
    // Stations 0 and 1 are each 4 px away and tie, so index 1 wins as the later; index 2, 3 px
    // beyond it, joins its group, while index 0, 8 px from it, does not.
    QTest::newRow("a tie goes to the later, its group is within 4 px of it")
        << QVector<At>({{1, 96, 100}, {1, 104, 100}, {1, 107, 100}}) << 3 << QPointF(100, 100)
        << V {2, 1};
    QTest::newRow("the group keeps to the best's kind")
        << QVector<At>({{2, 100, 100}, {1, 101, 100}, {2, 102, 100}}) << 3 << QPointF(100, 100)
        << V {2, 0};
    // pixels = 1 gives a pixel only to the station 50 px away; the one under the mouse has none
    // and must be skipped, not read past the end.
    QTest::newRow("stations without a pixel are not picked")
        << QVector<At>({{2, 150, 100}, {2, 100, 100}}) << 1 << QPointF(100, 100) << V {};
    QTest::newRow("no stations") << QVector<At>() << 0 << QPointF(100, 100) << V {};
  }

  void pick()
  {
    QFETCH(QVector<At>, stations);
    QFETCH(int, pixels);
    QFETCH(QPointF, mouse);
    QFETCH(std::vector<std::size_t>, picked);
    std::vector<Station> list;
    std::vector<double> xs, ys;
    for (auto const &at : stations) {
      Station s;
      s.kind = at.kind;
      list.push_back(s);
      // Pixel vectors stop at `pixels`, so xs and ys can be shorter than list, and pick has to
      // treat the stations past their end as unplaced.
      if (static_cast<int>(xs.size()) < pixels) {
        xs.push_back(at.x);
        ys.push_back(at.y);
      }
    }
    QCOMPARE(reception_spots::pick(list, xs, ys, mouse.x(), mouse.y()), picked);
  }

  void texts()
  {
    using namespace map_texts;
    // Hertz become whole megahertz, a point, and six digits split three and three by a space;
    // 10368100001 needs more than 32 bits.
    QCOMPARE(megahertz(50313000), QStringLiteral("50.313 000"));
    QCOMPARE(megahertz(1840000), QStringLiteral("1.840 000"));
    QCOMPARE(megahertz(14074123), QStringLiteral("14.074 123"));
    QCOMPARE(megahertz(10368100001), QStringLiteral("10368.100 001"));
    QCOMPARE(signedDb(3), QStringLiteral("+3"));
    QCOMPARE(signedDb(0), QStringLiteral("+0"));
    QCOMPARE(signedDb(-5), QStringLiteral("-5"));
    // 3723 s is 1 h 2 min 3 s, so noon plus that reads 13:02:03.
    QCOMPARE(utc(noon + 3723), QStringLiteral("13:02:03"));
    // The first four characters are upper-cased and the subsquare pair lower-cased.
    QCOMPARE(locatorForm(QStringLiteral("jo65AB")), QStringLiteral("JO65ab"));
    QCOMPARE(asHtml({}), QString());
    // Empty lines become a second <br>, HTML specials are escaped, and white-space:pre keeps the
    // three-space column gaps.
    QCOMPARE(
        asHtml({QStringLiteral("Q1AA   <JO65>"), QString(), QStringLiteral("a & b")}),
        QStringLiteral("<p style=\"white-space:pre\">Q1AA   &lt;JO65&gt;<br><br>a &amp; b</p>"));
    // From 60 s on, ages round down to whole minutes (95 s reads 1 min), and a negative age reads
    // 0 s.
    QCOMPARE(map().ageText(95), QStringLiteral("1 min"));
    QCOMPARE(map().ageText(59), QStringLiteral("59 s"));
    QCOMPARE(map().ageText(60), QStringLiteral("1 min"));
    QCOMPARE(map().ageText(-5), QStringLiteral("0 s"));
    QCOMPARE(map().agoText(125), QStringLiteral("2 min ago"));
    QCOMPARE(map().agoText(-1), QStringLiteral("0 s ago"));
  }

  void station_lines_data()
  {
    QTest::addColumn<Station>("station");
    QTest::addColumn<QStringList>("lines");
    Station hears;
    hears.call = QStringLiteral("Q1AA");
    hears.kind = 2;
    hears.locator = QStringLiteral("jo65AB");
    hears.hearsUs = true;
    hears.hearsUsTime = noon - 30;
    hears.hearsUsFrequency = 14074123;
    // Line order: call, display locator and country; time and age; our frequency, the mode from
    // setMode and "no report" because hasReport is false; then the distance, looked up with the
    // raw locator.
    QTest::newRow("hears us without a report")
        << hears
        << QStringList({"Q1AA   JO65ab   land of Q1AA", "heard us 11:59:30 UTC, 30 s ago",
                        "our signal 14.074 123 MHz, FT8, no report", "far from jo65AB"});
    // The same Station carries on into the next rows, and each row adds fields to it.
    hears.hasReport = true;
    hears.report = -5;
    QTest::newRow("report -5") << hears
                               << QStringList({"Q1AA   JO65ab   land of Q1AA",
                                               "heard us 11:59:30 UTC, 30 s ago",
                                               "our signal 14.074 123 MHz, FT8, -5 dB",
                                               "far from jo65AB"});
    hears.report = 0;
    hears.bothWays = true;
    hears.heardByUs = true;
    hears.heardSnr = -12;
    hears.heardTime = noon - 130;
    hears.hasTx = true;
    hears.txFrequency = 14075000;
    hears.txTime = noon - 15;
    hears.hasInfo = true;
    hears.decoder = QStringLiteral("Decoder 2.7");
    // The Tx line comes between our signal and the heard-by-us line; a report of 0 reads +0, and
    // 130 s ago reads 2 min ago.
    QTest::newRow("both ways, Tx and receiver info")
        << hears
        << QStringList({"Q1AA   JO65ab   land of Q1AA", "heard us 11:59:30 UTC, 30 s ago",
                        "our signal 14.074 123 MHz, FT8, +0 dB", "Tx 14.075 000 MHz, 15 s ago",
                        "heard by us -12 dB, 2 min ago", "far from jo65AB", "Decoder 2.7"});
    Station heard;
    heard.call = QStringLiteral("Q9ZZ");
    heard.kind = 1;
    heard.locator = QStringLiteral("FN42");
    heard.heardByUs = true;
    heard.heardTime = noon - 75;
    heard.heardSnr = 7;
    heard.heardFrequency = 7074000;
    heard.hasTx = true;  // never shown for a station we heard: its decode says it
    heard.hasInfo = true;
    heard.antenna = QStringLiteral("dipole");
    // A station we heard shows its own frequency, mode and SNR on one line, and the antenna
    // becomes the closing info line.
    QTest::newRow("heard by us") << heard
                                 << QStringList({"Q9ZZ   FN42   land of Q9ZZ",
                                                 "heard by us 11:58:45 UTC, 1 min ago",
                                                 "7.074 000 MHz, FT8, +7 dB", "far from FN42",
                                                 "dipole"});
    Station reporter;
    reporter.call = QStringLiteral("Q5RR");
    reporter.kind = 0;
    reporter.locator = QStringLiteral("KP20");
    reporter.heardByUs = true;
    reporter.heardSnr = -3;
    reporter.heardTime = noon - 45;
    // A kind-0 reporter shows only SNR and age, with no clock time.
    QTest::newRow("a reporter we decoded")
        << reporter
        << QStringList(
               {"Q5RR   KP20   land of Q5RR", "heard by us -3 dB, 45 s ago", "far from KP20"});
  }

  void station_lines()
  {
    QFETCH(Station, station);
    QFETCH(QStringList, lines);
    // Both lookups echo their argument, so each line shows which call or locator was passed in.
    map().setLookups([](const QString &call) { return QStringLiteral("land of ") + call; },
                     [](const QString &locator) { return QStringLiteral("far from ") + locator; });
    map().setStations({station}, noon);
    QCOMPARE(map().tooltipLines({0}), lines);
    // Without lookups the country and distance are left out, not left blank.
    map().setLookups({}, [](const QString &) { return QString(); });
    QStringList bare = lines;
    // Keeps the call and locator, dropping the country after the second three-space gap.
    bare[0] = bare[0].section(QStringLiteral("   "), 0, 1);
    // The distance line is keyed by the raw locator, not its display form.
    bare.removeAll(QStringLiteral("far from ") + station.locator);
    QCOMPARE(map().tooltipLines({0}), bare);
    // The HTML tooltip must be asHtml of exactly these lines.
    QCOMPARE(map().tooltipHtml({0}), map_texts::asHtml(bare));
  }

  void many_stations_are_cut_short()
  {
    std::vector<Station> list;
    for (int i = 0; i < 8; ++i) {
      Station s;
      s.call = QStringLiteral("Q%1AA").arg(i);
      s.kind = 0;
      s.locator = QStringLiteral("JO65");
      list.push_back(s);
    }
    map().setStations(list, noon);
    // Six stations are shown, each followed by a blank line; index 99 lies past the list and shows
    // nothing, and the remaining three of the nine indices are only counted.
    QCOMPARE(map().tooltipLines({7, 6, 5, 99, 4, 3, 2, 1, 0}),
             QStringList({"Q7AA   JO65", "", "Q6AA   JO65", "", "Q5AA   JO65", "", "Q4AA   JO65",
                          "", "Q3AA   JO65", "", "Q2AA   JO65", "", "and 3 more"}));
    // Below the cut there is no count and no trailing blank line.
    QCOMPARE(map().tooltipLines({1, 2}), QStringList({"Q1AA   JO65", "", "Q2AA   JO65"}));
  }

  // Stations go before the own station; within 11 px of it and 8 px of no
  // station the own tooltip shows, with what the window last told it.
  void own_station()
  {
    // The spaces are trimmed and the locator is shown as JO65mm12.
    map().setOwnLocator(QStringLiteral(" jo65mm12 "));
    map().setLookups([](const QString &call) { return QStringLiteral("land of ") + call; }, {});
    map().setOwnInfo(QStringLiteral("Q0ME"), QStringLiteral("20m  FT8   heard by 3"));
    QPointF const own = map().ownStationPixel();
    QVERIFY(own.x() > 0 && own.y() > 0);
    // 10 px right of the own pixel, inside the 11 px reach.
    QPoint const near = (own + QPointF(10, 0)).toPoint();
    QVERIFY(map().overOwn(near.x(), near.y()));
    QCOMPARE(map().tooltipAt(near),
             QStringLiteral("Q0ME   JO65mm12   land of Q0ME\n20m  FT8   heard by 3"));
    // 12 px is beyond the reach, so there is no tooltip either.
    QVERIFY(!map().overOwn(own.x() + 12, own.y()));
    QCOMPARE(map().tooltipAt((own + QPointF(12, 0)).toPoint()), QString());
    // A station 8 px from the mouse takes it over.
    map().setStations({stationAt(map(), near.x() + 7.9, near.y(), 0, QStringLiteral("Q2BB"))},
                      noon);
    // The station sits 7.9 px from near, inside the 8 px pick reach, so it takes over from the own
    // station.
    QVERIFY(!map().overOwn(near.x(), near.y()));
    QCOMPARE(map().tooltipAt(near).section('\n', 0, 0).section(' ', 0, 0), QStringLiteral("Q2BB"));
    map().setOwnInfo(QString(), QString());
    map().setStations({}, noon);
    // With no call or info, the own lines keep only the locator.
    QCOMPARE(map().ownLines(), QStringList({"JO65mm12"}));
    // S lies outside the Maidenhead field letters A to R, so this locator is rejected and the own
    // station disappears.
    map().setOwnLocator(QStringLiteral("JS65"));
    QCOMPARE(map().ownLines(), QStringList());
    QVERIFY(!map().overOwn(own.x(), own.y()));
  }

  // The age label hovers its station when the station itself is too far;
  // labels stay clear of each other and of the status strip.
  void age_labels()
  {
    // Q1AA and Q2BB are 10 px apart, so their labels overlap; Q3CC at y 410 falls inside the 20 px
    // strip set below; Q4DD is kind 1.
    std::vector<Station> list {stationAt(map(), 300, 200, 2, QStringLiteral("Q1AA")),
                               stationAt(map(), 310, 200, 2, QStringLiteral("Q2BB")),
                               stationAt(map(), 500, 410, 2, QStringLiteral("Q3CC")),
                               stationAt(map(), 100, 200, 1, QStringLiteral("Q4DD"))};
    list[1].bothWays = true;
    map().setStations(list, noon);
    map().setBottomInset(20);
    // Overlapping labels: the later station's is drawn.
    QVERIFY(!map().labelDrawn(0));
    QVERIFY(map().labelDrawn(1));
    auto const box = map().labelBox(1);
    // A label is 16 px tall, centred 17 px above its station and horizontally on it.
    QCOMPARE(box.height, 16.0);
    QVERIFY(std::abs(box.y + box.height / 2 - (map().stationPixel(1).y() - 17)) < 1e-6);
    QVERIFY(std::abs(box.x + box.width / 2 - map().stationPixel(1).x()) < 1e-6);
    // Under the status strip: no label; a station we heard never has one.
    QVERIFY(!map().labelDrawn(2));
    // A width of zero means no label, both for a kind-1 station and for an index past the list.
    QCOMPARE(map().labelBox(3).width, 0.0);
    QCOMPARE(map().labelBox(9).width, 0.0);
    QVERIFY(!map().labelDrawn(9));
    // The label of Q2BB sits 17 px above it: the mouse there is 15 px or
    // more from every station, yet hovers Q2BB.
    QPointF const onLabel(map().stationPixel(1).x(), box.y + 2);
    QCOMPARE(map().underAt(onLabel.x(), onLabel.y()), std::vector<std::size_t>({1}));
    // 8.5 px below Q1AA: outside the reach, and Q1AA has no drawn label to hover.
    QCOMPARE(map().underAt(300, 208.5), std::vector<std::size_t>());
    // Turning ages off removes the label and, with it, the hover through it.
    map().setShowAges(false);
    QCOMPARE(map().labelBox(1).width, 0.0);
    QVERIFY(!map().labelDrawn(1));
    QCOMPARE(map().underAt(onLabel.x(), onLabel.y()), std::vector<std::size_t>());
  }

  void prefix_labels()
  {
    map().setEntities({entity("I", "Italy", 42.82, 12.58), entity("HV", "Vatican", 42.9, 12.6),
                       entity("F", "France", 46.0, 2.0), entity("Z9", "Nowhere", -60, 0)});
    map().setBottomInset(20);
    // 733 px at zoom 1: two pixels a degree, too tight for labels.
    QCOMPARE(map().prefixesDrawn(), QStringList());
    // Vatican's label would cover Italy's, the earlier one.
    map().setView(0.53, 0.3, 2.0);
    QCOMPARE(map().prefixesDrawn(), QStringList({"I", "F"}));
    QRectF const box = map().prefixBox(QStringLiteral("I"));
    // Prefix labels are 14 px tall.
    QCOMPARE(box.height(), 14.0);
    QVERIFY(box.width() > 4);
    QCOMPARE(map().prefixBox(QStringLiteral("HV")), QRectF());
    // Z9 stands 7 px above the strip's top edge at the bottom of the map.
    map().setView(0.5, 0.578, 2.0);
    QVERIFY(!map().prefixesDrawn().contains(QStringLiteral("Z9")));
    // Without the strip, the same label fits.
    map().setBottomInset(0);
    QVERIFY(map().prefixesDrawn().contains(QStringLiteral("Z9")));
    map().setShowPrefixes(false);
    QCOMPARE(map().prefixesDrawn(), QStringList());
    QCOMPARE(map().prefixBox(QStringLiteral("I")), QRectF());
  }

  void entity_lines()
  {
    QCOMPARE(map().entityLines(QPoint(300, 200)), QStringList());
    // Zoom 8 centred near 12.45 E, 41.7 N, so the centre pixel falls in square JN61.
    map().setView(world_map::mercatorX(12.45), world_map::mercatorY(41.7), 8);
    QPoint const centre(733 / 2, 416 / 2);
    QPointF const there = earthAt(map().view(), centre);
    QString const square = QString::fromStdString(world_map::locator(there.y(), there.x(), 6));
    QVERIFY(square.startsWith(QStringLiteral("JN61")));
    // All three claim JN61; the reference nearest to the point comes first.
    map().setEntities({entity("I", "Italy", 42.82, 12.58),
                       entity("1A", "Malta Order", there.y() + 0.2, there.x()),
                       entity("HV", "Vatican", there.y() - 0.1, there.x() + 0.01)});
    // The centre's locator comes first, then entities by distance from the point: Vatican 0.1°
    // away, Malta Order 0.2°, Italy about a degree.
    QCOMPARE(map().entityLines(centre),
             QStringList({square, "HV   Vatican", "1A   Malta Order", "I   Italy"}));
    QCOMPARE(map().entityTooltipAt(centre), map().entityLines(centre).join('\n'));
    // Six entities in one square: four, and how many more.
    std::vector<dxcc_places::Entity> six;
    // All six borrow Italy's squares through tables, but their latitudes rise with i, so E1 is
    // nearest and first.
    for (int i = 0; i < 6; ++i)
      six.push_back(entity(QByteArray::number(i + 1).prepend("E").constData(), "Italy", 41.9 + i,
                           12.45, "I"));
    map().setEntities(six);
    QCOMPARE(map().entityLines(centre),
             QStringList({square, "E1   Italy", "E2   Italy", "E3   Italy", "E4   Italy",
                          "and 2 more here"}));
    // The open sea far west of Africa belongs to nobody.
    map().setView(world_map::mercatorX(-30.5), world_map::mercatorY(0.5), 8);
    QCOMPARE(map().entityLines(centre), QStringList());
  }

  void wheel_zooms_about_the_mouse()
  {
    map().setView(0.5, 0.45, 2);
    QPoint const at(600, 120);
    QPointF const before = earthAt(map().view(), at);
    bool accepted = true;
    // A horizontal wheel stays unaccepted and leaves the zoom alone.
    wheel(map(), at, QPoint(120, 0), &accepted);
    QVERIFY(!accepted);
    QCOMPARE(map().view().zoom, 2.0);
    QVERIFY(!map().atHome());
    // One 120-unit notch scales the zoom by 1.25, from 2 to 2.5, and keeps the point under the
    // mouse fixed.
    wheel(map(), at, QPoint(0, 120), &accepted);
    QVERIFY(accepted);
    QCOMPARE(map().view().zoom, 2.5);
    QPointF const after = earthAt(map().view(), at);
    QVERIFY2(std::abs(after.x() - before.x()) < 1e-9 && std::abs(after.y() - before.y()) < 1e-9,
             "the point under the mouse moved");
    // Twenty double notches end at the top bound, 32.
    for (int i = 0; i < 20; ++i)
      wheel(map(), at, QPoint(0, 240), &accepted);
    QCOMPARE(map().view().zoom, 32.0);
    // Forty double notches back end at the bottom bound, 1.
    for (int i = 0; i < 40; ++i)
      wheel(map(), at, QPoint(0, -240), &accepted);
    QCOMPARE(map().view().zoom, 1.0);
    // Plus scales by 1.5 and Minus divides back, to 1 within rounding.
    QTest::keyClick(&map(), Qt::Key_Plus);
    QCOMPARE(map().view().zoom, 1.5);
    QTest::keyClick(&map(), Qt::Key_Minus);
    QVERIFY(std::abs(map().view().zoom - 1.0) < 1e-12);
    // A double-click doubles the zoom, from 1 to 2.
    QTest::mouseDClick(&map(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(std::abs(map().view().zoom - 2.0) < 1e-12);
  }

  void drag_wraps_and_home_follows_size()
  {
    map().setOwnLocator(QStringLiteral("JO65"));
    // Home centres the own locator: field J starts at 0 E, square 6 adds 12°, and the middle of
    // the 2° square adds 1, so 13 E, mapped onto 0 to 1.
    double const homeX = (13.0 + 180) / 360;
    QCOMPARE(map().view().x, homeX);
    QVERIFY(map().atHome());
    // Resizing while at home keeps the home centre.
    map().resize(900, 500);
    QCOMPARE(map().view().width, 900);
    QCOMPARE(map().view().x, homeX);
    // Dragging 500 px east, then 600 more: the centre wraps past 180 W.
    map().setView(0.1, 0.5, 1);
    QTest::mousePress(&map(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 250));
    moveMouse(&map(), QPoint(600, 250));
    moveMouse(&map(), QPoint(700, 250));
    // 750 px further down would pass the top, so y stops at half the height in map units, 250 /
    // 900.
    moveMouse(&map(), QPoint(700, 1000));
    QTest::mouseRelease(&map(), Qt::LeftButton, Qt::NoModifier, QPoint(700, 1000));
    QVERIFY(!map().atHome());
    // At zoom 1 a 900 px width spans the whole map, so 600 px moves x by 600/900: 0.1 − 0.667 =
    // −0.567, which wraps to 0.433.
    double const expected = 0.1 - 600.0 / 900;
    QVERIFY(std::abs(map().view().x - (expected - std::floor(expected))) < 1e-12);
    // Never beyond the top of the map.
    QCOMPARE(map().view().y, 500 * 0.5 / 900);
    // A resize after the drag keeps centre and zoom.
    auto const kept = map().view();
    // A resize after a drag keeps the centre and zoom instead of returning home.
    map().resize(800, 450);
    QCOMPARE(map().view().x, kept.x);
    QCOMPARE(map().view().zoom, kept.zoom);
    QTest::keyClick(&map(), Qt::Key_Home);
    QVERIFY(map().atHome());
    QCOMPARE(map().view().x, homeX);
  }

  void zoom_to_stations()
  {
    auto const start = map().view();
    // With no stations there is nothing to zoom to, so the view stays at home.
    map().zoomTo(WorldMapView::Both);
    QCOMPARE(map().view().zoom, start.zoom);
    QVERIFY(map().atHome());
    Station a = stationAt(map(), 300, 200, 2);
    Station b = stationAt(map(), 330, 220, 2);
    map().setStations({a, b}, noon);
    QVERIFY(map().any(WorldMapView::HearMe));
    QVERIFY(!map().any(WorldMapView::IHear));
    QVERIFY(map().any(WorldMapView::Both));
    // The menu offers only what there is to zoom to.
    QStringList enabled;
    // exec of the context menu blocks; a zero-delay timer fires inside its event loop, records
    // each non-separator action with its enabled state, then closes the menu.
    QTimer::singleShot(0, this, [&] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (!menu)
        return;
      for (auto *action : menu->actions())
        if (!action->isSeparator())
          enabled << action->text() + (action->isEnabled() ? "" : " (off)");
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            map().mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&map(), &event);
    QCOMPARE(enabled,
             QStringList({"Centre on my station", "Zoom to stations that hear me or I hear",
                          "Zoom to stations that hear me", "Zoom to stations I hear (off)"}));
    // Nothing was heard by us, so IHear leaves the view where it is.
    map().zoomTo(WorldMapView::IHear);
    QVERIFY(map().atHome());
    map().zoomTo(WorldMapView::HearMe);
    QVERIFY(!map().atHome());
    QVERIFY(map().view().zoom > 8);
    QPointF const pa = map().stationPixel(0);
    QPointF const pb = map().stationPixel(1);
    // Station a, upper left, stays at least 29 px from the left and 33 px from the top; b stays 29
    // px from the right and 15 px from the bottom.
    QVERIFY(pa.x() >= 29 && pb.x() <= 733 - 29 && pa.y() >= 33 && pb.y() <= 416 - 15);
  }

  void map_colours()
  {
    // −18 and below give 0, −17 to −10 give 1, −9 to −1 give 2, and 0 and above give 3.
    QCOMPARE(map_paint::rampIndex(-10), 1);
    QCOMPARE(map_paint::rampIndex(-9), 2);
    QCOMPARE(map_paint::rampIndex(-1), 2);
    QCOMPARE(map_paint::rampIndex(0), 3);
    QCOMPARE(map_paint::rampIndex(-17), 1);
    QCOMPARE(map_paint::rampIndex(-18), 0);
    auto const &dark = map_paint::palette(true);
    auto const &light = map_paint::palette(false);
    // Light ramp ends are light and dark; dark text only on the light end.
    QVERIFY(map_paint::darkTextOn(light.ramp[0]));
    QVERIFY(!map_paint::darkTextOn(light.ramp[3]));
    QVERIFY(map_paint::darkTextOn(dark.ramp[3]));
    QVERIFY(!map_paint::darkTextOn(dark.ramp[0]));
    QVERIFY(map_paint::darkTextOn(QColor("#ffffff")));
    QVERIFY(!map_paint::darkTextOn(QColor("#000000")));
    QCOMPARE(dark.shade, 0.55);
    QCOMPARE(light.sea, QColor("#e3e7eb"));
  }

  // The base map is drawn again only for a new view it cannot scroll to;
  // the coarse land serves below 12 px a degree, the fine land from there.
  void base_map_is_reused_and_scrolled()
  {
    // When the map data fails to load, its error is printed.
    QVERIFY2(WorldMapView::mapLoaded(), qPrintable(WorldMapView::mapError()));
    map().grab();
    int const draws = map().baseDraws();
    int const shifts = map().baseShifts();
    QCOMPARE(map().baseLayer(), 0);
    // A second grab with nothing changed neither redraws nor scrolls.
    map().grab();
    QCOMPARE(map().baseDraws(), draws);
    QCOMPARE(map().baseShifts(), shifts);
    // A 5 px drag scrolls the cached map.
    QTest::mousePress(&map(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    moveMouse(&map(), QPoint(305, 200));
    QTest::mouseRelease(&map(), Qt::LeftButton, Qt::NoModifier, QPoint(305, 200));
    map().grab();
    QCOMPARE(map().baseShifts(), shifts + 1);
    QCOMPARE(map().baseDraws(), draws);
    // Half a pixel cannot be scrolled.
    auto v = map().view();
    // Half a pixel in map units cannot be scrolled by whole pixels, so the base map is drawn
    // again.
    map().setView(v.x + 0.5 / world_map::scale(v), v.y, v.zoom);
    map().grab();
    QCOMPARE(map().baseDraws(), draws + 1);
    QCOMPARE(map().baseShifts(), shifts + 1);
    // 733 px wide: 12 px a degree from zoom 5.894 on.
    map().setView(0.5, 0.5, 5.89);
    map().grab();
    QCOMPARE(map().baseLayer(), 0);
    map().setView(0.5, 0.5, 5.9);
    map().grab();
    QCOMPARE(map().baseLayer(), 1);
    // Three draws since the start: the half-pixel shift and the two zoom changes.
    QCOMPARE(map().baseDraws(), draws + 3);
    // A new style is a new map.
    map().setDarkStyle(true);
    map().grab();
    QCOMPARE(map().baseDraws(), draws + 4);
  }

  void night_shade_once_a_minute()
  {
    // noon+10 and noon+59 fall in the same minute, so the second grab reuses the shade; noon+60
    // starts a new one, drawn once over two grabs.
    map().setFixedTime(noon + 10);
    map().grab();
    int const draws = map().nightDraws();
    map().setFixedTime(noon + 59);
    map().grab();
    QCOMPARE(map().nightDraws(), draws);
    map().setFixedTime(noon + 60);
    map().grab();
    map().grab();
    QCOMPARE(map().nightDraws(), draws + 1);
    // The clock ticks only while the map is shown.
    QVERIFY(map().ticking());
    map().hide();
    QVERIFY(!map().ticking());
    map().show();
    QVERIFY(map().ticking());
  }
};

// Creates the QApplication the widgets need and runs every private slot, with init and cleanup
// around each.
QTEST_MAIN(TestWorldMapView)
#include "tst_worldmap_view.moc"

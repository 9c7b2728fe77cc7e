// SPDX-License-Identifier: GPL-3.0-or-later
// The world map's drawing: the base map in a pixmap that a pan scrolls by
// whole pixels, the night shade at a third of the resolution, the prefix
// labels, the stations with their age labels, the own station and the great
// circle to a hovered station that hears us.
#include "maps/worldmap_paint.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <QtMath>

#include "maps/worldmap_map.h"
#include "maps/worldmap_view.h"

namespace map_paint
{
  const Palette &palette(bool dark)
  {
    static const Palette darkPalette {
        QColor("#161b21"),
        QColor("#2d333b"),
        QColor("#4f5660"),
        QColor("#f0efec"),
        QColor("#1a1a19"),
        QColor("#c3c2b7"),
        QColor("#a3acb6"),
        {QColor("#1c5cab"), QColor("#3987e5"), QColor("#86b6ef"), QColor("#cde2fb")},
        QColor("#d95926"),
        0.55};
    static const Palette lightPalette {
        QColor("#e3e7eb"),
        QColor("#fafaf8"),
        QColor("#b4b8bd"),
        QColor("#0b0b0b"),
        QColor("#fcfcfb"),
        QColor("#52514e"),
        QColor("#5c6570"),
        {QColor("#86b6ef"), QColor("#5598e7"), QColor("#256abf"), QColor("#104281")},
        QColor("#eb6834"),
        0.3};
    return dark ? darkPalette : lightPalette;
  }

  // For example, -12 gives 1, -9 gives 2, 0 gives 3 and -18 gives 0, matching the legend's four
  // ranges.
  int rampIndex(int report)
  {
    if (report >= 0)
      return 3;
    if (report >= -9)
      return 2;
    if (report >= -17)
      return 1;
    return 0;
  }

  bool darkTextOn(const QColor &fill)
  {
    // Converts an sRGB channel to linear light before the luminance weights are applied.
    auto linear = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    double const luminance = 0.2126 * linear(fill.redF()) + 0.7152 * linear(fill.greenF()) +
                             0.0722 * linear(fill.blueF());
    double const f = luminance + 0.05;
    // 0.0533 is the luminance of the dark text plus 0.05, 1.05 white's.
    return f / 0.0533 > 1.05 / f;
  }
}

namespace
{
  // Land is drawn from the fine layer from this many pixels a degree on.
  constexpr double fineFrom = 12;

  // Takes the colour by value and returns a changed copy; the palette's colour is not altered.
  QColor withAlpha(QColor colour, int alpha)
  {
    colour.setAlpha(alpha);
    return colour;
  }

  QPen solidPen(const QColor &colour, double width)
  {
    QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
  }

  // One layer of shapes within rect (pixels), on each copy of the world
  // that shows there; a shape is drawn only when its box meets the view.
  void drawShapes(QPainter &painter, const world_map::View &view, const QVector<Shape> &shapes,
                  const QRectF &rect)
  {
    double const s = world_map::scale(view);
    // Converts the pixel rectangle, widened by 2 pixels on each side, into map units around the
    // view's centre.
    double const left = (rect.x() - 2 - view.width / 2.0) / s + view.x;
    double const top = (rect.y() - 2 - view.height / 2.0) / s + view.y;
    double const width = (rect.width() + 4) / s;
    double const height = (rect.height() + 4) / s;
    // x runs from 0 to 1 over one world, so the copies one world to the left and right are tried
    // as well, and a copy whose span misses [0, 1] is skipped.
    for (int k = -1; k <= 1; ++k) {
      double const copyLeft = left - k;
      if (copyLeft + width < 0 || copyLeft > 1)
        continue;
      QRectF const visible(copyLeft, top, width, height);
      QTransform transform;
      // Maps a map-unit x to the pixel width/2 + (x + k - view.x) × s, which places copy k beside
      // the main world.
      transform.translate(view.width / 2.0 + (k - view.x) * s, view.height / 2.0 - view.y * s);
      transform.scale(s, s);
      painter.setTransform(transform);
      for (auto const &shape : shapes)
        if (shape.rect.intersects(visible))
          painter.drawPath(shape.path);
    }
    // Resets the transform so that later drawing with the same painter is back in pixels.
    painter.resetTransform();
  }
}

bool WorldMapView::mapLoaded()
{
  // Counts as loaded only when the header reads and the coarse layer decodes.
  return theMap().header() && theMap().layer(0);
}

QString WorldMapView::mapError()
{
  return theMap().error;
}

void WorldMapView::paintEvent(QPaintEvent *)
{
  if (m_view.width != width() || m_view.height != height())
    fitView();
  qreal const ratio = devicePixelRatioF();
  ViewKey const key = keyOf(m_view);
  // The cached base can be reused only when its colours and device ratio are unchanged; otherwise
  // a full redraw is needed.
  bool const sameLook = !m_base.pixmap.isNull() && m_base.dark == m_dark && m_base.ratio == ratio;
  if (!(sameLook && m_base.view == key)) {
    bool shifted = false;
    if (sameLook && m_base.view.zoom == key.zoom && m_base.view.width == key.width &&
        m_base.view.height == key.height) {
      double const s = world_map::scale(m_view);
      double dx = (m_base.view.x - m_view.x) * s;
      // One world is s pixels wide, so whole worlds are removed from the shift: with s = 1000, dx
      // = 990 becomes -10. A pan across the date line therefore stays a small scroll.
      dx -= std::floor(dx / s + 0.5) * s;
      double const dy = (m_base.view.y - m_view.y) * s;
      auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
      // A shift is used only when it is whole in both logical and device pixels and smaller than
      // the view; any other change redraws the whole base.
      if (whole(dx) && whole(dy) && std::abs(dx) < m_view.width && std::abs(dy) < m_view.height &&
          whole(dx * ratio) && whole(dy * ratio)) {
        moveBase(static_cast<int>(std::round(dx)), static_cast<int>(std::round(dy)));
        shifted = true;
      }
    }
    if (!shifted)
      drawBase();
  }
  // The night shade follows the clock, so it is redrawn each new minute as well as on any change
  // of view or style.
  qint64 const minute = nowSeconds() / 60;
  if (m_night.image.isNull() || m_night.view != key || m_night.dark != m_dark ||
      m_night.minute != minute)
    drawNight(minute);

  QPainter painter(this);
  painter.drawPixmap(0, 0, m_base.pixmap);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The night image holds one sample per 3 pixels and is stretched back to full size with
  // smoothing.
  painter.drawImage(QRectF(0, 0, 3.0 * m_night.image.width(), 3.0 * m_night.image.height()),
                    m_night.image);
  // These are drawn in order, so later layers cover earlier ones: the line to a hovered station is
  // on top.
  paintEntities(painter);
  paintStations(painter);
  paintOwn(painter);
  paintLine(painter);
}

void WorldMapView::drawBase()
{
  qreal const ratio = devicePixelRatioF();
  m_base.pixmap = QPixmap(qRound(m_view.width * ratio), qRound(m_view.height * ratio));
  m_base.pixmap.setDevicePixelRatio(ratio);
  // The larger dimension times the zoom spans 360 degrees. With 1200 by 800 pixels at zoom 4, that
  // is about 13.3 pixels per degree, so the fine layer is used. If the fine layer fails, the
  // coarse one is tried; if neither decodes, kind stays -1 and only the sea is painted.
  double const perDegree = std::max(m_view.width, m_view.height) * m_view.zoom / 360;
  Map &map = theMap();
  m_base.kind = -1;
  if (perDegree >= fineFrom && map.layer(1))
    m_base.kind = 1;
  else if (map.layer(0))
    m_base.kind = 0;
  // Records the key so that paintEvent can tell later whether this base still matches.
  m_base.view = keyOf(m_view);
  m_base.dark = m_dark;
  m_base.ratio = ratio;
  QPainter painter(&m_base.pixmap);
  paintBase(painter, QRect(0, 0, m_view.width, m_view.height));
  ++m_base.draws;
}

void WorldMapView::moveBase(int dx, int dy)
{
  QPixmap moved(m_base.pixmap.size());
  moved.setDevicePixelRatio(m_base.pixmap.devicePixelRatio());
  m_base.view = keyOf(m_view);
  QPainter painter(&moved);
  // Source mode copies the old pixels as they are, transparency included, instead of blending them
  // onto the new pixmap's uninitialised contents.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawPixmap(dx, dy, m_base.pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  int const w = m_view.width;
  int const h = m_view.height;
  // Only the strips uncovered by the shift are painted again. With dx = 5 and dy = -3 these are
  // the columns (0, 0, 5, h) and the rows (0, h - 3, w, 3). A zero shift gives an empty rectangle,
  // which is skipped.
  QRect const columns = dx > 0 ? QRect(0, 0, dx, h) : QRect(w + dx, 0, -dx, h);
  QRect const rows = dy > 0 ? QRect(0, 0, w, dy) : QRect(0, h + dy, w, -dy);
  if (!columns.isEmpty())
    paintBase(painter, columns);
  if (!rows.isEmpty())
    paintBase(painter, rows);
  painter.end();
  m_base.pixmap = moved;
  ++m_base.shifts;
}

void WorldMapView::paintBase(QPainter &painter, const QRect &rect)
{
  auto const &colours = map_paint::palette(m_dark);
  painter.save();
  // Clipping keeps paintBase inside the strip, so moveBase can repaint edges without touching the
  // copied pixels.
  painter.setClipRect(rect);
  painter.fillRect(rect, colours.sea);
  Map &map = theMap();
  // The kind that drawBase chose is used, so strips repainted after a shift match the rest of the
  // pixmap.
  const QVector<Shape> *land = m_base.kind >= 0 ? map.layer(m_base.kind) : nullptr;
  if (land) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPen border(colours.border, 0.8);
    // A cosmetic pen stays 0.8 pixels wide despite the scale that drawShapes sets.
    border.setCosmetic(true);
    painter.setPen(border);
    painter.setBrush(colours.land);
    drawShapes(painter, m_view, *land, rect);
    // Lakes are painted over the land in the sea colour with no border, and only when land was
    // drawn.
    if (const QVector<Shape> *lakes = map.layer(2)) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colours.sea);
      drawShapes(painter, m_view, *lakes, rect);
    }
  }
  painter.restore();
}

void WorldMapView::drawNight(qint64 minute)
{
  world_map::Sun const sun = world_map::sunAt(static_cast<double>(minute) * 60);
  int const w = m_view.width;
  int const h = m_view.height;
  // One sample every 3 pixels, with one extra row and column so that the stretched image still
  // reaches the right and bottom edges.
  int const columns = w / 3 + 1;
  int const rows = h / 3 + 1;
  double const s = world_map::scale(m_view);
  std::vector<double> longitudes(columns);
  for (int j = 0; j < columns; ++j)
    longitudes[j] = ((3.0 * j - w / 2.0) / s + m_view.x) * 360 - 180;
  world_map::Shade shade(sun, longitudes);
  double const opacity = map_paint::palette(m_dark).shade;
  QImage image(columns, rows, QImage::Format_ARGB32_Premultiplied);
  for (int i = 0; i < rows; ++i) {
    shade.setRow(world_map::latitudeAt((3.0 * i - h / 2.0) / s + m_view.y));
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(i));
    for (int j = 0; j < columns; ++j) {
      // Darkness 0.5 with opacity 0.4 gives an alpha of 51.
      int const alpha = static_cast<int>(std::floor(shade.darkness(j) * opacity * 255 + 0.5));
      line[j] = qRgba(0, 0, 0, alpha);  // black, so premultiplied as it stands
    }
  }
  m_night.image = image;
  m_night.view = keyOf(m_view);
  m_night.dark = m_dark;
  m_night.minute = minute;
  ++m_night.draws;
}

void WorldMapView::paintEntities(QPainter &painter)
{
  if (!m_showPrefixes || m_entities.empty())
    return;
  layOutEntities();
  auto const &colours = map_paint::palette(m_dark);
  painter.save();
  QFont labelFont = font();
  labelFont.setPixelSize(10);
  labelFont.setStyleStrategy(
      QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  painter.setFont(labelFont);
  QColor const glow = withAlpha(colours.land, 200);
  // The text is first drawn four times, offset by one pixel in each direction, in a translucent
  // land colour, and then once in the outline colour; this gives it a halo over the coastlines.
  static const QPointF around[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (auto const &label : m_prefixes.labels) {
    painter.setPen(glow);
    for (auto const &offset : around)
      painter.drawText(label.box.translated(offset), Qt::AlignCenter, label.text);
    painter.setPen(colours.outline);
    painter.drawText(label.box, Qt::AlignCenter, label.text);
  }
  painter.restore();
}

namespace
{
  // Room around a symbol's centre in a stamp, pens included.
  constexpr int symbolHalf = 8;
  // Room around a label's box in its stamp, for the border pen.
  constexpr int labelMargin = 2;

  // The symbol's fill: the ramp colour of its report (0 to 3) or the halo (4).
  int fillIndex(const reception_spots::Station &s)
  {
    // A station without a report gets index 4, the halo colour, which lies outside the ramp.
    return s.hasReport ? map_paint::rampIndex(s.report) : 4;
  }

  QColor fillColour(const map_paint::Palette &colours, int index)
  {
    return index < 4 ? colours.ramp[index] : colours.halo;
  }

  QPixmap emptyStamp(QSizeF size, qreal ratio)
  {
    // Rounded up to whole device pixels and cleared to transparent, so only what is painted shows.
    QPixmap stamp(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
    stamp.setDevicePixelRatio(ratio);
    stamp.fill(Qt::transparent);
    return stamp;
  }

  // A point on whole device pixels, so that stamps copy without resampling.
  QPointF snapped(QPointF p, qreal ratio)
  {
    // With ratio 1.5, x = 10.5 becomes 15.75 device pixels, rounds to 16, and gives 10.667.
    return QPointF(std::round(p.x() * ratio) / ratio, std::round(p.y() * ratio) / ratio);
  }
}

const QPixmap &WorldMapView::symbolStamp(const reception_spots::Station &s)
{
  int const kind = std::clamp(s.kind, 0, 2);
  int const fill = kind == 2 ? fillIndex(s) : 0;
  // Kind takes bits 0–1, the fill (0 to 4) bits 2–4 and both-ways bit 5. Only kind 2 uses fill and
  // both-ways, so each other kind shares a single stamp. Kind 2 with fill 3 and both-ways gives 2
  // | 12 | 32 = 46.
  int const key = kind | fill << 2 | int(kind == 2 && s.bothWays) << 5;
  auto found = m_stamps.symbols.find(key);
  if (found != m_stamps.symbols.end())
    return *found;
  auto const &colours = map_paint::palette(m_dark);
  // A 16-pixel square with the symbol centred at (8, 8), large enough for the widest pen.
  QPixmap stamp = emptyStamp(QSizeF(2 * symbolHalf, 2 * symbolHalf), m_stamps.ratio);
  QPainter painter(&stamp);
  painter.setRenderHint(QPainter::Antialiasing);
  QPointF const p(symbolHalf, symbolHalf);
  if (kind == 1) {
    QPolygonF const diamond(
        {p + QPointF(0, -4.6), p + QPointF(4.6, 0), p + QPointF(0, 4.6), p + QPointF(-4.6, 0)});
    painter.setBrush(colours.accent);
    // A 3-pixel halo-coloured pen is drawn first and the thin outline over it, leaving a halo ring
    // around the symbol.
    painter.setPen(solidPen(colours.halo, 3));
    painter.drawPolygon(diamond);
    painter.setPen(solidPen(withAlpha(colours.outline, 220), 1));
    painter.drawPolygon(diamond);
  } else if (kind == 2) {
    painter.setBrush(fillColour(colours, fill));
    if (s.bothWays) {
      // Both-ways stations are drawn larger, with an accent ring and no separate outline.
      painter.setPen(solidPen(colours.accent, 2.4));
      painter.drawEllipse(p, 5.8, 5.8);
    } else {
      painter.setPen(solidPen(colours.halo, 3));
      painter.drawEllipse(p, 4.6, 4.6);
      // A station without a report has a halo-coloured fill, so it gets a heavier outline to stay
      // visible.
      painter.setPen(solidPen(withAlpha(colours.outline, 220), fill < 4 ? 1 : 1.6));
      painter.drawEllipse(p, 4.6, 4.6);
    }
  } else {
    // Every other kind is a small muted dot with a translucent land-coloured rim.
    painter.setBrush(colours.muted);
    painter.setPen(solidPen(withAlpha(colours.land, 200), 0.7));
    painter.drawEllipse(p, 2.5, 2.5);
  }
  painter.end();
  return *m_stamps.symbols.insert(key, stamp);
}

const QPixmap &WorldMapView::labelStamp(const reception_spots::Station &s, const QString &text,
                                        const world_map::Box &b)
{
  int const fill = fillIndex(s);
  // Fill index, both-ways flag, box size and text together identify a stamp: fill 3, both-ways, a
  // 40 by 14 box and text "x" give "3b40 14 x".
  QString const key = QString::number(fill) + (s.bothWays ? QLatin1Char('b') : QLatin1Char('o')) +
                      QString::number(b.width) + QLatin1Char(' ') + QString::number(b.height) +
                      QLatin1Char(' ') + text;
  auto found = m_stamps.labels.find(key);
  if (found != m_stamps.labels.end())
    return *found;
  auto const &colours = map_paint::palette(m_dark);
  // The margin leaves room for the border pen around the box.
  QPixmap stamp =
      emptyStamp(QSizeF(b.width + 2 * labelMargin, b.height + 2 * labelMargin), m_stamps.ratio);
  QPainter painter(&stamp);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont labelFont = font();
  labelFont.setPixelSize(10);
  labelFont.setWeight(75);
  painter.setFont(labelFont);
  QRectF const box(labelMargin, labelMargin, b.width, b.height);
  QColor const colour = fillColour(colours, fill);
  painter.setBrush(colour);
  painter.setPen(s.bothWays ? solidPen(colours.accent, 2.4)
                            : solidPen(withAlpha(colours.outline, 220), 1));
  double const radius = s.bothWays ? 4 : 3;
  painter.drawRoundedRect(box, radius, radius);
  // The text colour is chosen by contrast with the box's fill.
  painter.setPen(map_paint::darkTextOn(colour) ? QColor("#0b0b0b") : QColor("#ffffff"));
  painter.drawText(box, Qt::AlignCenter, text);
  painter.end();
  // Age texts are few (seconds up to a minute, then minutes), but a long
  // run must not grow the cache without end.
  if (m_stamps.labels.size() > 2000)
    m_stamps.labels.clear();
  return *m_stamps.labels.insert(key, stamp);
}

void WorldMapView::paintStations(QPainter &painter)
{
  layOut();
  qreal const ratio = painter.device()->devicePixelRatioF();
  // Stamps are drawn in one palette at one device ratio, so a change of either clears both caches.
  if (m_stamps.dark != m_dark || m_stamps.ratio != ratio) {
    m_stamps.symbols.clear();
    m_stamps.labels.clear();
    m_stamps.dark = m_dark;
    m_stamps.ratio = ratio;
  }
  // A 12-pixel margin lets symbols that are partly past the edge still be drawn.
  QRectF const area(-12, -12, m_view.width + 24, m_view.height + 24);
  for (std::size_t i = 0; i < m_stations.size(); ++i) {
    QPointF const p(m_layout.xs[i], m_layout.ys[i]);
    if (!(p.x() > area.left() && p.x() < area.right() && p.y() > area.top() &&
          p.y() < area.bottom()))
      continue;
    // The stamp's top-left corner lies symbolHalf above and left of the station's centre.
    painter.drawPixmap(snapped(p - QPointF(symbolHalf, symbolHalf), ratio),
                       symbolStamp(m_stations[i]));
  }
  // Labels are drawn in a second pass so that they lie above every symbol, and only for stations
  // the layout marked as drawn.
  for (std::size_t i = 0; i < m_stations.size(); ++i) {
    if (!m_layout.drawn[i])
      continue;
    auto const &s = m_stations[i];
    auto const &b = m_layout.boxes[i];
    // Labels show the age of the station's last report of us, measured from m_now.
    painter.drawPixmap(snapped(QPointF(b.x - labelMargin, b.y - labelMargin), ratio),
                       labelStamp(s, ageText(m_now - s.hearsUsTime), b));
  }
}

void WorldMapView::paintOwn(QPainter &painter)
{
  if (!m_own.valid)
    return;
  auto const &colours = map_paint::palette(m_dark);
  QPointF const p = ownStationPixel();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(solidPen(colours.ink, 1.6));
  // An ink ring of radius 9 around an ink dot of radius 4.2 with a halo outline.
  painter.drawEllipse(p, 9, 9);
  painter.setBrush(colours.ink);
  painter.setPen(solidPen(colours.halo, 1.6));
  painter.drawEllipse(p, 4.2, 4.2);
  painter.restore();
}

void WorldMapView::paintLine(QPainter &painter)
{
  // Only the first hovered station is considered, and its index is checked against the current
  // station list.
  if (!m_own.valid || m_hovered.empty() || m_hovered.front() >= m_stations.size())
    return;
  std::size_t const index = m_hovered.front();
  auto const &s = m_stations[index];
  // Only kind-2 stations get the line.
  if (s.kind != 2)
    return;
  // The layout is brought up to date so that the end point used below is current.
  layOut();
  auto const path =
      world_map::greatCircle(m_own.latitude, m_own.longitude, s.latitude, s.longitude, 96);
  double const sc = world_map::scale(m_view);
  // The path crosses the date line without a jump: each point on the copy
  // of the world nearest to the point before, all on the own station's copy.
  double previous = world_map::mercatorX(m_own.longitude);
  // Picks the world copy of the own station nearest the view's centre: with view.x 0.9 and the
  // station at 0.1, copy = round(-0.8) = -1, which places the station 0.2 worlds to the right of
  // the centre.
  double const copy = std::round(previous - m_view.x);
  QPolygonF line;
  line.reserve(static_cast<int>(path.size()));
  for (auto const &point : path) {
    double x = world_map::mercatorX(point.second);
    // Moves each point by whole worlds towards the previous one: 0.02 after 0.98 becomes 1.02.
    x += std::round(previous - x);
    previous = x;
    line << QPointF(m_view.width / 2.0 + (x - m_view.x - copy) * sc,
                    m_view.height / 2.0 + (world_map::mercatorY(point.first) - m_view.y) * sc);
  }
  // End on the station as the layout placed it, whichever copy that is.
  line.translate(m_layout.xs[index] - line.back().x(), 0);
  auto const &colours = map_paint::palette(m_dark);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  // A wide halo is drawn first, then the thin ink line on top of it.
  painter.setPen(QPen(colours.halo, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(line);
  QPen const ink(colours.ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(ink);
  painter.drawPolyline(line);
  // The ring is larger for both-ways stations, whose symbol has a radius of 5.8 instead of 4.6.
  double const radius = s.bothWays ? 10.2 : 7.5;
  painter.drawEllipse(QPointF(m_layout.xs[index], m_layout.ys[index]), radius, radius);
  painter.restore();
}

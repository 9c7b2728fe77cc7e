// SPDX-License-Identifier: GPL-3.0-or-later
// What the world map says about the stations, the own station and the DXCC
// entities under the mouse, and where the DXCC prefix labels go.
#include "maps/worldmap_tooltips.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QFontMetricsF>

#include "maps/worldmap_view.h"

namespace map_texts
{
  QString megahertz(qint64 hz)
  {
    // Whole numbers throughout, so that no frequency is rounded on the way.
    QString const sign = hz < 0 ? QStringLiteral("-") : QString();
    // Negating in unsigned arithmetic also covers the most negative qint64, whose magnitude does
    // not fit in a qint64. For example, -1,500 Hz gives sign "-", magnitude 1500 and fraction
    // 1500, so the result is "-0.001 500".
    quint64 const magnitude = hz < 0 ? 0 - static_cast<quint64>(hz) : static_cast<quint64>(hz);
    quint64 const fraction = magnitude % 1000000;
    return QStringLiteral("%1%2.%3 %4")
        .arg(sign)
        .arg(magnitude / 1000000)
        .arg(fraction / 1000, 3, 10, QLatin1Char('0'))
        .arg(fraction % 1000, 3, 10, QLatin1Char('0'));
  }

  QString signedDb(int db)
  {
    return db >= 0 ? QStringLiteral("+%1").arg(db) : QString::number(db);
  }

  QString utc(qint64 seconds)
  {
    // Qt::UTC keeps the text independent of the local time zone. Only the time of day is shown, so
    // times on different days can read alike.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("HH:mm:ss"));
  }

  QString locatorForm(const QString &locator)
  {
    // Shorter input passes through unchanged in case: "jo6" gives "JO6", since mid(4) is then
    // empty.
    return locator.left(4).toUpper() + locator.mid(4).toLower();
  }

  QString asHtml(const QStringList &lines)
  {
    if (lines.isEmpty())
      return {};
    // Each line is escaped before the join so that a < or & in a call or lookup text shows
    // literally instead of being read as markup. white-space:pre keeps the three-space separators
    // and the empty lines between stations.
    QStringList escaped;
    for (auto const &line : lines)
      escaped << line.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
  }
}

namespace reception_spots
{
  std::vector<std::size_t> pick(const std::vector<Station> &stations, const std::vector<double> &xs,
                                const std::vector<double> &ys, double x, double y)
  {
    // Only the common length is used, so vectors of different lengths are never indexed out of
    // range.
    std::size_t const n = std::min({stations.size(), xs.size(), ys.size()});
    auto distance2 = [&](std::size_t i, double px, double py) {
      double const dx = xs[i] - px;
      double const dy = ys[i] - py;
      return dx * dx + dy * dy;
    };
    // best == n means no station has been found yet.
    std::size_t best = n;
    double bestDistance = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double const d = distance2(i, x, y);
      // Only dots within 8 units (64 is the squared distance) count, and the negated test also
      // skips NaN distances.
      if (!(d <= 64))
        continue;
      // A higher kind wins outright. Within the same kind the nearer dot wins, and because of <=
      // an equally near later index replaces an earlier one.
      if (best == n || stations[i].kind > stations[best].kind ||
          (stations[i].kind == stations[best].kind && d <= bestDistance)) {
        best = i;
        bestDistance = d;
      }
    }
    std::vector<std::size_t> found;
    if (best == n)
      return found;
    // Gathers every station of the winning kind within 4 units of the winner's dot, the winner
    // included. The walk runs from the last index down, so the list comes out in descending index
    // order.
    for (std::size_t i = n; i-- > 0;)
      if (stations[i].kind == stations[best].kind && distance2(i, xs[best], ys[best]) <= 16)
        found.push_back(i);
    return found;
  }
}

// Station dots take precedence over age labels. layOut runs first so that positions, boxes and
// drawn flags match the current view and station list.
std::vector<std::size_t> WorldMapView::underAt(double x, double y)
{
  layOut();
  auto found = reception_spots::pick(m_stations, m_layout.xs, m_layout.ys, x, y);
  if (!found.empty())
    return found;
  // Labels are tested from the last station down, and the first hit wins. A hit picks around that
  // station's own dot, so stations of its kind stacked with it come along.
  for (std::size_t i = m_stations.size(); i-- > 0;) {
    if (!m_layout.drawn[i])
      continue;
    auto const &b = m_layout.boxes[i];
    if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
      return reception_spots::pick(m_stations, m_layout.xs, m_layout.ys, m_layout.xs[i],
                                   m_layout.ys[i]);
  }
  return {};
}

bool WorldMapView::overOwn(double x, double y)
{
  if (!m_own.valid)
    return false;
  layOut();
  QPointF const own = ownStationPixel();
  double const dx = own.x() - x;
  double const dy = own.y() - y;
  // The own station counts within 11 pixels (121 squared), but only when no station dot is within
  // pick's reach of the mouse, so stations drawn over it stay reachable.
  return dx * dx + dy * dy <= 121 &&
         reception_spots::pick(m_stations, m_layout.xs, m_layout.ys, x, y).empty();
}

// Writes up to six stations with a blank line between them, then one line counting the indices
// past the sixth. Indices outside m_stations are skipped without being written.
QStringList WorldMapView::tooltipLines(const std::vector<std::size_t> &indices) const
{
  using namespace map_texts;
  QStringList lines;
  int written = 0;
  for (std::size_t i : indices) {
    if (i >= m_stations.size())
      continue;
    if (written == 6) {
      lines << QString() << tr("and %1 more").arg(indices.size() - 6);
      break;
    }
    if (written > 0)
      lines << QString();
    ++written;
    auto const &s = m_stations[i];
    QString const country = m_country ? m_country(s.call) : QString();
    // Trimming drops the separators left at the end by a missing country. A missing locator in the
    // middle still leaves a wider gap.
    lines << QStringList({s.call, locatorForm(s.locator), country})
                 .join(QStringLiteral("   "))
                 .trimmed();
    // A station that hears us gets the time and report of our signal; otherwise a kind 1 station
    // gets when and how we heard it. Kinds other than 1 then add the Tx and heard-by-us lines, so
    // a kind 1 station never gets both.
    if (s.hearsUs) {
      lines << tr("heard us %1 UTC, %2").arg(utc(s.hearsUsTime), agoText(m_now - s.hearsUsTime));
      QString const report =
          s.hasReport ? signedDb(s.report) + QStringLiteral(" dB") : tr("no report");
      lines << tr("our signal %1 MHz, %2, %3").arg(megahertz(s.hearsUsFrequency), m_mode, report);
    } else if (s.kind == 1) {
      lines << tr("heard by us %1 UTC, %2").arg(utc(s.heardTime), agoText(m_now - s.heardTime));
      lines
          << tr("%1 MHz, %2, %3 dB").arg(megahertz(s.heardFrequency), m_mode, signedDb(s.heardSnr));
    }
    if (s.kind != 1) {
      if (s.hasTx)
        lines << tr("Tx %1 MHz, %2").arg(megahertz(s.txFrequency), agoText(m_now - s.txTime));
      if (s.heardByUs)
        lines
            << tr("heard by us %1 dB, %2").arg(signedDb(s.heardSnr), agoText(m_now - s.heardTime));
    }
    // The distance comes from the lookup and is left out when it returns empty.
    if (m_distance) {
      QString const distance = m_distance(s.locator);
      if (!distance.isEmpty())
        lines << distance;
    }
    if (s.hasInfo) {
      if (!s.decoder.isEmpty())
        lines << s.decoder;
      if (!s.antenna.isEmpty())
        lines << s.antenna;
    }
  }
  return lines;
}

QStringList WorldMapView::ownLines() const
{
  // Without a valid own place there are no lines. The country lookup runs only for a non-empty
  // call.
  if (!m_own.valid)
    return {};
  QString const country = m_country && !m_ownCall.isEmpty() ? m_country(m_ownCall) : QString();
  QStringList lines;
  lines << QStringList({m_ownCall, map_texts::locatorForm(m_ownLocator), country})
               .join(QStringLiteral("   "))
               .trimmed();
  if (!m_ownLine.isEmpty())
    lines << m_ownLine;
  return lines;
}

void WorldMapView::setOwnInfo(const QString &call, const QString &line)
{
  // Unchanged texts change nothing. Otherwise an open own-station tooltip is rewritten in place,
  // and false keeps the rest timer from restarting.
  if (call == m_ownCall && line == m_ownLine)
    return;
  m_ownCall = call;
  m_ownLine = line;
  if (m_overOwn && m_inside && !m_dragging)
    hover(m_mouse, false);
}

QString WorldMapView::tooltipAt(const QPoint &point)
{
  // The own station is checked first, in the same order hover uses.
  if (overOwn(point.x(), point.y()))
    return ownLines().join(QLatin1Char('\n'));
  return tooltipLines(underAt(point.x(), point.y())).join(QLatin1Char('\n'));
}

QString WorldMapView::tooltipHtml(const std::vector<std::size_t> &indices) const
{
  return map_texts::asHtml(tooltipLines(indices));
}

QStringList WorldMapView::hovered() const
{
  QStringList calls;
  // Indices that no longer fit m_stations are skipped.
  for (std::size_t i : m_hovered)
    if (i < m_stations.size())
      calls << m_stations[i].call;
  return calls;
}

void WorldMapView::setEntities(const std::vector<dxcc_places::Entity> &entities)
{
  m_entities = entities;
  // The prefix labels depend on the entities, so they are laid out again when next needed.
  m_prefixes.valid = false;
  update();
}

void WorldMapView::setShowPrefixes(bool on)
{
  if (on == m_showPrefixes)
    return;
  m_showPrefixes = on;
  update();
}

void WorldMapView::layOutEntities()
{
  ViewKey const key = keyOf(m_view);
  // The cached labels hold while neither the view key nor the bottom inset has changed.
  if (m_prefixes.valid && m_prefixes.view == key && m_prefixes.inset == m_bottomInset)
    return;
  m_prefixes.labels.clear();
  m_prefixes.view = key;
  m_prefixes.inset = m_bottomInset;
  // The cache is marked valid before the density test, so a view that is too far out caches an
  // empty list. For example, 733 pixels wide at zoom 1 gives 2.04 pixels a degree and no labels,
  // while zoom 2 gives 4.07 and labels.
  m_prefixes.valid = true;
  // Below 4 pixels a degree the labels would cover the map.
  if (std::max(m_view.width, m_view.height) * m_view.zoom / 360 < 4)
    return;
  QFont labelFont = font();
  labelFont.setPixelSize(10);
  // Antialiased, but without subpixel colouring.
  labelFont.setStyleStrategy(
      QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  QFontMetricsF const metrics(labelFont);
  std::vector<world_map::Box> boxes;
  std::vector<std::size_t> owners;
  double const bottom = m_view.height - m_bottomInset;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    auto const &e = m_entities[i];
    QPointF const p = pixelOf(e.latitude, e.longitude);
    QString const text = QString::fromStdString(e.prefix);
    // Each box is the text's advance plus 4 pixels wide and 14 tall, centred across the point and
    // reaching 7 pixels above and below it. An entity is dropped when its box lies wholly off
    // either side, or when the box's bottom is above the top or below the inset.
    double const w = metrics.horizontalAdvance(text) + 4;
    if (p.x() + w / 2 < 0 || p.x() - w / 2 > m_view.width || p.y() + 7 < 0 || p.y() + 7 > bottom)
      continue;
    boxes.push_back({std::round(p.x() - w / 2), std::round(p.y() - 7), std::ceil(w), 14});
    // owners maps each box back to its entity, since skipped entities leave gaps in the numbering.
    owners.push_back(i);
  }
  // The flags returned by placeBoxes, one per box, decide which labels are kept, in entity order.
  auto const placed = world_map::placeBoxes(boxes, false, 0, false, 0, 0);
  for (std::size_t k = 0; k < boxes.size(); ++k)
    if (placed[k])
      m_prefixes.labels.push_back(
          {QString::fromStdString(m_entities[owners[k]].prefix),
           QRectF(boxes[k].x, boxes[k].y, boxes[k].width, boxes[k].height)});
}

// Returns nothing while prefixes are hidden, and lays the labels out first so the answer fits the
// current view.
QStringList WorldMapView::prefixesDrawn()
{
  QStringList texts;
  if (!m_showPrefixes)
    return texts;
  layOutEntities();
  for (auto const &label : m_prefixes.labels)
    texts << label.text;
  return texts;
}

// Gives the box of the first label with this text, or an empty rectangle when prefixes are hidden
// or no label matches.
QRectF WorldMapView::prefixBox(const QString &text)
{
  if (!m_showPrefixes)
    return {};
  layOutEntities();
  for (auto const &label : m_prefixes.labels)
    if (label.text == text)
      return label.box;
  return {};
}

QStringList WorldMapView::entityLines(const QPoint &point) const
{
  if (m_entities.empty())
    return {};
  // The pixel is turned back into map coordinates and then into degrees for the entity lookup.
  auto const p = world_map::fromPixel(m_view, point.x(), point.y());
  double const latitude = world_map::latitudeAt(p.y);
  double const longitude = world_map::longitudeAt(p.x);
  auto const found = dxcc_places::at(m_entities, latitude, longitude);
  // When no entity lies at the point there are no lines at all, not even the locator.
  if (found.empty())
    return {};
  QStringList lines;
  lines << QString::fromStdString(world_map::locator(latitude, longitude, 6));
  // At most four entities are listed, followed by a count of the rest.
  for (std::size_t k = 0; k < found.size(); ++k) {
    if (k == 4) {
      lines << tr("and %1 more here").arg(found.size() - 4);
      break;
    }
    auto const &e = m_entities[found[k]];
    lines << QString::fromStdString(e.prefix + "   " + e.name);
  }
  return lines;
}

QString WorldMapView::entityTooltipAt(const QPoint &point) const
{
  return entityLines(point).join(QLatin1Char('\n'));
}

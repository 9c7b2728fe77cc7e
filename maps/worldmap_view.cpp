// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/worldmap_view.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include "core/kovadatetime.h"
#include "maps/worldmap_tooltips.h"

namespace
{
  // Midway in Mercator y between 78 N and 60 S: the home view leaves out
  // the empty polar seas rather than centring on the equator.
  constexpr double homeY = 0.4255278364596419;
  // The upper bound for zoom in zoomAbout; the lower bound is 1.
  constexpr double maxZoom = 32;
  // Where a tooltip goes relative to the mouse pointer.
  const QPoint tipOffset(14, 12);
}

WorldMapView::WorldMapView(QWidget *parent)
  : QWidget(parent)
{
  // The paint covers the whole widget, so Qt need not clear it first. Mouse tracking delivers
  // moves without a pressed button, which hovering needs.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::OpenHandCursor);
  setMouseTracking(true);
  // Every 20 seconds minuteTick asks for a repaint, but only when the minute has changed.
  m_minuteTimer.setInterval(20000);
  connect(&m_minuteTimer, &QTimer::timeout, this, &WorldMapView::minuteTick);
  m_restTimer.setSingleShot(true);
  // After 700 ms with no restarting hover, rested may show the DXCC tooltip; setRestInterval
  // changes this delay.
  m_restTimer.setInterval(700);
  connect(&m_restTimer, &QTimer::timeout, this, &WorldMapView::rested);
  // Sets m_view from the current size before any resize event arrives.
  fitView();
}

WorldMapView::~WorldMapView() = default;

QSize WorldMapView::sizeHint() const
{
  return {733, 416};
}

QSize WorldMapView::minimumSizeHint() const
{
  return {320, 200};
}

void WorldMapView::setDarkStyle(bool dark)
{
  if (dark == m_dark)
    return;
  m_dark = dark;
  update();
}

void WorldMapView::setOwnLocator(const QString &locator)
{
  // The own place is recomputed from the normalised locator, and fitView recentres on it while the
  // view is at home.
  m_ownLocator = QString::fromStdString(world_map::wholeLocator(locator.trimmed().toStdString()));
  m_own = world_map::place(m_ownLocator.toStdString());
  fitView();
  update();
}

void WorldMapView::setClock(KOVADateTime *clock)
{
  m_clock = clock;
  update();
}

bool WorldMapView::ticking() const
{
  return m_minuteTimer.isActive();
}

void WorldMapView::setFixedTime(qint64 seconds)
{
  m_fixedTime = seconds;
  update();
}

qint64 WorldMapView::nowSeconds() const
{
  // A fixed time of 0 or more wins over every clock. A negative value means the clock is used, or
  // the system time when no clock is set, truncated to whole seconds.
  if (m_fixedTime >= 0)
    return m_fixedTime;
  qint64 const ms =
      m_clock ? m_clock->currentMSecsSinceEpoch2() : QDateTime::currentMSecsSinceEpoch();
  return ms / 1000;
}

void WorldMapView::setView(double x, double y, double zoom)
{
  // fitView reapplies the requested view on each resize until the operator navigates or goes home.
  m_home = false;
  m_requested = true;
  m_requestedX = x;
  m_requestedY = y;
  m_requestedZoom = zoom;
  fitView();
  update();
}

void WorldMapView::home()
{
  unrest();
  // unrest drops any DXCC tooltip and stops the rest timer before the view jumps.
  m_home = true;
  m_requested = false;
  fitView();
  update();
}

void WorldMapView::setStations(const std::vector<reception_spots::Station> &stations, qint64 now)
{
  m_stations = stations;
  m_now = now;
  // Dot positions and label boxes belong to the old list, so layOut must rebuild them. rehover
  // then updates the tooltip under a resting mouse.
  m_layout.valid = false;
  rehover();
  update();
}

void WorldMapView::setMode(const QString &mode)
{
  // Read only when tooltip lines are built, so no repaint is needed.
  m_mode = mode;
}

void WorldMapView::setBottomInset(int pixels)
{
  m_bottomInset = pixels;
  // layOut keys its cache on the view alone, so the inset has to invalidate it here.
  m_layout.valid = false;
  update();
}

void WorldMapView::setLookups(Lookup country, Lookup distance)
{
  m_country = std::move(country);
  m_distance = std::move(distance);
}

void WorldMapView::setRestInterval(int ms)
{
  m_restTimer.setInterval(ms);
}

void WorldMapView::setMenuActions(const QList<QAction *> &actions)
{
  m_menuActions = actions;
}

void WorldMapView::setShowAges(bool on)
{
  if (on == m_showAges)
    return;
  m_showAges = on;
  // Age labels get boxes only while ages are shown, so the layout is rebuilt.
  m_layout.valid = false;
  rehover();
  update();
}

bool WorldMapView::any(Fit fit) const
{
  return std::any_of(m_stations.begin(), m_stations.end(), [fit](const auto &s) {
    // A kind 2 station counts as hearing me, and heardByUs counts as heard by me; Both takes
    // either. The context menu enables its entries from this.
    bool const hearMe = s.kind == 2;
    bool const iHear = s.heardByUs;
    return fit == HearMe ? hearMe : fit == IHear ? iHear : (hearMe || iHear);
  });
}

void WorldMapView::zoomTo(Fit fit)
{
  // Picks the same stations as any(fit). Nothing happens when none match.
  std::vector<world_map::Place> places;
  for (auto const &s : m_stations) {
    bool const hearMe = s.kind == 2;
    bool const wanted = fit == HearMe  ? hearMe
                        : fit == IHear ? s.heardByUs
                                       : (hearMe || s.heardByUs);
    if (wanted)
      places.push_back({true, s.latitude, s.longitude});
  }
  if (places.empty())
    return;
  // The own station is added so it stays in view, and its longitude replaces the first station's
  // as the reference.
  double reference = places.front().longitude;
  if (m_own.valid) {
    places.push_back(m_own);
    reference = m_own.longitude;
  }
  // The third margin grows with the bottom inset, so stations are kept clear of it.
  world_map::Margins const margins {34, 30, m_bottomInset + 16, 30};
  m_view = world_map::fitTo(m_view, places, reference, margins);
  unrest();
  // Clearing home and requested stops later resizes from undoing the zoom.
  m_home = false;
  m_requested = false;
  update();
}

QString WorldMapView::ageText(qint64 seconds) const
{
  // Negative ages show as 0. From 60 seconds on the text is in whole minutes, truncated: 59 gives
  // "59 s" and 119 gives "1 min".
  seconds = std::max<qint64>(0, seconds);
  if (seconds > 59)
    return tr("%1 min").arg(seconds / 60);
  return tr("%1 s").arg(seconds);
}

QString WorldMapView::agoText(qint64 seconds) const
{
  // Uses the same steps as ageText, with "ago" added.
  seconds = std::max<qint64>(0, seconds);
  if (seconds > 59)
    return tr("%1 min ago").arg(seconds / 60);
  return tr("%1 s ago").arg(seconds);
}

QPointF WorldMapView::pixelOf(double latitude, double longitude) const
{
  // Degrees go to Mercator coordinates first, then through the view to pixels.
  auto const p =
      world_map::toPixel(m_view, world_map::mercatorX(longitude), world_map::mercatorY(latitude));
  return {p.x, p.y};
}

QPointF WorldMapView::ownStationPixel() const
{
  return pixelOf(m_own.latitude, m_own.longitude);
}

QPointF WorldMapView::stationPixel(std::size_t index)
{
  // Positions come from the cached layout, rebuilt first if stale. An index out of range gives (0,
  // 0).
  layOut();
  if (index >= m_stations.size())
    return {};
  return {m_layout.xs[index], m_layout.ys[index]};
}

bool WorldMapView::labelDrawn(std::size_t index)
{
  layOut();
  return index < m_stations.size() && m_layout.drawn[index];
}

world_map::Box WorldMapView::labelBox(std::size_t index)
{
  layOut();
  if (index >= m_stations.size())
    return {};
  return m_layout.boxes[index];
}

void WorldMapView::fitView()
{
  // Width and height are at least 1, so the later divisions by the larger side never see zero.
  int const w = std::max(1, width());
  int const h = std::max(1, height());
  if (m_home) {
    // Home centres on the own longitude: 0 gives 0.5, and 180 gives 1, which the floor wraps to 0.
    // NaN falls back to 0.5.
    double x = m_own.valid ? (m_own.longitude + 180) / 360 : 0.5;
    if (!std::isfinite(x))
      x = 0.5;
    x -= std::floor(x);
    // g is half the view height as a share of the larger side, and y is clamped to [g, 1 - g] so
    // that at zoom 1 the top and bottom edges stay between 0 and 1. At 733 by 416, g is about
    // 0.284, and homeY lies inside that range.
    double const g = h * 0.5 / std::max(w, h);
    m_view = world_map::View {x, std::min(1 - g, std::max(g, homeY)), 1, w, h};
    return;
  }
  // A requested view replaces the current centre and zoom every time. Otherwise only the size
  // changes, and normalised brings the result back into range.
  if (m_requested) {
    m_view.x = m_requestedX;
    m_view.y = m_requestedY;
    m_view.zoom = m_requestedZoom;
  }
  m_view.width = w;
  m_view.height = h;
  m_view = world_map::normalised(m_view);
}

// Every move of the view by the operator ends here: the view leaves home or
// the requested view for good.
void WorldMapView::navigated()
{
  m_view = world_map::normalised(m_view);
  unrest();
  m_home = false;
  m_requested = false;
  update();
}

void WorldMapView::zoomAbout(double factor, const QPointF &point)
{
  double const zoom = m_view.zoom;
  // The new zoom is clamped to 1..maxZoom, and the centre moves so that the map point under point
  // stays under it. For example, zooming from 1 to 2 at 100 pixels right of centre with a
  // 733-pixel side moves x by 100/733 - 100/1466, about 0.068.
  double const next = std::min(maxZoom, std::max(1.0, zoom * factor));
  double const side = std::max(m_view.width, m_view.height);
  double const mx = point.x() - m_view.width / 2.0;
  double const my = point.y() - m_view.height / 2.0;
  m_view.x += mx / (side * zoom) - mx / (side * next);
  m_view.y += my / (side * zoom) - my / (side * next);
  m_view.zoom = next;
  navigated();
}

void WorldMapView::mousePressEvent(QMouseEvent *event)
{
  // Only the left button drags; other buttons go to QWidget.
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  m_dragging = true;
  m_dragPoint = event->pos();
  unrest();
  // The view is about to move, so hovering and resting end here.
  unhover();
  setCursor(Qt::ClosedHandCursor);
}

void WorldMapView::mouseReleaseEvent(QMouseEvent *event)
{
  if (event->button() != Qt::LeftButton)
    return;
  m_dragging = false;
  setCursor(Qt::OpenHandCursor);
  // hover with a restart resumes the tooltips and the rest timer at the release point.
  hover(event->pos(), true);
}

void WorldMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  zoomAbout(2, event->pos());
}

void WorldMapView::mouseMoveEvent(QMouseEvent *event)
{
  if (!m_dragging) {
    hover(event->pos(), true);
    return;
  }
  // m_dragPoint moves with each event so that each delta counts once. A zero delta returns early,
  // so navigated is not called.
  QPoint const delta = event->pos() - m_dragPoint;
  if (delta.isNull())
    return;
  m_dragPoint = event->pos();
  double const s = world_map::scale(m_view);
  // Pixels become map units through the view's scale, and the centre moves against the drag so the
  // map follows the hand.
  m_view.x -= delta.x() / s;
  m_view.y -= delta.y() / s;
  navigated();
}

void WorldMapView::wheelEvent(QWheelEvent *event)
{
  // Qt reports 120 units for one wheel notch, and each notch zooms by 1.25; partial steps from
  // fine-grained wheels give partial factors. A wheel event with no vertical part is ignored so it
  // can reach the parent.
  double const steps = event->angleDelta().y() / 120.0;
  if (steps == 0) {
    event->ignore();
    return;
  }
  zoomAbout(std::pow(1.25, steps), event->position());
  event->accept();
}

void WorldMapView::keyPressEvent(QKeyEvent *event)
{
  QPointF const centre(m_view.width / 2.0, m_view.height / 2.0);
  switch (event->key()) {
  case Qt::Key_Plus:
  case Qt::Key_Equal:
    zoomAbout(1.5, centre);
    break;
  case Qt::Key_Minus:
    // This is the inverse of 1.5, so + and - undo each other away from the zoom limits.
    zoomAbout(0.6666666666666666, centre);
    break;
  case Qt::Key_Home:
    home();
    break;
  default:
    QWidget::keyPressEvent(event);
  }
}

void WorldMapView::leaveEvent(QEvent *event)
{
  QWidget::leaveEvent(event);
  // With m_inside false, rehover and rested do nothing until the mouse returns.
  m_inside = false;
  unrest();
  unhover();
}

void WorldMapView::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  // fitView keeps a home or requested view across resizes.
  fitView();
}

void WorldMapView::contextMenuEvent(QContextMenuEvent *event)
{
  QMenu menu(this);
  connect(menu.addAction(tr("Centre on my station")), &QAction::triggered, this,
          &WorldMapView::home);
  struct Entry
  {
    const char *text;
    Fit fit;
  };
  // QT_TR_NOOP only marks the texts; tr translates them when the menu is built. Each entry is
  // enabled only when some station fits it.
  static const Entry entries[] = {
      {QT_TR_NOOP("Zoom to stations that hear me or I hear"), Both},
      {QT_TR_NOOP("Zoom to stations that hear me"), HearMe},
      {QT_TR_NOOP("Zoom to stations I hear"), IHear},
  };
  for (auto const &entry : entries) {
    QAction *action = menu.addAction(tr(entry.text));
    action->setEnabled(any(entry.fit));
    Fit const fit = entry.fit;
    connect(action, &QAction::triggered, this, [this, fit] { zoomTo(fit); });
  }
  if (!m_menuActions.isEmpty()) {
    menu.addSeparator();
    menu.addActions(m_menuActions);
  }
  // exec blocks until the menu closes, and the menu lives on the stack.
  menu.exec(event->globalPos());
}

void WorldMapView::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  // The timer runs only while the widget is shown.
  m_minuteTimer.start();
}

void WorldMapView::hideEvent(QHideEvent *event)
{
  QWidget::hideEvent(event);
  m_minuteTimer.stop();
}

void WorldMapView::minuteTick()
{
  // Repaints only when the current minute differs from the one stored in m_night.
  if (nowSeconds() / 60 != m_night.minute)
    update();
}

void WorldMapView::layOut()
{
  ViewKey const key = keyOf(m_view);
  // The cache is keyed on the view alone; setStations, setBottomInset and setShowAges clear valid
  // for everything else.
  if (m_layout.valid && m_layout.view == key)
    return;
  std::size_t const n = m_stations.size();
  m_layout.xs.resize(n);
  m_layout.ys.resize(n);
  m_layout.boxes.assign(n, world_map::Box {});
  QFont labelFont = font();
  labelFont.setPixelSize(10);
  // The text is bold at 10 pixels. The cached age widths belong to one font and are dropped when
  // it changes.
  labelFont.setWeight(75);
  QFontMetricsF const metrics(labelFont);
  if (labelFont != m_stamps.widthsFont) {
    m_stamps.widths.clear();
    m_stamps.labels.clear();
    m_stamps.widthsFont = labelFont;
  }
  for (std::size_t i = 0; i < n; ++i) {
    auto const &s = m_stations[i];
    QPointF const p = pixelOf(s.latitude, s.longitude);
    m_layout.xs[i] = p.x();
    m_layout.ys[i] = p.y();
    // Only kind 2 stations get age labels, and only while ages are shown; all others keep an empty
    // box.
    if (s.kind != 2 || !m_showAges)
      continue;
    // Thousands of labels share a few dozen age texts.
    QString const text = ageText(m_now - s.hearsUsTime);
    auto known = m_stamps.widths.find(text);
    if (known == m_stamps.widths.end())
      known = m_stamps.widths.insert(text, metrics.horizontalAdvance(text));
    // Boxes for stations heard both ways are wider, taller and higher. A 20-pixel text gives 32 by
    // 16 with its centre 17 pixels above the dot, against 28 by 14 and 14 pixels otherwise.
    double const width = *known + (s.bothWays ? 12 : 8);
    double const height = s.bothWays ? 16 : 14;
    double const above = s.bothWays ? 17 : 14;
    m_layout.boxes[i] = {p.x() - width / 2, p.y() - above - height / 2, width, height};
  }
  // placeBoxes returns one flag per station saying whether its label is drawn. The usable height
  // leaves out the bottom inset.
  m_layout.drawn = world_map::placeBoxes(m_layout.boxes, true, 1, true, m_view.width,
                                         m_view.height - m_bottomInset);
  m_layout.view = key;
  m_layout.valid = true;
}

void WorldMapView::hover(const QPoint &point, bool restartRest)
{
  m_mouse = point;
  m_inside = true;
  layOut();
  // The own station wins over stations; station hits are looked for only when it is not under the
  // mouse.
  bool const own = overOwn(point.x(), point.y());
  std::vector<std::size_t> list;
  if (!own)
    list = underAt(point.x(), point.y());
  bool const listChanged = list != m_hovered;
  bool const changed = listChanged || own != m_overOwn;
  m_hovered = list;
  m_overOwn = own;
  // hoveredChanged is emitted only for a new non-empty set, not when the set is cleared.
  if (listChanged && !list.empty())
    emit hoveredChanged();
  // A station tooltip replaces any DXCC tooltip, so the rest ends then as well as on a real move.
  if (restartRest || own || !list.empty())
    unrest();
  QPoint const global = mapToGlobal(point) + tipOffset;
  if (own || !list.empty()) {
    // The tooltip is shown on every call so it follows the mouse. The cursor and the repaint
    // change only when the hovered set changes.
    QToolTip::showText(global, own ? map_texts::asHtml(ownLines()) : tooltipHtml(list), this);
    if (changed) {
      setCursor(Qt::ArrowCursor);
      update();
    }
    return;
  }
  if (changed) {
    QToolTip::hideText();
    setCursor(Qt::OpenHandCursor);
    update();
  }
  // Only a real move starts a new rest; rehover passes false and leaves the timer alone.
  if (restartRest)
    m_restTimer.start();
}

// New stations or labels under a resting mouse: the tooltip follows them
// without counting as a new rest.
void WorldMapView::rehover()
{
  if (m_inside && !m_dragging)
    hover(m_mouse, false);
}

void WorldMapView::unhover()
{
  // With nothing to clear there is no repaint.
  if (m_hovered.empty() && !m_overOwn)
    return;
  m_hovered.clear();
  m_overOwn = false;
  QToolTip::hideText();
  update();
}

void WorldMapView::unrest()
{
  m_restTimer.stop();
  // The tooltip is hidden only when it is the DXCC one, so a station tooltip is left alone here.
  if (m_entityTip.isEmpty())
    return;
  m_entityTip.clear();
  QToolTip::hideText();
}

void WorldMapView::rested()
{
  // The DXCC tooltip needs the mouse inside, no drag and no station under the mouse.
  if (!m_inside || m_dragging || !m_hovered.empty())
    return;
  QStringList const lines = entityLines(m_mouse);
  if (lines.isEmpty())
    return;
  // Kept so that unrest knows a DXCC tooltip is showing.
  m_entityTip = lines.join(QLatin1Char('\n'));
  QToolTip::showText(mapToGlobal(m_mouse) + tipOffset, map_texts::asHtml(lines), this);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/reception_map.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QResizeEvent>
#include <QSettings>
#include <QShowEvent>
#include <QVBoxLayout>

#include "maps/reception_status.h"
#include "maps/reception_window.h"
#include "maps/worldmap_view.h"
#include "network/feed_topics.h"
#include "network/reception_feed.h"

namespace
{
  // Prefix of every key the window stores. wasOpen and keep join it to their keys with a slash
  // because they run outside beginGroup.
  const QString group = QStringLiteral("ReceptionMap");
  // Height in pixels of the status strip. The view is given the same bottom inset, and placeStatus
  // puts the strip over the window's lowest statusHeight pixels.
  constexpr int statusHeight = 20;
  // Display windows in seconds for the "Show 30 minutes" choice. longWindow equals Board::life_s,
  // so the board still holds every entry the longer window can show.
  constexpr qint64 shortWindow = 900;
  constexpr qint64 longWindow = 1800;

  // The options of the group "ReceptionMap", read row by row (the group is
  // open).
  bool read_flag(QSettings const &settings, QString const &key, bool byDefault, qint64, qint64,
                 bool)
  {
    // Flags and texts ignore the range and fallback. The extra parameters let one row macro call
    // every reader with the same arguments.
    return settings.value(key, byDefault).toBool();
  }
  QString read_text(QSettings const &settings, QString const &key, QString const &byDefault, qint64,
                    qint64, QString const &)
  {
    return settings.value(key, byDefault).toString();
  }
  qint64 read_port(QSettings const &settings, QString const &key, qint64 byDefault, qint64 low,
                   qint64 high, qint64 fallback)
  {
    // Example: a stored "70000" converts but lies above 65535, and a stored "abc" fails
    // conversion. Both give the fallback. A missing key yields byDefault, which passes the range
    // test.
    bool ok = false;
    qint64 const port = settings.value(key, byDefault).toLongLong(&ok);
    return ok && port >= low && port <= high ? port : fallback;
  }

  // Expands one assignment per row. For example, the feedPort row becomes choices.feedPort =
  // read_port(settings, "feedPort", default, 1, 65535, default). The caller must already have the
  // group open, as the constructor does.
  reception_map_settings::Choices readChoices(QSettings const &settings)
  {
    reception_map_settings::Choices choices;
#define KOVA_RECEPTION_MAP_READ(kind, access, name, member, key, default_value, low, high,         \
                                fallback, shown, reader)                                           \
  choices.member = read_##kind(settings, QStringLiteral(key), default_value, low, high, fallback);
    KOVA_RECEPTION_MAP_SETTINGS(KOVA_RECEPTION_MAP_READ)
#undef KOVA_RECEPTION_MAP_READ
    return choices;
  }

  // A menu choice is written when its action's check changes; the feed's
  // server is never written.
  using Choice = bool reception_map_settings::Choices::*;
  // Every action row calls this with the member that changed, so only the matching row writes, and
  // one toggle writes one key. The key carries the group prefix.
  void keep_action(QSettings &settings, QString const &key, Choice changed, Choice row, bool value)
  {
    if (changed == row)
      settings.setValue(key, value);
  }
  // Field rows expand to this no-op. It is templated because their members are QString and qint64,
  // whose pointers cannot convert to Choice.
  template <typename Row>
  void keep_field(QSettings &, QString const &, Choice, Row, bool)
  {}
}

ReceptionMap::ReceptionMap(QSettings *settings, KOVADateTime *clock, QWidget *parent)
  : QWidget(parent, Qt::Window)
  , m_settings(settings)
{
  view = new WorldMapView(this);
  m_status = new ReceptionStatus(this);
  m_feed = new SpotFeed(this);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + tr("Reception Map"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  view->setClock(clock);
  view->setBottomInset(statusHeight);
  // The strip lies over the map's foot, outside the layout.
  m_status->raise();

  // The group stays open until the endGroup below, so every read in between, readChoices included,
  // uses bare keys.
  m_settings->beginGroup(group);
  m_savedGeometry = m_settings->value(QStringLiteral("geometry")).toByteArray();
  QVariant const minHint = m_settings->value(QStringLiteral("geometryMinHint"));
  // A missing or invalid hint leaves m_savedMinHint at (-1, -1), and restoreSavedGeometry then
  // skips its growth step.
  if (minHint.canConvert<QSize>() && minHint.toSize().isValid())
    m_savedMinHint = minHint.toSize();
  // When there is no saved geometry or it cannot be applied, the window starts at its size hint
  // and the post-show restore is skipped.
  if (!m_savedGeometry.isEmpty() && restoreGeometry(m_savedGeometry))
    m_geometryRestored = true;
  else
    resize(sizeHint());
  // viewHome defaults to true. The saved pan and zoom are applied only when the view was left away
  // from home and all three numbers parse.
  if (!m_settings->value(QStringLiteral("viewHome"), true).toBool()) {
    bool okX = false, okY = false, okZoom = false;
    double const x = m_settings->value(QStringLiteral("viewX")).toDouble(&okX);
    double const y = m_settings->value(QStringLiteral("viewY")).toDouble(&okY);
    double const zoom = m_settings->value(QStringLiteral("viewZoom")).toDouble(&okZoom);
    if (okX && okY && okZoom)
      view->setView(x, y, zoom);
  }
  m_choices = readChoices(*m_settings);
  // The row has put a stored port outside 1 to 65535 back to the default.
  auto const server = reception_window::chooseServer(
      m_choices.feedHost, true, m_choices.feedPort,
      qEnvironmentVariableIsSet("KOVA_RECEPTION_FEED"), qEnvironmentVariable("KOVA_RECEPTION_FEED"),
      SpotFeed::defaultHost(), SpotFeed::defaultPort());
  // A disabled result keeps listening() false, so no subscription is ever made. Refresh and the
  // status strip still run.
  m_feedDisabled = server.disabled;
  m_feed->setServer(server.host, server.port);

  // The actions get their checks before any toggled connection exists, so setting the stored state
  // writes nothing back.
  m_weHearAction = makeAction(tr("Show stations we hear"), m_choices.showWeHear);
  m_othersAction = makeAction(tr("Show other stations"), m_choices.showOthers);
  m_agesAction = makeAction(tr("Show age labels"), m_choices.showAges);
  m_prefixesAction = makeAction(tr("Show DXCC prefixes"), m_choices.showPrefixes);
  m_thirtyMinutesAction = makeAction(tr("Show 30 minutes"), m_choices.show30Minutes);
  m_reducedAction = makeAction(tr("Reduced data"), m_choices.reducedData);
  m_settings->endGroup();

  // The separator sets "Reduced data" apart from the display choices.
  auto *separator = new QAction(this);
  separator->setSeparator(true);
  view->setMenuActions({m_weHearAction, m_othersAction, m_agesAction, m_prefixesAction,
                        m_thirtyMinutesAction, separator, m_reducedAction});
  // Must match the window that resetBoard sets again after every close.
  m_board.setWindow(m_choices.show30Minutes ? longWindow : shortWindow);
  view->setShowAges(m_choices.showAges);
  view->setShowPrefixes(m_choices.showPrefixes);

  // showWeHear and showOthers only filter stations in refresh, so a redraw is enough and the board
  // is untouched.
  connect(m_weHearAction, &QAction::toggled, this, [this](bool on) {
    keep(&reception_map_settings::Choices::showWeHear, on);
    refresh();
  });
  connect(m_othersAction, &QAction::toggled, this, [this](bool on) {
    keep(&reception_map_settings::Choices::showOthers, on);
    refresh();
  });
  connect(m_agesAction, &QAction::toggled, this, [this](bool on) {
    keep(&reception_map_settings::Choices::showAges, on);
    view->setShowAges(on);
  });
  connect(m_prefixesAction, &QAction::toggled, this, [this](bool on) {
    keep(&reception_map_settings::Choices::showPrefixes, on);
    view->setShowPrefixes(on);
  });
  // The board keeps entries for life_s whatever the window, so widening to 30 minutes shows older
  // entries at once.
  connect(m_thirtyMinutesAction, &QAction::toggled, this, [this](bool on) {
    keep(&reception_map_settings::Choices::show30Minutes, on);
    m_board.setWindow(on ? longWindow : shortWindow);
    refresh();
  });
  connect(m_reducedAction, &QAction::toggled, this, [this](bool on) {
    keep(&reception_map_settings::Choices::reducedData, on);
    // The flag changes the subscription itself. listen subscribes again with it, and does nothing
    // while the window is not listening.
    listen();
  });
  connect(m_feed, &SpotFeed::spot, this, &ReceptionMap::onSpot);
  connect(view, &WorldMapView::hoveredChanged, this, &ReceptionMap::askHovered);
  connect(m_feed, &SpotFeed::info, this, &ReceptionMap::onInfo);
  connect(m_feed, &SpotFeed::infoGone, this, &ReceptionMap::onInfoGone);
  // A feed state change redraws at once, so the status shows "connecting" or the retry countdown
  // without waiting for the timer.
  connect(m_feed, &SpotFeed::stateChanged, this, &ReceptionMap::refresh);
  // Started in showEvent and stopped in forget.
  m_refreshTimer.setInterval(1000);
  connect(&m_refreshTimer, &QTimer::timeout, this, &ReceptionMap::refresh);
}

ReceptionMap::~ReceptionMap() = default;

QAction *ReceptionMap::makeAction(const QString &text, bool checked)
{
  auto *action = new QAction(text, this);
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

bool ReceptionMap::wasOpen(QSettings *settings)
{
  // The group prefix is needed because no group is open here. saveSettings writes this key as
  // "open".
  return settings->value(group + QStringLiteral("/open"), false).toBool();
}

bool ReceptionMap::listening() const
{
  // m_forExit is set before the exit close, so a show or toggle during shutdown cannot subscribe
  // again.
  return isVisible() && !m_forExit && !m_feedDisabled;
}

void ReceptionMap::listen()
{
  if (listening())
    m_feed->listen(m_band, m_mode, m_ownCall, m_choices.reducedData);
}

void ReceptionMap::setStation(const QString &call, const QString &band, const QString &mode)
{
  // An unchanged station keeps the board's history. Any difference makes the board start a new
  // one.
  if (call == m_ownCall && band == m_band && mode == m_mode)
    return;
  m_ownCall = call;
  m_band = band;
  m_mode = mode;
  m_board.setStation(call, band, mode);
  view->setMode(mode);
  listen();
  refresh();
}

void ReceptionMap::setOwnLocator(const QString &locator)
{
  view->setOwnLocator(locator);
}

void ReceptionMap::setDarkStyle(bool dark)
{
  view->setDarkStyle(dark);
  m_status->setDark(dark);
}

void ReceptionMap::setHeardLog(reception_spots::HeardLog *log)
{
  m_heardLog = log;
}

void ReceptionMap::setLookups(Lookup grid, Lookup country, Lookup distance)
{
  m_gridLookup = std::move(grid);
  view->setLookups(std::move(country), std::move(distance));
}

void ReceptionMap::setFeedCallsFile(const QString &path)
{
  m_feedCalls.setPath(path, now());
}

void ReceptionMap::setNow(std::function<qint64()> source)
{
  m_timeSource = std::move(source);
}

qint64 ReceptionMap::now() const
{
  // With no source set, the system clock is used, in whole seconds since 1970.
  return m_timeSource ? m_timeSource() : QDateTime::currentSecsSinceEpoch();
}

void ReceptionMap::refresh()
{
  qint64 const t = now();
  // Pruning runs once per 30-second slot, though refresh runs each second. Example: t=1019 is slot
  // 33 and t=1020 is slot 34, so the prune happens at 1020. The slot starts at 0, so the first
  // refresh prunes. The feed is told to drop the info of each asked receiver that went.
  if (t / 30 != m_lastPruneSlot) {
    for (auto const &call : m_board.prune(t))
      m_feed->dropInfo(call);
    m_lastPruneSlot = t / 30;
  }
  // Left empty when no grid lookup was given; the board accepts an empty lookup.
  reception_spots::Board::Lookup lookup;
  if (m_gridLookup)
    lookup = m_gridLookup;
  auto const all =
      m_board.stations(m_heardLog ? *m_heardLog : m_emptyHeardLog, lookup, t, &m_counts);
  bool const weHear = m_choices.showWeHear;
  bool const others = m_choices.showOthers;
  std::vector<reception_spots::Station> list;
  list.reserve(static_cast<std::size_t>(all.size()));
  // HearsUs stations are always drawn. Only plain Heard and Reporter stations follow the two menu
  // choices.
  for (auto const &station : all) {
    if (!weHear && station.kind == reception_spots::Station::Heard)
      continue;
    if (!others && station.kind == reception_spots::Station::Reporter)
      continue;
    list.push_back(station);
  }
  // infoToAsk marks the calls it returns, so each receiver is asked once. Hovered calls are asked
  // only while infoWanted agrees.
  for (auto const &call : m_board.infoToAsk(t))
    m_feed->askInfo(call);
  for (auto const &call : view->hovered())
    if (m_board.infoWanted(call))
      m_feed->askInfo(call);
  view->setStations(list, t);
  // Unforced, so the store writes only when its own rules find the file due.
  writeFeedCalls(false);

  reception_window::StatusInput in;
  in.ownCall = m_ownCall;
  in.band = m_band;
  in.mode = m_mode;
  in.counts = m_counts;
  in.age = view->ageText(m_board.window());
  in.time = QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(QStringLiteral("HH:mm")) +
            QStringLiteral(" UTC");
  // The missing topic takes precedence. A disabled feed, or one in neither Waiting nor Connecting,
  // leaves feedState empty.
  if (reception_spots::bandTopic(m_band.toStdString(), m_mode.toStdString()).empty())
    in.feedState = tr("no feed for this band and mode");
  else if (!m_feedDisabled && m_feed->state() == SpotFeed::Waiting)
    in.feedState = tr("no connection - next try in %1 s").arg(m_feed->retryIn());
  else if (!m_feedDisabled && m_feed->state() == SpotFeed::Connecting)
    in.feedState = tr("connecting");
  m_statusLines = reception_window::statusLines(in);
  view->setOwnInfo(m_ownCall, reception_window::head(m_band, m_mode) + QStringLiteral("   ") +
                                  reception_window::traffic(m_counts));
  m_status->set(m_statusLines, tr("both ways"), tr("we hear"));
}

void ReceptionMap::writeFeedCalls(bool force)
{
  m_feedCalls.write(force, now());
}

void ReceptionMap::onSpot(const reception_spots::Spot &spot)
{
  qint64 const t = now();
  // Only spots the board accepted are noted, and only once a feed-calls path has been set.
  if (m_board.addSpot(spot, t) && !m_feedCalls.path().isEmpty())
    m_feedCalls.note(spot.senderCall, spot.receiverCall, m_ownCall, t);
}

void ReceptionMap::askHovered()
{
  for (auto const &call : view->hovered())
    if (m_board.infoWanted(call))
      m_feed->askInfo(call);
}

void ReceptionMap::onInfo(const QString &call, const reception_spots::Info &info)
{
  m_board.setInfo(call, info);
  // Only a hovered call redraws at once. Others appear at the next timer tick.
  if (view->hovered().contains(call, Qt::CaseInsensitive))
    refresh();
}

void ReceptionMap::onInfoGone(const QString &call)
{
  m_board.dropInfo(call);
  if (view->hovered().contains(call, Qt::CaseInsensitive))
    refresh();
}

QString ReceptionMap::statusText() const
{
  // Empty before the first refresh.
  return m_statusLines.isEmpty() ? QString {} : m_statusLines.front();
}

QString ReceptionMap::statusShown() const
{
  return m_status->shownLine();
}

bool ReceptionMap::legendShown() const
{
  return m_status->legendShown();
}

void ReceptionMap::placeStatus()
{
  // The strip is outside the layout, so it is placed by hand on every resize and raised above the
  // view.
  m_status->setGeometry(0, height() - statusHeight, width(), statusHeight);
  m_status->raise();
}

void ReceptionMap::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  // On first show only, the saved geometry is applied again after the event loop has turned, once
  // the window system has placed the window.
  if (!m_shownOnce) {
    m_shownOnce = true;
    QTimer::singleShot(0, this, &ReceptionMap::restoreSavedGeometry);
  }
  placeStatus();
  listen();
  refresh();
  m_refreshTimer.start();
}

void ReceptionMap::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  placeStatus();
}

void ReceptionMap::restoreSavedGeometry()
{
  // Skips unless the constructor restored geometry and a valid minimum hint was saved.
  if (!m_geometryRestored || m_savedGeometry.isEmpty() || !restoreGeometry(m_savedGeometry) ||
      m_savedMinHint.width() < 0 || m_savedMinHint.height() < 0)
    return;
  // The window grows by as much as the minimum size hint grew since saving, capped at the new hint
  // and never shrinking. Example: saved hint width 400, now 460, window width 420: growW=60,
  // w=max(420, min(480, 460))=460.
  QSize const m = minimumSizeHint();
  int const growW = std::max(0, m.width() - m_savedMinHint.width());
  int const growH = std::max(0, m.height() - m_savedMinHint.height());
  int const w = std::max(width(), std::min(width() + growW, m.width()));
  int const h = std::max(height(), std::min(height() + growH, m.height()));
  resize(w, h);
}

void ReceptionMap::resetBoard()
{
  // A fresh board drops all reports, infos and asked marks. Its station and window must then be
  // set again, because the window would otherwise stay at the board's default.
  m_board = reception_spots::Board {};
  m_board.setStation(m_ownCall, m_band, m_mode);
  m_board.setWindow(m_choices.show30Minutes ? longWindow : shortWindow);
}

void ReceptionMap::forget()
{
  // The forced write comes first so collected calls are not lost. Then the timer and feed stop,
  // and the history goes. This runs on every close.
  writeFeedCalls(true);
  m_refreshTimer.stop();
  m_feed->stop();
  resetBoard();
}

void ReceptionMap::closeForExit()
{
  // Must be set before close() so closeEvent skips its own save, which would record the window as
  // closed.
  m_forExit = true;
  // The window reopens at the next start only if it was showing at exit.
  saveSettings(isVisible());
  close();
}

void ReceptionMap::closeEvent(QCloseEvent *event)
{
  // A close by the operator records the window as not open.
  if (!m_forExit)
    saveSettings(false);
  forget();
  QWidget::closeEvent(event);
}

void ReceptionMap::saveSettings(bool open)
{
  m_settings->beginGroup(group);
  // A window never shown keeps the geometry already stored, rather than saving its unshown size.
  if (m_shownOnce) {
    m_settings->setValue(QStringLiteral("geometry"), saveGeometry());
    m_settings->setValue(QStringLiteral("geometryMinHint"), minimumSizeHint());
  }
  m_settings->setValue(QStringLiteral("viewHome"), view->atHome());
  auto const v = view->view();
  m_settings->setValue(QStringLiteral("viewX"), v.x);
  m_settings->setValue(QStringLiteral("viewY"), v.y);
  m_settings->setValue(QStringLiteral("viewZoom"), v.zoom);
  m_settings->setValue(QStringLiteral("open"), open);
  m_settings->endGroup();
}

void ReceptionMap::keep(bool reception_map_settings::Choices::*choice, bool value)
{
  // The in-memory choice is set first. Then every action row compares its member with choice, and
  // only the matching key is written.
  m_choices.*choice = value;
#define KOVA_RECEPTION_MAP_KEEP(kind, access, name, member, key, default_value, low, high,         \
                                fallback, shown, reader)                                           \
  keep_##access(*m_settings, group + QStringLiteral("/" key), choice,                              \
                &reception_map_settings::Choices::member, value);
  KOVA_RECEPTION_MAP_SETTINGS(KOVA_RECEPTION_MAP_KEEP)
#undef KOVA_RECEPTION_MAP_KEEP
}

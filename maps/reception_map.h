// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_RECEPTION_MAP_H
#define KOVA_MAPS_RECEPTION_MAP_H

#include <functional>

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "maps/feed_calls.h"
#include "maps/heardlog.h"
#include "maps/reception_board.h"
#include "maps/reception_map_settings.h"
#include "maps/reception_spots.h"

class KOVADateTime;
class QAction;
class QSettings;
class ReceptionStatus;
class SpotFeed;
class WorldMapView;

// The reception map window: a top-level window around the world map view
// with the status strip at its foot. Once a second it merges the reports of
// the MQTT feed (kept in its station board) with the main window's heard
// log into the stations the map draws, asks the feed about receivers the
// operator points at, and rebuilds the status texts. It collects the
// nonstandard calls other receivers report for the decoder's feed-calls
// file. The main window opens it from its View menu (or at start when it
// was open at the last exit), tells it the station, the own locator, the
// style and the lookups, and closes it at exit. It keeps its view and its
// display choices in the settings group "ReceptionMap". GUI thread only.
class ReceptionMap : public QWidget
{
  Q_OBJECT

public:
  using Lookup = std::function<QString(const QString &)>;

  ReceptionMap(QSettings *settings, KOVADateTime *clock, QWidget *parent = nullptr);
  ~ReceptionMap() override;

  // Whether the window was open when the program last ended.
  static bool wasOpen(QSettings *settings);

  void setStation(const QString &call, const QString &band, const QString &mode);
  void setOwnLocator(const QString &locator);
  void setDarkStyle(bool dark);
  void setHeardLog(reception_spots::HeardLog *log);
  // The locator of a call, the country of a call, the distance text of a
  // locator; each may be empty.
  void setLookups(Lookup grid, Lookup country, Lookup distance);
  // Empties the collector and loads it from the file at path (absolute).
  void setFeedCallsFile(const QString &path);
  // The window's own time (seconds since 1970); empty: the system clock.
  void setNow(std::function<qint64()> source);
  qint64 now() const;

  void listen();
  void forget();
  void refresh();
  // The feed-calls file written when due: at most once a minute while
  // reports flow; forced (closing), whatever changed at once.
  void writeFeedCalls(bool force);

  // The longest status line of the last refresh, and what the strip drew.
  QString statusText() const;
  QString statusShown() const;
  bool legendShown() const;

  WorldMapView *view {nullptr};

public slots:
  // Saves and closes for the end of the program.
  void closeForExit();

protected:
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  bool listening() const;
  void saveSettings(bool open);
  void restoreSavedGeometry();
  void keep(bool reception_map_settings::Choices::*choice, bool value);
  void placeStatus();
  void resetBoard();
  void onSpot(const reception_spots::Spot &spot);
  void askHovered();
  void onInfo(const QString &call, const reception_spots::Info &info);
  void onInfoGone(const QString &call);
  QAction *makeAction(const QString &text, bool checked);

  QSettings *m_settings;
  ReceptionStatus *m_status {nullptr};
  SpotFeed *m_feed {nullptr};
  reception_spots::Board m_board;
  reception_spots::HeardLog *m_heardLog {nullptr};
  reception_spots::HeardLog m_emptyHeardLog;
  reception_spots::Counts m_counts;
  Lookup m_gridLookup;
  QString m_ownCall;
  QString m_band;
  QString m_mode;
  reception_map_settings::Choices m_choices;
  QAction *m_weHearAction {nullptr};
  QAction *m_othersAction {nullptr};
  QAction *m_agesAction {nullptr};
  QAction *m_prefixesAction {nullptr};
  QAction *m_thirtyMinutesAction {nullptr};
  QAction *m_reducedAction {nullptr};
  bool m_feedDisabled {false};
  // The collector with its path, dirty and seen flags and last write.
  feed_calls::Store m_feedCalls;
  QTimer m_refreshTimer;
  qint64 m_lastPruneSlot {0};
  std::function<qint64()> m_timeSource;
  QStringList m_statusLines;
  QByteArray m_savedGeometry;
  QSize m_savedMinHint {-1, -1};
  bool m_geometryRestored {false};
  bool m_shownOnce {false};
  bool m_forExit {false};
};

#endif

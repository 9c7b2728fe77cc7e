// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_RECEPTION_MAP_H
#define KOVA_MAPS_RECEPTION_MAP_H

#include <functional>

#include <QString>
#include <QWidget>

class KOVADateTime;
class QAction;
class QSettings;
class WorldMapView;

namespace reception_spots
{
  class HeardLog;
}

// The reception map window: a top-level window around the world map view
// that the main window opens from its View menu, tells the station, the
// own locator, the style and the lookups, and closes at exit. It keeps its
// view and its display choices in the settings group "ReceptionMap".
// GUI thread only.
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

  WorldMapView *view {nullptr};

public slots:
  // Saves and closes for the end of the program.
  void closeForExit();

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void saveSettings(bool open);
  void keep(const char *key, bool value);

  QSettings *m_settings;
  reception_spots::HeardLog *m_heardLog {nullptr};
  Lookup m_gridLookup;
  QString m_ownCall;
  QString m_band;
  QString m_mode;
  QAction *m_agesAction {nullptr};
  QAction *m_prefixesAction {nullptr};
  bool m_forExit {false};
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_COMPANIONS_RECEPTION_MAP_CONTROL_H
#define KOVA_MAINWINDOW_COMPANIONS_RECEPTION_MAP_CONTROL_H

#include <functional>
#include <memory>

#include <QDir>
#include <QString>

#include "maps/heardlog.h"

class Configuration;
class KOVADateTime;
class LogBook;
class QSettings;
class ReceptionMap;
class StationState;

// The reception map window from the View menu (or at start when it was
// open at the last exit) and the stations decoded here that it draws.
//
// Owns: the heard log (m_heardLog), which the decode road fills, and the
// map window (m_map), made on first use and then brought up on every later
// choice; the map goes before the heard log it reads.
//
// Touches: of StationState it reads the dial and the mode, and follows
// their changes once the map is made; the settings, the program clock and
// the data folder (the country file, the feed's nonstandard calls file).
//
// Follows StationState's dark style once the map is made. Asks: the log book
// the countries come from, and the grid of a call (both the window's, which
// outlive the map's lookups).
class ReceptionMapControl
{
public:
  // The grid of a call as the window knows it; the map made, for what
  // closes it at exit.
  using GridOf = std::function<QString(QString const &call)>;
  using Book = std::function<LogBook()>;
  using Made = std::function<void(ReceptionMap &map)>;

  ReceptionMapControl(QSettings *settings, KOVADateTime *clock, Configuration &config,
                      StationState &state, QDir const &dataDir, Book book, GridOf gridOf,
                      Made made);
  ~ReceptionMapControl();

  reception_spots::HeardLog &heardLog() { return m_heardLog; }

  // Makes the map on first use and brings it up.
  void open();
  // The own call, the dial's band and the mode, once made: after every
  // Status update of the companions.
  void followStation();
  // The own station and its distances are drawn from the own locator.
  void followOwnLocator();

private:
  QSettings *const m_settings;
  KOVADateTime *const m_clock;
  Configuration &m_config;
  StationState &m_state;
  QDir const m_dataDir;
  Book const m_book;
  GridOf const m_gridOf;
  Made const m_made;

  reception_spots::HeardLog m_heardLog;
  std::unique_ptr<ReceptionMap> m_map;
};

#endif

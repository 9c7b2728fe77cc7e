// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_SYNC_H
#define KOVA_MAINWINDOW_STATION_SYNC_H

#include <QString>

// Synchronising the program clock to a station heard on the air.
//
// Owns: the station the clock is synchronised to (m_stationSyncCall; empty
// when none). The averaging of its time offsets, the moment the clock is
// set, its paint in the decode panes and its book of stations belong here
// too.
//
// Touches: nothing of the window.
//
// Asks the window: nothing.
class StationSync
{
public:
  QString const &stationSyncCall() const { return m_stationSyncCall; }

  // A contact with the synchronising station was logged: that station is
  // done with.
  void stationSyncLogged(QString const &call);

private:
  QString m_stationSyncCall;
};

#endif

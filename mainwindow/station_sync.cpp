// SPDX-License-Identifier: GPL-3.0-or-later
// Synchronising the program clock to a station heard on the air.

#include "mainwindow/station_sync.h"

void StationSync::stationSyncLogged(QString const &call)
{
  if (!m_stationSyncCall.isEmpty() && call == m_stationSyncCall) {
    m_stationSyncCall.clear();
  }
}

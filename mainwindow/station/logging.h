// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_LOGGING_H
#define KOVA_MAINWINDOW_STATION_LOGGING_H

#include <QLoggingCategory>

// The receive, decode and transmit cycle without the window: the decoder
// process and its output, ALL.TXT, recordings and replay.
// Filtered with QT_LOGGING_RULES, e.g. "kova.station.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcStation)

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_BIT_DEPTH_H
#define KOVA_MAINWINDOW_STATION_BIT_DEPTH_H

#include <QString>

// The bit-depth conversion of a recording reports with this text, instead of
// an error description, that the converted copy already exists.
inline QString const EXISTS {QStringLiteral("__exists__")};

#endif

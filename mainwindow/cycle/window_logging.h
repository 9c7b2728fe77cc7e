// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_WINDOW_LOGGING_H
#define KOVA_MAINWINDOW_CYCLE_WINDOW_LOGGING_H

#include <QLoggingCategory>

// The main window and its concerns: a form that lacks an object a slot
// or a setting names, companion and network errors, disabled checks.
// Filtered with QT_LOGGING_RULES, e.g. "kova.mainwindow.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

#endif

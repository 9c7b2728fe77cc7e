// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_LOGGING_H
#define KOVA_SETTINGS_LOGGING_H

#include <QLoggingCategory>

// The configuration and its settings file: a damaged entry, a file
// or folder that could not be written.
// Filtered with QT_LOGGING_RULES, e.g. "kova.settings.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcSettings)

#endif

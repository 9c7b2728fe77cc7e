// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_LOGGING_H
#define KOVA_CORE_LOGGING_H

#include <QLoggingCategory>

// The shared models and helpers below the settings.
// Filtered with QT_LOGGING_RULES, e.g. "kova.core.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcCore)

#endif

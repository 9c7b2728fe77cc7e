// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LOGGING_H
#define KOVA_LOGBOOK_LOGGING_H

#include <QLoggingCategory>

// The reference data and the ADIF log: malformed records skipped
// while reading.
// Filtered with QT_LOGGING_RULES, e.g. "kova.logbook.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcLogbook)

#endif

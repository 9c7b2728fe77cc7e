// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CONTEST_LOGGING_H
#define KOVA_CONTEST_LOGGING_H

#include <QLoggingCategory>

// Contest rules, scoring and session logs.
// Filtered with QT_LOGGING_RULES, e.g. "kova.contest.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcContest)

#endif

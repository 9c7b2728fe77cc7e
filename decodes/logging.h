// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_LOGGING_H
#define KOVA_DECODES_LOGGING_H

#include <QLoggingCategory>

// Decoded lines, their verdicts and the decoded-text panes.
// Filtered with QT_LOGGING_RULES, e.g. "kova.decodes.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcDecodes)

#endif

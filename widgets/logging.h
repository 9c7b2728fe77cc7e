// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_LOGGING_H
#define KOVA_WIDGETS_LOGGING_H

#include <QLoggingCategory>

// The waterfall, its palettes and the plots.
// Filtered with QT_LOGGING_RULES, e.g. "kova.widgets.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)

#endif

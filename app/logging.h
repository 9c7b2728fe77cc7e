// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_LOGGING_H
#define KOVA_APP_LOGGING_H

#include <QLoggingCategory>

// Start-up and exit. The texts the command line and start-up failures
// owe the operator go to standard error as they are, not through here.
// Filtered with QT_LOGGING_RULES, e.g. "kova.app.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcApp)

#endif

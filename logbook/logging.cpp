// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logging.h"

// Defines lcLogbook, the category named "kova.logbook", for the logbook's diagnostic messages.
Q_LOGGING_CATEGORY(lcLogbook, "kova.logbook")

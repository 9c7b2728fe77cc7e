// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/logging.h"

// The one definition of lcWidgets; other files use the header's declaration.
Q_LOGGING_CATEGORY(lcWidgets, "kova.widgets")

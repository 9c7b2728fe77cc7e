// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/logging.h"

// Defines the category declared in the header under the name the logging rules filter on.
Q_LOGGING_CATEGORY(lcDecodes, "kova.decodes")

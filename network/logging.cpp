// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/logging.h"

// Defines the category under the name "kova.network", the name logging rules use to turn its
// messages on or off.
Q_LOGGING_CATEGORY(lcNetwork, "kova.network")

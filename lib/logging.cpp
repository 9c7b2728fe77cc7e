// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/logging.h"

Q_LOGGING_CATEGORY(lcLib, "kova.lib")

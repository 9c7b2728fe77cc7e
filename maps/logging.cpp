// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/logging.h"

Q_LOGGING_CATEGORY(lcMaps, "kova.maps")

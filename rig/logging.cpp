// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/logging.h"

Q_LOGGING_CATEGORY(lcRig, "kova.rig")

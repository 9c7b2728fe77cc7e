// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/logging.h"

// With no level argument, messages of every severity start enabled.
Q_LOGGING_CATEGORY(lcSettings, "kova.settings")

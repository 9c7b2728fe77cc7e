// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/logging.h"

// Defines lcContest, the "kova.contest" category that logging.h declares.
Q_LOGGING_CATEGORY(lcContest, "kova.contest")

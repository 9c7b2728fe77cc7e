// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/logging.h"

// Defines the category once; the header's declaration shares it with every station file.
Q_LOGGING_CATEGORY(lcStation, "kova.station")

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/cycle/window_logging.h"

// Defines the header's category; its messages, debug included, start enabled.
Q_LOGGING_CATEGORY(lcMainWindow, "kova.mainwindow")

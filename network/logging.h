// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_LOGGING_H
#define KOVA_NETWORK_LOGGING_H

#include <QLoggingCategory>

// Diagnostics of the network clients that need no notice on screen:
// malformed or foreign datagrams, retries, dropped backlog.
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)

#endif

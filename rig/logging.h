// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_LOGGING_H
#define KOVA_RIG_LOGGING_H

#include <QLoggingCategory>

// Rig control: what a driver or a rig link reports that needs no notice
// on screen (Hamlib's own errors, unprotected links, dropped frames).
// Filtered with QT_LOGGING_RULES, e.g. "kova.rig.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcRig)

#endif

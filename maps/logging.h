// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_LOGGING_H
#define KOVA_MAPS_LOGGING_H

#include <QLoggingCategory>

// The reception map's model.
// Filtered with QT_LOGGING_RULES, e.g. "kova.maps.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcMaps)

#endif

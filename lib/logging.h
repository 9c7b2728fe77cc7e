// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_LOGGING_H
#define KOVA_LIB_LOGGING_H

#include <QLoggingCategory>

// The numeric routines and codecs: requests they cannot serve (an FFT
// size, a step length) and files they cannot write.
// Filtered with QT_LOGGING_RULES, e.g. "kova.lib.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcLib)

#endif

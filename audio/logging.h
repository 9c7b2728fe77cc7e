// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_AUDIO_LOGGING_H
#define KOVA_AUDIO_LOGGING_H

#include <QLoggingCategory>

// Sound-card streams, the receive sink and the transmit source.
// Filtered with QT_LOGGING_RULES, e.g. "kova.audio.debug=false".
Q_DECLARE_LOGGING_CATEGORY(lcAudio)

#endif

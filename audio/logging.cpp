// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/logging.h"

// The one definition of lcAudio, matching the header's declaration.
Q_LOGGING_CATEGORY(lcAudio, "kova.audio")

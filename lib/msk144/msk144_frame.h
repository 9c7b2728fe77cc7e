// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSK144_FRAME_H
#define KOVA_LIB_MSK144_MSK144_FRAME_H

// Frame decoders: one synchronised, frequency-corrected frame that begins at
// its first sync sample, in; a message, out. Decoder thread only: the MSK40
// decoder keeps the hash of the last own call pair between calls.

#include <string>

#include "lib/msk144/msk144_sync.h"

// frame: 864 samples, phase-corrected in place. softbits: 144 normalised soft
// bits. msg: 37 characters. status 1 decoded, 0 not.
void msk144decodeframe(msk144::cfloat *frame, float *softbits, std::string &msg, int &status);

// frame: 240 samples, phase-corrected in place. Only an "R" report, RRR or 73
// between the own call pair is reported (status 1).
void msk40decodeframe(msk144::cfloat *frame, const std::string &mycall, const std::string &hiscall,
                      float snr, std::string &msg, int &status);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSK144_SPD_H
#define KOVA_LIB_MSK144_MSK144_SPD_H

// Short-period decoders: find bursts of MSK144 (MSK40) frames inside one
// window of the analytic signal by the two spectral lines of the squared
// signal, then synchronise and decode up to five candidates. Decoder thread
// only (working buffers stay at fixed addresses for the FFT plan cache).

#include <string>

#include "lib/msk144/msk144_sync.h"

// cbig: n samples. On success (1): fest, tdec (s from the window start), navg,
// frame (864) and softbits (144) of the frame that decoded, msg its text.
void msk144spd(const msk144::cfloat *cbig, int n, int ntol, int &success, std::string &msg,
               float centre, float &fest, float &tdec, int &navg, msk144::cfloat *frame,
               float *softbits);

// The short-message twin; success is the frame decoder's status.
void msk40spd(const msk144::cfloat *cbig, int n, int ntol, const std::string &mycall,
              const std::string &hiscall, int &success, std::string &msg, float centre, float &fest,
              float &tdec, int &navg);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_TXDATA_H
#define KOVA_LIB_TXDATA_H

// The transmitter's shared arrays. The encoders (GUI thread) write them before
// a transmission starts; the Modulator ("Audio" thread) and the TCI driver (rig
// thread) read them while it plays. Element 0 here is element 1 of the on-air
// conventions: itone[0] is the first symbol, icw[0] the number of keying units.
//
// Writers and readers of foxcom take foxcom_mutex(): a waveform is 2.4 MB and
// is rewritten while a previous transmission may still be draining.

#include <mutex>

namespace kova
{
  constexpr int itone_size =
      164;  // longest sequence (WSPR 162) plus the MSK144 short-form marker room
  constexpr int icw_size = 250;        // count first, then at most 249 keying units
  constexpr int foxcom_size = 606720;  // one FT8 transmission at 48 kHz (79 x 7680)
}

extern int itone[kova::itone_size];
extern int icw[kova::icw_size];
extern float foxcom[kova::foxcom_size];

std::mutex &foxcom_mutex();

#endif

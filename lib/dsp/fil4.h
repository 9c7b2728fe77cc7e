// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_FIL4_H
#define KOVA_LIB_DSP_FIL4_H

#include <cstdint>

// The decimation filter's history, oldest sample first. One per stream,
// owned by whoever feeds it (the Detector for the receive path) and carried
// from call to call, so that consecutive calls filter one continuous stream.
struct Fil4State
{
  static constexpr int taps = 15;
  float history[taps] {};
  void reset();
};

// 4:1 decimation from 48,000 to 12,000 samples per second with a 15-tap
// quarter-band lowpass (DC gain 0.980516), continuing the stream in state.
//
// n1 input samples give n2 = n1 / 4 outputs, as floats (fd2) and rounded to
// 16 bits, saturated (id2). Returns false, writing nothing, when n1 is
// negative or not a multiple of 4.
bool fil4(Fil4State &state, std::int16_t const *id1, int n1, std::int16_t *id2, int &n2,
          float *fd2);

#endif

#ifndef KOVA_LIB_DSP_FIL4_H
#define KOVA_LIB_DSP_FIL4_H

#include <cstdint>

// 4:1 decimation from 48,000 to 12,000 samples per second with a 15-tap
// quarter-band lowpass (DC gain 0.980516). The filter history is one state
// for the whole process, carried from call to call so that consecutive calls
// filter one continuous stream; call it from one thread at a time.
//
// n1 input samples give n2 = n1 / 4 outputs, as floats (fd2) and rounded to
// 16 bits, saturated (id2). Returns false, writing nothing, when n1 is
// negative or not a multiple of 4.
bool fil4(std::int16_t const *id1, int n1, std::int16_t *id2, int &n2, float *fd2);

// Clears the history; for tests that need a known starting state.
void fil4_reset();

#endif

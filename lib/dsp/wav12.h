// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_WAV12_H
#define KOVA_LIB_DSP_WAV12_H

#include <cstdint>

// Resamples an 11,025 samples-per-second recording to 12,000 in place by
// zero-padding in the frequency domain (overall gain 0.7056). d2 must hold
// 720,000 samples; the result is npts samples followed by zeros.
//
// nbits 8: the input is unsigned 8-bit samples in the bytes of d1 and npts
// counts them as 16-bit words (2 * npts bytes). Other nbits: signed 16-bit
// samples in d2, npts of them. d1 may share d2's storage. At most 661,500
// input samples (60 s) are used. On return npts is the output count.
// Returns false only when the transforms cannot be made (d2 is then zeroed).
bool wav12(std::int16_t *d2, void const *d1, int &npts, int nbits);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_GFSK_SYNTH_H
#define KOVA_LIB_DSP_GFSK_SYNTH_H

// The synthesis shared by gen_ft8wave and gen_ft4wave: phase increments from
// the tones and the frequency pulse, the phase recursion, one sine per sample
// and the ramps. It works block by block so that increments, phases and sines
// stay in the first-level cache; the float operations are those of the plain
// whole-array form, in the same order, so the result does not depend on the
// block size.

#include <complex>

namespace gfsk_synth
{

  struct Shape
  {
    const int *itone = nullptr;  // nsym tone numbers
    int nsym = 0;
    int nsps = 0;                  // samples per symbol
    const float *pulse = nullptr;  // 3*nsps values of the frequency pulse
    float dphi_peak = 0.0f;        // radians per sample per tone step
    float carrier = 0.0f;          // radians per sample of tone 0
    bool extend_ends = false;      // FT8: first and last symbol held one symbol longer
    int first_increment = 0;       // increment index that follows output sample 0
    int nramp = 0;                 // samples of each raised-cosine ramp
    int ramp_down = 0;             // first output sample of the ramp down
  };

  // Writes nwave samples: real ones into wave (icmplx 0), else complex ones
  // into cwave, from the 65,536-entry phase table ctab when given. Output into
  // the shared foxcom block is written under foxcom_mutex(), one block at a time.
  void synthesise(const Shape &shape, int nwave, std::complex<float> *cwave, float *wave,
                  int icmplx, const std::complex<float> *ctab);

}  // namespace gfsk_synth

#endif

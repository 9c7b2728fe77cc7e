// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_SYMSPEC_H
#define KOVA_LIB_DSP_SYMSPEC_H

struct dec_data_t;

// What one spectrum step carries to the next: the window, the running sum,
// the previous sample count and the frame position. Owned by whoever runs the
// steps (one per receive path) and used from that thread only. Large (about
// 160 kB) and never moved: the transform's plan is bound to the frame's
// address, so make it once, on the heap, and keep it.
struct SymspecState
{
  static constexpr int nfft3 = 16384;

  SymspecState() = default;
  SymspecState(SymspecState const &) = delete;
  SymspecState &operator=(SymspecState const &) = delete;

  int nfft3z = 0;
  int nspsz = 0;
  int k0 = 99999999;
  int ja = 0;
  float speak = 0.0f;
  float w3[nfft3] {};
  float ssum[6827] {};
  alignas(64) float x[nfft3 + 2] {};
};

// One spectrum step of the receive period: analyses the newest 16,384
// samples of d.id2 ending nsps/2 samples after the previous step, stores the
// step in d.ss (steps 1..184), keeps d.ss_avg as the running average, and
// returns the waterfall line s[6827], the bin spacing df3, the peak level px
// (dB, 0..90) of the samples that arrived since the previous call, the step
// number ihsym (kept by the caller) and npts8 = k / 8.
//
// k is the number of samples of the period now in id2; a k below the previous
// one starts a new period. trmin takes no part in the computation. The state
// between steps is the caller's (state).
// Returns false only when the transform cannot be made or nsps is below 2.
bool symspec(SymspecState &state, dec_data_t &d, int k, int trmin, int nsps, float &px, float *s,
             float &df3, int &ihsym, int &npts8);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_WSPR_DOWNSAMPLE_H
#define KOVA_LIB_DSP_WSPR_DOWNSAMPLE_H

#include <QString>

#include <complex>
#include <cstdint>
#include <vector>

// WSPR baseband of the current period: 1,500 samples per second around
// 1,500 Hz (an audio signal at 1,500 + d Hz lies at -d Hz). Written by
// wspr_downsample, read by savec2; GUI thread only.
struct c0com_t
{
  std::complex<float> c0[180000];
};
extern c0com_t c0com;

// The mixer of the down-conversion: oscillator phase and filter history,
// running on from block to block.
struct WsprMixState
{
  static constexpr int history = 105;
  static constexpr int block = 512;
  double phi = 0.0;
  std::complex<float> c2w[history + block] {};
};

// The WSPR receive path's own state: the mixer, the block counters of the
// current period and the work arrays of savec2. Owned by whoever runs the
// WSPR receive cycle and used from its thread only. Not copyable: the
// transforms' plans are bound to the work arrays' addresses.
struct WsprState
{
  WsprState();
  WsprState(WsprState const &) = delete;
  WsprState &operator=(WsprState const &) = delete;

  int k0 = 99999999;  // sample count at the previous call
  int k1 = 0;         // samples of id2 converted so far
  int k8 = 0;         // baseband samples written to c0com so far
  float x0[WsprMixState::block] {};
  WsprMixState mix;
  std::vector<std::complex<float>> sc1;  // savec2's 262,144-point transform
  std::vector<std::complex<float>> sc2;  // savec2's 65,536-point transform
};

// Converts every complete new block of 512 samples of id2 (k samples of the
// period present) into 64 baseband samples appended to c0com.
void wspr_downsample(WsprState &state, std::int16_t const *id2, int k);

// One block: mixes 512 real samples down by nbfo Hz and low-pass filters and
// decimates them by 8 into c0[0..63], continuing the oscillator and filter
// history in state.
void mixlpf(WsprMixState &state, float const *x0, int nbfo, std::complex<float> *c0);

// 113-tap FIR with decimation by 8: nout = (ninp - 105) / 8 outputs.
void fil3c(std::complex<float> const *c1, int ninp, std::complex<float> *c2, int &nout);

// Resamples the first 114 s of c0com to 375 samples per second and writes the
// .c2 file (360,026 bytes) through a temporary file that replaces fname only
// when every byte was written. fname must contain ".c2" with at least 11
// characters before it. Returns 0 on success, non-zero on any failure.
int savec2(WsprState &state, QString const &fname, int ntrseconds, double f0);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSK144_SYNC_H
#define KOVA_LIB_MSK144_MSK144_SYNC_H

// Frame synchronisation of the MSK144 real-time decoder: frequency shift,
// frame averaging, sync correlation over a grid of trial frequencies spread on
// parallel workers, and two small spectrum helpers of the burst detectors.
// The synchronisation screens its grid in plain single precision and searches
// exactly only the steps that rounding could make the best, so it reports
// what a search through every step reports, to the last bit.
//
// Signals are complex analytic samples at 12,000 samples per second; one bit
// is 6 samples, an MSK144 frame 864 samples (two sync words 336 samples
// apart), an MSK40 frame 240 samples (one sync word). Positions returned are
// 1-based frame samples where the first sync word begins.

#include <array>
#include <complex>
#include <cstdint>

namespace msk144
{
  using cfloat = std::complex<float>;

  constexpr int frame144 = 864;
  constexpr int frame40 = 240;
  constexpr int sync_len = 42;
  constexpr float sync_threshold = 1.3f;

  // The half-sine bit pulse pp(1..12) and the 42-sample waveform of a sync
  // word (odd bits on the quadrature part, even bits on the in-phase part).
  std::array<float, 12> bit_pulse();
  std::array<cfloat, sync_len> sync_waveform(const std::array<std::uint8_t, 8> &word);
}

// Shifts n samples by f Hz (negative f moves down).
void tweak1(const msk144::cfloat *in, int n, float f, msk144::cfloat *out);

// One search over trial steps first..last of size step Hz around centre.
void msk144_freq_search(const msk144::cfloat *signal, float centre, int first, int last, float step,
                        int nframes, const int *navmask, const msk144::cfloat *cb,
                        msk144::cfloat *work, float &best_metric, float &best_offset,
                        msk144::cfloat *best_sum, float *best_mag);
void msk40_freq_search(const msk144::cfloat *signal, float centre, int first, int last, float step,
                       int nframes, const int *navmask, const msk144::cfloat *cb,
                       msk144::cfloat *work, float &best_metric, float &best_offset,
                       msk144::cfloat *best_sum, float *best_mag);

// Synchronisation over -ntol..+ntol in steps of deltaf, on up to 4 (MSK144)
// or 8 (MSK40) workers. npklocs gets npeaks 1-based peak positions.
void msk144sync(const msk144::cfloat *signal, int nframes, int ntol, float deltaf,
                const int *navmask, int npeaks, float centre, float &fest, int *npklocs,
                int &success, float &metric, msk144::cfloat *frame_sum);
void msk40sync(const msk144::cfloat *signal, int nframes, int ntol, float deltaf,
               const int *navmask, int npeaks, float centre, float &fest, int *npklocs,
               int &success, msk144::cfloat *frame_sum);

// Fractional offset of a spectral peak at 1-based bin k of spectrum[0..n-1].
float msk_peak_offset(const msk144::cfloat *spectrum, int n, int k);

// Clips the fractional 1-based window low..high to bins 1..n.
void msk_clip_spectrum_window(int n, double low, double high, int &first, int &last, bool &valid);

#endif

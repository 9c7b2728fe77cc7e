// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSK144_SPECTRA_H
#define KOVA_LIB_MSK144_MSK144_SPECTRA_H

// The fast-mode plot's spectra (GUI thread) and the band-limited analytic
// signal of a decoder window (decoder thread). Each keeps its statics between
// calls and must stay on one thread.

#include <complex>
#include <cstdint>

// id2: the period's receive samples; k: how many are written. ntrpdepth:
// T/R period in seconds + 1,000 x depth. Writes level and 64-bin spectrum
// columns into green, s (64 per column) and advances jh.
void hspec(const std::int16_t *id2, int k, int ntrpdepth, int nrxfreq, int ntol, float ingain,
           float *green, float *s, int &jh);

// npts real samples in, nfft (>= npts, at most 1,048,576) analytic samples
// out, flat from 600 to 2,400 Hz with 200 Hz raised-cosine skirts. c must stay
// at one address between calls (FFT plan cache).
void analytic(const float *d, int npts, int nfft, std::complex<float> *c);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_GEN_FT8WAVE_H
#define KOVA_LIB_FT8V2_GEN_FT8WAVE_H

// GFSK transmit waveform of FT8: continuous-phase FSK whose frequency steps are
// smoothed by a Gaussian filter, with raised-cosine ramps of nsps/8 samples at
// both ends. Tone t sounds at f0 + t * fsample / nsps.
//
// icmplx 0 writes nwave real samples into wave, any other value complex
// samples into cwave. Limits: 3*nsps <= 23040 and
// nsym*nsps <= nwave <= (nsym+1)*nsps. When wave is the shared foxcom block it
// is written under foxcom_mutex(), block by block.

#include <complex>

// Frequency pulse of one symbol through a Gaussian filter of bandwidth-time
// product bt; t in symbols from the pulse centre.
float gfsk_pulse(float bt, float t);

void gen_ft8wave(const int *itone, int nsym, int nsps, float bt, float fsample, float f0,
                 std::complex<float> *cwave, float *wave, int icmplx, int nwave);

#endif

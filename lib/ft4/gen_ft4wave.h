// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT4_GEN_FT4WAVE_H
#define KOVA_LIB_FT4_GEN_FT4WAVE_H

// GFSK transmit waveform of FT4 and FT2 (BT 1.0). The output begins one symbol
// before symbol 1; the first and the last nsps samples are the raised-cosine
// ramps. Tone t sounds at f0 + t * fsample / nsps.
//
// icmplx 0 writes nwave real samples into wave, any other value complex
// samples into cwave. Limits: 3*nsps <= 6912 and
// (nsym+2)*nsps <= nwave <= 250000. When wave is the shared foxcom block it is
// written under foxcom_mutex(), block by block.

#include <complex>

void gen_ft4wave(const int *itone, int nsym, int nsps, float fsample, float f0,
                 std::complex<float> *cwave, float *wave, int icmplx, int nwave);

#endif

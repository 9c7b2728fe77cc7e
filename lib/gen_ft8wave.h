#ifndef KOVA_LIB_GEN_FT8WAVE_H
#define KOVA_LIB_GEN_FT8WAVE_H

// GFSK transmit waveform of FT8: continuous-phase FSK whose frequency steps are
// smoothed by a Gaussian filter, with raised-cosine ramps of nsps/8 samples at
// both ends. Tone t sounds at f0 + t * fsample / nsps.
//
// icmplx 0 writes nwave real samples into wave, any other value complex
// samples into cwave. Limits: 3*nsps <= 23040 and
// nsym*nsps <= nwave <= (nsym+1)*nsps. When wave is the shared foxcom block it
// is written under foxcom_mutex().

#include <complex>

// Frequency pulse of one symbol through a Gaussian filter of bandwidth-time
// product bt; t in symbols from the pulse centre.
float gfsk_pulse(float bt, float t);

void gen_ft8wave(const int *itone, int nsym, int nsps, float bt, float fsample, float f0,
                 std::complex<float> *cwave, float *wave, int icmplx, int nwave);

// Kept for the main window's start-up sequence; there is nothing to prepare.
void foxgen();

namespace gfsk_detail {
// Shared by the FT8 and FT4 synthesis: writes nwave samples whose phase
// advances by dphi[offset + k] + carrier after sample k; applies no ramps.
void synthesise(const float *dphi, float carrier, int offset, int nwave, std::complex<float> *cwave, float *wave,
                int icmplx, const std::complex<float> *ctab);
// True when out points into the shared foxcom block, which the players read
// from other threads.
bool writes_foxcom(const void *out);
}

#endif

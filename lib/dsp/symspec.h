#ifndef KOVA_LIB_DSP_SYMSPEC_H
#define KOVA_LIB_DSP_SYMSPEC_H

struct dec_data_t;

// One spectrum step of the receive period: analyses the newest 16,384
// samples of d.id2 ending nsps/2 samples after the previous step, stores the
// step in d.ss (steps 1..184), keeps d.ss_avg as the running average, and
// returns the waterfall line s[6827], the bin spacing df3, the peak level px
// (dB, 0..90) of the samples that arrived since the previous call, the step
// number ihsym (kept by the caller) and npts8 = k / 8.
//
// k is the number of samples of the period now in id2; a k below the previous
// one starts a new period. trmin takes no part in the computation.
// GUI thread only: the state between steps is one process-wide set.
// Returns false only when the transform cannot be made or nsps is below 2.
bool symspec(dec_data_t &d, int k, int trmin, int nsps, float &px, float *s, float &df3, int &ihsym,
             int &npts8);

#endif

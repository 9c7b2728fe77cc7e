// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_FLAT4_H
#define KOVA_LIB_DSP_FLAT4_H

// Spectrum flattening for the waterfall. Arrays are 0-based here; the
// descriptions count bins from 1 like the decoder does.

// Converts the first min(npts, 6827) values of s to decibels in place and,
// when nflatten is non-zero, subtracts a fourth-order baseline fitted through
// the quietest bins of ten segments. A line whose first value is above 1e29
// (a period marker) is left untouched. A bin of 0 (or anything below
// 1e-30) is floored before the logarithm, so the baseline never sees minus
// infinity; NaN values are floored the same way.
void flat4(float *s, int npts, int nflatten);

// The npct percentile (0..100) of x[0..npts-1]; x is not changed. npts <= 0
// gives 1.0. At most 32,768 values: beyond that the routine sorts only the
// first 32,768 (the callers stay far below).
float pctile(float const *x, int npts, int npct);

// Shell's diminishing-increment sort (1, 4, 13, 40, ...), ascending, in place.
void shell(int n, float *a);

#endif

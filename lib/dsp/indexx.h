// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_INDEXX_H
#define KOVA_LIB_DSP_INDEXX_H

// Fills indx[0..n-1] with the 1-based permutation that sorts arr ascending
// (arr[indx[0] - 1] <= arr[indx[1] - 1] <= ...); arr is left untouched.
// Returns false only if the partition stack runs out (not reachable for any
// array that fits in memory).
bool indexx(float const *arr, int n, int *indx);

#endif

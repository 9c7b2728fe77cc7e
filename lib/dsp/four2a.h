// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_FOUR2A_H
#define KOVA_LIB_DSP_FOUR2A_H

#include <complex>

// The one FFT entry point of the numeric routines: one-dimensional, in place,
// single precision, unnormalised (forward then backward multiplies by nfft).
//
// Plans are cached for the life of the process by (length, direction, kind,
// array address), so an array that is transformed must stay at one address.
//
//   isign -1, iform  1: complex forward     isign +1, iform  1: complex backward
//   isign -1, iform  0: real to complex     isign +1, iform -1: complex to real
//   (the real kinds need room for nfft + 2 floats)
//   nfft -2: count query, ndim receives the number of cached plans
//   other negative nfft: release every plan (ndim -999: forget them unfreed)
//
// Any thread may call it; two threads must not transform the same array at
// the same time. A release must not race with transforms in other threads.
enum class Four2aStatus
{
  ok,
  too_many_plans,
  unsupported
};

Four2aStatus four2a(std::complex<float> *a, int nfft, int &ndim, int isign, int iform);

inline Four2aStatus four2a(float *a, int nfft, int &ndim, int isign, int iform)
{
  return four2a(reinterpret_cast<std::complex<float> *>(a), nfft, ndim, isign, iform);
}

constexpr int four2a_max_plans = 2099;

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/symspec.h"

#include "lib/dec_data.h"
#include "lib/dsp/four2a.h"
#include "lib/logging.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>

namespace
{
  constexpr int nfft3 = SymspecState::nfft3;
  constexpr int kept_bins = kova::ss_bins;
  // The loops below run over kept_bins entries of ssum, so its size must match exactly.
  static_assert(sizeof(SymspecState::ssum) == kept_bins * sizeof(float), "one sum a kept bin");
}

bool symspec(SymspecState &state, dec_data_t &d, int k, int /*trmin*/, int nsps, float &px,
             float *s, float &df3, int &ihsym, int &npts8)
{
  int &nfft3z = state.nfft3z;
  int &nspsz = state.nspsz;
  int &k0 = state.k0;
  int &ja = state.ja;
  float &speak = state.speak;
  float *const w3 = state.w3;
  float *const ssum = state.ssum;
  float *const x = state.x;

  // A count past the record, or one too short for the first step, only reports npts8; the short
  // case also resets the step number.
  if (k > kova::rx_samples) {
    npts8 = k / 8;
    return true;
  }
  if (k < 2048) {
    ihsym = 0;
    npts8 = k / 8;
    return true;
  }
  if (nsps < 2) {
    qCWarning(lcLib, "symspec: step length %d is not usable", nsps);
    return false;
  }

  // The Gaussian window is rebuilt only when nsps changes. It is centred on sample 8192 with width
  // 0.25 * nsps; for example, nsps 6912 gives width 1728, so the weight is exp(-1) at 1728 samples
  // from the centre.
  if (nfft3z != nfft3 || nspsz != nsps) {
    float const width = 0.25f * nsps;
    for (int i = 1; i <= nfft3; ++i) {
      float const z = (i - 8192) / width;
      w3[i - 1] = std::exp(-(z * z));
    }
    nfft3z = nfft3;
    nspsz = nsps;
  }

  // A count below the previous one starts a new period, and the initial k0 of 99999999 makes the
  // first call do this too.
  if (k < k0) {
    ja = 0;
    std::fill(ssum, ssum + kept_bins, 0.0f);
    ihsym = 0;
  }

  float const gain = 0.0063f;
  int peak = 0;
  // On the first step of a period k0 still holds the old, larger count, so no samples are scanned
  // and px is 0. Later steps scan only the new samples; for example, a peak of 1000 gives px = 60
  // dB.
  for (int i = std::max(k0, 0); i < k; ++i)
    peak = std::max(peak, std::abs(static_cast<int>(d.id2[i])));
  speak = static_cast<float>(peak);
  px = speak > 0.0f ? std::min(20.0f * std::log10(speak), 90.0f) : 0.0f;
  k0 = k;

  // Each step moves the frame end on by nsps/2 samples, so consecutive 16,384-sample frames
  // overlap heavily.
  ja += nsps / 2;
  // Frame x(1..16384) ends with sample ja (1-based); outside the record is 0.
  int const first = ja - nfft3;  // 0-based index of x(1)
  for (int i = 0; i < nfft3; ++i) {
    int const m = first + i;
    x[i] = (m >= 0 && m < kova::rx_samples) ? 0.1f * d.id2[m] : 0.0f;
  }
  ++ihsym;
  for (int i = 0; i < nfft3; ++i)
    x[i] *= w3[i];

  int ndim = 1;
  if (four2a(x, nfft3, ndim, -1, 0) != Four2aStatus::ok)
    return false;

  // df3 = 12000/16384, about 0.732 Hz per bin.
  df3 = 12000.0f / nfft3;
  auto const *X = reinterpret_cast<std::complex<float> const *>(x);
  // Only steps 1..ss_steps are stored in d.ss, bin by bin with the steps of one bin contiguous.
  // Later steps still feed ssum and s.
  bool const store = ihsym <= kova::ss_steps;
  float const scale = 1000.0f * gain;
  for (int j = 0; j < kept_bins; ++j) {
    // The magnitude is approximated as |re| + |im| over nfft3, not the true modulus.
    float const sx = (std::abs(X[j].real()) + std::abs(X[j].imag())) / nfft3;
    if (store)
      d.ss[j * kova::ss_steps + (ihsym - 1)] = sx;
    ssum[j] += sx;
    s[j] = scale * sx;
  }
  for (int j = 0; j < kept_bins; ++j)
    d.ss_avg[j] = ssum[j] / ihsym;
  npts8 = k / 8;
  return true;
}

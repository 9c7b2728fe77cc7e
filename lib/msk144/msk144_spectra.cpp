// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144_spectra.h"

#include <cmath>
#include <vector>

#include "lib/dsp/four2a.h"

void hspec(const std::int16_t *id2, int k, int ntrpdepth, int /*nrxfreq*/, int /*ntol*/,
           float ingain, float *green, float *s, int &jh)
{
  // Statics carry the read position between calls; k0 starts huge so the first call with k >= 512
  // resets jh to -1 and ja to -step, and any later call with a smaller k than the last one starts
  // over the same way.
  static int k0 = 99999999;
  static int ja = 0;
  static float x[512 + 2];
  const int period = ntrpdepth % 1000;
  // Periods under 30 s get half-overlapping blocks (step 256, up to 14 per call); longer ones get
  // back-to-back blocks (step 512, up to 7).
  const int step = period < 30 ? 256 : 512;
  const int max_blocks = period < 30 ? 14 : 7;
  if (k > 360000)
    return;
  if (k < 512) {
    jh = 0;
    return;
  }
  if (k < k0) {
    jh = -1;
    ja = -step;
  }
  const float gain = std::pow(10.0f, ingain / 10.0f);
  for (int block = 0; block < max_blocks; ++block) {
    // jh stops at 702, so any further columns overwrite that one.
    if (jh <= 701)
      ++jh;
    ja += step;
    float sq = 0.0f;
    for (int i = 0; i < 512; ++i) {
      x[i] = static_cast<float>(id2[ja + i]);
      sq += x[i] * x[i];
    }
    const float rms = std::sqrt(gain * sq / 512.0f);
    green[jh] = rms > 0.0f ? 20.0f * std::log10(rms) : 0.0f;
    int ndim = 1;
    four2a(x, 512, ndim, -1, 0);
    const auto *c = reinterpret_cast<const std::complex<float> *>(x);
    // Each of the 64 columns adds the power of two neighbouring FFT bins, covering bins 1 to 128.
    for (int i = 1; i <= 64; ++i)
      s[64 * jh + i - 1] =
          gain * (std::norm(c[2 * i - 1]) + std::norm(c[2 * i])) / (512.0f * 512.0f);
    // Stops once fewer than 1,024 samples lie past ja.
    if (ja + 1024 > k)
      break;
  }
  k0 = k;
}

void analytic(const float *d, int npts, int nfft, std::complex<float> *c)
{
  static int nfft0 = 0;
  static std::vector<float> h;
  const int nh = nfft / 2;
  const float df = 12000.0f / static_cast<float>(nfft);
  // The filter is rebuilt only when nfft changes.
  if (nfft != nfft0) {
    h.assign(static_cast<std::size_t>(nh) + 1, 0.0f);
    for (int i = 0; i <= nh; ++i) {
      const float f = std::fabs(static_cast<float>(i) * df - 1500.0f);
      float v = 0.0f;
      if (f <= 899.99994f)
        v = 1.0f;
      else if (f <= 1100.0f)
        v = 0.5f * (1.0f + std::cos((f - 899.99994f) * 0.015707964f));
      h[static_cast<std::size_t>(i)] = v;
    }
    nfft0 = nfft;
  }
  const float fac = 2.0f / static_cast<float>(nfft);
  for (int i = 0; i < npts; ++i)
    c[i] = std::complex<float>(fac * d[i], 0.0f);
  for (int i = npts; i < nfft; ++i)
    c[i] = 0.0f;
  int ndim = 1;
  four2a(c, nfft, ndim, -1, 1);
  for (int i = 0; i <= nh; ++i)
    c[i] *= h[static_cast<std::size_t>(i)];
  // DC is halved and the negative frequencies zeroed, giving the one-sided spectrum of the
  // analytic signal.
  c[0] *= 0.5f;
  for (int i = nh + 1; i < nfft; ++i)
    c[i] = 0.0f;
  four2a(c, nfft, ndim, 1, 1);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/flat4.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/dsp/polyfit.h"

namespace
{
  constexpr int max_bins = 6827;
  constexpr int max_fit_points = 1000;
  constexpr int max_pctile = 32768;
  // The weakest level a bin may have before the logarithm: -300 dB, far
  // below any real spectrum, yet finite for the fit.
  constexpr float floor_power = 1e-30f;
}

void shell(int n, float *a)
{
  // Starts from the largest gap of 1, 4, 13, 40, ... with 3h + 1 still within n; n = 100 starts at
  // 40, then sorts with 13, 4 and 1.
  int h = 1;
  while (3 * h + 1 <= n)
    h = 3 * h + 1;
  for (; h >= 1; h /= 3) {
    for (int i = h; i < n; ++i) {
      float const v = a[i];
      int j = i;
      while (j >= h && a[j - h] > v) {
        a[j] = a[j - h];
        j -= h;
      }
      a[j] = v;
    }
  }
}

float pctile(float const *x, int npts, int npct)
{
  if (npts <= 0)
    return 1.0f;
  int const n = std::min(npts, max_pctile);
  std::vector<float> tmp(x, x + n);
  shell(n, tmp.data());
  float const position = static_cast<float>(n) * 0.01f * static_cast<float>(npct);
  // Rounds to the nearest rank counted from 1 and clamps it into 1..n: 682 values at 10 percent
  // give position 68.2, rank 68, the element tmp[67].
  int j = static_cast<int>(std::lround(position));
  j = std::clamp(j, 1, n);
  return tmp[j - 1];
}

void flat4(float *s, int npts, int nflatten)
{
  if (npts < 1 || s[0] > 1e29f)
    return;
  int const nh = std::min(npts, max_bins);
  for (int i = 0; i < nh; ++i) {
    // !(s >= floor) also catches NaN.
    float const power = !(s[i] >= floor_power) ? floor_power : std::min(s[i], 1e38f);
    s[i] = 10.0f * std::log10(power);
  }
  if (nflatten == 0)
    return;

  double x[max_fit_points];
  double y[max_fit_points];
  int count = 0;
  // Ten segments of nh / 10 bins, the last one also taking the remainder: 6,827 bins give nine
  // segments of 682 and a last one of 689.
  int const nlen = nh / 10;
  int const half = nh / 2;
  for (int m = 0; m < 10; ++m) {
    int const first = m * nlen;
    int const last = m == 9 ? nh : (m + 1) * nlen;
    if (last <= first)
      continue;
    float const base = pctile(s + first, last - first, 10);
    for (int i = first; i < last; ++i) {
      if (s[i] > base)
        continue;
      // Beyond 1,000 points each further quiet bin overwrites the last slot.
      int const slot = std::min(count, max_fit_points - 1);
      // Abscissae are bin numbers counted from 1 and shifted by half, so the fit is centred on the
      // band.
      x[slot] = (i + 1) - half;
      y[slot] = s[i];
      count = std::min(count + 1, max_fit_points);
    }
  }
  double a[5] {};
  double chisqr = 0.0;
  polyfit(x, y, y, count, 5, 0, a, chisqr);
  for (int i = 0; i < nh; ++i) {
    double const t = (i + 1) - half;
    s[i] = static_cast<float>(s[i] - (a[0] + t * (a[1] + t * (a[2] + t * (a[3] + t * a[4])))));
  }
}

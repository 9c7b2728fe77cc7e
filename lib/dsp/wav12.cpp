// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/wav12.h"

#include "lib/dsp/four2a.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

namespace
{
  constexpr int nmax_in = 661500;
  constexpr int nmax_out = 720000;
  constexpr int nfft1 = 705600;  // 64 s at 11,025
  constexpr int nfft2 = 768000;  // 64 s at 12,000

  // The plans are bound to this address.
  alignas(64) float x[nfft2 + 2];
}

bool wav12(std::int16_t *d2, void const *d1, int &npts, int nbits)
{
  // In 8-bit mode npts counts 16-bit words, so there are twice as many bytes. Either count is
  // clamped to the 60 s input limit.
  int n = nbits == 8 ? 2 * std::max(npts, 0) : std::max(npts, 0);
  n = std::min(n, nmax_in);

  if (nbits == 8) {
    // d1 and d2 share storage: take the bytes aside before d2 is written.
    std::vector<std::uint8_t> bytes(static_cast<std::uint8_t const *>(d1),
                                    static_cast<std::uint8_t const *>(d1) + n);
    // Each byte is centred on 128 and scaled by 10; for example, 255 becomes 1270 and 0 becomes
    // -1280.
    for (int i = 0; i < n; ++i)
      d2[i] = static_cast<std::int16_t>(10 * (bytes[i] - 128));
  }
  for (int i = 0; i < n; ++i)
    x[i] = d2[i];
  // Zeroing the rest of x means the forward 705,600-point transform sees the input followed by
  // silence.
  std::fill(x + n, x + nfft2 + 2, 0.0f);

  int ndim = 1;
  if (four2a(x, nfft1, ndim, -1, 0) != Four2aStatus::ok) {
    std::fill(d2, d2 + nmax_out, std::int16_t(0));
    npts = 0;
    return false;
  }
  auto *c = reinterpret_cast<std::complex<float> *>(x);
  // Zeroing the bins from nfft1/2 up to nfft2/2 extends the spectrum to 768,000 points at the same
  // spacing. The inverse transform therefore yields 12,000 samples per second over the same 64 s.
  std::fill(c + nfft1 / 2, c + nfft2 / 2 + 1, std::complex<float>());
  if (four2a(x, nfft2, ndim, 1, -1) != Four2aStatus::ok) {
    std::fill(d2, d2 + nmax_out, std::int16_t(0));
    npts = 0;
    return false;
  }

  // The output count scales by 12000/11025; for example, 661,500 in gives 720,000 out. The factor
  // 1e-6 times the unnormalised nfft1 gain gives the overall 0.7056.
  npts = std::min(static_cast<int>(static_cast<float>(n) * 12000.0f / 11025.0f), nmax_out);
  for (int i = 0; i < npts; ++i) {
    float const v = std::round(x[i] * 1e-6f);
    d2[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
  }
  std::fill(d2 + npts, d2 + nmax_out, std::int16_t(0));
  return true;
}

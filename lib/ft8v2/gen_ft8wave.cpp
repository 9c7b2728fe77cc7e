// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/gen_ft8wave.h"
#include "lib/contract.h"

#include "lib/dsp/gfsk_synth.h"

#include <cmath>
#include <vector>

namespace
{
  constexpr float twopi = 6.2831855f;
  constexpr float hmod = 1.0f;

  struct Ft8Cache
  {
    // Keyed on nsps and the sample rate as well as BT, so that a caller with a
    // different symbol length never gets a pulse sampled for another one.
    int ibt0 = -1;
    int nsps0 = -1;
    float fsample0 = -1.0f;
    float dt = 0.0f;
    std::vector<float> pulse;
    std::vector<std::complex<float>> ctab;
  };
}

float gfsk_pulse(float bt, float t)
{
  const float c = 5.3364463f;  // pi * sqrt(2 / ln 2)
  return 0.5f * (std::erf(c * bt * (t + 0.5f)) - std::erf(c * bt * (t - 0.5f)));
}

void gen_ft8wave(const int *itone, int nsym, int nsps, float bt, float fsample, float f0,
                 std::complex<float> *cwave, float *wave, int icmplx, int nwave)
{
  if (nsym < 1 || nsps < 1 || 3 * nsps > 23040 || nwave < nsym * nsps || nwave > (nsym + 1) * nsps)
    contract_broken("gen_ft8wave", "symbol count, symbol length or output length out of range");

  thread_local Ft8Cache cache;
  const int ibt = static_cast<int>(std::lround(10.0f * bt));
  if (ibt != cache.ibt0 || nsps != cache.nsps0 || fsample != cache.fsample0) {
    cache.dt = 1.0f / fsample;
    cache.pulse.resize(static_cast<std::size_t>(3 * nsps));
    for (int i = 0; i < 3 * nsps; ++i) {
      const float tt =
          (static_cast<float>(i + 1) - 1.5f * static_cast<float>(nsps)) / static_cast<float>(nsps);
      cache.pulse[static_cast<std::size_t>(i)] = gfsk_pulse(bt, tt);
    }
    cache.ctab.resize(65536);
    for (int i = 0; i < 65536; ++i) {
      const float phi = static_cast<float>(i) * twopi / 65536.0f;
      cache.ctab[static_cast<std::size_t>(i)] = std::complex<float>(std::cos(phi), std::sin(phi));
    }
    cache.ibt0 = ibt;
    cache.nsps0 = nsps;
    cache.fsample0 = fsample;
  }

  gfsk_synth::Shape shape;
  shape.itone = itone;
  shape.nsym = nsym;
  shape.nsps = nsps;
  shape.pulse = cache.pulse.data();
  shape.dphi_peak = twopi * hmod / static_cast<float>(nsps);
  shape.carrier = twopi * f0 * cache.dt;
  // The first and the last tone are held for one more symbol, and the output
  // begins with symbol 1.
  shape.extend_ends = true;
  shape.first_increment = nsps;
  shape.nramp = static_cast<int>(std::lround(static_cast<float>(nsps) / 8.0f));
  shape.ramp_down = nsym * nsps - shape.nramp;
  gfsk_synth::synthesise(shape, nwave, cwave, wave, icmplx, cache.ctab.data());
}

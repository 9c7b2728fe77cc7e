// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft4/gen_ft4wave.h"
#include "lib/contract.h"

#include "lib/dsp/gfsk_synth.h"
#include "lib/ft8v2/gen_ft8wave.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
  constexpr float twopi = 6.2831855f;
  constexpr float hmod = 1.0f;
  constexpr int nwork = 250000;

  struct Pulse
  {
    int nsps;
    float fsample;
    float dt;
    std::vector<float> values;
  };

  // The pulse is shared by every thread. A refresh builds a new table and swaps
  // it in under the lock, so a synthesis that already holds the old one keeps
  // reading a table nobody changes.
  std::shared_ptr<const Pulse> pulse_for(int nsps, float fsample)
  {
    static std::mutex ft4_gen_pulse;
    static std::shared_ptr<const Pulse> cached;
    std::lock_guard<std::mutex> lock(ft4_gen_pulse);
    if (!cached || cached->nsps != nsps || cached->fsample != fsample) {
      auto p = std::make_shared<Pulse>();
      p->nsps = nsps;
      p->fsample = fsample;
      p->dt = 1.0f / fsample;
      p->values.resize(static_cast<std::size_t>(3 * nsps));
      for (int i = 0; i < 3 * nsps; ++i) {
        const float tt = (static_cast<float>(i + 1) - 1.5f * static_cast<float>(nsps)) /
                         static_cast<float>(nsps);
        p->values[static_cast<std::size_t>(i)] = gfsk_pulse(1.0f, tt);
      }
      cached = std::move(p);
    }
    return cached;
  }
}

void gen_ft4wave(const int *itone, int nsym, int nsps, float fsample, float f0,
                 std::complex<float> *cwave, float *wave, int icmplx, int nwave)
{
  if (nsym < 1 || nsps < 1 || 3 * nsps > 6912 || nwave < (nsym + 2) * nsps || nwave > nwork) {
    contract_broken("gen_ft4wave", "symbol count, symbol length or output length out of range");
  }
  const std::shared_ptr<const Pulse> pulse = pulse_for(nsps, fsample);

  gfsk_synth::Shape shape;
  shape.itone = itone;
  shape.nsym = nsym;
  shape.nsps = nsps;
  shape.pulse = pulse->values.data();
  shape.dphi_peak = twopi * hmod / static_cast<float>(nsps);
  shape.carrier = twopi * f0 * pulse->dt;
  // No held symbols: the output begins one symbol before symbol 1, with the
  // rising edge of its pulse, and ends with the falling edge of the last.
  shape.extend_ends = false;
  shape.first_increment = 0;
  shape.nramp = nsps;
  shape.ramp_down = (nsym + 1) * nsps;
  gfsk_synth::synthesise(shape, nwave, cwave, wave, icmplx, nullptr);
}

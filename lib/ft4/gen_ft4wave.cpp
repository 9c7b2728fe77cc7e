#include "lib/ft4/gen_ft4wave.h"

#include "lib/gen_ft8wave.h"
#include "lib/txdata.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {
constexpr float twopi = 6.2831855f;
constexpr float hmod = 1.0f;
constexpr int nwork = 250000;

struct Pulse {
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
      const float tt = (static_cast<float>(i + 1) - 1.5f * static_cast<float>(nsps)) / static_cast<float>(nsps);
      p->values[static_cast<std::size_t>(i)] = gfsk_pulse(1.0f, tt);
    }
    cached = std::move(p);
  }
  return cached;
}
}

void gen_ft4wave(const int *itone, int nsym, int nsps, float fsample, float f0, std::complex<float> *cwave,
                 float *wave, int icmplx, int nwave)
{
  if (nsym < 1 || nsps < 1 || 3 * nsps > 6912 || nwave < (nsym + 2) * nsps || nwave > nwork) {
    std::fprintf(stderr, "gen_ft4wave: symbol count, symbol length or output length out of range\n");
    std::abort();
  }
  const std::shared_ptr<const Pulse> pulse = pulse_for(nsps, fsample);
  const float *pv = pulse->values.data();

  thread_local std::vector<float> dphi(nwork);
  thread_local std::vector<float> scratch;
  std::fill(dphi.begin(), dphi.begin() + nwave, 0.0f);
  const float dphi_peak = twopi * hmod / static_cast<float>(nsps);
  for (int j = 0; j < nsym; ++j) {
    const int ib = j * nsps;
    const float a = dphi_peak * static_cast<float>(itone[j]);
    float *__restrict d = dphi.data() + ib;
#pragma omp simd
    for (int m = 0; m < 3 * nsps; ++m)
      d[m] += a * pv[m];
  }
  const float carrier = twopi * f0 * pulse->dt;

  const bool fox = icmplx == 0 && gfsk_detail::writes_foxcom(wave);
  float *out = wave;
  if (fox) {
    scratch.resize(static_cast<std::size_t>(nwave));
    out = scratch.data();
  }
  gfsk_detail::synthesise(dphi.data(), carrier, 0, nwave, cwave, out, icmplx, nullptr);

  const int nramp = nsps;
  const int k1 = (nsym + 1) * nsps;
  for (int i = 0; i < nramp; ++i) {
    const float x = twopi * static_cast<float>(i) / static_cast<float>(2 * nramp);
    const float up = (1.0f - std::cos(x)) / 2.0f;
    const float down = (1.0f + std::cos(x)) / 2.0f;
    if (icmplx == 0) {
      out[i] *= up;
      out[k1 + i] *= down;
    } else {
      cwave[i] *= up;
      cwave[k1 + i] *= down;
    }
  }

  if (fox) {
    std::lock_guard<std::mutex> lock(foxcom_mutex());
    std::memcpy(wave, out, sizeof(float) * static_cast<std::size_t>(nwave));
  }
}

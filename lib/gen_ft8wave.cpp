#include "lib/gen_ft8wave.h"

#include "lib/txdata.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr float twopi = 6.2831855f;
constexpr float hmod = 1.0f;

[[noreturn]] void contract_broken(const char *what)
{
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

struct Ft8Cache {
  // Keyed on nsps and the sample rate as well as BT, so that a caller with a
  // different symbol length never gets a pulse sampled for another one.
  int ibt0 = -1;
  int nsps0 = -1;
  float fsample0 = -1.0f;
  float dt = 0.0f;
  std::vector<float> pulse;
  std::vector<std::complex<float>> ctab;
  std::vector<float> dphi;
  std::vector<float> scratch;
  std::vector<std::complex<float>> cscratch;
};
}

float gfsk_pulse(float bt, float t)
{
  const float c = 5.3364463f; // pi * sqrt(2 / ln 2)
  return 0.5f * (std::erf(c * bt * (t + 0.5f)) - std::erf(c * bt * (t - 0.5f)));
}

void foxgen() {}

namespace gfsk_detail {

void synthesise(const float *dphi, float carrier, int offset, int nwave, std::complex<float> *cwave, float *wave,
                int icmplx, const std::complex<float> *ctab)
{
  // The phase recursion is inherently serial; the sines are not. Keeping the
  // phases in a buffer first lets the second loop run at the sine's
  // throughput instead of its latency.
  thread_local std::vector<float> phase;
  phase.resize(static_cast<std::size_t>(nwave));
  float phi = 0.0f;
  for (int k = 0; k < nwave; ++k) {
    phase[static_cast<std::size_t>(k)] = phi;
    phi += dphi[offset + k] + carrier;
    // fmod is exact and only needed once the phase leaves (-2pi, 2pi).
    if (phi >= twopi || phi <= -twopi)
      phi = std::fmod(phi, twopi);
  }
  const float *ph = phase.data();
  if (icmplx == 0) {
    for (int k = 0; k < nwave; ++k)
      wave[k] = std::sin(ph[k]);
  } else if (ctab) {
    for (int k = 0; k < nwave; ++k) {
      long idx = static_cast<long>(std::floor(65536.0f * ph[k] / twopi));
      idx %= 65536;
      if (idx < 0)
        idx += 65536;
      cwave[k] = ctab[idx];
    }
  } else {
    for (int k = 0; k < nwave; ++k)
      cwave[k] = std::complex<float>(std::cos(ph[k]), std::sin(ph[k]));
  }
}

bool writes_foxcom(const void *out)
{
  const char *p = static_cast<const char *>(out);
  const char *b = reinterpret_cast<const char *>(foxcom);
  return p >= b && p < b + sizeof(foxcom);
}

} // namespace gfsk_detail

void gen_ft8wave(const int *itone, int nsym, int nsps, float bt, float fsample, float f0,
                 std::complex<float> *cwave, float *wave, int icmplx, int nwave)
{
  if (nsym < 1 || nsps < 1 || 3 * nsps > 23040 || nwave < nsym * nsps || nwave > (nsym + 1) * nsps)
    contract_broken("gen_ft8wave: symbol count, symbol length or output length out of range");

  thread_local Ft8Cache cache;
  const int ibt = static_cast<int>(std::lround(10.0f * bt));
  if (ibt != cache.ibt0 || nsps != cache.nsps0 || fsample != cache.fsample0) {
    cache.dt = 1.0f / fsample;
    cache.pulse.resize(static_cast<std::size_t>(3 * nsps));
    for (int i = 0; i < 3 * nsps; ++i) {
      const float tt = (static_cast<float>(i + 1) - 1.5f * static_cast<float>(nsps)) / static_cast<float>(nsps);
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
  const float *pulse = cache.pulse.data();
  const float dphi_peak = twopi * hmod / static_cast<float>(nsps);

  std::vector<float> &dphi = cache.dphi;
  dphi.assign(static_cast<std::size_t>((nsym + 2) * nsps), 0.0f);
  for (int j = 0; j < nsym; ++j) {
    const int ib = j * nsps;
    const float a = dphi_peak * static_cast<float>(itone[j]);
    for (int m = 0; m < 3 * nsps; ++m)
      dphi[static_cast<std::size_t>(ib + m)] += a * pulse[m];
  }
  const float first = dphi_peak * static_cast<float>(itone[0]);
  const float last = dphi_peak * static_cast<float>(itone[nsym - 1]);
  for (int m = 0; m < 2 * nsps; ++m) {
    dphi[static_cast<std::size_t>(m)] += first * pulse[nsps + m];
    dphi[static_cast<std::size_t>(nsym * nsps + m)] += last * pulse[m];
  }
  const float carrier = twopi * f0 * cache.dt;

  const bool fox = icmplx == 0 && gfsk_detail::writes_foxcom(wave);
  float *out = wave;
  if (fox) {
    cache.scratch.resize(static_cast<std::size_t>(nwave));
    out = cache.scratch.data();
  }
  gfsk_detail::synthesise(dphi.data(), carrier, nsps, nwave, cwave, out, icmplx, cache.ctab.data());

  const int nramp = static_cast<int>(std::lround(static_cast<float>(nsps) / 8.0f));
  const int k1 = nsym * nsps - nramp;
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

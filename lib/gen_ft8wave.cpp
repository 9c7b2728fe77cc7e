#include "lib/gen_ft8wave.h"

#include "lib/txdata.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Where glibc's vector math library is at hand (x86-64), the sines are taken
// four or eight at a time.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__GLIBC__)
#define KOVA_VECTOR_SINE 1
#else
#define KOVA_VECTOR_SINE 0
#endif

#if KOVA_VECTOR_SINE
// glibc's vector math library (libmvec) provides sinf for 4 and 8 lanes;
// declaring sinf as a SIMD function lets a vectorised loop call those
// variants (glibc's own headers declare them only under -ffast-math, which
// would also loosen the phase recursion).
extern "C" {
#pragma omp declare simd notinbranch
float sinf(float) throw();
}

#endif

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

namespace {
// Samples per block: the phases of one block stay in the first-level cache
// between the serial phase recursion and the sines.
constexpr int block = 2048;

// The phase advances by well under 2 pi per sample, so a phase that leaves
// (-2 pi, 2 pi) is at most one period outside; there fmod(phi, 2 pi) equals
// phi -+ 2 pi exactly (Sterbenz), and the subtraction keeps the serial chain
// short. Farther out fmod itself answers.
inline float wrapped(float phi)
{
  if (phi >= twopi)
    return phi < 2.0f * twopi ? phi - twopi : std::fmod(phi, twopi);
  if (phi <= -twopi)
    return phi > -2.0f * twopi ? phi + twopi : std::fmod(phi, twopi);
  return phi;
}
}

#if KOVA_VECTOR_SINE
// The AVX2 clone is picked at load time where the processor has it.
__attribute__((target_clones("avx2", "default"))) void sine_block(const float *__restrict phase,
                                                                   float *__restrict out, int n)
{
#pragma omp simd
  for (int k = 0; k < n; ++k)
    out[k] = sinf(phase[k]);
}
#else
void sine_block(const float *__restrict phase, float *__restrict out, int n)
{
  for (int k = 0; k < n; ++k)
    out[k] = std::sin(phase[k]);
}
#endif

void synthesise(const float *dphi, float carrier, int offset, int nwave, std::complex<float> *cwave, float *wave,
                int icmplx, const std::complex<float> *ctab)
{
  float phase[block];
  float phi = 0.0f;
  for (int k0 = 0; k0 < nwave; k0 += block) {
    const int n = nwave - k0 < block ? nwave - k0 : block;
    const float *d = dphi + offset + k0;
    for (int k = 0; k < n; ++k) {
      phase[k] = phi;
      phi = wrapped(phi + (d[k] + carrier));
    }
    if (icmplx == 0) {
      sine_block(phase, wave + k0, n);
    } else if (ctab) {
      for (int k = 0; k < n; ++k) {
        long idx = static_cast<long>(std::floor(65536.0f * phase[k] / twopi));
        idx %= 65536;
        if (idx < 0)
          idx += 65536;
        cwave[k0 + k] = ctab[idx];
      }
    } else {
      for (int k = 0; k < n; ++k)
        cwave[k0 + k] = std::complex<float>(std::cos(phase[k]), std::sin(phase[k]));
    }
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
    float *__restrict d = dphi.data() + ib;
#pragma omp simd
    for (int m = 0; m < 3 * nsps; ++m)
      d[m] += a * pulse[m];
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

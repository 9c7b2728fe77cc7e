// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/gfsk_synth.h"
#include "lib/contract.h"

#include "lib/txdata.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

// Where glibc's vector math library is at hand (x86-64), the sines are taken
// four or eight at a time.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__GLIBC__)
#define KOVA_VECTOR_SINE 1
#else
#define KOVA_VECTOR_SINE 0
#endif

#if KOVA_VECTOR_SINE
// glibc's libmvec provides sinf for 4 and 8 lanes (within 4 ulp); declaring
// sinf a SIMD function lets a vectorised loop call those variants. glibc's
// own headers declare them only under -ffast-math, which would also loosen
// the phase recursion.
extern "C" {
#pragma omp declare simd notinbranch
float sinf(float) throw();
}
#endif

namespace gfsk_synth
{

  namespace
  {
    constexpr float twopi = 6.2831855f;
    constexpr int block = 2048;

    // fmod(phi, 2 pi), the reduction of the phase after every step. The phase
    // moves by well under 2 pi per sample, so it is at most one period outside
    // (-2 pi, 2 pi), where the remainder is phi -+ 2 pi exactly (Sterbenz): the
    // subtraction keeps the serial chain of the recursion short.
    inline float wrapped(float phi)
    {
      if (__builtin_expect(std::fabs(phi) < twopi, 1))
        return phi;
      if (phi >= twopi && phi < 2.0f * twopi)
        return phi - twopi;
      if (phi <= -twopi && phi > -2.0f * twopi)
        return phi + twopi;
      return std::fmod(phi, twopi);
    }

#if KOVA_VECTOR_SINE
// The AVX2 clone is chosen at load time on processors that have it. Not under
// ThreadSanitizer: the clone resolver runs while the program is being loaded,
// before the sanitizer's runtime is up, and its instrumented entry crashes.
#if defined(__SANITIZE_THREAD__)
#define KOVA_SINE_CLONES
#else
#define KOVA_SINE_CLONES __attribute__((target_clones("avx2", "default")))
#endif
    KOVA_SINE_CLONES void sines(const float *__restrict phase, float *__restrict out, int n)
    {
#pragma omp simd
      for (int k = 0; k < n; ++k)
        out[k] = sinf(phase[k]);
    }
#else
    void sines(const float *__restrict phase, float *__restrict out, int n)
    {
      for (int k = 0; k < n; ++k)
        out[k] = std::sin(phase[k]);
    }
#endif

    // Phase increments i0 .. i0+n-1 without the carrier. Each element gets the
    // symbols in ascending order, then the held last symbol, then the held first
    // one: the order in which one pass over the whole array adds them.
    void increments(const Shape &s, int i0, int n, float *d)
    {
      std::fill(d, d + n, 0.0f);
      const int i1 = i0 + n;
      const int span = 3 * s.nsps;
      const int jlo = std::max(0, i0 / s.nsps - 2);
      const int jhi = std::min(s.nsym - 1, (i1 - 1) / s.nsps);
      for (int j = jlo; j <= jhi; ++j) {
        const int b = j * s.nsps;
        const int lo = std::max(i0, b);
        const int hi = std::min(i1, b + span);
        const float a = s.dphi_peak * static_cast<float>(s.itone[j]);
        float *__restrict out = d + (lo - i0);
        const float *__restrict p = s.pulse + (lo - b);
#pragma omp simd
        for (int m = 0; m < hi - lo; ++m)
          out[m] += a * p[m];
      }
      if (!s.extend_ends)
        return;
      auto hold = [&](int start, float a, const float *p) {
        const int lo = std::max(i0, start);
        const int hi = std::min(i1, start + 2 * s.nsps);
        for (int i = lo; i < hi; ++i)
          d[i - i0] += a * p[i - start];
      };
      hold(s.nsym * s.nsps, s.dphi_peak * static_cast<float>(s.itone[s.nsym - 1]), s.pulse);
      hold(0, s.dphi_peak * static_cast<float>(s.itone[0]), s.pulse + s.nsps);
    }

    template <typename T>
    void ramps(const Shape &s, int k0, int n, T *out)
    {
      auto apply = [&](int start, bool up) {
        const int lo = std::max(k0, start);
        const int hi = std::min(k0 + n, start + s.nramp);
        for (int e = lo; e < hi; ++e) {
          const float x = twopi * static_cast<float>(e - start) / static_cast<float>(2 * s.nramp);
          out[e - k0] *= up ? (1.0f - std::cos(x)) / 2.0f : (1.0f + std::cos(x)) / 2.0f;
        }
      };
      apply(0, true);
      apply(s.ramp_down, false);
    }

    bool inside_foxcom(const float *out)
    {
      return out >= foxcom && out < foxcom + kova::foxcom_size;
    }
  }

  void synthesise(const Shape &s, int nwave, std::complex<float> *cwave, float *wave, int icmplx,
                  const std::complex<float> *ctab)
  {
    const bool fox = icmplx == 0 && inside_foxcom(wave);
    if (fox && nwave > foxcom + kova::foxcom_size - wave)
      contract_broken("gfsk_synth", "waveform longer than foxcom");

    float d[block], phase[block], staged[block];
    float phi = 0.0f;
    for (int k0 = 0; k0 < nwave; k0 += block) {
      const int n = std::min(block, nwave - k0);
      increments(s, s.first_increment + k0, n, d);
      for (int k = 0; k < n; ++k) {
        phase[k] = phi;
        phi = wrapped(phi + (d[k] + s.carrier));
      }
      if (icmplx == 0) {
        // foxcom is read by the players on other threads: each block is
        // written there whole, under their lock.
        float *out = fox ? staged : wave + k0;
        sines(phase, out, n);
        ramps(s, k0, n, out);
        if (fox) {
          std::lock_guard<std::mutex> lock(foxcom_mutex());
          std::memcpy(wave + k0, staged, sizeof(float) * static_cast<std::size_t>(n));
        }
        continue;
      }
      std::complex<float> *out = cwave + k0;
      for (int k = 0; k < n; ++k) {
        if (ctab) {
          long idx = static_cast<long>(std::floor(65536.0f * phase[k] / twopi));
          idx %= 65536;
          if (idx < 0)
            idx += 65536;
          out[k] = ctab[idx];
        } else {
          out[k] = std::complex<float>(std::cos(phase[k]), std::sin(phase[k]));
        }
      }
      ramps(s, k0, n, out);
    }
  }

}  // namespace gfsk_synth

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144_sync.h"

#include <omp.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/msk144/msk144_codec.h"

using msk144::cfloat;

namespace msk144
{
  std::array<float, 12> bit_pulse()
  {
    std::array<float, 12> pp {};
    for (int i = 0; i < 12; ++i)
      pp[static_cast<std::size_t>(i)] =
          static_cast<float>(std::sin(static_cast<float>(i) * static_cast<float>(M_PI) / 12.0f));
    return pp;
  }

  std::array<cfloat, sync_len> sync_waveform(const std::array<std::uint8_t, 8> &word)
  {
    const std::array<float, 12> pp = bit_pulse();
    float s[8];
    for (int i = 0; i < 8; ++i)
      s[i] = 2.0f * word[static_cast<std::size_t>(i)] - 1.0f;
    std::array<cfloat, sync_len> cb {};
    // Seven blocks of half a pulse: the quadrature part carries the odd bits,
    // the in-phase part the even ones, offset by half a pulse; the first and
    // the last pulse are cut in half.
    for (int b = 0; b < 7; ++b)
      for (int u = 0; u < 6; ++u) {
        const float im =
            s[2 * ((b + 1) / 2)] * pp[static_cast<std::size_t>(b % 2 == 0 ? 6 + u : u)];
        const float re = s[2 * (b / 2) + 1] * pp[static_cast<std::size_t>(b % 2 == 0 ? u : 6 + u)];
        cb[static_cast<std::size_t>(6 * b + u)] = cfloat(re, im);
      }
    return cb;
  }

  namespace
  {
    struct SyncTables
    {
      std::array<cfloat, sync_len> cb144 = sync_waveform(s8);
      std::array<cfloat, sync_len> cb40 = sync_waveform(s8r);
    };

    const SyncTables &sync_tables()
    {
      static const SyncTables t;
      return t;
    }

    // Lags of the sync correlation computed together.
    constexpr int corr_block = 16;

    // The sync correlation at corr_block lags from x, y on: every lag sums
    // its taps in order, as the plain loop does, with the partial sums kept
    // in registers.
    void correlate_block(const float *a, const float *b, const float *x, const float *y, float *re,
                         float *im)
    {
#if defined(__SSE__)
      __m128 r[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
      __m128 q[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
      for (int k = 0; k < sync_len; ++k) {
        const __m128 ak = _mm_set1_ps(a[k]);
        const __m128 bk = _mm_set1_ps(b[k]);
        for (int v = 0; v < 4; ++v) {
          const __m128 xv = _mm_loadu_ps(x + k + 4 * v);
          const __m128 yv = _mm_loadu_ps(y + k + 4 * v);
          r[v] = _mm_add_ps(r[v], _mm_add_ps(_mm_mul_ps(ak, xv), _mm_mul_ps(bk, yv)));
          q[v] = _mm_add_ps(q[v], _mm_sub_ps(_mm_mul_ps(bk, xv), _mm_mul_ps(ak, yv)));
        }
      }
      for (int v = 0; v < 4; ++v) {
        _mm_storeu_ps(re + 4 * v, r[v]);
        _mm_storeu_ps(im + 4 * v, q[v]);
      }
#else
      float accr[corr_block] = {};
      float acci[corr_block] = {};
      for (int k = 0; k < sync_len; ++k)
        for (int t = 0; t < corr_block; ++t) {
          accr[t] += a[k] * x[k + t] + b[k] * y[k + t];
          acci[t] += b[k] * x[k + t] - a[k] * y[k + t];
        }
      std::copy(accr, accr + corr_block, re);
      std::copy(acci, acci + corr_block, im);
#endif
    }

    // The frame sum, its sync correlation at every lag and the metric of one
    // trial frequency; shared by both frame lengths.
    template <int N, int SyncSep>
    void freq_search(const cfloat *signal, float centre, int first, int last, float step,
                     int nframes, const int *navmask, const cfloat *cb, cfloat *work,
                     float &best_metric, float &best_offset, cfloat *best_sum, float *best_mag,
                     float scale_div)
    {
      best_metric = 0.0f;
      best_offset = 0.0f;
      std::fill(best_sum, best_sum + N, cfloat(0.0f, 0.0f));
      std::fill(best_mag, best_mag + N, 0.0f);
      int navg = 0;
      for (int i = 0; i < nframes; ++i)
        navg += navmask[i];
      if (navg <= 0 || last < first)
        return;
      const float scale = 1.0f / (std::sqrt(static_cast<float>(navg)) * scale_div);
      float a[sync_len];
      float b[sync_len];
      for (int k = 0; k < sync_len; ++k) {
        a[k] = cb[k].real();
        b[k] = cb[k].imag();
      }
      // The trial frequencies go through the frames a few at a time: each
      // keeps its own phasor, advanced in double precision exactly as tweak1
      // advances it, so the frame sums are tweak1's to the last bit, while
      // the serial recursions of neighbouring frequencies overlap in time.
      static_cast<void>(work);
      constexpr int lanes = 4;
      std::vector<cfloat> sums(static_cast<std::size_t>(lanes) * N);
      std::vector<float> x(N + sync_len);
      std::vector<float> y(N + sync_len);
      std::vector<float> re(N);
      std::vector<float> im(N);
      for (int m0 = first; m0 <= last; m0 += lanes) {
        const int active = std::min(lanes, last - m0 + 1);
        double wr[lanes];
        double wi[lanes];
        double ar[lanes];
        double ai[lanes];
        float offsets[lanes];
        for (int l = 0; l < lanes; ++l) {
          // Lanes past the last frequency repeat it and are not looked at.
          offsets[l] = static_cast<float>(m0 + std::min(l, active - 1)) * step;
          const float f = -(centre + offsets[l]);
          const float phi = static_cast<float>(2.0 * M_PI * static_cast<double>(f) / 12000.0);
          wr[l] = static_cast<double>(std::cos(phi));
          wi[l] = static_cast<double>(std::sin(phi));
          ar[l] = 1.0;
          ai[l] = 0.0;
        }
        std::fill(sums.begin(), sums.end(), cfloat(0.0f, 0.0f));
        for (int i = 0; i < nframes; ++i) {
          const cfloat *in = signal + static_cast<std::ptrdiff_t>(i) * N;
          if (navmask[i] != 1) {
            // The phasors still turn through a frame left out of the sum.
            for (int j = 0; j < N; ++j)
              for (int l = 0; l < lanes; ++l) {
                const double r = ar[l] * wr[l] - ai[l] * wi[l];
                const double q = ar[l] * wi[l] + ai[l] * wr[l];
                ar[l] = r;
                ai[l] = q;
              }
            continue;
          }
          for (int j = 0; j < N; ++j) {
            const float xr = in[j].real();
            const float xi = in[j].imag();
            for (int l = 0; l < lanes; ++l) {
              const double r = ar[l] * wr[l] - ai[l] * wi[l];
              const double q = ar[l] * wi[l] + ai[l] * wr[l];
              ar[l] = r;
              ai[l] = q;
              const float pr = static_cast<float>(r);
              const float pi = static_cast<float>(q);
              sums[static_cast<std::size_t>(l * N + j)] +=
                  cfloat(xr * pr - xi * pi, xr * pi + xi * pr);
            }
          }
        }
        for (int l = 0; l < active; ++l) {
          const int m = m0 + l;
          const float offset = offsets[l];
          const cfloat *sum = sums.data() + static_cast<std::ptrdiff_t>(l) * N;
          // The periodic extension, with both sync words of a frame added.
          for (int j = 0; j < N + sync_len; ++j) {
            cfloat u = sum[j % N];
            if (SyncSep > 0)
              u += sum[(j + SyncSep) % N];
            x[static_cast<std::size_t>(j)] = u.real();
            y[static_cast<std::size_t>(j)] = u.imag();
          }
          // The correlation, lag by lag in blocks held in registers; each
          // lag still sums its taps in order, so the values are the same.
          static_assert(N % corr_block == 0, "whole blocks of lags");
          for (int d0 = 0; d0 < N; d0 += corr_block)
            correlate_block(a, b, x.data() + d0, y.data() + d0, re.data() + d0, im.data() + d0);
          // The square root is monotonic: the largest magnitude is the root
          // of the largest square, and only the best trial keeps them all.
          bool finite = true;
          float peak2 = 0.0f;
          for (int d = 0; d < N; ++d) {
            const float r = re[static_cast<std::size_t>(d)];
            const float i = im[static_cast<std::size_t>(d)];
            const float v2 = r * r + i * i;
            if (!std::isfinite(v2))
              finite = false;
            else if (v2 > peak2)
              peak2 = v2;
          }
          if (!finite)
            continue;
          const float peak = std::sqrt(peak2);
          const float metric = peak * scale;
          if (std::isfinite(metric) && (m == first || metric > best_metric)) {
            best_metric = metric;
            best_offset = offset;
            std::copy(sum, sum + N, best_sum);
            for (int d = 0; d < N; ++d) {
              const float r = re[static_cast<std::size_t>(d)];
              const float i = im[static_cast<std::size_t>(d)];
              best_mag[d] = std::sqrt(r * r + i * i);
            }
          }
        }
      }
    }

    // Trial frequencies x frames below which the search stays on one thread.
    constexpr int min_parallel_work = 128;

    struct WorkerResult
    {
      float metric = 0.0f;
      float offset = 0.0f;
      std::vector<cfloat> sum;
      std::vector<float> mag;
    };

    template <int N, int SyncSep>
    void sync_search(const cfloat *signal, int nframes, int ntol, float deltaf, const int *navmask,
                     int npeaks, float centre, float &fest, int *npklocs, int &success,
                     float &metric, cfloat *frame_sum, const cfloat *cb, int max_workers,
                     float scale_div)
    {
      const int nstep = static_cast<int>(std::lround(static_cast<float>(ntol) / deltaf));
      constexpr int slots = 8;
      const int workers = std::max(1, std::min(omp_get_max_threads(), max_workers));
      const std::size_t slot_size = static_cast<std::size_t>(std::max(nframes, 0)) * N;
      std::vector<cfloat> work(slots * slot_size);
      std::vector<WorkerResult> results(slots);
      for (WorkerResult &r : results) {
        r.sum.assign(N, cfloat(0.0f, 0.0f));
        r.mag.assign(N, 0.0f);
      }
      const int chunk = (2 * nstep + 1) / workers;
      // Every worker index runs exactly once whatever team size the runtime
      // grants, so the chunking does not depend on it. A small grid (the
      // burst searches: nine trial frequencies over three frames) costs less
      // than waking the team, above all on a busy machine, so its chunks run
      // one after the other on this thread; the result is the same.
      const bool parallel = (2 * nstep + 1) * nframes >= min_parallel_work;
#pragma omp parallel for num_threads(workers) schedule(static, 1) if (parallel)
      for (int w = 0; w < workers; ++w) {
        const int first = chunk * w - nstep;
        const int last = w == workers - 1 ? nstep : chunk * (w + 1) - nstep - 1;
        WorkerResult &r = results[static_cast<std::size_t>(w)];
        freq_search<N, SyncSep>(signal, centre, first, last, deltaf, nframes, navmask, cb,
                                work.data() + static_cast<std::size_t>(w) * slot_size, r.metric,
                                r.offset, r.sum.data(), r.mag.data(), scale_div);
      }
      int held = 0;
      for (int w = 1; w < workers; ++w)
        if (results[static_cast<std::size_t>(w)].metric >
            results[static_cast<std::size_t>(held)].metric)
          held = w;
      const WorkerResult &best = results[static_cast<std::size_t>(held)];
      metric = best.metric;
      fest = centre + best.offset;
      std::copy(best.sum.begin(), best.sum.end(), frame_sum);
      std::vector<float> x = best.mag;
      for (int p = 0; p < npeaks; ++p) {
        int lag = 0;
        bool any = false;
        for (int d = 0; d < N; ++d) {
          const float v = x[static_cast<std::size_t>(d)];
          if (std::isnan(v))
            continue;
          if (!any || v > x[static_cast<std::size_t>(lag)]) {
            lag = d;
            any = true;
          }
        }
        const int loc = lag + 1;
        npklocs[p] = loc;
        // Centred on loc, one above the peak's own lag.
        for (int d = std::max(0, loc - 7); d <= std::min(N - 1, loc + 7); ++d)
          x[static_cast<std::size_t>(d)] = 0.0f;
      }
      success = metric >= sync_threshold ? 1 : 0;
    }
  }
}

void tweak1(const cfloat *in, int n, float f, cfloat *out)
{
  const float phi = static_cast<float>(2.0 * M_PI * static_cast<double>(f) / 12000.0);
  const double wr = static_cast<double>(std::cos(phi));
  const double wi = static_cast<double>(std::sin(phi));
  // The products are written out: the same arithmetic as the complex type's
  // operators for finite values, without their checks for infinities, which
  // keep the loop from being vectorised. The accumulator recursion itself is
  // serial by definition.
  double ar = 1.0;
  double ai = 0.0;
  for (int j = 0; j < n; ++j) {
    const double r = ar * wr - ai * wi;
    const double i = ar * wi + ai * wr;
    ar = r;
    ai = i;
    const float pr = static_cast<float>(ar);
    const float pi = static_cast<float>(ai);
    const float xr = in[j].real();
    const float xi = in[j].imag();
    out[j] = cfloat(xr * pr - xi * pi, xr * pi + xi * pr);
  }
}

void msk144_freq_search(const cfloat *signal, float centre, int first, int last, float step,
                        int nframes, const int *navmask, const cfloat *cb, cfloat *work,
                        float &best_metric, float &best_offset, cfloat *best_sum, float *best_mag)
{
  msk144::freq_search<msk144::frame144, 336>(signal, centre, first, last, step, nframes, navmask,
                                             cb, work, best_metric, best_offset, best_sum, best_mag,
                                             48.0f);
}

void msk40_freq_search(const cfloat *signal, float centre, int first, int last, float step,
                       int nframes, const int *navmask, const cfloat *cb, cfloat *work,
                       float &best_metric, float &best_offset, cfloat *best_sum, float *best_mag)
{
  msk144::freq_search<msk144::frame40, 0>(signal, centre, first, last, step, nframes, navmask, cb,
                                          work, best_metric, best_offset, best_sum, best_mag,
                                          24.0f);
}

void msk144sync(const cfloat *signal, int nframes, int ntol, float deltaf, const int *navmask,
                int npeaks, float centre, float &fest, int *npklocs, int &success, float &metric,
                cfloat *frame_sum)
{
  msk144::sync_search<msk144::frame144, 336>(signal, nframes, ntol, deltaf, navmask, npeaks, centre,
                                             fest, npklocs, success, metric, frame_sum,
                                             msk144::sync_tables().cb144.data(), 4, 48.0f);
}

void msk40sync(const cfloat *signal, int nframes, int ntol, float deltaf, const int *navmask,
               int npeaks, float centre, float &fest, int *npklocs, int &success, cfloat *frame_sum)
{
  float metric = 0.0f;
  msk144::sync_search<msk144::frame40, 0>(signal, nframes, ntol, deltaf, navmask, npeaks, centre,
                                          fest, npklocs, success, metric, frame_sum,
                                          msk144::sync_tables().cb40.data(), 8, 24.0f);
}

float msk_peak_offset(const cfloat *s, int n, int k)
{
  if (k < 2 || k > n - 1)
    return 0.0f;
  const cfloat left = s[k - 2];
  const cfloat mid = s[k - 1];
  const cfloat right = s[k];
  const float m = std::max({std::abs(left), std::abs(mid), std::abs(right)});
  if (!(m > 0.0f))
    return 0.0f;
  const cfloat d = 2.0f * mid - left - right;
  if (std::abs(d) <= m * 1.1920929e-7f)
    return 0.0f;
  const cfloat num = left - right;
  // Real part of num / d by Smith's method.
  float q = 0.0f;
  if (std::fabs(d.real()) >= std::fabs(d.imag())) {
    const float r = d.imag() / d.real();
    const float den = d.real() + d.imag() * r;
    q = (num.real() + num.imag() * r) / den;
  } else {
    const float r = d.real() / d.imag();
    const float den = d.real() * r + d.imag();
    q = (num.real() * r + num.imag()) / den;
  }
  return std::isfinite(q) ? -q : 0.0f;
}

void msk_clip_spectrum_window(int n, double low, double high, int &first, int &last, bool &valid)
{
  first = 1;
  last = 0;
  valid = false;
  if (n <= 0 || !std::isfinite(low) || !std::isfinite(high) || low > high || high < 0.5 ||
      low >= n + 0.5)
    return;
  first = static_cast<int>(std::lround(std::max(std::min(low, static_cast<double>(n)), 1.0)));
  last = static_cast<int>(std::lround(std::max(std::min(high, static_cast<double>(n)), 1.0)));
  valid = first <= last;
  if (!valid) {
    first = 1;
    last = 0;
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144_sync.h"

#include <omp.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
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

    // Exact trial frequencies: the frame sum of each step from the signal
    // turned as tweak1 turns it, its sync correlation at every lag and its
    // metric; steps are taken in the order given (ascending), a step being
    // kept when it is the search's first or beats the best so far. The
    // trial frequencies go through the frames a few at a time: each keeps its
    // own phasor, advanced in double precision exactly as tweak1 advances
    // it, so the frame sums are tweak1's to the last bit, while the serial
    // recursions of neighbouring frequencies overlap in time. finite, when
    // given, tells for each step whether its correlation was finite.
    template <int N, int SyncSep>
    void exact_steps(const cfloat *signal, float centre, float step, int nframes,
                     const int *navmask, const cfloat *cb, float scale, const int *steps, int count,
                     int first, float &best_metric, float &best_offset, cfloat *best_sum,
                     float *best_mag, bool *finite_of_step)
    {
      float a[sync_len];
      float b[sync_len];
      for (int k = 0; k < sync_len; ++k) {
        a[k] = cb[k].real();
        b[k] = cb[k].imag();
      }
      // Frames after the last one summed add nothing: their turn is not
      // needed.
      int frames = 0;
      for (int i = 0; i < nframes; ++i)
        if (navmask[i] == 1)
          frames = i + 1;
      constexpr int lanes = 4;
      std::vector<cfloat> sums(static_cast<std::size_t>(lanes) * N);
      std::vector<float> x(N + sync_len);
      std::vector<float> y(N + sync_len);
      std::vector<float> re(N);
      std::vector<float> im(N);
      for (int g = 0; g < count; g += lanes) {
        const int active = std::min(lanes, count - g);
        double wr[lanes];
        double wi[lanes];
        double ar[lanes];
        double ai[lanes];
        float offsets[lanes];
        for (int l = 0; l < lanes; ++l) {
          // Lanes past the last step repeat it and are not looked at.
          offsets[l] = static_cast<float>(steps[g + std::min(l, active - 1)]) * step;
          const float f = -(centre + offsets[l]);
          const float phi = static_cast<float>(2.0 * M_PI * static_cast<double>(f) / 12000.0);
          wr[l] = static_cast<double>(std::cos(phi));
          wi[l] = static_cast<double>(std::sin(phi));
          ar[l] = 1.0;
          ai[l] = 0.0;
        }
        std::fill(sums.begin(), sums.end(), cfloat(0.0f, 0.0f));
        for (int i = 0; i < frames; ++i) {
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
          const int m = steps[g + l];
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
          if (finite_of_step)
            finite_of_step[g + l] = finite;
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

    int summed_frames(int nframes, const int *navmask)
    {
      int navg = 0;
      for (int i = 0; i < nframes; ++i)
        navg += navmask[i];
      return navg;
    }

    float metric_scale(int navg, float scale_div)
    {
      return 1.0f / (std::sqrt(static_cast<float>(navg)) * scale_div);
    }

    // Every step from first to last, exactly.
    template <int N, int SyncSep>
    void freq_search(const cfloat *signal, float centre, int first, int last, float step,
                     int nframes, const int *navmask, const cfloat *cb, float &best_metric,
                     float &best_offset, cfloat *best_sum, float *best_mag, float scale_div)
    {
      best_metric = 0.0f;
      best_offset = 0.0f;
      std::fill(best_sum, best_sum + N, cfloat(0.0f, 0.0f));
      std::fill(best_mag, best_mag + N, 0.0f);
      const int navg = summed_frames(nframes, navmask);
      if (navg <= 0 || last < first)
        return;
      std::vector<int> steps(static_cast<std::size_t>(last - first + 1));
      for (std::size_t s = 0; s < steps.size(); ++s)
        steps[s] = first + static_cast<int>(s);
      exact_steps<N, SyncSep>(signal, centre, step, nframes, navmask, cb,
                              metric_scale(navg, scale_div), steps.data(),
                              static_cast<int>(steps.size()), first, best_metric, best_offset,
                              best_sum, best_mag, nullptr);
    }

    // The sync waveform seen as seven blocks of six samples whose in-phase
    // and quadrature parts are each one half of the bit pulse with a sign, as
    // sync_waveform builds it. The correlation then splits into four 6-tap
    // filters shared by all lags and a sum of seven terms per lag, under a
    // third of the multiplications of the 42 taps.
    struct SyncShape
    {
      bool ok = false;
      float half[2][6] = {};
      int re_half[7] = {};
      float re_sign[7] = {};
      int im_half[7] = {};
      float im_sign[7] = {};
      float abs_sum = 0.0f;  // sum of |in-phase| + |quadrature| over the taps
    };

    bool match_half(const float *v, const float (&half)[2][6], int &which, float &sign)
    {
      for (int h = 0; h < 2; ++h)
        for (float s : {1.0f, -1.0f}) {
          bool same = true;
          for (int u = 0; u < 6 && same; ++u)
            same = v[u] == s * half[h][u];
          if (same) {
            which = h;
            sign = s;
            return true;
          }
        }
      return false;
    }

    SyncShape shape_of(const cfloat *cb)
    {
      SyncShape s;
      const std::array<float, 12> pp = bit_pulse();
      for (int u = 0; u < 6; ++u) {
        s.half[0][u] = pp[static_cast<std::size_t>(u)];
        s.half[1][u] = pp[static_cast<std::size_t>(6 + u)];
      }
      for (int bl = 0; bl < 7; ++bl) {
        float re[6];
        float im[6];
        for (int u = 0; u < 6; ++u) {
          re[u] = cb[6 * bl + u].real();
          im[u] = cb[6 * bl + u].imag();
          s.abs_sum += std::fabs(re[u]) + std::fabs(im[u]);
        }
        if (!match_half(re, s.half, s.re_half[bl], s.re_sign[bl]) ||
            !match_half(im, s.half, s.im_half[bl], s.im_sign[bl]))
          return s;
      }
      s.ok = true;
      return s;
    }

    const SyncShape &shape144()
    {
      static const SyncShape s = shape_of(sync_tables().cb144.data());
      return s;
    }

    const SyncShape &shape40()
    {
      static const SyncShape s = shape_of(sync_tables().cb40.data());
      return s;
    }

    // The frames a search sums, split into in-phase and quadrature rows, and
    // a bound on the parts of any frame sum with both its sync words added.
    template <int N, int SyncSep>
    struct SummedFrames
    {
      std::vector<int> index;
      std::vector<float> re;
      std::vector<float> im;
      float bound = 0.0f;

      SummedFrames(const cfloat *signal, int nframes, const int *navmask)
      {
        for (int i = 0; i < nframes; ++i)
          if (navmask[i] == 1)
            index.push_back(i);
        re.resize(index.size() * N);
        im.resize(index.size() * N);
        std::vector<float> abs(N, 0.0f);
        for (std::size_t p = 0; p < index.size(); ++p)
          for (int j = 0; j < N; ++j) {
            const cfloat v = signal[static_cast<std::ptrdiff_t>(index[p]) * N + j];
            re[p * N + static_cast<std::size_t>(j)] = v.real();
            im[p * N + static_cast<std::size_t>(j)] = v.imag();
            abs[static_cast<std::size_t>(j)] += std::fabs(v.real()) + std::fabs(v.imag());
          }
        for (int j = 0; j < N; ++j) {
          float v = abs[static_cast<std::size_t>(j)];
          if (SyncSep > 0)
            v += abs[static_cast<std::size_t>((j + SyncSep) % N)];
          // A non-finite sample makes the bound non-finite.
          bound = std::isfinite(v) ? std::max(bound, v) : v;
          if (!std::isfinite(bound))
            break;
        }
      }
    };

    // Scratch rows of one screening worker.
    template <int N, int SyncSep>
    struct ScreenRows
    {
      static constexpr int ext = N + SyncSep + 48;
      static constexpr int span = N + 40;
      alignas(16) float rho_r[N];
      alignas(16) float rho_i[N];
      alignas(16) float e_r[ext];
      alignas(16) float e_i[ext];
      alignas(16) float u_r[N + 48];
      alignas(16) float u_i[N + 48];
      alignas(16) float f_a[2][span];
      alignas(16) float f_c[2][span];
      alignas(16) float f_an[2][span];  // the same negated
      alignas(16) float f_cn[2][span];
      std::vector<float> frame_r;
      std::vector<float> frame_i;
    };

    // The largest correlation magnitude of one trial frequency in plain
    // single precision: the phasor of sample j of frame i taken as the
    // phasor of sample j times the i-th power of that of a whole frame, and
    // the correlation through the shape's filters. It differs from the exact
    // search by rounding only; non-finite when the correlation is.
    template <int N, int SyncSep>
    float screen_peak(const SummedFrames<N, SyncSep> &frames, const SyncShape &shape, float centre,
                      float offset, ScreenRows<N, SyncSep> &w)
    {
      static_assert(N % 16 == 0, "whole blocks of phasors");
      const float f = -(centre + offset);
      const float phi = static_cast<float>(2.0 * M_PI * static_cast<double>(f) / 12000.0);
      const double wr = static_cast<double>(std::cos(phi));
      const double wi = static_cast<double>(std::sin(phi));
      double pr[16];
      double pi[16];
      pr[0] = wr;
      pi[0] = wi;
      for (int t = 1; t < 16; ++t) {
        pr[t] = pr[t - 1] * wr - pi[t - 1] * wi;
        pi[t] = pr[t - 1] * wi + pi[t - 1] * wr;
      }
      double br = 1.0;
      double bi = 0.0;
#if defined(__SSE__)
      // Within a block of 16 the phasors are formed in single precision from
      // the block's own, which the double recursion carries.
      float qr[16];
      float qi[16];
      for (int t = 0; t < 16; ++t) {
        qr[t] = static_cast<float>(pr[t]);
        qi[t] = static_cast<float>(pi[t]);
      }
#endif
      for (int j0 = 0; j0 < N; j0 += 16) {
#if defined(__SSE__)
        const __m128 bfr = _mm_set1_ps(static_cast<float>(br));
        const __m128 bfi = _mm_set1_ps(static_cast<float>(bi));
        for (int t = 0; t < 16; t += 4) {
          const __m128 vr = _mm_loadu_ps(qr + t);
          const __m128 vi = _mm_loadu_ps(qi + t);
          _mm_store_ps(w.rho_r + j0 + t, _mm_sub_ps(_mm_mul_ps(bfr, vr), _mm_mul_ps(bfi, vi)));
          _mm_store_ps(w.rho_i + j0 + t, _mm_add_ps(_mm_mul_ps(bfr, vi), _mm_mul_ps(bfi, vr)));
        }
#else
        for (int t = 0; t < 16; ++t) {
          w.rho_r[j0 + t] = static_cast<float>(br * pr[t] - bi * pi[t]);
          w.rho_i[j0 + t] = static_cast<float>(br * pi[t] + bi * pr[t]);
        }
#endif
        const double r = br * pr[15] - bi * pi[15];
        bi = br * pi[15] + bi * pr[15];
        br = r;
      }
      // (br, bi) now turns a whole frame: the phasor of each summed frame.
      const std::size_t nf = frames.index.size();
      w.frame_r.resize(nf);
      w.frame_i.resize(nf);
      double fr = 1.0;
      double fi = 0.0;
      int at = 0;
      for (std::size_t p = 0; p < nf; ++p) {
        for (; at < frames.index[p]; ++at) {
          const double r = fr * br - fi * bi;
          fi = fr * bi + fi * br;
          fr = r;
        }
        w.frame_r[p] = static_cast<float>(fr);
        w.frame_i[p] = static_cast<float>(fi);
      }
      constexpr int ext = ScreenRows<N, SyncSep>::ext;
      constexpr int span = ScreenRows<N, SyncSep>::span;
      static_assert(ext % 4 == 0 && span % 4 == 0, "whole vectors");
#if defined(__SSE__)
      for (int j = 0; j < N; j += 4) {
        __m128 tr = _mm_setzero_ps();
        __m128 ti = _mm_setzero_ps();
        for (std::size_t p = 0; p < nf; ++p) {
          const __m128 cr = _mm_set1_ps(w.frame_r[p]);
          const __m128 ci = _mm_set1_ps(w.frame_i[p]);
          const __m128 xr = _mm_loadu_ps(frames.re.data() + p * N + j);
          const __m128 xi = _mm_loadu_ps(frames.im.data() + p * N + j);
          tr = _mm_add_ps(tr, _mm_sub_ps(_mm_mul_ps(cr, xr), _mm_mul_ps(ci, xi)));
          ti = _mm_add_ps(ti, _mm_add_ps(_mm_mul_ps(cr, xi), _mm_mul_ps(ci, xr)));
        }
        const __m128 rr = _mm_load_ps(w.rho_r + j);
        const __m128 ri = _mm_load_ps(w.rho_i + j);
        _mm_store_ps(w.e_r + j, _mm_sub_ps(_mm_mul_ps(rr, tr), _mm_mul_ps(ri, ti)));
        _mm_store_ps(w.e_i + j, _mm_add_ps(_mm_mul_ps(rr, ti), _mm_mul_ps(ri, tr)));
      }
#else
      for (int j = 0; j < N; ++j) {
        float tr = 0.0f;
        float ti = 0.0f;
        for (std::size_t p = 0; p < nf; ++p) {
          const float xr = frames.re[p * N + static_cast<std::size_t>(j)];
          const float xi = frames.im[p * N + static_cast<std::size_t>(j)];
          tr += w.frame_r[p] * xr - w.frame_i[p] * xi;
          ti += w.frame_r[p] * xi + w.frame_i[p] * xr;
        }
        w.e_r[j] = w.rho_r[j] * tr - w.rho_i[j] * ti;
        w.e_i[j] = w.rho_r[j] * ti + w.rho_i[j] * tr;
      }
#endif
      std::copy_n(w.e_r, ext - N, w.e_r + N);
      std::copy_n(w.e_i, ext - N, w.e_i + N);
      for (int t = 0; t < N + 48; ++t) {
        w.u_r[t] = SyncSep > 0 ? w.e_r[t] + w.e_r[t + SyncSep] : w.e_r[t];
        w.u_i[t] = SyncSep > 0 ? w.e_i[t] + w.e_i[t + SyncSep] : w.e_i[t];
      }
#if defined(__SSE__)
      for (int t = 0; t < span; t += 4) {
        __m128 a0 = _mm_setzero_ps();
        __m128 a1 = _mm_setzero_ps();
        __m128 c0 = _mm_setzero_ps();
        __m128 c1 = _mm_setzero_ps();
        for (int u = 0; u < 6; ++u) {
          const __m128 h0 = _mm_set1_ps(shape.half[0][u]);
          const __m128 h1 = _mm_set1_ps(shape.half[1][u]);
          const __m128 ur = _mm_loadu_ps(w.u_r + t + u);
          const __m128 ui = _mm_loadu_ps(w.u_i + t + u);
          a0 = _mm_add_ps(a0, _mm_mul_ps(h0, ur));
          a1 = _mm_add_ps(a1, _mm_mul_ps(h1, ur));
          c0 = _mm_add_ps(c0, _mm_mul_ps(h0, ui));
          c1 = _mm_add_ps(c1, _mm_mul_ps(h1, ui));
        }
        const __m128 neg = _mm_set1_ps(-0.0f);
        _mm_store_ps(w.f_a[0] + t, a0);
        _mm_store_ps(w.f_a[1] + t, a1);
        _mm_store_ps(w.f_c[0] + t, c0);
        _mm_store_ps(w.f_c[1] + t, c1);
        _mm_store_ps(w.f_an[0] + t, _mm_xor_ps(a0, neg));
        _mm_store_ps(w.f_an[1] + t, _mm_xor_ps(a1, neg));
        _mm_store_ps(w.f_cn[0] + t, _mm_xor_ps(c0, neg));
        _mm_store_ps(w.f_cn[1] + t, _mm_xor_ps(c1, neg));
      }
      // Each block's four terms as rows that already carry their signs.
      const float *re1[7];
      const float *re2[7];
      const float *im1[7];
      const float *im2[7];
      for (int bl = 0; bl < 7; ++bl) {
        const bool rp = shape.re_sign[bl] > 0.0f;
        const bool ip = shape.im_sign[bl] > 0.0f;
        const int rh = shape.re_half[bl];
        const int ih = shape.im_half[bl];
        re1[bl] = (rp ? w.f_a[rh] : w.f_an[rh]) + 6 * bl;
        re2[bl] = (ip ? w.f_c[ih] : w.f_cn[ih]) + 6 * bl;
        im1[bl] = (ip ? w.f_a[ih] : w.f_an[ih]) + 6 * bl;
        im2[bl] = (rp ? w.f_cn[rh] : w.f_c[rh]) + 6 * bl;
      }
      __m128 top = _mm_setzero_ps();
      __m128 bad = _mm_setzero_ps();
      const __m128 inf = _mm_set1_ps(std::numeric_limits<float>::infinity());
      for (int d = 0; d < N; d += 4) {
        __m128 re = _mm_setzero_ps();
        __m128 im = _mm_setzero_ps();
        for (int bl = 0; bl < 7; ++bl) {
          re = _mm_add_ps(re, _mm_add_ps(_mm_loadu_ps(re1[bl] + d), _mm_loadu_ps(re2[bl] + d)));
          im = _mm_add_ps(im, _mm_add_ps(_mm_loadu_ps(im1[bl] + d), _mm_loadu_ps(im2[bl] + d)));
        }
        const __m128 v2 = _mm_add_ps(_mm_mul_ps(re, re), _mm_mul_ps(im, im));
        bad = _mm_or_ps(bad, _mm_or_ps(_mm_cmpunord_ps(v2, v2), _mm_cmpeq_ps(v2, inf)));
        top = _mm_max_ps(top, v2);
      }
      if (_mm_movemask_ps(bad) != 0)
        return std::numeric_limits<float>::quiet_NaN();
      float lanes[4];
      _mm_storeu_ps(lanes, top);
      const float peak2 = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
      return std::sqrt(peak2);
#else
      // The seven blocks' rows: in-phase and quadrature filtered by the half
      // pulse each part of the block carries.
      const float *ar[7];
      const float *ai[7];
      const float *cr[7];
      const float *ci[7];
      for (int bl = 0; bl < 7; ++bl) {
        ar[bl] = w.f_a[shape.re_half[bl]] + 6 * bl;
        ai[bl] = w.f_a[shape.im_half[bl]] + 6 * bl;
        cr[bl] = w.f_c[shape.re_half[bl]] + 6 * bl;
        ci[bl] = w.f_c[shape.im_half[bl]] + 6 * bl;
      }
      for (int h = 0; h < 2; ++h)
        for (int t = 0; t < span; ++t) {
          float a = 0.0f;
          float c = 0.0f;
          for (int u = 0; u < 6; ++u) {
            a += shape.half[h][u] * w.u_r[t + u];
            c += shape.half[h][u] * w.u_i[t + u];
          }
          w.f_a[h][t] = a;
          w.f_c[h][t] = c;
        }
      float peak2 = 0.0f;
      bool finite = true;
      for (int d = 0; d < N; ++d) {
        float re = 0.0f;
        float im = 0.0f;
        for (int bl = 0; bl < 7; ++bl) {
          re += shape.re_sign[bl] * ar[bl][d] + shape.im_sign[bl] * ci[bl][d];
          im += shape.im_sign[bl] * ai[bl][d] - shape.re_sign[bl] * cr[bl][d];
        }
        const float v2 = re * re + im * im;
        finite = finite && std::isfinite(v2);
        peak2 = std::max(peak2, v2);
      }
      return finite ? std::sqrt(peak2) : std::numeric_limits<float>::quiet_NaN();
#endif
    }

    // Trial frequencies x frames below which the search stays on one thread.
    constexpr int min_parallel_work = 128;

    // Fewest trial frequencies worth screening.
    constexpr int min_screened_steps = 3;

    // The screened and the exact magnitude of a step differ by rounding
    // alone: a few hundred units of the last place of the largest sum of
    // absolute terms the two computations add (the sync taps' absolute sum
    // times the bound of the frame sums' parts). Steps screened further than
    // this below the best one cannot beat it; the rest are searched exactly.
    constexpr float screen_margin = 2e-4f;

    struct WorkerResult
    {
      float metric = 0.0f;
      float offset = 0.0f;
      std::vector<cfloat> sum;
      std::vector<float> mag;
    };

    // The steps of worker w's chunk.
    struct Chunk
    {
      int first;
      int last;
    };

    Chunk chunk_of(int w, int workers, int nstep)
    {
      const int chunk = (2 * nstep + 1) / workers;
      return {chunk * w - nstep, w == workers - 1 ? nstep : chunk * (w + 1) - nstep - 1};
    }

    // The workers' results by screening: every step of the grid screened,
    // then in each chunk only the steps within the margin of the best
    // screened one searched exactly, with the chunk's own first step rule.
    // A chunk with none of them cannot hold the best step and keeps a cleared
    // result, which the combination passes over. False when the screen cannot
    // vouch for its choice (non-finite values, or a close step whose exact
    // correlation is not finite): the caller then searches every step.
    template <int N, int SyncSep>
    bool screened_search(const cfloat *signal, int nframes, int nstep, float deltaf,
                         const int *navmask, float centre, const cfloat *cb, const SyncShape &shape,
                         int workers, bool parallel, float scale,
                         std::vector<WorkerResult> &results)
    {
      const SummedFrames<N, SyncSep> frames(signal, nframes, navmask);
      const float margin = screen_margin * shape.abs_sum * frames.bound;
      if (!std::isfinite(margin))
        return false;
      std::vector<float> screened(static_cast<std::size_t>(2 * nstep + 1));
#pragma omp parallel for num_threads(workers) schedule(static, 1) if (parallel)
      for (int w = 0; w < workers; ++w) {
        const Chunk c = chunk_of(w, workers, nstep);
        if (c.last < c.first)
          continue;
        auto rows = std::make_unique<ScreenRows<N, SyncSep>>();
        for (int m = c.first; m <= c.last; ++m)
          screened[static_cast<std::size_t>(m + nstep)] =
              screen_peak<N, SyncSep>(frames, shape, centre, static_cast<float>(m) * deltaf, *rows);
      }
      float top = -1.0f;
      for (float v : screened)
        if (std::isfinite(v))
          top = std::max(top, v);
      if (top < 0.0f)
        return false;
      std::vector<int> close;
      std::vector<char> finite;
      for (int w = 0; w < workers; ++w) {
        const Chunk c = chunk_of(w, workers, nstep);
        close.clear();
        for (int m = c.first; m <= c.last; ++m) {
          const float v = screened[static_cast<std::size_t>(m + nstep)];
          if (!std::isfinite(v))
            return false;
          if (v >= top - margin)
            close.push_back(m);
        }
        if (close.empty())
          continue;
        std::unique_ptr<bool[]> ok(new bool[close.size()]);
        WorkerResult &r = results[static_cast<std::size_t>(w)];
        exact_steps<N, SyncSep>(signal, centre, deltaf, nframes, navmask, cb, scale, close.data(),
                                static_cast<int>(close.size()), c.first, r.metric, r.offset,
                                r.sum.data(), r.mag.data(), ok.get());
        for (std::size_t s = 0; s < close.size(); ++s)
          if (!ok[s])
            return false;
      }
      return true;
    }

    template <int N, int SyncSep>
    void sync_search(const cfloat *signal, int nframes, int ntol, float deltaf, const int *navmask,
                     int npeaks, float centre, float &fest, int *npklocs, int &success,
                     float &metric, cfloat *frame_sum, const cfloat *cb, const SyncShape &shape,
                     int max_workers, float scale_div)
    {
      const int nstep = static_cast<int>(std::lround(static_cast<float>(ntol) / deltaf));
      constexpr int slots = 8;
      const int workers = std::max(1, std::min(omp_get_max_threads(), max_workers));
      std::vector<WorkerResult> results(slots);
      auto clear = [&results] {
        for (WorkerResult &r : results) {
          r.metric = 0.0f;
          r.offset = 0.0f;
          r.sum.assign(N, cfloat(0.0f, 0.0f));
          r.mag.assign(N, 0.0f);
        }
      };
      clear();
      // Every worker index runs exactly once whatever team size the runtime
      // grants, so the chunking does not depend on it. A small grid (the
      // burst searches: nine trial frequencies over three frames) costs less
      // than waking the team, above all on a busy machine, so its chunks run
      // one after the other on this thread; the result is the same.
      const bool parallel = (2 * nstep + 1) * nframes >= min_parallel_work;
      const int navg = summed_frames(nframes, navmask);
      const bool screened =
          shape.ok && navg > 0 && 2 * nstep + 1 >= min_screened_steps &&
          screened_search<N, SyncSep>(signal, nframes, nstep, deltaf, navmask, centre, cb, shape,
                                      workers, parallel, metric_scale(navg, scale_div), results);
      if (!screened) {
        clear();
#pragma omp parallel for num_threads(workers) schedule(static, 1) if (parallel)
        for (int w = 0; w < workers; ++w) {
          const Chunk c = chunk_of(w, workers, nstep);
          WorkerResult &r = results[static_cast<std::size_t>(w)];
          freq_search<N, SyncSep>(signal, centre, c.first, c.last, deltaf, nframes, navmask, cb,
                                  r.metric, r.offset, r.sum.data(), r.mag.data(), scale_div);
        }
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

// The scratch argument is not needed: each step's frame sum is formed in the
// search's own rows.
void msk144_freq_search(const cfloat *signal, float centre, int first, int last, float step,
                        int nframes, const int *navmask, const cfloat *cb, cfloat * /*work*/,
                        float &best_metric, float &best_offset, cfloat *best_sum, float *best_mag)
{
  msk144::freq_search<msk144::frame144, 336>(signal, centre, first, last, step, nframes, navmask,
                                             cb, best_metric, best_offset, best_sum, best_mag,
                                             48.0f);
}

void msk40_freq_search(const cfloat *signal, float centre, int first, int last, float step,
                       int nframes, const int *navmask, const cfloat *cb, cfloat * /*work*/,
                       float &best_metric, float &best_offset, cfloat *best_sum, float *best_mag)
{
  msk144::freq_search<msk144::frame40, 0>(signal, centre, first, last, step, nframes, navmask, cb,
                                          best_metric, best_offset, best_sum, best_mag, 24.0f);
}

void msk144sync(const cfloat *signal, int nframes, int ntol, float deltaf, const int *navmask,
                int npeaks, float centre, float &fest, int *npklocs, int &success, float &metric,
                cfloat *frame_sum)
{
  msk144::sync_search<msk144::frame144, 336>(
      signal, nframes, ntol, deltaf, navmask, npeaks, centre, fest, npklocs, success, metric,
      frame_sum, msk144::sync_tables().cb144.data(), msk144::shape144(), 4, 48.0f);
}

void msk40sync(const cfloat *signal, int nframes, int ntol, float deltaf, const int *navmask,
               int npeaks, float centre, float &fest, int *npklocs, int &success, cfloat *frame_sum)
{
  float metric = 0.0f;
  msk144::sync_search<msk144::frame40, 0>(
      signal, nframes, ntol, deltaf, navmask, npeaks, centre, fest, npklocs, success, metric,
      frame_sum, msk144::sync_tables().cb40.data(), msk144::shape40(), 8, 24.0f);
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

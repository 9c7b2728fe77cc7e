// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144_spd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/dsp/four2a.h"
#include "lib/dsp/indexx.h"
#include "lib/msk144/msk144_frame.h"

using msk144::cfloat;

namespace
{
  // Sample rate in Hz; bin width is fs/N, about 13.9 Hz for N = 864.
  constexpr double fs = 12000.0;
  constexpr int max_candidates = 5;
  // Each row selects frames of the three-frame stretch around a candidate. navg reports how many
  // were selected.
  const int navpatterns[6][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}};

  // What differs between the two decoders.
  struct Mode
  {
    int n;  // frame length, samples
    int max_steps;
    float pass1;      // least normalised strength
    int ntol_sync;    // Hz
    float step_sync;  // Hz
  };

  struct Candidate
  {
    float ferr;
    int nstart;  // 1-based
    float snr;
  };

  // Raised-cosine ramp from 0 (i = 0) through 0.5 (i = 6). It is applied forwards at the start and
  // reversed at the end of each window.
  std::array<float, 12> taper()
  {
    std::array<float, 12> rcw {};
    for (int i = 0; i < 12; ++i)
      rcw[static_cast<std::size_t>(i)] =
          (1.0f - std::cos(static_cast<float>(i) * static_cast<float>(M_PI) / 12.0f)) / 2.0f;
    return rcw;
  }

  // 1-based range of FFT bins to search and the bin of the nominal line. The defaults, first 1 and
  // last 0, describe an empty range.
  struct Line
  {
    int first = 1;
    int last = 0;
    int nominal = 0;
  };

  // The detector over one window: returns the candidates in the order found.
  template <int N>
  std::vector<Candidate> detect(const cfloat *cbig, int n, int ntol, float centre, const Mode &mode,
                                std::vector<cfloat> &x)
  {
    static const std::array<float, 12> rcw = taper();
    const double df = fs / N;
    std::vector<Candidate> cands;
    // Windows of N samples advance by N/4, so consecutive windows overlap by three quarters.
    const int step = N / 4;
    const int nsteps = std::min(n / step - 4, mode.max_steps);
    if (nsteps <= 0)
      return cands;
    std::vector<float> detmet(static_cast<std::size_t>(nsteps), 0.0f);
    std::vector<float> detmet2(static_cast<std::size_t>(nsteps), 0.0f);
    std::vector<float> detfer(static_cast<std::size_t>(nsteps), -999.99f);

    Line up;
    Line lo;
    bool vu = false;
    bool vl = false;
    // Squaring the MSK signal gives spectral lines at twice the two tone frequencies, centre ± 500
    // Hz. The search band is therefore ±2·ntol around each doubled line.
    const double fu = 2.0 * (static_cast<double>(centre) + 500.0);
    const double fl = 2.0 * (static_cast<double>(centre) - 500.0);
    msk_clip_spectrum_window(N, (fu - 2.0 * ntol) / df + 1.0, (fu + 2.0 * ntol) / df + 1.0,
                             up.first, up.last, vu);
    msk_clip_spectrum_window(N, (fl - 2.0 * ntol) / df + 1.0, (fl + 2.0 * ntol) / df + 1.0,
                             lo.first, lo.last, vl);
    if (!vu || !vl)
      return cands;
    up.nominal = static_cast<int>(std::lround(fu / df)) + 1;
    lo.nominal = static_cast<int>(std::lround(fl / df)) + 1;

    std::vector<float> p(N);
    for (int s = 1; s <= nsteps; ++s) {
      const int e = N + step * (s - 1);
      if (e > n)
        break;
      for (int k = 0; k < N; ++k) {
        const cfloat v = cbig[e - N + k];
        // The square taken here is what produces the doubled lines.
        x[static_cast<std::size_t>(k)] = v * v;
      }
      for (int k = 0; k < 12; ++k) {
        x[static_cast<std::size_t>(k)] *= rcw[static_cast<std::size_t>(k)];
        x[static_cast<std::size_t>(N - 12 + k)] *= rcw[static_cast<std::size_t>(11 - k)];
      }
      int ndim = 1;
      four2a(x.data(), N, ndim, -1, 1);
      for (int k = 0; k < N; ++k)
        p[static_cast<std::size_t>(k)] = std::norm(x[static_cast<std::size_t>(k)]);
      float a[2];
      float r[2];
      float fe[2];
      const Line *lines[2] = {&up, &lo};
      for (int l = 0; l < 2; ++l) {
        const Line &ln = *lines[l];
        int kb = ln.first;
        float sum = 0.0f;
        for (int k = ln.first; k <= ln.last; ++k) {
          sum += p[static_cast<std::size_t>(k - 1)];
          if (p[static_cast<std::size_t>(k - 1)] > p[static_cast<std::size_t>(kb - 1)])
            kb = k;
        }
        const float off = msk_peak_offset(x.data(), N, kb);
        a[l] = p[static_cast<std::size_t>(kb - 1)];
        // Peak over the mean of the other bins in the range; the 0.01 keeps a silent band from
        // dividing by zero.
        r[l] = a[l] / ((sum - a[l]) / static_cast<float>(ln.last - ln.first + 1) + 0.01f);
        // The bin offset is halved to undo the frequency doubling.
        fe[l] = static_cast<float>(df * (kb + off - ln.nominal) * 0.5);
      }
      detmet[static_cast<std::size_t>(s - 1)] = std::max(a[1], a[0]);
      detmet2[static_cast<std::size_t>(s - 1)] = std::max(r[1], r[0]);
      // The error is taken from whichever line has the stronger peak.
      detfer[static_cast<std::size_t>(s - 1)] = a[0] >= a[1] ? fe[0] : fe[1];
    }

    std::vector<int> order(static_cast<std::size_t>(nsteps));
    indexx(detmet.data(), nsteps, order.data());
    // indexx returns 1-based indices in ascending order, so ref is the strength at rank nsteps/4,
    // the lower quartile. Strengths are then measured against it.
    const int rank = std::max(1, nsteps / 4);
    const float ref =
        detmet[static_cast<std::size_t>(order[static_cast<std::size_t>(rank - 1)] - 1)];
    // A zero or non-finite reference would make every normalised strength meaningless, so no
    // candidate is returned.
    if (!(ref > 0.0f) || !std::isfinite(ref))
      return cands;
    for (float &v : detmet)
      v /= ref;

    auto argmax = [](const std::vector<float> &v) {
      std::size_t k = 0;
      for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i] > v[k])
          k = i;
      return k;
    };
    // 6·log10(v) − 9; for example v = 10 gives −3.
    auto snr_of = [](float v) { return 12.0f * std::log10(v) * 0.5f - 9.0f; };
    // Takes the strongest remaining window and then zeros it. A window outside ntol still uses up
    // one of the five passes.
    for (int pass = 0; pass < max_candidates; ++pass) {
      const std::size_t k = argmax(detmet);
      if (!(detmet[k] >= mode.pass1))
        break;
      if (std::fabs(detfer[k]) <= static_cast<float>(ntol))
        cands.push_back({detfer[k], step * static_cast<int>(k) + 2, snr_of(detmet[k])});
      detmet[k] = 0.0f;
    }
    // With two or fewer strength candidates, the peak-to-mean ratios (at least 12) fill up to
    // five. They may repeat windows already taken.
    if (cands.size() <= 2) {
      const int more = max_candidates - static_cast<int>(cands.size());
      for (int pass = 0; pass < more; ++pass) {
        const std::size_t k = argmax(detmet2);
        if (!(detmet2[k] >= 12.0f))
          break;
        if (std::fabs(detfer[k]) <= static_cast<float>(ntol))
          cands.push_back({detfer[k], step * static_cast<int>(k) + 2, snr_of(detmet2[k])});
        detmet2[k] = 0.0f;
      }
    }
    return cands;
  }

  // Start of the three-frame stretch around a candidate (1-based), moved
  // back to end at sample n.
  int stretch_start(int nstart, int n, int N)
  {
    // For nstart 2000, N 864 and n 2600, b is first 1136, whose stretch would end at 3727. It is
    // moved back to 9 so the stretch ends at sample 2600.
    int b = std::max(1, nstart - N);
    if (b + 3 * N - 1 > n)
      b = n - (3 * N - 1);
    return b;
  }

  void rotate_from(const cfloat *sum, int N, int start, cfloat *frame)
  {
    // Circular copy from a 1-based start: start = N gives sum[N−1], sum[0], sum[1] and so on.
    for (int k = 0; k < N; ++k)
      frame[k] = sum[(start - 1 + k) % N];
  }
}

void msk144spd(const cfloat *cbig, int n, int ntol, int &success, std::string &msg, float centre,
               float &fest, float &tdec, int &navg, cfloat *frame, float *softbits)
{
  constexpr int N = msk144::frame144;
  // 864-sample frames, up to 100 windows, strength threshold 3.0, sync search ±8 Hz in 2 Hz steps.
  static const Mode mode {N, 100, 3.0f, 8, 2.0f};
  // A static scratch buffer for the detector's FFT, so calls must not overlap.
  static std::vector<cfloat> x(N);
  success = 0;
  msg.assign(37, ' ');
  // At least three frames are needed, and the stretch start relies on this to stay at or above 1.
  if (n < 3 * N || ntol < 0 || !std::isfinite(centre))
    return;
  const std::vector<Candidate> cands = detect<N>(cbig, n, ntol, centre, mode, x);
  std::vector<cfloat> sum(N);
  std::string decoded;
  for (const Candidate &c : cands) {
    const int b = stretch_start(c.nstart, n, N);
    const float trial = centre + c.ferr;
    for (const auto &pattern : navpatterns) {
      float f = 0.0f;
      int peaks[2] = {1, 1};
      int synced = 0;
      float metric = 0.0f;
      // b is 1-based, hence the −1 when forming the pointer to the three-frame stretch.
      msk144sync(cbig + b - 1, 3, mode.ntol_sync, mode.step_sync, pattern, 2, trial, f, peaks,
                 synced, metric, sum.data());
      if (synced == 0)
        continue;
      for (int peak : peaks)
        for (int start : {peak, std::max(1, peak - 1), std::min(N, peak + 1)}) {
          rotate_from(sum.data(), N, start, frame);
          int status = 0;
          msk144decodeframe(frame, softbits, msg, status);
          if (status > 0) {
            success = 1;
            // Time of the frame's centre: nstart 650 gives (650 + 432)/12000 ≈ 0.090 s.
            tdec = static_cast<float>((c.nstart + N / 2) / fs);
            fest = f;
            navg = pattern[0] + pattern[1] + pattern[2];
            // The first frame that decodes ends the search; remaining patterns and candidates are
            // not tried.
            return;
          }
        }
    }
  }
}

void msk40spd(const cfloat *cbig, int n, int ntol, const std::string &mycall,
              const std::string &hiscall, int &success, std::string &msg, float centre, float &fest,
              float &tdec, int &navg)
{
  constexpr int N = msk144::frame40;
  // 240-sample frames, up to 150 windows, threshold 3.5, sync search ±29 Hz in 7.2 Hz steps.
  static const Mode mode {N, 150, 3.5f, 29, 7.2f};
  static std::vector<cfloat> x(N);
  success = 0;
  msg.assign(37, ' ');
  if (n < 3 * N || ntol < 0 || !std::isfinite(centre))
    return;
  const std::vector<Candidate> cands = detect<N>(cbig, n, ntol, centre, mode, x);
  std::vector<cfloat> sum(N);
  cfloat frame[N];
  for (const Candidate &c : cands) {
    const int b = stretch_start(c.nstart, n, N);
    const float trial = centre + c.ferr;
    for (const auto &pattern : navpatterns) {
      float f = 0.0f;
      int peaks[2] = {1, 1};
      int synced = 0;
      msk40sync(cbig + b - 1, 3, mode.ntol_sync, mode.step_sync, pattern, 2, trial, f, peaks,
                synced, sum.data());
      if (synced == 0)
        continue;
      for (int peak : peaks)
        for (int start : {peak, std::max(1, peak - 1), std::min(N, peak + 1)}) {
          rotate_from(sum.data(), N, start, frame);
          int status = 0;
          // The detector's SNR estimate sets the noise σ the frame decoder assumes.
          msk40decodeframe(frame, mycall, hiscall, c.snr, msg, status);
          if (status > 0) {
            success = status;
            tdec = static_cast<float>((c.nstart + N / 2) / fs);
            fest = f;
            navg = pattern[0] + pattern[1] + pattern[2];
            return;
          }
        }
    }
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/mskrtd.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>

#include "lib/ft8v2/packjt77_state.h"
#include "lib/ft8v2/packjt77_text.h"
#include "lib/msk144/msk144_frame.h"
#include "lib/msk144/msk144_hash.h"
#include "lib/msk144/msk144_spd.h"
#include "lib/msk144/msk144_spectra.h"
#include "lib/msk144/msk144_sync.h"

using msk144::cfloat;
using packjt77::text::fixed;

namespace
{
  constexpr int nfft = 8192;
  constexpr int nframes = 8;
  // For averaging pattern p, the decode time is tsec plus 0.072 × xmc[p] seconds, 0.072 s being
  // one 864-sample frame at 12,000 samples per second.
  constexpr float xmc[4] = {2.0f, 4.5f, 2.5f, 3.5f};
  // Each row marks which of the 8 frames a pattern sums. Depth 2 tries the first two rows; any
  // depth other than 1 and 2 tries all four.
  constexpr int iavpatterns[4][8] = {{1, 1, 1, 1, 0, 0, 0, 0},
                                     {0, 0, 1, 1, 1, 1, 0, 0},
                                     {1, 1, 1, 1, 1, 0, 0, 0},
                                     {1, 1, 1, 1, 1, 1, 1, 0}};

  struct State
  {
    bool first = true;
    int nutc00 = 0;
    float tsec0 = 0.0f;
    float pnoise = -1.0f;
    std::string msglast = std::string(37, ' ');
    int nsnrlast = -99;
    // The calls the state was set up for; a change sets it up again at the
    // next window.
    std::string mycall13 = std::string(13, ' ');
    std::string dxcall13 = std::string(13, ' ');
    cfloat cdat[nfft];
  };

  State &state()
  {
    static State *s = new State;
    return *s;
  }

  // lround takes halves away from zero, so -2.5 gives -3 and 2.5 gives 3.
  int round_away(float v)
  {
    return static_cast<int>(std::lround(v));
  }

  // The report of a decode against the running noise estimate. A window whose
  // strongest segment is not above the noise has no defined ratio; it gets the
  // floor of the report range instead of an undefined integer.
  int report(float pmax, float pnoise)
  {
    // Having no estimate yet (pnoise still -1) or a zero estimate gives report 0. Example: pmax 20
    // and pnoise 2 give ratio 9, and 10·log10(9) ≈ 9.54 is reported as 10; results are held to
    // -8..24.
    if (!(pnoise > 0.0f))
      return 0;
    const float ratio = pmax / pnoise - 1.0f;
    if (!(ratio > 0.0f) || !std::isfinite(ratio))
      return -8;
    const int r = round_away(10.0f * std::log10(ratio));
    return std::clamp(r, -8, 24);
  }

  // Fixed-width fields as the line format has them: a value too wide for
  // its field shows as stars.
  std::string field(const char *text, int width)
  {
    const std::string t(text);
    // Example: nutc 1234567 prints as 7 characters under "%06d", so its 6-column field shows
    // "******".
    return static_cast<int>(t.size()) > width ? std::string(static_cast<std::size_t>(width), '*')
                                              : t;
  }

  void write_line(char *line, int nutc, int nsnr, float tdec, float freq, const std::string &msg)
  {
    char t[32];
    std::string s;
    std::snprintf(t, sizeof t, "%06d", nutc);
    s += field(t, 6);
    std::snprintf(t, sizeof t, "%4d", nsnr);
    s += field(t, 4);
    std::snprintf(t, sizeof t, "%5.1f", static_cast<double>(tdec));
    s += field(std::isfinite(tdec) ? t : "******", 5);
    std::snprintf(t, sizeof t, "%5d", std::isfinite(freq) ? round_away(freq) : 0);
    s += field(t, 5);
    s += " &  ";
    s += fixed(msg, 37);
    std::memset(line, ' ', msk144::line_length);
    // The printf minimum widths and the star cap make each number field exactly its width. With
    // the message padded to 37, the text is 61 characters, and the NUL lands at index 61 after all
    // 80 have been blanked.
    std::memcpy(line, s.data(), s.size());
    line[s.size()] = '\0';
  }
}

// nutc00 and tsec0 are left as they are; the next mskrtd call sets them again because first is
// true.
void mskrtd_reset()
{
  State &st = state();
  st.first = true;
  st.pnoise = -1.0f;
  st.msglast.assign(37, ' ');
  st.nsnrlast = -99;
}

float mskrtd_noise()
{
  return state().pnoise;
}

void mskrtd(const std::int16_t *id2, int nutc, float tsec, int ntol, int nrxfreq, int ndepth,
            const std::string &mycall_in, const std::string &hiscall_in, bool bshmsg, char *line)
{
  State &st = state();
  const std::string mycall = fixed(mycall_in, 12);
  const std::string hiscall = fixed(hiscall_in, 12);
  if (st.first) {
    st.pnoise = -1.0f;
    st.nutc00 = nutc;
    st.tsec0 = tsec;
    for (std::string &c : packjt77::recent_calls)
      c.assign(13, ' ');
    st.msglast.assign(37, ' ');
    st.nsnrlast = -99;
    st.mycall13 = mycall + " ";
    st.dxcall13 = hiscall + " ";
    st.first = false;
  }
  // Only the first 12 characters are compared; the stored strings carry one extra blank.
  if (st.mycall13.compare(0, 12, mycall) != 0 || st.dxcall13.compare(0, 12, hiscall) != 0)
    st.first = true;
  // A new period, or a window earlier than the last one, forgets the last message so that it may
  // be reported again.
  if (nutc != st.nutc00 || st.tsec0 > tsec) {
    st.nutc00 = nutc;
    st.msglast.assign(37, ' ');
    st.nsnrlast = -99;
  }
  line[0] = '\0';
  const float fc = static_cast<float>(nrxfreq);

  static float d[nfft];
  float sq = 0.0f;
  for (int i = 0; i < msk144::window_samples; ++i) {
    d[i] = static_cast<float>(id2[i]);
    sq += d[i] * d[i];
  }
  const float rms = std::sqrt(sq / static_cast<float>(msk144::window_samples));
  // Below unit rms, or with a NaN rms, the window is skipped: there is no decode and no change to
  // the noise estimate.
  if (!(rms >= 1.0f)) {
    st.tsec0 = tsec;
    return;
  }
  // Samples are scaled to unit rms before the transform, and samples 7168..8191 are zero padding.
  // The frame powers below multiply by rms² to return to raw sample units.
  for (int i = 0; i < msk144::window_samples; ++i)
    d[i] /= rms;
  for (int i = msk144::window_samples; i < nfft; ++i)
    d[i] = 0.0f;
  analytic(d, msk144::window_samples, nfft, st.cdat);

  float pow[nframes];
  float pmax = 0.0f;
  for (int i = 0; i < nframes; ++i) {
    float p = 0.0f;
    for (int k = 0; k < msk144::frame144; ++k)
      p += std::norm(st.cdat[i * msk144::frame144 + k]);
    pow[i] = rms * rms * p;
    pmax = i == 0 ? pow[i] : std::max(pmax, pow[i]);
  }

  const int n = nframes * msk144::frame144;
  std::string msg(37, ' ');
  int status = 0;
  float fest = fc;
  float tdec = 0.0f;
  int navg = 0;
  static cfloat frame[msk144::frame144];
  static float softbits[144];
  float tfound = 0.0f;
  msk144spd(st.cdat, n, ntol, status, msg, fc, fest, tfound, navg, frame, softbits);
  if (status > 0)
    tdec = tsec + tfound;
  // The 40-bit form is tried only when short messages are on; any status from it other than 1
  // counts as no decode.
  if (status <= 0 && bshmsg) {
    msk40spd(st.cdat, n, ntol, mycall, hiscall, status, msg, fc, fest, tfound, navg);
    if (status == 1)
      tdec = tsec + tfound;
    else
      status = 0;
  }
  if (status <= 0 && ndepth != 1) {
    const int npat = ndepth == 2 ? 2 : 4;
    static cfloat sum[msk144::frame144];
    for (int p = 0; p < npat && status <= 0; ++p) {
      int navgp = 0;
      for (int v : iavpatterns[p])
        navgp += v;
      // Longer averages take finer steps: pattern 0 sums 4 frames, giving 2.5 Hz, and pattern 3
      // sums 7, giving about 1.43 Hz.
      const float deltaf = 10.0f / static_cast<float>(navgp);
      float f = fc;
      int peaks[2] = {1, 1};
      int synced = 0;
      float metric = 0.0f;
      msk144sync(st.cdat, nframes, ntol, deltaf, iavpatterns[p], 2, fc, f, peaks, synced, metric,
                 sum);
      if (synced == 0)
        continue;
      for (int i = 0; i < 2 && status <= 0; ++i) {
        const int pk = peaks[i];
        // Each peak is tried with its two neighbours, clipped to 1..864, so peak 1 is tried twice.
        // The modulo rotates the 864-sample average so the frame starts at the trial position.
        for (int start : {pk, std::max(1, pk - 1), std::min(msk144::frame144, pk + 1)}) {
          for (int k = 0; k < msk144::frame144; ++k)
            frame[k] = sum[(start - 1 + k) % msk144::frame144];
          msk144decodeframe(frame, softbits, msg, status);
          if (status > 0) {
            tdec = tsec + 0.072f * xmc[p];
            fest = f;
            break;
          }
        }
      }
    }
  }
  if (status <= 0) {
    float m = 0.0f;
    for (float p : pow)
      m += p;
    m *= 0.125f;
    // Only windows without a decode update the estimate. The first sets it, a higher mean moves it
    // 10% of the way (100 and 200 give 110), and a lower one replaces it outright.
    if (st.pnoise < 0.0f)
      st.pnoise = m;
    else if (m > st.pnoise)
      st.pnoise = 0.9f * st.pnoise + 0.1f * m;
    else if (m < st.pnoise)
      st.pnoise = m;
    st.tsec0 = tsec;
    return;
  }

  const int nsnr = report(pmax, st.pnoise);
  // Within a period, a line is written only for a new message, a higher report, or a window
  // earlier than the last.
  if (msg != st.msglast || nsnr > st.nsnrlast || st.tsec0 > tsec) {
    st.msglast = msg;
    st.nsnrlast = nsnr;
    write_line(line, nutc, nsnr, tdec, fest, msg);
  }
  st.tsec0 = tsec;
}

void msk144_window(const std::int16_t *id2, int nutc, float tsec, int ntol, int nrxfreq, int ndepth,
                   const std::string &mycall, const std::string &hiscall, bool bshmsg, char *line)
{
  const std::string my12 = fixed(mycall, 12);
  const std::string his12 = fixed(hiscall, 12);
  // The hash tables are opened for these calls before decoding and committed afterwards.
  msk144_hash_begin(my12, his12);
  mskrtd(id2, nutc, tsec, ntol, nrxfreq, ndepth, my12, his12, bshmsg, line);
  msk144_hash_commit();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144_frame.h"

#include <cmath>
#include <cstdint>

#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_text.h"
#include "lib/msk144/msk144_codec.h"
#include "lib/msk144/msk144_ldpc.h"

using msk144::cfloat;
using packjt77::text::fixed;
using packjt77::text::trim;

namespace
{
  // Built once, on the first call to tables(). The pulse and both sync reference waveforms are
  // then shared by every frame either decoder handles.
  struct FrameTables
  {
    // Twelve pulse weights spanning two 6-sample bits. The soft-bit sums below weight each bit
    // with the whole pulse.
    std::array<float, 12> pp = msk144::bit_pulse();
    std::array<cfloat, msk144::sync_len> cb144 = msk144::sync_waveform(msk144::s8);
    std::array<cfloat, msk144::sync_len> cb40 = msk144::sync_waveform(msk144::s8r);
  };

  // A function-local static, so C++ initialises it once even when first reached from several
  // threads at the same time.
  const FrameTables &tables()
  {
    static const FrameTables t;
    return t;
  }

  // Correlates the first sync_len samples against the reference as the sum of c[k]·conj(cb[k]).
  // The angle of the result is the carrier phase that rotate_phase removes.
  cfloat sync_product(const cfloat *c, const std::array<cfloat, msk144::sync_len> &cb)
  {
    cfloat a(0.0f, 0.0f);
    for (int k = 0; k < msk144::sync_len; ++k)
      a += c[k] * std::conj(cb[static_cast<std::size_t>(k)]);
    return a;
  }

  // Pulse-weighted soft bits of an n-bit frame (n samples = 6 n); the first
  // quadrature pulse wraps round the end of the frame.
  void soft_bits(const cfloat *c, int nbits, float *sb)
  {
    const std::array<float, 12> &pp = tables().pp;
    const int ns = 6 * nbits;
    float s1 = 0.0f;
    for (int k = 0; k < 6; ++k)
      s1 += c[k].imag() * pp[static_cast<std::size_t>(k + 6)] +
            c[ns - 6 + k].imag() * pp[static_cast<std::size_t>(k)];
    sb[0] = s1;
    float s2 = 0.0f;
    for (int k = 0; k < 12; ++k)
      s2 += c[k].real() * pp[static_cast<std::size_t>(k)];
    sb[1] = s2;
    // Odd bits come from imaginary parts and even bits from real parts, offset by 6 samples. For j
    // = 2, sb[2] uses c[6..17] and sb[3] uses c[12..23]. At the last j, for 144 bits, sb[143] ends
    // at c[863], the frame's last sample.
    for (int j = 2; j <= nbits / 2; ++j) {
      float so = 0.0f;
      float se = 0.0f;
      for (int k = 0; k < 12; ++k) {
        so += c[12 * j - 18 + k].imag() * pp[static_cast<std::size_t>(k)];
        se += c[12 * j - 12 + k].real() * pp[static_cast<std::size_t>(k)];
      }
      sb[2 * j - 2] = so;
      sb[2 * j - 1] = se;
    }
  }

  // Each ±1 product is +1 on a match and −1 on a mismatch, so the sum is matches minus mismatches.
  // One wrong bit gives sum 6 and returns 1.
  int bad_sync(const std::uint8_t *h, const std::array<std::uint8_t, 8> &word)
  {
    int sum = 0;
    for (int i = 0; i < 8; ++i)
      sum += (2 * h[i] - 1) * (2 * word[static_cast<std::size_t>(i)] - 1);
    return (8 - sum) / 2;
  }

  // Scales by the standard deviation without removing the mean. A constant input gives d = 0 and
  // non-finite values, which the callers' isfinite checks then reject.
  void normalise(float *sb, int n)
  {
    float mean = 0.0f;
    float msq = 0.0f;
    for (int i = 0; i < n; ++i) {
      mean += sb[i];
      msq += sb[i] * sb[i];
    }
    mean /= static_cast<float>(n);
    msq /= static_cast<float>(n);
    const float d = std::sqrt(msq - mean * mean);
    for (int i = 0; i < n; ++i)
      sb[i] /= d;
  }

  // Multiplies by e^(−iφ), φ being the angle of a, so the sync correlation lands on the positive
  // real axis. The magnitude of a plays no part.
  void rotate_phase(cfloat *c, int n, cfloat a)
  {
    const float phi = std::atan2(a.imag(), a.real());
    const cfloat r(std::cos(phi), -std::sin(phi));
    for (int k = 0; k < n; ++k)
      c[k] *= r;
  }

  // Hash of the own call pair, kept until either call changes.
  struct PairHash
  {
    std::string mycall0 = fixed("dummy", 12);
    std::string hiscall0 = fixed("dummy", 12);
    // 9999 cannot equal the 12-bit hash field p (0..4095) of any frame, so no MSK40 frame is
    // accepted while it is set.
    int ihash = 9999;
  };
}

void msk144decodeframe(cfloat *c, float *sb, std::string &msg, int &status)
{
  const FrameTables &t = tables();
  msg.assign(37, ' ');
  status = 0;
  // The second sync word starts at bit 56, sample 56·6 = 336. Summing both correlations estimates
  // the phase from 16 sync bits.
  rotate_phase(c, msk144::frame144, sync_product(c, t.cb144) + sync_product(c + 336, t.cb144));
  soft_bits(c, 144, sb);
  std::uint8_t h[144];
  for (int i = 0; i < 144; ++i)
    h[i] = sb[i] >= 0.0f ? 1 : 0;
  // Rejects the frame when the two 8-bit sync words together have more than 4 wrong bits.
  if (bad_sync(h, msk144::s8) + bad_sync(h + 56, msk144::s8) > 4)
    return;
  normalise(sb, 144);
  float llr[128];
  // Frame bits 8..55 and 64..143 are codeword bits 1-48 and 49-128; the two sync words are
  // skipped. The scale has the same 2/σ² form as in msk40decodeframe, with σ² fixed at 0.36.
  for (int i = 0; i < 48; ++i)
    llr[i] = sb[8 + i] * (2.0f / 0.36f);
  for (int i = 0; i < 80; ++i)
    llr[48 + i] = sb[64 + i] * (2.0f / 0.36f);
  // A frame of exact zeros or non-finite samples gives no usable ratios.
  for (float v : llr)
    if (!std::isfinite(v))
      return;
  // All zeros, so the decoder pins no bit to its channel value.
  const std::uint8_t fixmask[128] = {};
  std::uint8_t dmsg[77] = {};
  std::uint8_t cw[128];
  int nhard = -1;
  int nit = 0;
  bpdecode128_90(llr, fixmask, 10, dmsg, cw, nhard, nit);
  // Even a codeword that passes parity and CRC is dropped if more than 17 of its bits disagree
  // with the received signs.
  if (nhard < 0 || nhard > 17)
    return;
  status = 1;
  std::string c77(77, '0');
  for (int i = 0; i < 77; ++i)
    c77[static_cast<std::size_t>(i)] = dmsg[i] ? '1' : '0';
  const long long n3 = packjt77::text::get_bits(c77, 72, 3);
  const long long i3 = packjt77::text::get_bits(c77, 75, 3);
  if (!msk144::receivable(static_cast<int>(i3), static_cast<int>(n3))) {
    status = 0;
    return;
  }
  bool ok = false;
  packjt77::unpack77(c77, 1, msg, ok, 1);
  if (!ok)
    status = 0;
}

void msk40decodeframe(cfloat *c, const std::string &mycall_in, const std::string &hiscall_in,
                      float snr, std::string &msg, int &status)
{
  static PairHash pair;
  const FrameTables &t = tables();
  const std::string mycall = fixed(mycall_in, 12);
  const std::string hiscall = fixed(hiscall_in, 12);
  // The hash is recomputed only when either padded call differs from the last one seen.
  if (mycall != pair.mycall0 || hiscall != pair.hiscall0) {
    std::string text = fixed(trim(mycall) + " " + hiscall, 37);
    // With no DX call, ihash is set to the 9999 that no frame can match.
    if (packjt77::text::len_trim(text) > 0 && packjt77::text::len_trim(hiscall) > 0) {
      int nlast = 0;
      fmtmsg37(text, nlast);
      pair.ihash = msk40_pair_hash(text);
    } else {
      pair.ihash = 9999;
    }
    pair.mycall0 = mycall;
    pair.hiscall0 = hiscall;
  }
  msg.assign(37, ' ');
  status = 0;
  // A 40-bit frame has a single sync word, so the phase comes from that one correlation.
  rotate_phase(c, msk144::frame40, sync_product(c, t.cb40));
  float sb[40];
  soft_bits(c, 40, sb);
  std::uint8_t h[40];
  for (int i = 0; i < 40; ++i)
    h[i] = sb[i] >= 0.0f ? 1 : 0;
  if (bad_sync(h, msk144::s8r) > 3)
    return;
  normalise(sb, 40);
  // Below 0 dB the assumed noise grows linearly: snr −10 gives σ = 0.75 + 1.1 = 1.85, shrinking
  // every ratio.
  const float sigma = snr >= 0.0f ? 0.75f : 0.75f - 0.11f * snr;
  float llr[32];
  for (int i = 0; i < 32; ++i)
    llr[i] = 2.0f * sb[8 + i] / (sigma * sigma);
  for (float v : llr)
    if (!std::isfinite(v))
      return;
  std::uint8_t dmsg[16] = {};
  int nit = -1;
  bpdecode40(llr, 5, dmsg, nit);
  if (nit < 0)
    return;
  std::uint8_t w[32];
  // Re-encodes the decoded word and compares it with the hard decisions. This limits both the
  // number of flipped bits and how confident the flipped bits were; a NaN discrepancy also fails
  // !(< 0.65).
  encode_msk40(dmsg, w);
  int ndiff = 0;
  float discrepancy = 0.0f;
  for (int i = 0; i < 32; ++i)
    if (w[i] != h[8 + i]) {
      ++ndiff;
      discrepancy += std::fabs(sb[8 + i]);
    }
  if (ndiff > 4 || !(discrepancy < 0.65f))
    return;
  // Bit k of dmsg has weight 2^k. For example v = 0x1237 splits into report r = 7 and hash p =
  // 0x123.
  int v = 0;
  for (int k = 0; k < 16; ++k)
    v |= dmsg[k] << k;
  const int r = v % 16;
  const int p = v / 16;
  // Only report indices 7..15 are passed on, and only for the own call pair.
  if (p != pair.ihash || r <= 6)
    return;
  status = 1;
  msg = fixed("<" + trim(mycall) + " " + trim(hiscall) + "> " +
                  msk144::rpt[static_cast<std::size_t>(r)],
              37);
}

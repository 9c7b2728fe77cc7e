// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144_ldpc.h"

#include <cmath>

#include "lib/ft8v2/crc.h"
#include "lib/msk144/msk144_codec.h"

namespace msk144
{
  // 38 checks covering 128 bits. The rows hold 10 or 11 entries, 384 in all, so every bit sits in
  // exactly three checks.
  const std::uint8_t nm128[38][11] = {
      {2, 15, 27, 40, 53, 65, 77, 91, 94, 115},      {3, 6, 28, 41, 54, 66, 78, 92, 94, 120},
      {4, 16, 29, 42, 55, 67, 77, 90, 93, 106, 118}, {5, 17, 30, 43, 52, 64, 79, 92, 102, 119},
      {6, 18, 31, 44, 56, 68, 80, 89, 95, 108, 125}, {7, 14, 32, 45, 57, 68, 79, 90, 96, 116, 121},
      {4, 19, 33, 43, 58, 69, 81, 97, 107, 121},     {2, 20, 30, 39, 54, 70, 80, 98, 107, 128},
      {3, 21, 34, 46, 59, 67, 79, 99, 107, 123},     {8, 15, 29, 47, 56, 71, 82, 100, 111, 128},
      {9, 22, 34, 44, 52, 72, 83, 101, 103, 126},    {10, 17, 26, 48, 60, 73, 84, 91, 110, 121},
      {7, 23, 35, 38, 55, 73, 82, 101, 109, 120},    {11, 19, 36, 49, 53, 70, 85, 102, 104, 126},
      {10, 20, 37, 46, 58, 71, 85, 105, 109, 122},   {5, 23, 37, 47, 57, 74, 86, 93, 110, 125},
      {12, 13, 27, 41, 61, 68, 87, 97, 109, 113},    {11, 16, 38, 45, 58, 72, 78, 99, 108, 115},
      {4, 22, 31, 41, 60, 74, 82, 105, 112, 115},    {12, 24, 32, 39, 62, 63, 88, 99, 102, 118},
      {1, 19, 25, 45, 62, 75, 77, 100, 112, 119},    {6, 25, 33, 50, 59, 71, 83, 98, 117, 118},
      {10, 16, 39, 51, 53, 66, 83, 95, 111, 124},    {9, 24, 35, 42, 59, 76, 89, 94, 114, 122},
      {7, 17, 37, 50, 54, 75, 88, 111, 114, 123},    {11, 25, 35, 48, 61, 65, 88, 105, 116, 125},
      {9, 21, 32, 49, 55, 69, 84, 86, 95, 113, 119}, {2, 18, 28, 47, 63, 73, 87, 96, 106, 126},
      {12, 26, 31, 49, 64, 72, 81, 100, 106, 120},   {13, 15, 28, 48, 51, 76, 85, 93, 103, 123},
      {8, 20, 36, 44, 57, 75, 78, 91, 113, 117},     {5, 21, 29, 40, 51, 70, 81, 96, 117, 122},
      {8, 26, 34, 40, 62, 74, 80, 92, 116, 127},     {1, 13, 14, 36, 42, 64, 66, 84, 101, 108},
      {14, 22, 27, 50, 63, 69, 89, 104, 110, 128},   {1, 18, 30, 46, 60, 65, 90, 97, 114, 127},
      {3, 23, 33, 52, 56, 76, 87, 104, 112, 124},    {24, 38, 43, 61, 67, 86, 98, 103, 124, 127}};

  // 16 checks over 32 bits, of 5 to 7 entries each, 96 in all, again three checks per bit.
  const std::uint8_t nm40[16][7] = {
      {1, 7, 12, 18, 21, 27, 31}, {2, 8, 13, 18, 24, 28},  {2, 9, 14, 19, 23, 29},
      {3, 8, 12, 20, 23, 30},     {4, 8, 15, 19, 22, 31},  {1, 6, 13, 19, 25, 30},
      {5, 9, 16, 21, 25, 26},     {3, 10, 11, 18, 26, 32}, {6, 9, 15, 20, 27, 32},
      {5, 10, 13, 22, 27},        {4, 7, 14, 20, 26, 28},  {4, 10, 12, 17, 25, 29},
      {1, 11, 16, 22, 28, 29},    {2, 11, 15, 17, 21, 30}, {3, 6, 14, 16, 24, 31},
      {5, 7, 17, 23, 24, 32}};

  namespace
  {
    // The sparse structure in 0-based form, with each bit's checks in
    // ascending order and the position of the bit inside each of them.
    template <int N, int M, int W>
    struct Graph
    {
      int nrw[M];
      int nm[M][W];
      // Three slots per bit. The constructor does not check this, and update_checks reads all
      // three, so a table with a bit in other than three checks breaks the decoders.
      int mn[N][3];
      explicit Graph(const std::uint8_t (&rows)[M][W])
      {
        int count[N] = {};
        for (int j = 0; j < M; ++j) {
          nrw[j] = 0;
          // Stops at the first zero pad or after W entries. Checks are visited in ascending j,
          // which keeps each bit's list in mn ascending.
          for (int k = 0; k < W && rows[j][k] != 0; ++k) {
            const int b = rows[j][k] - 1;
            nm[j][nrw[j]] = b;
            mn[b][count[b]] = j;
            ++count[b];
            ++nrw[j];
          }
        }
      }
    };

    using Graph128 = Graph<128, 38, 11>;
    using Graph40 = Graph<32, 16, 7>;

    const Graph128 &graph128()
    {
      static const Graph128 g(nm128);
      return g;
    }

    const Graph40 &graph40()
    {
      static const Graph40 g(nm40);
      return g;
    }

    // One message-passing pass shared by both decoders: from the posteriors
    // zn to the new check-to-bit values cmsg.
    template <int N, int M, int W>
    void update_checks(const Graph<N, M, W> &g, const float *zn, float (*cmsg)[3])
    {
      float tanhtoc[M][W];
      for (int j = 0; j < M; ++j)
        for (int k = 0; k < g.nrw[j]; ++k) {
          const int b = g.nm[j][k];
          // Finds the slot of check j in bit b's list. Subtracting that check's own last message
          // leaves the extrinsic value sent back to it.
          int m = 0;
          while (g.mn[b][m] != j)
            ++m;
          const float bmsg = zn[b] - cmsg[b][m];
          tanhtoc[j][k] = std::tanh(-bmsg / 2.0f);
        }
      // For each bit and each of its three checks, multiplies the tanh terms of the check's other
      // bits, then maps the product back with platanh.
      for (int i = 0; i < N; ++i)
        for (int m = 0; m < 3; ++m) {
          const int q = g.mn[i][m];
          float t = 1.0f;
          for (int k = 0; k < g.nrw[q]; ++k)
            if (g.nm[q][k] != i)
              t *= tanhtoc[q][k];
          float y = 0.0f;
          platanh(-t, y);
          cmsg[i][m] = 2.0f * y;
        }
    }

    template <int N, int M, int W>
    int odd_checks(const Graph<N, M, W> &g, const std::uint8_t *cw)
    {
      // Counts unsatisfied parity checks; 0 means cw is a codeword.
      int nodd = 0;
      for (int j = 0; j < M; ++j) {
        int s = 0;
        for (int k = 0; k < g.nrw[j]; ++k)
          s += cw[g.nm[j][k]];
        nodd += s & 1;
      }
      return nodd;
    }
  }
}

using namespace msk144;

void platanh(float x, float &y)
{
  const float s = x < 0.0f ? -1.0f : 1.0f;
  const float z = std::fabs(x);
  // Five pieces, saturating at ±7 beyond |x| = 0.9998. For example x = 0.5 gives 0.5/0.83 ≈ 0.602.
  if (z <= 0.664f)
    y = x / 0.83f;
  else if (z <= 0.9217f)
    y = s * (z - 0.4064f) / 0.322f;
  else if (z <= 0.9951f)
    y = s * (z - 0.8378f) / 0.0524f;
  else if (z <= 0.9998f)
    y = s * (z - 0.9914f) / 0.0012f;
  else
    y = s * 7.0f;
}

void chkcrc13a(const std::uint8_t *bits90, int &nbad)
{
  // Packs the 77 message bits first-bit-most-significant into 12 bytes; bit 0 goes to 0x80 of byte
  // 0 and bit 9 to 0x40 of byte 1. Bytes 10 and 11 stay zero.
  unsigned char bytes[12] = {};
  for (int i = 0; i < 77; ++i)
    if (bits90[i])
      bytes[i / 8] |= static_cast<unsigned char>(0x80 >> (i % 8));
  int sent = 0;
  // Bits 77..89, first bit most significant, form the 13-bit CRC that was sent.
  for (int i = 77; i < 90; ++i)
    sent = (sent << 1) | (bits90[i] & 1);
  nbad = crc13(bytes, 12) == sent ? 0 : 1;
}

void bpdecode128_90(const float *llr, const std::uint8_t *fixmask, int nitmax, std::uint8_t *dmsg77,
                    std::uint8_t *cw128, int &nhard, int &nit)
{
  const Graph128 &g = graph128();
  nit = 0;
  if (nitmax < 0) {
    nhard = -1;
    return;
  }
  float cmsg[128][3] = {};
  float zn[128];
  int stall = 0;
  int nodd_prev = 0;
  for (;;) {
    for (int i = 0; i < 128; ++i)
      zn[i] = fixmask[i] == 1 ? llr[i] : (cmsg[i][0] + cmsg[i][1] + cmsg[i][2]) + llr[i];
    for (int i = 0; i < 128; ++i)
      cw128[i] = zn[i] > 0.0f ? 1 : 0;
    const int nodd = odd_checks(g, cw128);
    // Success needs both all parity checks satisfied and a matching CRC; a codeword with a bad CRC
    // keeps iterating.
    if (nodd == 0) {
      int nbad = 1;
      chkcrc13a(cw128, nbad);
      if (nbad == 0) {
        for (int i = 0; i < 77; ++i)
          dmsg77[i] = cw128[i];
        nhard = 0;
        for (int i = 0; i < 128; ++i)
          if ((2 * cw128[i] - 1) * llr[i] < 0.0f)
            ++nhard;
        return;
      }
    }
    // Counts passes in which the number of odd checks did not fall. It gives up after more than
    // two such passes in a row, once past pass 4 and with more than 10 checks still odd.
    if (nit > 0) {
      if (nodd < nodd_prev) {
        stall = 0;
      } else {
        ++stall;
        if (stall > 2 && nit > 4 && nodd > 10) {
          nhard = -1;
          return;
        }
      }
    }
    update_checks(g, zn, cmsg);
    nodd_prev = nodd;
    ++nit;
    // Decisions are tested after 0 to nitmax updates. With nitmax 10 that is 11 tests, and the
    // update made after the last test is not used.
    if (nit > nitmax) {
      nhard = -1;
      return;
    }
  }
}

void bpdecode40(const float *llr, int nitmax, std::uint8_t *dmsg16, int &nit)
{
  const Graph40 &g = graph40();
  if (nitmax < 0) {
    nit = -1;
    return;
  }
  float cmsg[32][3] = {};
  float zn[32];
  std::uint8_t cw[32];
  for (int pass = 0;; ++pass) {
    for (int i = 0; i < 32; ++i) {
      zn[i] = (cmsg[i][0] + cmsg[i][1] + cmsg[i][2]) + llr[i];
      cw[i] = zn[i] > 0.0f ? 1 : 0;
    }
    if (odd_checks(g, cw) == 0) {
      nit = pass;
      for (int k = 0; k < 16; ++k)
        dmsg16[k] = cw[bitorder40[static_cast<std::size_t>(16 + k)] - 1];
      return;
    }
    update_checks(g, zn, cmsg);
    // As in the 128-bit decoder, passes 0 to nitmax are tested, so nitmax 5 allows six tests.
    if (pass + 1 > nitmax) {
      nit = -1;
      return;
    }
  }
}

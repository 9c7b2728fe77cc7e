// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/gen9.h"

#include "lib/jt/encode232.h"
#include "lib/jt/gen65.h"
#include "lib/jt/packjt.h"

#include <algorithm>

namespace jt9
{
  const int isync_t10[85] = {1, 2, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,
                             2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2,
                             0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1};
}

namespace
{

  // Reverses the 8 bits of each value 0..255 and keeps, in order, the results below limit. For
  // example, i = 1 gives 128 and i = 2 gives 64. It returns whether exactly limit values were
  // found.
  bool bit_reversed_table(int limit, int *j0)
  {
    int k = 0;
    for (int i = 0; i < 256; ++i) {
      int n = 0, ii = i;
      for (int b = 0; b < 8; ++b) {
        n = (n << 1) | (ii & 1);
        ii >>= 1;
      }
      if (n < limit)
        j0[k++] = n;
    }
    return k == limit;
  }

  // t10 selects the tone mapping. For JT9, sync symbols use tone 0 and data uses gray+1. For T10,
  // sync value s becomes tone s-1 and data uses gray+2.
  void gen_jt9_family(const std::string &msg0, int ichk, std::string &msgsent, int *itone,
                      int &itype, bool t10)
  {
    int nfreq = 0;
    if (test_tone_of(msg0, nfreq)) {
      itone[0] = nfreq;
      return;
    }
    int words[13] = {};
    packjt::packmsg(jt_message_copy(msg0), words, itype);
    msgsent = packjt::unpackmsg(words);
    if (ichk != 0)
      return;

    std::uint8_t bytes[13];
    entail(words, bytes);
    std::int8_t encoded[207], scrambled[207];
    // 206 code bits read the first 103 bits of bytes, which are the 72 message bits followed by 31
    // zero bits.
    encode232(bytes, 206, encoded);
    encoded[206] = 0;
    interleave9(encoded, 1, scrambled);
    // Zeroing element 206 makes 207 = 69*3 bits, so packbits can form 69 three-bit symbols.
    scrambled[206] = 0;
    int symbols[69], gray[69];
    packjt::packbits(scrambled, 69, 3, symbols);
    graycode(symbols, 69, 1, gray);
    int k = 0;
    for (int i = 0; i < 85; ++i) {
      const int s = jt9::isync_t10[i];
      if (s != 0)
        itone[i] = t10 ? s - 1 : 0;
      else
        itone[i] = gray[k++] + (t10 ? 2 : 1);
    }
  }

}

// Packs 12 six-bit words, most significant bit first, into 72 bits followed by zeros. For example,
// dgen[0] = 63 sets data0[0] to 0xFC.
void entail(const int dgen[12], std::uint8_t data0[13])
{
  std::fill(data0, data0 + 13, std::uint8_t(0));
  int bit = 0;
  for (int i = 0; i < 12; ++i)
    for (int b = 5; b >= 0; --b, ++bit)
      if ((dgen[i] >> b) & 1)
        data0[bit / 8] |= std::uint8_t(0x80 >> (bit % 8));
}

// idir >= 1 scatters bit i to position j0[i], and any other value gathers it back from there.
void interleave9(const std::int8_t *ibits, int idir, std::int8_t *ibits2)
{
  int j0[206];
  bit_reversed_table(206, j0);
  for (int i = 0; i < 206; ++i) {
    if (idir >= 1)
      ibits2[j0[i]] = ibits[i];
    else
      ibits2[i] = ibits[j0[i]];
  }
}

void graycode(const int *ia, int n, int idir, int *ib)
{
  for (int i = 0; i < n; ++i)
    ib[i] = igray(ia[i], idir);
}

void gen9(const std::string &msg0, int ichk, std::string &msgsent, int *itone, int &itype)
{
  gen_jt9_family(msg0, ichk, msgsent, itone, itype, false);
}

void gen10(const std::string &msg0, int ichk, std::string &msgsent, int *itone, int &itype)
{
  gen_jt9_family(msg0, ichk, msgsent, itone, itype, true);
}

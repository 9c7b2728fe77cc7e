// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/encode232.h"

namespace
{

  constexpr std::uint32_t poly1 = 0xf2d05351u;
  constexpr std::uint32_t poly2 = 0xe4613c47u;

  struct ParityTable
  {
    std::uint8_t p[256];
    ParityTable()
    {
      for (int i = 0; i < 256; ++i) {
        int x = i, v = 0;
        while (x) {
          v ^= x & 1;
          x >>= 1;
        }
        p[i] = std::uint8_t(v);
      }
    }
  };
  const ParityTable partab;

  // XORing in the upper halves folds all 32 bits into the low byte without changing the overall
  // parity, so a 256-entry table is enough.
  int parity(std::uint32_t x)
  {
    x ^= x >> 16;
    x ^= x >> 8;
    return partab.p[x & 255];
  }

}

void encode232(const std::uint8_t *dat, int nsym, std::int8_t *symbol)
{
  std::uint32_t nstate = 0;
  int k = 0;
  for (int j = 0; k < nsym; ++j) {
    for (int i = 7; i >= 0 && k < nsym; --i) {
      // Each input bit is shifted into nstate, and bits older than 32 shifts drop off the top. Two
      // code bits come out as the parities of the taps selected by poly1 and poly2. When nsym is
      // odd, the final poly2 bit is skipped.
      nstate = (nstate << 1) | ((dat[j] >> i) & 1u);
      symbol[k++] = std::int8_t(parity(nstate & poly1));
      if (k < nsym)
        symbol[k++] = std::int8_t(parity(nstate & poly2));
    }
  }
}

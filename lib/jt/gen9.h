// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_JT_GEN9_H
#define KOVA_LIB_JT_GEN9_H

// JT9 and T10 tone sequences: 72-bit message, zero tail, K=32 r=1/2
// convolutional code, bit-reversal interleaver, 3-bit Gray-coded symbols and
// 16 synchronisation positions among the 85 symbols.

#include <cstdint>
#include <string>

// itone[0..84]: JT9 tone 0 sync and 1..8 data.  "@" messages ask for a test
// tone (itone[0] = frequency only).  ichk non-zero sets msgsent and itype only.
void gen9(const std::string &msg0, int ichk, std::string &msgsent, int *itone, int &itype);
// As gen9 with tones 0 and 1 for synchronisation and 2..9 for data.
void gen10(const std::string &msg0, int ichk, std::string &msgsent, int *itone, int &itype);

// Twelve 6-bit symbols to 9 payload bytes and 4 zero tail bytes.
void entail(const int dgen[12], std::uint8_t data0[13]);
// 206 code bits; idir >= 1 interleaves, otherwise restores the order.
void interleave9(const std::int8_t *ibits, int idir, std::int8_t *ibits2);
void graycode(const int *ia, int n, int idir, int *ib);

namespace jt9
{
  // Synchronisation value per position (0 data; T10 distinguishes 1 and 2).
  extern const int isync_t10[85];
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_ENCODE174_91_H
#define KOVA_LIB_FT8V2_ENCODE174_91_H

#include <cstdint>

// The systematic (174,91) LDPC code shared by FT8, FT4 and FT2: the 77 message
// bits, their 14-bit CRC (most significant bit first) and 83 parity bits.
// Bits are one per element, 0 or 1.
void encode174_91(const int8_t message77[77], int8_t codeword[174]);

// The generator bit matrix (83 rows of 91 columns, 0/1), expanded once.
const uint8_t (&ldpc174_91_generator())[83][91];

#endif

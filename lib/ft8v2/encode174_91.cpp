// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/encode174_91.h"

#include "lib/ft8v2/crc.h"
#include "lib/ft8v2/ldpc_generator.h"

#include <cstring>

namespace
{
  // Expands each row of 23 hex digits into 92 bits once and drops the last bit to leave 91
  // columns. Setting 0x20 lowercases a hex letter before it is converted.
  struct Generator
  {
    uint8_t bits[83][91];
    Generator()
    {
      for (int i = 0; i < 83; ++i) {
        const char *row = ldpc174_91::generator_rows[i];
        for (int j = 0; j < 23; ++j) {
          char h = row[j];
          int v = (h >= '0' && h <= '9') ? h - '0' : (h | 0x20) - 'a' + 10;
          for (int b = 0; b < 4; ++b) {
            int col = 4 * j + b;
            if (col < 91)
              bits[i][col] = static_cast<uint8_t>((v >> (3 - b)) & 1);
          }
        }
      }
    }
  };
}

const uint8_t (&ldpc174_91_generator())[83][91]
{
  // Immutable after construction; a function-local static is built once for
  // the process under the language's thread-safe initialisation.
  static const Generator g;
  return g.bits;
}

void encode174_91(const int8_t message77[77], int8_t codeword[174])
{
  const auto &gen = ldpc174_91_generator();

  // The 77 bits are packed most significant first into 12 bytes. The bits after bit 76 stay zero,
  // supplying the appended zeros that the augmented CRC divides.
  unsigned char bytes[12] = {};
  for (int i = 0; i < 77; ++i)
    if (message77[i] & 1)
      bytes[i / 8] |= static_cast<unsigned char>(0x80 >> (i % 8));
  int crc = crc14(bytes, 12);

  int8_t msg91[91];
  for (int i = 0; i < 77; ++i)
    msg91[i] = message77[i] & 1;
  // The CRC follows the message, most significant bit first, giving the 91 systematic bits.
  for (int i = 0; i < 14; ++i)
    msg91[77 + i] = static_cast<int8_t>((crc >> (13 - i)) & 1);

  std::memcpy(codeword, msg91, 91);
  // Parity bit i is the mod-2 dot product of generator row i with the 91 bits, so the codeword is
  // the 91 bits followed by 83 parity bits.
  for (int i = 0; i < 83; ++i) {
    int sum = 0;
    for (int j = 0; j < 91; ++j)
      sum += msg91[j] & gen[i][j];
    codeword[91 + i] = static_cast<int8_t>(sum & 1);
  }
}

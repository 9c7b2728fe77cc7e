// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_CRC_H
#define KOVA_LIB_FT8V2_CRC_H

// The 14-bit CRC of the FT8/FT4/FT2 channel code and the 13-bit CRC of the
// MSK144 coder. Both are augmented CRCs: the result is the remainder of the
// whole input divided by the generator, so the caller appends the zero bits
// that make room for the CRC, and a message that carries its own CRC in its
// last bits leaves a remainder of zero.

int crc14(const unsigned char *data, int length);
bool crc14_check(const unsigned char *data, int length);
int crc13(const unsigned char *data, int length);
bool crc13_check(const unsigned char *data, int length);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_JT_ENCODE232_H
#define KOVA_LIB_JT_ENCODE232_H

// Rate-1/2 convolutional code of constraint length 32 (JT9, T10 and WSPR).

#include <cstdint>

// Writes nsym code bits (one per element) from the bits of dat, most
// significant first; nsym is even.
void encode232(const std::uint8_t *dat, int nsym, std::int8_t *symbol);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_JT_NHASH_H
#define KOVA_LIB_JT_NHASH_H

// Fifteen-bit message hash: Bob Jenkins' lookup3 byte hash (hashlittle),
// reduced to its low 15 bits.  Used for bracketed WSPR callsigns and for
// MSK40 short messages; both ends of the link must compute the same value,
// so the arithmetic is that of the published algorithm, bit for bit.

#include <cstddef>
#include <cstdint>

// lookup3 hashlittle of length bytes, read byte by byte (alignment free).
std::uint32_t hashlittle(const void *key, std::size_t length, std::uint32_t initval);

// hashlittle masked to 15 bits; for length 0 the unmasked starting value.
std::uint32_t nhash(const void *key, std::uint64_t length, std::uint32_t initval);

// 15-bit hash of the first len bytes of text with initial value 146.
// An empty text has no meaningful hash: false, ihash untouched.
bool hash(const char *text, int len, int &ihash);

#endif

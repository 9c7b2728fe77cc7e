// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/nhash.h"

namespace
{

  inline std::uint32_t rot(std::uint32_t x, int k)
  {
    // Valid only for k in 1..31; every call here uses a constant between 4 and 25.
    return (x << k) | (x >> (32 - k));
  }

  inline void mix(std::uint32_t &a, std::uint32_t &b, std::uint32_t &c)
  {
    a -= c;
    a ^= rot(c, 4);
    c += b;
    b -= a;
    b ^= rot(a, 6);
    a += c;
    c -= b;
    c ^= rot(b, 8);
    b += a;
    a -= c;
    a ^= rot(c, 16);
    c += b;
    b -= a;
    b ^= rot(a, 19);
    a += c;
    c -= b;
    c ^= rot(b, 4);
    b += a;
  }

  inline void final_mix(std::uint32_t &a, std::uint32_t &b, std::uint32_t &c)
  {
    c ^= b;
    c -= rot(b, 14);
    a ^= c;
    a -= rot(c, 11);
    b ^= a;
    b -= rot(a, 25);
    c ^= b;
    c -= rot(b, 16);
    a ^= c;
    a -= rot(c, 4);
    b ^= a;
    b -= rot(a, 14);
    c ^= b;
    c -= rot(b, 24);
  }

  // Builds a little-endian word of up to four bytes; bytes past n stay zero, which pads the last
  // block without reading beyond the key.
  inline std::uint32_t word_le(const unsigned char *k, std::size_t n)
  {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < n && i < 4; ++i)
      w |= std::uint32_t(k[i]) << (8 * i);
    return w;
  }

}

std::uint32_t hashlittle(const void *key, std::size_t length, std::uint32_t initval)
{
  std::uint32_t a, b, c;
  a = b = c = 0xdeadbeefu + std::uint32_t(length) + initval;
  const unsigned char *k = static_cast<const unsigned char *>(key);
  // The test is strictly greater than 12, so a final block of exactly 12 bytes goes to the tail
  // path and gets final_mix, not mix.
  while (length > 12) {
    a += word_le(k, 4);
    b += word_le(k + 4, 4);
    c += word_le(k + 8, 4);
    mix(a, b, c);
    length -= 12;
    k += 12;
  }
  // Only a zero-length key skips the final mix and returns the seed sum.
  if (length == 0)
    return c;
  a += word_le(k, length);
  if (length > 4)
    b += word_le(k + 4, length - 4);
  if (length > 8)
    c += word_le(k + 8, length - 8);
  final_mix(a, b, c);
  return c;
}

std::uint32_t nhash(const void *key, std::uint64_t length, std::uint32_t initval)
{
  const std::uint32_t c = hashlittle(key, std::size_t(length), initval);
  return length == 0 ? c : (c & 0x7fffu);
}

bool hash(const char *text, int len, int &ihash)
{
  if (text == nullptr || len <= 0)
    return false;
  // E.g. a bracketed 5-character callsign hashes its 5 bytes with seed 146, giving a value in
  // 0..32767.
  ihash = int(nhash(text, std::uint64_t(len), 146) & 0x7fffu);
  return true;
}

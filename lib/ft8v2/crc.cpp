// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/crc.h"

#include <boost/crc.hpp>

namespace
{
  constexpr unsigned poly14 = 0x2757;
  constexpr unsigned poly13 = 0x15D7;

  template <int Bits, unsigned Poly>
  int augmented(const unsigned char *data, int length)
  {
    if (!data || length <= 0)
      return 0;
    // Boost keeps its byte table in a function-local static, so the first use
    // from two threads is safe.
    return static_cast<int>(
        boost::augmented_crc<Bits, Poly>(data, static_cast<std::size_t>(length)) &
        ((1u << Bits) - 1));
  }
}

int crc14(const unsigned char *data, int length)
{
  return augmented<14, poly14>(data, length);
}
bool crc14_check(const unsigned char *data, int length)
{
  return crc14(data, length) == 0;
}
int crc13(const unsigned char *data, int length)
{
  return augmented<13, poly13>(data, length);
}
bool crc13_check(const unsigned char *data, int length)
{
  return crc13(data, length) == 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/dsp/gran.h"

#include <cmath>
#include <cstdlib>

RandomSource::RandomSource()
  : m_engine(static_cast<std::uint64_t>(std::rand()) << 32 ^
             static_cast<std::uint64_t>(std::rand()))
{}

std::uint64_t kova_random64(RandomSource &source)
{
  return source.next64();
}

std::uint32_t kova_random32(RandomSource &source)
{
  return static_cast<std::uint32_t>(source.next64() >> 32);
}

// Polar method: each accepted pair (u, v) in the unit disc yields two independent standard normal
// values; the second is kept in the source for the next call.
float gran(RandomSource &source)
{
  if (source.m_haveSpare) {
    source.m_haveSpare = false;
    return source.m_spare;
  }
  double u, v, s;
  do {
    u = 2.0 * (kova_random32(source) * (1.0 / 4294967296.0)) - 1.0;
    v = 2.0 * (kova_random32(source) * (1.0 / 4294967296.0)) - 1.0;
    s = u * u + v * v;
  } while (!(s > 0.0 && s <= 1.0));
  double const f = std::sqrt(-2.0 * std::log(s) / s);
  source.m_spare = static_cast<float>(v * f);
  source.m_haveSpare = true;
  return static_cast<float>(u * f);
}

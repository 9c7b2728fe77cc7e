#include "lib/dsp/gran.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace
{
  std::mt19937_64 &engine()
  {
    static std::mt19937_64 e(static_cast<std::uint64_t>(std::rand()) << 32 ^
                             static_cast<std::uint64_t>(std::rand()));
    return e;
  }

  bool have_spare = false;
  float spare = 0.0f;
}

std::uint64_t kova_random64()
{
  return engine()();
}

std::uint32_t kova_random32()
{
  return static_cast<std::uint32_t>(engine()() >> 32);
}

float gran()
{
  if (have_spare) {
    have_spare = false;
    return spare;
  }
  double u, v, s;
  do {
    u = 2.0 * (kova_random32() * (1.0 / 4294967296.0)) - 1.0;
    v = 2.0 * (kova_random32() * (1.0 / 4294967296.0)) - 1.0;
    s = u * u + v * v;
  } while (!(s > 0.0 && s <= 1.0));
  double const f = std::sqrt(-2.0 * std::log(s) / s);
  spare = static_cast<float>(v * f);
  have_spare = true;
  return static_cast<float>(u * f);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_SEED_H
#define KOVA_APP_SEED_H

#include <cstddef>
#include <cstdint>
#include <functional>

// Seeding of the process's rand() generator, which WSPR band hopping draws
// from. KOVA_SIM_SEED makes runs repeatable for simulations and tests.
namespace random_seed
{
  // Fills up to n bytes; returns the count read (0 at end of input), or -1
  // on error.
  using Reader = std::function<long(unsigned char *, std::size_t)>;

  // The seed for: the environment value (null when unset), the random source
  // (empty when it cannot be opened), the process id and the time of day.
  std::uint32_t choose(char const *env_value, Reader const &random_source, std::uint32_t pid,
                       std::uint32_t seconds, std::uint32_t microseconds);

  // The fallback mix used when there is neither a seed nor a random source.
  std::uint32_t mix(std::uint32_t pid, std::uint32_t seconds, std::uint32_t microseconds);
}

// Seeds rand() from KOVA_SIM_SEED, else /dev/urandom, else the clock mix.
void init_random_seed();

#endif

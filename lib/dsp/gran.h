// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_DSP_GRAN_H
#define KOVA_LIB_DSP_GRAN_H

#include <cstdint>
#include <random>

// A random source of the transmit test noise and the frequency dither. Each
// user owns one (the Modulator for the sound-card path; the TCI path its own)
// and calls it from its own thread only. It is seeded at construction from
// rand(), so a start-up srand() (KOVA_SIM_SEED) makes a run repeatable.
class RandomSource
{
public:
  RandomSource();

  std::uint64_t next64() { return m_engine(); }

private:
  friend float gran(RandomSource &);

  std::mt19937_64 m_engine;
  bool m_haveSpare {false};  // the polar method yields two deviates a round
  float m_spare {0.0f};
};

std::uint64_t kova_random64(RandomSource &source);
std::uint32_t kova_random32(RandomSource &source);

// Standard normal deviate (Marsaglia polar method, one cached spare).
float gran(RandomSource &source);

#endif

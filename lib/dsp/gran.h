#ifndef KOVA_LIB_DSP_GRAN_H
#define KOVA_LIB_DSP_GRAN_H

#include <cstdint>

// The process-wide random source of the transmit test noise and the
// frequency dither. It is seeded on first use from rand(), so a start-up
// srand() (KOVA_SIM_SEED) makes a run repeatable. Not locked: the sound-card
// path and the TCI path, its only users, are never active together.
std::uint64_t kova_random64();
std::uint32_t kova_random32();

// Standard normal deviate (Marsaglia polar method, one cached spare).
float gran();

#endif

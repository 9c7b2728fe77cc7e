// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one transmission start: encode the message and synthesise its
// waveform into foxcom, as the transmit path does inside the 100 ms tick.

#include "lib/ft4/gen_ft4wave.h"
#include "lib/ft4/genft4.h"
#include "lib/ft8v2/gen_ft8wave.h"
#include "lib/ft8v2/genft8.h"
#include "lib/txdata.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
  const std::string message = "0A1AA 0B2BB R-05";

  void BM_ft8_encode_and_waveform(benchmark::State &state)
  {
    // echo and bits are made once outside the loop, so each pass reuses them and only the encode
    // and synthesis calls are timed.
    std::string echo;
    int8_t bits[77];
    for (auto _ : state) {
      // i3 and n3 go back to -1 on every pass, so each encode starts from the same values whatever
      // the previous call left in them.
      int i3 = -1, n3 = -1;
      genft8(message, i3, n3, 1, echo, bits, itone);
      // 606720 is 79 × 7680, the product of the two counts passed before it.
      gen_ft8wave(itone, 79, 7680, 2.0f, 48000.0f, 1500.0f, nullptr, foxcom, 0, 606720);
      // Passing one sample through DoNotOptimize keeps the compiler from dropping the synthesis as
      // unused.
      benchmark::DoNotOptimize(foxcom[1000]);
    }
  }
  BENCHMARK(BM_ft8_encode_and_waveform)->Unit(benchmark::kMillisecond);

  void BM_ft8_encode_only(benchmark::State &state)
  {
    std::string echo;
    int8_t bits[77];
    for (auto _ : state) {
      int i3 = -1, n3 = -1;
      genft8(message, i3, n3, 1, echo, bits, itone);
      benchmark::DoNotOptimize(itone[10]);
    }
  }
  BENCHMARK(BM_ft8_encode_only)->Unit(benchmark::kMicrosecond);

  void BM_ft4_encode_and_waveform(benchmark::State &state)
  {
    std::string echo;
    int8_t bits[77];
    for (auto _ : state) {
      genft4(message, 0, 1, echo, bits, itone);
      gen_ft4wave(itone, 103, 2304, 48000.0f, 1500.0f, nullptr, foxcom, 0, 105 * 2304);
      benchmark::DoNotOptimize(foxcom[1000]);
    }
  }
  BENCHMARK(BM_ft4_encode_and_waveform)->Unit(benchmark::kMillisecond);

  void BM_ft2_encode_and_waveform(benchmark::State &state)
  {
    std::string echo;
    int8_t bits[77];
    for (auto _ : state) {
      genft4(message, 0, 1, echo, bits, itone);
      // Same encoder and synthesiser as the FT4 case, with 1152 in place of 2304 (half of it), so
      // the last argument is 105 × 1152 = 120960.
      gen_ft4wave(itone, 103, 1152, 48000.0f, 1500.0f, nullptr, foxcom, 0, 105 * 1152);
      benchmark::DoNotOptimize(foxcom[1000]);
    }
  }
  BENCHMARK(BM_ft2_encode_and_waveform)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/grid.h"
#include "lib/jt/gen65.h"
#include "lib/jt/gen9.h"
#include "lib/jt/genwspr.h"
#include "lib/jt/rs.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

  void BM_gen65(benchmark::State &state)
  {
    // 164 entries of room for the tone output; the message never changes, so every iteration does
    // identical work.
    int itone[164];
    std::string echo;
    int itype = 0;
    for (auto _ : state) {
      gen65("CQ Q1ABC FN42", 0, echo, itone, itype);
      benchmark::DoNotOptimize(itone);
    }
  }
  BENCHMARK(BM_gen65);

  void BM_gen9(benchmark::State &state)
  {
    int itone[164];
    std::string echo;
    int itype = 0;
    for (auto _ : state) {
      gen9("Q1ABC Q2XYZ -15", 0, echo, itone, itype);
      benchmark::DoNotOptimize(itone);
    }
  }
  BENCHMARK(BM_gen9);

  void BM_genwspr(benchmark::State &state)
  {
    int itone[164];
    std::string echo;
    for (auto _ : state) {
      genwspr("Q1ABC FN42 37", echo, itone);
      benchmark::DoNotOptimize(itone);
    }
  }
  BENCHMARK(BM_genwspr);

  // Worst useful case for the decoder: 25 symbol errors.
  void BM_rs_decode_25_errors(benchmark::State &state)
  {
    // Twelve information symbols are encoded once, outside the timed loop, into a 63-symbol word.
    int info[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    int sent[63], recd[63], decoded[12];
    rs_encode(info, sent);
    for (auto _ : state) {
      // recd is rebuilt from sent on every pass, so each decode sees the same corrupted word
      // whatever rs_decode does to its input; XOR with 5 always changes a value, so exactly the
      // first 25 symbols differ.
      for (int i = 0; i < 63; ++i)
        recd[i] = i < 25 ? sent[i] ^ 5 : sent[i];
      int nerr = 0;
      rs_decode(recd, nullptr, 0, decoded, nerr);
      benchmark::DoNotOptimize(nerr);
    }
  }
  BENCHMARK(BM_rs_decode_25_errors);

  // Alternating texts defeat the cache: the cost of one full computation.
  void BM_azdist_uncached(benchmark::State &state)
  {
    int az, el, mi, km, hot, flag;
    bool odd = false;
    // Made once outside the loop, so a result stored in one iteration is still there for the next;
    // this is what the alternating text works against.
    AzdistCache cache;
    for (auto _ : state) {
      azdist(cache, "JO01", odd ? "FN42" : "PM95", 12.0, az, el, mi, km, hot, flag);
      odd = !odd;
      benchmark::DoNotOptimize(km);
    }
  }
  BENCHMARK(BM_azdist_uncached);

}

BENCHMARK_MAIN();

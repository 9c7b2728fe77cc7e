// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QStringList>

#include "core/radio.h"

// The callsign rules run for every word of every decoded line.
namespace
{
  // Ten words that mix plain calls, calls with a prefix or suffix after '/', and words that are
  // not calls (CQ, RR73, -12, JO01, 73), so each function is timed on the whole mix.
  const QStringList words {
      "CQ",  "QA1ABC", "KH6/QW1ABC",  "QW1ABC/4",  "RR73",
      "-12", "JO01",   "DL/QW1ABC/P", "QA1ABC/MM", "73",
  };

  void BM_is_callsign(benchmark::State &state)
  {
    for (auto _ : state) {
      for (const auto &w : words) {
        benchmark::DoNotOptimize(Radio::is_callsign(w));
      }
    }
    // Ten words per iteration, so the items rate is words per second.
    state.SetItemsProcessed(state.iterations() * words.size());
  }
  BENCHMARK(BM_is_callsign);

  void BM_effective_prefix(benchmark::State &state)
  {
    for (auto _ : state) {
      for (const auto &w : words) {
        benchmark::DoNotOptimize(Radio::effective_prefix(w));
      }
    }
    state.SetItemsProcessed(state.iterations() * words.size());
  }
  BENCHMARK(BM_effective_prefix);

  void BM_base_callsign(benchmark::State &state)
  {
    for (auto _ : state) {
      for (const auto &w : words) {
        benchmark::DoNotOptimize(Radio::base_callsign(w));
      }
    }
    state.SetItemsProcessed(state.iterations() * words.size());
  }
  BENCHMARK(BM_base_callsign);
}

BENCHMARK_MAIN();

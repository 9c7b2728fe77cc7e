// SPDX-License-Identifier: GPL-3.0-or-later
// Receive-path throughput: everything here runs once per capture buffer or
// spectrum step, so it must stay a small fraction of real time on one core.

#include "audio/detector.h"
#include "core/kovadatetime.h"
#include "lib/dec_data.h"
#include "lib/dsp/symspec.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
  constexpr qint64 epoch = 1765497600000;

  // 60 s of 48 kHz stereo through the Detector in 100 ms capture buffers:
  // channel pick, 4:1 decimation and storage into dec_data.
  void BM_Detector60sStereo48k(benchmark::State &state)
  {
    KOVADateTime clock;
    Detector detector(12000, 120.0, &clock, 4);
    detector.initialize(QIODevice::WriteOnly, AudioDevice::Left);
    detector.setBlockSize(3456);
    constexpr int frames_per_buffer = 4800;
    std::vector<qint16> buffer(2 * frames_per_buffer);
    for (int i = 0; i < frames_per_buffer; ++i) {
      buffer[2 * i] = qint16(10000 * std::sin(2 * M_PI * 1500.0 * i / 48000.0));
      buffer[2 * i + 1] = 0;
    }
    auto const *bytes = reinterpret_cast<char const *>(buffer.data());
    for (auto _ : state) {
      for (int b = 0; b < 600; ++b) {
        clock.pin_system_time(epoch + 10 + 100 * b);
        detector.write(bytes, 4 * frames_per_buffer);
      }
      benchmark::DoNotOptimize(dec_data.params.sample_count);
    }
    state.counters["audio_s"] = 60;
  }
  BENCHMARK(BM_Detector60sStereo48k)->Unit(benchmark::kMillisecond);

  // The spectrum steps of one 15 s FT8 period (3,456 samples each).
  void BM_SymspecFT8Period(benchmark::State &state)
  {
    for (int i = 0; i < 180000; ++i)
      dec_data.id2[i] =
          qint16(3000 * std::sin(2 * M_PI * 1234.0 * i / 12000.0) + (i * 7919 % 601) - 300);
    std::vector<float> s(kova::ss_bins);
    float px = 0, df3 = 0;
    int ihsym = 0, npts8 = 0;
    int steps = 0;
    auto spectrum = std::make_unique<SymspecState>();
    for (auto _ : state) {
      steps = 0;
      for (int k = 3456; k <= 180000; k += 3456, ++steps)
        symspec(*spectrum, dec_data, k, 0, 6912, px, s.data(), df3, ihsym, npts8);
      benchmark::DoNotOptimize(s.data());
    }
    state.counters["steps"] = steps;
  }
  BENCHMARK(BM_SymspecFT8Period)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();

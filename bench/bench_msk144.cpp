// SPDX-License-Identifier: GPL-3.0-or-later
// MSK144 real-time decoding: one 15 s period of 12 kHz audio through the
// front end, window by window as the receive path posts them (run pinned to
// one core: taskset -c N). Also the decode rate of single bursts against SNR
// and the false decodes on periods of pure noise, as counters.

#include "lib/msk144/msk144_codec.h"
#include "lib/msk144/mskrtd.h"
#include "tests/lib/tst_msk144_signal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace
{
  constexpr int period_samples = 15 * 12000;
  constexpr int step = 3584;
  constexpr int window = msk144::window_samples;
  constexpr double noise_sigma = 1000.0;

  std::vector<int> tones_of(const std::string &msg, int &ntones)
  {
    std::string sent;
    std::vector<int> tones(144);
    int mtype = 0;
    genmsk_128_90(msg, 0, sent, tones.data(), mtype);
    ntones = mtype == msk144::mtype_short ? 40 : 144;
    return tones;
  }

  double amplitude_for(double snr_db)
  {
    return noise_sigma / msk_test::sigma_for(1.0, snr_db);
  }

  // Lines of one period: every window of the period through the front end.
  int decode_period(const std::vector<std::int16_t> &audio, int nutc, int ntol, int depth,
                    bool shorts)
  {
    int lines = 0;
    char line[msk144::line_length];
    for (int end = window; end <= static_cast<int>(audio.size()); end += step) {
      const float tsec = static_cast<float>(end - window) / 12000.0f;
      msk144_window(audio.data() + end - window, nutc, tsec, ntol, 1500, depth, "K1ABC", "W9XYZ",
                    shorts, line);
      if (line[0] != '\0')
        ++lines;
    }
    return lines;
  }

  // Noise with a burst of three frames every 3 s at 6 dB.
  std::vector<std::int16_t> busy_period(unsigned seed)
  {
    std::mt19937 rng(seed);
    std::vector<float> audio(period_samples, 0.0f);
    int ntones = 0;
    const std::vector<int> tones = tones_of("K1ABC W9XYZ R-05", ntones);
    for (int s = 6000; s + 3 * 864 < period_samples; s += 36000)
      msk_test::add_tones(audio, tones.data(), ntones, 3, s, 1520.0, amplitude_for(6.0), 0.3);
    msk_test::add_noise(audio, noise_sigma, rng);
    return msk_test::to_int16(audio);
  }

  // args: depth, tolerance Hz, short messages. The counter "of_period" is
  // the share of the period's own 15 s that its decoding takes: the
  // receive path keeps up while it stays well below 1 (the target is 0.05).
  void BM_period_front_end(benchmark::State &state)
  {
    const int depth = static_cast<int>(state.range(0));
    const int ntol = static_cast<int>(state.range(1));
    const bool shorts = state.range(2) != 0;
    const std::vector<std::int16_t> audio = busy_period(1);
    int nutc = 0;
    int lines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      lines = decode_period(audio, ++nutc, ntol, depth, shorts);
      benchmark::DoNotOptimize(lines);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["lines"] = lines;
    if (state.iterations() > 0)
      state.counters["of_period"] =
          spent.count() / static_cast<double>(state.iterations()) / (period_samples / 12000.0);
  }
  // Every depth at every tolerance the menu offers at its ends and steps.
  BENCHMARK(BM_period_front_end)
      ->ArgsProduct({{1, 2, 3}, {20, 50, 100, 200, 300, 500}, {0}})
      ->Args({1, 100, 1})
      ->Args({3, 100, 1})
      ->Args({3, 200, 1})
      ->Args({3, 500, 1})
      ->Unit(benchmark::kMillisecond);

  // Share of single bursts (three frames, random frequency within the
  // tolerance, random time) decoded at the given SNR in 2,500 Hz. args: SNR
  // dB, depth, bursts.
  void BM_decode_rate(benchmark::State &state)
  {
    const double snr = static_cast<double>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    const int bursts = static_cast<int>(state.range(2));
    int decoded = 0;
    int wrong = 0;
    for (auto _ : state) {
      std::mt19937 rng(static_cast<unsigned>(1000 + state.range(0)));
      int ntones = 0;
      const std::vector<int> tones = tones_of("K1ABC W9XYZ EN37", ntones);
      decoded = 0;
      wrong = 0;
      std::uniform_real_distribution<double> df(-90.0, 90.0);
      std::uniform_int_distribution<int> at(0, window - 3 * 864);
      std::uniform_real_distribution<double> ph(0.0, 6.283);
      char line[msk144::line_length];
      for (int b = 0; b < bursts; ++b) {
        mskrtd_reset();
        std::vector<float> noise(window, 0.0f);
        msk_test::add_noise(noise, noise_sigma, rng);
        const std::vector<std::int16_t> n16 = msk_test::to_int16(noise);
        msk144_window(n16.data(), 1, 0.0f, 100, 1500, depth, "K1ABC", "W9XYZ", false, line);
        std::vector<float> audio(window, 0.0f);
        msk_test::add_tones(audio, tones.data(), ntones, 3, at(rng), 1500.0 + df(rng),
                            amplitude_for(snr), ph(rng));
        msk_test::add_noise(audio, noise_sigma, rng);
        const std::vector<std::int16_t> a16 = msk_test::to_int16(audio);
        msk144_window(a16.data(), 1, 0.3f, 100, 1500, depth, "K1ABC", "W9XYZ", false, line);
        if (line[0] != '\0') {
          if (std::string(line + 24, 16) == "K1ABC W9XYZ EN37")
            ++decoded;
          else
            ++wrong;
        }
      }
    }
    state.counters["bursts"] = bursts;
    state.counters["decoded"] = decoded;
    state.counters["wrong"] = wrong;
  }
  BENCHMARK(BM_decode_rate)
      ->ArgsProduct({{-6, -5, -4, -3, -2, 0, 2, 4}, {1}, {50}})
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);

  // Lines written on periods of pure noise (must stay 0). args: periods,
  // depth, short messages.
  void BM_false_decodes(benchmark::State &state)
  {
    const int periods = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    const bool shorts = state.range(2) != 0;
    int lines = 0;
    for (auto _ : state) {
      std::mt19937 rng(77);
      lines = 0;
      mskrtd_reset();
      for (int p = 0; p < periods; ++p) {
        std::vector<float> audio(period_samples, 0.0f);
        msk_test::add_noise(audio, noise_sigma, rng);
        lines += decode_period(msk_test::to_int16(audio), p, 200, depth, shorts);
      }
    }
    state.counters["periods"] = periods;
    state.counters["false_lines"] = lines;
  }
  BENCHMARK(BM_false_decodes)
      ->Args({1000, 1, 1})
      ->Args({100, 3, 1})
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
}

BENCHMARK_MAIN();

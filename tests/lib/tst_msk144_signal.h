// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_LIB_TST_MSK144_SIGNAL_H
#define KOVA_TESTS_LIB_TST_MSK144_SIGNAL_H

// Test signals of the MSK144 tests: the program's own tones played as
// continuous-phase two-tone audio (tone 0 at f - 500 Hz, tone 1 at f + 500 Hz,
// 6 samples per tone at 12,000 samples per second), frames repeated back to
// back, with white Gaussian noise. SNR is in a 2,500 Hz bandwidth.

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

namespace msk_test
{
  constexpr double fs = 12000.0;

  // Real audio of nframes repetitions of the frame (144 or 40 tones) starting
  // at sample start of a buffer of total samples, amplitude a.
  inline void add_tones(std::vector<float> &audio, const int *tones, int ntones, int nframes,
                        int start, double f, double a, double phase0)
  {
    double phase = phase0;
    const int total = nframes * ntones * 6;
    for (int i = 0; i < total; ++i) {
      const int t = tones[(i / 6) % ntones];
      const double fi = f + (t ? 500.0 : -500.0);
      phase += 2.0 * M_PI * fi / fs;
      const int at = start + i;
      if (at >= 0 && at < static_cast<int>(audio.size()))
        audio[static_cast<std::size_t>(at)] += static_cast<float>(a * std::cos(phase));
    }
  }

  // Complex baseband of the same (centre 0 Hz) for the frame-level tests.
  inline std::vector<std::complex<float>> baseband(const int *tones, int ntones, int nframes,
                                                   double phase0 = 0.0)
  {
    std::vector<std::complex<float>> c(static_cast<std::size_t>(nframes * ntones * 6));
    double phase = phase0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const int t = tones[(i / 6) % static_cast<std::size_t>(ntones)];
      phase += 2.0 * M_PI * (t ? 500.0 : -500.0) / fs;
      c[i] = std::complex<float>(static_cast<float>(std::cos(phase)),
                                 static_cast<float>(std::sin(phase)));
    }
    return c;
  }

  // Noise standard deviation for a sine of amplitude a at the given SNR.
  inline double sigma_for(double a, double snr_db)
  {
    const double ps = a * a / 2.0;
    const double pn_2500 = ps / std::pow(10.0, snr_db / 10.0);
    return std::sqrt(pn_2500 * fs / 2.0 / 2500.0);
  }

  inline void add_noise(std::vector<float> &audio, double sigma, std::mt19937 &rng)
  {
    std::normal_distribution<double> g(0.0, sigma);
    for (float &v : audio)
      v += static_cast<float>(g(rng));
  }

  inline std::vector<std::int16_t> to_int16(const std::vector<float> &audio)
  {
    std::vector<std::int16_t> out(audio.size());
    for (std::size_t i = 0; i < audio.size(); ++i) {
      const double v = std::round(static_cast<double>(audio[i]));
      out[i] = static_cast<std::int16_t>(std::max(-32767.0, std::min(32767.0, v)));
    }
    return out;
  }
}

#endif

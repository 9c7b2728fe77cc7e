// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/cycle_clock.h"

#include <cmath>

namespace
{
  constexpr qint64 ms_per_day = 86400000;
}

cycle_clock::Position cycle_clock::position(qint64 msSinceEpoch, double period)
{
  // Only exactly 0 becomes 60 s; any other value, negative included, is used as given.
  double const T = period == 0.0 ? 60.0 : period;
  Position p;
  // The second modulo keeps moments before the epoch inside the day: -1 ms gives 86399999.
  p.msOfDay = ((msSinceEpoch % ms_per_day) + ms_per_day) % ms_per_day;
  p.second = static_cast<int>(p.msOfDay / 1000);
  p.t = p.msOfDay * 0.001;
  // With T = 15 at 12:00:40 UTC, t = 43240 and tc = 43240 mod 30 = 10.
  p.tc = std::fmod(p.t, 2.0 * T);
  p.secInPeriod = static_cast<int>(std::fmod(static_cast<double>(p.second), T));
  return p;
}

int cycle_clock::period_index(qint64 msOfDay, double period)
{
  if (period <= 0.0)
    return 0;
  // Truncates: 61500 ms with 15 s periods gives index 4.
  return static_cast<int>(msOfDay * 0.001 / period);
}

qint64 cycle_clock::decode_hang_limit_ms(QString const &mode)
{
  if (mode == QLatin1String("FT4"))
    return 30000;
  if (mode == QLatin1String("FT2"))
    return 15000;
  if (mode == QLatin1String("FT8"))
    return 60000;
  return 120000;
}

bool cycle_clock::decode_hung(bool decoderBusy, qint64 startMs, qint64 nowMs, QString const &mode)
{
  // A start of 0 counts as no decode requested, and every mode whose name starts with WSPR is
  // exempt.
  if (!decoderBusy || startMs == 0 || mode.left(4) == QLatin1String("WSPR"))
    return false;
  // Taken unsigned: a clock stepped back by station sync must not look like
  // a decode that has been running for ages, nor like a negative one.
  if (nowMs < startMs)
    return false;
  return static_cast<quint64>(nowMs - startMs) > static_cast<quint64>(decode_hang_limit_ms(mode));
}

int guard_freq_hz(QString const &mode, int fallback)
{
  if (mode == QLatin1String("FT8"))
    return 51;
  if (mode == QLatin1String("FT4"))
    return 84;
  if (mode == QLatin1String("FT2"))
    return 168;
  if (mode == QLatin1String("MSK144"))
    return 500;
  if (mode == QLatin1String("JT65"))
    return 176;
  if (mode == QLatin1String("JT9"))
    return 16;
  if (mode == QLatin1String("T10"))
    return 67;
  return fallback;
}

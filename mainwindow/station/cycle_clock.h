// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_CYCLE_CLOCK_H
#define KOVA_MAINWINDOW_STATION_CYCLE_CLOCK_H

#include <QString>
#include <QtGlobal>

// Where a moment lies in the two-period cycle, and the other small clock
// rules of the cycle tick. All of it from one program-clock reading, so a
// test can pin the clock and step it across a boundary.
namespace cycle_clock
{
  struct Position
  {
    qint64 msOfDay {0};   // milliseconds of the UTC day
    int second {0};       // whole seconds of the UTC day
    double t {0.0};       // seconds of the UTC day
    double tc {0.0};      // position in the two-period cycle, [0, 2T)
    int secInPeriod {0};  // whole seconds since the current period began
  };

  // The period is taken as 60 s when it is 0 (the tick stores that back).
  Position position(qint64 msSinceEpoch, double period);

  // Index of the period that holds the moment (0 when the period is not positive).
  int period_index(qint64 msOfDay, double period);

  // The longest a decode may stay outstanding in the mode before the tick
  // declares it lost and frees the decoder.
  qint64 decode_hang_limit_ms(QString const &mode);

  // Whether the outstanding decode requested at startMs is lost by nowMs.
  // The recovery never applies to WSPR, whose decoder runs as one process per
  // period and clears its busy state when that process ends.
  bool decode_hung(bool decoderBusy, qint64 startMs, qint64 nowMs, QString const &mode);
}

// Width in hertz within which two audio frequencies count as one channel in
// the mode; the default for modes without one of their own.
int guard_freq_hz(QString const &mode, int fallback);

#endif

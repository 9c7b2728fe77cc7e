// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_RECEIVE_PATH_H
#define KOVA_MAINWINDOW_STATION_RECEIVE_PATH_H

#include <optional>

#include <QString>

// The receive path's bookkeeping between two spectrum steps: the period
// length and step size of each mode, lost audio, the end-of-period catch-up,
// a late monitor start and the moment a period is handed to the decoder.
namespace receive_path
{
  // Period length in seconds of a mode; the MSK144 period is the operator's.
  double period_seconds(QString const &mode, int msk144Period);

  // Samples of one spectrum block (two half-symbol steps).
  int symbol_samples(QString const &mode);

  // The late-start position, in tenths of a second, of a monitor start at
  // msOfDay (UTC) with the adjustment of a preceding Halt Tx or Tune; none
  // when the mode keeps the one it has (WSPR).
  std::optional<int> late_start_ds(QString const &mode, qint64 msOfDay, int adjust);

  struct Inputs
  {
    QString mode;
    int ihsym {0};  // the step the spectrum step just reported
    int stopHSym {49};
    int lateStartDs {0};
    int symbolSamples {6912};
    bool diskData {false};
    bool modeChanged {false};
    qint64 nowMs {0};  // program clock, UTC milliseconds since the epoch
    qint64 monitorStartMs {0};
  };

  struct LostAudio
  {
    int blocks {0};
    bool shown {false};  // past the grace after a monitor start
    QString colour;      // of the band label
  };

  struct Step
  {
    int ihsym {0};        // moved to the stop step by the catch-up
    int lateStartDs {0};  // cleared for a replay and in WSPR
    std::optional<LostAudio> lostAudio;
    bool periodEnd {false};  // hand the period over in this step
  };

  // The state a receive path keeps from step to step.
  class PeriodWatch
  {
  public:
    Step step(Inputs const &in);
    // A decode was asked for at a period end: a late-started period that
    // follows soon after is then dropped.
    void requested(qint64 nowMs) { m_lastMs = nowMs; }
    bool lastDelayed() const { return m_lastDelayed; }

  private:
    int m_ihsymLast {52};
    std::optional<qint64> m_lastMs;
    bool m_lastDelayed {false};
  };
}

#endif

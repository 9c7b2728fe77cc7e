// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_MSK144_PATH_H
#define KOVA_MAINWINDOW_STATION_MSK144_PATH_H

#include <QDateTime>
#include <QString>
#include <QVector>

// MSK144 is decoded while its period runs: the receive samples are cut into
// half-overlapping windows of 7,168 samples, one every 3,584, that go to the
// decoder thread one by one. These are the cutting rules, the period time a
// window belongs to and the small conversions around a decoded line and a
// period's recording.
namespace msk144_path
{
  constexpr int window_samples = 7168;
  constexpr int step_samples = 3584;
  // No window ends later than 30 s into a period.
  constexpr int latest_window_end = 360000;

  // The start of the T/R period (hhmmss) a run of samples belongs to, and
  // the seconds from that start to the run's first sample.
  struct PeriodTime
  {
    int utc {0};
    float offset {0.0f};
  };

  // nowMs: program clock; position: samples of the run so far (12 kHz).
  // A run that starts within the lateness allowance before a boundary (0.5 s,
  // 1 s after a roll-over) belongs to the new period with offset 0, as does
  // one that starts at most 0.5 s after it.
  PeriodTime period_time(qint64 nowMs, int position, double periodSeconds, bool rolledOver);

  // The period's samples m: truncation of period x 12,000 + 0.5.
  int period_samples(double periodSeconds);

  // The end of the period that began at utc, less 900 ms, on the current UTC
  // day of nowMs; a replay's moment is now.
  qint64 decode_moment(qint64 nowMs, int utc, double periodSeconds, bool replay);

  // The signal meter's level for the largest sample of the newest step.
  float meter_level(int peak);

  // What one call of the receive sink asks for.
  struct Step
  {
    // The count moved: anything at all to do.
    bool act {false};
    // The sample count restarted after regular steps: close the period that
    // had closeCount samples first (-1: nothing to close).
    int closeCount {-1};
    // k >= one step: the fast plot and the signal meter are fed.
    bool feed {false};
    // Position of k in the current run; -1 without a run.
    int position {-1};
    // The recording keeps the newest step (when it holds exactly the steps
    // before it; restart empties it first), is dropped, or stays.
    enum class Recording
    {
      keep,
      drop,
      append
    };
    Recording recording {Recording::keep};
    bool restartRecording {false};
    // Post the window ending at position; the period is full after it.
    bool post {false};
    bool endPeriod {false};
  };

  // The sink's memory between calls.
  class Cutter
  {
  public:
    // k: samples in the receive array of the current period. dialHz and
    // fTolHz: a dial move larger than the tolerance skips the next two
    // calls. recordable: live samples with a save mode that keeps files.
    Step sink(int k, quint64 dialHz, int fTolHz, double periodSeconds, bool recordable);
    // The period was closed: the next run starts afresh (the dial and the
    // skip count stay).
    void close();
    // A new run: as close, and the roll-over is forgotten.
    void newRun() { close(); }

    int lastCount() const { return m_lastCount; }
    int base() const { return m_base; }
    bool rolledOver() const { return m_rolledOver; }

  private:
    int m_lastCount {0};
    bool m_regularStep {false};
    bool m_rolledOver {false};
    int m_base {-1};
    int m_skip {0};
    quint64 m_lastDial {0};
  };
}

namespace msk144
{
  // A period's recording as saved: lead silence for a run that began late,
  // then the samples, cut or padded with silence to one whole period.
  QVector<qint16> period_recording(QVector<qint16> const &samples, float offsetSeconds,
                                   double periodSeconds);
  // "yymmdd_hhmmss" of the period that began at utc; a period that began
  // before midnight takes the day before now.
  QString recording_name(QDateTime const &now, int utc);
  // A decoder line as the panes show it: one blank before the message and
  // at most 26 of its characters.
  QString display_line(QString const &line);
  // A displayed line whose message is a short message, with the brackets
  // taken off so that the reply logic reads two calls and a report.
  QString sh_line_plain(QString const &line);
}

#endif

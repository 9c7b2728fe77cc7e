// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/msk144_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "mainwindow/station/std_messages.h"

namespace
{
  constexpr qint64 day_ms = 86400000;

  // Floor modulo: the result lies in [0, b) even for negative a. For example, mod(-500, 86400000)
  // is 86399500.
  qint64 mod(qint64 a, qint64 b)
  {
    return ((a % b) + b) % b;
  }
}

int msk144_path::period_samples(double periodSeconds)
{
  // Rounds to the nearest sample and clamps negatives to zero. For example, 15.0 s gives 180000
  // and 7.5 s gives 90000.
  return std::max(0, static_cast<int>(periodSeconds * 12000.0 + 0.5));
}

msk144_path::PeriodTime msk144_path::period_time(qint64 nowMs, int position, double periodSeconds,
                                                 bool rolledOver)
{
  // A zero or negative period has no boundaries, so the default time 0 with no offset comes back.
  if (periodSeconds <= 0.0)
    return {};
  qint64 const allowance = rolledOver ? 1000 : 500;
  qint64 const periodMs = static_cast<qint64>(periodSeconds * 1000.0 + 0.5);
  // The time of day of the run's first sample.
  qint64 const first = nowMs % day_ms - position / 12;
  // position / 12 turns 12 kHz samples into ms, and first can be negative just after midnight.
  // Adding the allowance before rounding down to a boundary gives a run up to the allowance early
  // to the next period.
  qint64 const t = mod(first + allowance, day_ms);
  // Seconds of day at the period start. For example, with a 15 s period, t = 45,300,400 rounds to
  // 45,300 s, which is encoded as 123500.
  qint64 const s = (t - t % periodMs) / 1000;
  PeriodTime out;
  out.utc = static_cast<int>((s / 3600) * 10000 + ((s / 60) % 60) * 100 + s % 60);
  // u is the run's start relative to its assigned period start, in ms, from -allowance up to
  // periodMs - allowance. Early starts and starts under 501 ms late give offset 0; 1200 ms late
  // gives 1.2.
  qint64 const u = mod(mod(first, day_ms) + allowance, day_ms) % periodMs - allowance;
  out.offset = u >= 501 ? static_cast<float>(u) / 1000.0f : 0.0f;
  return out;
}

qint64 msk144_path::decode_moment(qint64 nowMs, int utc, double periodSeconds, bool replay)
{
  if (replay)
    return nowMs;
  qint64 const midnight = nowMs - mod(nowMs, day_ms);
  // Splits hhmmss back into seconds; for example, 123500 gives 45300.
  qint64 const seconds = (utc / 10000) * 3600 + (utc / 100 % 100) * 60 + utc % 100;
  // For example, utc 123500 with a 15 s period gives midnight + 45,300,000 + 15,000 - 900 ms.
  return midnight + seconds * 1000 + static_cast<qint64>(periodSeconds * 1000.0 + 0.5) - 900;
}

float msk144_path::meter_level(int peak)
{
  // A peak below 1 has no usable logarithm, so it reads 0.
  if (peak < 1)
    return 0.0f;
  // The peak in dB, capped at 90. For example, 1000 gives 60, and 32767 gives about 90.3, shown as
  // 90.
  return std::min(20.0f * std::log10(static_cast<float>(peak)), 90.0f);
}

msk144_path::Step msk144_path::Cutter::sink(int k, quint64 dialHz, int fTolHz, double periodSeconds,
                                            bool recordable)
{
  Step s;
  // An unchanged count means nothing new arrived, so the default Step with act false comes back.
  if (k == m_lastCount)
    return s;
  s.act = true;
  // A smaller count after a regular step means the receive array restarted. The old period,
  // m_lastCount samples long, is closed, and the roll-over is noted.
  if (k < m_lastCount && m_regularStep) {
    s.closeCount = m_lastCount;
    close();
    m_rolledOver = true;
  }
  // Regular only when exactly one step arrived. For example, 3584 then 7168 is regular, but 3584
  // then 10752 is a gap.
  m_regularStep = k - m_lastCount == step_samples;
  m_lastCount = k;
  if (dialHz != m_lastDial) {
    // Absolute difference without unsigned underflow. A first dial (m_lastDial 0) or a move within
    // the tolerance does not skip, and a negative tolerance counts as 0.
    quint64 const moved = dialHz > m_lastDial ? dialHz - m_lastDial : m_lastDial - dialHz;
    // A new frequency's audio never shares a window with the old one's.
    if (m_lastDial != 0 && moved > static_cast<quint64>(std::max(0, fTolHz)))
      m_skip = 2;
    m_lastDial = dialHz;
  }
  if (m_skip > 0) {
    // While skipping there is no run, and the roll-over is forgotten.
    --m_skip;
    m_base = -1;
    m_rolledOver = false;
  } else if (m_base < 0 || !m_regularStep) {
    // A gap: the run starts again with the newest step.
    m_base = k >= step_samples ? k - step_samples : -1;
    // Only a run that starts at the array's beginning keeps the roll-over flag.
    if (m_base != 0)
      m_rolledOver = false;
  }
  // Below one step there is nothing to plot, meter or record.
  if (k < step_samples)
    return s;
  s.feed = true;
  if (m_base < 0) {
    s.recording = Step::Recording::drop;
    return s;
  }
  int const p = k - m_base;
  s.position = p;
  bool const onStep = p % step_samples == 0;
  // Steps are appended only at exact step positions, and the recording restarts at the run's first
  // step, 3584.
  if (!recordable || !onStep) {
    s.recording = Step::Recording::drop;
  } else {
    s.recording = Step::Recording::append;
    s.restartRecording = p == step_samples;
  }
  // For a 15 s period, m = 180000: windows post at 7168, 10752, and so on up to 179200. 179200
  // ends the period because 179200 + 3584 > 180000.
  if (onStep && p >= window_samples && p <= latest_window_end) {
    int const m = period_samples(periodSeconds);
    if (p <= m) {
      s.post = true;
      s.endPeriod = p + step_samples > m;
    }
  }
  return s;
}

void msk144_path::Cutter::close()
{
  // close leaves m_skip and m_lastDial alone, so a pending skip survives a period change.
  m_lastCount = 0;
  m_regularStep = false;
  m_rolledOver = false;
  m_base = -1;
}

QVector<qint16> msk144::period_recording(QVector<qint16> const &samples, float offsetSeconds,
                                         double periodSeconds)
{
  int const total = msk144_path::period_samples(periodSeconds);
  // Lead silence is rounded to whole samples and clamped so it never exceeds the period.
  int const lead = std::clamp(static_cast<int>(offsetSeconds * 12000.0f + 0.5f), 0, total);
  QVector<qint16> out(lead, 0);
  out += samples;
  // For example, a 0.5 s offset at 15 s gives 6000 zeros, then the samples, cut or zero-padded to
  // 180000.
  out.resize(total);
  return out;
}

QString msk144::recording_name(QDateTime const &now, int utc)
{
  // An out-of-range utc makes this time invalid, and the date then stays as it is.
  QTime const start {utc / 10000, utc / 100 % 100, utc % 100};
  QDateTime const at = now.toUTC();
  QDate date = at.date();
  // For example, utc 235945 named at 00:00:10 UTC takes the previous day's date.
  if (start.isValid() && at.time() < start)
    date = date.addDays(-1);
  // utc is zero-padded to six digits; for example, 93000 gives 093000.
  return date.toString(QStringLiteral("yyMMdd")) + QLatin1Char('_') +
         QStringLiteral("%1").arg(utc, 6, 10, QLatin1Char('0'));
}

QString msk144::display_line(QString const &line)
{
  // Matches a line with a blank at index 20 and at 22 and 23. Index 23 is dropped, the message
  // from index 24 is cut to 26 characters, and the line is padded to 50.
  if (line.size() > 24 && line.at(20) == QLatin1Char(' ') && line.at(22) == QLatin1Char(' ') &&
      line.at(23) == QLatin1Char(' '))
    return (line.left(23) + line.mid(24, 26)).leftJustified(50, QLatin1Char(' '));
  return line;
}

QString msk144::sh_line_plain(QString const &line)
{
  // The 26-character message field that display_line places at index 23.
  QString const m = line.mid(23, 26);
  if (!sh_form(m))
    return line;
  QString t = m.trimmed();
  // Takes off the first '>' and then a leading '<'; for example, "<A B> R" becomes "A B R".
  t.remove(t.indexOf(QLatin1Char('>')), 1);
  if (t.startsWith(QLatin1Char('<')))
    t.remove(0, 1);
  // Re-padded to 26 so the text from index 49 keeps its column.
  return line.left(23) + t.leftJustified(26, QLatin1Char(' ')) + line.mid(49);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/receive_path.h"

#include <cmath>

namespace
{
  bool starts(QString const &mode, char const *prefix)
  {
    return mode.startsWith(QLatin1String(prefix));
  }

  bool is_ft8(QString const &mode)
  {
    return mode == QLatin1String("FT8");
  }

  // The time within which a second period end after a brought-forward one
  // is a double hand-over of the same audio.
  bool too_soon(QString const &mode, qint64 elapsedMs)
  {
    // Whole seconds are compared for most modes, but FT2 is compared in milliseconds. Other FT
    // modes and WSPR never count as too soon. Every remaining mode (JT, T10, MSK144 and so on)
    // allows 46 seconds.
    qint64 const secs = elapsedMs / 1000;
    if (is_ft8(mode))
      return secs < 12;
    if (mode == QLatin1String("FT4"))
      return secs < 6;
    if (mode == QLatin1String("FT2"))
      return elapsedMs < 1900;
    if (!starts(mode, "FT") && !starts(mode, "WSPR"))
      return secs < 46;
    return false;
  }
}

double receive_path::period_seconds(QString const &mode, int msk144Period)
{
  if (mode == QLatin1String("FT4"))
    return 7.5;
  if (mode == QLatin1String("FT2"))
    return 3.75;
  if (mode == QLatin1String("MSK144"))
    return msk144Period;
  if (starts(mode, "WSPR"))
    return 120.0;
  if (starts(mode, "JT") || mode == QLatin1String("T10"))
    return 60.0;
  return 15.0;
}

int receive_path::symbol_samples(QString const &mode)
{
  if (mode == QLatin1String("FT2"))
    return 3456;
  // MSK144's blocks are the step between its half-overlapping windows.
  if (mode == QLatin1String("MSK144"))
    return 7168;
  return 6912;
}

std::optional<int> receive_path::late_start_ds(QString const &mode, qint64 msOfDay, int adjust)
{
  // The lambda gives the position within the current period in tenths of a second, plus adjust,
  // and 0 outside 1 to last. For example, FT8 at msOfDay 37,250 gives 37250 % 15000 / 100 = 72, so
  // 72 + adjust; at 9.5 s into the period n is 95 > 89, so it returns 0. MSK144 always gets 0 and
  // WSPR gets none.
  qint64 const msOfMinute = msOfDay % 60000;
  auto within = [&](qint64 periodMs, int last) {
    int const n = static_cast<int>(msOfMinute % periodMs / 100);
    return n >= 1 && n <= last ? n + adjust : 0;
  };
  if (is_ft8(mode))
    return within(15000, 89);
  if (mode == QLatin1String("FT4"))
    return within(7500, 39);
  if (mode == QLatin1String("FT2"))
    return within(3750, 19);
  if (mode == QLatin1String("MSK144"))
    return 0;
  if (starts(mode, "WSPR"))
    return std::nullopt;
  return within(60000, 349);
}

receive_path::Step receive_path::PeriodWatch::step(Inputs const &in)
{
  // On the first call this sets the clock five minutes back, so *m_lastMs below is always set and
  // the gap looks long.
  if (!m_lastMs)
    m_lastMs = in.nowMs - 300000;
  Step out;
  out.ihsym = in.ihsym;
  // A replay from disk and WSPR never count as a late start, whatever the caller passes.
  out.lateStartDs = in.diskData || starts(in.mode, "WSPR") ? 0 : in.lateStartDs;
  int const stop = in.stopHSym;
  bool const liveFt8 = !in.diskData && is_ft8(in.mode);

  if (liveFt8) {
    int lost = 0;
    // Live FT8 expects step 52 just before a new step 1. If the last step was 50, two blocks count
    // as lost; a last step of 52 or more loses none.
    if (out.ihsym == 1)
      lost = 52 - m_ihsymLast;
    m_ihsymLast = out.ihsym;
    if (lost > 0) {
      LostAudio la;
      la.blocks = lost;
      // Losses within 14,991 ms of a monitor start are kept but not shown, which gives the pale
      // colour. Shown losses are yellow for up to 2 blocks and orange beyond that.
      la.shown = in.nowMs - in.monitorStartMs >= 14991;
      la.colour = !la.shown   ? QStringLiteral("#fdedc5")
                  : lost <= 2 ? QStringLiteral("#ffff00")
                              : QStringLiteral("#ff8000");
      out.lostAudio = la;
    }
    // A step lost late in the period must not cost the period its decode.
    if (out.ihsym < stop && out.ihsym >= 46 && out.lateStartDs == 0 && in.nowMs % 15000 >= 14736)
      out.ihsym = stop;
  }

  int e = 0;
  if (out.lateStartDs > 0) {
    // For a late start, the missed tenths are turned into steps and added to the current one.
    // Fractions above 0.49 round up. For example, 72 tenths × 0.345 = 24.84, which rounds to 25;
    // at ihsym 24 this gives e = 49, so a stop of 49 ends the period.
    double const v = out.lateStartDs * (in.symbolSamples == 3456 ? 0.6944444444444444 : 0.345);
    double const whole = std::floor(v);
    e = static_cast<int>(v - whole > 0.49 ? std::ceil(v) : whole) + out.ihsym;
  }

  bool end = false;
  // The FT, JT and T10 modes end on e when started late and on the exact stop step otherwise. WSPR
  // ends only on the exact stop. Any other mode never ends a period here.
  if (in.mode == QLatin1String("FT8") || in.mode == QLatin1String("FT4") ||
      in.mode == QLatin1String("FT2") || starts(in.mode, "JT") || in.mode == QLatin1String("T10"))
    end = out.lateStartDs > 0 ? e >= stop : out.ihsym == stop;
  else if (starts(in.mode, "WSPR"))
    end = out.ihsym == stop;
  if (!end)
    return out;

  // After a late-started period end, the next end is dropped if it comes too soon after the last
  // requested(). The flag is cleared either way, and a mode change skips the check.
  if (m_lastDelayed && !in.modeChanged) {
    m_lastDelayed = false;
    if (too_soon(in.mode, in.nowMs - *m_lastMs))
      return out;
  }
  // This arms the too-soon check for the period end that follows this late-started one.
  if (out.lateStartDs > 0)
    m_lastDelayed = true;
  out.periodEnd = true;
  return out;
}

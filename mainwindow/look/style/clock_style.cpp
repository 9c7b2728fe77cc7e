// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/clock_style.h"

#include <QDateTime>

#include "core/radio.h"

namespace clock_style
{
  // Only minute, second and millisecond are read; hour and date are ignored, so every period is
  // located within the minute, or within the hour for one-minute periods.
  Time time_of(QDateTime const &utc)
  {
    auto const time = utc.time();
    // msec_of_minute runs from 0 to 59999; for example 12:34:56.789 gives {34, 56, 56789}.
    return {time.minute(), time.second(), time.second() * 1000 + time.msec()};
  }

  Style period_style(QString const &mode, int msk144_period, Time const &t)
  {
    // An even period index gives A and an odd one gives B.
    auto const even = [](int n) { return n % 2 == 0 ? Style::A : Style::B; };
    if (mode == QLatin1String("MSK144"))
      return even(t.msec_of_minute / ((msk144_period > 0 ? msk144_period : 1) * 1000));
    if (mode == QLatin1String("FT8"))
      return t.second < 15 || (t.second >= 30 && t.second < 45) ? Style::A : Style::B;
    if (mode == QLatin1String("FT4"))
      return t.msec_of_minute % 15000 <= 7499 ? Style::A : Style::B;
    if (mode == QLatin1String("FT2"))
      return even(t.msec_of_minute / 3750);
    if (mode.startsWith(QLatin1String("WSPR")))
      return Style::B;
    return even(t.minute);
  }

  Decision decide(QString const &mode, int msk144_period, bool force, bool pending, Time const &t)
  {
    Decision d;
    // MSK144 is restyled on every call, whatever force and pending say, and pending is always
    // cleared.
    if (mode == QLatin1String("MSK144")) {
      d.label = period_style(mode, msk144_period, t);
      d.clear_pending = true;
      return d;
    }
    if (force || pending) {
      if (mode.startsWith(QLatin1String("WSPR"))) {
        d.label = Style::B;
        d.wspr_button = true;
      } else if (!mode.startsWith(QLatin1String("FT")) || mode == QLatin1String("FT8") ||
                 mode == QLatin1String("FT4") || mode == QLatin1String("FT2")) {
        d.label = period_style(mode, msk144_period, t);
      }
      d.clear_pending = true;
      return d;
    }
    // Without force or pending, FT8 changes only on the seconds that open a period: 0 and 30 give
    // A, 15 and 45 give B.
    if (mode == QLatin1String("FT8")) {
      if (t.second == 0 || t.second == 30)
        d.label = Style::A;
      else if (t.second == 15 || t.second == 45)
        d.label = Style::B;
    } else if (mode == QLatin1String("FT4") || mode == QLatin1String("FT2")) {
      // FT4 and FT2 period starts fall between whole seconds, so these modes are restyled on every
      // call.
      d.label = period_style(mode, msk144_period, t);
    } else if (mode.startsWith(QLatin1String("JT")) || mode == QLatin1String("T10")) {
      // JT modes and T10 change only at second 0, by the parity of the minute. Any other mode,
      // WSPR included, is left alone here.
      if (t.second == 0)
        d.label = period_style(mode, msk144_period, t);
    }
    return d;
  }

  QString sheet(Style style, bool dark)
  {
    // The two templates differ by the blank before the colon of "color".
    if (style == Style::A)
      return QStringLiteral("font-size: 18pt;background: %1;color : %2")
          .arg(Radio::convert_dark(QStringLiteral("#96ffff"), dark),
               Radio::convert_dark(QStringLiteral("#1400b1"), dark));
    return QStringLiteral("font-size: 18pt;background: %1;color: %2")
        .arg(Radio::convert_dark(QStringLiteral("#ffff96"), dark),
             Radio::convert_dark(QStringLiteral("#0000ff"), dark));
  }

  QString wspr_button_sheet(bool dark)
  {
    return QStringLiteral("background: %1")
        .arg(Radio::convert_dark(QStringLiteral("#d2d2d2"), dark));
  }
}

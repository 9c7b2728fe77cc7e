// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_CLOCK_STYLE_H
#define KOVA_MAINWINDOW_LOOK_STYLE_CLOCK_STYLE_H

#include <optional>

#include <QString>

class QDateTime;

// The colours of the UTC clock alternate with the transmit/receive periods
// of the mode: style A in the even periods of the minute (of the hour for
// one-minute periods), style B in the odd ones. Pure functions; the window
// reads the program clock once and applies what they decide.
namespace clock_style
{
  enum class Style
  {
    A,
    B
  };

  struct Time
  {
    int minute {0};
    int second {0};
    int msec_of_minute {0};  // second * 1000 + millisecond
  };
  Time time_of(QDateTime const &utc);

  // The style of the period that t lies in, for a mode other than WSPR.
  Style period_style(QString const &mode, int msk144_period, Time const &t);

  struct Decision
  {
    std::optional<Style> label;  // unset: leave the clock's sheet alone
    bool wspr_button {false};    // the Tx-period button reads "N/A" on grey
    bool clear_pending {false};
  };
  // force or pending take the full restyle; otherwise only the seconds that
  // start a period of the mode change anything.
  Decision decide(QString const &mode, int msk144_period, bool force, bool pending, Time const &t);

  QString sheet(Style style, bool dark);
  QString wspr_button_sheet(bool dark);
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/decode_status.h"

namespace decode_status
{
  namespace
  {
    // Puts content between span tags unescaped, so every caller escapes the value first or passes
    // markup of its own.
    QString span(QString const &colour, QString const &content)
    {
      return QStringLiteral("<span style=\"background-color:%1;\">%2</span>").arg(colour, content);
    }
    // Every call passes the light-theme colour first and the dark-theme colour second; a true dark
    // gives the second.
    QString pick(bool dark, char const *light_colour, char const *dark_colour)
    {
      return QLatin1String(dark ? dark_colour : light_colour);
    }
  }

  // Escaping comes first: replacing blanks first would leave the ampersand of each &nbsp; to be
  // escaped again. The non-breaking spaces keep runs of blanks that rich text would otherwise
  // collapse to one.
  QString prefix_html(QString const &text)
  {
    return text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
  }

  QString avg_html(QString const &value, bool dark)
  {
    return value.isEmpty() ? QString {}
                           : span(pick(dark, "#e6d4ff", "#4a2a7a"), value.toHtmlEscaped());
  }

  QString lag_html(QString const &value, bool dark)
  {
    return value.isEmpty() ? QString {}
                           : span(pick(dark, "#fff0b0", "#7a6a1e"), value.toHtmlEscaped());
  }

  // The first figure is the running total while decoding and the main-pass count afterwards. The
  // second figure is total minus main_pass. For example, total 15 with main_pass 12 gives
  // "/12+3=15" once the background pass is done, and "/7-" while decoding with 7 so far.
  QString count_html(Counts const &c, bool dark)
  {
    auto const s1 =
        span(pick(dark, "#c4d8ff", "#1e3c8a"), QString::number(c.decoding ? c.total : c.main_pass));
    auto const s2 = span(pick(dark, "#ffc4bc", "#8a2a1e"), QString::number(c.total - c.main_pass));
    auto const s3 = span(pick(dark, "#c4f0c4", "#1e6a1e"), QString::number(c.total));
    // Decoding is tested first, so the background flags are ignored while it is set; pending is
    // tested before done.
    if (c.decoding)
      return QStringLiteral("/") + s1 + QStringLiteral("-");
    if (c.background_pending)
      return QStringLiteral("/") + s1 + QStringLiteral("+") + s2 + QStringLiteral("=") + s3 +
             QStringLiteral("|");
    if (c.background_done)
      return QStringLiteral("/") + s1 + QStringLiteral("+") + s2 + QStringLiteral("=") + s3 +
             (c.background_aborted ? span(pick(dark, "#ffc4bc", "#8a2a1e"), QStringLiteral("X"))
                                   : QString {});
    return QStringLiteral("/") + s1;
  }

  // A running pass is aborted whether or not anything changed, and never counts as "before it
  // began". A pass still to follow is aborted only when all three of its conditions hold;
  // otherwise both fields stay false.
  AbortDecision abort_background(AbortInput const &in)
  {
    if (in.background_pending)
      return {true, false};
    if (in.main_pass_running && in.band_or_mode_changed && in.background_follows)
      return {true, true};
    return {};
  }

  TimingLamps timing_lamps(TimingInput const &in)
  {
    // Only these three modes light the lamps; any other mode leaves both levels at 3 and both
    // lamps disabled.
    bool const ft = in.mode == QLatin1String("FT8") || in.mode == QLatin1String("FT4") ||
                    in.mode == QLatin1String("FT2");
    TimingLamps lamps;
    lamps.rx_enabled = ft && in.lag_valid;
    lamps.tx_enabled = ft && in.background_on && in.background_valid;
    if (lamps.rx_enabled) {
      // The time left for deciding the reply shrinks with the period.
      double green = 2.0;
      double amber = 2.8;
      // The period test comes before the mode test. A period of, say, 4 seconds gets 0.5/0.7 in
      // any mode, while a period of 0 falls through to the FT4 or default limits. For example, FT8
      // with a lag of 2.5 s exceeds 2.0 but not 2.8, so the Rx lamp goes yellow.
      if (in.period > 0 && in.period < 7) {
        green = 0.5;
        amber = 0.7;
      } else if (in.mode == QLatin1String("FT4")) {
        green = 1.0;
        amber = 1.4;
      }
      lamps.rx_level = in.lag_seconds <= green ? 0 : in.lag_seconds <= amber ? 1 : 2;
    }
    if (lamps.tx_enabled)
      lamps.tx_level = in.background_cut_short ? 2 : 0;
    return lamps;
  }
}

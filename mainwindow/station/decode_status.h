// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODE_STATUS_H
#define KOVA_MAINWINDOW_STATION_DECODE_STATUS_H

#include <QString>

// The pieces of the decode-status label above the band activity pane, and
// the decision to abort the decoder's Tx-background pass. Pure functions of
// their arguments.
namespace decode_status
{
  // Plain text for rich-text display: HTML-escaped, blanks kept.
  QString prefix_html(QString const &text);
  // The average value and the lag on their coloured backgrounds; empty for
  // an empty value.
  QString avg_html(QString const &value, bool dark);
  QString lag_html(QString const &value, bool dark);

  struct Counts
  {
    bool decoding {false};
    bool background_pending {false};
    bool background_done {false};
    int total {0};
    int main_pass {0};
    bool background_aborted {false};
  };
  // "/12-" while decoding, "/12+3=15|" while the background pass runs,
  // "/12+3=15" (and a red X when it was aborted) after it, else "/12".
  QString count_html(Counts const &counts, bool dark);

  struct AbortInput
  {
    bool background_pending;  // a background pass is running
    bool main_pass_running;
    bool band_or_mode_changed;
    bool background_follows;  // one follows the main pass in the request's mode
  };
  struct AbortDecision
  {
    bool abort {false};
    bool before_it_began {false};
  };
  // A running background pass is aborted; one still to follow the main pass
  // is aborted "before it began" when the band or the mode has changed.
  AbortDecision abort_background(AbortInput const &in);

  // The two timing lamps beside the preset lamp: how late the main decode
  // of the period ran (Rx) and how the Tx-background pass ended (Tx).
  // Levels: 0 green, 1 yellow, 2 red, 3 neutral.
  struct TimingInput
  {
    QString mode;
    double period {0};           // seconds
    bool background_on {false};  // a Tx-background pass follows in this mode
    bool lag_valid {false};      // a main decode's lag is known
    double lag_seconds {0};
    bool background_valid {false};  // a Tx-background pass has ended
    bool background_cut_short {false};
  };
  struct TimingLamps
  {
    int rx_level {3};
    int tx_level {3};
    bool rx_enabled {false};
    bool tx_enabled {false};
  };
  TimingLamps timing_lamps(TimingInput const &in);
}

#endif

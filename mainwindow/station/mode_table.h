// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_MODE_TABLE_H
#define KOVA_MAINWINDOW_STATION_MODE_TABLE_H

#include <optional>
#include <vector>

#include <QString>

#include "core/modes.h"

// The operating modes the window switches between, in the order of the
// Mode menu and the mode buttons, with what each switch sets; and the
// decisions around a switch that touch no widget: the TX period button's
// face, the decoded-text header, the period bar's format, and which mode a
// special operating activity starts or ends in.
namespace mode_table
{
  // How a switch leaves the transmit submode.
  enum class TxMode
  {
    own,            // the mode's own name
    jt65,           // "JT65" (the dual mode starts on JT65)
    press_to_jt65,  // the Tx-mode button is pressed once unless already on JT65
    press_to_jt9,   // the same towards JT9
    wspr            // "WSPR-2", set by the WSPR switch
  };

  // Where the switch leaves the stop half-symbol.
  enum class StopStep
  {
    fixed,      // the row's value
    minute,     // 173, or 179 when decoding at 52 s
    unchanged,  // MSK144 keeps the one it has
  };

  struct Row
  {
    char const *name;  // as m_mode spells it
    char const *action;
    Modes::Mode mode;  // what switch_mode is given
    TxMode txMode;
    StopStep stopKind;
    int stopHSym;            // for StopStep::fixed
    char const *txModeText;  // the Tx-mode button's text; "&&" shows one ampersand
    bool txModeEnabled;
    bool autoSeq;   // the switch turns automatic sequencing on
    double period;  // seconds; 0: the MSK144 band period
  };

  // The nine rows, FT8 first, WSPR-2 last.
  std::vector<Row> const &rows();
  // The row of that name (case-sensitive), none for any other text.
  Row const *find(QString const &name);

  // The stop half-symbol a switch leaves, empty where it keeps the old one.
  std::optional<int> stop_half_symbol(Row const &row, bool decodeAt52s);

  // The MSK144 period for the band of the dial: "2m", "6m" and "4m" have
  // periods of their own.
  enum class MskPeriodKey
  {
    general,
    twoMetre,
    sixMetre
  };
  MskPeriodKey msk_period_key(QString const &band);

  // Spectrum block length in 12 kHz samples.
  int symbol_samples(QString const &mode);

  // The TX period button's text and background colour (before the dark
  // style's conversion).
  struct MinButton
  {
    QString text;  // translated where it is words
    QString colour;
  };
  MinButton min_button(QString const &mode, bool txFirst);

  // The decoded-text pane header's leading columns, before "Freq   Message".
  QString header_columns(QString const &mode);

  // The period progress bar's format: "%v/" and the period in its shortest
  // form with at most six significant digits.
  QString progress_format(double period);

  // A contest activity starts: whether FT8 is selected. Parked states have
  // no mode to restore yet when parkedMode is empty.
  bool contest_selects_ft8(QString const &mode, QString const &parkedMode, bool ft8Only);
  // The mode a parked one comes back to after a contest ended: the parked
  // mode, or the live one when none was parked.
  QString mode_to_restore(QString const &parkedMode, QString const &mode);
  // Whether a mode is one a contest runs in (FT8, or FT4 where the contest
  // allows more than FT8).
  bool contest_mode(QString const &mode, bool ft8Only);
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_WAIT_REPLY_H
#define KOVA_MAINWINDOW_STATION_WAIT_REPLY_H

#include <QString>

// Wait and Reply: while the station is silent, the DX station calling the
// operator switches Enable Tx on for eight periods. The small rules the
// window and Wait and Call share.
namespace wait_reply
{
  // How many periods Enable Tx stays on after his call.
  constexpr int periods_on = 8;

  // The mode has periods Wait and Reply can answer in (not WSPR).
  bool mode_has_it(QString const &mode);
  // The message closes a contact (" 73" or "RR73", case as sent): it is
  // left to the sequencer.
  bool ends_qso(QString const &message);
  // How long Enable Tx stays on, in whole milliseconds.
  int window_ms(double periodSeconds);
}

#endif

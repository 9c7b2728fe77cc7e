// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_TX_WATCHDOG_H
#define KOVA_MAINWINDOW_STATION_TX_WATCHDOG_H

#include <QString>
#include <QTime>
#include <QtGlobal>

// The transmit watchdog: it bounds how many minutes the station keeps
// transmitting without a change of message, so an unattended station that
// keeps calling stops by itself. The minute timer counts, the tick trips it,
// and a new message (or the operator) resets it. The rules are kept here,
// apart from the window, so each can be checked on its own.
namespace tx_watchdog
{
  struct State
  {
    bool tripped {false};
    int idleMinutes {0};  // minutes counted since the last reset
    QString message;      // the message sent at the last reset
  };

  // Milliseconds from a local time of day to the nearest whole minute:
  // negative in the first half of a minute (the minute lies behind), positive
  // from second 31 on.
  int ms_minute_error(QTime const &localTime);

  // How the minute timer is re-armed after it fired.
  struct Rearm
  {
    bool restart {false};  // false: keep repeating as it is
    bool singleShot {false};
    int intervalMs {0};
  };
  // A repeating timer that drifted more than a second off the whole minute
  // fires once early or late to land on it, then repeats every minute again.
  Rearm rearm_minute_timer(bool firedAsSingleShot, int minuteErrorMs);

  // Seconds after the end of a transmission in which a minute still counts
  // as spent transmitting: about two periods of the transmit mode.
  int recent_tx_limit_s(QString const &modeTx);

  // The minute timer's count. True when the count moved (the label must be
  // redrawn). limitMinutes 0 means the watchdog is off.
  bool count_minute(State &state, int limitMinutes, QString const &modeTx, qint64 txEndSec,
                    qint64 nowSec);

  // A transmission starts with msgSent: a message other than the last reset
  // one resets the count. Returns true when it reset a tripped watchdog.
  bool message_sent(State &state, int limitMinutes, bool wspr, QString const &msgSent);

  // Whether the tick must trip the watchdog now.
  bool due(State const &state, int limitMinutes, bool transmitting, bool wspr);

  // The status-bar text: "WD %1m" with the minutes left, empty when the
  // watchdog is off or the mode is WSPR (the label is then hidden).
  QString label(State const &state, int limitMinutes, bool wspr);
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/tx_watchdog.h"

#include <QCoreApplication>

int tx_watchdog::ms_minute_error(QTime const &localTime)
{
  int const s = localTime.second();
  // Up to second 30 the error points back to the minute just begun, and from second 31 on it
  // points ahead to the next one: 10.500 s gives -10500 ms, and 45.200 s gives 14800 ms.
  int const toMinuteS = s < 31 ? -s : 60 - s;
  return toMinuteS * 1000 - localTime.msec();
}

tx_watchdog::Rearm tx_watchdog::rearm_minute_timer(bool firedAsSingleShot, int minuteErrorMs)
{
  if (firedAsSingleShot)
    return {true, false, 60000};
  // A drift of -10500 ms arms a single shot of 49500 ms that lands on the whole minute; when that
  // shot fires, the 60000 ms repeat is restored.
  if (qAbs(minuteErrorMs) > 1000)
    return {true, true, minuteErrorMs + 60000};
  return {};
}

int tx_watchdog::recent_tx_limit_s(QString const &modeTx)
{
  if (modeTx == QLatin1String("FT8"))
    return 32;
  if (modeTx == QLatin1String("FT4"))
    return 16;
  return 134;
}

bool tx_watchdog::count_minute(State &state, int limitMinutes, QString const &modeTx,
                               qint64 txEndSec, qint64 nowSec)
{
  if (limitMinutes <= 0)
    return false;
  // A minute counts only while the watchdog is tripped or within the mode's limit after the last
  // transmission ended, and the count stops at the limit: an FT8 transmission that ended 30 s ago
  // counts, one that ended 40 s ago does not.
  bool const counting = state.tripped || nowSec - txEndSec <= recent_tx_limit_s(modeTx);
  if (!counting || state.idleMinutes >= limitMinutes)
    return false;
  ++state.idleMinutes;
  return true;
}

bool tx_watchdog::message_sent(State &state, int limitMinutes, bool wspr, QString const &msgSent)
{
  bool wasTripped = false;
  if (limitMinutes != 0 && !wspr && msgSent != state.message) {
    wasTripped = state.tripped;
    state.tripped = false;
    state.idleMinutes = 0;
  }
  // The message is stored even when no reset happened.
  state.message = msgSent;
  return wasTripped;
}

bool tx_watchdog::due(State const &state, int limitMinutes, bool transmitting, bool wspr)
{
  return limitMinutes != 0 && !transmitting && !wspr && state.idleMinutes >= limitMinutes;
}

QString tx_watchdog::label(State const &state, int limitMinutes, bool wspr)
{
  if (limitMinutes == 0 || wspr)
    return {};
  return QCoreApplication::translate("MainWindow", "WD %1m").arg(limitMinutes - state.idleMinutes);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/wait_call.h"

#include <cmath>

#include "core/radio.h"
#include "mainwindow/station/wait_reply.h"

namespace
{
  bool callable_mode(QString const &mode)
  {
    return mode == QLatin1String("FT8") || mode == QLatin1String("FT4") ||
           mode == QLatin1String("FT2");
  }

  // The context a run may be armed in, whatever it was armed for.
  bool allows(wait_call::Arm const &now)
  {
    return now.autoSeq && !now.dxCall.isEmpty() && callable_mode(now.mode) && !now.contest &&
           !now.hopping && !now.superFox;
  }

  bool same_station(QString const &a, QString const &b)
  {
    return Radio::base_callsign(a) == Radio::base_callsign(b);
  }

  // A line of his that may count at all: live, heard on the present dial
  // and mode, and not in the Hound's second period, where the Fox does not
  // listen for us.
  bool live(wait_call::Line const &line)
  {
    return !line.manualDecode && !line.stale && !line.replayed &&
           !(line.houndMode && line.secondPeriod);
  }
}

wait_call::Do wait_call::end(Run &run, QString const &reason, bool keep)
{
  Do d;
  if (run.state == Idle)
    return d;
  d.txOff = run.state == Calling && !keep;
  run.state = Idle;
  d.stopped = true;
  d.linesAfter << QStringLiteral("Wait and Call: ended - ") + reason;
  d.show = true;
  return d;
}

bool wait_call::holds(Arm const &armed, Arm const &now)
{
  return allows(now) && same_station(armed.dxCall, now.dxCall) && armed.mode == now.mode &&
         armed.band == now.band;
}

QString wait_call::broken(Arm const &armed, Arm const &now)
{
  if (!now.autoSeq)
    return QStringLiteral("AutoSeq off");
  if (now.dxCall.isEmpty())
    return QStringLiteral("DX Call empty");
  if (!same_station(armed.dxCall, now.dxCall))
    return QStringLiteral("another DX call: ") + now.dxCall;
  if (armed.mode != now.mode)
    return QStringLiteral("another mode: ") + now.mode;
  if (armed.band != now.band)
    return QStringLiteral("another band: ") + now.band;
  if (now.contest)
    return QStringLiteral("a contest activity");
  if (now.hopping)
    return QStringLiteral("band hopping");
  if (now.superFox)
    return QStringLiteral("SuperFox mode");
  return {};
}

bool wait_call::another_station(Arm const &armed, Arm const &now)
{
  return !now.dxCall.isEmpty() && !same_station(armed.dxCall, now.dxCall);
}

bool wait_call::to_him(QString const &txMessage, QString const &dxCall)
{
  QString first = txMessage.trimmed().section(QLatin1Char(' '), 0, 0);
  first.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
  return !first.isEmpty() && !dxCall.isEmpty() && same_station(first, dxCall);
}

bool wait_call::second_period(unsigned int seconds, double periodSeconds)
{
  auto const p = static_cast<qint64>(std::llround(periodSeconds * 1000.0));
  if (p <= 0)
    return false;
  return ((static_cast<qint64>(seconds) * 1000 + 999) / p) % 2 == 1;
}

wait_call::Do wait_call::step(Run &run, Event const &e)
{
  Do d;
  switch (e.kind) {
  case ArmRequest:
    if (run.state != Idle)
      return d;
    if (!allows(e.now)) {
      d.refused = true;
      return d;
    }
    run.state = Armed;
    run.arm = e.now;
    run.calls = 0;
    // Silent until he is heard.
    d.enableTx = EnableTxOffIfOn;
    d.linesAfter << QStringLiteral("Wait and Call: armed for ") + e.now.dxCall;
    d.show = true;
    return d;

  case Answer: {
    auto const &l = e.line;
    // A line of his that closes a contact is the sequencer's, not an answer.
    if (run.state == Idle || !l.fromHim || !l.toUs || !live(l) || wait_reply::ends_qso(l.message))
      return d;
    bool const waiting = run.state == Armed || run.state == Listening;
    d = end(run, QStringLiteral("his answer to us"), true);
    if (waiting) {
      // While calling, Enable Tx is already on in the right period.
      d.setTxPeriod = true;
      d.txFirst = l.secondPeriod;
      d.resetWatchdog = true;
      d.enableTx = EnableTxOn;
    }
    return d;
  }

  case Heard:
    // His line to us is an answer, never a chance to call.
    d.callNow = run.state == Armed && e.line.fromHim && !e.line.toUs && live(e.line);
    return d;

  case Picked:
    if (run.state != Armed)
      return d;
    if (to_him(e.txMessage, e.dxCall)) {
      d.resetWatchdog = true;
      d.enableTx = EnableTxOnUnlessOn;
      return d;
    }
    return end(run,
               QStringLiteral("his line not taken, the message is \"") + e.txMessage.trimmed() +
                   QLatin1Char('"'),
               false);

  case CallingStarts:
    if (run.state != Armed)
      return d;
    if (!e.txEnabled)
      return end(run, QStringLiteral("Enable Tx not switched on"), false);
    run.state = Calling;
    run.calls = 0;
    // A transmission under way still carries the old message: not a call.
    run.skipCount = e.transmitting && !e.newMessagePending;
    d.linesAfter << QStringLiteral("Wait and Call: ") + run.arm.dxCall +
                        QStringLiteral(" heard, calling: ") + e.hisLine.trimmed();
    d.show = true;
    return d;

  case CallMade:
    if (run.state != Calling)
      return d;
    if (run.skipCount) {
      run.skipCount = false;
      return d;
    }
    ++run.calls;
    d.linesBefore << QStringLiteral("Wait and Call: call %1 of %2").arg(run.calls).arg(calls_total);
    d.show = true;
    if (run.calls >= calls_total) {
      run.calls = calls_total;
      run.state = Listening;
      d.enableTx = EnableTxOff;
      d.startListenTimer = true;
      d.linesAfter << QStringLiteral("Wait and Call: %1 calls made, listening for his answer")
                          .arg(calls_total);
    }
    return d;

  case ListenTimeout:
    return end(run, QStringLiteral("%1 calls made, no answer").arg(calls_total), false);

  case ContextChanged:
    if (run.state == Idle || holds(run.arm, e.now))
      return d;
    // Moved on to another station: Enable Tx is the operator's now.
    return end(run, broken(run.arm, e.now), another_station(run.arm, e.now));

  case GivenUp:
    if (run.state != Calling)
      return d;
    d = end(run, QStringLiteral("the sequencer gave up on him:") + e.reason, false);
    d.haltTx = true;
    return d;

  case EndRequest:
    return end(run, e.reason, e.keep);

  case EnableTxToggled:
    if (e.byWaitCall || e.requested == e.txEnabled)
      return d;
    // The operator's own switching: Enable Tx stays as set.
    return end(run, e.requested ? QStringLiteral("Enable Tx on") : QStringLiteral("Enable Tx off"),
               true);

  case SettingsPause:
    if (e.pause && run.state == Calling)
      run.skipCount = true;
    d.calling = run.state == Calling;
    return d;

  default:
    return d;
  }
}

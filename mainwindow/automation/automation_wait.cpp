// SPDX-License-Identifier: GPL-3.0-or-later
// Wait and Call and Wait and Reply on the window: every occurrence becomes
// one event of the machine, and what it returns is carried out here in a
// fixed order, so that the event log, Enable Tx and the label agree.

#include <cmath>

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/bands.h"
#include "core/kovadatetime.h"
#include "mainwindow/automation/automation.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/decoder_session.h"
#include "mainwindow/cycle/tx_halt.h"
#include "mainwindow/cycle/window_logging.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/wait_reply.h"
#include "settings/configuration.h"

namespace
{
  constexpr qint64 day_ms = 86400000;

  // Whether a replay's lines fire Wait and Reply and Wait and Call as live
  // ones do: asked once, the answer kept for the process.
  bool replayAsLive()
  {
    static bool const asLive = [] {
      bool const set = qEnvironmentVariableIsSet("KOVA_TEST_REPLAY_AS_LIVE");
      if (set)
        qCInfo(lcMainWindow).noquote()
            << "KOVA_TEST_REPLAY_AS_LIVE is set: a replay's lines fire Wait and Reply and Wait "
               "and Call";
      return set;
    }();
    return asLive;
  }
}

// Enable Tx as its button's click sets it.
void Automation::clickEnableTx(bool on)
{
  emit enableTxToClick(on);
}

void Automation::writeDebugLine(QString const &text)
{
  if (m_config.write_decoded_debug())
    m_allTxt.writeToALLTXT(text);
}

void Automation::startWaiting(KOVADateTime &clock)
{
  m_waiting = true;
  m_clock = &clock;
  replayAsLive();
  m_waitCallListenTimer.setSingleShot(true);
  m_waitReplyTimer.setSingleShot(true);
  connect(&m_waitCallListenTimer, &QTimer::timeout, this, [this] {
    wait_call::Event e;
    e.kind = wait_call::ListenTimeout;
    waitCallDo(wait_call::step(m_waitCall, e));
  });
  connect(&m_waitReplyTimer, &QTimer::timeout, this, &Automation::waitReplyTimeout);
}

void Automation::waitCallArm()
{
  if (!m_waiting)
    return;
  wait_call::Event e;
  e.kind = wait_call::ArmRequest;
  e.now = waitCallNow({});
  waitCallDo(wait_call::step(m_waitCall, e));
}

void Automation::waitCallAnswer(QString const &message, unsigned int seconds, bool toUs,
                                bool fromHim, bool stale)
{
  if (!m_waiting)
    return;
  wait_call::Event e;
  e.kind = wait_call::Answer;
  e.line = waitCallLineOf(message, seconds, toUs, fromHim, stale);
  waitCallDo(wait_call::step(m_waitCall, e));
}

void Automation::waitCallLine(QString const &message, unsigned int seconds, bool toUs, bool fromHim,
                              bool stale)
{
  if (!m_waiting)
    return;
  wait_call::Event heard;
  heard.kind = wait_call::Heard;
  heard.line = waitCallLineOf({}, seconds, toUs, fromHim, stale);
  if (!waitCallDo(wait_call::step(m_waitCall, heard)).callNow)
    return;

  // His line is answered as the operator's double click on it would be; the
  // Enable Tx it may switch is the run's own.
  m_waitCallActing = true;
  emit lineToPick(message);
  m_waitCallActing = false;

  wait_call::Event picked;
  picked.kind = wait_call::Picked;
  picked.txMessage = txMessageNow();
  picked.dxCall = m_state.dxCall();
  waitCallDo(wait_call::step(m_waitCall, picked));

  wait_call::Event starts;
  starts.kind = wait_call::CallingStarts;
  starts.txEnabled = m_state.txEnabled();
  starts.transmitting = m_state.transmitting();
  starts.newMessagePending = reencodePending();
  starts.hisLine = message;
  waitCallDo(wait_call::step(m_waitCall, starts));
}

void Automation::waitCallCounted()
{
  wait_call::Event e;
  e.kind = wait_call::CallMade;
  waitCallDo(wait_call::step(m_waitCall, e));
}

void Automation::waitCallCheck(QString const &band)
{
  if (!m_waiting)
    return;
  wait_call::Event e;
  e.kind = wait_call::ContextChanged;
  e.now = waitCallNow(band);
  waitCallDo(wait_call::step(m_waitCall, e));
}

void Automation::waitCallGivenUp(QString const &reason)
{
  wait_call::Event e;
  e.kind = wait_call::GivenUp;
  e.reason = reason;
  waitCallDo(wait_call::step(m_waitCall, e));
}

void Automation::waitCallEnd(QString const &reason, bool keep)
{
  wait_call::Event e;
  e.kind = wait_call::EndRequest;
  e.reason = reason;
  e.keep = keep;
  waitCallDo(wait_call::step(m_waitCall, e));
}

void Automation::enableTxToggled(bool on, bool wasOn)
{
  // Any switching of Enable Tx ends Wait and Reply's window; switching it
  // on also lifts the hold on the halted call.
  m_waitReplyTimer.stop();
  if (on)
    m_waitReplyCall.clear();
  wait_call::Event e;
  e.kind = wait_call::EnableTxToggled;
  e.byWaitCall = m_waitCallActing;
  e.requested = on;
  e.txEnabled = wasOn;
  waitCallDo(wait_call::step(m_waitCall, e));
}

wait_call::Do Automation::waitCallDo(wait_call::Do const &d)
{
  if (!m_waiting)
    return d;
  if (d.refused) {
    QSignalBlocker const quiet {m_view.waitAndCall};
    m_view.waitAndCall->setChecked(false);
    emit statusMessageToShow(
        QCoreApplication::translate(
            "MainWindow", "Wait and Call needs AutoSeq, a callsign in DX Call and FT8, FT4 or "
                          "FT2 - not in a contest activity or SuperFox mode, not while band "
                          "hopping"),
        10000);
  }
  if (d.setTxPeriod)
    emit txFirstToAdopt(d.txFirst);
  for (auto const &line : d.linesBefore)
    writeDebugLine(line);
  if (d.resetWatchdog)
    resetTxWatchdog();
  if (d.enableTx != wait_call::EnableTxNothing) {
    bool const enabled = m_state.txEnabled();
    m_waitCallActing = true;
    switch (d.enableTx) {
    case wait_call::EnableTxOn:
      clickEnableTx(true);
      break;
    case wait_call::EnableTxOnUnlessOn:
      if (!enabled)
        clickEnableTx(true);
      break;
    case wait_call::EnableTxOff:
      clickEnableTx(false);
      break;
    case wait_call::EnableTxOffIfOn:
      if (enabled)
        clickEnableTx(false);
      break;
    default:
      break;
    }
    m_waitCallActing = false;
  }
  if (d.startListenTimer) {
    // Out at the third period boundary from now: the rest of this period,
    // his next one and one more.
    auto const p = static_cast<qint64>(std::llround(m_state.period() * 1000.0));
    if (p > 0) {
      qint64 const t = ((m_clock->currentMSecsSinceEpoch2() % day_ms) + day_ms) % day_ms;
      m_waitCallListenTimer.start(static_cast<int>(3 * p - t % p));
    }
  }
  if (d.stopped) {
    m_waitCallListenTimer.stop();
    QSignalBlocker const quiet {m_view.waitAndCall};
    m_view.waitAndCall->setChecked(false);
  }
  for (auto const &line : d.linesAfter)
    writeDebugLine(line);
  if (d.txOff) {
    m_txAgainTimer.stop();
    m_state.setTxAgainPending(false);
    if (m_state.txEnabled())
      clickEnableTx(false);
  }
  if (d.show)
    waitCallShow();
  if (d.haltTx && keyedNow())
    m_halt.haltTx(QStringLiteral("the sequencer gave up on him while Wait and Call called "));
  return d;
}

void Automation::waitCallShow()
{
  QString text;
  switch (m_waitCall.state) {
  case wait_call::Calling:
    text = QCoreApplication::translate("MainWindow", "Wait and Call %1: calling %2/%3")
               .arg(m_waitCall.arm.dxCall)
               .arg(std::min(m_waitCall.calls + 1, wait_call::calls_total))
               .arg(wait_call::calls_total);
    break;
  case wait_call::Armed:
  case wait_call::Listening:
    text = QCoreApplication::translate("MainWindow", "Wait and Call %1: waiting")
               .arg(m_waitCall.arm.dxCall);
    break;
  default:
    break;
  }
  emit waitCallLineToShow(text, m_view.waitAndCall->toolTip());
  if (m_waiting)
    emit enableTxTipToShow(text);
  if (!txAgainPending())
    setEnableTxButtonStyle();
}

bool Automation::waitReplyArmed() const
{
  if (!m_waiting)
    return false;
  QString const call = m_state.dxCall();
  return m_config.wait_and_reply() && !m_state.txEnabled() && !txAgainPending() &&
         m_state.autoSeq() && !call.isEmpty() && wait_reply::mode_has_it(m_state.mode()) &&
         call != m_waitReplyCall;
}

void Automation::waitReplyLine(QString const &message, unsigned int seconds, bool toUs,
                               bool fromHim, bool stale)
{
  if (!m_waiting)
    return;
  // Decode-button, replay and staleness come with the window's view of the
  // line, as Wait and Call sees it.
  auto const line = waitCallLineOf(message, seconds, toUs, fromHim, stale);
  if (line.stale || line.manualDecode || line.replayed || !toUs || !waitReplyArmed() || !fromHim ||
      (houndModeOn() && line.secondPeriod) || wait_reply::ends_qso(message))
    return;
  // A line received in the second period is answered in the first.
  emit txFirstToAdopt(line.secondPeriod);
  resetTxWatchdog();
  clickEnableTx(true);
  m_waitReplyTimer.start(wait_reply::window_ms(m_state.period()));
  writeDebugLine(
      QStringLiteral("Wait and Reply: ") + m_state.dxCall() +
      QStringLiteral(" called us, Enable Tx on for %1 periods").arg(wait_reply::periods_on));
}

void Automation::waitReplyTimeout()
{
  if (!m_waiting || (!txAgainPending() && !m_state.txEnabled()))
    return;
  writeDebugLine(
      QStringLiteral("Wait and Reply: %1 periods over, Enable Tx off").arg(wait_reply::periods_on));
  m_txAgainTimer.stop();
  m_state.setTxAgainPending(false);
  clickEnableTx(false);
}

void Automation::waitReplyHold()
{
  // The form-only window has no runs to hold.
  if (!m_waiting)
    return;
  waitCallEnd(QStringLiteral("Halt Tx or Stop"), false);
  m_waitReplyTimer.stop();
  // Held: no new Wait and Reply for this station until the DX call changes
  // or Enable Tx is switched on.
  m_waitReplyCall = m_state.dxCall();
  if (!txAgainPending())
    setEnableTxButtonStyle();
}

void Automation::stopWaitReplyTimer()
{
  m_waitReplyTimer.stop();
}

void Automation::dxCallChanged(QString const &call)
{
  if (m_waitReplyCall.isEmpty() || m_waitReplyCall == call)
    return;
  m_waitReplyCall.clear();
  if (!txAgainPending())
    setEnableTxButtonStyle();
}

int Automation::waitReplyRemainingMs() const
{
  return m_waitReplyTimer.isActive() ? m_waitReplyTimer.remainingTime() : -1;
}

void Automation::settingsOkPause(bool pause)
{
  wait_call::Event e;
  e.kind = wait_call::SettingsPause;
  e.pause = pause;
  // Enable Tx switched here while Wait and Call calls is the run's own
  // switching: the run goes on after the pause.
  m_waitCallActing = waitCallDo(wait_call::step(m_waitCall, e)).calling;
  // The Wait and Reply window keeps its remaining time across the pause.
  auto const replyLeft = waitReplyRemainingMs();
  if (pause) {
    m_halt.haltTx(QStringLiteral("settings change is accepted "));
    clickEnableTx(false);
  } else if (m_waitCall.state == wait_call::Armed || m_waitCall.state == wait_call::Listening) {
    // Wait and Call switches Enable Tx on itself once it hears its chance.
    if (!txAgainPending())
      setEnableTxButtonStyle();
  } else {
    clickEnableTx(true);
  }
  if (replyLeft >= 0)
    m_waitReplyTimer.start(replyLeft);
  m_waitCallActing = false;
}

void Automation::startTxAgainTimer()
{
  m_txAgainTimer.start();
  m_state.setTxAgainPending(true);
}

void Automation::TxAgain()
{
  settingsOkPause(false);
}

wait_call::Arm Automation::waitCallNow(QString const &band) const
{
  wait_call::Arm a;
  a.autoSeq = m_state.autoSeq();
  a.dxCall = m_state.dxCall();
  a.mode = m_state.mode();
  a.band = band;
  if (a.band.isEmpty() && m_config.bands())
    a.band = m_config.bands()->find(m_state.dialFrequency());
  a.contest = m_config.special_op_id() != Configuration::NONE;
  a.hopping = m_state.bandHopping();
  a.superFox = m_state.houndMode() && m_view.superFoxMode->isChecked() &&
               m_state.mode() == QLatin1String("FT8");
  return a;
}

wait_call::Line Automation::waitCallLineOf(QString const &message, unsigned int seconds, bool toUs,
                                           bool fromHim, bool stale) const
{
  wait_call::Line l;
  l.fromHim = fromHim;
  l.toUs = toUs;
  l.stale = stale;
  l.message = message;
  l.manualDecode = m_state.manualDecode();
  l.replayed = m_state.diskData() && !replayAsLive();
  l.houndMode = m_state.houndMode();
  l.secondPeriod = wait_call::second_period(seconds, m_state.period());
  return l;
}

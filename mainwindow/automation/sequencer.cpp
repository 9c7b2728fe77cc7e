// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer's runs and what they change on the window. The decisions
// are autoseq_step's; this reads the window into them and carries out the
// plan in its order, so that the DX entries' own handlers run between the
// steps as they would for the operator's typing.

#include "mainwindow/automation/sequencer.h"

#include <cstdlib>

#include <QApplication>
#include <QClipboard>

#include "contest/contest_report.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/tx_halt.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"

// Keeps only references to the window's parts and a copy of the View; the run state starts
// cleared: no deferred run, no search pause, no decode time and no Hound frequency.
Sequencer::Sequencer(View const &view, StationState &state, Configuration &config,
                     KOVADateTime &clock, AllTxtLines &allTxt, TxHalt &halt, DecodeRoad &road,
                     QsoHistory &history, ContestIgnore &contestIgnore)
  : m_view {view}
  , m_state {state}
  , m_config {config}
  , m_clock {clock}
  , m_allTxt {allTxt}
  , m_halt {halt}
  , m_road {road}
  , m_history {history}
  , m_contestIgnore {contestIgnore}
{}

// True when any of three things holds: Enable Tx is on, a transmission is under way, or the
// state's own active flag is set. autoStopTx uses it to decide whether to halt, and runInputs
// passes it to the plan.
bool Sequencer::txActive() const
{
  return m_state.txEnabled() || m_state.transmitting() || m_state.txActive();
}

// process_Auto writes 0 here before each plan. A deferred plan returns before its own status is
// set, so it leaves 0 rather than the previous run's value.
void Sequencer::setStatus(int status)
{
  m_state.setPartnerStatus(status);
}

void Sequencer::setRanThisPeriod(bool ran)
{
  m_state.setSequencerRanThisPeriod(ran);
}

int Sequencer::callMode() const
{
  return m_state.callMode();
}

// The width of 3 counts the sign, so -7 gives "-07", 5 gives "+05" and -15 gives "-15".
QString Sequencer::currentReport() const
{
  // The report as the decodes carry it: sign and two digits.
  return QString::asprintf("%+03d", m_state.report());
}

void Sequencer::decodeRequested(bool freshSamples)
{
  // Only fresh samples restamp the decode time. A replayed decode keeps the time of the last live
  // one, and the plan receives that time as lastDecodeMs.
  if (freshSamples)
    m_lastDecodeMs = m_clock.currentMSecsSinceEpoch2();
  // A decode the operator asked for returns here, before the guard is reopened. The period's
  // once-only run and any run deferred to Tx start survive it.
  if (m_state.manualDecode())
    return;
  setRanThisPeriod(false);
  m_pending = false;
}

void Sequencer::periodStarts()
{
  m_lastDecodeMs = m_clock.currentMSecsSinceEpoch2();
  setRanThisPeriod(false);
  m_pending = false;
}

// Only three decisions act: RunAtTxStart defers the run to txStarting through m_pending;
// CheckFrequencyTaken may halt Tx; RunNow runs at once if run_due agrees. Any other value is
// ignored.
void Sequencer::decodeDecision(int decision, int audioFrequency)
{
  if (decision == rx_step::RunAtTxStart) {
    m_pending = true;
    return;
  }
  if (decision == rx_step::CheckFrequencyTaken) {
    // The DX station works someone else, on our frequency or at all.
    if (haltTxWhenFrequencyTaken(audioFrequency))
      m_halt.haltTx(
          QStringLiteral("readFromStdout, not owner of the frequency or reply to other "));
    return;
  }
  if (decision != rx_step::RunNow)
    return;
  // Only AutoSeq and the once-per-period flag are filled in; the guard's other fields keep their
  // defaults for this event.
  autoseq_step::RunGuard g;
  g.autoSeq = m_state.autoSeq();
  g.ranThisPeriod = m_state.sequencerRanThisPeriod();
  if (!autoseq_step::run_due(autoseq_step::Event::DecodeAsksNow, g))
    return;
  // The period is marked as run before the run starts. A plan that defers its selection clears the
  // mark again in carryOut, so the run can come back in the same period.
  setRanThisPeriod(true);
  // Set only around this run, so runInputs reports autoFromDecode as true for decode-triggered
  // runs alone.
  m_fromDecode = true;
  process_Auto();
  m_fromDecode = false;
}

void Sequencer::periodEnd(autoseq_step::Event event)
{
  // Unlike the decode path, this guard also carries whether the Decode button asked for the
  // decode.
  autoseq_step::RunGuard g;
  g.autoSeq = m_state.autoSeq();
  g.decodeButton = m_state.manualDecode();
  g.ranThisPeriod = m_state.sequencerRanThisPeriod();
  if (!autoseq_step::run_due(event, g))
    return;
  setRanThisPeriod(true);
  process_Auto();
}

// m_pending is not cleared here. It stays set until the next decode request or period start, and
// the caller reads the true result to pick up a changed message or Enable Tx.
bool Sequencer::txStarting(bool txWanted)
{
  autoseq_step::RunGuard g;
  g.autoSeq = m_state.autoSeq();
  g.ranThisPeriod = m_state.sequencerRanThisPeriod();
  g.callMode = callMode();
  g.pending = m_pending;
  g.status = m_state.partnerStatus();
  g.txWanted = txWanted;
  if (!autoseq_step::run_due(autoseq_step::Event::TxStart, g))
    return false;
  setRanThisPeriod(true);
  process_Auto();
  return true;
}

void Sequencer::transmissionStarted(bool first73, int qsoStepBefore, int ntx)
{
  // The three checks are independent, so a single transmission can log, clear the DX entries for a
  // CQ, and record the Hound frequency all at once.
  if (autoseq_step::log_at_first_73(first73, m_state.tuning(), m_config.prompt_to_log(),
                                    m_config.autolog()))
    emit logAtFirst73();
  if (autoseq_step::clear_dx_at_cq(m_state.autoSeq(), qsoStepBefore, ntx, m_state.dxCall()))
    emit dxToClearForCq(QStringLiteral(" field cleared, CQ message triggered by AutoSeq"));
  // Recorded when the step before was 1 or the message sent is Tx1. runInputs offers this
  // frequency as houndTxFreq, falling back to the current Tx frequency while it is still 0.
  if (m_state.houndMode() && (qsoStepBefore == 1 || ntx == 1))
    m_houndTxFreq = m_state.txFrequency();
}

void Sequencer::autoStopTx(QString const &reason)
{
  if (txActive())
    m_halt.haltTx(reason);
  // The history entry is removed under the DX call read now, before dxToClear below is emitted.
  if (autoseq_step::drop_on_stop(m_state.skipTx1(), reason, m_state.selectedMessage(),
                                 m_state.qsoProgress()))
    m_history.remove(m_state.dxCall());
  // In Hound mode the DX call is never cleared here. An empty DX call skips the signal as well.
  if ((m_config.clear_DX() || m_config.autolog()) && !m_state.dxCall().isEmpty() &&
      !m_state.houndMode())
    emit dxToClear(QStringLiteral(" cleared from autoStopTx()"));
}

bool Sequencer::replyOtherOverridesCounters() const
{
  return m_road.replyFlags().dxAnsweredOther;
}

bool Sequencer::haltTxWhenFrequencyTaken(int audioFrequency) const
{
  // The check is skipped when Tx is not enabled, when the DX station has already answered us, or
  // in Hound mode.
  if (!m_state.txEnabled() || m_road.replyFlags().dxAnsweredMe || m_state.houndMode())
    return false;
  // Example with txFreq 1500 and a guard of 50: a decode at 1530 is 30 Hz away and halts. A decode
  // at 1600 is 100 Hz away, so the halttxreplyother option decides.
  if (std::abs(audioFrequency - m_state.txFrequency()) < m_road.guardFreqHz())
    return true;
  return m_config.halttxreplyother();
}

autoseq_step::RunInputs Sequencer::runInputs() const
{
  // A fresh snapshot is built for every run, so the plan always sees the window's values at the
  // moment it runs.
  autoseq_step::RunInputs in;
  in.hisCall = m_state.dxCall();
  in.hisGrid = m_state.dxGrid();
  in.rpt = currentReport();
  in.rxFreq = m_state.rxFrequency();
  in.txFreq = m_state.txFrequency();
  in.guardFreq = m_road.guardFreqHz();
  in.transmitting = m_state.transmitting();
  in.txEnabled = m_state.txEnabled();
  in.txActive = txActive();
  in.autoSeq = m_state.autoSeq();
  in.callMode = callMode();
  in.singleShot = m_state.singleShot();
  in.houndMode = m_state.houndMode();
  in.txFrequencyJumps = m_state.txFrequencyJumps();
  // 0 means no Hound call has started yet, so the current Tx frequency is used instead.
  in.houndTxFreq = m_houndTxFreq > 0 ? m_houndTxFreq : in.txFreq;
  in.skipTx1 = m_state.skipTx1();
  in.lockTxFreq = m_state.txLock();
  in.autoFilter = m_state.autoFilter();
  in.filterOn = m_state.filterOn();
  in.autolog = m_config.autolog();
  in.strictDirCQ = m_config.strictdirCQ();
  in.replyOther = replyOtherOverridesCounters();
  in.answerCQCount = m_config.answerCQCount();
  in.nAnswerCQ = m_config.nAnswerCQCounter();
  in.answerInCallCount = m_config.answerInCallCount();
  in.nAnswerInCall = m_config.nAnswerInCallCounter();
  in.sentRReportCount = m_config.sentRReportCount();
  in.nSentRReport = m_config.nSentRReportCounter();
  in.sentRR7373Count = m_config.sentRR7373Count();
  in.nSentRR7373 = m_config.nSentRR7373Counter();
  in.callPriorityAndSearchCQ = m_state.callPriorityAndSearchCq();
  in.cqSearchPause = m_cqSearchPause;
  in.reportMessagePriority = m_state.reportMessagePriority();
  in.maxDistance = m_state.maxDistance();
  in.anyNewTierChosen = m_config.anyNewTierChosen();
  in.callWorkedB4 = m_state.callWorkedB4();
  in.answerWorkedB4 = m_state.answerWorkedB4();
  in.callHigherNewCall = m_state.callHigherNewCall();
  in.txFirst = m_state.txFirst();
  in.period = m_state.period();
  in.lastDecodeMs = m_lastDecodeMs;
  in.nowMs = m_clock.currentMSecsSinceEpoch2();
  in.mode = m_state.mode();
  in.modeTx = m_state.modeTx();
  in.lastLoggedCall = m_state.lastLoggedCall();
  in.lastLoggedMs = m_state.lastLoggedMs();
  in.dxGridFromCall3 = m_state.dxGridFromCall3();
  in.autoFromDecode = m_fromDecode;
  in.lastTxStep = m_state.qsoProgress();
  in.contest = m_config.contest();
  return in;
}

// The plan is made from the QSO history, the ignored contest partners, these inputs and the
// program clock's UTC time. It is carried out before m_running is cleared, so handlers fired
// during carryOut cannot start a second run.
void Sequencer::process_Auto()
{
  // Never nested: the DX entries' handlers run inside a run.
  if (m_running)
    return;
  m_running = true;
  setStatus(0);
  auto const plan = autoseq_step::plan_run(m_history, m_contestIgnore, runInputs(),
                                           m_clock.currentDateTimeUtc2());
  carryOut(plan);
  m_running = false;
}

void Sequencer::selectMessage(int n, bool genMsg)
{
  // Tx6 stands for QSO step 0 (the CQ); every other n is its own step. So n=3 gives (3,3,3) and
  // n=6 gives (6,0,6).
  chooseMessage(n, n == 6 ? 0 : n, n);
  // Only on message tab 1 is the chosen text copied into the generated-message slot, which may
  // then be chosen in its place.
  if (m_state.messageTab() != 1)
    return;
  // Tx1 to Tx6; any other number stands for Tx6.
  m_state.setMessage(StationState::GeneratedMessage, m_state.message(n >= 1 && n <= 5 ? n : 6));
  if (genMsg)
    chooseMessage(StationState::GeneratedMessage, n == 6 ? 0 : n, n);
}

void Sequencer::chooseMessage(int n, int qsoProgress, int decoderTxMessage)
{
  emit messageToChoose(n, qsoProgress, decoderTxMessage);
}

void Sequencer::showSentMessage(QString const &sent)
{
  // Does nothing while tuning, and does nothing unless either the sent-message option or AutoSeq
  // is on.
  if (m_state.tuning() || !(m_config.TX_messages() || m_state.autoSeq()))
    return;
  // This is emitted before the empty check, so an empty message still sends it.
  emit autoSeqOffForEdit();
  // What went out is shown in the Rx frequency pane and recorded in the QSO
  // history, whose steps the sequencer follows.
  if (sent.isEmpty())
    return;
  bool const hound = m_state.houndMode();
  // Both calls are reduced to their base callsigns. The "S" mark is added only with Skip Tx1 and
  // outside Hound mode.
  m_view.rxPane->displayTransmittedText(
      sent, Radio::base_callsign(m_config.my_callsign()), Radio::base_callsign(m_state.dxCall()),
      m_state.skipTx1() && !hound ? QStringLiteral("S") : QString {}, m_state.modeTx(),
      m_state.txFrequency(), m_config.color_TxMsg(), m_history);
}

void Sequencer::carryOut(autoseq_step::RunPlan const &plan)
{
  bool const debug = m_config.write_decoded_debug();
  // Partner lines are written only when debug lines are configured. The selection lines further
  // down follow the same rule.
  if (debug)
    for (QString const &line : plan.partnerLines)
      m_allTxt.writeToALLTXT(line);
  if (plan.houndFailed)
    m_halt.haltTx(QStringLiteral("DX QSO failed after three TX of R+REPORT message "));
  // A Tx frequency is applied here only when no Tx mode comes with the plan. With a mode, it is
  // applied after txModeToChoose, and only once a call has been selected.
  if (plan.txFreq && !plan.modeTx)
    m_state.setTxFrequency(*plan.txFreq);
  // Giving up the partner sends the same text both to Wait and Call and to Clear DX.
  if (plan.release.kind != autoseq_step::KeepPartner) {
    emit waitCallToGiveUp(plan.release.text);
    emit dxToClear(plan.release.text);
  }
  // The search pause is stored before the deferral check, so a deferred plan keeps it too.
  m_cqSearchPause = plan.cqSearchPause;
  // Deferral reopens the period and returns before any selection or status change. The status
  // stays at the 0 that process_Auto wrote.
  if (plan.deferSelection) {
    setRanThisPeriod(false);
    return;
  }
  if (debug)
    for (QString const &line : plan.selectionLines)
      m_allTxt.writeToALLTXT(line);
  if (!plan.selected.isEmpty()) {
    if (m_state.callsignToClipboard())
      QApplication::clipboard()->setText(plan.selected);
    m_state.setDxCall(plan.selected);
    if (plan.modeTx) {
      emit txModeToChoose(*plan.modeTx);
      if (plan.txFreq)
        m_state.setTxFrequency(*plan.txFreq);
    }
  } else if (plan.callCq) {
    selectMessage(6, false);
  }
  if (plan.rxFreq)
    m_state.setRxFrequency(*plan.rxFreq);
  setStatus(plan.status);
  // A status of 0 or less ends the run here. It may move Rx to the Tx frequency (only with Tx
  // enabled and no DX call) and may stop the QSO.
  if (plan.status <= 0) {
    if (plan.followTx && m_state.txEnabled() && m_state.dxCall().isEmpty())
      m_state.setRxFrequency(m_state.txFrequency());
    if (!plan.endReason.isEmpty())
      endOfQsoStopTx(plan.endReason);
    return;
  }
  // The plan's grid is compared with the first four characters of the current one. Current
  // "FN31pr" against plan "FN31" changes nothing and keeps the longer grid.
  if (!plan.hisGrid.isEmpty() && plan.hisGrid != m_state.dxGrid().left(4))
    m_state.setDxGrid(plan.hisGrid);
  if (plan.qsoStart)
    emit qsoStarted(*plan.qsoStart);
  // The report and the regenerated standard messages come before the reply's message choice below.
  if (plan.report.apply) {
    m_state.setReport(plan.report.value);
    // As the Gen Std Msgs button makes them, with the report just put into
    // the report spin box.
    emit standardMessagesToGenerate();
  }
  if (!plan.hasReply)
    return;
  auto const &r = plan.reply;
  if (r.resetWatchdog)
    emit watchdogToReset();
  // When a filter is asked, exactly one of the two emits fires: before the message choice if
  // filterFirst, after it otherwise.
  if (r.filter && r.filterFirst)
    emit filterToSwitchOn();
  if (r.tx > 0)
    selectMessage(r.tx, r.genMsg);
  if (r.filter && !r.filterFirst)
    emit filterToSwitchOn();
  if (r.logQso)
    emit logAtFirst73();
  // The DXpedition halt comes before the end reason. The end reason then stops through
  // endOfQsoStopTx, which is autoStopTx.
  if (r.endDxpedition)
    m_halt.haltTx(QStringLiteral("end of DXpedition QSO "));
  if (!r.reason.isEmpty())
    endOfQsoStopTx(r.reason);
}

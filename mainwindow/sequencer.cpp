// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer's runs and what they change on the window. The decisions
// are autoseq_step's; this reads the window into them and carries out the
// plan in its order, so that the DX entries' own handlers run between the
// steps as they would for the operator's typing.

#include "mainwindow/sequencer.h"

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "contest/contest_report.h"
#include "core/kovadatetime.h"
#include "decodes/qsohistory.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Keeps the window form as a pointer and the station state, configuration, clock and host as
// references, so every read below sees their current values.
Sequencer::Sequencer(Ui::MainWindow &ui, StationState &state, Configuration &config,
                     KOVADateTime &clock, Host &host)
  : ui {&ui}
  , m_state {state}
  , m_config {config}
  , m_clock {clock}
  , m_host {host}
{}

// The three call actions are tested in the order First, Mid, End, and the first checked one wins:
// with Mid and End both checked the result is 2. It is 0 when none is checked.
int Sequencer::callMode() const
{
  return ui->actionCallFirst->isChecked() ? 1
         : ui->actionCallMid->isChecked() ? 2
         : ui->actionCallEnd->isChecked() ? 3
                                          : 0;
}

// For example, a report of -7 gives "-07" and 5 gives "+05", because the width of 3 counts the
// sign.
QString Sequencer::currentReport() const
{
  // The report as the decodes carry it: sign and two digits.
  return QString::asprintf("%+03d", m_state.report());
}

// Fresh samples re-date the last decode even when the Decode button is checked. Only a request
// made with the button unchecked clears the once-per-period guard and the run deferred to Tx
// start.
void Sequencer::decodeRequested(bool freshSamples)
{
  if (freshSamples)
    m_lastDecodeMs = m_clock.currentMSecsSinceEpoch2();
  if (ui->DecodeButton->isChecked())
    return;
  m_ranThisPeriod = false;
  m_pending = false;
}

// Opens a period unconditionally: it dates it now and clears both the guard and the deferred run.
void Sequencer::periodStarts()
{
  m_lastDecodeMs = m_clock.currentMSecsSinceEpoch2();
  m_ranThisPeriod = false;
  m_pending = false;
}

// Only three decisions act here, and every other value is ignored. RunAtTxStart only marks the run
// as pending for txStarting, CheckFrequencyTaken may halt, and RunNow runs at once if run_due
// allows it.
void Sequencer::decodeDecision(int decision, int audioFrequency)
{
  if (decision == rx_step::RunAtTxStart) {
    m_pending = true;
    return;
  }
  if (decision == rx_step::CheckFrequencyTaken) {
    // The DX station works someone else, on our frequency or at all.
    if (haltTxWhenFrequencyTaken(audioFrequency))
      m_host.haltTx(
          QStringLiteral("readFromStdout, not owner of the frequency or reply to other "));
    return;
  }
  if (decision != rx_step::RunNow)
    return;
  autoseq_step::RunGuard g;
  g.autoSeq = m_state.autoSeq();
  g.ranThisPeriod = m_ranThisPeriod;
  if (!autoseq_step::run_due(autoseq_step::Event::DecodeAsksNow, g))
    return;
  // The guard is set before the run because carryOut clears it again when the plan defers its
  // selection. Setting it afterwards would undo that reset.
  m_ranThisPeriod = true;
  // runInputs reports autoFromDecode as true only for the length of this one run.
  m_fromDecode = true;
  process_Auto();
  m_fromDecode = false;
}

// Unlike the decode path, this guard also weighs whether the Decode button is checked.
void Sequencer::periodEnd(autoseq_step::Event event)
{
  autoseq_step::RunGuard g;
  g.autoSeq = m_state.autoSeq();
  g.decodeButton = ui->DecodeButton->isChecked();
  g.ranThisPeriod = m_ranThisPeriod;
  if (!autoseq_step::run_due(event, g))
    return;
  m_ranThisPeriod = true;
  process_Auto();
}

// The last run's status and the pending flag both feed the guard. The pending flag is not cleared
// here, only by decodeRequested or periodStarts.
bool Sequencer::txStarting(bool txWanted)
{
  autoseq_step::RunGuard g;
  g.autoSeq = m_state.autoSeq();
  g.ranThisPeriod = m_ranThisPeriod;
  g.callMode = callMode();
  g.pending = m_pending;
  g.status = m_status;
  g.txWanted = txWanted;
  if (!autoseq_step::run_due(autoseq_step::Event::TxStart, g))
    return false;
  m_ranThisPeriod = true;
  process_Auto();
  return true;
}

// Three independent checks. The Hound frequency is captured when the step before was 1 or the
// message sent is Tx1, and runInputs then offers it as houndTxFreq.
void Sequencer::transmissionStarted(bool first73, int qsoStepBefore, int ntx)
{
  if (autoseq_step::log_at_first_73(first73, m_state.tuning(), m_config.prompt_to_log(),
                                    m_config.autolog()))
    m_host.logAtFirst73();
  if (autoseq_step::clear_dx_at_cq(m_state.autoSeq(), qsoStepBefore, ntx, m_state.dxCall())) {
    if (m_config.write_decoded_debug())
      m_host.writeToALLTXT(QStringLiteral("DX Call ") + m_state.dxCall() +
                           QStringLiteral(" field cleared, CQ message triggered by AutoSeq"));
    // Clearing the entries runs their own change handlers, just as the operator's editing would.
    ui->dxCallEntry->clear();
    ui->dxGridEntry->clear();
  }
  if (ui->actionEnable_hound_mode->isChecked() && (qsoStepBefore == 1 || ntx == 1))
    m_houndTxFreq = m_state.txFrequency();
}

// Halts only while a transmission is active. Whether the partner leaves the history is decided by
// drop_on_stop. The DX fields are cleared when clear_DX or autolog is set, a DX call exists and
// Hound mode is off.
void Sequencer::autoStopTx(QString const &reason)
{
  if (m_host.txActive())
    m_host.haltTx(reason);
  QsoHistory *history = m_host.roadHistory();
  if (history && autoseq_step::drop_on_stop(ui->skipTx1->isChecked(), reason,
                                            m_state.selectedMessage(), m_host.qsoProgress()))
    history->remove(m_state.dxCall());
  if ((m_config.clear_DX() || m_config.autolog()) && !m_state.dxCall().isEmpty() &&
      !ui->actionEnable_hound_mode->isChecked())
    m_host.clearDX(QStringLiteral(" cleared from autoStopTx()"));
}

bool Sequencer::replyOtherOverridesCounters() const
{
  return m_host.replyFlags().dxAnsweredOther;
}

// False when Tx is disabled, when the DX station answered us, or in Hound mode. Otherwise, with
// audio at 1520, Tx at 1500 and a guard of 50, the gap of 20 is under 50, so the result is true.
// Outside the guard the setting decides.
bool Sequencer::haltTxWhenFrequencyTaken(int audioFrequency) const
{
  if (!m_state.txEnabled() || m_host.replyFlags().dxAnsweredMe ||
      ui->actionEnable_hound_mode->isChecked())
    return false;
  if (std::abs(audioFrequency - m_state.txFrequency()) < m_host.guardFreqHz())
    return true;
  return m_config.halttxreplyother();
}

autoseq_step::RunInputs Sequencer::runInputs() const
{
  autoseq_step::RunInputs in;
  in.hisCall = m_state.dxCall();
  in.hisGrid = m_state.dxGrid();
  in.rpt = currentReport();
  in.rxFreq = m_state.rxFrequency();
  in.txFreq = m_state.txFrequency();
  in.guardFreq = m_host.guardFreqHz();
  in.transmitting = m_state.transmitting();
  in.txEnabled = m_state.txEnabled();
  in.txActive = m_host.txActive();
  in.autoSeq = m_state.autoSeq();
  in.callMode = callMode();
  in.singleShot = ui->actionSingleShot->isChecked();
  in.houndMode = ui->actionEnable_hound_mode->isChecked();
  in.txFrequencyJumps = ui->actionUse_TX_frequency_jumps->isChecked();
  // A value of 0 means no Hound frequency has been captured yet, so the current Tx frequency is
  // used.
  in.houndTxFreq = m_houndTxFreq > 0 ? m_houndTxFreq : in.txFreq;
  in.skipTx1 = ui->skipTx1->isChecked();
  in.lockTxFreq = m_state.txLock();
  in.autoFilter = ui->actionAutoFilter->isChecked();
  in.filterOn = ui->filterButton->isChecked();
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
  in.callPriorityAndSearchCQ = ui->actionCallPriorityAndSearchCQ->isChecked();
  in.cqSearchPause = m_cqSearchPause;
  in.reportMessagePriority = ui->actionReport_message_priority->isChecked();
  in.maxDistance = ui->actionMaxDistance->isChecked();
  in.anyNewTierChosen = m_config.anyNewTierChosen();
  in.callWorkedB4 = ui->actionCallWorkedB4->isChecked();
  in.answerWorkedB4 = ui->actionAnswerWorkedB4->isChecked();
  in.callHigherNewCall = ui->actionCallHigherNewCall->isChecked();
  in.txFirst = m_host.txFirst();
  in.period = m_state.period();
  in.lastDecodeMs = m_lastDecodeMs;
  in.nowMs = m_clock.currentMSecsSinceEpoch2();
  in.mode = m_state.mode();
  in.modeTx = m_state.modeTx();
  in.lastLoggedCall = m_host.lastLoggedCall();
  in.lastLoggedMs = m_host.lastLoggedMs();
  in.dxGridFromCall3 = m_host.dxGridFromCall3();
  in.autoFromDecode = m_fromDecode;
  in.lastTxStep = m_host.qsoProgress();
  in.contest = m_config.contest();
  return in;
}

// m_status is reset before planning, so a plan that defers its selection leaves the status at 0.
// The plan is built from the history, the ignored contest partners, the window's inputs and the
// UTC time.
void Sequencer::process_Auto()
{
  QsoHistory *history = m_host.roadHistory();
  // Never nested: the DX entries' handlers run inside a run.
  if (!history || m_running)
    return;
  m_running = true;
  m_status = 0;
  auto const plan = autoseq_step::plan_run(*history, m_host.contestIgnore(), runInputs(),
                                           m_clock.currentDateTimeUtc2());
  carryOut(plan);
  // Cleared only after carryOut, so a process_Auto reached from the entries' handlers during
  // carryOut returns at once.
  m_running = false;
}

// Tx6 is passed with 0 as its second argument. The generated message is copied only when the
// message tab is 1, and genMsg then selects it as well.
void Sequencer::selectMessage(int n, bool genMsg)
{
  m_host.sequencerSelect(n, n == 6 ? 0 : n, n);
  if (m_host.messageTab() != 1)
    return;
  // Tx1 to Tx6; any other number stands for Tx6.
  m_state.setMessage(StationState::GeneratedMessage, m_state.message(n >= 1 && n <= 5 ? n : 6));
  if (genMsg)
    m_host.sequencerSelect(StationState::GeneratedMessage, n == 6 ? 0 : n, n);
}

// The steps before the deferral check apply even when the selection is deferred: debug lines, the
// Hound halt, the Tx frequency, the partner's release and the search pause. Deferring clears the
// period guard so that a later event may run again.
void Sequencer::carryOut(autoseq_step::RunPlan const &plan)
{
  bool const debug = m_config.write_decoded_debug();
  if (debug)
    for (QString const &line : plan.partnerLines)
      m_host.writeToALLTXT(line);
  if (plan.houndFailed)
    m_host.haltTx(QStringLiteral("DX QSO failed after three TX of R+REPORT message "));
  // When the plan changes the Tx mode, the frequency is applied after the mode switch instead, and
  // only if a call was selected.
  if (plan.txFreq && !plan.modeTx)
    m_state.setTxFrequency(*plan.txFreq);
  if (plan.release.kind != autoseq_step::KeepPartner) {
    m_host.waitCallGivenUp(plan.release.text);
    m_host.clearDX(plan.release.text);
  }
  m_cqSearchPause = plan.cqSearchPause;
  if (plan.deferSelection) {
    m_ranThisPeriod = false;
    return;
  }
  if (debug)
    for (QString const &line : plan.selectionLines)
      m_host.writeToALLTXT(line);
  if (!plan.selected.isEmpty()) {
    if (ui->actionCallsign_to_clipboard->isChecked())
      QApplication::clipboard()->setText(plan.selected);
    ui->dxCallEntry->setText(plan.selected);
    if (plan.modeTx) {
      m_host.sequencerTxMode(*plan.modeTx);
      if (plan.txFreq)
        m_state.setTxFrequency(*plan.txFreq);
    }
  } else if (plan.callCq) {
    selectMessage(6, false);
  }
  if (plan.rxFreq)
    m_state.setRxFrequency(*plan.rxFreq);
  m_status = plan.status;
  // A status of 0 or less means there is no reply to a partner. Rx then follows Tx when Tx is
  // enabled and no DX call is set, and any end reason stops the QSO.
  if (plan.status <= 0) {
    if (plan.followTx && m_state.txEnabled() && m_state.dxCall().isEmpty())
      m_state.setRxFrequency(m_state.txFrequency());
    if (!plan.endReason.isEmpty())
      endOfQsoStopTx(plan.endReason);
    return;
  }
  // Only the first four characters of the current grid are compared: a plan grid of "FN31" against
  // "FN31pr" changes nothing.
  if (!plan.hisGrid.isEmpty() && plan.hisGrid != m_state.dxGrid().left(4))
    ui->dxGridEntry->setText(plan.hisGrid);
  if (plan.qsoStart)
    m_host.setQsoStartTime(*plan.qsoStart);
  if (plan.report.apply) {
    m_state.setReport(plan.report.value);
    m_host.sequencerMessages(plan.reportText);
  }
  if (!plan.hasReply)
    return;
  auto const &r = plan.reply;
  if (r.resetWatchdog)
    m_host.txwatchdog(false);
  // filterFirst chooses whether the Filter is switched on before or after the message is selected.
  if (r.filter && r.filterFirst)
    m_host.sequencerFilterOn();
  if (r.tx > 0)
    selectMessage(r.tx, r.genMsg);
  if (r.filter && !r.filterFirst)
    m_host.sequencerFilterOn();
  if (r.logQso)
    m_host.logAtFirst73();
  if (r.endDxpedition)
    m_host.haltTx(QStringLiteral("end of DXpedition QSO "));
  if (!r.reason.isEmpty())
    endOfQsoStopTx(r.reason);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Wait and Call and Wait and Reply on the window: the window's names for
// their occurrences, each a call into Automation, which owns the runs; and
// what Automation reads and asks of the window.

#include <QAction>
#include <QPushButton>
#include <QStatusBar>

#include "core/bands.h"
#include "core/kovadatetime.h"
#include "mainwindow/logging.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/wait_call.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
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

void MainWindow::setupWait()
{
  Automation::WaitHost &host = *this;
  m_automation->setWaitHost(&host);
  replayAsLive();
  // Any change of what a run was armed for is checked at once, whichever
  // control or program made it.
  auto const check = [this] { waitCallCheck({}); };
  connect(&m_state, &StationState::dxCallChanged, this, [this](QString const &call) {
    m_automation->dxCallChanged(call);
    waitCallCheck({});
  });
  connect(&m_state, &StationState::modeChanged, this, check);
  connect(&m_state, &StationState::dialFrequencyChanged, this, check);
  connect(ui->AutoSeqButton, &QAbstractButton::toggled, this, check);
  connect(ui->actionEnable_hound_mode, &QAction::toggled, this, check);
  connect(ui->actionSuperFox_mode, &QAction::toggled, this, check);
  // Only the operator's own Halt Tx holds Wait and Reply; the program's
  // halts go through the same slot.
  connect(ui->stopTxButton, &QAbstractButton::clicked, this, [this] { waitReplyHold(); });
  connect(ui->stopButton, &QAbstractButton::clicked, this,
          [this] { m_automation->stopWaitReplyTimer(); });
}

void MainWindow::on_actionWait_and_Call_toggled(bool checked)
{
  if (!m_automation)
    return;
  if (checked)
    m_automation->waitCallArm();
  else
    m_automation->waitCallEnd(QStringLiteral("switched off"), false);
}

void MainWindow::waitCallAnswer(QString const &message, unsigned int seconds, bool toUs,
                                bool fromHim, bool stale)
{
  m_automation->waitCallAnswer(message, seconds, toUs, fromHim, stale);
}

void MainWindow::waitCallLine(QString const &message, unsigned int seconds, bool toUs, bool fromHim,
                              bool stale)
{
  m_automation->waitCallLine(message, seconds, toUs, fromHim, stale);
}

void MainWindow::waitReplyLine(QString const &message, unsigned int seconds, bool toUs,
                               bool fromHim, bool stale)
{
  m_automation->waitReplyLine(message, seconds, toUs, fromHim, stale);
}

void MainWindow::waitCallCheck(QString const &band)
{
  if (m_automation)
    m_automation->waitCallCheck(band);
}

void MainWindow::waitCallGivenUp(QString const &reason)
{
  if (m_automation)
    m_automation->waitCallGivenUp(reason);
}

wait_call::Arm MainWindow::waitCallNow(QString const &band) const
{
  wait_call::Arm a;
  a.autoSeq = autoSeqOn();
  a.dxCall = m_state.dxCall();
  a.mode = m_state.mode();
  a.band = band;
  if (a.band.isEmpty() && m_config && m_config->bands())
    a.band = m_config->bands()->find(m_state.dialFrequency());
  a.contest = m_config && m_config->special_op_id() != Configuration::NONE;
  a.hopping = m_hopping && m_hopping->hopping();
  a.superFox = houndModeOn() && ui->actionSuperFox_mode->isChecked() &&
               m_state.mode() == QLatin1String("FT8");
  return a;
}

wait_call::Line MainWindow::waitCallLineOf(QString const &message, unsigned int seconds, bool toUs,
                                           bool fromHim, bool stale) const
{
  wait_call::Line l;
  l.fromHim = fromHim;
  l.toUs = toUs;
  l.stale = stale;
  l.message = message;
  l.manualDecode = ui->DecodeButton->isChecked();
  l.replayed = m_diskData && !replayAsLive();
  l.houndMode = houndModeOn();
  l.secondPeriod = wait_call::second_period(seconds, m_state.period());
  return l;
}

void MainWindow::waitCallPick(QString const &line)
{
  // Answered exactly as the operator's double click on the line would be.
  pickLine(line);
}

QString MainWindow::txMessageNow() const
{
  return m_transmit ? m_transmit->txMessageNow() : QString {};
}

bool MainWindow::txEnabledNow() const
{
  return m_state.txEnabled();
}

bool MainWindow::transmittingNow() const
{
  return m_state.transmitting();
}

void MainWindow::cancelTxAgain()
{
  m_txAgainTimer.stop();
}

bool MainWindow::keyedNow() const
{
  return m_state.transmitting() || (m_transmit && m_transmit->pttRequested());
}

bool MainWindow::reencodePending() const
{
  return m_transmit && m_transmit->reencodePending();
}

void MainWindow::adoptTxFirst(bool txFirst)
{
  if (txFirst == m_txFirst)
    return;
  // The Hound's transmit period is the SuperFox's to set.
  if (ui->actionSuperFox_mode->isChecked() && houndModeOn() &&
      m_state.mode() == QLatin1String("FT8") && !m_forcingTxPeriod)
    return;
  m_txFirst = txFirst;
  ui->TxMinuteButton->setChecked(txFirst);
  if (m_modes)
    m_modes->setMinButton();
}

void MainWindow::resetTxWatchdog()
{
  if (m_transmit)
    m_transmit->resetWatchdog();
}

void MainWindow::writeDebugLine(QString const &text)
{
  if (m_config && m_config->write_decoded_debug())
    writeToALLTXT(text);
}

void MainWindow::waitCallTip(QString const &state)
{
  enableTxTip(state);
}

void MainWindow::waitStatusMessage(QString const &text, int ms)
{
  statusBar()->showMessage(text, ms);
}

qint64 MainWindow::programMs() const
{
  return m_clock->currentMSecsSinceEpoch2();
}

double MainWindow::periodSeconds() const
{
  return m_state.period();
}

bool MainWindow::waitAndReplySetting() const
{
  return m_config && m_config->wait_and_reply();
}

bool MainWindow::autoSeqOn() const
{
  return m_state.autoSeq();
}

QString MainWindow::dxCallNow() const
{
  return m_state.dxCall();
}

QString MainWindow::modeNow() const
{
  return m_state.mode();
}

bool MainWindow::houndModeOn() const
{
  return ui->actionEnable_hound_mode->isChecked();
}

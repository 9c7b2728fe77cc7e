// SPDX-License-Identifier: GPL-3.0-or-later
// Wait and Call and Wait and Reply on the window: what Automation, which
// owns the runs, reads and asks of the window.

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
  m_automation->setWaitHost(&host, *m_clock);
  replayAsLive();
  // Any change of what a run was armed for is checked at once, whichever
  // control or program made it.
  auto const check = [this] { m_automation->waitCallCheck({}); };
  connect(&m_state, &StationState::dxCallChanged, this, [this](QString const &call) {
    m_automation->dxCallChanged(call);
    m_automation->waitCallCheck({});
  });
  connect(&m_state, &StationState::modeChanged, this, check);
  connect(&m_state, &StationState::dialFrequencyChanged, this, check);
  connect(ui->AutoSeqButton, &QAbstractButton::toggled, this, check);
  connect(ui->actionEnable_hound_mode, &QAction::toggled, this, check);
  connect(ui->actionSuperFox_mode, &QAction::toggled, this, check);
  // Only the operator's own Halt Tx holds Wait and Reply; the program's
  // halts go through the same slot.
  connect(ui->stopTxButton, &QAbstractButton::clicked, this,
          [this] { m_automation->waitReplyHold(); });
  connect(ui->stopButton, &QAbstractButton::clicked, this,
          [this] { m_automation->stopWaitReplyTimer(); });
}

wait_call::Arm MainWindow::waitCallNow(QString const &band) const
{
  wait_call::Arm a;
  a.autoSeq = m_state.autoSeq();
  a.dxCall = m_state.dxCall();
  a.mode = m_state.mode();
  a.band = band;
  if (a.band.isEmpty() && m_config && m_config->bands())
    a.band = m_config->bands()->find(m_state.dialFrequency());
  a.contest = m_config && m_config->special_op_id() != Configuration::NONE;
  a.hopping = m_hopping && m_hopping->hopping();
  a.superFox = ui->actionEnable_hound_mode->isChecked() && ui->actionSuperFox_mode->isChecked() &&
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
  l.replayed = m_state.diskData() && !replayAsLive();
  l.houndMode = ui->actionEnable_hound_mode->isChecked();
  l.secondPeriod = wait_call::second_period(seconds, m_state.period());
  return l;
}

void MainWindow::waitCallPick(QString const &line)
{
  // Answered exactly as the operator's double click on the line would be.
  if (m_reply)
    m_reply->pickLine(line);
}

void MainWindow::cancelTxAgain()
{
  m_txAgainTimer.stop();
}

void MainWindow::waitCallTip(QString const &state)
{
  enableTxTip(state);
}

void MainWindow::waitStatusMessage(QString const &text, int ms)
{
  statusBar()->showMessage(text, ms);
}

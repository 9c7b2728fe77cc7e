// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer's and Wait and Call / Wait and Reply state, and what ends
// or holds them.

#include "mainwindow/automation.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui_mainwindow.h"

namespace
{
  // Wait and Call run states in which the automation, not the pause,
  // decides when to call.
  constexpr int wait_call_idle = 0;
  constexpr int wait_call_armed = 1;
  constexpr int wait_call_calling = 2;
  constexpr int wait_call_listening = 3;
}

Automation::Automation(Ui::MainWindow &ui, Host &host)
  : ui {&ui}
  , m_host {host}
{
  m_waitReplyTimer.setSingleShot(true);
  m_waitCallListenTimer.setSingleShot(true);
  // Listening over without an answer ends the run.
  connect(&m_waitCallListenTimer, &QTimer::timeout, this,
          [this] { waitCallEnd(QStringLiteral("no answer")); });
}

void Automation::messageChosen(int qsoProgress, int decoderTxMessage)
{
  m_qsoProgress = qsoProgress;
  m_decoderTxMsg = decoderTxMessage;
}

void Automation::settingsOkPause(bool pause)
{
  // Enable Tx switched here while Wait and Call calls is the run's own
  // switching: the run goes on after the pause.
  m_waitCallActing = m_waitCallState == wait_call_calling;
  // The Wait and Reply window keeps its remaining time across the pause.
  auto const replyLeft = m_waitReplyTimer.isActive() ? m_waitReplyTimer.remainingTime() : -1;
  if (pause) {
    m_host.haltTx(QStringLiteral("settings change is accepted "));
    ui->enableTxButton->setChecked(false);
    m_host.enableTxClicked(false);
  } else if (m_waitCallState == wait_call_armed || m_waitCallState == wait_call_listening) {
    // Wait and Call switches Enable Tx on itself once it hears its chance.
    if (!m_host.txAgainPending())
      m_host.setEnableTxButtonStyle();
  } else {
    ui->enableTxButton->setChecked(true);
    m_host.enableTxClicked(true);
  }
  if (replyLeft >= 0)
    m_waitReplyTimer.start(replyLeft);
  m_waitCallActing = false;
}

void Automation::waitReplyHold()
{
  waitCallEnd(QStringLiteral("Halt Tx or Stop"));
  m_waitReplyTimer.stop();
  // Held: no new Wait and Reply for this station until the DX call changes
  // or Enable Tx is switched on.
  m_waitReplyArmed = false;
  if (!m_host.txAgainPending())
    m_host.setEnableTxButtonStyle();
}

void Automation::waitCallEnd(QString const &)
{
  // Ending the run is what every caller needs; the reason is the caller's
  // account.
  if (m_waitCallState == wait_call_idle)
    return;
  m_waitCallState = wait_call_idle;
  m_waitCallListenTimer.stop();
  {
    // Unchecked without a second end.
    QSignalBlocker const quiet {ui->actionWait_and_Call};
    ui->actionWait_and_Call->setChecked(false);
  }
  waitCallShow();
}

void Automation::waitCallShow()
{
  // The label shows only a run that is not idle; an idle one is hidden.
  auto *label = m_host.waitCallLabel();
  if (label && m_waitCallState == wait_call_idle)
    label->hide();
  if (!m_host.txAgainPending())
    m_host.setEnableTxButtonStyle();
}

void Automation::stopWaitReplyTimer()
{
  m_waitReplyTimer.stop();
}

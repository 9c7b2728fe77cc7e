// The companions' object and what it asks of the window, the decode
// bandwidth actions and the settings-change pause.

#include <QAction>
#include <QActionGroup>
#include <QPushButton>
#include <QSignalBlocker>

#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  constexpr int bandwidth_actions = 14;
  constexpr int tx_again_ms = 2000;
  // Wait and Call run states in which the automation, not the pause,
  // decides when to call.
  constexpr int wait_call_idle = 0;
  constexpr int wait_call_armed = 1;
  constexpr int wait_call_calling = 2;
  constexpr int wait_call_listening = 3;
}

void MainWindow::setupCompanion()
{
  m_txAgainTimer.setSingleShot(true);
  m_txAgainTimer.setInterval(tx_again_ms);
  connect(&m_txAgainTimer, &QTimer::timeout, this, &MainWindow::TxAgain);
  if (!m_config)
    return;
  Companions::Host &host = *this;
  m_companions = std::make_unique<Companions>(*this, *ui, m_state, *m_config, *m_clock, host);
}

bool MainWindow::watchdogTripped() const
{
  return m_transmit && m_transmit->watchdogTripped();
}
bool MainWindow::txFirst() const
{
  return m_txFirst;
}
bool MainWindow::diskData() const
{
  return m_diskData;
}
QString MainWindow::replayPath() const
{
  return m_receive->replayPath();
}
bool MainWindow::tciAudio() const
{
  return m_tciAudio;
}
quint64 MainWindow::decodeDialFreq() const
{
  return m_receive->decodeDialFreq();
}
QDir MainWindow::dataDir() const
{
  return m_dataDir;
}

void MainWindow::settingsOkPause(bool pause)
{
  // Enable Tx switched here while Wait and Call calls is the run's own
  // switching: the run goes on after the pause.
  m_waitCallActing = m_waitCallState == wait_call_calling;
  // The Wait and Reply window keeps its remaining time across the pause.
  auto const replyLeft = m_waitReplyTimer.isActive() ? m_waitReplyTimer.remainingTime() : -1;
  if (pause) {
    haltTx(QStringLiteral("settings change is accepted "));
    ui->enableTxButton->setChecked(false);
    on_enableTxButton_clicked(false);
  } else if (m_waitCallState == wait_call_armed || m_waitCallState == wait_call_listening) {
    // Wait and Call switches Enable Tx on itself once it hears its chance.
    if (!m_txAgainTimer.isActive())
      setEnableTxButtonStyle();
  } else {
    ui->enableTxButton->setChecked(true);
    on_enableTxButton_clicked(true);
  }
  if (replyLeft >= 0)
    m_waitReplyTimer.start(replyLeft);
  m_waitCallActing = false;
}

void MainWindow::TxAgain()
{
  settingsOkPause(false);
}

void MainWindow::setupBandwidthActions()
{
  m_bandwidthActions = new QActionGroup {this};
  m_bandwidthActions->setExclusive(true);
  for (int index = 0; index < bandwidth_actions; ++index) {
    auto *action = findChild<QAction *>(QStringLiteral("actionBW%1").arg(index));
    if (!action)
      continue;
    action->setData(index);
    action->setCheckable(true);
    m_bandwidthActions->addAction(action);
  }
  m_decodeBandwidth = m_common.decodeBandwidth;
  for (auto *action : m_bandwidthActions->actions())
    if (action->data().toInt() == m_decodeBandwidth)
      action->setChecked(true);
  connect(m_bandwidthActions, &QActionGroup::triggered, this, [this](QAction *action) {
    m_decodeBandwidth = action->data().toInt();
    m_common.decodeBandwidth = m_decodeBandwidth;
  });
}

void MainWindow::waitReplyHold()
{
  waitCallEnd(QStringLiteral("Halt Tx or Stop"));
  m_waitReplyTimer.stop();
  // Held: no new Wait and Reply for this station until the DX call changes
  // or Enable Tx is switched on.
  m_waitReplyArmed = false;
  if (!m_txAgainTimer.isActive())
    setEnableTxButtonStyle();
}

void MainWindow::waitCallEnd(QString const &)
{
  // The run's own account of why it ended comes with the Wait and Call
  // machine; ending it is what every caller needs now.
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

void MainWindow::waitCallShow()
{
  // The label shows only a run that is not idle; an idle one is hidden.
  if (m_waitCallLabel && m_waitCallState == wait_call_idle)
    m_waitCallLabel->hide();
  if (!m_txAgainTimer.isActive())
    setEnableTxButtonStyle();
}

// Requests from companion programs (halt, free text, CQ) and the decode
// bandwidth actions. A companion reaches the window only through the
// MessageClient, which already drops datagrams from anyone but the
// configured server; the operator's "accept UDP requests" switch is the
// second gate and is read at each request, so turning it off takes effect
// at once.

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QtDebug>

#include "mainwindow/mainwindow.h"
#include "network/messageclient.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

namespace
{
  constexpr int bandwidth_actions = 14;
  constexpr int network_notice_ms = 10000;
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
  m_messageClient = new MessageClient {
      QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
      m_config->udp_server_name(), m_config->udp_server_port(), this};
  connect(m_messageClient, &MessageClient::halt_tx, this, [this](bool enableTxOnly) {
    if (m_config->accept_udp_requests())
      companionHaltTx(enableTxOnly);
  });
  connect(m_messageClient, &MessageClient::free_text, this, [this](QString const &text, bool send) {
    if (m_config->accept_udp_requests())
      companionFreeText(text, send);
  });
  connect(m_messageClient, &MessageClient::set_tx_deltafreq, this, [this](quint32 df) {
    if (m_config->accept_udp_requests())
      companionSetTxDeltaFreq(df);
  });
  connect(m_messageClient, &MessageClient::trigger_CQ, this,
          [this](QString const &direction, bool periodGiven, bool period, bool send) {
            if (m_config->accept_udp_requests())
              companionTriggerCQ(direction, periodGiven, period, send);
          });
  connect(m_messageClient, &MessageClient::error, this, &MainWindow::companionError);
  connect(m_config.get(), &Configuration::udp_server_changed, m_messageClient,
          [this](QString const &server) { m_messageClient->set_server(server); });
  connect(m_config.get(), &Configuration::udp_server_port_changed, m_messageClient,
          [this](Configuration::port_type port) { m_messageClient->set_server_port(port); });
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

void MainWindow::companionHaltTx(bool enableTxOnly)
{
  if (!enableTxOnly) {
    haltTx(QStringLiteral("UDP request "));
    waitReplyHold();
    return;
  }
  // Only ever switches Enable Tx off: a click on an unchecked button would
  // switch it on at a remote program's word.
  if (ui->enableTxButton->isChecked())
    ui->enableTxButton->click();
}

void MainWindow::companionFreeText(QString const &text, bool send)
{
  // A companion at work counts as the operator being there.
  txwatchdog(false);
  QComboBox *field = nullptr;
  QAbstractButton *button = nullptr;
  switch (messageTab()) {
  case 0:
    field = ui->tx5;
    button = ui->txb5;
    break;
  case 1:
    field = ui->freeTextMsg;
    button = ui->rbFreeText;
    break;
  default:
    return;
  }
  if (!text.isEmpty())
    field->setCurrentText(text);
  if (send)
    button->click();
  else if (text.isEmpty())
    field->setCurrentText(text);
}

void MainWindow::companionSetTxDeltaFreq(unsigned df)
{
  txwatchdog(false);
  auto const *waterfall = wideGraph();
  if (!waterfall)
    return;
  // Only inside what the waterfall shows, both ends excluded; compared as
  // unsigned, as the request carries it.
  auto const low = static_cast<unsigned>(waterfall->nStartFreq());
  auto const high = static_cast<unsigned>(waterfall->Fmax());
  if (df > low && df < high)
    m_state.setTxFrequency(static_cast<int>(df));
}

void MainWindow::companionTriggerCQ(QString const &direction, bool periodGiven, bool period,
                                    bool send)
{
  txwatchdog(false);
  QLineEdit *field = nullptr;
  QPushButton *cqButton = nullptr;
  switch (messageTab()) {
  case 0:
    field = ui->direction1LineEdit;
    cqButton = ui->txb6;
    break;
  case 1:
    field = ui->directionLineEdit;
    cqButton = ui->pbCallCQ;
    break;
  default:
    return;
  }
  if (field->text() != direction)
    field->setText(direction);
  if (send)
    cqButton->click();
  if (periodGiven && period != m_txFirst)
    ui->TxMinuteButton->click();
  // Never a click while Enable Tx is on: that would switch it off.
  if (send && !m_state.txEnabled())
    ui->enableTxButton->click();
}

void MainWindow::companionError(QString const &text)
{
  // A peer's trouble must not block the window with a modal box.
  qWarning().noquote() << "Network error:" << text;
  statusBar()->showMessage(tr("Network Error: %1").arg(text), network_notice_ms);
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

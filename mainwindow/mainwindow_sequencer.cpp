// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic sequencer on the window: its runs are Sequencer's; these
// are the window's forwards into it and what it asks of the window.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/receive_control.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::setupSequencer()
{
  Sequencer::Host &host = *this;
  m_sequencer = std::make_unique<Sequencer>(*ui, m_state, *m_config, *m_clock, host);
  m_concerns.sequencer = m_sequencer.get();
}

void MainWindow::process_Auto()
{
  if (m_sequencer)
    m_sequencer->process_Auto();
}

void MainWindow::autoStopTx(QString const &reason)
{
  if (m_sequencer)
    m_sequencer->autoStopTx(reason);
}

int MainWindow::autoseqStatus() const
{
  return m_sequencer ? m_sequencer->status() : 0;
}

void MainWindow::sequencerMessages(QString const &report)
{
  // As the Gen Std Msgs button makes them, with the report the sequencer
  // has just put into the report spin box.
  Q_UNUSED(report);
  genStdMsgs(rpt());
}

void MainWindow::sequencerSelect(int n, int qsoProgress, int decoderTxMessage)
{
  // As the message's Tx button does; its radio button shows the choice.
  selectTxMessage(n, qsoProgress, decoderTxMessage);
}

void MainWindow::sequencerFilterOn()
{
  ui->filterButton->setChecked(true);
  if (m_receive)
    m_receive->filterButtonClicked(true);
}

void MainWindow::logAtFirst73()
{
  if (m_logging)
    m_logging->logAtFirst73();
}

void MainWindow::setQsoStartTime(QDateTime const &start)
{
  if (m_logging)
    m_logging->setQsoStartTime(start);
}

ContestIgnore &MainWindow::contestIgnore()
{
  return m_contestIgnore;
}

int MainWindow::guardFreqHz() const
{
  auto *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr;
  return road ? road->guardFreqHz() : 51;
}

rx_step::ReplyFlags MainWindow::replyFlags() const
{
  auto *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr;
  return road ? road->replyFlags() : rx_step::ReplyFlags {};
}

qint64 MainWindow::lastLoggedMs() const
{
  if (!m_logging || !m_logging->lastLoggedTime().isValid())
    return 0;
  return m_logging->lastLoggedTime().toMSecsSinceEpoch();
}

bool MainWindow::txActive() const
{
  return m_state.txEnabled() || m_state.transmitting() || (m_transmit && m_transmit->txActive());
}

void MainWindow::sequencerTxMode(QString const &mode)
{
  m_state.setModeTx(mode);
  ui->pbTxMode->setText(mode == QLatin1String("JT9") ? QStringLiteral("Tx JT9  @")
                                                     : QStringLiteral("Tx JT65  #"));
  if (m_wideGraph)
    m_wideGraph->setModeTx(mode);
}

void MainWindow::sequencerTxStarted(bool first73, int qsoStepBefore, int ntx, QString const &sent)
{
  if (!m_sequencer)
    return;
  m_sequencer->transmissionStarted(first73, qsoStepBefore, ntx);
  showSentMessage(sent);
}

void MainWindow::sequencerTxRetransmitted(QString const &sent)
{
  showSentMessage(sent);
}

void MainWindow::showSentMessage(QString const &sent)
{
  if (!m_txMessages || m_state.tuning() || !(m_config->TX_messages() || m_state.autoSeq()))
    return;
  m_txMessages->autoSeqOffForEdit();
  // What went out is shown in the Rx frequency pane and recorded in the QSO
  // history, whose steps the sequencer follows.
  QsoHistory *history = roadHistory();
  if (!history || sent.isEmpty())
    return;
  bool const hound = ui->actionEnable_hound_mode->isChecked();
  ui->decodedTextBrowser2->displayTransmittedText(
      sent, Radio::base_callsign(m_config->my_callsign()), Radio::base_callsign(m_state.dxCall()),
      ui->skipTx1->isChecked() && !hound ? QStringLiteral("S") : QString {}, m_state.modeTx(),
      m_state.txFrequency(), m_config->color_TxMsg(), *history);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic sequencer on the window: its runs are Sequencer's; these
// are its view, the transmit side's hooks into it and what it asks of the
// window.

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
  Sequencer::View view;
  view.callFirst = ui->actionCallFirst;
  view.callMid = ui->actionCallMid;
  view.callEnd = ui->actionCallEnd;
  view.singleShot = ui->actionSingleShot;
  view.houndMode = ui->actionEnable_hound_mode;
  view.txFrequencyJumps = ui->actionUse_TX_frequency_jumps;
  view.autoFilter = ui->actionAutoFilter;
  view.callPriorityAndSearchCQ = ui->actionCallPriorityAndSearchCQ;
  view.reportMessagePriority = ui->actionReport_message_priority;
  view.maxDistance = ui->actionMaxDistance;
  view.callWorkedB4 = ui->actionCallWorkedB4;
  view.answerWorkedB4 = ui->actionAnswerWorkedB4;
  view.callHigherNewCall = ui->actionCallHigherNewCall;
  view.callsignToClipboard = ui->actionCallsign_to_clipboard;
  view.decode = ui->DecodeButton;
  view.filter = ui->filterButton;
  view.skipTx1 = ui->skipTx1;
  view.dxCall = ui->dxCallEntry;
  view.dxGrid = ui->dxGridEntry;
  Sequencer::Host &host = *this;
  m_sequencer = std::make_unique<Sequencer>(view, m_state, *m_config, *m_clock, m_concerns, host);
  m_concerns.sequencer = m_sequencer.get();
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

ContestIgnore &MainWindow::contestIgnore()
{
  return m_contestIgnore;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>

#include "core/textrules.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/cycle/tx_messages.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/std_messages.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Handlers of the two second-tab choices, each wired by name to its form
// object; the message rows and buttons are TxMessages' own.

void MainWindow::on_rbGenMsg_clicked(bool checked)
{
  // The form may fire before TxMessages exists, so each handler checks it first.
  if (m_txMessages)
    m_txMessages->genMsgChosen(checked);
}

void MainWindow::on_rbFreeText_clicked(bool checked)
{
  // Unchecking the free-text choice does nothing; only a check chooses the free-text message.
  if (checked)
    if (m_txMessages)
      m_txMessages->choose(StationState::FreeTextMessage, 5, StationState::FreeTextMessage);
}

// The standard messages and their checks are TxMessages'; these are the
// window's forwards into it and what it asks of the window.

void MainWindow::setupTxMessages()
{
  // The View gathers every message widget TxMessages drives.
  TxMessagesView view;
  view.tx1 = ui->tx1;
  view.tx2 = ui->tx2;
  view.tx3 = ui->tx3;
  view.tx4 = ui->tx4;
  view.tx5 = ui->tx5;
  view.tx6 = ui->tx6;
  view.genMsg = ui->genMsg;
  view.freeTextMsg = ui->freeTextMsg;
  // rows and txb both run in order from message 1 to 6, so an index picks the same message in
  // each.
  view.rows = {ui->txrb1, ui->txrb2, ui->txrb3, ui->txrb4, ui->txrb5, ui->txrb6};
  view.txb = {ui->txb1, ui->txb2, ui->txb3, ui->txb4, ui->txb5, ui->txb6};
  view.genStdMsgs = ui->genStdMsgsPushButton;
  view.rbFreeText = ui->rbFreeText;
  view.pbCallCQ = ui->pbCallCQ;
  view.pbAnswerCQ = ui->pbAnswerCQ;
  view.pbAnswerCaller = ui->pbAnswerCaller;
  view.pbSendReport = ui->pbSendReport;
  view.pbSendRRR = ui->pbSendRRR;
  view.pbSend73 = ui->pbSend73;
  view.labAz = ui->labAz;
  view.labDist = ui->labDist;
  view.spotLineEdit = ui->spotLineEdit;
  view.skipTx1 = ui->skipTx1;
  view.skipGrid = ui->skipGrid;
  view.rrrCheckBox = ui->rrrCheckBox;
  view.rrr1CheckBox = ui->rrr1CheckBox;
  view.autoTxButton = ui->AutoTxButton;
  view.autoSeqButton = ui->AutoSeqButton;
  view.enableTxButton = ui->enableTxButton;
  // The Readings lambdas are called later, whenever TxMessages asks. They dereference m_transmit
  // and m_cqWordEntry, so both must exist by then.
  TxMessages::Readings const readings {[this] { return m_transmit->txActive(); },
                                       [this] { return m_cqWordEntry->lastEditIsDirection1(); }};
  m_txMessages = std::make_unique<TxMessages>(view, m_state, *m_config, m_common, readings,
                                              m_allTxt, m_txHalt);
  // Wiring comes first, so signals raised by the calls that follow already have receivers.
  wireTxMessages();
  m_txMessages->bindMessages();
  m_txMessages->toggle_skipTx1();
  // An empty state gives Enable Tx its starting tool tip.
  enableTxTip(QString {});
  // The buttons' looks are the look's at start; the rows follow AutoSeq.
  m_txMessages->showAutoSeq(m_state.autoSeq());
  // The standard messages are generated with the current report once everything is wired.
  genStdMsgs(rpt());
}

void MainWindow::wireTxMessages()
{
  TxMessages *messages = m_txMessages.get();
  // The automation, keying, look, reply and companions objects are all receivers here and must be
  // made before wireTxMessages.
  connect(messages, &TxMessages::messageChosen, m_automation.get(), &Automation::messageChosen);
  connect(messages, &TxMessages::messageToReencode, m_transmit.get(),
          &TransmitControl::reencodeIfTransmitting);
  connect(messages, &TxMessages::enableTxFaceToRestore, m_automation.get(),
          &Automation::restoreEnableTxFace);
  connect(messages, &TxMessages::autoSeqLookToFollow, m_look.get(),
          &WindowLook::setAutoSeqButtonStyle);
  connect(messages, &TxMessages::dxCallEntryToColour, m_look.get(),
          &WindowLook::setDxCallEntryColour);
  connect(messages, &TxMessages::cqWordToShow, m_look.get(), &WindowLook::showCqWord);
  // Marks are forgotten only when the DX call is currently spotted.
  connect(messages, &TxMessages::dxCallMarksToForget, m_look.get(), [this] {
    if (m_look->dxCallSpotted())
      m_look->forgetDxCallMarks();
  });
  connect(messages, &TxMessages::spotToFollow, this,
          [this](QString const &comment) { m_wanted->spotTextChanged(comment); });
  connect(messages, &TxMessages::dxToClear, m_reply.get(), &ReplyControl::clearDX);
  connect(messages, &TxMessages::dxToClearForCq, m_reply.get(), &ReplyControl::clearDxForCq);
  connect(messages, &TxMessages::statusChanged, m_companions.get(), &Companions::statusChanged);
  // Enable Tx's tool tip names the Wait and Call state.
  connect(m_automation.get(), &Automation::enableTxTipToShow, messages, &TxMessages::enableTxTip);
}

// These forwards do nothing while TxMessages is missing.
void MainWindow::genStdMsgs(QString const &rpt)
{
  if (m_txMessages)
    m_txMessages->genStdMsgs(rpt);
}

void MainWindow::enableTxTip(QString const &state)
{
  if (m_txMessages)
    m_txMessages->enableTxTip(state);
}

QString MainWindow::rpt() const
{
  // Without TxMessages the report is an empty string.
  return m_txMessages ? m_txMessages->rpt() : QString {};
}

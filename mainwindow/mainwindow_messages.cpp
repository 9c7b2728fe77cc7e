// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>

#include "core/textrules.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/std_messages.h"
#include "mainwindow/tx_messages.h"
#include "mainwindow/window_look.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Handlers of the two second-tab choices, each wired by name to its form
// object; the message rows and buttons are TxMessages' own.

void MainWindow::on_rbGenMsg_clicked(bool checked)
{
  if (m_txMessages)
    m_txMessages->genMsgChosen(checked);
}

void MainWindow::on_rbFreeText_clicked(bool checked)
{
  if (checked)
    if (m_txMessages)
      m_txMessages->choose(StationState::FreeTextMessage, 5, StationState::FreeTextMessage);
}

// The standard messages and their checks are TxMessages'; these are the
// window's forwards into it and what it asks of the window.

void MainWindow::setupTxMessages()
{
  TxMessagesView view;
  view.tx1 = ui->tx1;
  view.tx2 = ui->tx2;
  view.tx3 = ui->tx3;
  view.tx4 = ui->tx4;
  view.tx5 = ui->tx5;
  view.tx6 = ui->tx6;
  view.genMsg = ui->genMsg;
  view.freeTextMsg = ui->freeTextMsg;
  view.rows = {ui->txrb1, ui->txrb2, ui->txrb3, ui->txrb4, ui->txrb5, ui->txrb6};
  view.txb = {ui->txb1, ui->txb2, ui->txb3, ui->txb4, ui->txb5, ui->txb6};
  view.genStdMsgs = ui->genStdMsgsPushButton;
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
  m_txMessages = std::make_unique<TxMessages>(view, m_state, *m_config, m_common, *m_automation,
                                              *m_transmit, m_allTxt, m_txHalt, m_concerns);
  m_concerns.txMessages = m_txMessages.get();
  m_txMessages->toggle_skipTx1();
  enableTxTip(QString {});
  // The buttons' looks are the look's at start; the rows follow AutoSeq.
  m_txMessages->showAutoSeq(m_state.autoSeq());
  genStdMsgs(rpt());
}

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
  return m_txMessages ? m_txMessages->rpt() : QString {};
}

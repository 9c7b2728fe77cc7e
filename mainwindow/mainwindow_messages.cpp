// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>

#include "core/textrules.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/std_messages.h"
#include "mainwindow/tx_messages.h"
#include "mainwindow/window_look.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Handlers of the message rows, generated and free-text messages, each wired by name to its form object.

void MainWindow::on_genStdMsgsPushButton_clicked()
{
  genStdMsgs(rpt());
}

void MainWindow::on_direction1LineEdit_textChanged(const QString &text)
{
  cqWordChanged(ui->direction1LineEdit, text);
}

void MainWindow::on_direction1LineEdit_editingFinished()
{
  if (m_cqWordTimer.isActive())
    takeCqWord(true);
}

void MainWindow::on_rrr1CheckBox_stateChanged(int state)
{
  if (m_txMessages)
    m_txMessages->rrrChanged(false, state == Qt::Checked);
}

void MainWindow::on_skipTx1_clicked(bool checked)
{
  if (m_txMessages)
    m_txMessages->skipTx1Clicked(true, checked);
}

void MainWindow::on_tx1_editingFinished()
{
  if (m_txMessages)
    m_txMessages->editingFinished(ui->tx1);
}

void MainWindow::on_tx2_editingFinished()
{
  if (m_txMessages)
    m_txMessages->editingFinished(ui->tx2);
}

void MainWindow::on_tx3_editingFinished()
{
  if (m_txMessages)
    m_txMessages->editingFinished(ui->tx3);
}

void MainWindow::on_tx4_editingFinished()
{
  if (m_txMessages)
    m_txMessages->editingFinished(ui->tx4);
}

void MainWindow::on_tx5_currentIndexChanged(int index)
{
  if (m_txMessages)
    m_txMessages->tx5IndexChanged(index);
}

void MainWindow::on_tx5_currentTextChanged(const QString &text)
{
  if (m_txMessages)
    m_txMessages->tx5TextChanged(text);
}

void MainWindow::on_tx6_editingFinished()
{
  if (m_txMessages)
    m_txMessages->editingFinished(ui->tx6);
}

void MainWindow::on_txb1_clicked()
{
  selectTxMessage(1, 1, 1);
}

void MainWindow::on_txb2_clicked()
{
  selectTxMessage(2, 2, 2);
}

void MainWindow::on_txb3_clicked()
{
  selectTxMessage(3, 3, 3);
}

void MainWindow::on_txb4_clicked()
{
  selectTxMessage(4, 4, 4);
}

void MainWindow::on_txb5_clicked()
{
  selectTxMessage(5, 5, 5);
}

void MainWindow::on_txb6_clicked()
{
  if (m_txMessages)
    m_txMessages->cqClicked();
  else
    selectTxMessage(6, 0, 6);
}

void MainWindow::on_directionLineEdit_textChanged(const QString &text)
{
  cqWordChanged(ui->directionLineEdit, text);
}

void MainWindow::on_directionLineEdit_editingFinished()
{
  if (m_cqWordTimer.isActive())
    takeCqWord(true);
}

void MainWindow::on_rrrCheckBox_stateChanged(int state)
{
  if (m_txMessages)
    m_txMessages->rrrChanged(true, state == Qt::Checked);
}

void MainWindow::on_skipGrid_clicked(bool checked)
{
  if (m_txMessages)
    m_txMessages->skipTx1Clicked(false, checked);
}

void MainWindow::on_pbCallCQ_clicked()
{
  if (m_txMessages)
    m_txMessages->callCq();
}

void MainWindow::on_pbAnswerCQ_clicked()
{
  if (m_txMessages)
    m_txMessages->answerCq();
}

void MainWindow::on_pbAnswerCaller_clicked()
{
  if (m_txMessages)
    m_txMessages->answerCaller();
}

void MainWindow::on_pbSendReport_clicked()
{
  if (m_txMessages)
    m_txMessages->sendReport();
}

void MainWindow::on_pbSendRRR_clicked()
{
  if (m_txMessages)
    m_txMessages->sendRrr();
}

void MainWindow::on_pbSend73_clicked()
{
  if (m_txMessages)
    m_txMessages->send73();
}

void MainWindow::on_rbGenMsg_clicked(bool checked)
{
  if (m_txMessages)
    m_txMessages->genMsgChosen(checked);
}

void MainWindow::on_freeTextMsg_currentIndexChanged(int index)
{
  if (m_txMessages)
    m_txMessages->freeTextIndexChanged(index);
}

void MainWindow::on_freeTextMsg_currentTextChanged(const QString &text)
{
  if (m_txMessages)
    m_txMessages->freeTextChanged(text);
}

void MainWindow::on_rbFreeText_clicked(bool checked)
{
  if (checked)
    selectTxMessage(StationState::FreeTextMessage, 5, StationState::FreeTextMessage);
}

void MainWindow::selectTxMessage(int n, int qsoProgress, int decoderTxMessage)
{
  m_state.setSelectedMessage(n);
  if (m_automation)
    m_automation->messageChosen(qsoProgress, decoderTxMessage);
  if (m_transmit)
    m_transmit->reencodeIfTransmitting();
}

// The standard messages and their checks are TxMessages'; these are the
// window's forwards into it and what it asks of the window.

void MainWindow::setupTxMessages()
{
  TxMessages::Host &host = *this;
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
  view.txb6 = ui->txb6;
  view.pbCallCQ = ui->pbCallCQ;
  view.pbSendRRR = ui->pbSendRRR;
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
  view.houndMode = ui->actionEnable_hound_mode;
  m_txMessages =
      std::make_unique<TxMessages>(view, m_state, *m_config, *m_automation, *m_transmit, host);
  m_concerns.txMessages = m_txMessages.get();
  toggle_skipTx1();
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

void MainWindow::genCQMsg()
{
  if (m_txMessages)
    m_txMessages->genCQMsg();
}

void MainWindow::msgtype(QString const &text, QLineEdit *field)
{
  if (m_txMessages)
    m_txMessages->msgtype(text, field);
}

bool MainWindow::gridOK(QString const &text) const
{
  return ::gridOK(text);
}

bool MainWindow::noGridToExchange() const
{
  return m_txMessages && m_txMessages->noGridToExchange();
}

bool MainWindow::isAutoSeq73(QString const &message) const
{
  return std_messages::is_autoseq_73(message);
}

bool MainWindow::shortList(QString const &call) const
{
  return std_messages::short_list(call);
}

bool MainWindow::mskShInEffect() const
{
  return m_txMessages && m_txMessages->mskShInEffect();
}

bool MainWindow::stdCall(QString const &call) const
{
  return std_call::standard(call);
}

void MainWindow::set_ntx(int n)
{
  m_state.setSelectedMessage(n);
  if (m_automation)
    m_automation->setDecoderTxMessage(n);
}

void MainWindow::toggle_skipTx1()
{
  if (m_txMessages)
    m_txMessages->toggle_skipTx1();
}

void MainWindow::enableTxTip(QString const &state)
{
  if (m_txMessages)
    m_txMessages->enableTxTip(state);
}

void MainWindow::selectCqAgain(bool secondTabFirst)
{
  if (m_txMessages)
    m_txMessages->selectCqAgain(secondTabFirst);
}

QString MainWindow::rpt() const
{
  return m_txMessages ? m_txMessages->rpt() : QString {};
}

bool MainWindow::rrr() const
{
  return m_rrr;
}

void MainWindow::setRrr(bool on)
{
  m_rrr = on;
}

void MainWindow::spotTextChanged(QString const &text)
{
  on_spotLineEdit_textChanged(text);
}

void MainWindow::clearDxForCq(QString const &reason)
{
  QString const old = m_state.dxCall();
  ui->dxCallEntry->clear();
  ui->dxGridEntry->clear();
  m_state.setDxCall(QString {});
  m_state.setDxGrid(QString {});
  setDxCallEntryColour(QStringLiteral("#ffffff"));
  if (m_config->write_decoded_debug())
    writeToALLTXT(QStringLiteral("DX Call ") + old + reason);
}

void MainWindow::forgetDxSpot()
{
  if (!m_look || !m_look->dxCallSpotted())
    return;
  m_look->forgetDxCallMarks();
}

void MainWindow::setCqWord(QString const &word)
{
  m_cqWord = word;
}

bool MainWindow::cqWordEditIsSecond() const
{
  return m_cqWordEdit == ui->direction1LineEdit;
}

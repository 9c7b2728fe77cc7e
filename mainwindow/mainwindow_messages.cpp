// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>

#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

// Handlers of the message rows, generated and free-text messages, each wired by name to its form object.

void MainWindow::on_genStdMsgsPushButton_clicked() {}

void MainWindow::on_direction1LineEdit_textChanged(const QString &text)
{
  cqWordChanged(ui->direction1LineEdit, text);
}

void MainWindow::on_direction1LineEdit_editingFinished()
{
  if (m_cqWordTimer.isActive())
    takeCqWord(true);
}

void MainWindow::on_rrr1CheckBox_stateChanged(int) {}

void MainWindow::on_skipTx1_clicked(bool) {}

void MainWindow::on_tx1_editingFinished() {}

void MainWindow::on_tx2_editingFinished() {}

void MainWindow::on_tx3_editingFinished() {}

void MainWindow::on_tx4_editingFinished() {}

void MainWindow::on_tx5_currentIndexChanged(int) {}

void MainWindow::on_tx5_currentTextChanged(const QString &) {}

void MainWindow::on_tx6_editingFinished() {}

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

void MainWindow::on_txb6_clicked() {}

void MainWindow::on_directionLineEdit_textChanged(const QString &text)
{
  cqWordChanged(ui->directionLineEdit, text);
}

void MainWindow::on_directionLineEdit_editingFinished()
{
  if (m_cqWordTimer.isActive())
    takeCqWord(true);
}

void MainWindow::on_rrrCheckBox_stateChanged(int) {}

void MainWindow::on_skipGrid_clicked(bool) {}

void MainWindow::on_pbCallCQ_clicked() {}

void MainWindow::on_pbAnswerCQ_clicked() {}

void MainWindow::on_pbAnswerCaller_clicked() {}

void MainWindow::on_pbSendReport_clicked() {}

void MainWindow::on_pbSendRRR_clicked() {}

void MainWindow::on_pbSend73_clicked() {}

void MainWindow::on_rbGenMsg_clicked(bool) {}

void MainWindow::on_freeTextMsg_currentIndexChanged(int) {}

void MainWindow::on_freeTextMsg_currentTextChanged(const QString &) {}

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

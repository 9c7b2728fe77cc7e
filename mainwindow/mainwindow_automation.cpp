// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"

// Handlers of the AutoSeq and DXpedition menus, sequencing buttons and wanted lists, each wired by name to its form object.

void MainWindow::on_actionCallNone_toggled(bool) {}

void MainWindow::on_actionCallFirst_toggled(bool) {}

void MainWindow::on_actionCallMid_toggled(bool) {}

void MainWindow::on_actionCallEnd_toggled(bool) {}

void MainWindow::on_actionAnswerWorkedB4_toggled(bool) {}

void MainWindow::on_actionCallPriorityAndSearchCQ_toggled(bool) {}

void MainWindow::on_actionCallWorkedB4_toggled(bool) {}

void MainWindow::on_actionCallHigherNewCall_toggled(bool) {}

void MainWindow::on_actionMaxDistance_toggled(bool) {}

void MainWindow::on_actionSingleShot_toggled(bool) {}

void MainWindow::on_actionAutoFilter_toggled(bool) {}

void MainWindow::on_actionEnable_hound_mode_toggled(bool) {}

void MainWindow::on_actionUse_TX_frequency_jumps_triggered() {}

void MainWindow::on_actionSuperFox_mode_toggled(bool) {}

void MainWindow::on_actionVerify_Fox_online_toggled(bool) {}

void MainWindow::on_actionWait_and_Call_toggled(bool) {}

void MainWindow::on_AutoSeqButton_clicked(bool) {}

void MainWindow::on_AutoTxButton_clicked(bool) {}

void MainWindow::on_singleQSOButton_clicked(bool) {}

void MainWindow::on_AnsB4Button_clicked(bool) {}

void MainWindow::on_HoundButton_clicked(bool) {}

void MainWindow::on_wantedCall_textChanged(const QString &) {}

void MainWindow::on_wantedPrefix_textChanged(const QString &) {}

void MainWindow::on_wantedGrid_textChanged(const QString &) {}

void MainWindow::on_wantedCountry_textChanged(const QString &) {}

// The automation's state and work are Automation's; these are the window's
// forwards into it and what it asks of the window.

void MainWindow::waitReplyHold()
{
  if (m_automation)
    m_automation->waitReplyHold();
}

void MainWindow::waitCallEnd(QString const &reason)
{
  if (m_automation)
    m_automation->waitCallEnd(reason);
}

void MainWindow::waitCallShow()
{
  if (m_automation)
    m_automation->waitCallShow();
}

void MainWindow::enableTxClicked(bool checked)
{
  on_enableTxButton_clicked(checked);
}

QLabel *MainWindow::waitCallLabel() const
{
  return m_waitCallLabel;
}

bool MainWindow::txAgainPending() const
{
  return m_txAgainTimer.isActive();
}

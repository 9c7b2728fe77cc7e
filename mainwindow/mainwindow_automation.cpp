// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>

#include "contest/contest_rules.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wanted_control.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Handlers of the AutoSeq and DXpedition menus, sequencing buttons and wanted lists, each wired by name to its form object.

// The call modes are one group: only the member checked writes. Call priority
// with CQ search needs the modes that wait for the decodes (2 and 3); the
// first two grey it and, outside a special activity that holds it, switch it
// off.
void MainWindow::callModeChosen(int mode)
{
  m_common.callMode = mode;
  bool const held =
      m_config &&
      contest_rules::contest_rules_of(m_config->special_op_id()).suspend_priority_search_cq;
  auto *priority = ui->actionCallPriorityAndSearchCQ;
  if (mode < 2) {
    if (priority->isChecked() && !held)
      priority->setChecked(false);
    priority->setEnabled(false);
  } else if (!held) {
    priority->setEnabled(true);
  }
  if (m_look)
    m_look->setAutoSeqLabel();
}

void MainWindow::on_actionCallNone_toggled(bool checked)
{
  if (checked)
    callModeChosen(0);
}

void MainWindow::on_actionCallFirst_toggled(bool checked)
{
  if (checked)
    callModeChosen(1);
}

void MainWindow::on_actionCallMid_toggled(bool checked)
{
  if (checked)
    callModeChosen(2);
}

void MainWindow::on_actionCallEnd_toggled(bool checked)
{
  if (checked)
    callModeChosen(3);
}

void MainWindow::on_actionAnswerWorkedB4_toggled(bool checked)
{
  ui->AnsB4Button->setChecked(checked);
}

// Searching the other period for callers moves the Rx frequency from
// station to station: the automatic filter around it cannot go with it, and
// stays greyed until the search is off again (in a contest, for good).
void MainWindow::on_actionCallPriorityAndSearchCQ_toggled(bool checked)
{
  if (checked) {
    ui->actionAutoFilter->setChecked(false);
    ui->actionAutoFilter->setEnabled(false);
  } else if (!(m_config && contest_rules::contest_rules_of(m_config->special_op_id()).active)) {
    ui->actionAutoFilter->setEnabled(true);
  }
  if (m_look)
    m_look->setAutoSeqLabel();
}

void MainWindow::on_actionCallWorkedB4_toggled(bool) {}

void MainWindow::on_actionCallHigherNewCall_toggled(bool) {}

// Distance and report priority rank the callers two ways: the longest
// distance wins over the report. Switching distance off gives nothing back.
void MainWindow::on_actionMaxDistance_toggled(bool checked)
{
  if (checked && ui->actionReport_message_priority->isChecked())
    ui->actionReport_message_priority->setChecked(false);
}

void MainWindow::on_actionSingleShot_toggled(bool checked)
{
  if (m_look)
    setAutoSeqButtonStyle(m_state.autoSeq());
  ui->singleQSOButton->setChecked(checked);
}

// A filter that goes on by itself must also go off by itself: when neither
// moment is chosen, the own 73 is.
void MainWindow::on_actionAutoFilter_toggled(bool checked)
{
  if (checked && !ui->actionSwitch_Filter_OFF_at_sending_73->isChecked() &&
      !ui->actionSwitch_Filter_OFF_at_getting_73->isChecked()) {
    ui->actionSwitch_Filter_OFF_at_sending_73->setChecked(true);
    m_common.switchFilterOff = 1;
  }
}

void MainWindow::on_actionEnable_hound_mode_toggled(bool checked)
{
  if (m_hound)
    m_hound->houndToggled(checked);
}

void MainWindow::on_actionUse_TX_frequency_jumps_triggered() {}

void MainWindow::on_actionSuperFox_mode_toggled(bool checked)
{
  if (m_hound)
    m_hound->superFoxToggled(checked);
}

void MainWindow::on_actionVerify_Fox_online_toggled(bool) {}

// The message buttons' share of AutoSeq and Auto Tx is the transmit
// messages'.
void MainWindow::on_AutoSeqButton_clicked(bool checked)
{
  if (m_txMessages)
    m_txMessages->autoSeqClicked(checked);
}

void MainWindow::on_AutoTxButton_clicked(bool checked)
{
  if (m_txMessages)
    m_txMessages->autoTxClicked(checked);
}

// Both options live in their AutoSeq menu actions; the buttons mirror them.
void MainWindow::on_singleQSOButton_clicked(bool checked)
{
  ui->actionSingleShot->setChecked(checked);
}

void MainWindow::on_AnsB4Button_clicked(bool checked)
{
  ui->actionAnswerWorkedB4->setChecked(checked);
}

// The button only mirrors the action, whose toggle does the work.
void MainWindow::on_HoundButton_clicked(bool checked)
{
  ui->actionEnable_hound_mode->setChecked(checked);
}

// The form-only window keeps the fields as typed: only the station reads
// the lists.
void MainWindow::on_wantedCall_textChanged(const QString &text)
{
  if (m_stationWindow && m_wanted)
    m_wanted->wantedChanged(WantedControl::call, text);
}

void MainWindow::on_wantedPrefix_textChanged(const QString &text)
{
  if (m_stationWindow && m_wanted)
    m_wanted->wantedChanged(WantedControl::prefix, text);
}

void MainWindow::on_wantedGrid_textChanged(const QString &text)
{
  if (m_stationWindow && m_wanted)
    m_wanted->wantedChanged(WantedControl::grid, text);
}

void MainWindow::on_wantedCountry_textChanged(const QString &text)
{
  if (m_stationWindow && m_wanted)
    m_wanted->wantedChanged(WantedControl::country, text);
}

// The automation's state and work are Automation's; these are the window's
// forwards into it and what it asks of the window.

void MainWindow::waitReplyHold()
{
  if (m_automation)
    m_automation->waitReplyHold();
}

void MainWindow::waitCallShow()
{
  if (m_automation)
    m_automation->waitCallShow();
}

void MainWindow::enableTxClicked(bool checked)
{
  if (m_transmit)
    m_transmit->enableTxClicked(checked);
}

void MainWindow::showWaitCallLabel(QString const &text, QString const &toolTip)
{
  auto *label = m_look ? m_look->waitCallLabel() : nullptr;
  if (!label)
    return;
  bool const shown = !text.isEmpty();
  if (shown) {
    label->setText(text);
    label->setToolTip(toolTip);
    // Read whole or not at all: squeezed, the label cut its text at both
    // ends.
    label->setMinimumWidth(label->sizeHint().width());
  }
  label->setVisible(shown);
  // The run says whom the station calls: while it shows, its label takes
  // the last transmitted message's place, and the period bar keeps room
  // at the window's first width.
  if (auto *lastTx = m_look->lastTxLabel())
    lastTx->setVisible(!shown);
}

bool MainWindow::txAgainPending() const
{
  return m_txAgainTimer.isActive();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// On/off options of the menus that change what the window shows or how the
// decode display behaves. The options' states live in their actions, which
// the window's settings store; these handlers keep related options in step.

#include <QAction>
#include <QPushButton>

#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::on_actionBypass_all_text_filters_toggled(bool checked)
{
  ui->bypassButton->setChecked(checked);
}

void MainWindow::on_actionHide_clear_phantom_messages_toggled(bool checked)
{
  ui->decodedTextBrowser->hidePhantomMessages = checked;
  ui->decodedTextBrowser2->hidePhantomMessages = checked;
}

void MainWindow::on_actionReport_message_priority_toggled(bool checked)
{
  // Report priority and the longest distance exclude each other.
  if (checked && ui->actionMaxDistance->isChecked())
    ui->actionMaxDistance->setChecked(false);
}

// The two 73 options allow none or one of them: 1 switches the filter off
// when the own 73 is sent, 2 when the partner's 73 arrives (the action's
// data), 0 never, and then the automatic filter goes off too.
void MainWindow::switchFilterOffChosen(QAction *action)
{
  auto *other = action == ui->actionSwitch_Filter_OFF_at_sending_73
                    ? ui->actionSwitch_Filter_OFF_at_getting_73
                    : ui->actionSwitch_Filter_OFF_at_sending_73;
  if (action->isChecked()) {
    other->setChecked(false);
    m_common.switchFilterOff = action->data().toInt();
  } else if (other->isChecked()) {
    m_common.switchFilterOff = other->data().toInt();
  } else {
    m_common.switchFilterOff = 0;
    ui->actionAutoFilter->setChecked(false);
  }
}

int MainWindow::switchFilterOff() const
{
  return m_common.switchFilterOff;
}

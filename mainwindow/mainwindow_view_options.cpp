// SPDX-License-Identifier: GPL-3.0-or-later
// The two options that choose when the filter switches itself off. The
// options' states live in their actions, which the window's settings store;
// the handler keeps them in step. (The menu options that only keep another
// control in step are wired where the look is made.)

#include <QAction>

#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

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

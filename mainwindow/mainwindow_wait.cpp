// SPDX-License-Identifier: GPL-3.0-or-later
// Wait and Call and Wait and Reply on the window: what Automation, which
// owns the runs, reads and asks of the window.

#include <QAction>
#include <QPushButton>

#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::waitCallPick(QString const &line)
{
  // Answered exactly as the operator's double click on the line would be.
  pickLine(line);
}

void MainWindow::adoptTxFirst(bool txFirst)
{
  if (txFirst == m_txFirst)
    return;
  // The Hound's transmit period is the SuperFox's to set.
  if (ui->actionSuperFox_mode->isChecked() && ui->actionEnable_hound_mode->isChecked() &&
      m_state.mode() == QLatin1String("FT8") && !m_forcingTxPeriod)
    return;
  m_txFirst = txFirst;
  ui->TxMinuteButton->setChecked(txFirst);
  if (m_modes)
    m_modes->setMinButton();
}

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
  if (m_reply)
    m_reply->pickLine(line);
}

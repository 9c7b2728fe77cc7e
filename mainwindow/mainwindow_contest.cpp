// SPDX-License-Identifier: GPL-3.0-or-later
// The contest session log: the window's forwards into ContestSession and
// what it asks of the rest of the window.
#include "mainwindow/contest_session.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tx_messages.h"

void MainWindow::refreshContestLog(bool force)
{
  if (m_contest) {
    m_contest->refreshContestLog(force);
  }
}

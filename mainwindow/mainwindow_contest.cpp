// SPDX-License-Identifier: GPL-3.0-or-later
// The contest session log: the window's forwards into ContestSession and
// what it asks of the rest of the window.
#include "mainwindow/cycle/tx_messages.h"
#include "mainwindow/logging/contest_session.h"
#include "mainwindow/mainwindow.h"

void MainWindow::refreshContestLog(bool force)
{
  if (m_contest) {
    m_contest->refreshContestLog(force);
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The contest session log: the window's forwards into ContestSession and
// what it asks of the rest of the window.
#include "logbook/exportcabrillo.h"
#include "mainwindow/contest_session.h"
#include "mainwindow/mainwindow.h"

void MainWindow::refreshContestLog(bool force)
{
  if (m_contest) {
    m_contest->refreshContestLog(force);
  }
}

void MainWindow::updateContestScore()
{
  if (m_contest) {
    m_contest->updateContestScore();
  }
}

QLabel *MainWindow::contestScoreLabel() const
{
  return m_look->contestScoreLabel();
}

void MainWindow::toggleSkipTx1Now()
{
  toggle_skipTx1();
}

void MainWindow::setAutoSeqLabelNow()
{
  if (m_look)
    m_look->setAutoSeqLabel();
}

void MainWindow::contestLogOpened(QString const &file)
{
  if (m_cabrillo)
    m_cabrillo->setRunningLog(file);
}

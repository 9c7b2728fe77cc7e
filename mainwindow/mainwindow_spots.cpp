// SPDX-License-Identifier: GPL-3.0-or-later
// The WSPR decoder's spots, carried out by Companions: the band activity
// pane's lines, the hand-off to the companion programs, the period's history
// line and the upload of the decoder's spot file to WSPRnet.

#include "mainwindow/mainwindow.h"

bool MainWindow::wsprSpotLine(QString const &line)
{
  return m_companions->wsprSpotLine(line);
}

void MainWindow::uploadSpots()
{
  m_companions->uploadSpots();
}

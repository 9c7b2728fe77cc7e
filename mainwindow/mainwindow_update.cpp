// SPDX-License-Identifier: GPL-3.0-or-later
// The update indication, kept by WindowLook: a pulsing button in the menu
// bar's corner while a newer version is known, and the answers to an open
// check.

#include "mainwindow/mainwindow.h"
#include "mainwindow/window_look.h"

void MainWindow::setupUpdates(QNetworkAccessManager *network)
{
  m_look->setupUpdates(network);
}

double MainWindow::updatePulsePhase() const
{
  return m_look->updatePulsePhase();
}

void MainWindow::paintUpdateIcon(double intensity)
{
  m_look->paintUpdateIcon(intensity);
}

void MainWindow::showUpdateNewer(QString const &latest, QString const &changes, QString const &url)
{
  m_look->showUpdateNewer(latest, changes, url);
}

void MainWindow::on_actionCheck_for_updates_triggered()
{
  m_look->checkForUpdates();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"

// Handlers of the band choice and dial frequency, each wired by name to its form object.

void MainWindow::on_bandComboBox_currentIndexChanged(int) {}

void MainWindow::on_bandComboBox_activated(int) {}

void MainWindow::on_readFreq_clicked() {}

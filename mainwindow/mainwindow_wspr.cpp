// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"

// Handlers of the WSPR controls, each wired by name to its form object.

void MainWindow::on_WSPRfreqSpinBox_valueChanged(int) {}

void MainWindow::on_sbTxPercent_valueChanged(int) {}

void MainWindow::on_cbUploadWSPR_Spots_toggled(bool) {}

void MainWindow::on_pbTxNext_clicked(bool) {}

void MainWindow::on_TxPowerComboBox_currentIndexChanged(const QString &) {}

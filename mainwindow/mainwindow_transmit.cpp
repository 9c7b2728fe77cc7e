#include "mainwindow/mainwindow.h"

// Handlers of the transmitting and audio frequency controls. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_enableTxButton_clicked(bool) {}

void MainWindow::on_stopTxButton_clicked() {}

void MainWindow::on_tuneButton_clicked(bool) {}

void MainWindow::on_TxMinuteButton_clicked(bool) {}

void MainWindow::on_outAttenuation_valueChanged(int) {}

void MainWindow::on_pbTxLock_clicked(bool) {}

void MainWindow::on_pbTxMode_clicked() {}

void MainWindow::on_TxFreqSpinBox_valueChanged(int) {}

void MainWindow::on_RxFreqSpinBox_valueChanged(int) {}

void MainWindow::on_pbR2T_clicked() {}

void MainWindow::on_pbT2R_clicked() {}

void MainWindow::on_rptSpinBox_valueChanged(int) {}

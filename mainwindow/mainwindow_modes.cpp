#include "mainwindow/mainwindow.h"

// Handlers of the Mode menu. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_actionFT8_triggered() {}

void MainWindow::on_actionFT4_triggered() {}

void MainWindow::on_actionFT2_triggered() {}

void MainWindow::on_actionJT65_triggered() {}

void MainWindow::on_actionJT9_JT65_triggered() {}

void MainWindow::on_actionJT9_triggered() {}

void MainWindow::on_actionT10_triggered() {}

void MainWindow::on_actionMSK144_triggered() {}

void MainWindow::on_actionWSPR_2_triggered() {}

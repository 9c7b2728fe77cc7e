#include "mainwindow/mainwindow.h"

// Handlers of the band choice and dial frequency. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_bandComboBox_currentIndexChanged(int) {}

void MainWindow::on_bandComboBox_activated(int) {}

void MainWindow::on_readFreq_clicked() {}

#include "mainwindow/mainwindow.h"

// Handlers of the receiving and decoding controls. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_monitorButton_clicked(bool checked)
{
  if (!checked)
    initLogIfNeeded();
}

void MainWindow::on_stopButton_clicked()
{
  if (!m_transmitting)
    initLogIfNeeded();
}

void MainWindow::on_DecodeButton_clicked(bool) {}

void MainWindow::on_hintButton_clicked(bool) {}

void MainWindow::on_swlButton_clicked(bool) {}

void MainWindow::on_AGCcButton_clicked(bool) {}

void MainWindow::on_filterButton_clicked(bool) {}

void MainWindow::on_bypassButton_clicked(bool) {}

void MainWindow::on_candListSpinBox_valueChanged(int) {}

void MainWindow::on_S_meter_button_clicked(bool) {}

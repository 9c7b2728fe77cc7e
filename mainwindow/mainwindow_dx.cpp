#include "mainwindow/mainwindow.h"

// Handlers of the DX call, grid, look-up, logging and spotting. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_dxCallEntry_textChanged(const QString &) {}

void MainWindow::on_dxGridEntry_textChanged(const QString &) {}

void MainWindow::on_lookupButton_clicked() {}

void MainWindow::on_addButton_clicked() {}

void MainWindow::on_ClearDxButton_clicked() {}

void MainWindow::on_pbSpotDXCall_clicked() {}

void MainWindow::on_spotLineEdit_textChanged(const QString &) {}

void MainWindow::on_propLineEdit_textChanged(const QString &) {}

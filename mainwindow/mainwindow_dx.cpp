// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"

#include "contest/contest_rules.h"
#include "settings/configuration.h"

// Handlers of the DX call, grid, look-up, logging and spotting, each wired by name to its form object.

void MainWindow::on_dxCallEntry_textChanged(const QString &text)
{
  m_state.setDxCall(text);
  statusChanged();
}

void MainWindow::on_dxGridEntry_textChanged(const QString &text)
{
  m_state.setDxGrid(text);
  // Whatever set the grid before, a changed grid is no longer CALL3.TXT's.
  m_dxGridFromCall3 = false;
  m_dxGridPoints = m_config ? m_config->special_op_points(
                                  contest_rules::grid_distance_km(m_config->my_grid(), text, true))
                            : 0;
  statusUpdate();
}

void MainWindow::on_lookupButton_clicked() {}

void MainWindow::on_addButton_clicked() {}

void MainWindow::on_ClearDxButton_clicked() {}

void MainWindow::on_pbSpotDXCall_clicked() {}

void MainWindow::on_spotLineEdit_textChanged(const QString &) {}

void MainWindow::on_propLineEdit_textChanged(const QString &) {}

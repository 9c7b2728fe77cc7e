// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"

// Handlers of the Decode menu: decoder threads, bandwidth, presets and expert options. The on/off
// options are wired by name to their form objects, each family of choices to one ...Chosen handler
// with the chosen value as the action's data.

void MainWindow::ft8ThreadsChosen(QAction *) {}

void MainWindow::ft8PresetChosen(QAction *) {}

void MainWindow::ft8CyclesChosen(QAction *) {}

void MainWindow::ft8SwlCyclesChosen(QAction *) {}

void MainWindow::ft8RxfSensitivityChosen(QAction *) {}

void MainWindow::on_actionFT8SensMin_toggled(bool) {}

void MainWindow::on_actionlowFT8thresholds_toggled(bool) {}

void MainWindow::on_actionFT8subpass_toggled(bool) {}

void MainWindow::on_actionFT8DeepOSD_toggled(bool) {}

void MainWindow::on_actionFT8TwoSlicings_toggled(bool) {}

void MainWindow::on_actionFT8AltPass_toggled(bool) {}

void MainWindow::ft8EnsembleChosen(QAction *) {}

void MainWindow::on_actionFT8BgEnabled_toggled(bool) {}

void MainWindow::on_actionFT8BgSWL_toggled(bool) {}

void MainWindow::ft8BgCyclesChosen(QAction *) {}

void MainWindow::ft8BgSwlCyclesChosen(QAction *) {}

void MainWindow::ft8BgRxfSensitivityChosen(QAction *) {}

void MainWindow::ft8BgSensitivityChosen(QAction *) {}

void MainWindow::on_actionFT8BgDeepOSD_toggled(bool) {}

void MainWindow::on_actionFT8BgTwoSlicings_toggled(bool) {}

void MainWindow::on_actionFT8BgAltPass_toggled(bool) {}

void MainWindow::on_actionFT8BgClassic_toggled(bool) {}

void MainWindow::ft8BgEnsembleChosen(QAction *) {}

void MainWindow::on_actionFT8EarlyStart_toggled(bool) {}

void MainWindow::on_actionFT8WidebandDXCallSearch_toggled(bool) {}

void MainWindow::ft4PresetChosen(QAction *) {}

void MainWindow::ft4DepthChosen(QAction *) {}

void MainWindow::on_actionFT4AltPass_toggled(bool) {}

void MainWindow::on_actionFT4DeepOSD_toggled(bool) {}

void MainWindow::on_actionFT4TwoSlicings_toggled(bool) {}

void MainWindow::ft4EnsembleChosen(QAction *) {}

void MainWindow::ft4SensitivityChosen(QAction *) {}

void MainWindow::ft4RxfSensitivityChosen(QAction *) {}

void MainWindow::ft4BgDepthChosen(QAction *) {}

void MainWindow::ft4BgEnsembleChosen(QAction *) {}

void MainWindow::ft4BgSensitivityChosen(QAction *) {}

void MainWindow::ft4BgRxfSensitivityChosen(QAction *) {}

void MainWindow::on_actionFT4BgEnabled_toggled(bool) {}

void MainWindow::on_actionFT4BgAltPass_toggled(bool) {}

void MainWindow::on_actionFT4BgDeepOSD_toggled(bool) {}

void MainWindow::on_actionFT4BgTwoSlicings_toggled(bool) {}

void MainWindow::on_actionFT4BgResidual_toggled(bool) {}

void MainWindow::ft2PresetChosen(QAction *) {}

void MainWindow::ft2EnsembleChosen(QAction *) {}

void MainWindow::ft2BgEnsembleChosen(QAction *) {}

void MainWindow::on_actionFT2BgEnabled_toggled(bool) {}

void MainWindow::jt9DepthChosen(QAction *) {}

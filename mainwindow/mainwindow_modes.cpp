// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"

// Handler of the Mode menu: one for its family, the mode's name as the
// action's data.

void MainWindow::modeChosen(QAction *) {}

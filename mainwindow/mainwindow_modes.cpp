#include "mainwindow/mainwindow.h"

// Handler of the Mode menu: one for its family, the mode's name as the
// action's data; the behaviour arrives with the subsystem that owns the control.

void MainWindow::modeChosen(QAction *) {}

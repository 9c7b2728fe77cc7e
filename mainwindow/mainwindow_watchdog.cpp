// SPDX-License-Identifier: GPL-3.0-or-later
// The transmit watchdog on the window: its names, each a call into
// TransmitControl, which owns the watchdog.

#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/mainwindow.h"

void MainWindow::txwatchdog(bool triggered)
{
  if (m_transmit)
    m_transmit->txwatchdog(triggered);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The 100 ms tick's share of the look: the late geometry restore, then the
// clock.

#include "mainwindow/mainwindow.h"
#include "mainwindow/window_layout.h"
#include "mainwindow/window_look.h"

void MainWindow::tickLook(bool newSecond)
{
  m_layout->tickGeometry();
  m_look->tickClock(newSecond);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The station's state as the companion programs see it, sent whenever a
// change they care about happens (watchdog, report box, start-up); the
// Status message itself is Companions' work.

#include "mainwindow/mainwindow.h"

void MainWindow::statusUpdate()
{
  // Also called by the concerns set up before the companions.
  if (m_companions)
    m_companions->statusUpdate();
}

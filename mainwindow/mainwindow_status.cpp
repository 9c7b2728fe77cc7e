// SPDX-License-Identifier: GPL-3.0-or-later
// The station's state as the companion programs see it: the Status message
// after every change they are told of (Enable Tx, a transmission's start and
// end, the decoder's busy state, the watchdog, the DX grid), and the status
// file as well after a change of the dial, the mode, the transmit mode, the
// DX call or the report. Both are Companions' work. The reception map hears
// of the station with every Status update.

#include "mainwindow/mainwindow.h"

void MainWindow::statusUpdate()
{
  // Also called by the concerns set up before the companions.
  if (m_companions)
    m_companions->statusUpdate();
  // Reception map: it follows the station on every Status update.
  receptionMapStation();
}

void MainWindow::statusChanged()
{
  if (m_companions)
    m_companions->statusChanged();
  // Reception map: the companions' Status update skips the window's own.
  receptionMapStation();
}

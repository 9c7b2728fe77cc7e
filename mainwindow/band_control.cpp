// SPDX-License-Identifier: GPL-3.0-or-later
// The band and dial logic's state.

#include "mainwindow/band_control.h"

void BandControl::dropPendingBandChange()
{
  m_pendingBandChange = false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BAND_CONTROL_H
#define KOVA_MAINWINDOW_BAND_CONTROL_H

// The band and dial logic: band changes asked for by the operator, by the
// band hopping schedule or by a companion program, and what the window does
// while one is under way.
//
// Owns: whether a band change is waiting for the rig (m_pendingBandChange)
// and whether the program itself changes band or
// frequency now (m_programQsy), which band hopping must not take for the
// operator's doing. The band hopping schedule, the pending dial
// frequency and the band combo box's handlers' work belong here too.
//
// Touches: nothing of the window.
//
// Asks the window: nothing.
class BandControl
{
public:
  bool pendingBandChange() const { return m_pendingBandChange; }
  // The window is closing: a band change under way is dropped.
  void dropPendingBandChange();

  bool programQsy() const { return m_programQsy; }
  void setProgramQsy(bool on) { m_programQsy = on; }

private:
  bool m_pendingBandChange {false};
  bool m_programQsy {false};
};

#endif

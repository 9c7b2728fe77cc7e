// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BAND_CONTROL_H
#define KOVA_MAINWINDOW_BAND_CONTROL_H

// The band and dial logic's one shared mark: whether the program itself
// changes band or frequency now (m_programQsy), which band hopping must not
// take for the operator's doing.
//
// Touches: nothing of the window.
//
// Asks the window: nothing.
class BandControl
{
public:
  bool programQsy() const { return m_programQsy; }
  void setProgramQsy(bool on) { m_programQsy = on; }

private:
  bool m_programQsy {false};
};

#endif

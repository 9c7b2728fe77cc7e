// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BANDS_BAND_CONTROL_H
#define KOVA_MAINWINDOW_BANDS_BAND_CONTROL_H

#include "mainwindow/station/station_state.h"

// The band and dial logic's one shared mark: whether the program itself
// changes band or frequency now, which band hopping must not take for the
// operator's doing.
//
// Touches: StationState's programQsy, which it writes and the keying reads.
//
// Asks the window: nothing.
class BandControl
{
public:
  explicit BandControl(StationState &state)
    : m_state {state}
  {}

  bool programQsy() const { return m_state.programQsy(); }
  void setProgramQsy(bool on) { m_state.setProgramQsy(on); }

private:
  StationState &m_state;
};

#endif

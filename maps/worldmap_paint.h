// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_WORLDMAP_PAINT_H
#define KOVA_MAPS_WORLDMAP_PAINT_H

#include <QColor>

// The world map's colours in the dark and the light style, and the two
// choices its drawing makes from a station's values.
namespace map_paint
{
  struct Palette
  {
    QColor sea;  // sea and lakes
    QColor land;
    QColor border;  // land border
    QColor ink;     // own station and the great circle
    QColor halo;
    QColor outline;  // outlines and label text
    QColor muted;    // reporters
    QColor ramp[4];  // reports, weakest to strongest
    QColor accent;   // stations we heard, and both ways
    double shade;    // opacity of full night
  };

  const Palette &palette(bool dark);

  // The ramp colour of a report: 3 from 0 dB, 2 from -9, 1 from -17, else 0.
  int rampIndex(int report);

  // Whether near-black text reads better than white on the fill, by the
  // contrast ratio of their relative luminances.
  bool darkTextOn(const QColor &fill);
}

#endif

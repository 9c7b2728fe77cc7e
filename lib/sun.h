// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_SUN_H
#define KOVA_LIB_SUN_H

// Low-precision solar position and the grey-line test for band hopping.

#include <string_view>

// Sun position for an observer.  Unlike the grid routines this takes the
// longitude East.  RA, Dec, Az and El in degrees, LST in hours.
void sun(int y, int m, int dd, float uth, float lon, float lat, float &ra, float &dec, float &lst,
         float &az, float &el, int &mjd, float &day);

// Grey-line verdict for the own locator: 0 sunrise, 1 day, 2 sunset,
// 3 night, judged over a window of nduration minutes centred on uth.
// Returns false (isun untouched) when the locator is malformed.
bool grayline(int y, int m, int dd, float uth, std::string_view mygrid, int nduration, int &isun);

#endif

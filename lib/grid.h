// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_GRID_H
#define KOVA_LIB_GRID_H

// Maidenhead locators, distances and bearings.
//
// Longitudes are degrees West (east is negative), latitudes degrees North.
// Locators are up to 8 characters; shorter texts are treated as blank-padded.
// A locator that is not of the form field letters A-R, square digits,
// optional sub-square letters a-x and optional extended-square digits is
// refused: the routines return false and leave their outputs at zero, so a
// mistyped own grid never turns into a plausible-looking position.

#include <string>
#include <string_view>

// Position of the locator's point (a 4- or 6-character locator is completed
// with "ll" and "55", see azdist for the cell middle).
bool grid2deg(std::string_view grid, float &dlong, float &dlat);

// 6-character locator of a position; sub-square letters in lower case.
std::string deg2grid(float dlong, float dlat);

// Ellipsoidal distance (km) and azimuths between two positions, with a
// spherical fallback for near-antipodal pairs.
void geodist(float eplat, float eplon, float stlat, float stlon, float &az, float &baz,
             float &dist);

// The last result of azdist, reused while the caller asks about the same pair
// again within ten minutes (decoded lines repeat the same grids every
// period). Each caller owns its own and uses it from one thread.
struct AzdistCache
{
  std::string mygrid = std::string(8, ' ');
  std::string hisgrid = std::string(8, ' ');
  double utch = 0;
  float az = 0, el = 0, miles = 0, km = 0, hotA = 0, hotB = 0;
  int hotAbetter = 0;
};

// Whole-number summary of the path between two locators, taken from cache
// for ten minutes of the caller's clock (utch, hours) while both texts stay
// the same, else computed and kept in cache. Returns false (all outputs 0)
// when either locator is malformed.
bool azdist(AzdistCache &cache, std::string_view mygrid, std::string_view hisgrid, double utch,
            int &naz, int &nel, int &nmi, int &nkm, int &nhotaz, int &nhotabetter);

#endif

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

// Whole-number summary of the path between two locators, cached for ten
// minutes of the caller's clock while both texts stay the same.  Not
// reentrant: GUI thread only.  Returns false (all outputs 0) when either
// locator is malformed.
bool azdist(std::string_view mygrid, std::string_view hisgrid, double utch, int &naz, int &nel,
            int &nmi, int &nkm, int &nhotaz, int &nhotabetter);

#endif

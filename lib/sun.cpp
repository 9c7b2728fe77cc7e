// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/sun.h"

#include "lib/grid.h"

#include <cmath>

void sun(int y, int m, int dd, float uth, float lon, float lat, float &ra, float &dec, float &lst,
         float &az, float &el, int &mjd, float &day)
{
  // Degrees per radian: every angle is held in degrees and divided by rad before each
  // trigonometric call.
  const float rad = 57.29578f;
  // Integer day count from the calendar date, using truncating integer division; d then adds the
  // fraction of the day from uth in hours.
  const int id = 367 * y - 7 * (y + (m + 9) / 12) / 4 + 275 * m / 9 + dd - 730530;
  const float d = float(id) + uth / 24.0f;
  mjd = int(d + 51543);

  const float w = 282.9404f + 4.70935e-5f * d;
  const float e = 0.016709f - 1.151e-9f * d;
  // The product is formed in double, and the added 360000 keeps the fmod argument positive for
  // negative d, so mm lands in 0..360.
  const float mm = float(std::fmod(0.9856002585 * double(d) + 356.047 + 360000.0, 360.0));
  const float ls = std::fmod(w + mm + 720.0f, 360.0f);

  const float e0 = mm + e * rad * std::sin(mm / rad) * (1 + e * std::cos(mm / rad));
  // One Newton step on ee − e·rad·sin(ee) = mm, starting from the series guess e0.
  const float ee = e0 - (e0 - rad * e * std::sin(e0 / rad) - mm) / (1 - e * std::cos(e0 / rad));

  const float xv = std::cos(ee / rad) - e;
  const float yv = std::sin(ee / rad) * std::sqrt(1 - e * e);
  const float r = std::sqrt(xv * xv + yv * yv);
  const float v = rad * std::atan2(yv, xv);

  const float slon = std::fmod(v + w + 720.0f, 360.0f);
  const float xs = r * std::cos(slon / rad);
  const float ys = r * std::sin(slon / rad);

  const float ecl = 23.4393f - 3.563e-7f * d;
  const float xe = xs;
  // Rotating the ecliptic coordinates about the x axis by ecl gives equatorial ones.
  const float ye = ys * std::cos(ecl / rad);
  const float ze = ys * std::sin(ecl / rad);

  ra = rad * std::atan2(ye, xe);
  dec = rad * std::atan2(ze, std::sqrt(xe * xe + ye * ye));

  // The added 48 keeps the argument positive, so lst lands in 0..24 hours.
  lst = std::fmod((ls + 180) / 15 + uth + lon / 15 + 48, 24.0f);
  const float ha = 15 * lst - ra;
  const float x = std::cos(ha / rad) * std::cos(dec / rad) * std::sin(lat / rad) -
                  std::sin(dec / rad) * std::cos(lat / rad);
  const float yy = std::sin(ha / rad) * std::cos(dec / rad);
  // The azimuth is turned by 180, and 360 is added before fmod, so it falls in 0..360.
  az = std::fmod(rad * std::atan2(yy, x) + 180 + 360, 360.0f);
  el = rad * std::asin(std::cos(ha / rad) * std::cos(dec / rad) * std::cos(lat / rad) +
                       std::sin(dec / rad) * std::sin(lat / rad));
  day = d - 1.5f;
}

bool grayline(int y, int m, int dd, float uth, std::string_view mygrid, int nduration, int &isun)
{
  float elon, lat;
  if (!grid2deg(mygrid, elon, lat))
    return false;
  // h is half of nduration minutes, in hours; the elevation is taken at the window's start and at
  // its end.
  const float h = nduration * 0.5f / 60.0f;
  float ra, dec, lst, az, el1, el2, day;
  int mjd;
  sun(y, m, dd, uth - h, -elon, lat, ra, dec, lst, az, el1, mjd, day);
  sun(y, m, dd, uth + h, -elon, lat, ra, dec, lst, az, el2, mjd, day);
  const float horizon = -0.8333f;
  // Going from below the horizon to at or above it reads as sunrise, and from above to at or below
  // as sunset. Staying below is night and staying above is day. Starting exactly on the horizon
  // gives day if the window ends above it, else night.
  if (el1 < horizon)
    isun = el2 >= horizon ? 0 : 3;
  else if (el1 > horizon)
    isun = el2 <= horizon ? 2 : 1;
  else
    isun = el2 > horizon ? 1 : 3;
  return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/grid.h"

#include <cmath>
#include <cstdlib>

namespace
{

  // Cuts the text to 8 characters and pads it with blanks, so later code can index positions 0 to
  // 7 without a length check; for example "FN42" becomes "FN42" followed by four blanks.
  std::string padded8(std::string_view text)
  {
    std::string s(text.substr(0, 8));
    s.resize(8, ' ');
    return s;
  }

  bool is_digit(char c)
  {
    return c >= '0' && c <= '9';
  }
  char upper(char c)
  {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  char lower(char c)
  {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  // Field letters run A to R in either case, one for each of the 18 fields.
  bool field_letter(char c)
  {
    c = upper(c);
    return c >= 'A' && c <= 'R';
  }
  // Sub-square letters run a to x in either case, one for each of the 24 sub-squares.
  bool subsquare_letter(char c)
  {
    c = lower(c);
    return c >= 'a' && c <= 'x';
  }

  // Positions 3, 4, 7 and 8 are taken as digits by the arithmetic below, so a
  // text that does not have the locator's shape must be stopped here.
  bool well_formed(const std::string &g)
  {
    if (!field_letter(g[0]) || !field_letter(g[1]) || !is_digit(g[2]) || !is_digit(g[3]))
      return false;
    // A blank after the square digits marks a 4-character locator, and then all the rest must be
    // blank too, so a text like "FN42 x" is refused.
    if (g[4] == ' ')
      return g[5] == ' ' && g[6] == ' ' && g[7] == ' ';
    if (!subsquare_letter(g[4]) || !subsquare_letter(g[5]))
      return false;
    if (g[6] == ' ')
      return g[7] == ' ';
    return is_digit(g[6]) && is_digit(g[7]);
  }

  // azdist reads this table at indices j-1 and j and interpolates between them. j is the path
  // length in hundreds of km minus 4, clamped to 1..21, so the 22 entries cover the distances that
  // lookup can reach.
  constexpr float eltab[22] = {18,   15,   13, 11,   9, 8,    7,    6,    5.3f, 4.7f, 4,
                               3.3f, 2.7f, 2,  1.5f, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0,    0};
  // Holds the bearing offset that azdist adds to and subtracts from the path azimuth to give hA
  // and hB. It is indexed and interpolated the same way as eltab.
  constexpr float daztab[22] = {21, 18, 16, 15, 14, 13, 12, 11, 10.7f, 10.3f, 10,
                                10, 10, 10, 10, 10, 10, 9,  9,  9,     8,     8};

  // std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  int nint(float x)
  {
    return int(std::lround(x));
  }

}

// Both outputs are zeroed before validation, so a refused locator leaves them at 0.
bool grid2deg(std::string_view grid0, float &dlong, float &dlat)
{
  dlong = 0;
  dlat = 0;
  std::string g = padded8(grid0);
  if (!well_formed(g))
    return false;
  // A missing sub-square becomes "ll", the 12th of the 24 letters. Missing extended digits become
  // "55", so a short locator maps to a point near its cell's middle.
  if (g[4] == ' ') {
    g[4] = 'l';
    g[5] = 'l';
  }
  if (g[6] == ' ') {
    g[6] = '5';
    g[7] = '5';
  }
  g[0] = upper(g[0]);
  g[1] = upper(g[1]);
  g[4] = lower(g[4]);
  g[5] = lower(g[5]);

  // Worked example, "FN42" completed as "FN42ll55". nlong = 180-100 = 80 and n20d = 8. xminlong =
  // 5*(11+0.5) = 57.5, so dlong = 80-8-0.958 = 71.042 West. nlat = -90+130+2 = 42 and xminlat =
  // 2.5*11.5 = 28.75, so dlat = 42.479.
  const int nlong = 180 - 20 * (g[0] - 'A');
  const int n20d = 2 * (g[2] - '0');
  const float xminlong = 5 * ((g[4] - 'a') + (g[6] - '0') / 10.0f);
  dlong = nlong - n20d - xminlong / 60.0f;
  const int nlat = -90 + 10 * (g[1] - 'A') + (g[3] - '0');
  const float xminlat = 2.5f * ((g[5] - 'a') + (g[7] - '0') / 10.0f);
  dlat = nlat + xminlat / 60.0f;
  return true;
}

// Longitude is wrapped by one turn at most; a value more than a full turn out of range is handled
// only by the clamp in cell.
std::string deg2grid(float dlong0, float dlat)
{
  float dlong = dlong0;
  if (dlong < -180)
    dlong += 360;
  else if (dlong > 180)
    dlong -= 360;
  // 180 degrees East and the North Pole would give the field letter 'S';
  // keep them in the last cell so the text stays a valid locator.  The clamp
  // comes before the conversion: a float outside int's range (or NaN) has no
  // defined integer value.
  auto cell = [](float x) {
    if (!(x >= 0))
      return 0;
    if (x >= 4319)
      return 4319;
    return int(x);
  };
  // n counts 5-minute longitude cells eastward from 180 West, and m counts 2.5-minute latitude
  // cells from the South Pole. 4319 is 18*240-1, the last cell. Example: (71.042, 42.479) gives n
  // = 1307 and m = 3179. That yields F, then 1307%240/24 = 4, then 107%24 = 11 = 'l'. On the
  // latitude side it yields N, 2, l, so the result is "FN42ll".
  const int n = cell((180 - dlong) * 60.0f / 5.0f);
  const int m = cell((90 + dlat) * 60.0f / 2.5f);
  std::string grid(6, ' ');
  grid[0] = char('A' + n / 240);
  grid[2] = char('0' + (n % 240) / 24);
  grid[4] = char('a' + (n % 240) % 24);
  grid[1] = char('A' + m / 240);
  grid[3] = char('0' + (m % 240) / 24);
  grid[5] = char('a' + (m % 240) % 24);
  return grid;
}

void geodist(float eplat, float eplon, float stlat, float stlon, float &az, float &baz, float &dist)
{
  // Points closer than 0.02 degrees in both coordinates count as the same place and skip the
  // series, whose terms divide by l and by sin d.
  if (std::fabs(eplat - stlat) < 0.02f && std::fabs(eplon - stlon) < 0.02f) {
    az = 0;
    baz = 180;
    dist = 0;
    return;
  }
  const float aa = 6378206.5f;
  const float boa = 0.9966099f;
  const float f4 = 0.00084751844f;
  const float f2 = 0.0016950369f;
  const float f64 = 1.7957188e-7f;
  const float rad = 0.017453292f;
  const float twopi = 6.2831855f;

  // The latitudes are passed through atan(boa*tan(...)) into beta1 and beta2. The series below is
  // written in their half-sum p and half-difference q.
  const float diflon = rad * stlon - rad * eplon;
  const float beta1 = std::atan(boa * std::tan(rad * eplat));
  const float beta2 = std::atan(boa * std::tan(rad * stlat));
  const float p = (beta1 + beta2) / 2;
  const float q = (beta2 - beta1) / 2;
  const float sinp = std::sin(p), cosp = std::cos(p), sinq = std::sin(q), cosq = std::cos(q);
  const float sd2 = std::sin(diflon / 2);
  const float l = (cosq * cosq - sinp * sinp) * sd2 * sd2 + sinq * sinq;
  // l lies in 0..1, so acos(1-2l) gives an arc d in 0..pi. As d nears pi, sind goes to 0 and t =
  // d/sind grows without bound, which is the case the spherical fallback covers.
  const float d = std::acos(1 - 2 * l);
  const float sind = std::sin(d);
  const float t = d / sind;
  const float u = 2 * (sinp * cosq) * (sinp * cosq) / (1 - l);
  const float v = 2 * (cosp * sinq) * (cosp * sinq) / l;
  const float x = u + v;
  const float y = u - v;
  const float e = 2 * (1 - 2 * l);
  const float dd = 4 * t * t;
  float km =
      aa * sind *
      (t - f4 * (t * x - y) +
       f64 * (x * (e * dd + x * (t - (e * dd - e) / 2)) - y * (2 * dd + e * y) + dd * x * y)) /
      1000;
  const float k = 0.25f * std::tan(diflon) *
                  (t * f2 + f64 * ((e * dd - 20 * t) * x + 32 * t - 2 * (dd + 2) * y)) *
                  (2 * y - (4 - x) * e);
  const float h = std::tan((diflon - k) / 2);
  const float a1 = std::atan2(sinq, cosp * h);
  const float a2 = std::atan2(cosq, sinp * h);
  // 2 pi is added here so that the reduction loops below bring g1 and g2 into [0, 2 pi).
  float g1 = twopi + a2 - a1;
  float g2 = twopi - a2 - a1;

  // Spherical values, which stand in where the ellipsoidal series breaks
  // down (paths close to half the circumference).
  const double r = 0.017453292519943295;
  const double phi1 = eplat * r, phi2 = stlat * r;
  const double lam = (double(eplon) - double(stlon)) * r;
  double hh = std::pow(std::sin(lam / 2), 2) * std::cos(phi1) * std::cos(phi2) +
              std::pow(std::sin((phi2 - phi1) / 2), 2);
  if (hh < 0)
    hh = 0;
  if (hh > 1)
    hh = 1;
  // Haversine distance on a 6371 km sphere. h is clamped to [0,1] first, because rounding could
  // otherwise make a square root negative.
  const double sdist = 2 * std::atan2(std::sqrt(hh), std::sqrt(1 - hh)) * 6371.0;
  auto reduce = [](double deg) {
    double m = std::fmod(deg, 360.0);
    if (deg < 0 && m != 0)
      m += 360;
    return m;
  };
  const double saz = reduce(std::atan2(std::cos(phi2) * std::sin(lam),
                                       std::sin(phi2) * std::cos(phi1) -
                                           std::sin(phi1) * std::cos(phi2) * std::cos(lam)) /
                            r);
  const double sbaz = reduce(std::atan2(-std::cos(phi1) * std::sin(lam),
                                        std::sin(phi1) * std::cos(phi2) -
                                            std::sin(phi2) * std::cos(phi1) * std::cos(lam)) /
                             r);

  // The ellipsoidal result is used only while both angles stay within ±20 radians, km is in [0,
  // 20004), and the spherical distance is under 19990 km. For example, a pair whose spherical
  // distance is 19995 km takes the spherical values.
  const bool ellipsoid_ok =
      std::fabs(g1) < 20 && std::fabs(g2) < 20 && km >= 0 && km < 20004 && sdist < 19990;
  if (!ellipsoid_ok) {  // also catches NaN, which fails every comparison
    az = float(saz);
    baz = float(sbaz);
    dist = float(sdist);
    return;
  }
  // Because |g| < 20 was checked above, each of these loops runs only a few times.
  while (g1 >= twopi)
    g1 -= twopi;
  while (g1 < 0)
    g1 += twopi;
  while (g2 >= twopi)
    g2 -= twopi;
  while (g2 < 0)
    g2 += twopi;
  // The angles are converted to degrees and counted the opposite way round, as 360 minus the
  // angle.
  az = 360 - g1 / rad;
  baz = 360 - g2 / rad;
  dist = km;
}

// All outputs are reset first, so every early return leaves them defined, with nhotabetter at 1.
bool azdist(AzdistCache &cache, std::string_view mygrid0, std::string_view hisgrid0, double utch,
            int &naz, int &nel, int &nmi, int &nkm, int &nhotaz, int &nhotabetter)
{
  naz = nel = nmi = nkm = nhotaz = 0;
  nhotabetter = 1;
  const std::string mygrid = padded8(mygrid0);
  const std::string hisgrid = padded8(hisgrid0);
  // Identical padded texts are compared before the well-formedness check, and they return true
  // with a zero path.
  if (mygrid == hisgrid)
    return true;

  // A cache hit needs both texts unchanged and the clock within 0.1666667 h (ten minutes). A jump
  // across midnight, such as from 23.95 to 0.02, misses the cache and recomputes.
  if (mygrid == cache.mygrid && hisgrid == cache.hisgrid &&
      std::fabs(utch - cache.utch) < 0.1666667) {
    naz = nint(cache.az);
    nel = nint(cache.el);
    nmi = nint(cache.miles);
    nkm = nint(cache.km);
    nhotabetter = cache.hotAbetter;
    nhotaz = nint(cache.hotAbetter == 1 ? cache.hotA : cache.hotB);
    return true;
  }

  // On a malformed locator the cache is left untouched, and nhotabetter is also set to 0.
  if (!well_formed(mygrid) || !well_formed(hisgrid)) {
    nhotabetter = 0;
    return false;
  }

  // The key is stored before computing. The early returns below then leave a cache entry holding
  // the zeroed values set further down.
  cache.mygrid = mygrid;
  cache.hisgrid = hisgrid;
  cache.utch = utch;
  const float uth = float(utch);

  std::string c1 = mygrid, c2 = hisgrid;
  // This is tested before the padding below, which fills blank extended digits with '5' and would
  // hide which texts really had eight characters.
  const bool eight1 = is_digit(c1[6]) && is_digit(c1[7]);
  const bool eight2 = is_digit(c2[6]) && is_digit(c2[7]);
  for (std::string *c : {&c1, &c2}) {
    for (int i : {4, 5})
      if ((*c)[i] == ' ')
        (*c)[i] = 'l';
    for (int i : {6, 7})
      if ((*c)[i] == ' ')
        (*c)[i] = '5';
  }
  cache.az = cache.el = cache.miles = cache.km = cache.hotA = cache.hotB = 0;
  cache.hotAbetter = 1;
  // After completion, "FN42" and "FN42ll" both read "FN42ll55", so the path is treated as zero.
  if (c1 == c2)
    return true;

  float lon1, lat1, lon2, lat2;
  grid2deg(c1, lon1, lat1);
  grid2deg(c2, lon2, lat2);
  // This shifts the point by half an extended square (0.5' of longitude, 0.25' of latitude). The
  // subtraction moves the point east, because longitudes count West.
  if (eight1) {
    lon1 -= 0.004166667f;
    lat1 += 0.0020833334f;
  }
  if (eight2) {
    lon2 -= 0.004166667f;
    lat2 += 0.0020833334f;
  }

  if (std::fabs(lat1 - lat2) < 1e-6f && std::fabs(lon1 - lon2) < 1e-6f)
    return true;

  // For an exactly antipodal pair (latitudes summing to zero, longitudes 180 degrees apart), a
  // fixed 20400 km is reported instead of calling geodist. The bearing outputs stay 0.
  if (std::fabs(lat1 + lat2) < 1e-6f &&
      std::fabs(std::fmod(lon1 - lon2 + 720.0f, 360.0f) - 180.0f) < 1e-6f) {
    cache.km = 20400;
    cache.miles = 20400 / 1.609344f;
    nkm = 20400;
    nmi = nint(cache.miles);
    return true;
  }

  float az, baz, km;
  geodist(lat1, lon1, lat2, lon2, az, baz, km);

  // Example, km = 1234: j0 = 12, j = 8 and u = 0.34. Then el = 0.66*6 + 0.34*5.3 = 5.76 and offset
  // = 11 + 0.34*(10.7-11) = 10.90.
  const int j0 = int(km / 100);
  int j = j0 - 4;
  if (j < 1)
    j = 1;
  if (j > 21)
    j = 21;
  float el, offset;
  if (km < 500) {
    el = eltab[0];
    offset = daztab[0];
  } else {
    const float u = (km - 100 * j0) / 100;
    el = (1 - u) * eltab[j - 1] + u * eltab[j];
    offset = daztab[j - 1] + u * (daztab[j] - daztab[j - 1]);
  }

  const float miles = km / 1.609344f;
  // t is the mean local time at the path midpoint, in hours; the minus sign is needed because
  // longitudes count West. Adding 48 keeps the fmod argument positive. Example: uth = 14 with
  // longitudes 71 and 0 gives 14 - 2.37 + 48 = 59.63, which is 11.63 after fmod.
  const float t = std::fmod(uth - ((lon1 + lon2) / 2) / 15 + 48, 24.0f);
  const bool own_east = lon1 < lon2;
  const float aze = own_east ? az : baz;
  int hotA;
  // On paths within 45 degrees of north or south, A is favoured while t is within 6 h of noon. On
  // other paths, A is favoured while t lies outside 0..12, and that choice is flipped when the
  // midpoint is south of the equator.
  if (aze < 45 || (aze >= 135 && aze < 225) || aze >= 315) {
    hotA = std::fabs(t - 12) < 6 ? 1 : 0;
  } else {
    hotA = std::fabs(t - 6) >= 6 ? 1 : 0;
    if ((lat1 + lat2) / 2 < 0)
      hotA = 1 - hotA;
  }
  // With own_east true (own longitude smaller, so further east), hA is az minus the offset and hB
  // is az plus it. Each is wrapped once into 0..360.
  float hA = own_east ? az - offset : az + offset;
  float hB = own_east ? az + offset : az - offset;
  for (float *h : {&hA, &hB}) {
    if (*h < 0)
      *h += 360;
    else if (*h > 360)
      *h -= 360;
  }

  cache.az = az;
  cache.el = el;
  cache.miles = miles;
  cache.km = km;
  cache.hotA = hA;
  cache.hotB = hB;
  cache.hotAbetter = hotA;

  naz = nint(az);
  nel = nint(el);
  nmi = nint(miles);
  nkm = nint(km);
  nhotabetter = hotA;
  nhotaz = nint(hotA == 1 ? hA : hB);
  return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/map_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace world_map
{
  namespace
  {
    constexpr double pi = 3.14159265358979323846;
    constexpr double degree = pi / 180;

    // Field letter of a locator pair: A..A+count-1 in either case, else -1.
    int letterValue(char c, int count)
    {
      // Lower case is folded to upper case first. The count is 18 for field letters (A to R) and
      // 24 for sub-square letters (A to X).
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
      int const v = c - 'A';
      return v >= 0 && v < count ? v : -1;
    }

    int digitValue(char c)
    {
      return c >= '0' && c <= '9' ? c - '0' : -1;
    }

    // A character index from a non-negative real, held inside 0..count-1 so
    // that rounding at the upper end never yields a character beyond the range.
    char indexed(char first, double value, int count)
    {
      // A value of zero or below, or NaN (because NaN > 0 is false), gives the first character. A
      // value of count or more gives the last: value 18.0 with count 18 yields 'R', not the
      // character after it.
      int i = 0;
      if (value > 0)
        i = value >= count ? count - 1 : static_cast<int>(std::floor(value));
      return static_cast<char>(first + i);
    }
  }

  double mercatorX(double longitude)
  {
    // -180 maps to 0, 0 maps to 0.5 and 180 maps to 1.
    return (longitude + 180) / 360;
  }

  double mercatorY(double latitude)
  {
    // Clamping to the Mercator limit keeps the tangent finite near the poles and places the limit
    // exactly on y = 0 and y = 1.
    double const phi = std::clamp(latitude, -mercatorLimit, mercatorLimit) * degree;
    return 0.5 - std::log(std::tan(pi / 4 + phi / 2)) / (2 * pi);
  }

  double longitudeAt(double x)
  {
    // Any x is first folded into 0..1: x = 1.25 becomes 0.25, which is 90 W.
    return (x - std::floor(x)) * 360 - 180;
  }

  double latitudeAt(double y)
  {
    return (2 * std::atan(std::exp((0.5 - y) * 2 * pi)) - pi / 2) / degree;
  }

  double scale(const View &view)
  {
    // At zoom 1 on an 800 x 600 view this gives 800 pixels per unit, so the whole world spans the
    // longer side once.
    return view.zoom * std::max(view.width, view.height);
  }

  Point toPixel(const View &view, double x, double y)
  {
    double const s = scale(view);
    // k is the whole number of worlds between the point and the centre, so the drawn copy is the
    // one nearest the centre. With view.x = 0.9 and x = 0.05 the offset -0.85 becomes 0.15, so the
    // point is drawn just east of the centre rather than far to the west.
    double const k = std::round(x - view.x);
    return {view.width / 2.0 + (x - view.x - k) * s, view.height / 2.0 + (y - view.y) * s};
  }

  Point fromPixel(const View &view, double px, double py)
  {
    double const s = scale(view);
    return {(px - view.width / 2.0) / s + view.x, (py - view.height / 2.0) / s + view.y};
  }

  View normalised(View view)
  {
    view.width = std::max(view.width, 1);
    view.height = std::max(view.height, 1);
    // The negated test also catches a NaN zoom, which fails every comparison.
    if (!(view.zoom >= 1))
      view.zoom = 1;
    else if (view.zoom > 32)
      view.zoom = 32;
    if (!std::isfinite(view.x))
      view.x = 0.5;
    if (!std::isfinite(view.y))
      view.y = 0.5;
    // Folds x into [0, 1), so panning east or west any distance never leaves one world.
    view.x -= std::floor(view.x);
    // h is half the view's height in normalised units. Clamping y to h..1-h keeps both edges on
    // the map: zoom 2 on 800 x 600 gives a scale of 1600, h = 0.1875, and y held within
    // 0.1875..0.8125.
    double const h = view.height * 0.5 / scale(view);
    if (h > 1 - h)
      view.y = 1 - h;
    else
      view.y = std::clamp(view.y, h, 1 - h);
    return view;
  }

  Place place(const std::string &locator)
  {
    auto const n = locator.size();
    if (n != 4 && n != 6 && n != 8 && n != 10)
      return {};
    // Starts at the south-west corner with a 20 x 10 degree field. Digit pairs divide the cell by
    // 10 and later letter pairs by 24. For "FN42": F and N move the corner to 80 W 40 N, then 4
    // and 2 move it to 72 W 42 N in a 2 x 1 degree square.
    double lon = -180, lat = -90;
    double lonSize = 20, latSize = 10;
    for (std::size_t pair = 0; pair < n / 2; ++pair) {
      char const a = locator[2 * pair], b = locator[2 * pair + 1];
      int va = -1, vb = -1;
      if (pair == 0) {
        va = letterValue(a, 18);
        vb = letterValue(b, 18);
      } else if (pair % 2 == 1) {
        va = digitValue(a);
        vb = digitValue(b);
        lonSize /= 10;
        latSize /= 10;
      } else {
        va = letterValue(a, 24);
        vb = letterValue(b, 24);
        lonSize /= 24;
        latSize /= 24;
      }
      if (va < 0 || vb < 0)
        return {};
      lon += va * lonSize;
      lat += vb * latSize;
    }
    // Half the last cell is added to reach the centre: "FN42" gives 42.5 N 71 W.
    return {true, lat + latSize / 2, lon + lonSize / 2};
  }

  std::string wholeLocator(const std::string &text)
  {
    // Takes at most 10 characters and drops an odd last one: "FN42ab7" becomes "FN42ab". When that
    // head does not place, the result is empty; no shorter prefix is tried.
    std::string head = text.substr(0, 10);
    if (head.size() % 2)
      head.pop_back();
    return place(head).valid ? head : std::string {};
  }

  std::string locator(double latitude, double longitude, int precision)
  {
    if (!std::isfinite(longitude))
      longitude = 0;
    // Folds the longitude into 0..360 measured from 180 W: a longitude of 190 becomes 10, that is
    // 170 W.
    double lon = longitude + 180 - std::floor((longitude + 180) / 360) * 360;
    // A longitude a hair west of 180 W folds to 360 by rounding: that is 180 W.
    if (lon >= 360)
      lon = 0;
    double lat = latitude + 90;
    // A NaN or southern overflow becomes the south pole. The north is held just below 180 so the
    // field index stays in range.
    if (!(lat >= 0))
      lat = 0;
    else if (lat >= 180)
      lat = 179.999999999;
    std::string out;
    // For 42.5 N 71 W: lon 109 and lat 132.5 give F and N, then fmod gives 4.5 and 2.5 for the
    // digits 4 and 2, then 1 x 12 and 0.5 x 24 give the sub-square "mm", making "FN42mm".
    out += indexed('A', lon / 20, 18);
    out += indexed('A', lat / 10, 18);
    out += indexed('0', std::fmod(lon, 20) / 2, 10);
    out += indexed('0', std::fmod(lat, 10), 10);
    if (precision >= 6) {
      out += indexed('a', std::fmod(lon, 2) * 12, 24);
      out += indexed('a', std::fmod(lat, 1) * 24, 24);
    }
    return out;
  }

  std::vector<std::pair<double, double>> greatCircle(double latitude1, double longitude1,
                                                     double latitude2, double longitude2, int steps)
  {
    // With steps of 1 or less the path is just the two endpoints.
    steps = std::max(steps, 1);
    auto unit = [](double lat, double lon) {
      double const p = lat * degree, l = lon * degree;
      return std::array<double, 3> {std::cos(p) * std::cos(l), std::cos(p) * std::sin(l),
                                    std::sin(p)};
    };
    auto const p1 = unit(latitude1, longitude1);
    auto const p2 = unit(latitude2, longitude2);
    // The clamp keeps acos defined when rounding pushes the dot product of two unit vectors
    // slightly past plus or minus 1.
    double const dot = std::clamp(p1[0] * p2[0] + p1[1] * p2[1] + p1[2] * p2[2], -1.0, 1.0);
    double const d = std::acos(dot);
    auto toDegrees = [](const std::array<double, 3> &v) {
      return std::make_pair(std::atan2(v[2], std::hypot(v[0], v[1])) / degree,
                            std::atan2(v[1], v[0]) / degree);
    };

    std::vector<std::pair<double, double>> path;
    path.reserve(static_cast<std::size_t>(steps) + 1);
    // The endpoints are stored exactly as given. Only the interior points are computed on the
    // sphere.
    path.emplace_back(latitude1, longitude1);
    for (int i = 1; i < steps; ++i) {
      double const f = static_cast<double>(i) / steps;
      // Coincident places: every interior point repeats the first one, converted back from its
      // vector.
      if (d < 1e-9) {
        path.push_back(toDegrees(p1));
      } else if (pi - d < 1e-9) {
        // No single great circle joins antipodes: take the one over the pole.
        if (f < 0.5)
          path.emplace_back(latitude1 + (90 - latitude1) * 2 * f, longitude1);
        else
          path.emplace_back(90 - (2 * f - 1) * (90 - latitude2), longitude2);
      } else {
        // Spherical linear interpolation weights. sin(d) is non-zero here because both the
        // coincident and the antipodal cases were handled above.
        double const a = std::sin((1 - f) * d) / std::sin(d);
        double const b = std::sin(f * d) / std::sin(d);
        path.push_back(
            toDegrees({a * p1[0] + b * p2[0], a * p1[1] + b * p2[1], a * p1[2] + b * p2[2]}));
      }
    }
    path.emplace_back(latitude2, longitude2);
    return path;
  }

  Sun sunAt(double seconds)
  {
    // n is days since J2000.0, since 2440587.5 is the Julian date of the Unix epoch. The terms are
    // the mean longitude, mean anomaly g, ecliptic longitude lambda and obliquity epsilon of the
    // standard low-precision solar position.
    double const n = seconds / 86400 + 2440587.5 - 2451545;
    double const meanLongitude = 280.46 + 0.9856474 * n;
    double const g = std::fmod(357.528 + 0.9856003 * n, 360) * degree;
    double const lambda =
        std::fmod(meanLongitude + 1.915 * std::sin(g) + 0.02 * std::sin(2 * g), 360) * degree;
    double const epsilon = (23.439 - 0.0000004 * n) * degree;
    double const declination = std::asin(std::sin(epsilon) * std::sin(lambda)) / degree;
    double const rightAscension =
        std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / degree;
    // theta is Greenwich mean sidereal time in degrees. The sub-solar longitude is right ascension
    // minus theta.
    double const theta = std::fmod(280.46061837 + 360.98564736629 * n, 360);
    // fmod keeps the sign of its argument, so the result can lie anywhere in -360..360. The two
    // steps bring it into -180..180, with 180 itself becoming -180.
    double longitude = std::fmod(rightAscension - theta, 360);
    if (longitude < -180)
      longitude += 360;
    if (longitude >= 180)
      longitude -= 360;
    return {declination, longitude};
  }

  // The sun's altitude satisfies sin(alt) = sin(lat) sin(dec) + cos(lat) cos(dec) cos(hour angle).
  // Caching the cosine for each column and the latitude factors for each row leaves one
  // multiply-add per pixel.
  Shade::Shade(const Sun &sun, const std::vector<double> &columnLongitudes)
    : sinDeclination(std::sin(sun.declination * degree))
    , cosDeclination(std::cos(sun.declination * degree))
  {
    cosHourAngle.reserve(columnLongitudes.size());
    for (double const lon : columnLongitudes)
      cosHourAngle.push_back(std::cos((lon - sun.longitude) * degree));
    // Sets the equator as the row, so darkness gives an answer even before the first setRow.
    setRow(0);
  }

  void Shade::setRow(double latitude)
  {
    rowSin = std::sin(latitude * degree) * sinDeclination;
    rowCos = std::cos(latitude * degree) * cosDeclination;
  }

  double Shade::darkness(std::size_t column) const
  {
    // A column outside the cached longitudes reads as full daylight.
    if (column >= cosHourAngle.size())
      return 0;
    // h is the sine of the sun's altitude. At an altitude of -6 degrees it lies between 0 and the
    // limit, and the ramp gives 6/12 = 0.5.
    double const h = cosHourAngle[column] * rowCos + rowSin;
    if (h >= 0)
      return 0;
    if (h <= limit)
      return 1;
    return std::clamp(-std::asin(h) / degree / 12, 0.0, 1.0);
  }

  std::vector<bool> placeBoxes(const std::vector<Box> &boxes, bool reverse, double gap, bool clip,
                               double width, double height)
  {
    // Only boxes that were accepted are kept for the collision test. The gap widens just the
    // candidate box, and the comparisons are strict, so with gap 2 a box ending at x = 10 and
    // another starting at x = 12 do not collide.
    std::vector<bool> drawn(boxes.size(), false);
    std::vector<Box> placed;
    placed.reserve(boxes.size());
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      // Reverse visits the last box first, so later boxes win over earlier ones.
      std::size_t const i = reverse ? boxes.size() - 1 - k : k;
      Box const &b = boxes[i];
      if (clip && (b.width <= 0 || b.height <= 0 || b.x < 0 || b.x + b.width > width || b.y < 0 ||
                   b.y + b.height > height))
        continue;
      double const left = b.x - gap, right = b.x + b.width + gap;
      double const top = b.y - gap, bottom = b.y + b.height + gap;
      bool const collides = std::any_of(placed.begin(), placed.end(), [&](const Box &p) {
        return right > p.x && left < p.x + p.width && bottom > p.y && top < p.y + p.height;
      });
      if (collides)
        continue;
      drawn[i] = true;
      placed.push_back(b);
    }
    return drawn;
  }

  View fitTo(const View &view, const std::vector<Place> &places, double centreLongitude,
             const Margins &margins)
  {
    View out = view;
    // a is the centre longitude in normalised units. Each x is shifted by whole worlds to the copy
    // nearest a: with a = 0.95 a place at 170 W moves from about 0.028 to 1.028, so a group
    // spanning 180 gets a narrow box.
    double const a = (centreLongitude + 180) / 360;
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (auto const &p : places) {
      if (!p.valid)
        continue;
      double x = mercatorX(p.longitude);
      x += std::round(a - x);
      double const y = mercatorY(p.latitude);
      if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
      } else {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    if (!any)
      return out;
    double const s = std::max(view.width, view.height);
    double const freeWidth = std::max(1, view.width - margins.left - margins.right);
    double const freeHeight = std::max(1, view.height - margins.top - margins.bottom);
    // A zero span on either axis leaves that axis unconstrained, so a single place gets zoom 32.
    // Otherwise zoom makes span x s x zoom fit the free pixels, capped at 32 and at least 1.
    double zoom = 32;
    if (maxX - minX > 0)
      zoom = std::min(32.0, freeWidth / ((maxX - minX) * s));
    if (maxY - minY > 0)
      zoom = std::min(zoom, freeHeight / ((maxY - minY) * s));
    zoom = std::max(zoom, 1.0);
    out.zoom = zoom;
    // Moves the centre by half the difference between opposite margins, converted from pixels to
    // units: a left margin of 100 at s x zoom = 1000 lowers x by 0.05, shifting the places 50
    // pixels right into the free area.
    out.x = (minX + maxX) / 2 - (margins.left - margins.right) / 2.0 / (s * zoom);
    out.y = (minY + maxY) / 2 - (margins.top - margins.bottom) / 2.0 / (s * zoom);
    // Normalising may still move y near the map's top or bottom, so the box is then not exactly
    // centred.
    return normalised(out);
  }
}

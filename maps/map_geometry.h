// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_MAP_GEOMETRY_H
#define KOVA_MAPS_MAP_GEOMETRY_H

// The world map's geometry: Web-Mercator in normalised units (the world is
// 0..1 wide and 0..1 high, x growing eastwards from 180 W, y southwards from
// the Mercator limit in the north), the mapping between a view's pixels and
// the earth, Maidenhead locators, great circles, the sun and the night
// shade, greedy label placement and fitting a view to places.
//
// Everything here is a pure function or a value record: no widget, no
// Qt type, safe on any thread.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace world_map
{
  // The latitude where the square Web-Mercator world ends (y = 0 and y = 1).
  constexpr double mercatorLimit = 85.0511287798066;

  struct View
  {
    double x = 0.5;  // centre, normalised units
    double y = 0.5;
    double zoom = 1;  // 1..32
    int width = 1;    // pixels, at least 1
    int height = 1;
  };

  struct Place
  {
    bool valid = false;
    double latitude = 0;  // degrees
    double longitude = 0;
  };

  struct Margins
  {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
  };

  struct Box
  {
    double x = 0;  // left, pixels
    double y = 0;  // top
    double width = 0;
    double height = 0;
  };

  // Where the sun stands in the zenith.
  struct Sun
  {
    double declination = 0;  // degrees
    double longitude = 0;    // degrees, -180 inclusive .. 180 exclusive
  };

  struct Point
  {
    double x = 0;
    double y = 0;
  };

  // Projection, degrees to normalised units and back.
  double mercatorX(double longitude);
  double mercatorY(double latitude);  // latitude clamped to the Mercator limit
  double longitudeAt(double x);       // any x, folded into one world
  double latitudeAt(double y);

  // Pixels per normalised unit: zoom x the longer side of the view.
  double scale(const View &view);

  // The pixel of a point, on the copy of the world nearest to the centre.
  Point toPixel(const View &view, double x, double y);
  // The normalised point a pixel shows (x not folded).
  Point fromPixel(const View &view, double px, double py);

  // Sizes at least 1, zoom 1..32, centre finite, x folded into 0..1 and y
  // kept so that the view never shows beyond the map's top or bottom.
  View normalised(View view);

  // The centre of a locator's square (4, 6, 8 or 10 characters, any case);
  // invalid for anything else.
  Place place(const std::string &locator);

  // The longest usable locator at the start of text (at most 10 characters,
  // an even number), as written, or empty.
  std::string wholeLocator(const std::string &text);

  // 4-character locator, or 6 (sub-square in lower case) when precision >= 6.
  std::string locator(double latitude, double longitude, int precision);

  // steps + 1 (latitude, longitude) points from the first place to the
  // second along the shorter great circle; antipodes go over the North Pole.
  std::vector<std::pair<double, double>>
  greatCircle(double latitude1, double longitude1, double latitude2, double longitude2, int steps);

  // The sun at a time in seconds since the Unix epoch (low precision,
  // good to a fraction of a degree, enough for a grey line).
  Sun sunAt(double seconds);

  // The night shade for one sun and one set of column longitudes: set a row,
  // then ask each column's darkness (0 day .. 1 night, a linear ramp while
  // the sun is between the horizon and 12 degrees below it).
  struct Shade
  {
    Shade(const Sun &sun, const std::vector<double> &columnLongitudes);

    void setRow(double latitude);
    double darkness(std::size_t column) const;

    double sinDeclination = 0;
    double cosDeclination = 1;
    double limit = -0.20791169081775931;  // sin(-12 degrees)
    double rowSin = 0;                    // sin(latitude) sin(declination)
    double rowCos = 1;                    // cos(latitude) cos(declination)
    std::vector<double> cosHourAngle;
  };

  // Greedy placement: the boxes visited in order (or last to first) win over
  // later ones they would touch within gap pixels; with clip, boxes not
  // wholly inside width x height (or empty) are left out. One flag per box.
  std::vector<bool> placeBoxes(const std::vector<Box> &boxes, bool reverse, double gap, bool clip,
                               double width, double height);

  // The view zoomed and centred so that every valid place shows inside the
  // part of the view the margins leave free; unchanged without valid places.
  View fitTo(const View &view, const std::vector<Place> &places, double centreLongitude,
             const Margins &margins);
}

#endif

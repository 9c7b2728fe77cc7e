// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/dxcc_places.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/geodata.h"

namespace dxcc_places
{
  namespace
  {
    bool blank(char c)
    {
      return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    // Returns text[from, to) without leading or trailing blanks; an all-blank range gives an empty
    // string, which entities then rejects for the name and prefix fields.
    std::string trimmed(const std::string &text, std::size_t from, std::size_t to)
    {
      while (from < to && blank(text[from]))
        ++from;
      while (to > from && blank(text[to - 1]))
        --to;
      return text.substr(from, to - from);
    }

    // A decimal number as cty.dat writes it: a sign, digits and at most one
    // point. Anything else (exponents, blanks, a second number) is refused,
    // where a general number reader would take part of the field.
    bool decimal(const std::string &field, double &value)
    {
      std::size_t i = 0;
      bool negative = false;
      // The sign is taken here because from_chars accepts a leading minus but not a plus; the loop
      // then allows only digits and one point, so "-" or "." alone fails for want of a digit.
      if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
      bool digit = false;
      bool point = false;
      for (std::size_t j = i; j < field.size(); ++j) {
        char const c = field[j];
        if (c >= '0' && c <= '9')
          digit = true;
        else if (c == '.' && !point)
          point = true;
        else
          return false;
      }
      if (!digit)
        return false;
      // from_chars reads in the C locale whatever the program's locale is,
      // and gives the nearest double.
      double magnitude = 0;
      char const *first = field.data() + i;
      char const *last = field.data() + field.size();
      auto const result = std::from_chars(first, last, magnitude, std::chars_format::fixed);
      if (result.ec != std::errc() || result.ptr != last)
        return false;
      value = negative ? -magnitude : magnitude;
      return true;
    }

    constexpr double radians = 3.14159265358979323846 / 180.0;

    // Central angle in radians between two points by the spherical law of cosines; at uses it only
    // to order entities, so no earth radius is needed.
    double centralAngle(double lat1, double lon1, double lat2, double lon2)
    {
      double const a = lat1 * radians;
      double const b = lat2 * radians;
      double const c =
          std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos((lon1 - lon2) * radians);
      // Rounding can push c a hair outside [-1, 1] for nearly equal or antipodal points, where
      // acos would give NaN and spoil the sort.
      return std::acos(std::clamp(c, -1.0, 1.0));
    }
  }

  std::vector<Entity> entities(const std::string &text)
  {
    std::vector<Entity> list;
    std::size_t start = 0;
    for (;;) {
      std::size_t const end = text.find(';', start);
      if (end == std::string::npos)
        break;  // what follows the last ';' is no record
      std::string fields[8];
      std::size_t count = 0;
      std::size_t from = start;
      // Takes the first eight colon-ended fields of the record; the search stops at end, so a
      // short record never borrows fields from the next one, and the alias list after the eighth
      // colon is ignored.
      while (count < 8) {
        std::size_t const colon = text.find(':', from);
        if (colon == std::string::npos || colon >= end)
          break;
        fields[count++] = trimmed(text, from, colon);
        from = colon + 1;
      }
      // Advanced before the checks so that a skipped record still moves the scan on.
      start = end + 1;
      if (count < 8)
        continue;
      std::string const &name = fields[0];
      std::string const &prefix = fields[7];
      // Field 0 is the name and field 7 the primary prefix; a prefix starting with '*' is skipped.
      if (name.empty() || prefix.empty() || prefix[0] == '*')
        continue;
      double latitude = 0;
      double longitude = 0;
      if (!decimal(fields[4], latitude) || !decimal(fields[5], longitude))
        continue;
      if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180)
        continue;
      Entity entity;
      entity.prefix = prefix;
      entity.name = name;
      entity.latitude = latitude;
      // cty.dat counts west positive: a stored 74.00 becomes -74.
      entity.longitude = -longitude;
      entity.entity = geodata::entityIndex(prefix.c_str());
      // An unknown prefix leaves entity -1 and gridCount 0, so it sorts after every entity with
      // squares and at never returns it.
      entity.gridCount = entity.entity >= 0 ? geodata::entityGridCount(entity.entity) : 0;
      list.push_back(std::move(entity));
    }
    // Stable, so entities with equal count and prefix stay in file order.
    std::stable_sort(list.begin(), list.end(), [](const Entity &a, const Entity &b) {
      if (a.gridCount != b.gridCount)
        return a.gridCount > b.gridCount;
      return a.prefix < b.prefix;
    });
    return list;
  }

  std::vector<std::size_t> at(const std::vector<Entity> &list, double latitude, double longitude)
  {
    std::vector<std::size_t> found;
    // Non-finite coordinates would yield meaningless square letters, so they match nothing.
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
      return found;
    // Longitude is shifted into [0, 360) and latitude into [0, 180] before the field letters and
    // square digits are taken.
    double x = longitude + 180;
    x -= 360 * std::floor(x / 360);
    if (x >= 360)  // a hair west of 180 W rounds up to a whole turn
      x -= 360;
    double y = latitude + 90;
    if (y < 0)
      y = 0;
    // Latitude 90 would give y 180 and field letter 'S', past the last row; the clamp keeps it in
    // row 'R'.
    if (y >= 180)
      y = 179.999999999;
    // Example: latitude 40.7, longitude -74.0 give x 106 and y 130.7, so fields 'F' and 'N',
    // digits 106 mod 20 / 2 = 3 and 130.7 mod 10 = 0, making "FN30".
    char const square[5] = {static_cast<char>('A' + static_cast<int>(x / 20)),
                            static_cast<char>('A' + static_cast<int>(y / 10)),
                            static_cast<char>('0' + static_cast<int>(std::fmod(x, 20) / 2)),
                            static_cast<char>('0' + static_cast<int>(std::fmod(y, 10))), '\0'};
    unsigned short const packed = geodata::packGrid(square);
    // A square the grid tables do not know yields no entities.
    if (packed == geodata::noGrid)
      return found;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].entity >= 0 && geodata::entityHasGrid(list[i].entity, packed))
        found.push_back(i);
    // Distances to each candidate's reference position are computed once, and an index permutation
    // is sorted so found and distance stay paired; the stable sort keeps list order (most squares,
    // then prefix) for equal distances.
    std::vector<double> distance(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      auto const &e = list[found[i]];
      distance[i] = centralAngle(latitude, longitude, e.latitude, e.longitude);
    }
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });
    std::vector<std::size_t> sorted;
    sorted.reserve(found.size());
    for (std::size_t i : order)
      sorted.push_back(found[i]);
    return sorted;
  }
}

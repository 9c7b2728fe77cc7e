// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_DXCC_PLACES_H
#define KOVA_MAPS_DXCC_PLACES_H

// The DXCC entities of the world map: their prefix labels and which of them
// a point of the map lies in. The entities come from the text of a cty.dat
// file, joined by prefix to the compiled-in grid tables (core/geodata.h).
// Pure functions over byte strings; safe on any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dxcc_places
{
  struct Entity
  {
    std::string prefix;          // primary prefix, trimmed
    std::string name;            // the record's name (the window may put a display name here)
    double latitude = 0;         // degrees, north positive
    double longitude = 0;        // degrees, east positive (cty.dat counts west positive)
    std::int32_t entity = -1;    // index into the grid tables, -1 when they lack the prefix
    std::int32_t gridCount = 0;  // squares the tables list for the entity
  };

  // The entities of a cty.dat text, those with the most grid squares first,
  // then by prefix byte by byte, then in file order. Malformed records are
  // skipped one by one.
  std::vector<Entity> entities(const std::string &text);

  // Positions in the list of the entities whose grid squares hold the point's
  // 4-character square, the entity whose reference position lies nearest to
  // the point first.
  std::vector<std::size_t> at(const std::vector<Entity> &list, double latitude, double longitude);
}

#endif

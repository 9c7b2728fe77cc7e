// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_WORLDMAP_FILE_H
#define KOVA_MAPS_WORLDMAP_FILE_H

// The world map file: land and lakes as polygons of integer longitudes and
// latitudes (1e-4 degree), grouped by map unit, delta- and varint-coded, in
// layers of one kind each (0 coarse land, 1 fine land, 2 lakes).
//
//   "KOVAWMAP", uint32 version 1, uint16 note length + note (UTF-8),
//   uint32 name count + names (uint16 length + UTF-8 each),
//   uint32 layer count (1..16), then per layer a 17-byte header
//   (uint8 kind, uint32 polygons, rings, points, body size) and its body.
//   Body, per polygon: int32 west, south, east, north, uint32 map unit
//   (0xFFFFFFFF none), varint ring count, per ring a varint point count and
//   zigzag varint deltas (longitude, latitude) from the box's south-west
//   corner, each point from the one before. Little-endian throughout.
//
// The readers take a plain byte range and never trust it: every count is
// checked against the bytes that carry it before anything is allocated,
// and every defect ends the read with a one-line text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace world_map
{
  struct LayerEntry
  {
    int kind = 0;
    std::uint32_t polygonCount = 0;
    std::uint32_t ringCount = 0;
    std::uint32_t pointCount = 0;
    std::size_t bodyOffset = 0;  // from the start of the file
    std::size_t bodySize = 0;
  };

  struct File
  {
    std::string note;
    std::vector<std::string> names;
    std::vector<LayerEntry> layers;
  };

  struct Polygon
  {
    std::int32_t west = 0;  // 1e-4 degree
    std::int32_t south = 0;
    std::int32_t east = 0;
    std::int32_t north = 0;
    std::int32_t unit = -1;  // index into File::names, -1 for none
    std::uint32_t firstRing = 0;
    std::uint32_t ringCount = 0;
  };

  struct Ring
  {
    std::uint32_t firstPoint = 0;  // index into the coordinate vectors
    std::uint32_t pointCount = 0;
  };

  struct Layer
  {
    int kind = -1;  // -1 while empty or after a failed read
    std::vector<Polygon> polygons;
    std::vector<Ring> rings;
    std::vector<std::int32_t> longitudes;  // 1e-4 degree, one per point
    std::vector<std::int32_t> latitudes;
  };

  // The header and the layer index of a whole file. On failure false, the
  // text in error and file holding what was read before the defect.
  bool readHeader(const unsigned char *data, std::size_t size, File &file, std::string &error);

  // The geometry of layer number index of file (as readHeader gave it for
  // the same bytes). On failure false, the text in error and layer empty.
  bool readLayer(const unsigned char *data, std::size_t size, const File &file, std::size_t index,
                 Layer &layer, std::string &error);
}

#endif

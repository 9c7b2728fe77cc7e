// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the world map file is read from bytes the program does
// not check in advance. Any bytes must end the read with a text or a layer
// whose indices all hold: no crash, no read past the end, no allocation the
// bytes cannot back.
//
// The first byte picks the input's form: odd, the rest is a whole file;
// even, the rest is a layer (three counts, then the body) wrapped in a
// correct header, so that mutations reach the decoder at once.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "maps/worldmap_file.h"

namespace
{
  void put32(std::vector<unsigned char> &out, std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }

  std::vector<unsigned char> wrapped(const std::uint8_t *data, std::size_t size)
  {
    std::vector<unsigned char> out = {'K', 'O', 'V', 'A', 'W', 'M', 'A', 'P'};
    put32(out, 1);
    out.push_back(0);
    out.push_back(0);
    put32(out, 2);  // two names: "a", "b"
    out.insert(out.end(), {1, 0, 'a', 1, 0, 'b'});
    put32(out, 1);
    std::uint32_t counts[3] = {0, 0, 0};
    std::size_t const head = size < 12 ? size : 12;
    std::memcpy(counts, data, head);
    out.push_back(0);
    for (auto c : counts)
      put32(out, c);
    put32(out, static_cast<std::uint32_t>(size - head));
    out.insert(out.end(), data + head, data + size);
    return out;
  }

  void check(const world_map::Layer &layer, const world_map::File &file)
  {
    std::size_t rings = 0;
    for (auto const &p : layer.polygons) {
      if (p.firstRing != rings || p.ringCount == 0 ||
          (p.unit != -1 && static_cast<std::size_t>(p.unit) >= file.names.size()))
        __builtin_trap();
      for (std::uint32_t r = 0; r < p.ringCount; ++r) {
        auto const &ring = layer.rings.at(p.firstRing + r);
        if (ring.pointCount < 3)
          __builtin_trap();
        for (std::uint32_t n = 0; n < ring.pointCount; ++n) {
          auto const i = std::size_t(ring.firstPoint) + n;
          auto const lon = layer.longitudes.at(i), lat = layer.latitudes.at(i);
          if (lon < p.west || lon > p.east || lat < p.south || lat > p.north)
            __builtin_trap();
        }
      }
      rings += p.ringCount;
    }
    if (rings != layer.rings.size() || layer.longitudes.size() != layer.latitudes.size())
      __builtin_trap();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
  if (size == 0)
    return 0;
  std::vector<unsigned char> const bytes = (data[0] & 1)
                                               ? std::vector<unsigned char>(data + 1, data + size)
                                               : wrapped(data + 1, size - 1);

  world_map::File file;
  std::string error;
  if (!world_map::readHeader(bytes.data(), bytes.size(), file, error)) {
    if (error.empty())
      __builtin_trap();
    return 0;
  }
  for (std::size_t i = 0; i <= file.layers.size(); ++i) {
    world_map::Layer layer;
    if (world_map::readLayer(bytes.data(), bytes.size(), file, i, layer, error))
      check(layer, file);
    else if (error.empty() || layer.kind != -1 || !layer.polygons.empty() ||
             !layer.longitudes.empty())
      __builtin_trap();
  }
  return 0;
}

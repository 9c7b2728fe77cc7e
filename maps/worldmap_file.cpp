// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/worldmap_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace world_map
{
  namespace
  {
    // The eight bytes every file must start with.
    constexpr unsigned char magic[8] = {'K', 'O', 'V', 'A', 'W', 'M', 'A', 'P'};
    // One byte of kind plus four uint32 fields: polygons, rings, points and body size.
    constexpr std::size_t layerHeaderSize = 17;
    // Four int32 box sides and the uint32 map unit; the ring count follows as a varint and is read
    // separately.
    constexpr std::size_t polygonHeadSize = 20;
    constexpr std::uint32_t noUnit = 0xFFFFFFFFu;
    // 180 and 90 degrees in units of 1e-4 degree.
    constexpr std::int64_t maxLongitude = 1800000;
    constexpr std::int64_t maxLatitude = 900000;

    // A cursor over [p, end) that only moves forward after checking.
    struct Reader
    {
      const unsigned char *p;
      const unsigned char *end;

      std::size_t left() const { return static_cast<std::size_t>(end - p); }

      // Little-endian, with no bounds check of its own: each caller first makes sure left() is at
      // least 4 (at least 2 for u16).
      std::uint32_t u32()
      {
        std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                          std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
        p += 4;
        return v;
      }

      std::uint16_t u16()
      {
        std::uint16_t v = static_cast<std::uint16_t>(p[0] | p[1] << 8);
        p += 2;
        return v;
      }

      // Unsigned LEB128 of 32 bits: at most five bytes, the fifth below 16.
      bool varint(std::uint32_t &value)
      {
        // Seven bits per byte, lowest first, as long as the top bit is set. For example, the bytes
        // 0xAC 0x02 give 44 + 2 × 128 = 300.
        value = 0;
        for (int i = 0; i < 5; ++i) {
          if (p == end)
            return false;
          unsigned const byte = *p++;
          if (i == 4) {
            // Bits 28 to 31: anything higher, or a continuation, is no 32-bit value.
            if (byte >= 16)
              return false;
            value |= std::uint32_t(byte) << 28;
            return true;
          }
          value |= std::uint32_t(byte & 0x7F) << (7 * i);
          if (!(byte & 0x80))
            return true;
        }
        return false;
      }

      bool zigzag(std::int64_t &value)
      {
        std::uint32_t u = 0;
        if (!varint(u))
          return false;
        // Maps 0, 1, 2, 3 to 0, -1, 1, -2. The result ranges over the whole int32 span, and it is
        // held in 64 bits so that adding it to a coordinate cannot overflow.
        value = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
      }
    };

    bool fail(std::string &error, const char *text)
    {
      error = text;
      return false;
    }
  }

  bool readHeader(const unsigned char *data, std::size_t size, File &file, std::string &error)
  {
    // Both outputs are reset, so nothing from an earlier call survives; on failure, file keeps
    // only what this call had read.
    file = File {};
    error.clear();
    // A null pointer is read as zero bytes, which then fails the magic check.
    if (!data)
      size = 0;
    Reader r {data, data + size};

    if (r.left() < sizeof magic || std::memcmp(r.p, magic, sizeof magic) != 0)
      return fail(error, "not a world map file");
    r.p += sizeof magic;
    if (r.left() < 4 || r.u32() != 1)
      return fail(error, "a world map file of another version");

    if (r.left() < 2)
      return fail(error, "the file ends in its note");
    std::size_t const noteLength = r.u16();
    if (r.left() < noteLength)
      return fail(error, "the file ends in its note");
    file.note.assign(reinterpret_cast<const char *>(r.p), noteLength);
    r.p += noteLength;

    if (r.left() < 4)
      return fail(error, "the file ends in its names");
    std::uint32_t const nameCount = r.u32();
    // Each name needs at least its 2-byte length, so a count above left()/2 cannot be true. The
    // check comes before reserve, so a forged count cannot request a huge allocation.
    if (nameCount > r.left() / 2)
      return fail(error, "the file ends in its names");
    file.names.reserve(nameCount);
    for (std::uint32_t i = 0; i < nameCount; ++i) {
      if (r.left() < 2)
        return fail(error, "the file ends in its names");
      std::size_t const length = r.u16();
      if (r.left() < length)
        return fail(error, "the file ends in its names");
      file.names.emplace_back(reinterpret_cast<const char *>(r.p), length);
      r.p += length;
    }

    if (r.left() < 4)
      return fail(error, "the file names no layers, or too many");
    std::uint32_t const layerCount = r.u32();
    if (layerCount == 0 || layerCount > 16)
      return fail(error, "the file names no layers, or too many");
    for (std::uint32_t i = 0; i < layerCount; ++i) {
      if (r.left() < layerHeaderSize)
        return fail(error, "the file ends in a layer");
      LayerEntry entry;
      entry.kind = *r.p++;
      entry.polygonCount = r.u32();
      entry.ringCount = r.u32();
      entry.pointCount = r.u32();
      std::uint32_t const bodySize = r.u32();
      // The body must lie wholly within the remaining bytes; the per-count checks below then use
      // it as their bound.
      if (bodySize > r.left())
        return fail(error, "the file ends in a layer");
      // Every polygon takes at least 22 bytes, every ring a count and three
      // points of at least one byte each: counts beyond that are lies that
      // would otherwise size the decoder's allocations.
      if (entry.polygonCount > bodySize / 22 || entry.ringCount > bodySize / 3 ||
          entry.pointCount < 3ull * entry.ringCount || entry.ringCount < entry.polygonCount ||
          entry.pointCount > bodySize / 2)
        return fail(error, "a layer's counts do not fit its size");
      // The offset is stored from the start of the data, so readLayer can slice the same buffer
      // again later.
      entry.bodyOffset = static_cast<std::size_t>(r.p - data);
      entry.bodySize = bodySize;
      file.layers.push_back(entry);
      r.p += bodySize;
    }
    // Any bytes after the last layer make the whole file invalid.
    if (r.left() != 0)
      return fail(error, "the file goes on after its last layer");
    return true;
  }

  bool readLayer(const unsigned char *data, std::size_t size, const File &file, std::size_t index,
                 Layer &layer, std::string &error)
  {
    layer = Layer {};
    error.clear();
    if (!data)
      size = 0;
    if (index >= file.layers.size())
      return fail(error, "no such layer");
    LayerEntry const &entry = file.layers[index];
    // bodyOffset is compared with size first, so size - bodyOffset cannot wrap.
    if (entry.bodyOffset > size || entry.bodySize > size - entry.bodyOffset)
      return fail(error, "the layer is not in the file");

    // The entry may come from elsewhere than readHeader over these bytes:
    // the reservations are bounded by the body as well as by the counts.
    std::size_t const body = entry.bodySize;
    Layer out;
    out.kind = entry.kind;
    out.polygons.reserve(std::min<std::size_t>(entry.polygonCount, body / 22));
    out.rings.reserve(std::min<std::size_t>(entry.ringCount, body / 3));
    out.longitudes.reserve(std::min<std::size_t>(entry.pointCount, body / 2));
    out.latitudes.reserve(std::min<std::size_t>(entry.pointCount, body / 2));

    Reader r {data + entry.bodyOffset, data + entry.bodyOffset + body};
    // These count down as polygons claim rings and points, so the per-polygon counts together can
    // never exceed the header's totals.
    std::uint64_t ringsLeft = entry.ringCount;
    std::uint64_t pointsLeft = entry.pointCount;
    for (std::uint32_t i = 0; i < entry.polygonCount; ++i) {
      if (r.left() < polygonHeadSize)
        return fail(error, "a layer ends in a polygon");
      Polygon polygon;
      // The box fields are stored as uint32 and taken back as two's-complement int32.
      polygon.west = static_cast<std::int32_t>(r.u32());
      polygon.south = static_cast<std::int32_t>(r.u32());
      polygon.east = static_cast<std::int32_t>(r.u32());
      polygon.north = static_cast<std::int32_t>(r.u32());
      std::uint32_t const unit = r.u32();
      std::uint32_t ringCount = 0;
      if (!r.varint(ringCount))
        return fail(error, "a layer ends in a polygon");
      // The box must lie inside the world and must not be inverted; the point check below relies
      // on this.
      if (polygon.east > maxLongitude || polygon.west < -maxLongitude ||
          polygon.south < -maxLatitude || polygon.south > polygon.north ||
          polygon.west > polygon.east || polygon.north > maxLatitude)
        return fail(error, "a polygon's box is not in the world");
      if (unit != noUnit && unit >= file.names.size())
        return fail(error, "a polygon names no map unit of the file");
      // Zero rings are rejected, and the ring count is checked against what the layer has left.
      if (ringCount == 0 || ringCount > ringsLeft)
        return fail(error, "a polygon has more rings than the layer");
      ringsLeft -= ringCount;
      polygon.unit = unit == noUnit ? -1 : static_cast<std::int32_t>(unit);
      // Rings are appended in reading order, so each polygon's rings form one contiguous run
      // starting at firstRing.
      polygon.firstRing = static_cast<std::uint32_t>(out.rings.size());
      polygon.ringCount = ringCount;

      for (std::uint32_t k = 0; k < ringCount; ++k) {
        std::uint32_t pointCount = 0;
        if (!r.varint(pointCount) || pointCount < 3 || pointCount > pointsLeft)
          return fail(error, "a ring has fewer than three points, or more than the layer");
        pointsLeft -= pointCount;
        out.rings.push_back({static_cast<std::uint32_t>(out.longitudes.size()), pointCount});
        // Deltas start at the box's south-west corner. With west 100 and south 200, deltas (5, 3)
        // then (-2, 1) give the points (105, 203) and (103, 204).
        std::int64_t lon = polygon.west, lat = polygon.south;
        for (std::uint32_t n = 0; n < pointCount; ++n) {
          std::int64_t dLon = 0, dLat = 0;
          if (!r.zigzag(dLon) || !r.zigzag(dLat))
            return fail(error, "a layer ends in a ring");
          lon += dLon;
          lat += dLat;
          // Keeping each point inside its int32 box also keeps the narrowing casts below within
          // range.
          if (lon < polygon.west || lon > polygon.east || lat < polygon.south ||
              lat > polygon.north)
            return fail(error, "a point outside its polygon's box");
          out.longitudes.push_back(static_cast<std::int32_t>(lon));
          out.latitudes.push_back(static_cast<std::int32_t>(lat));
        }
      }
      out.polygons.push_back(polygon);
    }
    // The polygons must use up the body exactly.
    if (r.left() != 0)
      return fail(error, "a layer is longer than its polygons");
    // The totals actually read must equal the header's, not merely stay below them.
    if (out.rings.size() != entry.ringCount || out.longitudes.size() != entry.pointCount)
      return fail(error, "a layer holds other counts than its header says");
    // layer is assigned only here, so every earlier failure leaves it as reset at the start.
    layer = std::move(out);
    return true;
  }
}

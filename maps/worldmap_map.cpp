// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/worldmap_map.h"

#include <mutex>
#include <utility>

#include <QFile>

#include "maps/logging.h"
#include "maps/map_geometry.h"

// The resource lives in a static library: it must be registered by hand, and
// from the global namespace.
static void initResources()
{
  // call_once keeps the registration to a single time, even when several Map objects load.
  static std::once_flag once;
  std::call_once(once, [] { Q_INIT_RESOURCE(worldmap); });
}

namespace
{
  // Converts 1e-4-degree integers to degrees, then to the Mercator units the view draws in.
  QPointF projected(std::int32_t lon, std::int32_t lat)
  {
    return {world_map::mercatorX(lon / 10000.0), world_map::mercatorY(lat / 10000.0)};
  }
}

Map::Map(QString path)
  : path_(std::move(path))
{}

bool Map::header()
{
  // A failed load is remembered as well, so header() never retries and error keeps its text.
  if (tried)
    return ok;
  tried = true;
  initResources();
  QFile f {path_};
  if (!f.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("the map file is not in the program (%1)").arg(path_);
    qCWarning(lcMaps) << error;
    return false;
  }
  // The bytes are kept because every layer entry points into them by offset for later decoding.
  data = f.readAll();
  std::string why;
  ok = world_map::readHeader(reinterpret_cast<const unsigned char *>(data.constData()),
                             static_cast<std::size_t>(data.size()), file, why);
  if (!ok) {
    error = QString::fromStdString(why);
    qCWarning(lcMaps) << "world map:" << error;
  }
  return ok;
}

const QVector<Shape> *Map::layer(int kind)
{
  if (kind < 0 || kind > 2 || !header())
    return nullptr;
  // Each kind is decoded at most once; a later call returns the cached shapes or null.
  if (states[kind] != 0)
    return states[kind] == 1 ? &shapes[kind] : nullptr;
  // The kind is marked as failed before any work, so every early return below leaves it as -1 and
  // it is not tried again.
  states[kind] = -1;

  std::size_t index = 0;
  // Only the first layer of the requested kind is used.
  while (index < file.layers.size() && file.layers[index].kind != kind)
    ++index;
  if (index == file.layers.size())
    return nullptr;

  world_map::Layer decoded;
  std::string why;
  if (!world_map::readLayer(reinterpret_cast<const unsigned char *>(data.constData()),
                            static_cast<std::size_t>(data.size()), file, index, decoded, why)) {
    error = QString::fromStdString(why);
    qCWarning(lcMaps) << "world map layer" << kind << ":" << error;
    return nullptr;
  }

  QVector<Shape> &out = shapes[kind];
  out.reserve(static_cast<int>(decoded.polygons.size()));
  for (auto const &polygon : decoded.polygons) {
    Shape shape;
    // Each ring becomes a closed subpath of the shape's single path.
    for (std::uint32_t r = 0; r < polygon.ringCount; ++r) {
      auto const &ring = decoded.rings[polygon.firstRing + r];
      for (std::uint32_t n = 0; n < ring.pointCount; ++n) {
        auto const i = ring.firstPoint + n;
        QPointF const p = projected(decoded.longitudes[i], decoded.latitudes[i]);
        if (n == 0)
          shape.path.moveTo(p);
        else
          shape.path.lineTo(p);
      }
      shape.path.closeSubpath();
    }
    // The projected box is kept so that drawShapes can skip a shape whose box does not meet the
    // view.
    QPointF const topLeft = projected(polygon.west, polygon.north);
    QPointF const bottomRight = projected(polygon.east, polygon.south);
    shape.rect = QRectF(topLeft, bottomRight);
    out.push_back(std::move(shape));
  }
  states[kind] = 1;
  return &out;
}

Map &theMap()
{
  // A function-local static, built on the first call.
  static Map map;
  return map;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_WORLDMAP_MAP_H
#define KOVA_MAPS_WORLDMAP_MAP_H

// The built-in world map (":/worldmap.bin") for the map view: read once,
// kept in memory, each layer kind turned into painter paths in normalised
// Mercator units on first use and kept. GUI thread only.

#include <QByteArray>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVector>

#include "maps/worldmap_file.h"

// One polygon of a layer, ready to fill: a subpath per ring.
struct Shape
{
  QPainterPath path;
  QRectF rect;  // the polygon's box, projected
};

class Map
{
public:
  // A map over another file than the built-in one (for tests).
  explicit Map(QString path = QStringLiteral(":/worldmap.bin"));

  // Loads the file and reads its header on the first call; later calls
  // answer as the first did.
  bool header();

  // The shapes of the first layer of that kind (0 coarse land, 1 fine land,
  // 2 lakes); null for another kind, a failed header, no such layer or a
  // layer that did not decode. Each kind is tried once.
  const QVector<Shape> *layer(int kind);

  bool tried = false;
  bool ok = false;
  QString error;  // the last failure, empty while none
  QByteArray data;
  world_map::File file;
  QVector<Shape> shapes[3];
  int states[3] = {0, 0, 0};  // 0 untried, -1 failed or absent, 1 ready

private:
  QString path_;
};

// The one map of the program, made on first use.
Map &theMap();

#endif

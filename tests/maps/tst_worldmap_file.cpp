// SPDX-License-Identifier: GPL-3.0-or-later
// The world map file's readers and the built-in map: small files built
// here byte by byte, each broken in one place, must end the read with the
// text for that defect (and never read past their end); the generated
// built-in file must read whole.

#include <QtTest>

#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

#include "maps/map_geometry.h"
#include "maps/worldmap_file.h"
#include "maps/worldmap_map.h"

namespace
{
  using Points = std::vector<std::pair<qint64, qint64>>;

  // Little-endian writer for test files.
  struct Bytes
  {
    // The bytes written so far. Callers chain the writers and take the result out as .b.
    QByteArray b;

    // Only the low eight bits of v are kept, which lets u16 and u32 pass wider values shifted
    // down.
    Bytes &u8(unsigned v)
    {
      b.append(char(v & 0xFF));
      return *this;
    }
    // The low byte comes first: u16(0x0102) appends 02 then 01.
    Bytes &u16(unsigned v) { return u8(v).u8(v >> 8); }
    // u32(1) appends 01 00 00 00. Negative coordinates arrive here as their two's-complement
    // quint32 bit pattern.
    Bytes &u32(quint32 v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes &raw(const QByteArray &bytes)
    {
      b.append(bytes);
      return *this;
    }
    // Seven bits go in each byte, low group first, with the high bit set on every byte but the
    // last. For example, 300 becomes 0xAC 0x02. Zero still writes the single byte 0x00, because
    // the loop body runs once.
    Bytes &varint(quint32 v)
    {
      do {
        unsigned const low = v & 0x7F;
        v >>= 7;
        u8(v ? low | 0x80 : low);
      } while (v);
      return *this;
    }
    // This maps signed values to unsigned so that small magnitudes stay short: 0 becomes 0, -1
    // becomes 1, 1 becomes 2 and -2 becomes 3.
    Bytes &zigzag(qint64 v) { return varint(v >= 0 ? quint32(v) << 1 : (quint32(-v) << 1) - 1); }
    // A ring as point count and deltas, from (west, south).
    Bytes &ring(qint64 west, qint64 south, const Points &points)
    {
      // The point count comes first, then each point as a zigzag delta from the one before. A
      // ring's first delta is taken from the box's west and south edges, not from the previous
      // ring's last point.
      varint(quint32(points.size()));
      qint64 lon = west, lat = south;
      for (auto const &p : points) {
        zigzag(p.first - lon).zigzag(p.second - lat);
        lon = p.first;
        lat = p.second;
      }
      return *this;
    }
    // A polygon's box and unit, without its rings.
    Bytes &box(qint32 west, qint32 south, qint32 east, qint32 north, quint32 unit)
    {
      // The box is written as five little-endian 32-bit words in the order west, south, east,
      // north, unit. A unit of 0xFFFFFFFF reads back as -1 in decoded_coordinates.
      return u32(quint32(west))
          .u32(quint32(south))
          .u32(quint32(east))
          .u32(quint32(north))
          .u32(unit);
    }
    Bytes &polygon(qint32 west, qint32 south, qint32 east, qint32 north, quint32 unit,
                   const std::vector<Points> &rings)
    {
      // A polygon is its box, then a varint ring count, then its rings. A body of several polygons
      // is their plain concatenation.
      box(west, south, east, north, unit);
      varint(quint32(rings.size()));
      for (auto const &r : rings)
        ring(west, south, r);
      return *this;
    }
  };

  // Three points inside the 0..100 box, the fewest points a ring may hold.
  const Points triangle = {{0, 0}, {100, 0}, {0, 100}};

  // Header up to and with the layer count, two names.
  Bytes head(quint32 layers)
  {
    Bytes h;
    // The header is the magic, version 1, the note "note" with a 16-bit length, and a 32-bit name
    // count of 2.
    h.raw("KOVAWMAP").u32(1).u16(4).raw("note").u32(2);
    h.u16(5).raw("Alpha").u16(4).raw("Beta");
    // The layer count is the last field this helper writes. Layer entries appended with layer()
    // follow it.
    h.u32(layers);
    return h;
  }

  Bytes &layer(Bytes &f, unsigned kind, quint32 polygons, quint32 rings, quint32 points,
               const QByteArray &body)
  {
    // An entry is the kind byte, the polygon, ring and point counts, and the body size, then the
    // body itself. The counts are the header's claims, which some rows set against what the body
    // holds.
    f.u8(kind).u32(polygons).u32(rings).u32(points).u32(quint32(body.size())).raw(body);
    return f;
  }

  // The layer body of one triangle in the box 0..100 x 0..100, unit 0.
  QByteArray triangleBody()
  {
    // The body is 31 bytes: 20 for the box, one each for the ring and point counts, and 9 for the
    // deltas (0,0), (100,0) and (-100,100). The values 100 and -100 take two varint bytes each.
    return Bytes {}.polygon(0, 0, 100, 100, 0, {triangle}).b;
  }

  QByteArray oneLayer(unsigned kind, quint32 polygons, quint32 rings, quint32 points,
                      const QByteArray &body)
  {
    Bytes f = head(1);
    return layer(f, kind, polygons, rings, points, body).b;
  }

  bool header(const QByteArray &bytes, world_map::File &file, std::string &error)
  {
    // The readers take a pointer and a length, so the length alone bounds every read.
    return world_map::readHeader(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                 std::size_t(bytes.size()), file, error);
  }

  bool decode(const QByteArray &bytes, const world_map::File &file, std::size_t index,
              world_map::Layer &layer, std::string &error)
  {
    return world_map::readLayer(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                std::size_t(bytes.size()), file, index, layer, error);
  }

  // The whole read of a file as a program would do it: the header, then
  // every layer; the first failure text, or empty.
  QString readAll(const QByteArray &bytes)
  {
    world_map::File file;
    std::string error;
    if (!header(bytes, file, error))
      return QString::fromStdString(error);
    for (std::size_t i = 0; i < file.layers.size(); ++i) {
      world_map::Layer l;
      if (!decode(bytes, file, i, l, error)) {
        // A failing readLayer must leave the layer at kind -1 with empty vectors. Any leftover
        // makes the row fail with this text instead of the reader's.
        if (l.kind != -1 || !l.polygons.empty() || !l.rings.empty() || !l.longitudes.empty())
          return QStringLiteral("a failed layer was left filled");
        return QString::fromStdString(error);
      }
    }
    // An empty string means the header and every layer read whole.
    return {};
  }

  // A copy of bytes on the heap of exactly their size, so that a read past
  // the end is caught by the address sanitizer of the sanitizer build.
  QString readAllExact(const QByteArray &bytes)
  {
    // QByteArray keeps a terminating zero after its data, which would hide a one-byte overread.
    // The vector has no spare byte, and fromRawData wraps it without copying.
    std::vector<char> exact(bytes.begin(), bytes.end());
    return readAll(QByteArray::fromRawData(exact.data(), int(exact.size())));
  }
}

class TestWorldMapFile : public QObject
{
  Q_OBJECT

private slots:
  void header_defects_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // good is a one-layer file that reads whole. Some rows change one byte of it or append one.
    QByteArray const good = oneLayer(0, 1, 1, 3, triangleBody());

    // Fewer than eight bytes cannot hold the magic.
    QTest::newRow("seven bytes") << QByteArray("KOVAWMA") << "not a world map file";
    QTest::newRow("empty") << QByteArray() << "not a world map file";
    QTest::newRow("other magic") << QByteArray(good).replace(0, 1, "k") << "not a world map file";
    // The magic is whole but the 32-bit version has only three bytes. This is reported as another
    // version, not as a short file.
    QTest::newRow("magic and three bytes")
        << QByteArray("KOVAWMAP\x01\x00\x00", 11) << "a world map file of another version";
    QTest::newRow("version 2") << Bytes {}.raw("KOVAWMAP").u32(2).b
                               << "a world map file of another version";
    // Only one byte of the two-byte note length follows the version.
    QTest::newRow("no note length")
        << Bytes {}.raw("KOVAWMAP").u32(1).u8(0).b << "the file ends in its note";
    QTest::newRow("note past the end")
        << Bytes {}.raw("KOVAWMAP").u32(1).u16(10).raw("short").b << "the file ends in its note";
    // After an empty note, only two bytes stand where the 32-bit name count belongs.
    QTest::newRow("no name count")
        << Bytes {}.raw("KOVAWMAP").u32(1).u16(0).u16(0).b << "the file ends in its names";
    // Three names need at least six bytes; five follow the count.
    QTest::newRow("more names than bytes")
        << Bytes {}.raw("KOVAWMAP").u32(1).u16(0).u32(3).u32(0).u8(0).b
        << "the file ends in its names";
    // The first name "ab" reads. The second claims 9 bytes and only 4 follow.
    QTest::newRow("name cut short")
        << Bytes {}.raw("KOVAWMAP").u32(1).u16(0).u32(2).u16(2).raw("ab").u16(9).raw("abcd").b
        << "the file ends in its names";
    // Two bytes remain after the empty name list, too few for the 32-bit layer count. The text is
    // the layer-count one, not an end-of-file one.
    QTest::newRow("no layer count") << Bytes {}.raw("KOVAWMAP").u32(1).u16(0).u32(0).u16(1).b
                                    << "the file names no layers, or too many";
    // Zero layers and seventeen are both refused. sixteen_layers_and_their_index shows that 16 are
    // accepted.
    QTest::newRow("no layers") << head(0).b << "the file names no layers, or too many";
    QTest::newRow("seventeen layers") << head(17).b << "the file names no layers, or too many";
    // The header names two layers, but only one entry follows.
    QTest::newRow("a second layer missing") << [] {
      Bytes f = head(2);
      return layer(f, 0, 1, 1, 3, triangleBody()).b;
    }() << "the file ends in a layer";
    // The entry's body size has only 16 bits where 32 belong.
    QTest::newRow("layer header cut short")
        << head(1).u8(0).u32(0).u32(0).u32(0).u16(0).b << "the file ends in a layer";
    // The body size claims one byte more than follows.
    QTest::newRow("body size beyond the end") << [] {
      Bytes f = head(1);
      f.u8(0).u32(1).u32(1).u32(3).u32(quint32(triangleBody().size() + 1)).raw(triangleBody());
      return f.b;
    }() << "the file ends in a layer";
    // Body of 100 bytes: 2 rings need at least 6 points.
    QTest::newRow("two rings, five points")
        << oneLayer(0, 1, 2, 5, QByteArray(100, 0)) << "a layer's counts do not fit its size";
    // The counts check refuses this row: 21 bytes are too few for the polygon, ring and three
    // points the header claims.
    QTest::newRow("a polygon in 21 bytes")
        << oneLayer(0, 1, 1, 3, QByteArray(21, 0)) << "a layer's counts do not fit its size";
    QTest::newRow("fewer rings than polygons")
        << oneLayer(0, 2, 1, 3, QByteArray(100, 0)) << "a layer's counts do not fit its size";
    // 51 points in a 100-byte body would need fewer than two bytes per point, and a zigzag pair
    // never takes less.
    QTest::newRow("more points than half the body")
        << oneLayer(0, 1, 1, 51, QByteArray(100, 0)) << "a layer's counts do not fit its size";
    QTest::newRow("more rings than a third of the body")
        << oneLayer(0, 1, 34, 102, QByteArray(100, 0)) << "a layer's counts do not fit its size";
    // Counts that would ask the decoder for gigabytes.
    QTest::newRow("lying counts") << oneLayer(0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, triangleBody())
                                  << "a layer's counts do not fit its size";
    // Even a single byte after the last layer's body is refused.
    QTest::newRow("a byte after the last layer")
        << QByteArray(good).append('\0') << "the file goes on after its last layer";
  }

  void header_defects()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // The whole read runs on an exact-size copy, and its first failure text must equal the row's.
    QCOMPARE(readAllExact(bytes), error);
  }

  void header_keeps_what_was_read()
  {
    // The note "abc" and the name "xy" read. The second name claims 9 bytes and none follow.
    QByteArray const bytes =
        Bytes {}.raw("KOVAWMAP").u32(1).u16(3).raw("abc").u32(2).u16(2).raw("xy").u16(9).b;
    world_map::File file;
    file.note = "stale";
    std::string error;
    QVERIFY(!header(bytes, file, error));
    // The failed read still replaced the earlier "stale" note and kept the first name.
    QCOMPARE(file.note, std::string("abc"));
    QCOMPARE(file.names, std::vector<std::string> {"xy"});
    QVERIFY(file.layers.empty());
  }

  void sixteen_layers_and_their_index()
  {
    // Layers 0 to 14 are empty and take kinds 0 to 14. The sixteenth has kind 1 and holds the
    // triangle, so its body ends the file.
    Bytes f = head(16);
    for (unsigned k = 0; k < 15; ++k)
      layer(f, k, 0, 0, 0, {});
    layer(f, 1, 1, 1, 3, triangleBody());
    world_map::File file;
    std::string error;
    QVERIFY2(header(f.b, file, error), error.c_str());
    QCOMPARE(file.note, std::string("note"));
    QCOMPARE(file.names, (std::vector<std::string> {"Alpha", "Beta"}));
    QCOMPARE(int(file.layers.size()), 16);
    auto const &last = file.layers.back();
    QCOMPARE(last.kind, 1);
    QCOMPARE(last.polygonCount, 1u);
    QCOMPARE(last.ringCount, 1u);
    QCOMPARE(last.pointCount, 3u);
    QCOMPARE(last.bodySize, std::size_t(triangleBody().size()));
    // bodyOffset counts from the start of the whole file, and the triangle body is the file's last
    // bytes.
    QCOMPARE(last.bodyOffset, std::size_t(f.b.size() - triangleBody().size()));
    // An empty layer (0 polygons, 0 rings, 0 points, no body) decodes empty.
    world_map::Layer l;
    // Index 7 is the empty layer of kind 7, since the loop gave layer k the kind k.
    QVERIFY2(decode(f.b, file, 7, l, error), error.c_str());
    QCOMPARE(l.kind, 7);
    QVERIFY(l.polygons.empty() && l.rings.empty() && l.longitudes.empty());
    QVERIFY2(decode(f.b, file, 15, l, error), error.c_str());
    QCOMPARE(int(l.polygons.size()), 1);
  }

  void layer_defects_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // This builds a valid first polygon, so each row's defect sits after it.
    auto body = [] { return Bytes {}.polygon(0, 0, 100, 100, 0, {triangle}); };

    // Two polygons announced, the second cut short.
    QTest::newRow("polygon cut short")
        << oneLayer(0, 2, 2, 6, body().raw(QByteArray(16, 0)).b) << "a layer ends in a polygon";
    // After a full 20-byte box, 0x80 is a varint byte that promises another byte, and none
    // follows.
    QTest::newRow("ring count cut short")
        << oneLayer(0, 2, 2, 6, body().raw(QByteArray(20, 0)).u8(0x80).b)
        << "a layer ends in a polygon";
    // Four 0xFF bytes carry 28 bits. A fifth byte of 0x10 sets bit 32, past any 32-bit value, so
    // the varint is unreadable.
    QTest::newRow("ring count with a fifth byte of 16")
        << oneLayer(0, 2, 2, 6, body().box(0, 0, 1, 1, 0).raw("\xFF\xFF\xFF\xFF\x10").b)
        << "a layer ends in a polygon";
    // The same count with a fifth byte of 15 is a number, just too large.
    QTest::newRow("ring count with a fifth byte of 15")
        << oneLayer(0, 2, 2, 6, body().box(0, 0, 1, 1, 0).raw("\xFF\xFF\xFF\xFF\x0F").b)
        << "a polygon has more rings than the layer";
    // 1800000 is the world's east edge, as map_loader's world-wide polygon shows, so one unit more
    // leaves the world.
    QTest::newRow("east beyond 180")
        << oneLayer(0, 1, 1, 3, Bytes {}.polygon(0, 0, 1800001, 100, 0, {triangle}).b)
        << "a polygon's box is not in the world";
    QTest::newRow("west beyond 180")
        << oneLayer(0, 1, 1, 3, Bytes {}.polygon(-1800001, 0, 100, 100, 0, {triangle}).b)
        << "a polygon's box is not in the world";
    QTest::newRow("north beyond the pole")
        << oneLayer(0, 1, 1, 3, Bytes {}.polygon(0, 0, 100, 900001, 0, {triangle}).b)
        << "a polygon's box is not in the world";
    QTest::newRow("south beyond the pole")
        << oneLayer(0, 1, 1, 3, Bytes {}.polygon(0, -900001, 100, 100, 0, {triangle}).b)
        << "a polygon's box is not in the world";
    // South above north is refused like a box off the world. Equal edges are allowed, as the box
    // with south and north both 0 in "a huge delta" shows.
    QTest::newRow("south above north")
        << oneLayer(0, 1, 1, 3, Bytes {}.polygon(0, 101, 100, 100, 0, {triangle}).b)
        << "a polygon's box is not in the world";
    QTest::newRow("west beyond east")
        << oneLayer(0, 1, 1, 3, Bytes {}.polygon(101, 0, 100, 100, 0, {triangle}).b)
        << "a polygon's box is not in the world";
    // head() wrote two names, so only units 0 and 1 exist.
    QTest::newRow("unit past the names")
        << oneLayer(0, 1, 1, 3, Bytes {}.polygon(0, 0, 100, 100, 2, {triangle}).b)
        << "a polygon names no map unit of the file";
    // Zero rings gets the same text as too many rings.
    QTest::newRow("no rings")
        << oneLayer(0, 1, 1, 3,
                    Bytes {}.polygon(0, 0, 100, 100, 0, {}).raw(QByteArray("\0\0\0", 3)).b)
        << "a polygon has more rings than the layer";
    // The polygon holds two rings, while the layer header counts one.
    QTest::newRow("more rings than the header")
        << oneLayer(0, 1, 1, 6, Bytes {}.polygon(0, 0, 100, 100, 0, {triangle, triangle}).b)
        << "a polygon has more rings than the layer";
    // Three points are the fewest a ring may hold, so two are refused.
    QTest::newRow("a ring of two points")
        << oneLayer(0, 1, 1, 3,
                    Bytes {}
                        .polygon(0, 0, 100, 100, 0, {{{0, 0}, {1, 1}}})
                        .raw(QByteArray("\0\0\0\0", 4))
                        .b)
        << "a ring has fewer than three points, or more than the layer";
    QTest::newRow("a ring of more points than the header")
        << oneLayer(0, 1, 1, 3,
                    Bytes {}.polygon(0, 0, 100, 100, 0, {{{0, 0}, {1, 1}, {2, 0}, {3, 3}}}).b)
        << "a ring has fewer than three points, or more than the layer";
    // The ring's point count is a lone 0x80 byte. It fails with the ring-count text, not an
    // end-of-layer one.
    QTest::newRow("ring's point count cut short")
        << oneLayer(0, 1, 1, 3, Bytes {}.box(0, 0, 100, 100, 0).varint(1).u8(0x80).b)
        << "a ring has fewer than three points, or more than the layer";
    // chopped(1) cuts inside the last latitude delta's two bytes, and chopped(2) removes that
    // delta whole. Both end the layer inside its ring.
    QTest::newRow("point cut short")
        << oneLayer(0, 1, 1, 3, triangleBody().chopped(1)) << "a layer ends in a ring";
    QTest::newRow("latitude delta cut short")
        << oneLayer(0, 1, 1, 3, triangleBody().chopped(2)) << "a layer ends in a ring";
    // Points may lie on the box's edge, but not one unit past it.
    QTest::newRow("point one unit east of its box")
        << oneLayer(0, 1, 1, 3,
                    Bytes {}.polygon(0, 0, 100, 100, 0, {{{0, 0}, {101, 0}, {0, 100}}}).b)
        << "a point outside its polygon's box";
    QTest::newRow("point one unit south of its box")
        << oneLayer(0, 1, 1, 3,
                    Bytes {}.polygon(0, 0, 100, 100, 0, {{{0, 0}, {100, -1}, {0, 100}}}).b)
        << "a point outside its polygon's box";
    // A delta near 2^31 from the box's east edge.
    QTest::newRow("a huge delta") << oneLayer(0, 1, 1, 3,
                                              Bytes {}
                                                  .box(0, 0, 1800000, 0, 0)
                                                  .varint(1)
                                                  .varint(3)
                                                  .zigzag(1800000)
                                                  .zigzag(0)
                                                  .zigzag(0x7FFFFFFF)
                                                  .zigzag(0)
                                                  .zigzag(0)
                                                  .zigzag(0)
                                                  .b)
                                  << "a point outside its polygon's box";
    // A zero byte after the only polygon, still inside the body size, is refused.
    QTest::newRow("a byte after the polygons") << oneLayer(0, 1, 1, 3, triangleBody().append('\0'))
                                               << "a layer is longer than its polygons";
    // The body decodes cleanly with 1 ring and 3 points. Header totals of 2 rings or 4 points are
    // refused only once decoding is done.
    QTest::newRow("fewer rings than the header")
        << oneLayer(0, 1, 2, 6, triangleBody())
        << "a layer holds other counts than its header says";
    QTest::newRow("fewer points than the header")
        << oneLayer(0, 1, 1, 4, triangleBody())
        << "a layer holds other counts than its header says";
  }

  void layer_defects()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    world_map::File file;
    std::string why;
    // The header must read cleanly, so the defect each row expects lies in the layer.
    QVERIFY2(header(bytes, file, why), why.c_str());
    QCOMPARE(readAllExact(bytes), error);
  }

  void a_layer_the_file_does_not_hold()
  {
    QByteArray const bytes = oneLayer(0, 1, 1, 3, triangleBody());
    world_map::File file;
    std::string error;
    QVERIFY(header(bytes, file, error));
    world_map::Layer l;
    // The file has one layer, so index 1 is out of range.
    QVERIFY(!decode(bytes, file, 1, l, error));
    QCOMPARE(error, std::string("no such layer"));

    // An index that is not the one of these bytes: a body past the end, or
    // one running over it.
    auto lying = file;
    // A copied index whose offsets point outside these bytes is refused before its body is read.
    lying.layers[0].bodyOffset = std::size_t(bytes.size()) + 1;
    QVERIFY(!decode(bytes, lying, 0, l, error));
    QCOMPARE(error, std::string("the layer is not in the file"));
    lying.layers[0].bodyOffset = file.layers[0].bodyOffset;
    lying.layers[0].bodySize = file.layers[0].bodySize + 1;
    QVERIFY(!decode(bytes, lying, 0, l, error));
    QCOMPARE(error, std::string("the layer is not in the file"));
    // Counts beyond what the body can carry are never reserved.
    lying.layers[0] = file.layers[0];
    lying.layers[0].pointCount = 0xFFFFFFFF;
    lying.layers[0].polygonCount = 0xFFFFFFFF;
    // These counts fail with the decoding text, not with the counts-check text readHeader gives.
    // Decoding runs out of body while looking for a second polygon.
    QVERIFY(!decode(bytes, lying, 0, l, error));
    QCOMPARE(error, std::string("a layer ends in a polygon"));
    QCOMPARE(l.kind, -1);
  }

  void decoded_coordinates()
  {
    // Two polygons: the first with two rings, each coded from the box's
    // south-west corner (the second ring's first delta is not taken from
    // the first ring's last point); a point on every edge of the box; the
    // second without a unit. Varints of five bytes that pad small values
    // are accepted.
    Points const outer = {{-50, -20}, {300, -20}, {300, 400}, {-50, 400}};
    Points const hole = {{0, 0}, {10, 0}, {10, 10}};
    Bytes body;
    // Unit 1 is the second name, "Beta". The rings are the four-point outer and the three-point
    // hole.
    body.polygon(-50, -20, 300, 400, 1, {outer, hole});
    // The second polygon's box spans the whole world. Its unit word 0xFFFFFFFF reads back as -1.
    body.u32(quint32(-1800000)).u32(quint32(-900000)).u32(1800000).u32(900000).u32(0xFFFFFFFF);
    // This is 1 padded to five varint bytes; the next line writes 3 the same way.
    body.raw(QByteArray("\x81\x80\x80\x80\x00", 5));  // one ring
    body.raw(QByteArray("\x83\x80\x80\x80\x00", 5));  // three points
    // Deltas are taken from (-1800000, -900000). (0,0) gives the south-west corner, (+3600000,
    // +1800000) the north-east corner, and (-1800000, 0) the point (0, 900000) on the north edge.
    body.zigzag(0).zigzag(0).zigzag(3600000).zigzag(1800000).zigzag(-1800000).zigzag(0);
    // Kind 2 with two polygons, three rings (2+1) and ten points (4+3+3), all agreeing with the
    // body.
    QByteArray const bytes = oneLayer(2, 2, 3, 10, body.b);

    world_map::File file;
    std::string error;
    QVERIFY2(header(bytes, file, error), error.c_str());
    world_map::Layer l;
    QVERIFY2(decode(bytes, file, 0, l, error), error.c_str());
    QCOMPARE(l.kind, 2);
    QCOMPARE(int(l.polygons.size()), 2);
    QCOMPARE(int(l.rings.size()), 3);
    auto const &p0 = l.polygons[0];
    QCOMPARE((std::vector<qint32> {p0.west, p0.south, p0.east, p0.north, p0.unit}),
             (std::vector<qint32> {-50, -20, 300, 400, 1}));
    QCOMPARE(p0.firstRing, 0u);
    QCOMPARE(p0.ringCount, 2u);
    auto const &p1 = l.polygons[1];
    QCOMPARE(p1.unit, -1);
    QCOMPARE(p1.firstRing, 2u);
    QCOMPARE(p1.ringCount, 1u);
    // Rings and points are numbered across the whole layer. The hole starts at point 4, after the
    // outer's four points, and the second polygon's ring starts at point 7.
    QCOMPARE(l.rings[1].firstPoint, 4u);
    QCOMPARE(l.rings[1].pointCount, 3u);
    QCOMPARE(l.rings[2].firstPoint, 7u);
    QCOMPARE(l.longitudes,
             (std::vector<qint32> {-50, 300, 300, -50, 0, 10, 10, -1800000, 1800000, 0}));
    QCOMPARE(l.latitudes,
             (std::vector<qint32> {-20, -20, 400, 400, 0, 0, 10, -900000, 900000, 900000}));
  }

  void a_failed_layer_is_left_empty()
  {
    QByteArray const good = oneLayer(0, 1, 1, 3, triangleBody());
    // This header claims 4 points, but the triangle body holds 3.
    QByteArray const bad = oneLayer(0, 1, 1, 4, triangleBody());
    world_map::File file;
    std::string error;
    world_map::Layer l;
    // l is filled by the good read first, so the later checks show that a failed read clears
    // earlier content.
    QVERIFY(header(good, file, error) && decode(good, file, 0, l, error));
    QCOMPARE(int(l.longitudes.size()), 3);
    // file is reused. The bad counts pass the header's check, and only decoding finds the
    // mismatch.
    QVERIFY(header(bad, file, error));
    QVERIFY(!decode(bad, file, 0, l, error));
    QCOMPARE(l.kind, -1);
    QVERIFY(l.polygons.empty() && l.rings.empty() && l.longitudes.empty() && l.latitudes.empty());
  }

  // The loader over files written to a temporary folder.
  void map_loader()
  {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const QString &name, const QByteArray &bytes) {
      QFile f {dir.filePath(name)};
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    // Kind 1 twice (only the first counts), kind 7 (never asked for), kind 0
    // broken; no kind 2. The first kind-1 layer holds a polygon from the
    // poles' latitudes across the world.
    Bytes f = head(4);
    // A polygon from (-180°, -90°) to (180°, 90°) in the file's units, where 1800000 stands for
    // 180°.
    layer(f, 1, 1, 1, 3,
          Bytes {}
              .polygon(-1800000, -900000, 1800000, 900000, 0,
                       {{{-1800000, -900000}, {1800000, 0}, {0, 900000}}})
              .b);
    layer(f, 1, 1, 1, 3, triangleBody());
    layer(f, 7, 1, 1, 3, triangleBody());
    // Kind 0's header claims 4 points against the triangle's 3.
    layer(f, 0, 1, 1, 4, triangleBody());
    write("layers.bin", f.b);
    // The magic is followed by the single byte 0x02 where the 32-bit version starts.
    write("broken.bin", QByteArray("KOVAWMAP\x02", 9));

    Map map {dir.filePath("layers.bin")};
    QVERIFY(map.header());
    QVERIFY(map.error.isEmpty());
    // The shape tests below match this world-wide polygon, so layer(1) uses the first layer of
    // kind 1.
    auto const *fine = map.layer(1);
    QVERIFY(fine);
    QCOMPARE(fine->size(), 1);
    // states[kind] becomes 1 once that kind's shapes are built. It becomes -1 when the layer
    // failed or the file holds no such kind.
    QCOMPARE(map.states[1], 1);
    QCOMPARE(map.layer(1), fine);  // cached, not rebuilt
    auto const &shape = fine->front();
    // 90 S and 90 N are held at the Mercator limit: y 1 and y 0.
    QCOMPARE(shape.path.elementCount(), 4);  // move, two lines, close
    // x runs from 0 at the west edge to 1 at the east, and y from 0 at the top to 1 at the bottom.
    // So (-180°, -90°) lands at (0,1), (180°, 0) at (1,0.5) and (0, 90°) at (0.5,0).
    QCOMPARE(QPointF(shape.path.elementAt(0)), QPointF(0, 1));
    QVERIFY(qAbs(shape.path.elementAt(1).x - 1) < 1e-12 &&
            qAbs(shape.path.elementAt(1).y - 0.5) < 1e-12);
    QVERIFY(qAbs(shape.path.elementAt(2).x - 0.5) < 1e-12 &&
            qAbs(shape.path.elementAt(2).y) < 1e-12);
    // The shape's bounding rect is the whole unit square.
    QVERIFY(qAbs(shape.rect.left()) < 1e-12 && qAbs(shape.rect.top()) < 1e-12);
    QVERIFY(qAbs(shape.rect.width() - 1) < 1e-12 && qAbs(shape.rect.height() - 1) < 1e-12);

    QVERIFY(!map.layer(7));
    QVERIFY(!map.layer(-1));
    QVERIFY(!map.layer(2));  // absent: no failure text
    QVERIFY(map.error.isEmpty());
    QCOMPARE(map.states[2], -1);
    // The failed kind-0 layer leaves the decoder's text in error.
    QVERIFY(!map.layer(0));
    QCOMPARE(map.error, QStringLiteral("a layer holds other counts than its header says"));
    QVERIFY(!map.layer(0));  // tried once
    QCOMPARE(map.states[0], -1);

    Map broken {dir.filePath("broken.bin")};
    // A file of another version fails at the header, and no layer is given after that.
    QVERIFY(!broken.header());
    QCOMPARE(broken.error, QStringLiteral("a world map file of another version"));
    QVERIFY(!broken.layer(0));

    Map missing {dir.filePath("none.bin")};
    QVERIFY(!missing.header());
    // A missing file's error names the path that was tried.
    QCOMPARE(
        missing.error,
        QStringLiteral("the map file is not in the program (%1)").arg(dir.filePath("none.bin")));
    // tried is set by the first attempt, and calling header() again still fails.
    QVERIFY(missing.tried);
    QVERIFY(!missing.header());
  }

  // The generated map compiled into the program reads whole.
  void built_in_map()
  {
    Map &map = theMap();
    QVERIFY2(map.header(), qPrintable(map.error));
    QVERIFY(map.file.note.find("Natural Earth") != std::string::npos);
    // Every unit name must be non-empty and at most 64 bytes long.
    QVERIFY(map.file.names.size() > 200);
    for (auto const &name : map.file.names)
      QVERIFY(!name.empty() && name.size() <= 64);
    // The file must hold exactly three layers, with kinds 0, 1 and 2 in that order.
    QCOMPARE(int(map.file.layers.size()), 3);
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < 3; ++i) {
      auto const &entry = map.file.layers[i];
      QCOMPARE(entry.kind, int(i));
      world_map::Layer l;
      std::string error;
      QVERIFY2(world_map::readLayer(reinterpret_cast<const unsigned char *>(map.data.constData()),
                                    std::size_t(map.data.size()), map.file, i, l, error),
               error.c_str());
      // The longitude count of a decoded layer is its point count.
      points.push_back(l.longitudes.size());
      // Every polygon of the land layers belongs to a map unit.
      for (auto const &p : l.polygons)
        QVERIFY(p.unit >= 0 && std::size_t(p.unit) < map.file.names.size());
    }
    // Fine land has several times the coarse land's points; there is no
    // lake data yet.
    QVERIFY(points[0] > 5000);
    // Layer 1 must hold over five times layer 0's points, and layer 2 none.
    QVERIFY(points[1] > 5 * points[0]);
    QCOMPARE(points[2], std::size_t(0));

    auto const *coarse = map.layer(0);
    QVERIFY(coarse);
    // Each polygon of layer 0 yields one shape.
    QCOMPARE(std::size_t(coarse->size()), std::size_t(map.file.layers[0].polygonCount));
    QVERIFY(map.layer(1));
    // Land at 55.5 N 13 E (southern Sweden) is inside some coarse shape.
    QPointF const lund(world_map::mercatorX(13.2), world_map::mercatorY(55.7));
    QVERIFY(std::any_of(coarse->begin(), coarse->end(),
                        [&](const Shape &s) { return s.path.contains(lund); }));
    // A point at 40° W, 40° N must lie in no coarse shape.
    QPointF const sea(world_map::mercatorX(-40), world_map::mercatorY(40));
    QVERIFY(std::none_of(coarse->begin(), coarse->end(),
                         [&](const Shape &s) { return s.path.contains(sea); }));
  }
};

// Without a GUI application the test still builds and tests painter paths, since it shows no
// window.
QTEST_GUILESS_MAIN(TestWorldMapFile)
#include "tst_worldmap_file.moc"

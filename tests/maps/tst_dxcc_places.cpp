// SPDX-License-Identifier: GPL-3.0-or-later
// The world map's DXCC entities: records of a cty.dat text read field by
// field, damaged ones skipped one by one, the list ordered by size, and the
// entities under a point of the map, nearest first.

#include <QtTest>

#include <cmath>

#include "core/geodata.h"
#include "maps/dxcc_places.h"

using dxcc_places::Entity;

namespace
{
  // One cty.dat record with the given latitude and longitude fields.
  std::string record(const std::string &name, const std::string &latitude,
                     const std::string &longitude, const std::string &prefix)
  {
    return name + ":  15:  28:  EU:  " + latitude + ":  " + longitude + ":  -1.0:  " + prefix +
           ":\n    " + prefix + ",=" + prefix + "/P;\n";
  }

  Entity entityOf(const std::string &prefix, double latitude, double longitude)
  {
    Entity e;
    e.prefix = prefix;
    e.name = prefix;
    e.latitude = latitude;
    e.longitude = longitude;
    e.entity = geodata::entityIndex(prefix.c_str());
    e.gridCount = e.entity >= 0 ? geodata::entityGridCount(e.entity) : 0;
    return e;
  }
}

class TestDxccPlaces : public QObject
{
  Q_OBJECT

private slots:
  void one_record_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    auto row = [](const char *title, const std::string &text, bool read, const char *prefix = "",
                  const char *name = "", double latitude = 0, double longitude = 0) {
      QTest::newRow(title) << QByteArray::fromStdString(text) << read << QByteArray(prefix)
                           << QByteArray(name) << latitude << longitude;
    };
    row("west counts positive", record("Sov Mil Order of Malta", "41.90", "-12.43", "1A"), true,
        "1A", "Sov Mil Order of Malta", 41.9, 12.43);
    row("signs and the poles", record("Antarctica", "-90.00", "+180", "CE9"), true, "CE9",
        "Antarctica", -90, -180);
    row("no decimals", record("Italy", "42", "-12", "I"), true, "I", "Italy", 42, 12);
    row("fields trimmed of tabs and line ends",
        std::string("\r\n\tMonaco\t:14:27:EU:\t43.73\r\n:\n-7.40:-1.0:\t3A\t:3A;"), true, "3A",
        "Monaco", 43.73, 7.4);
    row("aliases with colons are not read", "Italy: 15: 28: EU: 42.82: -12.58: -1.0: I: I,IK:x;",
        true, "I", "Italy", 42.82, 12.58);
    row("starred prefix", record("Sicily", "37.50", "-14.00", "*IT9"), false);
    row("longitude beyond 180", record("Italy", "42.82", "181.0", "I"), false);
    row("latitude beyond 90", record("Italy", "90.01", "-12.58", "I"), false);
    row("bare sign", record("Italy", "-", "-12.58", "I"), false);
    row("two points", record("Italy", "42.82", "12.3.4", "I"), false);
    row("two numbers", record("Italy", "42.82", "12 3", "I"), false);
    row("exponent", record("Italy", "4e1", "-12.58", "I"), false);
    row("empty latitude", record("Italy", "", "-12.58", "I"), false);
    row("empty name", record("", "42.82", "-12.58", "I"), false);
    row("empty prefix", record("Italy", "42.82", "-12.58", ""), false);
    row("seven fields", "Italy: 15: 28: EU: 42.82: -12.58: -1.0;", false);
    row("no closing semicolon", "Italy: 15: 28: EU: 42.82: -12.58: -1.0: I:\n I,IK\n", false);
    row("empty text", "", false);
  }

  void one_record()
  {
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    auto const list = dxcc_places::entities(text.toStdString());
    QCOMPARE(list.size(), read ? size_t(1) : size_t(0));
    if (!read)
      return;
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, name);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QCOMPARE(QByteArray::fromStdString(list[0].prefix), prefix);
    QCOMPARE(QByteArray::fromStdString(list[0].name), name);
    // the nearest double of the written value, not merely close to it
    QCOMPARE(list[0].latitude, latitude);
    QCOMPARE(list[0].longitude, longitude);
  }

  // A damaged record costs only itself; the records around it are read.
  void damaged_records_between_good_ones()
  {
    std::string const text = record("Italy", "42.82", "-12.58", "I") +
                             record("Broken", "4x", "-1", "HB") +
                             record("Monaco", "43.73", "-7.40", "3A") + "Tail: 1: 2";
    auto const list = dxcc_places::entities(text);
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list[0].prefix, std::string("I"));
    QCOMPARE(list[1].prefix, std::string("3A"));
  }

  // Grid counts from the built-in tables decide the order, then the prefix
  // byte by byte; an unknown prefix has no squares and goes last; records
  // sharing a prefix stay apart and in file order.
  void largest_first()
  {
    std::string const text =
        record("Unknown", "10", "10", "Q9") + record("Monaco", "43.73", "-7.40", "3A") +
        record("Malta Order", "41.90", "-12.43", "1A") + record("Italy", "42.82", "-12.58", "I") +
        record("Vatican", "41.90", "-12.45", "HV") + record("Italy again", "42", "-12", "I") +
        record("Switzerland", "46.87", "-8.12", "HB");
    auto const list = dxcc_places::entities(text);
    QStringList order;
    for (auto const &e : list)
      order << QString::fromStdString(e.name + "/" + std::to_string(e.gridCount));
    // I has 42 squares, HB 9; 1A, 3A and HV one each; Q9 none.
    QCOMPARE(order, QStringList({"Italy/42", "Italy again/42", "Switzerland/9", "Malta Order/1",
                                 "Monaco/1", "Vatican/1", "Unknown/0"}));
    QCOMPARE(list.back().entity, -1);
    QCOMPARE(list[0].entity, geodata::entityIndex("I"));
  }

  void entities_at_a_point_data()
  {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QStringList>("found");
    // The list below: I, HB, DL, OE, F, 1A, HV, CE9, and Q9 unknown to the tables.
    // Square JN61 (Rome) is I, HV and 1A; 1A's reference lies nearest.
    QTest::newRow("Rome, nearest first") << 41.902 << 12.43 << QStringList({"1A", "HV", "I"});
    QTest::newRow("Vatican nearer") << 41.903 << 12.452 << QStringList({"HV", "1A", "I"});
    // JN47 is shared by DL, HB and OE (and HB0, not in the list).
    QTest::newRow("three countries meet") << 47.6 << 9.6 << QStringList({"HB", "OE", "DL"});
    QTest::newRow("open sea") << 0.5 << -30.5 << QStringList();
    // AA00 lies at 180 W, the bottom-left square of the map.
    QTest::newRow("longitude -180") << -89.5 << -180.0 << QStringList({"CE9"});
    QTest::newRow("longitude 180 folds to -180") << -89.5 << 180.0 << QStringList({"CE9"});
    QTest::newRow("longitude 540 folds too") << -89.5 << 540.0 << QStringList({"CE9"});
    QTest::newRow("below the south pole") << -95.0 << -179.5 << QStringList({"CE9"});
    QTest::newRow("north pole, nothing there") << 90.0 << 0.0 << QStringList();
    QTest::newRow("not a number") << std::nan("") << 12.0 << QStringList();
    QTest::newRow("infinite longitude") << 41.9 << HUGE_VAL << QStringList();
  }

  void entities_at_a_point()
  {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QStringList, found);
    std::vector<Entity> const list = {
        entityOf("I", 42.82, 12.58),  entityOf("HB", 46.87, 8.12), entityOf("DL", 51.0, 10.0),
        entityOf("OE", 47.33, 13.33), entityOf("F", 46.0, 2.0),    entityOf("1A", 41.9, 12.43),
        entityOf("HV", 41.9, 12.45),  entityOf("CE9", -90, 0),     entityOf("Q9", 41.9, 12.43)};
    QStringList got;
    for (std::size_t i : dxcc_places::at(list, latitude, longitude)) {
      QVERIFY(i < list.size());
      got << QString::fromStdString(list[i].prefix);
    }
    QCOMPARE(got, found);
  }

  // The real country file reads whole: every entity with a primary prefix the
  // tables know, the biggest first.
  void built_in_country_file()
  {
    QFile file(qEnvironmentVariable("KOVA_SOURCE_DIR") + QStringLiteral("/resources/data/cty.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    auto const list = dxcc_places::entities(file.readAll().toStdString());
    QVERIFY(list.size() > 300);
    QCOMPARE(list.front().prefix, std::string("CE9"));
    int known = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      QVERIFY(list[i].prefix[0] != '*');
      if (i > 0)
        QVERIFY(list[i - 1].gridCount >= list[i].gridCount);
      known += list[i].entity >= 0;
    }
    QVERIFY(known > 300);
  }
};

QTEST_MAIN(TestDxccPlaces)
#include "tst_dxcc_places.moc"

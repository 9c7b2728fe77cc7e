// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include "core/bands.h"
#include "core/iaruregions.h"
#include "core/modes.h"

class TestBands : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void find_frequency_data()
  {
    QTest::addColumn<quint64>("frequency");
    QTest::addColumn<QString>("band");
    // The 2190m rows show both edges are inclusive and one hertz either side lies in no band.
    QTest::newRow("2190m lower edge") << 136000ull << "2190m";
    QTest::newRow("2190m upper edge") << 137000ull << "2190m";
    QTest::newRow("just above 2190m") << 137001ull << QString {};
    QTest::newRow("just below 2190m") << 135999ull << QString {};
    QTest::newRow("60m upper edge") << 5406500ull << "60m";
    QTest::newRow("20m FT8") << 14074000ull << "20m";
    QTest::newRow("between 12m and 10m") << 24995000ull << QString {};
    QTest::newRow("1.25cm") << 24100000000ull << "1.25cm";
    QTest::newRow("1mm upper edge") << 250000000000ull << "1mm";
    QTest::newRow("above 1mm") << 250000000001ull << QString {};
    QTest::newRow("zero") << 0ull << QString {};
    // Zero and the largest quint64 must find nothing rather than wrap round or match an edge.
    QTest::newRow("largest") << std::numeric_limits<quint64>::max() << QString {};
  }

  void find_frequency()
  {
    QFETCH(quint64, frequency);
    QFETCH(QString, band);
    Bands bands;
    const auto found = bands.find(frequency);
    QCOMPARE(found, band);
    // Only out-of-band rows check for null; an empty but non-null string would pass the QCOMPARE
    // yet fail here.
    if (band.isEmpty())
      QVERIFY(found.isNull());  // never the marker: callers write "OOB" themselves
  }

  void find_name_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    // Name lookup is exact: row 8 for 20m, and -1 for a capital M, for the OOB marker and for an
    // empty name.
    QTest::newRow("20m") << "20m" << 8;
    QTest::newRow("capital M") << "20M" << -1;
    QTest::newRow("marker") << "OOB" << -1;
    QTest::newRow("first") << "2190m" << 0;
    QTest::newRow("last") << "1mm" << 30;
    QTest::newRow("empty") << "" << -1;
  }

  void find_name()
  {
    QFETCH(QString, name);
    QFETCH(int, row);
    QCOMPARE(Bands {}.find(name), row);
  }

  void iterate_and_model()
  {
    Bands bands;
    QStringList names;
    // Iteration yields the band names in row order, 2190m first and 1mm last.
    for (auto it = bands.begin(); it != bands.end(); ++it)
      names << *it;
    QCOMPARE(names.size(), 31);
    QCOMPARE(names.first(), QStringLiteral("2190m"));
    QCOMPARE(names.last(), QStringLiteral("1mm"));
    QCOMPARE(bands.rowCount(), 31);
    QCOMPARE(bands.columnCount(), 3);
    // A valid index has no children, so the model is a flat table.
    QCOMPARE(bands.rowCount(bands.index(0, 0)), 0);

    // Every row's own edges lie inside it and the rows do not overlap.
    for (int row = 0; row < 31; ++row) {
      const auto lower = bands.data(bands.index(row, 1)).value<quint64>();
      const auto upper = bands.data(bands.index(row, 2)).value<quint64>();
      // Each edge read from columns 1 and 2 must map back to its own row through find(frequency),
      // and UserRole on the name column carries the lower edge.
      QCOMPARE(bands.find(lower), names.at(row));
      QCOMPARE(bands.find(upper), names.at(row));
      QCOMPARE(bands.data(bands.index(row, 0), Qt::UserRole).value<quint64>(), lower);
    }

    // An invalid index displays the OOB marker but has no edit value.
    QCOMPARE(bands.data(QModelIndex {}, Qt::DisplayRole).toString(), QStringLiteral("OOB"));
    QVERIFY(!bands.data(QModelIndex {}, Qt::EditRole).isValid());
    QCOMPARE(Bands::oob(), QStringLiteral("OOB"));
    // Rows accept drops, yet no cell is editable.
    QVERIFY(!(bands.flags(bands.index(8, 0)) & Qt::ItemIsEditable));
    QVERIFY(bands.flags(bands.index(8, 0)) & Qt::ItemIsDropEnabled);
  }

  void band_cells_data()
  {
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("edit");
    QTest::addColumn<quint64>("sort");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("header");
    QTest::newRow("name") << 0 << QVariant {QStringLiteral("20m")} << 14000000ull << "Band name"
                          << 132 << "Band";
    QTest::newRow("lower") << 1 << QVariant::fromValue(14000000ull) << 14000000ull
                           << "Lower frequency limit" << 130 << "Lower Limit";
    QTest::newRow("upper") << 2 << QVariant::fromValue(14350000ull) << 14350000ull
                           << "Upper frequency limit" << 130 << "Upper Limit";
  }

  void band_cells()
  {
    QFETCH(int, column);
    QFETCH(QVariant, edit);
    QFETCH(quint64, sort);
    QFETCH(QString, tip);
    QFETCH(int, alignment);
    QFETCH(QString, header);
    Bands bands;
    // Row 8 is 20m; edit, display and accessible text give one value, UserRole gives the lower
    // edge as sort key in every column, and tooltip and accessible description share one text.
    const auto cell = bands.index(8, column);
    QCOMPARE(bands.data(cell, Qt::EditRole), edit);
    QCOMPARE(bands.data(cell, Qt::DisplayRole), edit);
    QCOMPARE(bands.data(cell, Qt::AccessibleTextRole), edit);
    QCOMPARE(bands.data(cell, Qt::UserRole).value<quint64>(), sort);
    QCOMPARE(bands.data(cell, Qt::ToolTipRole).toString(), tip);
    QCOMPARE(bands.data(cell, Qt::AccessibleDescriptionRole).toString(), tip);
    QCOMPARE(bands.data(cell, Qt::TextAlignmentRole).toInt(), alignment);
    QCOMPARE(bands.headerData(column, Qt::Horizontal).toString(), header);
    // Row 31 is one past the last row and gives an invalid QVariant.
    QVERIFY(!bands.data(bands.index(31, column), Qt::EditRole).isValid());
    QVERIFY(!bands.data(cell, Qt::DecorationRole).isValid());
  }

  void values_by_display_name()
  {
    // Modes::value matches display names exactly; lower-case, empty and unknown names all give
    // ALL.
    QCOMPARE(Modes::value(""), Modes::ALL);
    QCOMPARE(Modes::value("ft8"), Modes::ALL);
    QCOMPARE(Modes::value("XYZ"), Modes::ALL);
    QCOMPARE(Modes::value("FT8"), Modes::FT8);
    QCOMPARE(Modes::value("MSK144"), Modes::MSK144);
    // IARURegions::value takes the display name; the short enumerator name R2 gives ALL.
    QCOMPARE(IARURegions::value("Region 2"), IARURegions::R2);
    QCOMPARE(IARURegions::value("R2"), IARURegions::ALL);
    QCOMPARE(IARURegions::value("All"), IARURegions::ALL);

    Modes modes;
    QCOMPARE(modes.rowCount(), 9);
    // Row 0 of Modes displays nothing and has the edit value 0.
    QCOMPARE(modes.data(modes.index(0, 0)).toString(), QString {});
    QCOMPARE(modes.data(modes.index(0, 0), Qt::EditRole).toInt(), 0);
    QCOMPARE(modes.data(modes.index(4, 0)).toString(), QStringLiteral("FT8"));
    QCOMPARE(modes.data(modes.index(4, 0), Qt::TextAlignmentRole).toInt(), 132);
    IARURegions regions;
    QCOMPARE(regions.rowCount(), 4);
    QCOMPARE(regions.data(regions.index(3, 0)).toString(), QStringLiteral("Region 3"));
    QCOMPARE(regions.headerData(0, Qt::Horizontal).toString(), QStringLiteral("IARU Region"));
  }

  void stream_by_name()
  {
    QByteArray bytes;
    {
      // The stream is scoped so it is destroyed before the bytes are compared.
      QDataStream out {&bytes, QIODevice::WriteOnly};
      out << IARURegions::R3 << Modes::MSK144;
    }
    // The fixed bytes pin the stream format of both enums, so any change to how they are written
    // fails here.
    QCOMPARE(bytes, QByteArray::fromHex("00000003"
                                        "523300"
                                        "00000007"
                                        "4d534b31343400"));
    QDataStream in {bytes};
    IARURegions::Region region;
    Modes::Mode mode;
    in >> region >> mode;
    QCOMPARE(region, IARURegions::R3);
    QCOMPARE(mode, Modes::MSK144);
    // enum_to_qstring gives the short enumerator name, not the display name.
    QCOMPARE(enum_to_qstring(IARURegions::R1), QStringLiteral("R1"));
    QCOMPARE(enum_to_qstring(Modes::ALL), QStringLiteral("ALL"));
  }

  // Names read from settings files or other programs' drag data.
  void read_bad_names_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("stream_ok");
    // Each row holds bytes as they might arrive from outside; region is the value expected after
    // reading, and stream_ok whether the stream keeps its Ok status.
    QTest::newRow("unknown name") << QByteArray::fromHex("00000003"
                                                         "523900")
                                  << 0 << true;
    QTest::newRow("absent name") << QByteArray::fromHex("00000000") << 0 << true;
    QTest::newRow("display name") << QByteArray::fromHex("00000009") + QByteArray("Region 1", 9)
                                  << 0 << true;
    // The count of regions is an enumerator too, but never a row.
    QTest::newRow("sentinel") << QByteArray::fromHex("00000009") + QByteArray("SENTINAL", 9) << 0
                              << true;
    QTest::newRow("no zero byte") << QByteArray::fromHex("00000002"
                                                         "5232")
                                  << 2 << true;
    // The length promises more bytes than follow, so the read must leave the stream failed.
    QTest::newRow("truncated") << QByteArray::fromHex("00000005"
                                                      "5232")
                               << 0 << false;
    QTest::newRow("no length") << QByteArray::fromHex("0000") << 0 << false;
    QTest::newRow("huge length") << QByteArray::fromHex("7fffffff"
                                                        "52320000")
                                 << 0 << false;
  }

  void read_bad_names()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(int, region);
    QFETCH(bool, stream_ok);
    QDataStream in {bytes};
    // Starting from R3, a row expecting 0 shows the read replaced the value even when the name is
    // rejected.
    IARURegions::Region value = IARURegions::R3;
    in >> value;
    QCOMPARE(static_cast<int>(value), region);
    QCOMPARE(in.status() == QDataStream::Ok, stream_ok);
  }
};

QTEST_GUILESS_MAIN(TestBands)
#include "tst_bands.moc"

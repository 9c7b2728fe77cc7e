// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>

#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/stationlist.h"

using Station = StationList::Station;
using Stations = StationList::Stations;

namespace
{
  // Builds a drag payload in frequency-list form: one streamed Item per frequency, each FT8 for
  // all regions. The caller owns the returned QMimeData, which the tests hold in a unique_ptr.
  QMimeData *frequency_drag(const QList<quint64> &frequencies)
  {
    QByteArray bytes;
    QDataStream out {&bytes, QIODevice::WriteOnly};
    for (auto f : frequencies)
      out << FrequencyList_v2::Item {f, Modes::FT8, IARURegions::ALL, true};
    auto *mime = new QMimeData;
    mime->setData(FrequencyList_v2::mime_type, bytes);
    return mime;
  }
}

class TestStationList : public QObject
{
  Q_OBJECT

  Bands m_bands;

private Q_SLOTS:
  // The default locale is set to C before any test, so text from the model does not follow the
  // machine's locale settings.
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void offset_data()
  {
    QTest::addColumn<quint64>("frequency");
    QTest::addColumn<qint64>("offset");
    // A frequency inside 6m gets the offset of the 6m row.
    QTest::newRow("6m row") << 50313000ull << qint64 {116000000};
    QTest::newRow("2m row") << 144174000ull << qint64 {0};
    // A band with no row gives 0, and so does a frequency outside every band.
    QTest::newRow("no 40m row") << 7074000ull << qint64 {0};
    QTest::newRow("out of every band") << 100ull << qint64 {0};
    // When two rows share 70cm, the first listed gives the offset (-28000000, not 5). The row with
    // an empty band is never matched.
    QTest::newRow("first of two 70cm rows") << 432174000ull << qint64 {-28000000};
  }

  void offset()
  {
    QFETCH(quint64, frequency);
    QFETCH(qint64, offset);
    StationList list {&m_bands,
                      {{"6m", 116000000, "transverter"},
                       {"2m", 0, ""},
                       {"70cm", -28000000, "a"},
                       {"70cm", 5, "b"},
                       {"", 77, "junk"}}};
    QCOMPARE(list.offset(frequency), offset);
  }

  void edits()
  {
    StationList list {&m_bands, {{"6m", 0, "yagi"}}};
    auto *model = list.sourceModel();
    QSignalSpy changed {model, &QAbstractItemModel::dataChanged};
    // The band column accepts only band names as written, so "6M" and "OOB" are refused. Writing
    // the unchanged "6m" still returns true and sends dataChanged, which is why three calls leave
    // one signal.
    QVERIFY(!model->setData(model->index(0, 0), "6M"));
    QVERIFY(!model->setData(model->index(0, 0), "OOB"));
    QVERIFY(model->setData(model->index(0, 0), "6m"));  // reported even though unchanged
    QCOMPARE(changed.count(), 1);
    // Unlike the band column, the offset column returns false when the value is unchanged.
    QVERIFY(model->setData(model->index(0, 1), QVariant::fromValue<qint64>(-116000000)));
    QVERIFY(!model->setData(model->index(0, 1), QVariant::fromValue<qint64>(-116000000)));
    QVERIFY(!model->setData(model->index(0, 1), "abc"));  // no number: refused, offset kept
    QCOMPARE(list.station_list().at(0).offset, qint64 {-116000000});
    QVERIFY(model->setData(model->index(0, 2), "dipole"));
    QCOMPARE(list.station_list(), (Stations {{"6m", -116000000, "dipole"}}));

    const QChar nbsp {0x00a0};
    // The offset is shown in MHz with a no-break space between digit groups: -116000000 becomes
    // "-116.000 000 MHz".
    QCOMPARE(model->data(model->index(0, 1)).toString(),
             QStringLiteral("-116.000") + nbsp + QStringLiteral("000 MHz"));
    // 129 is Qt::AlignLeft | Qt::AlignVCenter.
    QCOMPARE(model->data(model->index(0, 2), Qt::TextAlignmentRole).toInt(), 129);
    // The description column can be dragged; the offset column cannot.
    QVERIFY(model->flags(model->index(0, 2)) & Qt::ItemIsDragEnabled);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsDragEnabled));
  }

  void add_remove_and_rows()
  {
    StationList list {&m_bands};
    // add() returns an invalid index for an exact duplicate. The same band and offset with another
    // description counts as a new station.
    QVERIFY(list.add({"20m", 0, "vertical"}).isValid());
    QVERIFY(!list.add({"20m", 0, "vertical"}).isValid());
    QVERIFY(list.add({"20m", 0, "beam"}).isValid());
    QVERIFY(list.remove({"20m", 0, "vertical"}));
    // remove() needs all three fields to match; offset 1 differs from the stored 0, so nothing is
    // removed.
    QVERIFY(!list.remove({"20m", 1, "beam"}));
    QCOMPARE(list.station_list(), (Stations {{"20m", 0, "beam"}}));

    auto *model = list.sourceModel();
    QSignalSpy about {model, &QAbstractItemModel::rowsAboutToBeRemoved};
    // Each refusal covers one case: a negative row, a span past the one row, an overflowing count,
    // and a row used as parent. The spy staying at zero shows none of them announced anything.
    QVERIFY(!model->removeRows(-1, 1));
    QVERIFY(!model->removeRows(0, 2));
    QVERIFY(!model->removeRows(1, INT_MAX));
    QVERIFY(!model->removeRows(0, 1, model->index(0, 0)));
    QCOMPARE(about.count(), 0);
    // Inserting at row 1 of 1 appends default-constructed stations.
    QVERIFY(model->insertRows(1, 2));
    QCOMPARE(list.station_list().at(2), Station {});
    // Indexes may name any column, and two in row 1 count as one row. Rows 1 and 2 go, leaving the
    // original station.
    QVERIFY(list.removeDisjointRows({list.index(1, 0), list.index(1, 1), list.index(2, 2)}));
    QCOMPARE(list.station_list(), (Stations {{"20m", 0, "beam"}}));
  }

  void drop_frequencies()
  {
    StationList list {&m_bands, {{"20m", 0, "beam"}}};
    std::unique_ptr<QMimeData> mime {frequency_drag({14074000, 14076000, 7074000})};
    // Both 14074000 and 14076000 fall in 20m, which already has a row, so only a 40m row is added.
    // It gets offset 0 and a null description.
    QVERIFY(list.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, QModelIndex {}));
    QCOMPARE(list.station_list(), (Stations {{"20m", 0, "beam"}, {"40m", 0, QString {}}}));

    // A frequency outside every band has no band to give a row to.
    mime.reset(frequency_drag({11000000, 50313000, 100}));
    // Of 11000000, 50313000 and 100, only 50313000 has a band, so only 6m is added. offset() then
    // returns 0 for 11000000.
    QVERIFY(list.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, QModelIndex {}));
    QCOMPARE(list.station_list(),
             (Stations {{"20m", 0, "beam"}, {"40m", 0, QString {}}, {"6m", 0, QString {}}}));
    QCOMPARE(list.offset(11000000), qint64 {0});

    mime.reset(new QMimeData);
    mime->setText("20m");
    // Plain text is not a format the list accepts, so the drop fails. An IgnoreAction drop reports
    // success whatever the data.
    QVERIFY(!list.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, QModelIndex {}));
    QVERIFY(list.dropMimeData(mime.get(), Qt::IgnoreAction, -1, -1, QModelIndex {}));
  }

  // Drag data may come from any program.
  void drop_damaged_frequencies()
  {
    QByteArray bytes;
    {
      // The stream lives in its own scope, so writing is finished before the bytes are cut.
      QDataStream out {&bytes, QIODevice::WriteOnly};
      out << FrequencyList_v2::Item {7074000, Modes::FT8, IARURegions::ALL, true};
      out << FrequencyList_v2::Item {14074000, Modes::FT8, IARURegions::ALL, true};
    }
    // The first record still gives a 40m row, the damaged one adds nothing, and the drop as a
    // whole still returns true.
    bytes.chop(3);  // inside the second record's region name
    QMimeData mime;
    mime.setData(FrequencyList_v2::mime_type, bytes);
    StationList list {&m_bands};
    QVERIFY(list.dropMimeData(&mime, Qt::CopyAction, -1, -1, QModelIndex {}));
    QCOMPARE(list.station_list(), (Stations {{"40m", 0, QString {}}}));
  }

  void drag_and_drop_descriptions()
  {
    StationList source {&m_bands, {{"20m", 0, "beam"}, {"40m", 0, "dipole"}, {"6m", 0, "yagi"}}};
    // The payload carries the descriptions of rows 0 and 2, "beam" then "yagi", in that order.
    std::unique_ptr<QMimeData> mime {source.mimeData({source.index(0, 2), source.index(2, 2)})};
    QCOMPARE(source.mimeTypes(), (QStringList {"application/tarn.antenna-descriptions",
                                               "application/tarn.Frequencies"}));

    StationList target {&m_bands, {{"2m", 0, "x"}, {"70cm", 0, "y"}}};
    // Dropping on the description cell of row 1 writes descriptions from that row down. Only
    // "beam" fits, and no row is added for "yagi".
    QVERIFY(target.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, target.index(1, 2)));
    QCOMPARE(target.station_list(), (Stations {{"2m", 0, "x"}, {"70cm", 0, "beam"}}));
    // Dropped on row 0, the two descriptions fill rows 0 and 1 in order.
    QVERIFY(target.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, target.index(0, 2)));
    QCOMPARE(target.station_list(), (Stations {{"2m", 0, "beam"}, {"70cm", 0, "yagi"}}));
    // Descriptions dropped elsewhere than the description column are not frequencies.
    QVERIFY(!target.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, target.index(0, 0)));
  }

  void sort_by_band()
  {
    // Sorting by the band column follows the order of the bands, not text order, which would put
    // "160m" first.
    StationList list {&m_bands, {{"6m", 0, ""}, {"160m", 0, ""}, {"2190m", 0, ""}}};
    list.sort(StationList::band_column);
    QStringList order;
    for (int row = 0; row < list.rowCount(); ++row)
      order << list.data(list.index(row, 0)).toString();
    QCOMPARE(order, (QStringList {"2190m", "160m", "6m"}));
  }

  void debug_form()
  {
    QString text;
    // QDebug writes into the QString, and trimmed() removes the spacing QDebug adds.
    QDebug {&text} << Station {"6m", -116000000, "transverter"};
    QCOMPARE(text.trimmed(), QStringLiteral("Station(6m, -116000000, transverter)"));
  }

  void stream()
  {
    // The second station has a null description, and the round trip must keep it null rather than
    // empty.
    const Stations stations {{"6m", 116000000, "transverter"}, {"2m", -5, QString {}}};
    QByteArray bytes;
    {
      QDataStream out {&bytes, QIODevice::WriteOnly};
      out << stations;
    }
    Stations back;
    {
      QDataStream in {bytes};
      in >> back;
      QCOMPARE(in.status(), QDataStream::Ok);
    }
    QCOMPARE(back, stations);
    QVERIFY(back.at(1).antenna_description.isNull());

    // Cut inside the second station: the first is kept, the stream says so.
    QDataStream in {bytes.left(bytes.size() - 6)};
    in >> back;
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(back, stations.mid(0, 1));
  }
};

QTEST_GUILESS_MAIN(TestStationList)
#include "tst_stationlist.moc"

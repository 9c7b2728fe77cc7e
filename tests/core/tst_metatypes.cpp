// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDataStream>
#include <QItemEditorFactory>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QtTest>

#include "core/frequencydeltalineedit.h"
#include "core/frequencylineedit.h"
#include "core/frequencylist.h"
#include "core/metatypes.h"
#include "core/stationlist.h"

namespace
{
  // Serialises a QVariant the way a QDataStream writes it, so tests can look inside the stored
  // bytes and compare two variants byte for byte.
  QByteArray variant_bytes(const QVariant &value)
  {
    QByteArray bytes;
    QDataStream out {&bytes, QIODevice::WriteOnly};
    out << value;
    return bytes;
  }
}

class TestMetaTypes : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void initTestCase()
  {
    // Registration runs once, before any test function, because every name lookup and every
    // streamed variant below depends on it.
    register_core_types();
    register_core_types();  // a second call changes nothing
  }

  // Each row pairs a registered name with the type id it must resolve to; Frequency and
  // FrequencyDelta are expected to resolve to the built-in ULongLong and LongLong ids rather than
  // to new user types.
  void names_data()
  {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("Frequency") << QByteArray {"Frequency"} << int {QMetaType::ULongLong};
    QTest::newRow("FrequencyDelta") << QByteArray {"FrequencyDelta"} << int {QMetaType::LongLong};
    QTest::newRow("Frequencies") << QByteArray {"Frequencies"} << qMetaTypeId<Radio::Frequencies>();
    QTest::newRow("Item_v2") << QByteArray {"Item_v2"} << qMetaTypeId<FrequencyList_v2::Item>();
    QTest::newRow("FrequencyItems_v2")
        << QByteArray {"FrequencyItems_v2"} << qMetaTypeId<FrequencyList_v2::FrequencyItems>();
    QTest::newRow("Item") << QByteArray {"Item"} << qMetaTypeId<FrequencyList::Item>();
    QTest::newRow("FrequencyItems")
        << QByteArray {"FrequencyItems"} << qMetaTypeId<FrequencyList::FrequencyItems>();
    QTest::newRow("Station") << QByteArray {"Station"} << qMetaTypeId<StationList::Station>();
    QTest::newRow("Stations") << QByteArray {"Stations"} << qMetaTypeId<StationList::Stations>();
    QTest::newRow("IARURegions::Region")
        << QByteArray {"IARURegions::Region"} << qMetaTypeId<IARURegions::Region>();
  }

  void names()
  {
    QFETCH(QByteArray, name);
    QFETCH(int, type);
    // QMetaType::type gives UnknownType (0) for a name that was never registered, so a missing
    // registration fails the comparison instead of passing.
    QCOMPARE(QMetaType::type(name.constData()), type);
  }

  // The settings file holds the program's own types by name.
  void settings_round_trip()
  {
    // The temporary directory and the INI file inside it are removed when dir goes out of scope at
    // the end of the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto path = dir.filePath("KOVA.ini");
    // Every list holds two entries, so a lost element or a swapped order shows up in the
    // comparisons below.
    const StationList::Stations stations {{"6m", 116000000, "transverter"}, {"2m", 0, "yagi"}};
    const FrequencyList_v2::FrequencyItems items {
        {14074000, Modes::FT8, IARURegions::ALL, true},
        {50260000, Modes::MSK144, IARURegions::R2, false}};
    const Radio::Frequencies frequencies {7074000, 14074000};
    {
      // The writer lives in its own scope: its destructor writes the file before the second
      // QSettings opens the same path to read the values back.
      QSettings settings {path, QSettings::IniFormat};
      settings.setValue("Stations", QVariant::fromValue(stations));
      settings.setValue("FrequenciesForModes", QVariant::fromValue(items));
      settings.setValue("Region", QVariant::fromValue(IARURegions::R2));
      settings.setValue("Frequencies", QVariant::fromValue(frequencies));
    }
    QSettings settings {path, QSettings::IniFormat};
    QCOMPARE(settings.value("Stations").value<StationList::Stations>(), stations);
    QCOMPARE(settings.value("FrequenciesForModes").value<FrequencyList_v2::FrequencyItems>(),
             items);
    QCOMPARE(settings.value("Region").value<IARURegions::Region>(), IARURegions::R2);
    QCOMPARE(settings.value("Frequencies").value<Radio::Frequencies>(), frequencies);

    // The raw INI text must carry the qualified type names, since that name is what maps a stored
    // value back to a registered type when it is read.
    QFile file {path};
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto text = file.readAll();
    QVERIFY(text.contains("StationList::Stations"));
    QVERIFY(text.contains("FrequencyList_v2::FrequencyItems"));
  }

  void variant_stream_names_the_type()
  {
    // A user type inside a streamed QVariant is written with its type name, so the bytes must
    // contain the declared qualified name.
    const auto bytes = variant_bytes(QVariant::fromValue(StationList::Stations {{"6m", 0, ""}}));
    QVERIFY(bytes.contains(QByteArray {"StationList::Stations"}));
    // Other types travel under their declared names too.
    QVERIFY(
        variant_bytes(QVariant::fromValue(Radio::Frequencies {1})).contains("Radio::Frequencies"));
    QVERIFY(variant_bytes(QVariant::fromValue(FrequencyList_v2::Item {}))
                .contains("FrequencyList_v2::Item"));
    QVERIFY(variant_bytes(QVariant::fromValue(FrequencyList::FrequencyItems {}))
                .contains("FrequencyList::FrequencyItems"));
    QVERIFY(variant_bytes(QVariant::fromValue(StationList::Station {}))
                .contains("StationList::Station"));
    // The region is checked against a fixed tail of the stream, which pins the exact bytes a
    // stored region ends with.
    const auto region = variant_bytes(QVariant::fromValue(IARURegions::R2));
    QVERIFY(region.endsWith(QByteArray::fromHex("00000003"
                                                "523200")));
  }

  // Stored lists come from a file the operator may have damaged: what is
  // readable is kept, and a junk count is not reserved up front.
  void damaged_stored_list_data()
  {
    // record_size is the number of bytes one element takes in the stream; each row stores exactly
    // two elements.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("record_size");
    QTest::newRow("Frequencies") << QVariant::fromValue(Radio::Frequencies {7074000, 14074000})
                                 << 8;
    QTest::newRow("FrequencyItems_v2") << QVariant::fromValue(FrequencyList_v2::FrequencyItems {
                                              {7074000, Modes::FT8, IARURegions::ALL, true},
                                              {14074000, Modes::FT8, IARURegions::ALL, true}})
                                       << 25;
    // Each station contributes 4+4+8+4+4 = 24 bytes: a 4-byte length plus 4 bytes of text for each
    // two-character string, and 8 bytes for the number.
    QTest::newRow("Stations") << QVariant::fromValue(
                                     StationList::Stations {{"6m", 1, "ab"}, {"2m", 2, "cd"}})
                              << 4 + 4 + 8 + 4 + 4;
  }

  void damaged_stored_list()
  {
    QFETCH(QVariant, stored);
    QFETCH(int, record_size);
    const auto bytes = variant_bytes(stored);
    // The 4-byte element count sits just before the two records at the end; for Frequencies,
    // record_size 8 puts it at size - 16 - 4 = size - 20.
    const int count_at = bytes.size() - 2 * record_size - 4;

    auto junk_count = bytes;
    // The count is overwritten with the largest positive 32-bit value; reading must still give
    // back exactly the stored elements, so re-serialising yields the original bytes.
    junk_count.replace(count_at, 4, QByteArray::fromHex("7fffffff"));
    QDataStream in {junk_count};
    QVariant value;
    in >> value;
    QCOMPARE(variant_bytes(value), bytes);

    // Dropping the last 3 bytes cuts into the second record, so only the first element can be
    // read; the value must keep its type and hold one element.
    QDataStream cut {bytes.left(bytes.size() - 3)};
    cut >> value;
    QCOMPARE(value.userType(), stored.userType());
    QVariantList first;
    // QSequentialIterable walks any registered container without naming its element type, so one
    // loop serves all three rows.
    for (const auto &v : value.value<QSequentialIterable>())
      first << v;
    QCOMPARE(first.size(), 1);
  }

  void item_editors()
  {
    // Column 0 holds a Frequency, column 1 a negative FrequencyDelta, and column 2 a plain int,
    // which covers the fallback editor.
    QStandardItemModel model {1, 3};
    model.setData(model.index(0, 0), QVariant::fromValue<Radio::Frequency>(14074000));
    model.setData(model.index(0, 1), QVariant::fromValue<Radio::FrequencyDelta>(-116000000));
    model.setData(model.index(0, 2), 5);
    QStyledItemDelegate delegate;
    // With the program's factory installed, the editor the delegate creates is chosen by the type
    // of the value stored at the index.
    delegate.setItemEditorFactory(item_editor_factory());
    QWidget parent;

    // editor is declared after parent, so it is destroyed first; each reset deletes the previous
    // editor before the next one is created.
    std::unique_ptr<QWidget> editor {delegate.createEditor(&parent, {}, model.index(0, 0))};
    auto *frequency = qobject_cast<FrequencyLineEdit *>(editor.get());
    QVERIFY(frequency);
    delegate.setEditorData(frequency, model.index(0, 0));
    // 14074000 Hz is shown in MHz with six decimals.
    QCOMPARE(frequency->text(), QStringLiteral("14.074000"));
    frequency->setText("14.080");
    // "14.080" is read as MHz and stored as 14080000 Hz.
    delegate.setModelData(frequency, &model, model.index(0, 0));
    QCOMPARE(model.data(model.index(0, 0)).value<Radio::Frequency>(), Radio::Frequency {14080000});

    editor.reset(delegate.createEditor(&parent, {}, model.index(0, 1)));
    auto *offset = qobject_cast<FrequencyDeltaLineEdit *>(editor.get());
    QVERIFY(offset);
    delegate.setEditorData(offset, model.index(0, 1));
    // The negative offset must reach the delta editor with its sign intact.
    QCOMPARE(offset->frequency_delta(), Radio::FrequencyDelta {-116000000});

    editor.reset(delegate.createEditor(&parent, {}, model.index(0, 2)));
    QVERIFY(qobject_cast<QSpinBox *>(editor.get()));  // other types: the platform's editors
  }
};

QTEST_MAIN(TestMetaTypes)
#include "tst_metatypes.moc"

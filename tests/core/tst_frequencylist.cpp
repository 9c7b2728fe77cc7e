// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>

#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "core/bands.h"
#include "core/defaultfrequencies.h"
#include "core/frequencylist.h"

using Item = FrequencyList_v2::Item;
using Items = FrequencyList_v2::FrequencyItems;

namespace
{
  // Tests the frequency list model and its item type. The tests cover the built-in default rows
  // for each mode, the binary stream form and debug form of an item, and the reading of cut or
  // corrupted streams. They also cover picking the best working frequency for a dial frequency or
  // band name, the region and mode filters, display columns, edits through the source model,
  // adding, merging, removing and reordering rows, seeding and restoring rows for a mode, and drag
  // data. Most tests build a fresh FrequencyList_v2 over the shared m_bands table and fill it from
  // the defaults or from a literal list. The two helpers produce reference stream bytes and the
  // frequencies that a filtered list exposes.
  QByteArray stream_bytes(const Items &items, bool with_count)
  {
    QByteArray bytes;
    QDataStream out {&bytes, QIODevice::WriteOnly};
    // With the count, the list operator writes a leading 32-bit row count before the items.
    // Without it, the items are written back to back, which is the layout drag_data expects in
    // mime data.
    if (with_count)
      out << items;
    else
      for (const auto &item : items)
        out << item;
    return bytes;
  }

  // Iterating the list yields only the rows its current filter lets through, in list order; the
  // filters test relies on this.
  QList<quint64> shown_frequencies(const FrequencyList_v2 &list)
  {
    QList<quint64> result;
    for (const auto &item : list)
      result << item.frequency;
    return result;
  }
}

class TestFrequencyList : public QObject
{
  Q_OBJECT

  Bands m_bands;

private Q_SLOTS:
  // The C locale keeps the full stop in the display strings compared below.
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // Each mode's built-in rows in table order, written as the frequency, the
  // region unless ALL, and "no" for a row that is not preferred.
  void default_rows_per_mode_data()
  {
    QTest::addColumn<Modes::Mode>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("rows");
    // The counts of all modes add up to 135, the size of the whole default list checked in
    // default_list_shape.
    QTest::newRow("FT8") << Modes::FT8 << 36
                         << QStringList {
                                "1810000 R1",     "1840000",     "1908000 R1",  "3567000 no",
                                "3573000",        "3585000 no",  "5126000 no",  "5357000",
                                "5362000 no",     "7056000 no",  "7071000 no",  "7074000",
                                "7080000 no",     "10131000 no", "10133000 no", "10136000",
                                "10143000 no",    "14071000 no", "14074000",    "14090000 no",
                                "18095000 no",    "18100000",    "21074000",    "21091000 no",
                                "24911000 no",    "24915000",    "28074000",    "28095000 no",
                                "40680000 R1",    "50310000 no", "50313000",    "50323000",
                                "70100000 R1 no", "70154000 R1", "144174000",   "432174000"};
    QTest::newRow("JT65") << Modes::JT65 << 26
                          << QStringList {
                                 "136130",      "474200",       "1838000",    "3570000",
                                 "5357000",     "7076000",      "10138000",   "14076000",
                                 "18102000",    "21076000",     "24917000",   "28076000",
                                 "50276000 R2", "50276000 R3",  "50310000",   "70102000 R1",
                                 "144120000",   "222065000 R2", "432065000",  "902065000 R2",
                                 "1296065000",  "2301065000",   "2304065000", "2320065000",
                                 "3400065000",  "5760065000"};
    QTest::newRow("WSPR") << Modes::WSPR << 18
                          << QStringList {"136000",      "474200",      "1836600",     "3568600",
                                          "5287200",     "7038600",     "10138700",    "14095600",
                                          "18104600",    "21094600",    "24924600",    "28124600",
                                          "50293000 R2", "50293000 R3", "70091000 R1", "144489000",
                                          "432300000",   "1296500000"};
    QTest::newRow("JT9") << Modes::JT9 << 13
                         << QStringList {"136130",     "474200",   "1839000",  "3572000",
                                         "7078000",    "10140000", "14078000", "18104000",
                                         "21078000",   "24919000", "28078000", "50312000",
                                         "70104000 R1"};
    QTest::newRow("T10") << Modes::T10 << 13
                         << QStringList {"136130",   "474200",   "1839500",  "3572500",  "5357500",
                                         "7079000",  "10141000", "14079000", "18105000", "21079000",
                                         "24920000", "28079000", "50312500"};
    QTest::newRow("FT2") << Modes::FT2 << 11
                         << QStringList {"1843000",  "3578000",  "5360000",  "7052000",
                                         "10144000", "14084000", "18108000", "21144000",
                                         "24923000", "28184000", "50320000"};
    QTest::newRow("FT4") << Modes::FT4 << 11
                         << QStringList {"3575000",  "3568000 R3", "7047500",  "10140000",
                                         "14080000", "18104000",   "21140000", "24919000",
                                         "28180000", "50318000",   "144170000"};
    QTest::newRow("MSK144") << Modes::MSK144 << 7
                            << QStringList {"50380000 R1", "50260000 R2",  "50260000 R3",
                                            "70230000 R1", "144360000 R1", "144150000 R2",
                                            "432360000"};
    // ALL has no built-in rows of its own.
    QTest::newRow("ALL") << Modes::ALL << 0 << QStringList {};
  }

  void default_rows_per_mode()
  {
    QFETCH(Modes::Mode, mode);
    QFETCH(int, count);
    QFETCH(QStringList, rows);
    // default_rows is static and reads the built-in table, not a model.
    const auto defaults = FrequencyList_v2::default_rows(mode);
    QCOMPARE(defaults.size(), count);
    QStringList texts;
    for (const auto &item : defaults) {
      QString text = QString::number(item.frequency);
      // Builds the same short text form as the data rows, so a mismatch points at the row that
      // differs.
      if (item.region != IARURegions::ALL)
        text += ' ' + enum_to_qstring(item.region);
      if (!item.preferred)
        text += QStringLiteral(" no");
      texts << text;
      // Every row returned must carry the requested mode.
      QCOMPARE(item.mode, mode);
    }
    QCOMPARE(texts, rows);
  }

  // Every default row must lie in some band. Only FT8 rows may be non-preferred, and there are 18
  // of them, matching the "no" marks above. Exactly 21 rows are tied to one region: 5 FT8, 5 JT65,
  // 3 WSPR, 1 JT9, 1 FT4 and 6 MSK144.
  void default_list_shape()
  {
    const auto &list = default_frequency_list();
    QCOMPARE(list.size(), 135);
    int not_preferred = 0, one_region = 0;
    for (int i = 0; i < list.size(); ++i) {
      const auto &item = list.at(i);
      QVERIFY2(!m_bands.find(item.frequency).isEmpty(),
               qPrintable(QString::number(item.frequency)));
      if (!item.preferred) {
        ++not_preferred;
        QCOMPARE(item.mode, Modes::FT8);
      }
      if (item.region != IARURegions::ALL)
        ++one_region;
      // The two 50,276,000 Hz JT65 rows differ only in region, so this check needs same_row to
      // tell regions apart.
      for (int j = 0; j < i; ++j)
        QVERIFY(!list.at(j).same_row(item));
    }
    QCOMPARE(not_preferred, 18);
    QCOMPARE(one_region, 21);
    // Extra parentheses stop the commas inside the braces from splitting the macro arguments.
    QCOMPARE(list.first(), (Item {136000, Modes::WSPR, IARURegions::ALL, true}));
    QCOMPARE(list.last(), (Item {5760065000ull, Modes::JT65, IARURegions::ALL, true}));

    // The MSK144 rows are written as full items, so this compares whole items with operator==
    // rather than the text form.
    const Items msk144 {
        {50380000, Modes::MSK144, IARURegions::R1, true},
        {50260000, Modes::MSK144, IARURegions::R2, true},
        {50260000, Modes::MSK144, IARURegions::R3, true},
        {70230000, Modes::MSK144, IARURegions::R1, true},
        {144360000, Modes::MSK144, IARURegions::R1, true},
        {144150000, Modes::MSK144, IARURegions::R2, true},
        {432360000, Modes::MSK144, IARURegions::ALL, true},
    };
    QCOMPARE(FrequencyList_v2::default_rows(Modes::MSK144), msk144);
  }

  // Pins the exact serialized layout of one item against a fixed byte string. It then round-trips
  // a counted list of two items that differ in every field.
  void item_stream_bytes()
  {
    const Item item {14074000, Modes::FT8, IARURegions::ALL, true};
    const auto bytes = stream_bytes({item}, false);
    QCOMPARE(bytes, QByteArray::fromHex("0000000000d6c090"
                                        "00000004"
                                        "46543800"
                                        "00000004"
                                        "414c4c00"
                                        "01"));

    Items back;
    QDataStream in {stream_bytes({item, {7074000, Modes::FT4, IARURegions::R2, false}}, true)};
    in >> back;
    // The stream must read both items completely, with nothing left in an error state.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back, (Items {item, {7074000, Modes::FT4, IARURegions::R2, false}}));

    // The older record: frequency and mode only.
    QByteArray old;
    {
      // The stream lives in its own scope, so it is finished with the byte array before old is
      // compared.
      QDataStream out {&old, QIODevice::WriteOnly};
      out << FrequencyList::Item {14074000, Modes::JT9};
    }
    QCOMPARE(old, QByteArray::fromHex("0000000000d6c090"
                                      "00000004"
                                      "4a543900"));
  }

  // The debug form prints frequency, region, mode and flag in that order, which is not the
  // constructor's order of frequency, mode, region and flag.
  void debug_form()
  {
    QString text;
    QDebug {&text} << Item {14074000, Modes::FT8, IARURegions::R2, true};
    // trimmed drops the space that QDebug appends after the last value.
    QCOMPARE(text.trimmed(), QStringLiteral("FrequencyItem(14074000, IARURegions::R2, FT8, true)"));
  }

  // Stored lists come from the settings file, drag data from anywhere.
  void read_damaged_list_data()
  {
    const Item a {14074000, Modes::FT8, IARURegions::ALL, true};
    const Item b {7074000, Modes::FT8, IARURegions::R1, false};
    const auto whole = stream_bytes({a, b}, true);
    // One record without a count gives the byte offsets used below; the extra 4 bytes in each
    // offset skip the list's leading count.
    const auto one_record = stream_bytes({a}, false).size();

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Items>("expected");
    // A cut 10 bytes into the second record must keep the first, complete record.
    QTest::newRow("cut in second item") << whole.left(4 + one_record + 10) << Items {a};
    // Nine bytes hold the count and only part of the first record, so nothing is kept.
    QTest::newRow("cut in first item") << whole.left(4 + 5) << Items {};
    // A count far above the records present, or all ones, must still yield both complete records
    // while the stream reports an error.
    QTest::newRow("count larger than data")
        << QByteArray::fromHex("7fffffff") + whole.mid(4) << Items {a, b};
    QTest::newRow("count of all ones")
        << QByteArray::fromHex("ffffffff") + whole.mid(4) << Items {a, b};
    // With no bytes at all even the count cannot be read, so the list ends up empty.
    QTest::newRow("no count") << QByteArray {} << Items {};
    auto corrupt = whole;
    corrupt.replace(4 + one_record + 8, 4,
                    QByteArray::fromHex("00ffffff"));  // second mode name length
    QTest::newRow("junk name length") << corrupt << Items {a};
  }

  void read_damaged_list()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(Items, expected);
    // The list starts with a sentinel row, which proves the reader replaces the target rather than
    // appending to it or leaving it as it was.
    Items list {{1, Modes::ALL, IARURegions::ALL, false}};
    QDataStream in {bytes};
    in >> list;
    // Every row of this table is damaged, cut short or empty, so the stream must end in an error
    // state.
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(list, expected);
  }

  // Within a band, a preferred row beats a nearer non-preferred one. 14,072,000 Hz is 1,000 Hz
  // from the non-preferred 14,071,000 Hz but 2,000 Hz from the preferred 14,074,000 Hz, and the
  // preferred row is chosen. An exact hit is kept even when it is not preferred. A dial outside
  // every band, or in a band with no FT8 row, gives -1.
  void best_working_frequency_data()
  {
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<quint64>("chosen");
    QTest::newRow("preferred beats nearer") << 14072000ull << 14074000ull;
    QTest::newRow("above the preferred") << 14085000ull << 14074000ull;
    QTest::newRow("exact match, not preferred") << 14071000ull << 14071000ull;
    QTest::newRow("out of every band") << 100000ull << 0ull;
    // 146,000,000 Hz still counts as 2m and picks 144,174,000 Hz, the only FT8 row there,
    // 1,826,000 Hz below it.
    QTest::newRow("top of 2m") << 146000000ull << 144174000ull;
    QTest::newRow("band with no row at all") << 24100000000ull << 0ull;
  }

  void best_working_frequency()
  {
    QFETCH(quint64, dial);
    QFETCH(quint64, chosen);
    FrequencyList_v2 list {&m_bands};
    list.reset_to_defaults();
    list.filter(IARURegions::ALL, Modes::FT8);
    // The row index refers to the filtered list, so the chosen frequency is read back through the
    // list and not from the stored items.
    const int row = list.best_working_frequency(dial);
    if (!chosen)
      QCOMPARE(row, -1);
    else {
      QVERIFY(row >= 0);
      QCOMPARE(list.data(list.index(row, FrequencyList_v2::frequency_column), Qt::EditRole)
                   .value<quint64>(),
               chosen);
    }
  }

  // A hand-made list fixes the choice rules. Looked up by band name, only preferred rows count:
  // "40m" has only a non-preferred row and gives -1, while "20m" gives the first preferred 20m row
  // in list order. After sorting by frequency the order is 7,074,000, 14,060,000, 14,070,000,
  // 14,080,000 Hz, so row 1 is 14,060,000 Hz.
  void best_working_frequency_ties_and_bands()
  {
    FrequencyList_v2 list {&m_bands};
    list.frequency_list({{14070000, Modes::FT8, IARURegions::ALL, false},
                         {14080000, Modes::FT8, IARURegions::ALL, true},
                         {14060000, Modes::FT8, IARURegions::ALL, true},
                         {7074000, Modes::FT8, IARURegions::ALL, false}});
    // The exact match wins even though its row is not preferred.
    QCOMPARE(list.best_working_frequency(14070000ull), 0);
    QCOMPARE(list.best_working_frequency(14071000ull),
             1);  // equally near preferred rows: first wins
    QCOMPARE(list.best_working_frequency(7000000ull), 3);  // no preferred row: the nearest
    QCOMPARE(list.best_working_frequency(QStringLiteral("20m")), 1);
    QCOMPARE(list.best_working_frequency(QStringLiteral("40m")), -1);
    QCOMPARE(list.best_working_frequency(QString {}), -1);
    list.sort(FrequencyList_v2::frequency_column);
    QCOMPARE(list.best_working_frequency(QStringLiteral("20m")),
             1);  // 14,060,000 Hz now comes first
    // find looks up an exact frequency and returns end() when no row matches.
    QCOMPARE(list.find(14080000)->frequency, 14080000ull);
    QVERIFY(list.find(14080001) == list.end());
  }

  // Region 2 hides the R1 rows at 1,810,000 and 1,908,000 Hz but keeps rows for ALL regions.
  // Within 20m it shows 14,071,000, 14,074,000 and 14,090,000 Hz in table order, preferred or not.
  void filters()
  {
    FrequencyList_v2 list {&m_bands};
    list.reset_to_defaults();
    list.filter(IARURegions::R2, Modes::FT8);
    auto shown = shown_frequencies(list);
    QVERIFY(!shown.contains(1810000ull));
    QVERIFY(!shown.contains(1908000ull));
    QVERIFY(shown.contains(1840000ull));
    QList<quint64> twenty;
    std::copy_if(shown.cbegin(), shown.cend(), std::back_inserter(twenty),
                 [](quint64 f) { return f >= 14000000 && f <= 14350000; });
    QCOMPARE(twenty, (QList<quint64> {14071000, 14074000, 14090000}));
    for (const auto &item : list) {
      QCOMPARE(item.mode, Modes::FT8);
      QVERIFY(item.region != IARURegions::R1 && item.region != IARURegions::R3);
    }
    list.filter(IARURegions::R1, Modes::FT8);
    QVERIFY(shown_frequencies(list).contains(1810000ull));
    // filtered_bands must include 8m once the Region 1 rows are shown.
    QVERIFY(list.filtered_bands().contains(QStringLiteral("8m")));

    // Setting both region and mode to ALL lifts the filter, so all 135 default rows are shown.
    list.filter(IARURegions::ALL, Modes::ALL);
    QCOMPARE(list.rowCount(), 135);

    // all_bands: any one of the conditions lets a row count.
    list.frequency_list({{50313000, Modes::FT8, IARURegions::R1, true},
                         {14095600, Modes::WSPR, IARURegions::R2, true},
                         {7074000, Modes::FT8, IARURegions::R2, true}});
    // With R1 and WSPR, 6m counts through its R1 row and 20m through its WSPR row. The 40m row is
    // FT8 in Region 2, so it counts only once the region is ALL.
    QCOMPARE(list.all_bands(IARURegions::R1, Modes::WSPR), (QSet<QString> {"6m", "20m"}));
    QCOMPARE(list.all_bands(IARURegions::ALL, Modes::WSPR), (QSet<QString> {"6m", "20m", "40m"}));
  }

  // Column 3 shows the frequency with a star for preferred rows, a no-break space among the
  // decimals, the unit and the band, while its edit role is the plain six-decimal MHz text. Column
  // 4 joins the frequency and the mode. A non-preferred row starts with a space instead of the
  // star, and an 11 MHz row shows OOB.
  void display_columns()
  {
    FrequencyList_v2 list {&m_bands};
    list.frequency_list({{14074000, Modes::FT8, IARURegions::ALL, true},
                         {11000000, Modes::FT4, IARURegions::R1, false}});
    const QChar nbsp {0x00a0};
    QCOMPARE(list.data(list.index(0, 3)).toString(),
             QStringLiteral("*14.074") + nbsp + QStringLiteral("000 MHz (20m)"));
    QCOMPARE(list.data(list.index(0, 3), Qt::EditRole).toString(), QStringLiteral("14.074000"));
    QCOMPARE(list.data(list.index(0, 4)).toString(), QStringLiteral("*14.074000 FT8"));
    QCOMPARE(list.data(list.index(1, 2)).toString(),
             QStringLiteral(" 11.000") + nbsp + QStringLiteral("000 MHz (OOB)"));
    // Column 0 displays the region as text.
    QCOMPARE(list.data(list.index(1, 0)).toString(), QStringLiteral("Region 1"));
    // The display column gives no data for UserRole.
    QVERIFY(!list.data(list.index(0, 3), Qt::UserRole).isValid());
    // Column 2 is editable and column 3 is display only.
    QVERIFY(list.flags(list.index(0, 2)) & Qt::ItemIsEditable);
    QVERIFY(!(list.flags(list.index(0, 3)) & Qt::ItemIsEditable));
  }

  void edits()
  {
    FrequencyList_v2 list {&m_bands};
    list.frequency_list({{14074000, Modes::FT8, IARURegions::ALL, true}});
    // Edits go through the source model, not the list itself.
    auto *model = list.sourceModel();
    QSignalSpy changed {model, &QAbstractItemModel::dataChanged};
    QVERIFY(model->setData(model->index(0, 0), "Region 2"));
    QVERIFY(!model->setData(model->index(0, 0), "Region 2"));  // unchanged
    QVERIFY(model->setData(model->index(0, 1), "ft8"));        // unknown reads as ALL
    QCOMPARE(list.frequency_list().at(0).mode, Modes::ALL);
    QVERIFY(model->setData(model->index(0, 2), QVariant::fromValue<quint64>(7074000)));
    // Setting the frequency in column 2 is expected to report a change whose first index lies in
    // column 1.
    QCOMPARE(changed.last().at(0).toModelIndex().column(), 1);
    // Column 3 is display only and refuses writes.
    QVERIFY(!model->setData(model->index(0, 3), "7.0"));
    // A write in DisplayRole is refused, even to the editable column 2.
    QVERIFY(!model->setData(model->index(0, 2), QVariant::fromValue<quint64>(1), Qt::DisplayRole));

    // A text that is no number must not wipe the frequency.
    QVERIFY(!model->setData(model->index(0, 2), "abc"));
    QCOMPARE(list.frequency_list().at(0).frequency, 7074000ull);
    // A decimal string of hertz is accepted and stored.
    QVERIFY(model->setData(model->index(0, 2), "14074000"));
    QCOMPARE(list.frequency_list().at(0).frequency, 14074000ull);
  }

  // add refuses a row that matches an existing one even when its preferred flag differs. Merging
  // {a, b, b} into {a} gives {a, b, b}: a is not added again, but both copies of b are.
  void add_merge_remove()
  {
    FrequencyList_v2 list {&m_bands};
    const Item a {14074000, Modes::FT8, IARURegions::ALL, true};
    QVERIFY(list.add(a).isValid());
    QVERIFY(!list.add({14074000, Modes::FT8, IARURegions::ALL, false}).isValid());
    const Item b {7074000, Modes::FT8, IARURegions::ALL, false};
    list.frequency_list_merge({a, b, b});
    QCOMPARE(list.frequency_list(), (Items {a, b, b}));
    // remove ignores the preferred flag but not the mode, and it takes out only one of the two b
    // rows; the FT4 request matches nothing.
    QVERIFY(list.remove({7074000, Modes::FT8, IARURegions::ALL, true}));
    QCOMPARE(list.frequency_list(), (Items {a, b}));
    QVERIFY(!list.remove({7074000, Modes::FT4, IARURegions::ALL, false}));

    // set_default marks the selected rows preferred and refuses a selection that contains an
    // invalid index.
    QVERIFY(list.set_default({list.index(1, 0)}, true));
    QVERIFY(!list.set_default({list.index(1, 0), QModelIndex {}}, true));
    QVERIFY(list.frequency_list().at(1).preferred);

    // A saved selection keeps the order it was given in, through the sort.
    list.sort(FrequencyList_v2::frequency_column);
    // After sorting by frequency, 7,074,000 Hz is row 0.
    QCOMPARE(list.index(0, 2).data(Qt::EditRole).value<quint64>(), 7074000ull);
    const Item b_preferred {7074000, Modes::FT8, IARURegions::ALL, true};
    // Selecting row 1 and then row 0 returns a and then b, in the order given rather than row
    // order.
    QCOMPARE(list.frequency_list({list.index(1, 0), list.index(0, 3)}), (Items {a, b_preferred}));

    auto *model = list.sourceModel();
    // Inserting through the source model adds default-constructed items at stored position 1,
    // between a and the preferred b, whatever the sort order.
    QVERIFY(model->insertRows(1, 2));
    QCOMPARE(list.frequency_list(), (Items {a, Item {}, Item {}, b_preferred}));
  }

  // Nothing may be announced as removed unless it is removed.
  void remove_rows_validates_first_data()
  {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("under_row");
    QTest::newRow("negative row") << -1 << 1 << false;
    QTest::newRow("negative row, valid parent") << -3 << 1 << true;
    QTest::newRow("past the end") << 2 << 2 << false;
    QTest::newRow("zero count") << 0 << 0 << false;
    // From row 1, a count of INT_MAX asks for far more rows than the list holds.
    QTest::newRow("a count no list holds") << 1 << INT_MAX << false;
    QTest::newRow("under a row") << 0 << 1 << true;
  }

  void remove_rows_validates_first()
  {
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, under_row);
    FrequencyList_v2 list {&m_bands};
    list.reset_to_defaults();
    auto *model = list.sourceModel();
    // Cuts the list to three rows, so row 2 with a count of 2 runs past the end.
    list.frequency_list(list.frequency_list().mid(0, 3));
    QSignalSpy about {model, &QAbstractItemModel::rowsAboutToBeRemoved};
    const auto parent = under_row ? model->index(0, 0) : QModelIndex {};
    // Each bad request must be refused before rowsAboutToBeRemoved is emitted, and the list must
    // keep all three rows.
    QVERIFY(!model->removeRows(row, count, parent));
    QCOMPARE(about.count(), 0);
    QCOMPARE(list.frequency_list().size(), 3);
    // Insertion is bounded too: -1 is negative and 4 lies past the append position 3 of a
    // three-row list.
    QVERIFY(!model->insertRows(-1, 1));
    QVERIFY(!model->insertRows(4, 1));
  }

  // Several cells of one row remove that row only once, so rows 1 and 3 go and rows 0 and 2 stay.
  // An empty selection succeeds with nothing to do, while an invalid index fails and removes
  // nothing.
  void remove_disjoint_rows()
  {
    FrequencyList_v2 list {&m_bands};
    Items items;
    for (quint64 f : {14071000ull, 14074000ull, 14080000ull, 14090000ull})
      items << Item {f, Modes::FT8, IARURegions::ALL, false};
    list.frequency_list(items);
    // A selection of several cells of row 1, and row 3.
    QVERIFY(list.removeDisjointRows({list.index(1, 0), list.index(1, 2), list.index(3, 1)}));
    QCOMPARE(list.frequency_list(), (Items {items.at(0), items.at(2)}));
    QVERIFY(list.removeDisjointRows({}));
    QVERIFY(!list.removeDisjointRows({QModelIndex {}}));
    QCOMPARE(list.frequency_list().size(), 2);
  }

  // seed_rows appends a mode's default rows and reports whether it did. A list that already holds
  // an FT2 row is left alone. A list with one FT8 row gains the 11 FT2 defaults after it, 12 rows
  // in all. ALL has no defaults to add, so it returns false.
  void seed_and_restore()
  {
    Items list {{14084000, Modes::FT2, IARURegions::ALL, true}};
    QVERIFY(!FrequencyList_v2::seed_rows(list, Modes::FT2));
    QCOMPARE(list.size(), 1);

    list = {{14074000, Modes::FT8, IARURegions::ALL, true}};
    QVERIFY(FrequencyList_v2::seed_rows(list, Modes::FT2));
    QCOMPARE(list.mid(1), FrequencyList_v2::default_rows(Modes::FT2));
    QCOMPARE(list.size(), 12);
    QVERIFY(!FrequencyList_v2::seed_rows(list, Modes::ALL));

    // Rows a build without FT2 read back as ALL get their mode again ...
    list = {{3578000, Modes::ALL, IARURegions::ALL, true},
            {3578000, Modes::ALL, IARURegions::R1, true},
            {14074000, Modes::ALL, IARURegions::ALL, true}};
    // Only rows that match an FT2 default row in frequency and region get FT2 back, and true
    // reports that something changed.
    QVERIFY(FrequencyList_v2::restore_rows(list, Modes::FT2));
    QCOMPARE(list.at(0).mode, Modes::FT2);
    QCOMPARE(list.at(1).mode, Modes::ALL);  // region differs from the default row
    QCOMPARE(list.at(2).mode, Modes::ALL);
    // ... unless the list already holds that FT2 row.
    list = {{3578000, Modes::ALL, IARURegions::ALL, true},
            {3578000, Modes::FT2, IARURegions::ALL, true}};
    QVERIFY(!FrequencyList_v2::restore_rows(list, Modes::FT2));
    QCOMPARE(list.at(0).mode, Modes::ALL);
  }

  // A selection of every cell in two rows yields each row once, in the same back-to-back layout as
  // stream_bytes without a count. An empty selection still gives a mime object, but with no bytes
  // for the type.
  void drag_data()
  {
    FrequencyList_v2 list {&m_bands};
    const Items items {{14074000, Modes::FT8, IARURegions::ALL, true},
                       {7074000, Modes::FT8, IARURegions::R1, false}};
    list.frequency_list(items);
    // The list offers exactly one mime type, the one its drag data is written under.
    QCOMPARE(list.mimeTypes(), QStringList {QStringLiteral("application/tarn.Frequencies")});

    QModelIndexList selection;
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 5; ++column)
        selection << list.index(row, column);
    std::unique_ptr<QMimeData> mime {list.mimeData(selection)};
    QVERIFY(mime);
    QCOMPARE(mime->data(FrequencyList_v2::mime_type), stream_bytes(items, false));

    mime.reset(list.mimeData({}));
    QVERIFY(mime && mime->data(FrequencyList_v2::mime_type).isEmpty());

    // Drag data dropped back on the table is not misread as cell data.
    mime.reset(list.mimeData(selection));
    QVERIFY(!list.dropMimeData(mime.get(), Qt::CopyAction, 0, 0, QModelIndex {}));
    QCOMPARE(list.frequency_list(), items);
  }
};

QTEST_GUILESS_MAIN(TestFrequencyList)
#include "tst_frequencylist.moc"

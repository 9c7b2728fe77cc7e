// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "settings/contest_frequencies.h"

using namespace contest_frequencies;
using Item = FrequencyList_v2::Item;
using Items = FrequencyList_v2::FrequencyItems;

// Qt Test cases for the contest frequency tables: the settings key for each activity, the default
// list for each activity, and the filter that keeps only FT8 and FT4 rows.
class TestContestFrequencies : public QObject
{
  Q_OBJECT

private slots:
  void keys_per_activity()
  {
    // Activity 5 maps to the bare key; activities 6 to 8 append their own number, so 7 gives the
    // key ending in 7.
    QCOMPARE(contest_frequencies_key(5), QString {"ContestFrequencies"});
    QCOMPARE(contest_frequencies_key(6), QString {"ContestFrequencies6"});
    QCOMPARE(contest_frequencies_key(7), QString {"ContestFrequencies7"});
    QCOMPARE(contest_frequencies_key(8), QString {"ContestFrequencies8"});
  }

  // Each row gives an activity number, the expected list length, how many leading rows are FT4,
  // and the first and last frequency. Activities 0 and 3 have no default list, so both expect zero
  // rows.
  void default_lists_data()
  {
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("ft4_rows");
    QTest::addColumn<Radio::Frequency>("first");
    QTest::addColumn<Radio::Frequency>("last");
    QTest::newRow("WW-Digi") << 5 << 12 << 6 << Radio::Frequency {1840000}
                             << Radio::Frequency {28090000};
    QTest::newRow("ARRL-Digi") << 6 << 14 << 7 << Radio::Frequency {1836000}
                               << Radio::Frequency {50340000};
    // Activity 7 has no FT4 rows at all: its six rows are all FT8.
    QTest::newRow("YBDXPI-FT8") << 7 << 6 << 0 << Radio::Frequency {1844000}
                                << Radio::Frequency {28090000};
    QTest::newRow("FT-Challenge") << 8 << 10 << 5 << Radio::Frequency {3580000}
                                  << Radio::Frequency {28090000};
    QTest::newRow("none") << 0 << 0 << 0 << Radio::Frequency {} << Radio::Frequency {};
    QTest::newRow("no contest") << 3 << 0 << 0 << Radio::Frequency {} << Radio::Frequency {};
  }

  void default_lists()
  {
    QFETCH(int, activity);
    QFETCH(int, rows);
    QFETCH(int, ft4_rows);
    QFETCH(Radio::Frequency, first);
    QFETCH(Radio::Frequency, last);
    auto const list = contest_default_frequencies(activity);
    QCOMPARE(list.size(), rows);
    // An empty list has nothing more to check, and first() or last() would need a row.
    if (!rows)
      return;
    QCOMPARE(list.first().frequency, first);
    QCOMPARE(list.last().frequency, last);
    for (int i = 0; i < list.size(); ++i) {
      auto const &row = list[i];
      QVERIFY(row.preferred);
      QCOMPARE(row.region, IARURegions::ALL);
      // FT4 rows first, then FT8, each band by band upwards
      QCOMPARE(row.mode, i < ft4_rows ? Modes::FT4 : Modes::FT8);
      // The ordering check skips index 0 and the first FT8 row, where the frequencies start again
      // from the lowest band. For WW-Digi, with six FT4 rows, the row at index 6 is compared with
      // nothing.
      if (i && i != ft4_rows)
        QVERIFY(list[i - 1].frequency < row.frequency);
    }
    // A default list passes the filter unchanged. Activity 7 passes true, which drops FT4 rows, as
    // the next case shows, and its list has none.
    QCOMPARE(ft_only(list, 7 == activity), list);
  }

  // Neither the region nor the preferred flag decides what is kept: the first row, region R1 and
  // preferred, survives. JT65, FT2 and the all-modes row are dropped.
  void only_ft8_and_ft4_rows_are_admitted()
  {
    Items const rows {
        Item {14074000, Modes::FT8, IARURegions::R1, true},
        Item {14076000, Modes::JT65, IARURegions::ALL, false},
        Item {14080000, Modes::FT4, IARURegions::ALL, false},
        Item {14000000, Modes::ALL, IARURegions::ALL, false},
        Item {7074000, Modes::FT8, IARURegions::ALL, false},
        Item {14084000, Modes::FT2, IARURegions::ALL, false},
    };
    QCOMPARE(ft_only(rows, false), (Items {rows[0], rows[2], rows[4]}));
    // With true the FT4 row goes as well, leaving only the two FT8 rows in their input order.
    QCOMPARE(ft_only(rows, true), (Items {rows[0], rows[4]}));
    // A list with no FT row filters to an empty list.
    QVERIFY(ft_only({rows[1], rows[3]}, false).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestContestFrequencies)

#include "tst_contest_frequencies.moc"

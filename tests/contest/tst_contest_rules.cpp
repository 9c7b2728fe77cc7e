// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "contest/contest_rules.h"

using namespace contest_rules;

namespace
{
  // The flags in record order, as one text of 0 and 1, so a table row shows
  // a whole record at a glance.
  QString flags(Rules const &r)
  {
    // The order of this array fixes each digit's position in the expected strings. For example,
    // ARRL-Digi's 1111101100000 has the first five flags on, field_multipliers off, worked_is_dupe
    // and finish_exchanges on, and the last five off.
    bool const f[] {r.active,
                    r.grid_exchange,
                    r.drop_report_senders,
                    r.force_skip_tx1,
                    r.suspend_priority_search_cq,
                    r.field_multipliers,
                    r.worked_is_dupe,
                    r.finish_exchanges,
                    r.member_country_points,
                    r.ft8_only,
                    r.yb_cq,
                    r.forbid_skip_tx1,
                    r.grid_optional};
    QString text;
    for (bool on : f)
      text += on ? '1' : '0';
    return text;
  }
}

class TestContestRules : public QObject
{
  Q_OBJECT

private slots:
  // Activities 0 to 4, 9 and -1 all give an all-zero record and empty name, CQ direction and slug;
  // only 5 to 8 carry rules.
  void rules_per_activity_data()
  {
    QTest::addColumn<int>("activity");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cq");
    QTest::addColumn<QString>("slug");
    QTest::newRow("none") << 0 << "0000000000000"
                          << ""
                          << ""
                          << "";
    QTest::newRow("1 carries nothing") << 1 << "0000000000000"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("4 carries nothing") << 4 << "0000000000000"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("WW-Digi") << 5 << "1111111100000"
                             << "WW-Digi"
                             << "WW"
                             << "ww-digi";
    QTest::newRow("ARRL-Digi") << 6 << "1111101100000"
                               << "ARRL-Digi"
                               << "TEST"
                               << "arrl-digi";
    QTest::newRow("YBDXPI-FT8") << 7 << "1111101111100"
                                << "YBDXPI-FT8"
                                << "WW"
                                << "ybdxpi";
    // FT-Challenge is the only contest without grid_exchange, drop_report_senders or
    // force_skip_tx1, and the only one with forbid_skip_tx1 and grid_optional.
    QTest::newRow("FT-Challenge") << 8 << "1000111100011"
                                  << "FT-Challenge"
                                  << ""
                                  << "ft-challenge";
    QTest::newRow("unknown") << 9 << "0000000000000"
                             << ""
                             << ""
                             << "";
    QTest::newRow("negative") << -1 << "0000000000000"
                              << ""
                              << ""
                              << "";
  }

  void rules_per_activity()
  {
    QFETCH(int, activity);
    QFETCH(QString, expected);
    QFETCH(QString, name);
    QFETCH(QString, cq);
    QFETCH(QString, slug);
    QCOMPARE(flags(contest_rules_of(activity)), expected);
    QCOMPARE(special_op_name(activity), name);
    QCOMPARE(special_op_cq_direction(activity), cq);
    QCOMPARE(contest_log_slug(activity), slug);
    // A default Rules equals the record exactly when it is inactive, so every inactive activity
    // carries no stray flag.
    QCOMPARE(contest_rules_of(activity) == Rules {}, !contest_rules_of(activity).active);
  }

  void offered_contests_in_list_order()
  {
    // The offered list holds exactly the four active activities, in ascending order.
    QCOMPARE(contests_offered(), (std::vector<int> {5, 6, 7, 8}));
  }

  void points_by_distance_data()
  {
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("km");
    QTest::addColumn<int>("points");
    // For WW-Digi, the rows at 0, 2,999, 3,000 and 20,000 km fit 1 + km / 3000 in whole steps
    // (20,000 gives 1 + 6 = 7). An unknown distance, -1, scores 0.
    QTest::newRow("WW unknown") << 5 << -1 << 0;
    QTest::newRow("WW 0") << 5 << 0 << 1;
    QTest::newRow("WW 2999") << 5 << 2999 << 1;
    QTest::newRow("WW 3000") << 5 << 3000 << 2;
    QTest::newRow("WW 20000") << 5 << 20000 << 7;
    QTest::newRow("ARRL unknown") << 6 << -1 << 0;
    // ARRL-Digi gives 2 points up to 500 km, 3 from 501 to 1,000, and 4 from 1,001.
    QTest::newRow("ARRL 0") << 6 << 0 << 2;
    QTest::newRow("ARRL 500") << 6 << 500 << 2;
    QTest::newRow("ARRL 501") << 6 << 501 << 3;
    QTest::newRow("ARRL 1000") << 6 << 1000 << 3;
    QTest::newRow("ARRL 1001") << 6 << 1001 << 4;
    QTest::newRow("YBDXPI no distance points") << 7 << 5000 << 0;
    // FT-Challenge scores an unknown distance like 0 km, that is 1 point; YBDXPI scores no
    // distance points.
    QTest::newRow("FT-Challenge unknown") << 8 << -1 << 1;
    QTest::newRow("FT-Challenge 0") << 8 << 0 << 1;
    QTest::newRow("FT-Challenge 3000") << 8 << 3000 << 2;
    QTest::newRow("FT-Challenge 20000") << 8 << 20000 << 7;
    QTest::newRow("none") << 0 << 20000 << 0;
    QTest::newRow("activity 3") << 3 << 20000 << 0;
  }

  void points_by_distance()
  {
    QFETCH(int, activity);
    QFETCH(int, km);
    QFETCH(int, points);
    QCOMPARE(contest_points(activity, km), points);
  }

  void points_column_text_data()
  {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    // Every result is width + 2 characters: a space, the number right-aligned to width and then
    // 'p', or "--" right-aligned in width + 1. Zero and negative points both give dashes.
    QTest::newRow("none, width 1") << 0 << 1 << " --";
    QTest::newRow("none, width 2") << 0 << 2 << "  --";
    QTest::newRow("negative") << -3 << 1 << " --";
    QTest::newRow("12, width 2") << 12 << 2 << " 12p";
    QTest::newRow("3, width 2") << 3 << 2 << "  3p";
    QTest::newRow("3, width 1") << 3 << 1 << " 3p";
  }

  void points_column_text()
  {
    QFETCH(int, points);
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(contest_points_tag(points, width), text);
  }

  void distances_between_grids()
  {
    // The same square is 0 km, which scores the minimum step: 1 in WW-Digi and 2 in ARRL-Digi.
    QCOMPARE(grid_distance_km("JO21", "JO21", true), 0);
    QCOMPARE(contest_points(5, grid_distance_km("JO21", "JO21", true)), 1);
    QCOMPARE(contest_points(6, grid_distance_km("JO21", "JO21", true)), 2);

    // Preset to -5 so the test can see that every output is written on success.
    int km {-5}, miles {-5}, azimuth {-5};
    QVERIFY(grid_distance_azimuth("FN42", "JO21", true, km, miles, azimuth));
    QVERIFY2(km > 5000 && km < 6000, qPrintable(QString::number(km)));
    // The miles must match km / 1.609344 within 2, allowing for rounding.
    QVERIFY(qAbs(miles - km / 1.609344) < 2);
    QVERIFY2(azimuth > 30 && azimuth < 70, qPrintable(QString::number(azimuth)));
    QCOMPARE(grid_distance_text("FN42", "JO21", true, false), QString {"%1 km"}.arg(km));
    QCOMPARE(grid_distance_text("FN42", "JO21", true, true), QString {"%1 mi"}.arg(miles));

    // cut: a 6-character locator counts as its square
    QCOMPARE(grid_distance_km("FN42hn", "JO21qd", true), km);
    QVERIFY(grid_distance_km("FN42aa", "JO21xx", false) !=
            grid_distance_km("FN42xx", "JO21aa", false));
  }

  void unknown_distances_data()
  {
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("theirs");
    QTest::newRow("own grid empty") << ""
                                    << "JO21";
    QTest::newRow("partner grid empty") << "FN42"
                                        << "";
    QTest::newRow("malformed partner") << "FN42"
                                       << "ZZ99";
    QTest::newRow("malformed own") << "F42N"
                                   << "JO21";
  }

  void unknown_distances()
  {
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QCOMPARE(grid_distance_km(mine, theirs, true), -1);
    // Preset values must survive a failed lookup untouched.
    int km {11}, miles {22}, azimuth {33};
    QVERIFY(!grid_distance_azimuth(mine, theirs, true, km, miles, azimuth));
    QCOMPARE(km, 11);
    QCOMPARE(miles, 22);
    QCOMPARE(azimuth, 33);
    QVERIFY(grid_distance_text(mine, theirs, true, false).isEmpty());
    // no distance: no points in WW-Digi, the first step in FT-Challenge
    QCOMPARE(contest_points(5, grid_distance_km(mine, theirs, true)), 0);
    QCOMPARE(contest_points(8, grid_distance_km(mine, theirs, true)), 1);
  }

  void contest_grid_cuts_to_the_square()
  {
    // Cutting applies only when asked and only shortens; a two-character grid is returned
    // unchanged.
    QCOMPARE(contest_grid("JO21ab", true), QString {"JO21"});
    QCOMPARE(contest_grid("JO21ab", false), QString {"JO21ab"});
    QCOMPARE(contest_grid("JO", true), QString {"JO"});
  }
};

QTEST_GUILESS_MAIN(TestContestRules)

#include "tst_contest_rules.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "network/feed_topics.h"

// The feed's topic builders: the service's level layout, and that no band,
// mode or call can add a level or a wildcard.
class TestFeedTopics : public QObject
{
  Q_OBJECT

private slots:
  // Checks, row by row, the four topic strings that reception_spots builds from a band, a mode and
  // a call: a band topic and a sampled topic per band and mode, a per-call topic under the band
  // topic, and an info topic that uses only the call. topics_data lays out the inputs and the
  // expected results, where an empty expected string means the builder refused the input. topics
  // runs each row through all four builders. The rows fix the normalising rules and the size and
  // character limits, and show that a bad band or mode and a bad call are refused independently.
  void topics_data();
  void topics();
};

void TestFeedTopics::topics_data()
{
  QTest::addColumn<QString>("band");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("bandTopic");
  QTest::addColumn<QString>("ownTopic");
  QTest::addColumn<QString>("sampleTopic");
  QTest::addColumn<QString>("infoTopic");
  // A null string for builders expected to return nothing; QString equality treats null and empty
  // as equal, so an empty std::string result matches it.
  QString const none;
  QTest::newRow("20m FT8") << "20m"
                           << "FT8"
                           << "Q1ABC"
                           << "pskr/filter/v2/20m/FT8/#"
                           << "pskr/filter/v2/20m/FT8/Q1ABC/#"
                           << "pskr/filter/v2raw_1pc/20m/FT8/#"
                           << "pskr/rxinfo/Q1ABC";
  // Only the exact lower-case band text 2190m is renamed to 2200m; the call is upper-cased in both
  // call topics, so q1abc appears as Q1ABC.
  QTest::newRow("2190m filed as 2200m") << "2190m"
                                        << "WSPR"
                                        << "q1abc"
                                        << "pskr/filter/v2/2200m/WSPR/#"
                                        << "pskr/filter/v2/2200m/WSPR/Q1ABC/#"
                                        << "pskr/filter/v2raw_1pc/2200m/WSPR/#"
                                        << "pskr/rxinfo/Q1ABC";
  QTest::newRow("2200m stays") << "2200m"
                               << "FT8"
                               << "Q1A"
                               << "pskr/filter/v2/2200m/FT8/#"
                               << "pskr/filter/v2/2200m/FT8/Q1A/#"
                               << "pskr/filter/v2raw_1pc/2200m/FT8/#"
                               << "pskr/rxinfo/Q1A";
  // The renaming is case-sensitive, so 2190M passes through unchanged; bands are never
  // case-folded.
  QTest::newRow("2190M not substituted") << "2190M"
                                         << "FT8"
                                         << "Q1A"
                                         << "pskr/filter/v2/2190M/FT8/#"
                                         << "pskr/filter/v2/2190M/FT8/Q1A/#"
                                         << "pskr/filter/v2raw_1pc/2190M/FT8/#"
                                         << "pskr/rxinfo/Q1A";
  // A dot is allowed in a band, and the mode is copied as given; the call is the only field that
  // gets upper-cased.
  QTest::newRow("1.25m, mode keeps its case") << "1.25m"
                                              << "ft8"
                                              << "Q1A"
                                              << "pskr/filter/v2/1.25m/ft8/#"
                                              << "pskr/filter/v2/1.25m/ft8/Q1A/#"
                                              << "pskr/filter/v2raw_1pc/1.25m/ft8/#"
                                              << "pskr/rxinfo/Q1A";
  // In the call, letters are upper-cased and '/' becomes '.', so q/z-1 turns into Q.Z-1; the
  // hyphen is kept in a call although it is refused in a band or mode.
  QTest::newRow("compound call") << "20m"
                                 << "FT8"
                                 << "q/z-1"
                                 << "pskr/filter/v2/20m/FT8/#"
                                 << "pskr/filter/v2/20m/FT8/Q.Z-1/#"
                                 << "pskr/filter/v2raw_1pc/20m/FT8/#"
                                 << "pskr/rxinfo/Q.Z-1";
  // Twelve bytes is the longest accepted mode; the two 13-byte rows below show that one more byte,
  // in the mode or the band, empties every band-based topic, while infoTopic still comes from the
  // call.
  QTest::newRow("12-byte mode") << "20m"
                                << "ABCDEFGHIJKL"
                                << "Q1A"
                                << "pskr/filter/v2/20m/ABCDEFGHIJKL/#"
                                << "pskr/filter/v2/20m/ABCDEFGHIJKL/Q1A/#"
                                << "pskr/filter/v2raw_1pc/20m/ABCDEFGHIJKL/#"
                                << "pskr/rxinfo/Q1A";
  QTest::newRow("13-byte mode") << "20m"
                                << "ABCDEFGHIJKLM"
                                << "Q1A" << none << none << none << "pskr/rxinfo/Q1A";
  QTest::newRow("13-byte band") << "ABCDEFGHIJKLM"
                                << "FT8"
                                << "Q1A" << none << none << none << "pskr/rxinfo/Q1A";
  // Each of these is refused when appended to the band or put inside the mode: '/' is the level
  // separator, '+' and '#' are wildcards, and the space, the hyphen and the two bytes outside
  // ASCII are refused as well.
  for (char const *bad : {" ", "+", "#", "/", "-", "\xc3\xa4"}) {
    QString const b = QString::fromUtf8(bad);
    QTest::addRow("band with '%s'", bad) << "20m" + b << "FT8"
                                         << "Q1A" << none << none << none << "pskr/rxinfo/Q1A";
    QTest::addRow("mode with '%s'", bad) << "20m"
                                         << "FT" + b + "8"
                                         << "Q1A" << none << none << none << "pskr/rxinfo/Q1A";
  }
  // A trailing blank is not trimmed, so this band is neither renamed nor accepted.
  QTest::newRow("trailing blank") << "2190m "
                                  << "FT8"
                                  << "Q1A" << none << none << none << "pskr/rxinfo/Q1A";
  QTest::newRow("empty band") << ""
                              << "FT8"
                              << "Q1A" << none << none << none << "pskr/rxinfo/Q1A";
  QTest::newRow("empty mode") << "20m"
                              << ""
                              << "Q1A" << none << none << none << "pskr/rxinfo/Q1A";
  // Twenty bytes is the longest accepted call; the first bad call below has 21.
  QTest::newRow("20-byte call") << "20m"
                                << "FT8"
                                << "ABCDEFGHIJ0123456789"
                                << "pskr/filter/v2/20m/FT8/#"
                                << "pskr/filter/v2/20m/FT8/ABCDEFGHIJ0123456789/#"
                                << "pskr/filter/v2raw_1pc/20m/FT8/#"
                                << "pskr/rxinfo/ABCDEFGHIJ0123456789";
  // A bad call (too long, empty, or holding '_', a space, '+' or '#') empties only ownTopic and
  // infoTopic; the band and sampled topics take no call and are still built.
  for (char const *bad : {"ABCDEFGHIJ0123456789X", "", "Q1_A", "Q1 A", "Q1+", "Q1#"})
    QTest::addRow("call '%s'", bad) << "20m"
                                    << "FT8" << bad << "pskr/filter/v2/20m/FT8/#" << none
                                    << "pskr/filter/v2raw_1pc/20m/FT8/#" << none;
  // The reverse case: a space inside the band empties the three band-based topics, while the info
  // topic built from the call survives.
  QTest::newRow("good call, bad band") << "20 m"
                                       << "FT8"
                                       << "Q1A" << none << none << none << "pskr/rxinfo/Q1A";
}

void TestFeedTopics::topics()
{
  QFETCH(QString, band);
  QFETCH(QString, mode);
  QFETCH(QString, call);
  // The builders take std::string, so the inputs pass through UTF-8; the 12- and 20-byte limits
  // are therefore counted in bytes, and the non-ASCII row reaches the builders as two bytes.
  std::string const b = band.toUtf8().toStdString();
  std::string const m = mode.toUtf8().toStdString();
  std::string const c = call.toUtf8().toStdString();
  QTEST(QString::fromStdString(reception_spots::bandTopic(b, m)), "bandTopic");
  QTEST(QString::fromStdString(reception_spots::ownTopic(b, m, c)), "ownTopic");
  QTEST(QString::fromStdString(reception_spots::sampleTopic(b, m)), "sampleTopic");
  QTEST(QString::fromStdString(reception_spots::infoTopic(c)), "infoTopic");
}

// Appless main: the builders are plain functions, so no application object is created.
QTEST_APPLESS_MAIN(TestFeedTopics)
#include "tst_feed_topics.moc"

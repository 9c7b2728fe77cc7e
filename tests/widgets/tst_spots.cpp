// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "widgets/cqspots.h"
#include "widgets/tracespots.h"

using cq_spots::Origin;

namespace
{
  // Dial 14074000, mode FT8, not a replay. Boards compare each entry's origin with the one they
  // are given.
  Origin const ft8 {14074000, "FT8", false};

  // Extracts each place's row so a whole layout can be compared in one QCOMPARE.
  std::vector<int> rows_of(std::vector<cq_spots::Place> const &places)
  {
    std::vector<int> rows;
    for (auto const &p : places)
      rows.push_back(p.row);
    return rows;
  }
}

// Registers the vector types so they can serve as test-data columns.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<cq_spots::Box>)

// The CQ label board and its stacking, and the decode-trace board.
class TestSpots : public QObject
{
  Q_OBJECT

private slots:
  void board_keeps_one_spot_per_call()
  {
    cq_spots::Board board;
    board.duration = 30;
    // Adding a call again replaces its spot: the size stays 2, and the renewed spot moves to the
    // back with its new frequency.
    board.add("Q1AAA", 1000, 0, ft8);
    board.add("Q2BBB", 1200, 10, ft8);
    board.add("Q1AAA", 1500, 20, ft8);
    QCOMPARE(board.spots.size(), std::size_t {2});
    QCOMPARE(board.spots.back().call, std::string {"Q1AAA"});
    QCOMPARE(board.spots.back().freq, 1500);
    // With no origin passed, active still lists the spots, most recent first. Age is now minus the
    // spot's time: 25 - 20 = 5.
    auto const active = board.active(25, nullptr);
    QCOMPARE(active.front().call, std::string {"Q1AAA"});
    QCOMPARE(active.front().age, std::int64_t {5});
  }

  void board_ignores_what_it_cannot_show()
  {
    cq_spots::Board board;
    // Duration 0 rejects the add, and so do an empty call and a frequency of 0.
    board.add("Q1AAA", 1000, 0, ft8);  // duration 0: labels off
    board.duration = 30;
    board.add("", 1000, 0, ft8);
    board.add("Q1AAA", 0, 0, ft8);
    QVERIFY(board.spots.empty());
  }

  void board_holds_at_most_256()
  {
    cq_spots::Board board;
    board.duration = 30;
    for (int i = 0; i < 256; ++i)
      board.add("Q" + std::to_string(i), 1000 + i, i, ft8);
    // Renewing Q5 first removes its old entry, leaving 255, so the renewal refills to 256 without
    // evicting anything and Q0 stays at the front.
    board.add("Q5", 999, 300, ft8);  // renewal: 255 after the removal
    QCOMPARE(board.spots.size(), std::size_t {256});
    QCOMPARE(board.spots.front().call, std::string {"Q0"});
    // A new call on a full board drops the front entry, Q0.
    board.add("NEW1", 999, 301, ft8);
    QCOMPARE(board.spots.size(), std::size_t {256});
    QCOMPARE(board.spots.front().call, std::string {"Q1"});
  }

  void expiry_and_origin_data()
  {
    QTest::addColumn<std::int64_t>("now");
    QTest::addColumn<std::int64_t>("dial");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("shown");
    // The spot is added at time 1000 with duration 30. It shows while now - 1000 stays below
    // 30000, so 30999 shows and 31000 does not. The dial may differ by up to 50 Hz, and the mode
    // and replay flag must match.
    QTest::newRow("one ms before expiry")
        << std::int64_t {30999} << std::int64_t {14074000} << "FT8" << false << true;
    QTest::newRow("exactly at expiry")
        << std::int64_t {31000} << std::int64_t {14074000} << "FT8" << false << false;
    QTest::newRow("dial 50 Hz away")
        << std::int64_t {1000} << std::int64_t {14074050} << "FT8" << false << true;
    QTest::newRow("dial 51 Hz away")
        << std::int64_t {1000} << std::int64_t {14073949} << "FT8" << false << false;
    QTest::newRow("other mode") << std::int64_t {1000} << std::int64_t {14074000} << "FT4" << false
                                << false;
    QTest::newRow("replay") << std::int64_t {1000} << std::int64_t {14074000} << "FT8" << true
                            << false;
  }

  void expiry_and_origin()
  {
    QFETCH(std::int64_t, now);
    QFETCH(std::int64_t, dial);
    QFETCH(QString, mode);
    QFETCH(bool, replay);
    QFETCH(bool, shown);
    cq_spots::Board board;
    board.duration = 30;
    board.add("Q1AAA", 1000, 1000, ft8);
    Origin const origin {dial, mode.toStdString(), replay};
    QCOMPARE(board.active(now, &origin).size(), std::size_t {shown ? 1u : 0u});
    // prune goes by age alone, whatever the origin, so emptiness depends only on now.
    board.prune(now);
    QCOMPARE(board.spots.empty(), now - 1000 >= 30000);
  }

  void stack_data()
  {
    QTest::addColumn<std::vector<cq_spots::Box>>("boxes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<std::vector<int>>("expected");
    QTest::addColumn<std::vector<int>>("lefts");
    // Each box is a centre and a width. Its left is centre minus half the width (50 - 20 = 30),
    // clamped to 0..1000 - width, so 5 gives 0 and 995 gives 960. A row of -1 marks a label left
    // without room.
    QTest::newRow("apart on one row") << std::vector<cq_spots::Box> {{50, 40}, {200, 40}} << 1
                                      << std::vector<int> {0, 0} << std::vector<int> {30, 180};
    QTest::newRow("three overlapping, one row: newest only")
        << std::vector<cq_spots::Box> {{100, 40}, {110, 40}, {120, 40}} << 1
        << std::vector<int> {0, -1, -1} << std::vector<int> {80, 90, 100};
    QTest::newRow("overlap stacks upwards")
        << std::vector<cq_spots::Box> {{100, 40}, {110, 40}} << 3 << std::vector<int> {0, 1}
        << std::vector<int> {80, 90};
    QTest::newRow("clamped at both edges") << std::vector<cq_spots::Box> {{5, 40}, {995, 40}} << 2
                                           << std::vector<int> {0, 0} << std::vector<int> {0, 960};
    // Left to right packs A, C on row 0 and B on row 1; by age the newest
    // takes row 0 and leaves room for the same count: a tie keeps the
    // left-to-right layout.
    QTest::newRow("tie takes the left-to-right layout")
        << std::vector<cq_spots::Box> {{140, 40}, {100, 40}, {181, 40}} << 2
        << std::vector<int> {1, 0, 0} << std::vector<int> {120, 80, 161};
  }

  void stack()
  {
    QFETCH(std::vector<cq_spots::Box>, boxes);
    QFETCH(int, rows);
    QFETCH(std::vector<int>, expected);
    QFETCH(std::vector<int>, lefts);
    auto const places = cq_spots::stack(boxes, 1000, rows, 2);
    QCOMPARE(rows_of(places), expected);
    std::vector<int> got;
    for (auto const &p : places)
      got.push_back(p.left);
    QCOMPARE(got, lefts);
  }

  void eviction_drops_the_oldest_of_an_overlap()
  {
    // Left to right, the wide oldest box 2 comes first and blocks box 0;
    // the pass evicts box 2 (the oldest of the overlap), not box 0.
    std::vector<int> left {100, 150, 90};
    std::vector<int> right {140, 190, 200};
    // With one row, box 0 (100..140) and box 1 (150..190) sit apart on row 0. Box 2 (90..200)
    // covers both and gets -1 from both passes.
    auto const by_age = cq_spots::detail::rows_by_age(left, right, 1, 2);
    QCOMPARE(by_age, (std::vector<int> {0, 0, -1}));
    auto const from_left = cq_spots::detail::rows_from_left(left, right, 1, 2);
    QCOMPARE(from_left, (std::vector<int> {0, 0, -1}));
  }

  void sender_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("call");
    // After CQ, modifier words such as DX or POTA are skipped and the next callsign-like word is
    // the sender. Otherwise the sender is the second word of the last part after a semicolon, with
    // angle brackets removed. An empty result means no sender was found.
    QTest::newRow("CQ DX") << "CQ DX Q1XYZ FN42"
                           << "Q1XYZ";
    QTest::newRow("CQ") << "CQ Q1XYZ FN42"
                        << "Q1XYZ";
    QTest::newRow("fourth word untested") << "CQ POTA DX Q1XYZ"
                                          << "Q1XYZ";
    QTest::newRow("addressed") << "Q2XYZ Q1XYZ -12"
                               << "Q1XYZ";
    QTest::newRow("multi-stream") << "Q2XYZ RR73; Q3XYZ <Q1XYZ> -08"
                                  << "Q1XYZ";
    QTest::newRow("tabs and runs of blanks") << "Q2XYZ \t  Q1XYZ  R-05"
                                             << "Q1XYZ";
    QTest::newRow("CQ alone") << "CQ"
                              << "";
    QTest::newRow("no call") << "TNX 73 GL"
                             << "";
    QTest::newRow("ends with semicolon") << "Q2XYZ RR73;"
                                         << "";
    QTest::newRow("grid is no call") << "Q2XYZ FN42"
                                     << "";
  }

  void sender()
  {
    QFETCH(QString, message);
    QFETCH(QString, call);
    QCOMPARE(QString::fromStdString(trace_spots::sender(message.toStdString())), call);
  }

  void callsign_like_data()
  {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("like");
    // Accepted words are upper case with a digit, at most 13 characters, and no slash at either
    // end. Four-character words like FN42 and RR73 are rejected, while FN4 passes.
    QTest::newRow("short") << "Q1X" << true;
    QTest::newRow("portable") << "Q1XYZ/P" << true;
    QTest::newRow("3-char grid-like") << "FN4" << true;
    QTest::newRow("grid") << "FN42" << false;
    QTest::newRow("RR73") << "RR73" << false;
    QTest::newRow("no digit") << "QXY" << false;
    QTest::newRow("lower case") << "q1xyz" << false;
    QTest::newRow("leading slash") << "/Q1XYZ" << false;
    QTest::newRow("trailing slash") << "Q1XYZ/" << false;
    QTest::newRow("14 characters") << "Q1XYZABCDEFGHI" << false;
    QTest::newRow("13 characters") << "Q1XYZABCDEFGH" << true;
  }

  void callsign_like()
  {
    QFETCH(QString, word);
    QFETCH(bool, like);
    QCOMPARE(trace_spots::detail::callsign_like(word.toStdString()), like);
  }

  void labels()
  {
    // The SNR always carries a sign, so zero reads +0.
    QCOMPARE(trace_spots::label({"Q1XYZ", -12, 0}), std::string {"Q1XYZ -12"});
    QCOMPARE(trace_spots::label({"Q1XYZ", 3, 0}), std::string {"Q1XYZ +3"});
    QCOMPARE(trace_spots::label({"Q1XYZ", 0, 0}), std::string {"Q1XYZ +0"});
  }

  void decode_matches_its_period_data()
  {
    QTest::addColumn<int>("periodSecond");
    QTest::addColumn<int>("decodeSecond");
    QTest::addColumn<bool>("recorded");
    // Seconds are compared around the 86400-second day. 86399 is one second from 0 and matches,
    // while 86398 is two away and does not.
    QTest::newRow("same second") << 45 << 45 << true;
    QTest::newRow("one second later") << 45 << 46 << true;
    QTest::newRow("two seconds later") << 45 << 47 << false;
    QTest::newRow("across midnight") << 0 << 86399 << true;
    QTest::newRow("two across midnight") << 0 << 86398 << false;
  }

  void decode_matches_its_period()
  {
    QFETCH(int, periodSecond);
    QFETCH(int, decodeSecond);
    QFETCH(bool, recorded);
    trace_spots::Board board;
    // Adds a row scaled from 0 Hz at 1 Hz per column, then opens a period with a bandwidth of 50.
    board.row({0, 1});
    board.begin_period(periodSecond, ft8, 50);
    QCOMPARE(board.add(decodeSecond, ft8, "Q1XYZ", -5, 1000), recorded);
  }

  void same_call_updates_or_adds()
  {
    trace_spots::Board board;
    board.row({0, 1});
    board.begin_period(0, ft8, 50);
    QVERIFY(board.add(0, ft8, "Q1XYZ", -5, 1000));
    QVERIFY(board.add(0, ft8, "Q1XYZ", -3, 1025));  // within half the bandwidth
    QCOMPARE(board.periods.back().decoded.size(), std::size_t {1});
    QCOMPARE(board.periods.back().decoded.front().snr, -3);
    // 1100 Hz is 100 Hz from the first entry, beyond half the bandwidth, so the same call gets a
    // second entry.
    QVERIFY(board.add(0, ft8, "Q1XYZ", -1, 1100));
    QCOMPARE(board.periods.back().decoded.size(), std::size_t {2});
    // 2 + 254 = 256 entries fill the period. A new call is then refused, but an update to a call
    // already there is accepted.
    for (int i = 0; i < 254; ++i)
      QVERIFY(board.add(0, ft8, "Q" + std::to_string(i) + "AB", 0, 2000 + i));
    QVERIFY(!board.add(0, ft8, "Q9NEW", 0, 3000));
    QVERIFY(board.add(0, ft8, "Q1XYZ", 7, 1000));
  }

  void at_finds_signals_within_two_pixels()
  {
    trace_spots::Board board;
    board.row({100.0, 4.0});  // 4 Hz per column from 100 Hz
    board.begin_period(0, ft8, 50);
    board.add(0, ft8, "Q2BBB", -1, 1050);
    board.add(0, ft8, "Q1AAA", -2, 1000);
    // Column 225 is 1000 Hz; 2 columns below still hits, 3 do not.
    QCOMPARE(board.at(0, 223).decoded.size(), std::size_t {1});
    QCOMPARE(board.at(0, 222).decoded.size(), std::size_t {0});
    // Column 237 is 1048 Hz: inside Q1AAA (1000..1050) and Q2BBB (1050..).
    auto const both = board.at(0, 237);
    QCOMPARE(both.decoded.size(), std::size_t {2});
    QCOMPARE(both.decoded[0].call, std::string {"Q1AAA"});
    // Columns come from (f - 100) / 4. The span runs from Q1AAA at 225 to the end of Q2BBB at
    // (1100 - 100) / 4 = 250, widened by 2 columns on each side.
    QCOMPARE(both.left, 225 - 2);
    QCOMPARE(both.right, 250 + 2);
    // Row indexes outside the recorded rows give empty results.
    QVERIFY(board.at(1, 225).decoded.empty());  // no row 1 yet
    QVERIFY(board.at(-1, 225).decoded.empty());
  }

  void rows_keep_their_scale()
  {
    trace_spots::Board board;
    board.row({0.0, 2.0});
    board.begin_period(0, ft8, 50);
    board.add(0, ft8, "Q1AAA", -2, 1000);
    board.row({500.0, 2.0});  // the start frequency changed
    // The old row (now row 1) is read with the old scale: 1000 Hz at 500.
    QCOMPARE(board.at(1, 500).decoded.size(), std::size_t {1});
    // The new row 0 starts at 500 Hz with 2 Hz per column, so 1000 Hz falls at column 250.
    QCOMPARE(board.at(0, 250).decoded.size(), std::size_t {1});
    QVERIFY(board.at(0, 500).decoded.empty());
  }

  void keep_forgets_scrolled_periods()
  {
    trace_spots::Board board;
    for (int i = 0; i < 10; ++i) {
      board.row({0.0, 1.0});
      board.begin_period(i * 15, ft8, 50);
    }
    // Rows are numbered as they are added, 0..9, so keeping 3 leaves rows 7..9.
    board.keep(3);
    // Rows 7, 8, 9 are shown; the period of row 7 covers the oldest.
    QCOMPARE(board.periods.front().row, std::int64_t {7});
    // One scale entry remains for the kept rows, which all share 0 Hz and 1 Hz per column.
    QCOMPARE(board.scales.size(), std::size_t {1});
  }

  void air_opens_a_period_on_origin_change()
  {
    trace_spots::Board board;
    board.row({0, 1});
    board.begin_period(30, ft8, 50);
    // Air with the same origin opens nothing new. A different origin opens a second period at the
    // same second, 30.
    board.air(ft8, 50);
    QCOMPARE(board.periods.size(), std::size_t {1});
    Origin const other {7074000, "FT8", false};
    board.air(other, 50);
    QCOMPARE(board.periods.size(), std::size_t {2});
    QCOMPARE(board.periods.back().second, 30);
  }
};

QTEST_APPLESS_MAIN(TestSpots)
#include "tst_spots.moc"

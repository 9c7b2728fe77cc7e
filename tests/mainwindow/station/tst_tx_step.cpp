// SPDX-License-Identifier: GPL-3.0-or-later
// The transmit and per-decode decisions of the cycle, case by case: windows,
// guards, halts, sign-offs, reports, the decode classification and the clock
// rules of the tick.

#include <QtTest>

#include "mainwindow/station/cycle_clock.h"
#include "mainwindow/station/rx_step.h"
#include "mainwindow/station/tx_step.h"

// Table-driven Qt tests check the pure decision functions of the transmit and decode steps, and
// the cycle clock they rely on, against fixed expected values. Each function ending in _data
// declares columns and named rows, and the matching slot fetches one row at a time and compares
// the function's result with it. No state is shared between slots apart from the msAt helper. msAt
// builds instants from a UTC clock time, so the cycle arithmetic does not depend on the local time
// zone. The slots run with no application object, so none of them may need an event loop.
class TestTxStep : public QObject
{
  Q_OBJECT

  static qint64 msAt(int h, int m, int s, int ms)
  {
    // Qt::UTC pins the instant, so msAt(12, 0, 46, 250) always lies 46.25 s into a UTC minute,
    // whatever the local time zone is.
    return QDateTime {QDate {2026, 12, 12}, QTime {h, m, s, ms}, Qt::UTC}.toMSecsSinceEpoch();
  }

private slots:
  // Rows 1, 4, 5 and 6 pick the Tx field of that number, 7 picks the generated message and 8 the
  // free text; 0, 9 and negatives yield an empty string.
  void tx_message_picks_the_row_data()
  {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Tx1") << 1 << "CQ K1ABC FN42";
    // Tx4 is returned exactly as stored, so its trailing " ^" survives, while Tx5 loses both the
    // caret and the space before it.
    QTest::newRow("Tx4 unchanged, caret kept") << 4 << "W9XYZ K1ABC RR73 ^";
    QTest::newRow("Tx5 caret mark removed") << 5 << "W9XYZ K1ABC 73";
    QTest::newRow("Tx6") << 6 << "CQ K1ABC FN42";
    QTest::newRow("generated") << 7 << "GEN";
    // The stored free text "TNX BOB ^ ^" holds two carets, and both go, together with their
    // spaces.
    QTest::newRow("free text, every mark removed") << 8 << "TNX BOB";
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("nine") << 9 << "";
    QTest::newRow("negative") << -1 << "";
  }
  // The same field set serves every row, so only n decides the result.
  void tx_message_picks_the_row()
  {
    QFETCH(int, n);
    QFETCH(QString, expected);
    tx_step::TxFields f;
    f.tx1 = "CQ K1ABC FN42";
    f.tx4 = "W9XYZ K1ABC RR73 ^";
    f.tx5 = "W9XYZ K1ABC 73 ^";
    f.tx6 = "CQ K1ABC FN42";
    f.genMsg = "GEN";
    f.freeText = "TNX BOB ^ ^";
    QCOMPARE(tx_step::tx_message(n, f), expected);
  }

  // Each row sets the transmit duration, CW id value, period, Tx-first flag and mode, and expects
  // the window's start and end in seconds within the cycle.
  void tx_window_by_mode_data()
  {
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("cw");
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("txFirst");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    // With Tx first off the window opens one period in: 15.0 + 13.64 = 28.64 s.
    QTest::newRow("FT8 second half") << 13.64 << 0 << 15.0 << false << "FT8" << 15.0 << 28.64;
    QTest::newRow("FT8 first half") << 13.64 << 0 << 15.0 << true << "FT8" << 0.0 << 13.64;
    // Here the period is 3.75 s, so the end is 3.75 + 3.02 = 6.77 s.
    QTest::newRow("FT2 second half") << 3.02 << 0 << 3.75 << false << "FT2" << 3.75 << 6.77;
    // A WSPR window starts at 0 even with Tx first false, unlike the FT modes above.
    QTest::newRow("WSPR ignores Tx first")
        << 112.592 << 0 << 120.0 << false << "WSPR-2" << 0.0 << 112.592;
    // A CW id of 50 lengthens the JT65 window from 47.81 s to about 50.48 s.
    QTest::newRow("JT65 with CW id")
        << 47.81142857142857 << 50 << 60.0 << true << "JT65" << 0.0 << 50.478095238095236;
    // An id of 300 would run past the period, so the end is clamped to the 60 s period.
    QTest::newRow("JT65 id capped at the period")
        << 47.81142857142857 << 300 << 60.0 << true << "JT65" << 0.0 << 60.0;
    // A zero duration gives a zero-length window, [0, 0), which contains no instant.
    QTest::newRow("MSK144 too short a period")
        << 0.0 << 0 << 0.25 << true << "MSK144" << 0.0 << 0.0;
  }
  void tx_window_by_mode()
  {
    QFETCH(double, duration);
    QFETCH(int, cw);
    QFETCH(double, period);
    QFETCH(bool, txFirst);
    QFETCH(QString, mode);
    QFETCH(double, start);
    QFETCH(double, end);
    // The window is a pair: first is the start and second is the end, both in seconds from the
    // start of the cycle.
    auto const w = tx_step::tx_window(duration, cw, period, txFirst, mode);
    // qFuzzyCompare fails when one side is zero, so both sides are shifted by 1.0 and the rows
    // with a 0.0 start still compare; on failure the message prints the actual value to 17 digits.
    QVERIFY2(qFuzzyCompare(1.0 + w.first, 1.0 + start),
             qPrintable(QString::number(w.first, 'g', 17)));
    QVERIFY2(qFuzzyCompare(1.0 + w.second, 1.0 + end),
             qPrintable(QString::number(w.second, 'g', 17)));
  }

  // The tick's whole decision: a pinned moment, the cycle position and the
  // window say whether this tick transmits. The edges of the window are the
  // cases that key a transmitter out of its period when wrong.
  void transmit_wish_at_the_edges_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("txFirst");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("FT8 even start") << "FT8" << 15.0 << true << msAt(12, 0, 0, 0) << true;
    QTest::newRow("FT8 even last ms") << "FT8" << 15.0 << true << msAt(12, 0, 13, 639) << true;
    // The FT8 window ends at 13.64 s, so 13.639 s is still inside and 13.641 s is not.
    QTest::newRow("FT8 even window end") << "FT8" << 15.0 << true << msAt(12, 0, 13, 641) << false;
    QTest::newRow("FT8 even, odd period") << "FT8" << 15.0 << true << msAt(12, 0, 15, 0) << false;
    // 14.999 s is still in the even period, which this Tx-second setting skips.
    QTest::newRow("FT8 odd, even period")
        << "FT8" << 15.0 << false << msAt(12, 0, 14, 999) << false;
    QTest::newRow("FT8 odd start") << "FT8" << 15.0 << false << msAt(12, 0, 15, 0) << true;
    QTest::newRow("FT8 odd window end") << "FT8" << 15.0 << false << msAt(12, 0, 28, 641) << false;
    // 12:01:45.1 is 105.1 s, which is 15.1 s into a 30 s cycle, so it lies in the odd window.
    QTest::newRow("FT8 odd, next minute") << "FT8" << 15.0 << false << msAt(12, 1, 45, 100) << true;
    // FT2 cycles over 7.5 s, so 7.5 s past the minute is position 0, the start of the even window.
    QTest::newRow("FT2 even start") << "FT2" << 3.75 << true << msAt(12, 0, 7, 500) << true;
    // 10.521 s is position 3.021, just past the 3.02 s window end.
    QTest::newRow("FT2 even end") << "FT2" << 3.75 << true << msAt(12, 0, 10, 521) << false;
    QTest::newRow("FT2 odd") << "FT2" << 3.75 << false << msAt(12, 0, 11, 300) << true;
    // 11.249 s is position 3.749, just short of the odd window's start at 3.75 s.
    QTest::newRow("FT2 odd, before") << "FT2" << 3.75 << false << msAt(12, 0, 11, 249) << false;
  }
  void transmit_wish_at_the_edges()
  {
    QFETCH(QString, mode);
    QFETCH(double, period);
    QFETCH(bool, txFirst);
    QFETCH(qint64, ms);
    QFETCH(bool, wanted);
    // pos.tc is the position within a cycle of two periods, not within one period, so both halves
    // can be tested against one window.
    auto const pos = cycle_clock::position(ms, period);
    // The duration is computed with the same string as both Tx mode and mode, and with no CW id.
    auto const w = tx_step::tx_window(tx_duration_s(mode, mode, period), 0, period, txFirst, mode);
    // The window is half-open: its start counts as inside and its end does not.
    QCOMPARE(w.first <= pos.tc && pos.tc < w.second, wanted);
  }

  // For 46.25 s at 15 s periods: secInPeriod is 46 mod 15 = 1, and tc is 46.25 mod 30 = 16.25;
  // second counts from midnight.
  void cycle_position_reads_the_day()
  {
    auto const p = cycle_clock::position(msAt(12, 0, 46, 250), 15.0);
    QCOMPARE(p.second, 12 * 3600 + 46);
    QCOMPARE(p.secInPeriod, 1);
    QVERIFY(qFuzzyCompare(p.tc, 16.25));
    // A period of 0 is taken as a minute.
    QCOMPARE(cycle_clock::position(msAt(12, 0, 46, 250), 0.0).secInPeriod, 46);
    // Taking the time of day modulo 86,400,000 ms gives 31 s, and 31 / 15 gives period index 2.
    QCOMPARE(cycle_clock::period_index(msAt(0, 0, 31, 0) % 86400000, 15.0), 2);
    QCOMPARE(cycle_clock::period_index(1000, 0.0), 0);
  }

  // Each row gives the Tx mode, the main mode and the period, and expects the transmit duration in
  // seconds.
  void duration_by_mode_data()
  {
    QTest::addColumn<QString>("modeTx");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<double>("expected");
    // For MSK144 the duration here is the period less 0.25 s: a 15 s period gives 14.75, and a
    // 0.25 s period gives 0.
    QTest::newRow("MSK144 0.25 s") << "MSK144"
                                   << "MSK144" << 0.25 << 0.0;
    QTest::newRow("MSK144 15 s") << "MSK144"
                                 << "MSK144" << 15.0 << 14.75;
    QTest::newRow("FT8") << "FT8"
                         << "FT8" << 15.0 << 13.64;
    QTest::newRow("FT4") << "FT4"
                         << "FT4" << 7.5 << 6.04;
    QTest::newRow("FT2") << "FT2"
                         << "FT2" << 3.75 << 3.02;
    // The Tx mode decides the duration, so JT65 inside the combined JT9+JT65 mode still gets the
    // JT65 length.
    QTest::newRow("JT65 in JT9+JT65") << "JT65"
                                      << "JT9+JT65" << 60.0 << 47.81142857142857;
    QTest::newRow("T10") << "T10"
                         << "T10" << 60.0 << 49.96;
    QTest::newRow("WSPR") << "WSPR-2"
                          << "WSPR-2" << 120.0 << 112.592;
    // An unrecognised mode gives a duration of 0.
    QTest::newRow("unknown") << "XYZ"
                             << "XYZ" << 60.0 << 0.0;
  }
  void duration_by_mode()
  {
    QFETCH(QString, modeTx);
    QFETCH(QString, mode);
    QFETCH(double, period);
    QFETCH(double, expected);
    QCOMPARE(tx_duration_s(modeTx, mode, period), expected);
  }

  // The result is a bit mask: bit 0 (0x1) and bit 8 (0x100) are the only bits these rows show.
  void guard_data()
  {
    QTest::addColumn<quint64>("f");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("jumps");
    QTest::addColumn<int>("txHz");
    QTest::addColumn<bool>("calling");
    QTest::addColumn<int>("expected");
    // The sub-band is 14,095,600 to 14,095,800 Hz throughout.
    QTest::newRow("jumps, calling at 999 Hz")
        << quint64 {14074999} << "FT8" << true << 999 << true << 0x1;
    QTest::newRow("jumps, calling at 1000 Hz")
        << quint64 {14075000} << "FT8" << true << 1000 << true << 0;
    QTest::newRow("jumps off at 500 Hz")
        << quint64 {14074500} << "FT8" << false << 500 << true << 0;
    QTest::newRow("jumps, not calling") << quint64 {14074500} << "FT8" << true << 500 << false << 0;
    // Both edge rows return 0, so a dial exactly on either bound counts as outside the sub-band.
    QTest::newRow("low edge") << quint64 {14095600} << "FT8" << false << 1500 << false << 0;
    QTest::newRow("high edge") << quint64 {14095800} << "FT8" << false << 1500 << false << 0;
    // Inside the sub-band bit 8 is set for both modes, and FT8 also gets bit 0, giving 0x101;
    // WSPR-2 gets 0x100 alone.
    QTest::newRow("inside, FT8 refused")
        << quint64 {14095700} << "FT8" << false << 1500 << false << 0x101;
    QTest::newRow("inside, WSPR allowed")
        << quint64 {14095700} << "WSPR-2" << false << 1500 << false << 0x100;
  }
  void guard()
  {
    QFETCH(quint64, f);
    QFETCH(QString, mode);
    QFETCH(bool, jumps);
    QFETCH(int, txHz);
    QFETCH(bool, calling);
    QFETCH(int, expected);
    tx_step::SubBand const band {14095600, 14095800};
    QCOMPARE(tx_step::tx_guard(f, band, mode, jumps, txHz, calling), expected);
    // Without a sub-band only the calling guard remains and bit 8 never shows.
    QCOMPARE(tx_step::tx_guard(f, tx_step::SubBand {}, mode, jumps, txHz, calling) & 0x100, 0);
  }

  // Each row expects the low and high bounds, in Hz, of the sub-band that the dial frequency maps
  // to.
  void wspr_sub_band_data()
  {
    QTest::addColumn<quint64>("f");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<quint64>("low");
    QTest::addColumn<quint64>("high");
    QTest::newRow("160 m") << quint64 {1838000} << "FT8" << quint64 {1837930} << quint64 {1838220};
    QTest::newRow("80 m") << quint64 {3573000} << "FT8" << quint64 {3569930} << quint64 {3570220};
    QTest::newRow("60 m") << quint64 {5357000} << "FT8" << quint64 {5288530} << quint64 {5288820};
    QTest::newRow("40 m") << quint64 {7074000} << "FT8" << quint64 {7039930} << quint64 {7040220};
    QTest::newRow("30 m") << quint64 {10136000} << "FT8" << quint64 {10140030}
                          << quint64 {10140320};
    // On 30 m the JT9+JT65 mode moves the low bound down from 10,140,030 to 10,139,900 Hz, while
    // the high bound stays the same.
    QTest::newRow("30 m, JT9+JT65")
        << quint64 {10138000} << "JT9+JT65" << quint64 {10139900} << quint64 {10140320};
    // 14,000,000 and 14,999,999 Hz map to the same bounds, so any dial within the 14 MHz range
    // gives this sub-band.
    QTest::newRow("20 m, whole megahertz")
        << quint64 {14000000} << "FT8" << quint64 {14096930} << quint64 {14097220};
    QTest::newRow("20 m, top") << quint64 {14999999} << "FT4" << quint64 {14096930}
                               << quint64 {14097220};
    QTest::newRow("17 m") << quint64 {18100000} << "FT8" << quint64 {18105930}
                          << quint64 {18106220};
    QTest::newRow("15 m") << quint64 {21074000} << "FT8" << quint64 {21095930}
                          << quint64 {21096220};
    QTest::newRow("12 m") << quint64 {24915000} << "FT8" << quint64 {24925930}
                          << quint64 {24926220};
    QTest::newRow("10 m") << quint64 {28074000} << "FT8" << quint64 {28125930}
                          << quint64 {28126220};
    QTest::newRow("6 m") << quint64 {50313000} << "FT8" << quint64 {50294370} << quint64 {50294620};
    QTest::newRow("4 m") << quint64 {70154000} << "FT8" << quint64 {70092370} << quint64 {70092620};
    // Bands without an entry, and dials that are not in any listed band, return {0, 0}.
    QTest::newRow("2 m: none") << quint64 {144174000} << "FT8" << quint64 {0} << quint64 {0};
    QTest::newRow("no dial: none") << quint64 {1500} << "FT8" << quint64 {0} << quint64 {0};
  }
  void wspr_sub_band()
  {
    QFETCH(quint64, f);
    QFETCH(QString, mode);
    QFETCH(quint64, low);
    QFETCH(quint64, high);
    auto const band = tx_step::wspr_sub_band(f, mode);
    QCOMPARE(band.low, low);
    QCOMPARE(band.high, high);
  }

  // Every halt text ends with a space, and the SuperFox text has the given call placed into it;
  // Halt::None gives a null string, not just an empty one.
  void halt_texts()
  {
    QCOMPARE(tx_step::halt_reason(tx_step::Halt::EmptyMessage, "X"),
             QStringLiteral("Transmission of the empty message is not allowed "));
    QCOMPARE(tx_step::halt_reason(tx_step::Halt::NoCallsign, "X"),
             QStringLiteral("Transmission halted: user callsign is not configured "));
    QCOMPARE(tx_step::halt_reason(tx_step::Halt::SuperFoxNotDecoded, "LZ2HV"),
             QStringLiteral("Transmission halted: SuperFox LZ2HV has not been decoded yet "));
    QCOMPARE(tx_step::halt_reason(tx_step::Halt::HoundCQ, "X"),
             QStringLiteral("Transmission of CQ message is not allowed in the Hound mode "));
    QVERIFY(tx_step::halt_reason(tx_step::Halt::None, "X").isNull());
  }

  // Each row gives a message type and a message text, and expects whether the message counts as a
  // sign-off.
  void sign_off_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("expected");
    QTest::newRow("RR73 word") << 0 << "W9XYZ K1ABC RR73" << true;
    QTest::newRow("73 word, type 7") << 7 << "W9XYZ K1ABC 73" << true;
    // The match is on whole words and is case-sensitive, so "RR73;" and "rr73" fail.
    QTest::newRow("RR73; not a whole word") << 0 << "W9XYZ K1ABC RR73;" << false;
    QTest::newRow("lower case") << 0 << "W9XYZ K1ABC rr73" << false;
    // Type 6 accepts 73 anywhere in a word, as in "73GL", while types 8 and -1 reject even a plain
    // 73.
    QTest::newRow("free text containing 73") << 6 << "TNX 73GL" << true;
    QTest::newRow("type 8") << 8 << "W9XYZ K1ABC 73" << false;
    QTest::newRow("negative type") << -1 << "W9XYZ K1ABC 73" << false;
    QTest::newRow("report") << 0 << "W9XYZ K1ABC R-07" << false;
  }
  void sign_off()
  {
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(bool, expected);
    // The words are split on spaces with empty parts skipped, so repeated spaces do not shift the
    // word positions.
    QCOMPARE(tx_step::message_is_73(type, message.split(' ', Qt::SkipEmptyParts)), expected);
  }

  // Each row expects the report as sent; "-03" is the fallback passed in, returned whenever no
  // report qualifies.
  void report_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("R report") << 0 << "W9XYZ K1ABC R-07"
                              << "-07";
    QTest::newRow("plain report") << 0 << "W9XYZ K1ABC -12"
                                  << "-12";
    // The second word must equal the full call passed in, here "K1ABC/P", for its third word to be
    // read as a report.
    QTest::newRow("base call as second word") << 0 << "W9XYZ K1ABC/P +05"
                                              << "+05";
    // RRR is not a number, so the fallback is returned.
    QTest::newRow("RRR") << 0 << "W9XYZ K1ABC RRR"
                         << "-03";
    // -51 is outside the accepted range and 49 is inside, so the upper bound is inclusive.
    QTest::newRow("out of range") << 0 << "W9XYZ K1ABC -51"
                                  << "-03";
    QTest::newRow("upper bound") << 0 << "W9XYZ K1ABC 49"
                                 << "49";
    QTest::newRow("two words") << 0 << "W9XYZ K1ABC"
                               << "-03";
    // A second word that is not my call returns the fallback, even when the third word is a valid
    // report.
    QTest::newRow("someone else's call") << 0 << "W9XYZ N0CALL -12"
                                         << "-03";
    QTest::newRow("type 6") << 6 << "W9XYZ K1ABC -12"
                            << "-03";
  }
  void report()
  {
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    // The full call follows the message, so the /P row is checked with the matching portable call;
    // the base call stays K1ABC.
    QString const myCall = message.contains("/P") ? "K1ABC/P" : "K1ABC";
    QCOMPARE(
        tx_step::report_sent(type, message.split(' ', Qt::SkipEmptyParts), myCall, "K1ABC", "-03"),
        expected);
  }

  // Each row gives a mode and a second of the minute, and expects whether the clock is due for a
  // refresh at that second.
  void clock_refresh_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("expected");
    // FT8 refreshes at second 45 but not at 44; FT4 refreshes at both 45 and 53; FT2 refreshes at
    // 19; JT65 refreshes at 0.
    QTest::newRow("FT8 45") << "FT8" << 45 << true;
    QTest::newRow("FT8 44") << "FT8" << 44 << false;
    QTest::newRow("FT4 53") << "FT4" << 53 << true;
    QTest::newRow("FT4 45") << "FT4" << 45 << true;
    QTest::newRow("FT4 52") << "FT4" << 52 << false;
    QTest::newRow("FT2 19") << "FT2" << 19 << true;
    QTest::newRow("FT2 20") << "FT2" << 20 << false;
    QTest::newRow("MSK144 25") << "MSK144" << 25 << true;
    QTest::newRow("JT65 0") << "JT65" << 0 << true;
    QTest::newRow("JT65 30") << "JT65" << 30 << false;
  }
  void clock_refresh()
  {
    QFETCH(QString, mode);
    QFETCH(int, second);
    QFETCH(bool, expected);
    QCOMPARE(clock_refresh_due(mode, second), expected);
  }

  // Each row gives the elapsed milliseconds since the decode was requested, and expects whether
  // the decode counts as hung.
  void decode_hang_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<bool>("hung");
    // The limits are strict: FT8 is hung only past 60,000 ms, and FT2 only past 15,000 ms.
    QTest::newRow("FT8 at the limit") << "FT8" << true << qint64 {60000} << false;
    QTest::newRow("FT8 past the limit") << "FT8" << true << qint64 {60001} << true;
    QTest::newRow("FT4 past") << "FT4" << true << qint64 {30001} << true;
    QTest::newRow("FT2 at") << "FT2" << true << qint64 {15000} << false;
    QTest::newRow("FT2 past") << "FT2" << true << qint64 {15001} << true;
    // JT65 is not hung even at 100,000 ms, well past the FT8 limit, and WSPR-2 never hangs.
    QTest::newRow("JT65 past FT8's") << "JT65" << true << qint64 {100000} << false;
    QTest::newRow("WSPR never") << "WSPR-2" << true << qint64 {1000000} << false;
    QTest::newRow("not busy") << "FT8" << false << qint64 {100000} << false;
    // The clock moved back by station sync just after the request.
    QTest::newRow("clock stepped back") << "FT8" << true << qint64 {-500} << false;
  }
  void decode_hang()
  {
    QFETCH(QString, mode);
    QFETCH(bool, busy);
    QFETCH(qint64, elapsed);
    QFETCH(bool, hung);
    qint64 const start = msAt(12, 0, 15, 0);
    QCOMPARE(cycle_clock::decode_hung(busy, start, start + elapsed, mode), hung);
    // A start time of 0 never counts as hung, however much time has passed.
    QCOMPARE(cycle_clock::decode_hung(busy, 0, start + elapsed, mode), false);
  }

  // Each row gives a mode and expects the guard width in Hz, where 33 is the default passed in.
  void guard_width_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("expected");
    QTest::newRow("FT8") << "FT8" << 51;
    QTest::newRow("FT2") << "FT2" << 168;
    QTest::newRow("T10") << "T10" << 67;
    QTest::newRow("JT9") << "JT9" << 16;
    // Only the named single modes get their own width; the combined JT9+JT65 mode and an empty
    // mode fall back to the default.
    QTest::newRow("JT9+JT65 keeps the default") << "JT9+JT65" << 33;
    QTest::newRow("empty keeps the default") << "" << 33;
  }
  void guard_width()
  {
    QFETCH(QString, mode);
    QFETCH(int, expected);
    QCOMPARE(guard_freq_hz(mode, 33), expected);
  }

  // The flags are fed back into each call, so this walks one DX station through a sequence of
  // decodes.
  void reply_flags_over_a_period()
  {
    rx_step::ReplyFlags f;
    // The DX station works a third station and ends with RR73.
    f = rx_step::reply_flags(f, true, false, "W9XYZ LZ2HV -10");
    QVERIFY(f.dxAnsweredOther && !f.dxEnded && !f.dxAnsweredMe);
    f = rx_step::reply_flags(f, true, false, "W9XYZ LZ2HV RR73");
    // RR73 sets dxEnded and clears dxAnsweredOther.
    QVERIFY(f.dxEnded && !f.dxAnsweredOther);
    f = rx_step::reply_flags(f, true, false, "N0CALL LZ2HV -05");
    QVERIFY2(!f.dxAnsweredOther, "an ended DX station does not count as answering another");
    // Now it answers me; a second answer changes nothing.
    f = rx_step::reply_flags(f, true, true, "K1ABC LZ2HV -08");
    QVERIFY(f.dxAnsweredMe && !f.dxAnsweredOther);
    auto const again = rx_step::reply_flags(f, true, true, "K1ABC LZ2HV R-08");
    QCOMPARE(again.dxAnsweredMe, f.dxAnsweredMe);
    QCOMPARE(again.dxAnsweredOther, f.dxAnsweredOther);
    QCOMPARE(again.dxEnded, f.dxEnded);
    // A CQ of the DX station ends it.
    auto const cq = rx_step::reply_flags(rx_step::ReplyFlags {}, true, false, "CQ LZ2HV KN22");
    QVERIFY(cq.dxEnded && !cq.dxAnsweredOther);
  }

  // Here a /QRP suffix passes, while /P and /MM fail; a false first flag, or QRP as a separate
  // word, also fails.
  void content_and_73_lines()
  {
    QString const list = "P,MM,QRP,";
    QVERIFY(rx_step::content_line(true, "CQ K1ABC/QRP FN42", list));
    QVERIFY(!rx_step::content_line(true, "CQ K1ABC/P FN42", list));
    QVERIFY(!rx_step::content_line(true, "CQ K1ABC/MM", list));
    QVERIFY(!rx_step::content_line(false, "CQ K1ABC/QRP FN42", list));
    QVERIFY(!rx_step::content_line(true, "CQ K1ABC QRP", list));
    // The list holds the whole message and then its three words; dx_call_73 is true only with the
    // flag false, a non-empty DX call, and exactly these four entries.
    QStringList const three {"K1ABC LZ2HV RR73", "K1ABC", "LZ2HV", "RR73"};
    QVERIFY(rx_step::dx_call_73(three, false, "LZ2HV"));
    QVERIFY(!rx_step::dx_call_73(three, true, "LZ2HV"));
    QVERIFY(!rx_step::dx_call_73(three, false, ""));
    QVERIFY(!rx_step::dx_call_73(three + QStringList {"KN22"}, false, "LZ2HV"));
  }

  // Each row describes a decode and the sequencer state, and expects the action the decode calls
  // for.
  void on_decode_data()
  {
    QTest::addColumn<bool>("toMe");
    QTest::addColumn<bool>("fromDx");
    QTest::addColumn<bool>("autoRan");
    QTest::addColumn<int>("callMode");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("noDxCall");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("expected");
    QTest::newRow("DX report to me")
        << true << true << false << 1 << 4 << false << "K1ABC LZ2HV R-08" << 1;
    // The status alone changes the result: with RR73, status 6 gives 1 and status 4 gives 2; call
    // mode 3 gives 0.
    QTest::newRow("DX RR73, status RREPORT")
        << true << true << false << 1 << 6 << false << "K1ABC LZ2HV RR73" << 1;
    QTest::newRow("DX RR73, call first")
        << true << true << false << 1 << 4 << false << "K1ABC LZ2HV RR73" << 2;
    QTest::newRow("DX RR73, call at end")
        << true << true << false << 3 << 4 << false << "K1ABC LZ2HV RR73" << 0;
    QTest::newRow("DX report, already ran")
        << true << true << true << 1 << 4 << false << "K1ABC LZ2HV R-08" << 0;
    // A caller other than the DX station gets 1 only while no DX call is set.
    QTest::newRow("other caller, call first")
        << true << false << false << 1 << 0 << true << "K1ABC W9XYZ EN37" << 1;
    QTest::newRow("other caller, DX set")
        << true << false << false << 1 << 0 << false << "K1ABC W9XYZ EN37" << 0;
    // Only a non-final report from the DX station to another station gives 3; its CQ or its RR73
    // to another gives 0.
    QTest::newRow("DX works another")
        << false << true << false << 1 << 0 << false << "W9XYZ LZ2HV -10" << 3;
    QTest::newRow("DX CQ") << false << true << false << 1 << 0 << false << "CQ LZ2HV KN22" << 0;
    QTest::newRow("DX RR73 to another")
        << false << true << false << 1 << 0 << false << "W9XYZ LZ2HV RR73" << 0;
    QTest::newRow("someone else") << false << false << false << 1 << 0 << false
                                  << "W9XYZ N0CALL -10" << 0;
  }
  void on_decode()
  {
    QFETCH(bool, toMe);
    QFETCH(bool, fromDx);
    QFETCH(bool, autoRan);
    QFETCH(int, callMode);
    QFETCH(int, status);
    QFETCH(bool, noDxCall);
    QFETCH(QString, message);
    QFETCH(int, expected);
    rx_step::DecodeInputs in;
    in.toMe = toMe;
    in.fromDx = fromDx;
    in.autoRanThisPeriod = autoRan;
    // Auto-sequencing stays on in every row, so only the columns vary the outcome.
    in.autoSeq = true;
    in.callMode = callMode;
    in.qsoStatus = status;
    in.noDxCall = noDxCall;
    in.message = message;
    QCOMPARE(rx_step::on_decode(in), expected);
    // A decode asked for with the Decode button never runs the sequencer.
    in.decodeButton = true;
    QVERIFY(rx_step::on_decode(in) != rx_step::RunNow);
  }
};

QTEST_APPLESS_MAIN(TestTxStep)
#include "tst_tx_step.moc"

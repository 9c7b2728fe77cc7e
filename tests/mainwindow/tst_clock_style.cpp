// SPDX-License-Identifier: GPL-3.0-or-later
// The UTC clock's colours by mode and time, read from the program clock as
// the window reads it, pinned to the instant of each case.

#include <QtTest>

#include "core/kovadatetime.h"
#include "mainwindow/look/style/clock_style.h"

using clock_style::Style;

// Registers Style with Qt's meta-type system so a Style value can be carried in a QVariant.
Q_DECLARE_METATYPE(clock_style::Style)

class TestClockStyle : public QObject
{
  Q_OBJECT

  // "" leaves the clock alone, "A" or "B" gives that style, "B+" also marks
  // the WSPR Tx-period button.
  static QString outcome(clock_style::Decision const &d)
  {
    // An unset label means the clock keeps its current look, which maps to an empty string so data
    // rows can expect "".
    if (!d.label)
      return QString {};
    // Any label other than A reads as "B", and "+" is added only when wspr_button is set: label B
    // with the button gives "B+".
    return QString {d.label == Style::A ? "A" : "B"} + (d.wspr_button ? "+" : "");
  }

  // Gives epoch milliseconds for a time of day on one fixed UTC date, the form pin_system_time
  // takes; only the time of day varies between cases.
  static qint64 at(QString const &hhmmss_zzz)
  {
    // Milliseconds are parsed too, so rows such as 14.900 against 15.000 sit 100 ms either side of
    // a boundary.
    auto const time = QTime::fromString(hhmmss_zzz, QStringLiteral("HH:mm:ss.zzz"));
    return QDateTime {QDate {2026, 12, 12}, time, Qt::UTC}.toMSecsSinceEpoch();
  }

private slots:
  // Columns are the mode name, the MSK144 T/R period in seconds, the force and pending-restyle
  // flags, the UTC time of day and the expected outcome() string.
  void style_by_mode_and_time_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("msk_period");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");

    // FT8: periods start at 00, 15, 30 and 45.
    QTest::newRow("FT8 periodic at 14 keeps") << "FT8" << 15 << false << false << "12:00:14.900"
                                              << "";
    // The period index picks the style: 15.000 / 15 is 1, odd, B; 30.100 is index 2, even, A.
    // Without force or pending, a style is expected just after a boundary, while 14.900 keeps.
    QTest::newRow("FT8 periodic at 15 B") << "FT8" << 15 << false << false << "12:00:15.000"
                                          << "B";
    QTest::newRow("FT8 periodic at 30 A") << "FT8" << 15 << false << false << "12:00:30.100"
                                          << "A";
    QTest::newRow("FT8 periodic at 45 B") << "FT8" << 15 << false << false << "12:00:45.000"
                                          << "B";
    QTest::newRow("FT8 periodic at 00 A") << "FT8" << 15 << false << false << "12:01:00.000"
                                          << "A";
    // Forced, the time decides at any point: 44.999 is index 2 (A) and one millisecond later index
    // 3 (B).
    QTest::newRow("FT8 forced at 44 A") << "FT8" << 15 << true << false << "12:00:44.999"
                                        << "A";
    QTest::newRow("FT8 forced at 45 B") << "FT8" << 15 << true << false << "12:00:45.000"
                                        << "B";
    // Pending acts like force: 20 s is index 1, B.
    QTest::newRow("FT8 pending at 20 B") << "FT8" << 15 << false << true << "12:00:20.000"
                                         << "B";

    // FT4: 7.5 s periods.
    QTest::newRow("FT4 at 7.499 A") << "FT4" << 15 << false << false << "12:00:07.499"
                                    << "A";
    // FT4 rows get a style at any time within the period: 7.500 / 7.5 is 1, B, and 59.999 / 7.5 is
    // still 7, B.
    QTest::newRow("FT4 at 7.500 B") << "FT4" << 15 << false << false << "12:00:07.500"
                                    << "B";
    QTest::newRow("FT4 at 52.500 B") << "FT4" << 15 << false << false << "12:00:52.500"
                                     << "B";
    QTest::newRow("FT4 at 59.999 B") << "FT4" << 15 << false << false << "12:00:59.999"
                                     << "B";
    // 15.000 / 7.5 is 2, even, A; force changes nothing here.
    QTest::newRow("FT4 at 15.000 A") << "FT4" << 15 << true << false << "12:00:15.000"
                                     << "A";

    // FT2: 3.75 s periods.
    QTest::newRow("FT2 at 3.749 A") << "FT2" << 15 << false << false << "12:00:03.749"
                                    << "A";
    // With 3.75 s periods, 3.750 is index 1 (B) and 7.500 index 2 (A); the refresh rows at 4 and 8
    // s, in the middle of a period, still get a style.
    QTest::newRow("FT2 at 3.750 B") << "FT2" << 15 << false << false << "12:00:03.750"
                                    << "B";
    QTest::newRow("FT2 at 7.500 A") << "FT2" << 15 << false << false << "12:00:07.500"
                                    << "A";
    QTest::newRow("FT2 refresh at 4 B") << "FT2" << 15 << false << false << "12:00:04.000"
                                        << "B";
    QTest::newRow("FT2 refresh at 8 A") << "FT2" << 15 << false << false << "12:00:08.000"
                                        << "A";

    // MSK144 follows its T/R period whatever force says.
    QTest::newRow("MSK144 15 s at 14 A") << "MSK144" << 15 << false << false << "12:00:14.999"
                                         << "A";
    // 15 s period: 15.000 is index 1, B, while 14.999 just before it was A.
    QTest::newRow("MSK144 15 s at 15 B") << "MSK144" << 15 << false << false << "12:00:15.000"
                                         << "B";
    QTest::newRow("MSK144 15 s at 30 A") << "MSK144" << 15 << false << false << "12:00:30.000"
                                         << "A";
    // With a 30 s period, 29.999 is still index 0, A; the next row is forced yet follows the same
    // split.
    QTest::newRow("MSK144 30 s at 29 A") << "MSK144" << 30 << false << false << "12:00:29.999"
                                         << "A";
    QTest::newRow("MSK144 30 s at 30 B") << "MSK144" << 30 << true << false << "12:00:30.000"
                                         << "B";
    // Rows with period 0 or a negative period expect what 5 s periods give: 5 s is index 1 (B), 10
    // s index 2 (A), 7 s index 1 (B).
    QTest::newRow("MSK144 period 0 at 5 B") << "MSK144" << 0 << false << false << "12:00:05.000"
                                            << "B";
    QTest::newRow("MSK144 period 0 at 10 A") << "MSK144" << 0 << false << false << "12:00:10.000"
                                             << "A";
    QTest::newRow("MSK144 negative period at 7 B")
        << "MSK144" << -5 << false << false << "12:00:07.000"
        << "B";

    // One-minute modes by the minute of the hour.
    QTest::newRow("JT65 periodic 12:07:00 B") << "JT65" << 15 << false << false << "12:07:00.000"
                                              << "B";
    // The minute of the hour picks the style: minute 7 is odd, B, forced or not.
    QTest::newRow("JT65 forced 12:07:20 B") << "JT65" << 15 << true << false << "12:07:20.000"
                                            << "B";
    QTest::newRow("JT65 periodic 12:08:00 A") << "JT65" << 15 << false << false << "12:08:00.000"
                                              << "A";
    // One second into minute 8 an unforced decision keeps the clock as it is.
    QTest::newRow("JT65 periodic 12:08:01 keeps")
        << "JT65" << 15 << false << false << "12:08:01.000"
        << "";
    // Minute 10 is even, A; minute 11 for JT9+JT65 is odd, B.
    QTest::newRow("JT9 periodic 12:10:00 A") << "JT9" << 15 << false << false << "12:10:00.000"
                                             << "A";
    QTest::newRow("JT9+JT65 periodic 12:11:00 B")
        << "JT9+JT65" << 15 << false << false << "12:11:00.000"
        << "B";
    QTest::newRow("T10 periodic 12:12:00 A") << "T10" << 15 << false << false << "12:12:00.000"
                                             << "A";
    // Half a minute into minute 12, unforced, T10 keeps the clock as it is.
    QTest::newRow("T10 periodic 12:12:30 keeps") << "T10" << 15 << false << false << "12:12:30.000"
                                                 << "";

    // WSPR: style B and the Tx-period button when forced, else nothing.
    QTest::newRow("WSPR-2 forced") << "WSPR-2" << 15 << true << false << "12:00:00.000"
                                   << "B+";
    // Pending counts as forced for WSPR too, marking the button.
    QTest::newRow("WSPR-15 pending") << "WSPR-15" << 15 << false << true << "12:01:00.000"
                                     << "B+";
    QTest::newRow("WSPR-2 periodic keeps") << "WSPR-2" << 15 << false << false << "12:02:00.000"
                                           << "";

    // Mode names are exact.
    QTest::newRow("ft8 is a one-minute mode") << "ft8" << 15 << true << false << "12:03:10.000"
                                              << "B";
    // Lowercase "ft8" above falls to the minute rule (minute 3, odd, B); FT1 matches no rule and
    // keeps the clock even when forced.
    QTest::newRow("other FT name forced keeps") << "FT1" << 15 << true << false << "12:00:10.000"
                                                << "";
  }

  void style_by_mode_and_time()
  {
    QFETCH(QString, mode);
    QFETCH(int, msk_period);
    QFETCH(bool, force);
    QFETCH(bool, pending);
    QFETCH(QString, time);
    QFETCH(QString, expected);

    KOVADateTime clock;
    // Pinning makes the program clock report the case's instant, so the result does not depend on
    // when the test runs.
    clock.pin_system_time(at(time));
    // The time is read back through currentDateTimeUtc2 as the window reads it, so any clock
    // offsets take part in the decision.
    auto const decision = clock_style::decide(mode, msk_period, force, pending,
                                              clock_style::time_of(clock.currentDateTimeUtc2()));
    QCOMPARE(outcome(decision), expected);
  }

  // clear_pending is expected on the forced, pending and MSK144 paths, while plain periodic FT8
  // and FT4 decisions leave the flag alone.
  void restyle_flag_clears_on_the_full_paths_only()
  {
    auto const t = clock_style::Time {7, 20, 20000};
    QVERIFY(clock_style::decide("FT8", 15, true, false, t).clear_pending);
    QVERIFY(clock_style::decide("FT8", 15, false, true, t).clear_pending);
    QVERIFY(clock_style::decide("MSK144", 15, false, false, t).clear_pending);
    QVERIFY(!clock_style::decide("FT8", 15, false, false, t).clear_pending);
    QVERIFY(!clock_style::decide("FT4", 15, false, false, t).clear_pending);
  }

  void clock_offset_moves_the_boundary()
  {
    // The program clock, not the system clock, decides: half a second of
    // Station sync offset moves FT8's 15 s boundary.
    KOVADateTime clock;
    // 14.600 plus the 0.5 s offset reads as 15.100, past the boundary: index 1, B.
    clock.pin_system_time(at(QStringLiteral("12:00:14.600")));
    clock.set_offsets(0.5, 0.0);
    auto const d = clock_style::decide("FT8", 15, true, false,
                                       clock_style::time_of(clock.currentDateTimeUtc2()));
    QCOMPARE(outcome(d), QStringLiteral("B"));
    // Stepping the pinned time back 200 ms gives 14.400 + 0.5 = 14.900, before the boundary: index
    // 0, A.
    clock.advance_pinned_time(-200);
    QCOMPARE(outcome(clock_style::decide("FT8", 15, true, false,
                                         clock_style::time_of(clock.currentDateTimeUtc2()))),
             QStringLiteral("A"));
  }

  // The sheets are compared as exact strings, so the bool argument's colour set and spacing (A
  // writes "color :", B writes "color:") must stay as they are.
  void sheets_in_both_styles()
  {
    QCOMPARE(clock_style::sheet(Style::A, false),
             QStringLiteral("font-size: 18pt;background: #96ffff;color : #1400b1"));
    QCOMPARE(clock_style::sheet(Style::B, false),
             QStringLiteral("font-size: 18pt;background: #ffff96;color: #0000ff"));
    QCOMPARE(clock_style::sheet(Style::A, true),
             QStringLiteral("font-size: 18pt;background: #004b4b;color : #a9beff"));
    QCOMPARE(clock_style::sheet(Style::B, true),
             QStringLiteral("font-size: 18pt;background: #454500;color: #93b8ff"));
    QCOMPARE(clock_style::wspr_button_sheet(false), QStringLiteral("background: #d2d2d2"));
    QCOMPARE(clock_style::wspr_button_sheet(true), QStringLiteral("background: #434343"));
  }
};

// Runs without a QApplication; nothing here needs one.
QTEST_APPLESS_MAIN(TestClockStyle)
#include "tst_clock_style.moc"

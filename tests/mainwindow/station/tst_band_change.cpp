// SPDX-License-Identifier: GPL-3.0-or-later
// The decisions of a change of dial: the ALL.TXT header, the phase within
// the period, the QSO history's restart, the standard FT8 frequencies, how
// the dial label tells the rig's band changes from the window's, when a
// report of the rig in split sets the XIT again, which frequency the dial
// label shows of the rig's report, the dial's wheel and click steps that
// never leave a band, and the band scheduler's entries, which never move
// the dial to 0 Hz.

#include <QtTest>

#include "core/bands.h"
#include "mainwindow/station/band_change.h"

using band_change::Seen;

// Registers Seen with Qt's meta-type system so that it can be a column type in addColumn<Seen>,
// QFETCH and QTEST.
Q_DECLARE_METATYPE(band_change::Seen)

class TestBandChange : public QObject
{
  Q_OBJECT

  Bands m_bands;

private slots:
  // The frequency is written in MHz with trailing zeros dropped and every significant digit kept.
  // For example, 7047500 Hz becomes 7.0475 and 50000000 Hz becomes the bare 50. The last row,
  // 10368100001 Hz, is past the 32-bit range, which is why the column is quint64.
  void dial_header_line_data()
  {
    QTest::addColumn<quint64>("hz");
    QTest::addColumn<QString>("line");
    QTest::newRow("shortest MHz") << quint64 {14074000}
                                  << "20261213_210509  14.074 MHz  FT8 KOVA v1.0 r1";
    QTest::newRow("every digit kept")
        << quint64 {7047500} << "20261213_210509  7.0475 MHz  FT8 KOVA v1.0 r1";
    QTest::newRow("whole MHz") << quint64 {50000000} << "20261213_210509  50 MHz  FT8 KOVA v1.0 r1";
    QTest::newRow("GHz with hertz")
        << quint64 {10368100001} << "20261213_210509  10368.100001 MHz  FT8 KOVA v1.0 r1";
  }
  void dial_header_line()
  {
    QFETCH(quint64, hz);
    // The 900 ms are dropped, not rounded: 21:05:09.900 appears as 210509 in every expected line,
    // never 210510.
    QDateTime const at {QDate {2026, 12, 13}, QTime {21, 5, 9, 900}, Qt::UTC};
    QTEST(band_change::dial_header_line(at, hz, "FT8", "1.0 r1"), "line");
  }

  // The phase is the seconds count modulo the mode's period. FT8 gives 3607 mod 15 = 7. JT65 and
  // WSPR-2 use a minute, so 3667 mod 60 = 7. MSK144 takes the msk argument as its period: 3607 mod
  // 30 = 7 and 3607 mod 5 = 2. The fractional-period rows come out whole: FT4 at 3611 fits 3611
  // mod 7.5 = 3.5, reported as 3.
  void period_phase_data()
  {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("msk");
    QTest::addColumn<int>("phase");
    QTest::newRow("FT8") << qint64 {3607} << "FT8" << 15 << 7;
    QTest::newRow("FT4 half seconds") << qint64 {3611} << "FT4" << 15 << 3;
    QTest::newRow("FT2 quarter seconds") << qint64 {3607} << "FT2" << 15 << 3;
    QTest::newRow("MSK144 by its period") << qint64 {3607} << "MSK144" << 30 << 7;
    QTest::newRow("MSK144 short period") << qint64 {3607} << "MSK144" << 5 << 2;
    QTest::newRow("others a minute") << qint64 {3667} << "JT65" << 15 << 7;
    QTest::newRow("WSPR a minute") << qint64 {3667} << "WSPR-2" << 15 << 7;
  }
  void period_phase()
  {
    QFETCH(qint64, seconds);
    QFETCH(QString, mode);
    QFETCH(int, msk);
    // msk changes the result only in the MSK144 rows. Every other row passes 15 and gets its
    // mode's own period.
    QTEST(band_change::period_phase(seconds, mode, msk), "phase");
  }

  // Exactly 1 MHz keeps the history, one hertz more does not, either way.
  void history_and_standard_frequencies()
  {
    // 15074000 − 14074000 is exactly 1000000 Hz, so the history stays. The next row is 1 Hz
    // further apart and resets it. The two rows after repeat this with the arguments swapped.
    QVERIFY(!band_change::resets_history(15074000, 14074000));
    QVERIFY(band_change::resets_history(15074001, 14074000));
    QVERIFY(!band_change::resets_history(14074000, 15074000));
    QVERIFY(band_change::resets_history(14074000, 15074001));
    // A previous frequency of 0 is far more than 1 MHz away, so it also counts as a reset.
    QVERIFY(band_change::resets_history(14074000, 0));
    // The 40 m window takes 7073000 through 7076999 inclusive and rejects 7072999 and 7077000.
    // That is 1 kHz below to just under 3 kHz above 7.074 MHz. The 160 m and 4 m values check
    // other bands' windows at their edges.
    for (quint64 hz : {7073000ull, 7074000ull, 7076999ull, 1809000ull, 70156999ull})
      QVERIFY2(band_change::on_standard_ft8(hz), qPrintable(QString::number(hz)));
    // 14080000 lies above the 20 m FT8 window. 0 must never count as a standard frequency.
    for (quint64 hz : {7072999ull, 7077000ull, 14080000ull, 0ull})
      QVERIFY2(!band_change::on_standard_ft8(hz), qPrintable(QString::number(hz)));
  }

  // Columns are the band of the new frequency, the band shown last, the band chosen in the
  // window's combo, and whether the window itself changed band recently. The rows show the order
  // of the decisions. An empty band on either side gives unknown, even when the combo matches. A
  // match with either the last band or the combo's gives same. A different band gives settling
  // while the window's own change is recent, and rig otherwise.
  void classify_data()
  {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<bool>("recent");
    QTest::addColumn<Seen>("seen");
    QTest::newRow("same band") << "20m"
                               << "20m"
                               << "40m" << false << Seen::same;
    QTest::newRow("the combo's band") << "40m"
                                      << "20m"
                                      << "40m" << false << Seen::same;
    QTest::newRow("first band") << "20m"
                                << ""
                                << "" << false << Seen::unknown;
    QTest::newRow("out of band") << ""
                                 << "20m"
                                 << "20m" << false << Seen::unknown;
    QTest::newRow("own change settling") << "40m"
                                         << "20m"
                                         << "20m" << true << Seen::settling;
    QTest::newRow("the rig's own") << "40m"
                                   << "20m"
                                   << "20m" << false << Seen::rig;
  }
  void classify()
  {
    QFETCH(QString, band);
    QFETCH(QString, last);
    QFETCH(QString, combo);
    QFETCH(bool, recent);
    // recent only decides between settling and rig. It does not matter once the band matches or is
    // unknown.
    QTEST(band_change::classify(band, last, combo, recent), "seen");
  }

  // A rig report in split sets the XIT again with PTT off always; with PTT
  // on only while a move is allowed now and the rig is not off on a band of
  // its own.
  void reapplies_xit_data()
  {
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("ptt");
    QTest::addColumn<bool>("transmitting");
    QTest::addColumn<bool>("qsy");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<Seen>("seen");
    QTest::addColumn<bool>("reapplied");
    // Without split nothing is set again, even when keyed with a move allowed.
    QTest::newRow("no split") << false << false << false << false << false << Seen::same << false;
    QTest::newRow("no split, keyed")
        << false << true << true << true << false << Seen::same << false;
    QTest::newRow("PTT off") << true << false << false << false << true << Seen::rig << true;
    QTest::newRow("transmitting, QSY allowed")
        << true << true << true << true << true << Seen::same << true;
    QTest::newRow("transmitting, no QSY")
        << true << true << true << false << false << Seen::same << false;
    // Keyed but not transmitting, with no PTT request pending, counts like PTT off: the XIT is set
    // again.
    QTest::newRow("keyed from outside, idle")
        << true << true << false << false << false << Seen::unknown << true;
    // The same keyed, idle state is refused while PTT is being asked for or released.
    QTest::newRow("keyed, PTT asked or released")
        << true << true << false << true << true << Seen::same << false;
    // settling counts like same here. Only a band the rig went to by itself (Seen::rig) blocks the
    // keyed case.
    QTest::newRow("window's own band change settling")
        << true << true << true << true << false << Seen::settling << true;
    QTest::newRow("rig on a band of its own")
        << true << true << true << true << false << Seen::rig << false;
    QTest::newRow("rig on a band of its own, idle")
        << true << true << false << false << false << Seen::rig << false;
  }
  void reapplies_xit()
  {
    // Every field is set from the row below, so the result depends on nothing but the row.
    band_change::XitReport report;
    QFETCH(bool, split);
    QFETCH(bool, ptt);
    QFETCH(bool, transmitting);
    QFETCH(bool, qsy);
    QFETCH(bool, busy);
    QFETCH(Seen, seen);
    report.split = split;
    report.ptt = ptt;
    report.transmitting = transmitting;
    report.qsyAllowed = qsy;
    report.pttBusy = busy;
    report.seen = seen;
    QTEST(band_change::reapplies_xit(report), "reapplied");
  }

  // Keyed in emulated split, the radio's VFO turned to another band: the
  // receive frequency follows it only for a band the rig went to by itself,
  // inside the band plan, while the receive frequency is still elsewhere.
  void emulated_split_follows_data()
  {
    QTest::addColumn<bool>("emulated");
    QTest::addColumn<bool>("ptt");
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<Seen>("seen");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("rxBand");
    QTest::addColumn<bool>("follows");
    // Builds each row from one call with fixed argument order, so the table reads as one line per
    // case.
    auto row = [](char const *tag, bool emulated, bool ptt, bool split, bool wheel, Seen seen,
                  char const *band, char const *rxBand, bool follows) {
      QTest::newRow(tag) << emulated << ptt << split << wheel << seen << QString {band}
                         << QString {rxBand} << follows;
    };
    // The only row that follows. Every row after it changes one condition from this one.
    row("turned to 40 m while sending", true, true, true, false, Seen::rig, "40m", "20m", true);
    row("split of the rig's own", false, true, true, false, Seen::rig, "40m", "20m", false);
    row("not keyed", true, false, true, false, Seen::rig, "40m", "20m", false);
    row("keyed without split", true, true, false, false, Seen::rig, "40m", "20m", false);
    row("dial held by the wheel", true, true, true, true, Seen::rig, "40m", "20m", false);
    row("window's own change settling", true, true, true, false, Seen::settling, "40m", "20m",
        false);
    row("same band", true, true, true, false, Seen::same, "20m", "20m", false);
    row("outside the bands", true, true, true, false, Seen::unknown, "", "20m", false);
    // rxBand equal to the new band means the receive frequency is there already, so nothing moves.
    row("receive frequency there already", true, true, true, false, Seen::rig, "40m", "40m", false);
  }
  void emulated_split_follows()
  {
    // The view's fields are filled from the row, and the decision reads nothing else.
    band_change::SplitView view;
    QFETCH(bool, emulated);
    QFETCH(bool, ptt);
    QFETCH(bool, split);
    QFETCH(bool, wheel);
    QFETCH(Seen, seen);
    QFETCH(QString, band);
    QFETCH(QString, rxBand);
    view.emulated = emulated;
    view.ptt = ptt;
    view.split = split;
    view.wheelHeld = wheel;
    view.seen = seen;
    view.band = band;
    view.rxBand = rxBand;
    QTEST(band_change::emulated_split_follows(view), "follows");
  }

  // The dial label's frequency from the rig's last report, the window's
  // dial, the wheel and the band shown last ("20m" unless the row says).
  void shown_dial_data()
  {
    QTest::addColumn<bool>("ptt");
    QTest::addColumn<bool>("split");
    QTest::addColumn<quint64>("rx");
    QTest::addColumn<quint64>("tx");
    QTest::addColumn<quint64>("dial");
    QTest::addColumn<bool>("windowDial");
    QTest::addColumn<bool>("wheelHeld");
    QTest::addColumn<quint64>("pending");
    QTest::addColumn<QString>("lastBand");
    QTest::addColumn<quint64>("shown");
    // Plain literals in a struct let each case sit on one line, in the column order of the header
    // above.
    struct Row
    {
      char const *tag;
      bool ptt, split;
      quint64 rx, tx, dial;
      bool windowDial, wheelHeld;
      quint64 pending;
      char const *lastBand;
      quint64 shown;
    };
    Row const rows[] {
        {"receiving", false, false, 14074000, 0, 14074000, false, false, 0, "20m", 14074000},
        {"rig moved by hand", false, false, 7074000, 0, 14074000, false, false, 0, "20m", 7074000},
        {"split, receiving", false, true, 14074000, 14075000, 14074000, false, false, 0, "20m",
         14074000},
        {"split, sending 1 kHz up", true, true, 14074000, 14075000, 14074000, false, false, 0,
         "20m", 14075000},
        {"split, sending 500 Hz down", true, true, 14074000, 14073500, 14074000, false, false, 0,
         "20m", 14073500},
        {"split on 2 m, sending", true, true, 144174000, 144175000, 144174000, false, false, 0,
         "2m", 144175000},
        {"split, sending, transmit unknown", true, true, 14074000, 0, 14074000, false, false, 0,
         "20m", 14074000},
        {"sending without split", true, false, 14074000, 14075000, 14074000, false, false, 0, "20m",
         14074000},
        {"emulated split, VFO turned to 40 m", true, true, 14074000, 7074500, 14074000, false,
         false, 0, "20m", 7074500},
        {"emulated split, receive gone to 40 m", true, true, 7074500, 14075000, 14074000, false,
         false, 0, "20m", 7074500},
        {"emulated split, receive outside the bands", true, true, 14500000, 14075000, 14074000,
         false, false, 0, "20m", 14075000},
        {"emulated split, both on 40 m shown last", true, true, 7074000, 7075000, 7074000, false,
         false, 0, "40m", 7075000},
        {"no report yet", false, false, 0, 0, 14074000, false, false, 0, "20m", 14074000},
        {"no report, no dial", false, false, 0, 0, 0, false, false, 0, "", 0},
        {"no receive frequency, sending split", true, true, 0, 14075000, 14074000, false, false, 0,
         "20m", 14075000},
        {"rig None, receiver off", false, false, 7074000, 0, 14074000, true, false, 0, "20m",
         14074000},
        {"wheel held", false, false, 14074000, 0, 14074000, false, true, 14080000, "20m", 14080000},
        {"wheel held, no step yet", false, false, 14074000, 0, 14074000, false, true, 0, "20m",
         14074000},
        {"wheel held, rig None idle", false, false, 7074000, 0, 14074000, true, true, 14080000,
         "20m", 14080000},
        {"wheel held, sending split, receive on 40 m", true, true, 7074000, 14075000, 14074000,
         false, true, 14080000, "20m", 14080000},
        {"wheel held without a step, sending split, receive on 40 m", true, true, 7074000, 14075000,
         14074000, false, true, 0, "20m", 14075000},
    };
    for (auto const &r : rows)
      QTest::newRow(r.tag) << r.ptt << r.split << r.rx << r.tx << r.dial << r.windowDial
                           << r.wheelHeld << r.pending << QString {r.lastBand} << r.shown;
  }
  void shown_dial()
  {
    band_change::DialShown view;
    QFETCH(bool, ptt);
    QFETCH(bool, split);
    QFETCH(quint64, rx);
    QFETCH(quint64, tx);
    QFETCH(quint64, dial);
    QFETCH(bool, windowDial);
    QFETCH(bool, wheelHeld);
    QFETCH(quint64, pending);
    QFETCH(QString, lastBand);
    view.ptt = ptt;
    view.split = split;
    view.rx = rx;
    view.tx = tx;
    view.dial = dial;
    view.windowDial = windowDial;
    view.wheelHeld = wheelHeld;
    view.pendingDial = pending;
    view.lastBand = lastBand;
    // The band lookup is passed as a callback, so shown_dial can be tested against the real band
    // plan held in m_bands.
    QTEST(band_change::shown_dial(view, [this](quint64 f) { return m_bands.find(f); }), "shown");
  }

  // Every character 10 pixels wide, the text from x = 5: the seventh and
  // sixth characters from the end are the 100 and 10 kHz digits.
  void step_at_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("step");
    // Index 6 is a no-break space, so the 100 kHz '0' is at index 3 and the 10 kHz '7' at index 4.
    QString const dial = QStringLiteral("14.074\u00a0000");  // 10 characters
    // Index 3 spans x = 35 to 44 (5 + 30 to 5 + 40 − 1). So 44 still gives 100 kHz, and 45 moves
    // on to the 10 kHz digit.
    QTest::newRow("100 kHz digit, left edge") << dial << 5 + 3 * 10 << 100000;
    QTest::newRow("100 kHz digit, right edge") << dial << 5 + 4 * 10 - 1 << 100000;
    QTest::newRow("10 kHz digit") << dial << 5 + 4 * 10 << 10000;
    QTest::newRow("1 kHz digit") << dial << 5 + 5 * 10 << 1000;
    // Any place other than the 100 kHz and 10 kHz digits gives the default step of 1000. This
    // includes the hertz digits, the MHz digits and points left of the text.
    QTest::newRow("hertz digits") << dial << 5 + 9 * 10 << 1000;
    QTest::newRow("MHz digits") << dial << 5 << 1000;
    QTest::newRow("left of the text") << dial << 0 << 1000;
    // A blank where the 100 kHz digit should be falls back to 1000, so the step needs a digit
    // under the pointer.
    QTest::newRow("a blank at the 100 kHz place")
        << QStringLiteral("14. 74\u00a0000") << 5 + 3 * 10 << 1000;
    // With only three characters there is no seventh character from the end, so the default step
    // applies.
    QTest::newRow("short text") << QStringLiteral("7.0") << 5 << 1000;
  }
  void step_at()
  {
    QFETCH(QString, text);
    QFETCH(int, x);
    // The lambda gives the pixel width of the first n characters (10 each). The 5 is the x where
    // the text starts.
    QTEST(band_change::step_at(
              text, [](int n) { return 10 * n; }, 5, x),
          "step");
  }

  // One step takes 120 collected units, one notch of Qt's angleDelta. The step count is the sum
  // divided by 120, cut toward zero, and the remainder is carried. For example, −100 + −150 = −250
  // gives −2 steps with −10 left. 119 gives no step and stays collected.
  void wheel_data()
  {
    QTest::addColumn<int>("collected");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("remainder");
    QTest::newRow("half a notch") << 0 << 60 << 0 << 60;
    QTest::newRow("two halves") << 60 << 60 << 1 << 0;
    QTest::newRow("119 is none") << 0 << 119 << 0 << 119;
    QTest::newRow("two down") << 0 << -240 << -2 << 0;
    QTest::newRow("down with a rest") << -100 << -150 << -2 << -10;
    // Opposite deltas cancel, so nothing is left over to count toward the next step.
    QTest::newRow("back and forth") << 100 << -100 << 0 << 0;
  }
  void wheel()
  {
    QFETCH(int, collected);
    QFETCH(int, delta);
    auto const w = band_change::wheel(collected, delta);
    QTEST(w.steps, "steps");
    QTEST(w.remainder, "remainder");
  }

  // A step is refused when it would leave the band the base is in. The rows imply the 20 m band
  // includes 14000000 Hz but not 13999000 or 14359000.
  void step_target_data()
  {
    QTest::addColumn<quint64>("base");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<quint64>("target");  // 0: refused
    QTest::newRow("up in the band") << quint64 {14074000} << qint64 {100000} << quint64 {14174000};
    QTest::newRow("down in the band") << quint64 {14074000} << qint64 {-1000} << quint64 {14073000};
    QTest::newRow("over the top edge") << quint64 {14349000} << qint64 {10000} << quint64 {0};
    QTest::newRow("under the bottom edge") << quint64 {14000000} << qint64 {-1000} << quint64 {0};
    // A base outside every band has no band to keep, so the step is allowed.
    QTest::newRow("out of band to out of band")
        << quint64 {14500000} << qint64 {100000} << quint64 {14600000};
    // A base of 0, a result of exactly 0 and a result below 0 are all refused, so the dial never
    // goes to 0 Hz or wraps around.
    QTest::newRow("no dial") << quint64 {0} << qint64 {1000} << quint64 {0};
    QTest::newRow("to zero") << quint64 {1000} << qint64 {-1000} << quint64 {0};
    QTest::newRow("below zero") << quint64 {1000} << qint64 {-100000} << quint64 {0};
  }
  void step_target()
  {
    QFETCH(quint64, base);
    QFETCH(qint64, delta);
    QFETCH(quint64, target);
    auto const got =
        band_change::step_target(base, delta, [this](quint64 f) { return m_bands.find(f); });
    // A refusal is an empty optional. value_or(0) turns it into 0, which no accepted row ever has,
    // so 0 in the column stands for refused.
    QCOMPARE(got.value_or(0), target);
  }

  // An entry is a frequency in MHz, then optionally a mode. The frequency takes '.' or ',' as the
  // decimal mark, at most six decimals, and a leading '*' is skipped. WSPR becomes WSPR-2, the
  // mixed flag replaces the mode with JT9+JT65, and only the first four characters of a mode are
  // kept.
  void scheduler_entry_data()
  {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<quint64>("hz");  // 0: skipped
    QTest::addColumn<QString>("mode");
    QTest::newRow("six decimals") << "14.074000 FT8" << false << quint64 {14074000} << "FT8";
    QTest::newRow("three decimals are MHz too")
        << "14.074 FT8" << false << quint64 {14074000} << "FT8";
    QTest::newRow("decimal comma") << "14,074000 FT4" << false << quint64 {14074000} << "FT4";
    QTest::newRow("star ignored") << "*7.074000 FT8" << false << quint64 {7074000} << "FT8";
    QTest::newRow("WSPR is WSPR-2") << "14.095600 WSPR" << false << quint64 {14095600} << "WSPR-2";
    QTest::newRow("mixed is JT9+JT65")
        << "14.078000 FT8" << true << quint64 {14078000} << "JT9+JT65";
    QTest::newRow("four characters of the mode")
        << "10.136000 MSK144" << false << quint64 {10136000} << "MSK1";
    // 10368.1 MHz is past 2^31 − 1 Hz, about 2147.48 MHz, so the hertz value must not go through a
    // signed 32-bit count.
    QTest::newRow("above 2147 MHz")
        << "10368.100000 FT8" << false << quint64 {10368100000} << "FT8";
    QTest::newRow("whole MHz") << "50 FT8" << false << quint64 {50000000} << "FT8";
    QTest::newRow("no mode") << "14.074000" << false << quint64 {14074000} << "";
    QTest::newRow("not a number") << "abc FT8" << false << quint64 {0} << "";
    // A sign, a zero frequency, a seventh decimal, an empty entry, a lone point and a number too
    // big for the type are all skipped rather than clamped.
    QTest::newRow("sign") << "-14.074 FT8" << false << quint64 {0} << "";
    QTest::newRow("zero") << "0.000000 FT8" << false << quint64 {0} << "";
    QTest::newRow("seven decimals") << "14.0740001 FT8" << false << quint64 {0} << "";
    QTest::newRow("empty") << "" << false << quint64 {0} << "";
    QTest::newRow("only a point") << ". FT8" << false << quint64 {0} << "";
    QTest::newRow("huge") << "99999999999999999999 FT8" << false << quint64 {0} << "";
  }
  void scheduler_entry()
  {
    QFETCH(QString, entry);
    QFETCH(bool, mixed);
    QFETCH(quint64, hz);
    auto const qsy = band_change::scheduler_entry(entry, mixed);
    // A parsed entry must match a nonzero hz, and a skipped one must match 0. The mode is compared
    // only when the entry parsed.
    QCOMPARE(qsy.has_value(), hz != 0);
    if (qsy) {
      QCOMPARE(qsy->hz, hz);
      QTEST(qsy->mode, "mode");
    }
  }

  // The slot due: only in second 01 of every fifth minute, with the
  // scheduler on and Enable Tx off; the slots end at the first without an
  // entry and the first matching one wins.
  void scheduler_slot_due_data()
  {
    QTest::addColumn<QTime>("utc");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("txEnabled");
    // slot is the index into the list in scheduler_slot_due, or −1 when none is due.
    QTest::addColumn<int>("slot");
    QTest::newRow("second slot's time") << QTime {9, 5, 1} << true << false << 1;
    QTest::newRow("second 00") << QTime {9, 5, 0} << true << false << -1;
    QTest::newRow("second 02") << QTime {9, 5, 2} << true << false << -1;
    QTest::newRow("scheduler off") << QTime {9, 5, 1} << false << false << -1;
    QTest::newRow("Enable Tx on") << QTime {9, 5, 1} << true << true << -1;
    // 10:00 is listed at index 0 and index 2, and the earlier one wins.
    QTest::newRow("two slots at one time: the first") << QTime {10, 0, 1} << true << false << 0;
    // 11:30 exists at index 4, but the empty slot at index 3 ends the list first.
    QTest::newRow("behind an empty slot") << QTime {11, 30, 1} << true << false << -1;
    QTest::newRow("not a fifth minute") << QTime {9, 6, 1} << true << false << -1;
    QTest::newRow("no slot at this time") << QTime {9, 10, 1} << true << false << -1;
  }
  void scheduler_slot_due()
  {
    QFETCH(QTime, utc);
    QFETCH(bool, on);
    QFETCH(bool, txEnabled);
    // Each slot starts with its hour and minute as two-digit strings, then its entry. The trailing
    // underscore avoids Qt's slots keyword macro.
    QList<band_change::Slot> const slots_ {{"10", "00", "14.074000 FT8", false},
                                           {"09", "05", "7.074000 FT8", false},
                                           {"10", "00", "3.573000 FT8", false},
                                           {"", "", "", false},
                                           {"11", "30", "21.074000 FT8", false}};
    QTEST(band_change::due_slot(slots_, utc, on, txEnabled), "slot");
  }
};

// Runs the tests with a core application only, since nothing here needs a GUI. The generated moc
// file is included because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestBandChange)
#include "tst_band_change.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "mainwindow/station/decode_status.h"

using decode_status::Counts;
// Registers Counts with Qt's meta-type system, so QTest::addColumn<Counts> and QFETCH can carry it
// as a data-driven column.
Q_DECLARE_METATYPE(decode_status::Counts)

namespace
{
  // Builds the expected markup for one coloured cell: the text inside a span whose background is
  // the given colour. The text goes in unchanged, so callers must pass it already escaped, as in
  // "&lt;1".
  QString s(char const *colour, char const *text)
  {
    return QStringLiteral("<span style=\"background-color:%1;\">%2</span>")
        .arg(QLatin1String(colour), QLatin1String(text));
  }
}

class TestDecodeStatus : public QObject
{
  Q_OBJECT

private slots:
  void prefix_and_values()
  {
    // Each space becomes its own &nbsp;, so the five spaces between "UTC" and "dB" give five
    // entities. This keeps the column alignment of the prefix in HTML.
    QCOMPARE(decode_status::prefix_html("UTC     dB"),
             QStringLiteral("UTC&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;dB"));
    // Angle brackets are escaped as well as spaces, so "a <b>" comes out as literal text and not
    // as a tag.
    QCOMPARE(decode_status::prefix_html("a <b>"), QStringLiteral("a&nbsp;&lt;b&gt;"));
    // An empty value yields no cell at all rather than an empty coloured span.
    QCOMPARE(decode_status::avg_html({}, true), QString {});
    // The dark flag only changes the colour. The same value "0.2" gets a darker background when
    // dark is true and a pale one when it is false.
    QCOMPARE(decode_status::avg_html("0.2", true), s("#4a2a7a", "0.2"));
    QCOMPARE(decode_status::avg_html("0.2", false), s("#e6d4ff", "0.2"));
    QCOMPARE(decode_status::lag_html("1.3", false), s("#fff0b0", "1.3"));
    // lag_html escapes its value, so "<1" appears inside the span as "&lt;1".
    QCOMPARE(decode_status::lag_html("<1", true), s("#7a6a1e", "&lt;1"));
  }

  // Counts is filled positionally. The rows pin the trailing marker: "-" while decoding, "|" while
  // the background pass runs, a coloured "X" after an abort, and nothing once it has finished.
  void counts_data()
  {
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("html");
    QTest::newRow("decoding, 7 so far")
        << Counts {true, false, false, 7, 0, false} << false << "/" + s("#c4d8ff", "7") + "-";
    // The middle cell is the difference of the two counts, 15 - 12 = 3. The count of 12 is shown
    // first and 15 is shown last as the sum.
    QTest::newRow("background running")
        << Counts {false, true, false, 15, 12, false} << false
        << "/" + s("#c4d8ff", "12") + "+" + s("#ffc4bc", "3") + "=" + s("#c4f0c4", "15") + "|";
    // When both counts are equal the difference is still shown, as "+0", before the abort marker.
    QTest::newRow("background aborted, nothing added")
        << Counts {false, false, true, 12, 12, true} << false
        << "/" + s("#c4d8ff", "12") + "+" + s("#ffc4bc", "0") + "=" + s("#c4f0c4", "12") +
               s("#ffc4bc", "X");
    QTest::newRow("background finished, dark")
        << Counts {false, false, true, 14, 12, false} << true
        << "/" + s("#1e3c8a", "12") + "+" + s("#8a2a1e", "2") + "=" + s("#1e6a1e", "14");
    // A default Counts shows only the first count, "/0", with no sum and no marker.
    QTest::newRow("no background pass, nothing found")
        << Counts {} << false << "/" + s("#c4d8ff", "0");
  }
  // QTest runs this once for each row of counts_data, matching the two by the _data suffix.
  void counts()
  {
    QFETCH(Counts, counts);
    QFETCH(bool, dark);
    QFETCH(QString, html);
    QCOMPARE(decode_status::count_html(counts, dark), html);
  }

  void abort_background_data()
  {
    // The first four columns are inputs and the last two are the expected abort and
    // before_it_began.
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("main_running");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("follows");
    QTest::addColumn<bool>("abort");
    QTest::addColumn<bool>("before");
    // A pending background pass is aborted even with nothing changed. before_it_began stays false
    // because that pass has already begun.
    QTest::newRow("background running") << true << false << false << false << true << false;
    // Only this case, with the main pass still running, a change, and a background pass still to
    // follow, cancels the background pass before it began.
    QTest::newRow("still to follow, band changed") << false << true << true << true << true << true;
    QTest::newRow("still to follow, nothing changed")
        << false << true << false << true << false << false;
    QTest::newRow("main pass only, no background in the mode")
        << false << true << true << false << false << false;
    // With nothing running and nothing pending, a change aborts nothing.
    QTest::newRow("idle") << false << false << true << true << false << false;
  }
  void abort_background()
  {
    QFETCH(bool, pending);
    QFETCH(bool, main_running);
    QFETCH(bool, changed);
    QFETCH(bool, follows);
    QFETCH(bool, abort);
    QFETCH(bool, before);
    // The four flags go into the input in brace order, so this order must match the declaration of
    // that input.
    auto const d = decode_status::abort_background({pending, main_running, changed, follows});
    QCOMPARE(d.abort, abort);
    QCOMPARE(d.before_it_began, before);
  }

  // The lamps' levels at the edges of each mode's limits; levels are
  // 0 green, 1 yellow, 2 red, 3 neutral.
  void timing_lamps_data()
  {
    // The rows pin both edges of each mode's limits. FT8 is green up to 2.0, yellow up to 2.8 and
    // red at 2.81. FT4 switches at 1.0 and 1.4. FT2 is yellow at 0.6 and red at 0.71. A negative
    // lag counts as green.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("period");
    QTest::addColumn<bool>("background_on");
    QTest::addColumn<bool>("lag_valid");
    QTest::addColumn<double>("lag");
    QTest::addColumn<bool>("background_valid");
    QTest::addColumn<bool>("cut_short");
    QTest::addColumn<int>("rx");
    QTest::addColumn<int>("tx");
    QTest::addColumn<bool>("rx_enabled");
    QTest::addColumn<bool>("tx_enabled");
    QTest::newRow("FT8 at the green limit")
        << "FT8" << 15.0 << true << true << 2.0 << true << false << 0 << 0 << true << true;
    // The tx lamp is lit only when the background pass is both on and valid. It is red (2) if that
    // pass was cut short and green (0) otherwise. In every other case it is neutral and disabled.
    QTest::newRow("FT8 just past it")
        << "FT8" << 15.0 << true << true << 2.01 << true << true << 1 << 2 << true << true;
    QTest::newRow("FT8 at the amber limit")
        << "FT8" << 15.0 << false << true << 2.8 << true << true << 1 << 3 << true << false;
    QTest::newRow("FT8 past it") << "FT8" << 15.0 << false << true << 2.81 << false << false << 2
                                 << 3 << true << false;
    QTest::newRow("FT8 early, negative lag")
        << "FT8" << 15.0 << true << true << -1.2 << false << false << 0 << 3 << true << false;
    QTest::newRow("FT4 1.0 green")
        << "FT4" << 7.5 << true << true << 1.0 << true << false << 0 << 0 << true << true;
    QTest::newRow("FT4 1.4 yellow")
        << "FT4" << 7.5 << true << true << 1.4 << true << false << 1 << 0 << true << true;
    QTest::newRow("FT4 1.41 red") << "FT4" << 7.5 << true << true << 1.41 << true << false << 2 << 0
                                  << true << true;
    QTest::newRow("FT2 0.6 yellow, green in FT8")
        << "FT2" << 3.75 << false << true << 0.6 << false << false << 1 << 3 << true << false;
    QTest::newRow("FT2 0.71 red") << "FT2" << 3.75 << false << true << 0.71 << false << false << 2
                                  << 3 << true << false;
    // Without a valid lag, the rx lamp is neutral and disabled whatever the lag value holds.
    QTest::newRow("no lag yet") << "FT8" << 15.0 << true << false << 5.0 << false << false << 3 << 3
                                << false << false;
    QTest::newRow("JT65: both neutral and off")
        << "JT65" << 60.0 << true << true << 0.1 << true << false << 3 << 3 << false << false;
    QTest::newRow("MSK144") << "MSK144" << 15.0 << true << true << 0.1 << true << true << 3 << 3
                            << false << false;
  }
  void timing_lamps()
  {
    QFETCH(QString, mode);
    QFETCH(double, period);
    QFETCH(bool, background_on);
    QFETCH(bool, lag_valid);
    QFETCH(double, lag);
    QFETCH(bool, background_valid);
    QFETCH(bool, cut_short);
    QFETCH(int, rx);
    QFETCH(int, tx);
    QFETCH(bool, rx_enabled);
    QFETCH(bool, tx_enabled);
    // Only the fields assigned below feed timing_lamps. Any other field of TimingInput keeps its
    // default.
    decode_status::TimingInput in;
    in.mode = mode;
    in.period = period;
    in.background_on = background_on;
    in.lag_valid = lag_valid;
    in.lag_seconds = lag;
    in.background_valid = background_valid;
    in.background_cut_short = cut_short;
    auto const lamps = decode_status::timing_lamps(in);
    QCOMPARE(lamps.rx_level, rx);
    QCOMPARE(lamps.tx_level, tx);
    QCOMPARE(lamps.rx_enabled, rx_enabled);
    QCOMPARE(lamps.tx_enabled, tx_enabled);
  }
};

QTEST_GUILESS_MAIN(TestDecodeStatus)
#include "tst_decode_status.moc"

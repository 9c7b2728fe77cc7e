// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "core/radio.h"

using namespace Radio;

class TestRadio : public QObject
{
  Q_OBJECT

private slots:
  void frequency_from_value_data();
  void frequency_from_value();
  void frequency_delta_from_value();
  void mhz_text_data();
  void mhz_text();
  void is_callsign_data();
  void is_callsign();
  void base_callsign_data();
  void base_callsign();
  void effective_prefix_data();
  void effective_prefix();
  void striped_prefix();
  void convert_dark_data();
  void convert_dark();
  void convert_Smeter_data();
  void convert_Smeter();
};

void TestRadio::frequency_from_value_data()
{
  // scale is the power of ten that turns the parsed number into Hz: 6 for MHz and 3 for kHz, so
  // "7074.5" at scale 3 gives 7074500.
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<int>("scale");
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<Frequency>("expected");

  QLocale de {QLocale::German, QLocale::Germany};
  // "14.074" at scale 6 gives 14.074 × 10^6 = 14074000 Hz.
  QTest::newRow("MHz text, C") << QVariant {"14.074"} << 6 << QLocale::c() << Frequency {14074000};
  QTest::newRow("MHz text, comma locale") << QVariant {"14,074"} << 6 << de << Frequency {14074000};
  // A comma locale takes the point for a group separator.
  QTest::newRow("point in comma locale")
      << QVariant {"14.074"} << 6 << de << Frequency {14074000000};
  QTest::newRow("kHz text") << QVariant {"7074.5"} << 3 << QLocale::c() << Frequency {7074500};
  // 0.0000005 MHz is 0.5 Hz, which rounds up to 1 Hz.
  QTest::newRow("rounds to nearest Hz")
      << QVariant {"0.0000005"} << 6 << QLocale::c() << Frequency {1};
  // A double variant is not parsed as text, so the comma locale has no effect: 10.1365 MHz gives
  // 10136500 Hz.
  QTest::newRow("double") << QVariant {10.1365} << 6 << de << Frequency {10136500};
  QTest::newRow("integer") << QVariant {50} << 6 << QLocale::c() << Frequency {50000000};
  // Unparsable text, empty text, a null variant, infinity and out-of-range values all yield 0
  // rather than an error.
  QTest::newRow("not a number") << QVariant {"abc"} << 6 << QLocale::c() << Frequency {0};
  QTest::newRow("empty") << QVariant {""} << 6 << QLocale::c() << Frequency {0};
  QTest::newRow("null variant") << QVariant {} << 6 << QLocale::c() << Frequency {0};
  QTest::newRow("infinite") << QVariant {"inf"} << 6 << QLocale::c() << Frequency {0};
  // 1e30 MHz is 1e36 Hz, far beyond 64 bits, so the result is 0.
  QTest::newRow("beyond 64 bits") << QVariant {"1e30"} << 6 << QLocale::c() << Frequency {0};
}

void TestRadio::frequency_from_value()
{
  QFETCH(QVariant, value);
  QFETCH(int, scale);
  QFETCH(QLocale, locale);
  QFETCH(Frequency, expected);
  QCOMPARE(frequency(value, scale, locale), expected);
}

void TestRadio::frequency_delta_from_value()
{
  // -0.0015 MHz is -1500 Hz.
  QCOMPARE(frequency_delta(QVariant {"-0.0015"}, 6, QLocale::c()), FrequencyDelta {-1500});
  // halves away from zero on both sides
  QCOMPARE(frequency_delta(QVariant {"-0.0000005"}, 6, QLocale::c()), FrequencyDelta {-1});
  QCOMPARE(frequency_delta(QVariant {"0.0000005"}, 6, QLocale::c()), FrequencyDelta {1});
  // In a French locale the comma is the decimal separator; -1.5 kHz at scale 3 gives -1500 Hz.
  QCOMPARE(frequency_delta(QVariant {"-1,5"}, 3, QLocale {QLocale::French}),
           FrequencyDelta {-1500});
}

void TestRadio::mhz_text_data()
{
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("plain");
  QTest::addColumn<QString>("pretty");
  QTest::addColumn<QString>("plain_delta");

  // The pretty form splits the six decimals into groups of three with a no-break space, as in
  // 14.074 000.
  const QString nbsp {QChar(0x00a0)};
  QTest::newRow("C") << QLocale::c() << "14.074000"
                     << "14.074" + nbsp + "000"
                     << "-0.001500";
  QTest::newRow("German") << QLocale {QLocale::German, QLocale::Germany} << "14,074000"
                          << "14,074" + nbsp + "000"
                          << "-0,001500";
}

void TestRadio::mhz_text()
{
  QFETCH(QLocale, locale);
  QFETCH(QString, plain);
  QFETCH(QString, pretty);
  QFETCH(QString, plain_delta);

  QCOMPARE(frequency_MHz_string(Frequency {14074000}, locale), plain);
  QCOMPARE(pretty_frequency_MHz_string(Frequency {14074000}, locale), pretty);
  QCOMPARE(frequency_MHz_string(FrequencyDelta {-1500}, locale), plain_delta);
  // The double overloads take their own scale: 14.074 at scale 6 and 14074 at scale 3 print the
  // same text.
  QCOMPARE(pretty_frequency_MHz_string(14.074, 6, locale), pretty);
  QCOMPARE(pretty_frequency_MHz_string(14074., 3, locale), pretty);
  // Text and value agree both ways in the same locale.
  for (Frequency f : {Frequency {144174000}, Frequency {10368100000}}) {
    QCOMPARE(frequency(frequency_MHz_string(f, locale), 6, locale), f);
  }
}

void TestRadio::is_callsign_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("expected");

  // Single letters K and W are accepted while Q is not; a lone digit and the empty string are
  // refused.
  QTest::newRow("K alone") << "K" << true;
  QTest::newRow("W alone") << "W" << true;
  QTest::newRow("DL prefix") << "DL" << true;
  QTest::newRow("LH") << "LH" << true;
  QTest::newRow("Q alone") << "Q" << false;
  QTest::newRow("digit alone") << "2" << false;
  QTest::newRow("empty") << "" << false;
  QTest::newRow("lower case") << "qa1abc" << false;
  QTest::newRow("plain call") << "QA1ABC" << true;
  QTest::newRow("digit first") << "4X1ABC" << true;
  QTest::newRow("3 with two letters") << "3DA0XY" << true;
  QTest::newRow("compound") << "PA/QA1ABC" << true;
  QTest::newRow("two letters, digit second") << "Q1" << true;
  QTest::newRow("grid-like word") << "RR73" << true;  // loose on purpose
  // A word with no digit is refused even though it is all upper case.
  QTest::newRow("no digit") << "CQDX" << false;
  QTest::newRow("report") << "-12" << false;
}

void TestRadio::is_callsign()
{
  QFETCH(QString, text);
  QFETCH(bool, expected);
  QCOMPARE(Radio::is_callsign(text), expected);
  // For every row here, is_compound_callsign is true exactly when the text contains a slash.
  QCOMPARE(is_compound_callsign(text), text.contains('/'));
}

void TestRadio::base_callsign_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("expected");

  // The result is upper-cased; with one slash the longer part is kept, and a tie goes to the
  // right-hand part.
  QTest::newRow("portable suffix") << "qa1abc/p"
                                   << "QA1ABC";
  QTest::newRow("prefix") << "PA/QA1ABC"
                          << "QA1ABC";
  QTest::newRow("tie goes right") << "AB/CD"
                                  << "CD";
  // With two slashes, only the text after the first slash remains here.
  QTest::newRow("two slashes") << "DL/QW1ABC/P"
                               << "QW1ABC/P";
  QTest::newRow("no slash") << "qa1abc"
                            << "QA1ABC";
  // A trailing slash leaves an empty part, which is dropped.
  QTest::newRow("trailing slash") << "QA1ABC/"
                                  << "QA1ABC";
  QTest::newRow("empty") << ""
                         << "";
}

void TestRadio::base_callsign()
{
  QFETCH(QString, call);
  QFETCH(QString, expected);
  QCOMPARE(Radio::base_callsign(call), expected);
}

void TestRadio::effective_prefix_data()
{
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("expected");

  // /P and /A stay attached to the call, but a lower-case suffix does not match, so only the
  // upper-cased call remains.
  QTest::newRow("plain") << "QA1ABC"
                         << "QA1ABC";
  QTest::newRow("portable") << "QA1ABC/P"
                            << "QA1ABC/P";
  QTest::newRow("alternative portable") << "QA1ABC/A"
                                        << "QA1ABC/A";
  QTest::newRow("portable rule is case-sensitive") << "qa1abc/a"
                                                   << "QA1ABC";
  // A lone digit replaces the call area: the letters before the call's digit plus the new digit,
  // so QW1ABC/4 gives QW4, and with two digits the later one wins.
  QTest::newRow("call area") << "QW1ABC/4"
                             << "QW4";
  QTest::newRow("later area wins") << "QW1ABC/4/7"
                                   << "QW7";
  QTest::newRow("area without prefix") << "DL/4"
                                       << "DL4";
  // A country prefix wins on either side of the slash, and so does a one-letter prefix.
  QTest::newRow("suffix country") << "QW1ABC/KH6"
                                  << "KH6";
  QTest::newRow("prefix country") << "KH6/QW1ABC"
                                  << "KH6";
  QTest::newRow("one-letter prefix") << "F/QA1ABC"
                                     << "F";
  // /MM and /AM map to the same fixed result whatever the call.
  QTest::newRow("maritime mobile") << "QA1ABC/MM"
                                   << "1B1ABCD";
  QTest::newRow("aeronautical mobile") << "QA1ABC/AM"
                                       << "1B1ABCD";
  // A final /LH is dropped; anywhere else LH is taken as the prefix.
  QTest::newRow("lighthouse last") << "QA1ABC/LH"
                                   << "QA1ABC";
  QTest::newRow("LH not last") << "QA1ABC/LH/P"
                               << "LH";
  // With three parts, the first part is the prefix.
  QTest::newRow("three parts") << "DL/QW1ABC/P"
                               << "DL";
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("slash only") << "/"
                              << "";
  QTest::newRow("no prefix shape") << "abc"
                                   << "ABC";
}

void TestRadio::effective_prefix()
{
  QFETCH(QString, call);
  QFETCH(QString, expected);
  QCOMPARE(Radio::effective_prefix(call), expected);
}

void TestRadio::striped_prefix()
{
  // The prefix runs from the start through the first digit; text with no digit, or in lower case,
  // gives an empty result.
  QCOMPARE(Radio::striped_prefix("QA1ABC"), QString {"QA1"});
  QCOMPARE(Radio::striped_prefix("4X1ABC"), QString {"4X1"});
  QCOMPARE(Radio::striped_prefix("DL"), QString {});
  QCOMPARE(Radio::striped_prefix("qa1abc"), QString {});
  QCOMPARE(Radio::striped_prefix(""), QString {});
}

void TestRadio::convert_dark_data()
{
  QTest::addColumn<QString>("colour");
  QTest::addColumn<QString>("light");
  QTest::addColumn<QString>("dark");

  // In light mode only some table entries change (#808080 becomes #555555); dark mode maps the
  // table entries and applies further colour rules.
  QTest::newRow("grey row") << "#808080"
                            << "#555555"
                            << "#b9b9b9";
  QTest::newRow("black row") << "#000000"
                             << "#000000"
                             << "#e6dcd2";
  QTest::newRow("white row") << "#ffffff"
                             << "#ffffff"
                             << "#19232d";
  // Upper case misses the light table, yet dark mode still gives the same colour as the lower-case
  // white row.
  QTest::newRow("table is case-sensitive") << "#FFFFFF"
                                           << "#FFFFFF"
                                           << "#19232d";
  QTest::newRow("grey rule") << "#101010"
                             << "#101010"
                             << "#f6ccc2";
  QTest::newRow("saturated blue") << "#2040ff"
                                  << "#2040ff"
                                  << "#6060ff";
  QTest::newRow("other colour") << "#c08040"
                                << "#c08040"
                                << "#602000";
  QTest::newRow("short hex padded") << "#000102"
                                    << "#000102"
                                    << "#000000";
  // Names and non-hex strings are returned unchanged in both modes.
  QTest::newRow("colour name") << "red"
                               << "red"
                               << "red";
  QTest::newRow("hex-looking name") << "bed"
                                    << "bed"
                                    << "bed";
  QTest::newRow("not hex") << "#zzzzzz"
                           << "#zzzzzz"
                           << "#zzzzzz";
  QTest::newRow("empty") << ""
                         << ""
                         << "";
}

void TestRadio::convert_dark()
{
  QFETCH(QString, colour);
  QFETCH(QString, light);
  QFETCH(QString, dark);
  QCOMPARE(Radio::convert_dark(colour, false), light);
  QCOMPARE(Radio::convert_dark(colour, true), dark);
}

void TestRadio::convert_Smeter_data()
{
  QTest::addColumn<int>("level");
  QTest::addColumn<QString>("s_units");
  QTest::addColumn<QString>("dbm");

  // Level 0 is S9 at -73 dBm, and dBm is always level - 73; each S unit is 6 dB, so -54 (9 × 6
  // below S9) is S0.
  QTest::newRow("below S0") << -60 << "S0-06dB"
                            << "-133 dBm";
  QTest::newRow("far below S0") << -130 << "S0-76dB"
                                << "-203 dBm";
  QTest::newRow("S0") << -54 << "S0"
                      << "-127 dBm";
  QTest::newRow("above S0") << -50 << "S0+04dB"
                            << "-123 dBm";
  QTest::newRow("S1") << -48 << "S1"
                      << "-121 dBm";
  // -1 lies 5 dB above S8 (-6), giving S8+05dB.
  QTest::newRow("below S9") << -1 << "S8+05dB"
                            << "-74 dBm";
  QTest::newRow("S9") << 0 << "S9"
                      << "-73 dBm";
  // Above S9 the excess is shown in dB, padded to two digits; 100 shows all three digits.
  QTest::newRow("S9+5") << 5 << "S9+05dB"
                        << "-68 dBm";
  QTest::newRow("S9+12") << 12 << "S9+12dB"
                         << "-61 dBm";
  QTest::newRow("S9+3") << 3 << "S9+03dB"
                        << "-70 dBm";
  QTest::newRow("S9+100") << 100 << "S9+100dB"
                          << "27 dBm";
}

void TestRadio::convert_Smeter()
{
  QFETCH(int, level);
  QFETCH(QString, s_units);
  QFETCH(QString, dbm);
  QCOMPARE(Radio::convert_Smeter(level, true), s_units);
  QCOMPARE(Radio::convert_Smeter(level, false), dbm);
}

QTEST_APPLESS_MAIN(TestRadio)
#include "tst_radio.moc"

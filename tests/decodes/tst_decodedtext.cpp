// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "decodes/decodedtext.h"
#include "tests/decodes/linemaker.h"

// Checks how DecodedText splits one decoder line into its time, SNR, DT, frequency, message,
// flags, calls and reports.
class TestDecodedText : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void columns_data();
  void columns();
  void flags_data();
  void flags();
  void words_data();
  void words();
  void reportBetweenCalls_data();
  void reportBetweenCalls();
  void diagnosticLines_data();
  void diagnosticLines();
  void outsideInputNeverBreaks_data();
  void outsideInputNeverBreaks();
};

void TestDecodedText::columns_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("shift");
  QTest::addColumn<int>("seconds");
  QTest::addColumn<int>("snr");
  QTest::addColumn<double>("dt");
  QTest::addColumn<int>("freq");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("report");
  QTest::addColumn<bool>("standard");

  // A six-digit time shifts the later columns by 2: 120015 is 12*3600 + 0*60 + 15 = 43215 seconds.
  QTest::newRow("FT8 hhmmss") << ft8(QStringLiteral("CQ K1ABC FN42")) << 2 << 43215 << -12 << 0.3
                              << 1234 << "CQ K1ABC FN42"
                              << "-12" << true;
  // A colon mode character: 235945 gives 82800 + 3540 + 45 = 86385 seconds, and an SNR of 7 is
  // reported as '+07'.
  QTest::newRow("FT4 colon") << decoderLine("235945", 7, -0.4, 987, ':', "K1ABC W9XYZ R-05") << 2
                             << 86385 << 7 << -0.4 << 987 << "K1ABC W9XYZ R-05"
                             << "+07" << true;
  // A four-digit time has no shift and no seconds field: 0001 is one minute, 60 seconds.
  QTest::newRow("JT65 hhmm") << decoderLine("0001", -21, 1.2, 1500, '#', "K1ABC W9XYZ JN58") << 0
                             << 60 << -21 << 1.2 << 1500 << "K1ABC W9XYZ JN58"
                             << "-21" << true;
  // 2359 gives 23*3600 + 59*60 = 86340, and an SNR of zero is reported with a plus sign, '+00'.
  QTest::newRow("JT9 hhmm") << decoderLine("2359", 0, 0.0, 3000, '@', "CQ DX K1ABC JN58") << 0
                            << 86340 << 0 << 0.0 << 3000 << "CQ DX K1ABC JN58"
                            << "+00" << true;
  QTest::newRow("MSK144") << decoderLine("101010", 3, 0.1, 1500, '&', "K1ABC W9XYZ RR73") << 2
                          << 36610 << 3 << 0.1 << 1500 << "K1ABC W9XYZ RR73"
                          << "+03" << true;
  // Free text fills every column but is not a standard message.
  QTest::newRow("T10 free text") << decoderLine("1200", -9, 0.2, 800, '+', "TNX BOB 73 GL") << 0
                                 << 43200 << -9 << 0.2 << 800 << "TNX BOB 73 GL"
                                 << "-09" << false;
  // snr() keeps the raw 60 while report() clamps it to '+49'; the next row clamps -70 to '-50'.
  QTest::newRow("clamped strong") << ft8(QStringLiteral("K1ABC W9XYZ -01"), 60) << 2 << 43215 << 60
                                  << 0.3 << 1234 << "K1ABC W9XYZ -01"
                                  << "+49" << true;
  QTest::newRow("clamped weak") << ft8(QStringLiteral("K1ABC W9XYZ -01"), -70) << 2 << 43215 << -70
                                << 0.3 << 1234 << "K1ABC W9XYZ -01"
                                << "-50" << true;
  // A two-digit SNR needs no zero padding: -10 stays '-10'.
  QTest::newRow("minus ten") << ft8(QStringLiteral("K1ABC W9XYZ -01"), -10) << 2 << 43215 << -10
                             << 0.3 << 1234 << "K1ABC W9XYZ -01"
                             << "-10" << true;
  // A line with no blank at all is read as a four-digit time with no shift: '1200' gives 43200.
  // Every other column is zero and the message is empty.
  QTest::newRow("no blank at all") << "120015" << 0 << 43200 << 0 << 0.0 << 0 << ""
                                   << "+00" << false;
  // Text that the pane appends after a no-break space, such as a country name, belongs to neither
  // messageText nor wholeMessage.
  QTest::newRow("pane additions after no-break space")
      << ft8(QStringLiteral("CQ K1ABC FN42")) + QChar(0x00A0) + QStringLiteral("Germany") << 2
      << 43215 << -12 << 0.3 << 1234 << "CQ K1ABC FN42"
      << "-12" << true;
  // The message keeps at most 24 characters. 'K1ABC W9XYZ FN42' is 16 characters, so 8 blanks
  // follow and the X at index 25 is dropped.
  QTest::newRow("tail past 24 characters cut")
      << ft8(QStringLiteral("K1ABC W9XYZ FN42         X")) << 2 << 43215 << -12 << 0.3 << 1234
      << "K1ABC W9XYZ FN42        "
      << "-12" << true;
  // 'CQ 123 K1ABC FN42 ' is 18 characters, so the message ends just after the blank at index 17
  // and ' ZZZ' is dropped.
  QTest::newRow("CQ cut after the blank at 17")
      << ft8(QStringLiteral("CQ 123 K1ABC FN42 ZZZ")) << 2 << 43215 << -12 << 0.3 << 1234
      << "CQ 123 K1ABC FN42 "
      << "-12" << true;
  // A DE message keeps its whole text past that length and is not standard.
  QTest::newRow("DE is not cut") << ft8(QStringLiteral("DE K1ABC FN42 ZZZZ ZZZ")) << 2 << 43215
                                 << -12 << 0.3 << 1234 << "DE K1ABC FN42 ZZZZ ZZZ"
                                 << "-12" << false;
  // Angle brackets around hashed calls are removed from the message text.
  QTest::newRow("hashed calls") << ft8(QStringLiteral("<K1ABC/P> W9XYZ -07")) << 2 << 43215 << -12
                                << 0.3 << 1234 << "K1ABC/P W9XYZ -07"
                                << "-12" << true;
  // QRZ is cut at the same blank as CQ, but unlike CQ it is not standard.
  QTest::newRow("QRZ cut after the blank at 17")
      << ft8(QStringLiteral("QRZ 12 K1ABC FN42 ZZZ")) << 2 << 43215 << -12 << 0.3 << 1234
      << "QRZ 12 K1ABC FN42 "
      << "-12" << false;
  // A carriage return ends the message and takes the character before it along, so 'FN42X' becomes
  // 'FN42'.
  QTest::newRow("carriage return cuts the character before it")
      << ft8(QStringLiteral("K1ABC W9XYZ FN42X\rZZZ")) << 2 << 43215 << -12 << 0.3 << 1234
      << "K1ABC W9XYZ FN42"
      << "-12" << true;
  // With a flag, the message is padded to 26 columns and the flag follows them; the message keeps
  // only the first 24.
  QTest::newRow("flag column is not message")
      << ft8(QStringLiteral("K1ABC W9XYZ FN42"), -12, '*') << 2 << 43215 << -12 << 0.3 << 1234
      << "K1ABC W9XYZ FN42        "
      << "-12" << true;
  // A time offset the decoder could not measure comes out as NaN or an
  // infinity; neither is a number of seconds.
  auto withDt = [](QString const &field) {
    // Overwrites the four-column DT field, which starts at index 11 in an ft8 line: six time
    // digits, a blank, three SNR columns and a blank.
    auto line = ft8(QStringLiteral("CQ K1ABC FN42"));
    return line.replace(11, 4, field.rightJustified(4));
  };
  // A DT field that is not a finite number reads as 0.0, while the other columns still parse.
  QTest::newRow("DT not a number")
      << withDt("NaN") << 2 << 43215 << -12 << 0.0 << 1234 << "CQ K1ABC FN42"
      << "-12" << true;
  QTest::newRow("DT infinite") << withDt("-inf") << 2 << 43215 << -12 << 0.0 << 1234
                               << "CQ K1ABC FN42"
                               << "-12" << true;
}

void TestDecodedText::columns()
{
  QFETCH(QString, line);
  DecodedText d {line};
  QTEST(d.columnShift(), "shift");
  QTEST(d.timeInSeconds(), "seconds");
  QTEST(d.snr(), "snr");
  QFETCH(double, dt);
  // QCOMPARE needs matching types and dt() gives a float, so the double column is cast first; 0.3
  // then compares at the same precision.
  QCOMPARE(d.dt(), static_cast<float>(dt));
  QTEST(d.frequencyOffset(), "freq");
  QTEST(d.messageText, "message");
  QTEST(d.report(), "report");
  QTEST(d.standardMessage, "standard");
  // This holds for every row, including the one whose line ends in a country name.
  QVERIFY(!d.wholeMessage().contains(QLatin1String("Germany")));
}

namespace
{
  // Each predicate gets one bit, so flagsOf folds all twelve into one int. Each row names the
  // exact set it expects, and any extra flag fails the row.
  enum Flag
  {
    debug = 1,
    wrong = 2,
    nonStd1 = 4,
    nonStd2 = 8,
    dxped = 16,
    hint = 32,
    pipeline = 64,
    jt65 = 128,
    jt9 = 256,
    tx = 512,
    end = 1024,
    fin = 2048
  };

  int flagsOf(DecodedText const &d)
  {
    return (d.isDebug() ? debug : 0) | (d.isWrong() ? wrong : 0) | (d.isNonStd1() ? nonStd1 : 0) |
           (d.isNonStd2() ? nonStd2 : 0) | (d.isDXped() ? dxped : 0) | (d.isHint() ? hint : 0) |
           (d.isPipeline() ? pipeline : 0) | (d.isJT65() ? jt65 : 0) | (d.isJT9() ? jt9 : 0) |
           (d.isTX() ? tx : 0) | (d.isEnd() ? end : 0) | (d.isFin() ? fin : 0);
  }
}

void TestDecodedText::flags_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("expected");

  auto const msg = QStringLiteral("K1ABC W9XYZ -05");
  // The flag characters are '?' for wrong, ',' and '.' for the two non-standard kinds, '1' for
  // DXpedition and '|' for pipeline. '*', a degree sign and '^' each mark a hint, and the
  // box-drawing cross sets hint and pipeline together.
  QTest::newRow("no flag column") << ft8(msg) << 0;
  QTest::newRow("wrong") << ft8(msg, -12, '?') << int(wrong);
  QTest::newRow("non-standard 1") << ft8(msg, -12, ',') << int(nonStd1);
  QTest::newRow("non-standard 2") << ft8(msg, -12, '.') << int(nonStd2);
  QTest::newRow("DXpedition") << ft8(msg, -12, '1') << int(dxped);
  QTest::newRow("pipeline") << ft8(msg, -12, '|') << int(pipeline);
  QTest::newRow("hint star") << ft8(msg, -12, '*') << int(hint);
  QTest::newRow("hint degree") << ft8(msg, -12, QChar(0x00B0)) << int(hint);
  QTest::newRow("hint caret") << ft8(msg, -12, '^') << int(hint);
  QTest::newRow("hint and pipeline") << ft8(msg, -12, QChar(0x253C)) << (hint | pipeline);
  // A JT65 mode character sets jt65 on a four-digit-time line, and the flag is still read at its
  // own column.
  QTest::newRow("hhmm flag at 47")
      << decoderLine("1200", -5, 0.1, 700, '#', msg, '?') << (wrong | jt65);
  // Without a flag, the short line sets only jt9 from its mode character; the '~' of the ft8 rows
  // sets neither mode flag.
  QTest::newRow("hhmm line too short for a flag")
      << decoderLine("1200", -5, 0.1, 700, '@', msg) << int(jt9);
  // This line has '#' both inside the time and in the mode column, and it is expected to set no
  // flag at all.
  QTest::newRow("earlier hash mark") << QStringLiteral("00#0 -12  0.3 1234 #  CQ K1ABC FN42") << 0;
  // RRR only ends the exchange; RR73 and 73 both end and finish it.
  QTest::newRow("RRR ends") << ft8(QStringLiteral("K1ABC W9XYZ RRR")) << int(end);
  QTest::newRow("RR73 ends and finishes") << ft8(QStringLiteral("K1ABC W9XYZ RR73")) << (end | fin);
  QTest::newRow("73 finishes") << ft8(QStringLiteral("K1ABC W9XYZ 73")) << (end | fin);
  // 'Tx' in place of SNR and DT marks a transmitted line, and the '#' mode still adds jt65.
  QTest::newRow("transmitted hhmm")
      << QStringLiteral("1200  Tx      1500 #  CQ K1ABC FN42") << (tx | jt65);
  // 'Tx' inside the frequency field, at column 15, sets nothing.
  QTest::newRow("Tx at column 15") << QStringLiteral("1200 -12  0.3 1Tx4 ~  CQ K1ABC FN42") << 0;
}

void TestDecodedText::flags()
{
  QFETCH(QString, line);
  QFETCH(int, expected);
  DecodedText d {line};
  QCOMPARE(flagsOf(d), expected);
}

void TestDecodedText::words_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("deCall");
  QTest::addColumn<QString>("deGrid");
  QTest::addColumn<QString>("cqCall");
  QTest::addColumn<QString>("cqGrid");
  QTest::addColumn<QString>("cqDirection");

  // Builds a four-digit-time line with the JT65 mode character, for rows where the mode changes
  // the result.
  auto jt65 = [](QString const &m) { return decoderLine("1200", -15, 0.1, 1200, '#', m); };
  // The columns are call(), the call and grid from deCallAndGrid, and the call, grid and direction
  // from CQersCall; an empty string means that output is expected empty.
  QTest::newRow("plain CQ") << ft8("CQ K1ABC FN42") << ""
                            << "K1ABC"
                            << "FN42"
                            << "K1ABC"
                            << "FN42"
                            << "";
  QTest::newRow("CQ DX") << ft8("CQ DX K1ABC JN58") << ""
                         << "K1ABC"
                         << "JN58"
                         << "K1ABC"
                         << "JN58"
                         << "DX";
  QTest::newRow("CQ EU") << ft8("CQ EU K1ABC JN58") << ""
                         << "K1ABC"
                         << "JN58"
                         << "K1ABC"
                         << "JN58"
                         << "EU";
  QTest::newRow("CQ TEST") << ft8("CQ TEST K1ABC FN42") << ""
                           << "K1ABC"
                           << "FN42"
                           << "K1ABC"
                           << "FN42"
                           << "";
  // On a JT65 line, CQ TEST still gives the caller through deCallAndGrid, yet CQersCall returns no
  // call while its grid stays FN42.
  QTest::newRow("CQ TEST on a JT65 line") << jt65("CQ TEST K1ABC FN42") << ""
                                          << "K1ABC"
                                          << "FN42"
                                          << ""
                                          << "FN42"
                                          << "";
  // QRZ TEST leaves every call and deGrid empty; only CQersCall's grid is filled.
  QTest::newRow("QRZ TEST refused") << ft8("QRZ TEST K1ABC FN42") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "FN42"
                                    << "";
  // A three-digit word after CQ comes back as the direction, but CQersCall returns no call. With
  // 908, the next row expects both the call and 'JA'.
  QTest::newRow("CQ 290 not a direction") << ft8("CQ 290 K1ABC FN42") << ""
                                          << "K1ABC"
                                          << "FN42"
                                          << ""
                                          << "FN42"
                                          << "290";
  QTest::newRow("CQ 908 means JA") << ft8("CQ 908 K1ABC FN42") << ""
                                   << "K1ABC"
                                   << "FN42"
                                   << "K1ABC"
                                   << "FN42"
                                   << "JA";
  QTest::newRow("report") << ft8("K1ABC W9XYZ -05") << "K1ABC"
                          << "W9XYZ"
                          << ""
                          << ""
                          << ""
                          << "";
  QTest::newRow("R and grid") << ft8("K1ABC W9XYZ R JN58") << "K1ABC"
                              << "W9XYZ"
                              << "JN58"
                              << ""
                              << ""
                              << "";
  // RR73 looks like a locator but is not taken as a grid.
  QTest::newRow("RR73 is no grid") << ft8("K1ABC W9XYZ RR73") << "K1ABC"
                                   << "W9XYZ"
                                   << ""
                                   << ""
                                   << ""
                                   << "";
  // A lone word after CQ is returned by CQersCall as the call, while deCallAndGrid and the CQ grid
  // stay empty.
  QTest::newRow("CQ with a locator only") << ft8("CQ FN42") << ""
                                          << ""
                                          << ""
                                          << "FN42"
                                          << ""
                                          << "";
  // DE is answered like CQ: CQersCall also returns the caller and grid.
  QTest::newRow("DE message") << ft8("DE K1ABC FN42") << ""
                              << "K1ABC"
                              << "FN42"
                              << "K1ABC"
                              << "FN42"
                              << "";
  // A compound call keeps both slashes and its full text in every output.
  QTest::newRow("compound caller") << ft8("CQ PJ4/W9XYZ/P") << ""
                                   << "PJ4/W9XYZ/P"
                                   << ""
                                   << "PJ4/W9XYZ/P"
                                   << ""
                                   << "";
  QTest::newRow("brackets never reach the words") << ft8("<K1ABC> <W9XYZ> 73") << "K1ABC"
                                                  << "W9XYZ"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "";
  // Hashed calls lose their brackets but keep any compound part, and a bracketed pair splits into
  // two calls.
  QTest::newRow("hashed compound partner") << ft8("DL2OWN <PJ4/W9XYZ> -07") << "DL2OWN"
                                           << "PJ4/W9XYZ"
                                           << ""
                                           << ""
                                           << ""
                                           << "";
  QTest::newRow("hashed pair") << ft8("<DL2OWN W9XYZ> R+07") << "DL2OWN"
                               << "W9XYZ"
                               << ""
                               << ""
                               << ""
                               << "";
  // TU73 in first place is not taken as the addressed call.
  QTest::newRow("TU73 is not a call") << ft8("TU73 W9XYZ") << ""
                                      << "W9XYZ"
                                      << ""
                                      << ""
                                      << ""
                                      << "";
}

void TestDecodedText::words()
{
  QFETCH(QString, line);
  DecodedText d {line};
  QTEST(d.call(), "call");
  QString call, grid;
  d.deCallAndGrid(call, grid);
  QTEST(call, "deCall");
  QTEST(grid, "deGrid");
  QString cqGrid, direction;
  // CQersCall returns the caller and fills the grid and direction through its arguments.
  QTEST(d.CQersCall(cqGrid, direction), "cqCall");
  QTEST(cqGrid, "cqGrid");
  QTEST(direction, "cqDirection");
}

void TestDecodedText::reportBetweenCalls_data()
{
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<bool>("gridAfterR");
  QTest::addColumn<bool>("result");
  QTest::addColumn<QString>("report");
  QTest::addColumn<QString>("prefix");

  // 'first' is the own call and 'second' the expected partner. report and prefix start as 'keep',
  // so a row can tell which outputs the call changed.
  QTest::newRow("plain report") << "DL2OWN K1ABC -12"
                                << "DL2OWN"
                                << "K1ABC" << false << true << "-12"
                                << "";
  QTest::newRow("R report") << "DL2OWN K1ABC R+05"
                            << "DL2OWN"
                            << "K1ABC" << false << true << "+05"
                            << "R";
  // DE in place of the own call still yields the report and its R prefix.
  QTest::newRow("DE and R report") << "DE K1ABC R-05"
                                   << "DL2OWN"
                                   << "K1ABC" << false << true << "-05"
                                   << "R";
  // A portable suffix on the own call still matches 'DL2OWN'.
  QTest::newRow("portable own call") << "DL2OWN/P K1ABC -03"
                                     << "DL2OWN"
                                     << "K1ABC" << false << true << "-03"
                                     << "";
  // Several rows return true yet leave both outputs untouched, so the bool alone does not say that
  // a report was taken; free text returns false.
  QTest::newRow("someone else, standard") << "N0ZZZ K1ABC -12"
                                          << "DL2OWN"
                                          << "K1ABC" << false << true << "keep"
                                          << "keep";
  QTest::newRow("someone else, free text") << "NOT MY CALL"
                                           << "DL2OWN"
                                           << "" << false << false << "keep"
                                           << "keep";
  // A grid after R counts as the report only when gridAfterR is set, and RR73 does not count even
  // then.
  QTest::newRow("grid after R taken") << "DL2OWN K1ABC R JN58"
                                      << "DL2OWN"
                                      << "K1ABC" << true << true << "JN58"
                                      << "R";
  QTest::newRow("grid after R without the rule") << "DL2OWN K1ABC R JN58"
                                                 << "DL2OWN"
                                                 << "K1ABC" << false << true << "keep"
                                                 << "keep";
  QTest::newRow("RR73 is not a grid") << "DL2OWN K1ABC R RR73"
                                      << "DL2OWN"
                                      << "K1ABC" << true << true << "keep"
                                      << "keep";
  // -55 is outside the range a report is taken from, so both outputs stay.
  QTest::newRow("out of range") << "DL2OWN K1ABC -55"
                                << "DL2OWN"
                                << "K1ABC" << false << true << "keep"
                                << "keep";
  // The expected partner W9XYZ matches the base call inside '<PJ4/W9XYZ>'.
  QTest::newRow("hashed compound partner") << "DL2OWN <PJ4/W9XYZ> -07"
                                           << "DL2OWN"
                                           << "W9XYZ" << false << true << "-07"
                                           << "";
  QTest::newRow("hashed pair") << "<DL2OWN W9XYZ> R+07"
                               << "DL2OWN"
                               << "W9XYZ" << false << true << "+07"
                               << "R";
  // A partner other than the expected one leaves both outputs as they were.
  QTest::newRow("wrong partner") << "DL2OWN N0ZZZ -12"
                                 << "DL2OWN"
                                 << "K1ABC" << false << true << "keep"
                                 << "keep";
}

void TestDecodedText::reportBetweenCalls()
{
  QFETCH(QString, message);
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(bool, gridAfterR);
  DecodedText d {ft8(message)};
  QString report = QStringLiteral("keep");
  QString prefix = QStringLiteral("keep");
  QTEST(d.report(first, second, report, prefix, gridAfterR), "result");
  QTEST(report, "report");
  QTEST(prefix, "prefix");
}

void TestDecodedText::diagnosticLines_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("shown");

  // Builds a debug line: the time and a blank padded to 8 columns for hhmmss or 6 for hhmm, then
  // the text in 41 columns, then 'd extra'.
  auto diag = [](QString const &time, QString const &text) {
    auto head = time + QLatin1Char(' ');
    auto const shift = time.size() == 6 ? 2 : 0;
    return head.leftJustified(6 + shift) + text.leftJustified(41) + QStringLiteral("d extra");
  };
  // string() shows the time, two blanks and the text, without the padding or 'd extra'.
  QTest::newRow("known text") << diag("120015", "audio gap detected")
                              << "120015  audio gap detected";
  // Text with no known translation comes back unchanged.
  QTest::newRow("unknown text untranslated")
      << diag("1200", "something odd happened") << "1200  something odd happened";
}

void TestDecodedText::diagnosticLines()
{
  QFETCH(QString, line);
  DecodedText d {line};
  QVERIFY(d.isDebug());
  QTEST(d.string(), "shown");
}

// These are lines that no decoder produces. Each must pass through every accessor without failing,
// and only the time is checked.
void TestDecodedText::outsideInputNeverBreaks_data()
{
  QTest::addColumn<QString>("line");
  QTest::newRow("empty") << QString {};
  QTest::newRow("one blank") << QStringLiteral(" ");
  QTest::newRow("no blanks") << QStringLiteral(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMN");
  QTest::newRow("letters for numbers") << QStringLiteral("ab:cd xyz abcde wxyz #  CQ K1ABC FN42");
  QTest::newRow("non-BMP") << ft8(QString::fromUtf8("CQ \xF0\x9F\x93\xBB K1ABC"));
  QTest::newRow("NUL and CR") << ft8(QStringLiteral("CQ K1ABC") + QChar(0) + QStringLiteral("\rX"));
  QTest::newRow("very long") << ft8(QString(5000, QLatin1Char('Q')));
  QTest::newRow("only angle brackets") << ft8(QStringLiteral("<<<>>> <> <"));
}

void TestDecodedText::outsideInputNeverBreaks()
{
  QFETCH(QString, line);
  DecodedText d {line};
  QString a, b;
  d.deCallAndGrid(a, b);
  d.CQersCall(a, b);
  // Passes an empty expected partner with gridAfterR set, on top of the malformed line.
  d.report(QStringLiteral("DL2OWN"), QString {}, a, b, true);
  (void)d.call();
  (void)d.string();
  (void)d.report();
  (void)flagsOf(d);
  // Whatever the input, the parsed time is never negative.
  QVERIFY(d.timeInSeconds() >= 0);
}

// Runs under a QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(TestDecodedText)
#include "tst_decodedtext.moc"

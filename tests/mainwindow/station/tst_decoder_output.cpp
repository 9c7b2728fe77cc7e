// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder's output read as outside input: tag lines with fields present,
// absent or garbled, lines split across reads or running away, and a late
// period-finished line from a request the tick already gave up.

#include <QtTest>

#include "mainwindow/station/decoder_output.h"

class TestDecoderOutput : public QObject
{
  Q_OBJECT

private slots:
  // classify recognises a tag only at the very start of the line; anything else, even a tag after
  // one blank, is an ordinary decode.
  void classify_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("kind");
    QTest::newRow("deleted") << QByteArray {"<DecodeDeleted> 120015 ..."}
                             << int(decoder_output::Kind::Deleted);
    QTest::newRow("background") << QByteArray {"<BackgroundFinished><units>  3"}
                                << int(decoder_output::Kind::BackgroundFinished);
    QTest::newRow("finished") << QByteArray {"<DecodeFinished>    3"}
                              << int(decoder_output::Kind::DecodeFinished);
    QTest::newRow("decode") << QByteArray {"120015 -12  0.2 1234 ~  CQ K1ABC FN42"}
                            << int(decoder_output::Kind::Decode);
    QTest::newRow("tag not at the start")
        << QByteArray {" <DecodeFinished>"} << int(decoder_output::Kind::Decode);
  }
  void classify()
  {
    QFETCH(QByteArray, line);
    QFETCH(int, kind);
    QCOMPARE(int(decoder_output::classify(line)), kind);
  }

  void decode_finished_fields_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QString>("avg");
    QTest::addColumn<QString>("rxm");
    // Each field follows its tag after any blanks: count 3, <ncand> 117, <avexdt> kept as the text
    // "0.76", and <rxm> as the text "2".
    QTest::newRow("full") << QByteArray {"<DecodeFinished>    3 <ncand>  117<avexdt>  0.76<rxm>  2"}
                          << 3 << 117 << "0.76"
                          << "2";
    // The count may run straight into the next tag, as in "12<ncand>". An <rxm> tag with nothing
    // after it gives empty text.
    QTest::newRow("count runs into a tag")
        << QByteArray {"<DecodeFinished>    12<ncand>    9<avexdt> -0.10<rxm>"} << 12 << 9
        << "-0.10"
        << "";
    // Missing tags leave the numbers at 0 and the texts empty rather than failing.
    QTest::newRow("tags absent") << QByteArray {"<DecodeFinished>    0"} << 0 << 0 << ""
                                 << "";
    QTest::newRow("short line") << QByteArray {"<DecodeFinished>"} << 0 << 0 << ""
                                << "";
    // A count that is no number, and a candidate count with a letter inside, both read as 0, not
    // as the digits before the letter. The bare <avexdt> gives empty text.
    QTest::newRow("garbled numbers")
        << QByteArray {"<DecodeFinished>    x <ncand>  1a7<avexdt>"} << 0 << 0 << ""
        << "";
  }
  void decode_finished_fields()
  {
    QFETCH(QByteArray, line);
    QFETCH(int, count);
    QFETCH(int, candidates);
    QFETCH(QString, avg);
    QFETCH(QString, rxm);
    auto const f = decoder_output::decode_finished(line);
    QCOMPARE(f.count, count);
    QCOMPARE(f.candidates, candidates);
    QCOMPARE(f.avgDt, avg);
    QCOMPARE(f.rxMembers, rxm);
    // A line without a <req> tag carries no request number.
    QVERIFY(!f.request);
  }

  void background_finished_fields()
  {
    // Units, messages and seconds follow their tags as in the period-finished line, and "<abort>1"
    // sets aborted.
    auto const b = decoder_output::background_finished(
        "<BackgroundFinished><units>  5<msgs>  12<secs>  3.25<abort>1");
    QCOMPARE(b.units, 5);
    QCOMPARE(b.messages, 12);
    QCOMPARE(b.seconds, QStringLiteral("3.25"));
    QVERIFY(b.aborted);
    // A bare tag gives zero counts, empty seconds and not aborted.
    auto const bare = decoder_output::background_finished("<BackgroundFinished>");
    QCOMPARE(bare.units, 0);
    QCOMPARE(bare.messages, 0);
    QVERIFY(bare.seconds.isEmpty());
    QVERIFY(!bare.aborted);
  }

  // After a hang recovery the old request may still finish; its line names
  // its request and must not close the one now outstanding. A decoder that
  // does not name requests is trusted as before.
  void late_finish_does_not_close_the_next_request()
  {
    auto const late = decoder_output::decode_finished(
        "<DecodeFinished>    2 <ncand>    4<avexdt>  0.10<rxm>  1<req>41");
    QCOMPARE(late.count, 2);
    QVERIFY(late.request);
    // The line naming request 41 closes only request 41, never the outstanding 42.
    QVERIFY(!decoder_output::closes_request(late, 42));
    QVERIFY(decoder_output::closes_request(late, 41));
    QVERIFY(decoder_output::closes_request(decoder_output::decode_finished("<DecodeFinished>    2"),
                                           42));
  }

  void line_buffer_joins_and_splits()
  {
    decoder_output::LineBuffer buffer;
    // Half a decode line waits in the buffer; no line is reported until a newline arrives.
    buffer.append("120015 -12  0.2 1234 ~  CQ K1");
    QVERIFY(!buffer.hasLine());
    // The second chunk completes the first line, and its "\r\n" is stripped. The trailing
    // "<Decode" is held for the next append.
    buffer.append("ABC FN42\r\n<DecodeFinished>    1\n<Decode");
    QCOMPARE(*buffer.take(), QByteArray {"120015 -12  0.2 1234 ~  CQ K1ABC FN42"});
    QCOMPARE(*buffer.take(), QByteArray {"<DecodeFinished>    1"});
    // With no complete line waiting, take returns an empty optional, not an empty line.
    QVERIFY(!buffer.take());
    buffer.append("Finished>    0\n\n");
    QCOMPARE(*buffer.take(), QByteArray {"<DecodeFinished>    0"});
    // The blank line between two newlines is a real, empty line, distinct from no line at all.
    QCOMPARE(*buffer.take(), QByteArray {});
  }

  void runaway_line_is_capped()
  {
    // Lines are capped at 64 bytes, and the 10000-byte line arrives in two chunks, both far past
    // the cap.
    decoder_output::LineBuffer buffer {64};
    QByteArray const huge(10000, 'x');
    buffer.append(huge.left(3000));
    buffer.append(huge.mid(3000));
    buffer.append("\n<DecodeFinished>    1\n");
    auto const first = buffer.take();
    // The runaway line comes out cut to 64 bytes. Its bytes past the cap are dropped up to the
    // newline, so the next line arrives whole.
    QCOMPARE(first->size(), 64);
    QCOMPARE(*buffer.take(), QByteArray {"<DecodeFinished>    1"});
  }

  void lag_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("decodeButton");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("swl");
    QTest::addColumn<bool>("earlyStart");
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<QString>("lag");
    qint64 const request = 1'000'000'017'400;  // 12.4 s into an FT8 period
    // Live FT8 measures from the period's end. Request plus 2600 ms is the 15 s boundary, so 420
    // ms after it shows "+0.42" and 130 ms before it "-0.13".
    QTest::newRow("live FT8, after the period's end")
        << "FT8" << false << false << false << true << request + 2600 + 420 << "+0.42";
    QTest::newRow("live FT8, before it")
        << "FT8" << false << false << false << true << request + 2600 - 130 << "-0.13";
    // The replay rows use 1000 ms after the request, 2000 for FT4. The expected text moves with
    // SWL, early start and mode, from "-0.20" to "+0.70".
    QTest::newRow("replay FT8 SWL")
        << "FT8" << true << true << true << true << request + 1000 << "+0.70";
    QTest::newRow("replay FT8 without early start")
        << "FT8" << false << true << false << false << request + 1000 << "+0.10";
    QTest::newRow("replay FT8 early start")
        << "FT8" << false << true << false << true << request + 1000 << "-0.20";
    QTest::newRow("replay FT4") << "FT4" << false << true << false << true << request + 2000
                                << "+0.57";
    // A live press of the Decode button, and a replay in JT65, show empty text.
    QTest::newRow("Decode button live")
        << "FT8" << true << false << false << true << request + 5000 << "";
    QTest::newRow("replay JT65") << "JT65" << false << true << false << true << request + 5000
                                 << "";
  }

  void lag()
  {
    QFETCH(QString, mode);
    QFETCH(bool, decodeButton);
    QFETCH(bool, replay);
    QFETCH(bool, swl);
    QFETCH(bool, earlyStart);
    QFETCH(qint64, nowMs);
    QFETCH(QString, lag);
    decoder_output::LagInputs in;
    in.nowMs = nowMs;
    in.requestMs = 1'000'000'017'400;
    // The period length follows the mode: 7.5 s for FT4, 15 s otherwise.
    in.period = mode == "FT4" ? 7.5 : 15.0;
    in.mode = mode;
    in.decodeButton = decodeButton;
    in.replay = replay;
    in.swl = swl;
    in.ft8EarlyStart = earlyStart;
    QCOMPARE(decoder_output::lag_text(in), lag);
  }

  void clock_warning_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("avg");
    QTest::addColumn<QString>("colour");  // empty: no warning in the mode
    QTest::addColumn<bool>("checkTime");
    // In FT8 an offset of 0.76 s already warns in "#ffff00" and asks for a time check, while -0.75
    // stays on "#fdedc5" without one.
    QTest::newRow("FT8 0.76") << "FT8"
                              << "  0.76"
                              << "#ffff00" << true;
    QTest::newRow("FT8 1.51") << "FT8"
                              << "  1.51"
                              << "#ff8000" << true;
    QTest::newRow("FT8 -0.75") << "FT8"
                               << " -0.75"
                               << "#fdedc5" << false;
    // 1.50 is still "#ffff00" while 1.51 is "#ff8000", so in FT8 the stronger colour starts just
    // above 1.50 s.
    QTest::newRow("FT8 1.50") << "FT8"
                              << "1.50"
                              << "#ffff00" << true;
    // FT4 and FT2 warn at 0.41 s already, but FT4 shows "#ffff00" and FT2 "#ff8000" at the same
    // size.
    QTest::newRow("FT4 0.41") << "FT4"
                              << "0.41"
                              << "#ffff00" << true;
    QTest::newRow("FT2 0.41") << "FT2"
                              << "-0.41"
                              << "#ff8000" << true;
    // A leading plus sign, leading blanks and no digit before the point are all read as plain
    // decimals.
    QTest::newRow("plus sign") << "FT8"
                               << " +0.80"
                               << "#ffff00" << true;
    QTest::newRow("no leading digit") << "FT4"
                                      << "   .85"
                                      << "#ff8000" << true;
    // Six digits are the most the field holds: still a clock far off.
    QTest::newRow("FT8 999999") << "FT8"
                                << "999999"
                                << "#ff8000" << true;
    // A text that is no plain decimal is no time offset: it reads as 0,
    // "Band" on the label's own colour.
    for (auto const *text :
         {"x.yz", "", "1e+300", "-9e+99", "3e7", "  inf", " -inf", "  nan", "1.2.3", "0x10", "abc"})
      QTest::addRow("not a number \"%s\"", text) << "FT8" << text << "#fdedc5" << false;
    QTest::newRow("FT4 not a number") << "FT4"
                                      << "-inf"
                                      << "#fdedc5" << false;
    // JT65 gives no warning at all, even at 3 s.
    QTest::newRow("JT65") << "JT65"
                          << "3.00"
                          << "" << false;
  }

  void clock_warning()
  {
    QFETCH(QString, mode);
    QFETCH(QString, avg);
    QFETCH(QString, colour);
    QFETCH(bool, checkTime);
    auto const warning = decoder_output::clock_warning(mode, avg);
    // A missing warning must match an empty colour column, and only a present warning has its
    // colour and time check compared.
    QCOMPARE(warning.has_value(), !colour.isEmpty());
    if (!warning)
      return;
    QCOMPARE(warning->colour, colour);
    QCOMPARE(warning->checkTime, checkTime);
  }
};

QTEST_APPLESS_MAIN(TestDecoderOutput)
#include "tst_decoder_output.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// One period's decoder output taken down the road as the window takes it:
// the lines reach both panes, ALL.TXT (with its header) and the companion
// fields; the period closes on its own finish line only.

#include <QtTest>

#include <QTextCodec>

#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "mainwindow/cycle/display_text_pane.h"
#include "mainwindow/station/decode_road.h"
#include "maps/heardlog.h"
#include "tests/decodes/fakelog.h"

class TestDecodeRoad : public QObject
{
  Q_OBJECT

  struct Fixture
  {
    Fixture()
      : writer {QDir {dir.path()}}
      , road {&bandPane, &rxPane, &history, &rxHistory, &log, &writer}
    {
      history.init();
      rxHistory.init();
      road.setClock([this] { return now; });
      station.baseCall = "K1ABC";
      station.dialHz = 14074000;
      station.rxFrequency = 1500;
    }

    QByteArray allTxt() const
    {
      QFile f {QDir {dir.path()}.filePath("202612_ALL.TXT")};
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
    }

    void begin(int count = 1, QString const &mode = "FT8", bool replay = false)
    {
      road.beginRequest({station.dialHz, mode, replay, count});
    }

    // What the panes show once the reader's read has ended.
    QString bandText()
    {
      road.flushPanes();
      return band.toPlainText();
    }
    QString rxText()
    {
      road.flushPanes();
      return rx.toPlainText();
    }

    QTemporaryDir dir;
    QDateTime now {QDate {2026, 12, 12}, QTime {12, 0, 15, 300}, Qt::UTC};
    DisplayText band;
    DisplayText rx;
    DisplayTextPane bandPane {&band};
    DisplayTextPane rxPane {&rx};
    QsoHistory history;
    QsoHistory rxHistory;
    FakeLog log;
    alltxt::Writer writer;
    DecodeRoad road;
    DecodeRoad::Station station;
  };

private slots:
  void period_reaches_panes_log_and_companions()
  {
    Fixture f;
    f.begin();
    auto const cq = f.road.take("120000 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    auto const far = f.road.take("120000  -3  0.1  700 ~  W9XYZ N0CALL -10", f.station);
    auto const deleted = f.road.take("<DecodeDeleted> 120000 ...", f.station);
    auto const done =
        f.road.take("<DecodeFinished>    2 <ncand>   40<avexdt>  0.10<rxm>  1", f.station);

    QVERIFY(!cq.dropped && !far.dropped && deleted.dropped);
    QVERIFY(done.periodClosed);
    QVERIFY(!f.road.busy());
    QVERIFY(f.road.periodDecoded());
    QCOMPARE(f.road.decodeCount(), 2);
    QCOMPARE(f.road.guardFreqHz(), 51);

    QString const bandText = f.bandText();
    QVERIFY(bandText.contains("CQ LZ2HV KN22"));
    QVERIFY(bandText.contains("W9XYZ N0CALL -10"));
    QVERIFY2(bandText.contains("----- 12.12.26 12:00:15 UTC -----------------"),
             qPrintable(bandText));
    // The Rx pane gets only the line within 11 Hz of the Rx frequency.
    QString const rxText = f.rxText();
    QVERIFY(rxText.contains("CQ LZ2HV KN22"));
    QVERIFY(!rxText.contains("N0CALL"));

    QCOMPARE(f.allTxt(), QByteArray {"20261212_120015  14.074 MHz  FT8\n"
                                     "20261212_120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
                                     "20261212_120000  -3  0.1  700 ~  W9XYZ N0CALL -10\n"});

    QVERIFY(cq.post);
    QCOMPARE(cq.post->time, QTime(12, 0, 0));
    QCOMPARE(cq.post->snr, -12);
    QCOMPARE(cq.post->frequency, 1504u);
    QCOMPARE(cq.post->modeMarker, QStringLiteral("~"));
    QCOMPARE(cq.post->message, QStringLiteral("CQ LZ2HV KN22"));
    QVERIFY(!cq.post->lowConfidence);

    // The next period writes no second header and gets its own separator.
    f.begin(2);
    f.road.take("120015 -10  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    QCOMPARE(f.allTxt().count("MHz  FT8"), 1);
    QCOMPARE(f.bandText().count("UTC ----"), 2);
  }

  void hostile_text_stays_text_data()
  {
    QTest::addColumn<QByteArray>("hostile");
    QTest::newRow("right-to-left override") << QByteArray {"\xE2\x80\xAE"};
    QTest::newRow("line separator") << QByteArray {"\xE2\x80\xA8"};
    QTest::newRow("paragraph separator") << QByteArray {"\xE2\x80\xA9"};
    QTest::newRow("NUL") << QByteArray {"\0", 1};
  }

  // A decoder line carrying a character that would act on the pane or the
  // log shows a mark there instead: the pane keeps one block a line and the
  // lines after it keep their layout; ALL.TXT gets the whole record.
  void hostile_text_stays_text()
  {
    QFETCH(QByteArray, hostile);
    Fixture f;
    f.station.insertBlank = false;
    f.begin();
    QByteArray const line = "120000 -12  0.2 1504 ~  CQ " + hostile + "LZ2HV KN22";
    QVERIFY(!f.road.take(line, f.station).dropped);
    f.road.take("120000  -3  0.1  700 ~  W9XYZ N0CALL -10", f.station);

    QString const marked = QStringLiteral("120000 -12  0.2 1504 ~  CQ \uFFFDLZ2HV KN22");
    QStringList const lines = f.bandText().split('\n');
    QCOMPARE(f.band.document()->blockCount(), 2);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(marked), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).startsWith("120000  -3  0.1  700 ~  W9XYZ N0CALL -10"),
             qPrintable(lines.at(1)));
    QVERIFY(f.rxText().startsWith(marked));

    QByteArray const log = f.allTxt();
    QVERIFY(!log.contains('\0'));
    QCOMPARE(log.split('\n').size(), 4);  // header, two records, the last line feed
    QCOMPARE(log.split('\n').at(1),
             QTextCodec::codecForLocale()->fromUnicode("20261212_" + marked));
  }

  void dx_station_lines_drive_the_sequencer()
  {
    Fixture f;
    f.station.hisCall = "LZ2HV";
    f.station.autoSeq = true;
    f.station.callMode = 1;
    f.begin();
    auto const toMe = f.road.take("120000 -12  0.2 1720 ~  K1ABC LZ2HV R-08", f.station);
    QCOMPARE(toMe.decision, int(rx_step::RunNow));
    QCOMPARE(toMe.followRx, std::optional<int> {1720});
    QVERIFY(f.rxText().contains("K1ABC LZ2HV R-08"));
    QVERIFY(f.road.replyFlags().dxAnsweredMe);
    auto const other = f.road.take("120000 -12  0.2 1720 ~  W9XYZ LZ2HV -10", f.station);
    QCOMPARE(other.decision, int(rx_step::CheckFrequencyTaken));
    QCOMPARE(other.audioFrequency, 1720);
  }

  // After the tick gave up a hung decode, the old request's late finish must
  // not close the new one; a finish with no request out closes nothing.
  void late_finish_is_ignored()
  {
    Fixture f;
    QVERIFY(f.road.take("<DecodeFinished>    0", f.station).staleFinish);
    f.begin(42);
    auto const late =
        f.road.take("<DecodeFinished>    3 <ncand>    1<avexdt>  0.00<rxm>  1<req>41", f.station);
    QVERIFY(late.staleFinish);
    QVERIFY(!late.periodClosed);
    QVERIFY(f.road.busy());
    QVERIFY(
        f.road.take("<DecodeFinished>    0 <ncand>    1<avexdt>  0.00<rxm>  1<req>42", f.station)
            .periodClosed);
    QVERIFY(!f.road.periodDecoded());
  }

  // The same for a decoder that names no request: after the tick gave one
  // up, the decoder owes that request's finish, once. Steps: b a request,
  // a the tick gives it up, c a finish that closes the request, s one that
  // is ignored.
  void unnumbered_late_finish_data()
  {
    QTest::addColumn<QString>("steps");
    QTest::newRow("in time") << "b c b c";
    QTest::newRow("late, after the next request") << "b a b s c";
    QTest::newRow("late, before the next request") << "b a s b c";
    QTest::newRow("no request out") << "s b c";
    // The second request hangs too: the decoder still owes only the first.
    QTest::newRow("two given up") << "b a b a b s c";
    // A finish taken as the owed one may have been the request's own (the
    // decoder never began the given-up one): giving that request up too
    // owes nothing, or every later period would be lost.
    QTest::newRow("owed one taken, then given up") << "b a b s a b c";
  }

  void unnumbered_late_finish()
  {
    QFETCH(QString, steps);
    Fixture f;
    int request = 0;
    for (auto const &step : steps.split(' ')) {
      if (step == "b") {
        f.begin(++request);
        QVERIFY(f.road.busy());
      } else if (step == "a") {
        f.road.abandonRequest();
        QVERIFY(!f.road.busy());
      } else {
        auto const out =
            f.road.take("<DecodeFinished>    1 <ncand>    1<avexdt>  0.00<rxm>  1", f.station);
        QCOMPARE(out.periodClosed, step == "c");
        QCOMPARE(out.staleFinish, step == "s");
        QVERIFY(!f.road.busy() || step == "s");
      }
    }
  }

  void stale_lines_are_not_posted_and_replay_separator()
  {
    Fixture f;
    f.begin(1, "FT8", true);
    f.station.dialHz = 7074000;  // the band changed after the request
    auto const out = f.road.take("120000 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    QVERIFY(!out.post);
    QVERIFY2(f.bandText().contains("UTC ----------- wav file ----"), qPrintable(f.bandText()));
  }

  void short_lines_post_nothing()
  {
    QVERIFY(!decode_post_fields("120000 -12 0.2", false));
    auto const hhmm = decode_post_fields("1200 -12  0.2 1504 #  CQ LZ2HV KN22", true);
    QVERIFY(hhmm);
    QCOMPARE(hhmm->time, QTime(12, 0));
    QCOMPARE(hhmm->message, QStringLiteral("CQ LZ2HV KN22"));
    QVERIFY(hhmm->lowConfidence);
  }

  // What a companion's Replay sends again of the band activity pane: the
  // separators and scraps stay home, a WSPR spot goes by its fields, a
  // decode by its columns before the marker column, whose hint marker makes
  // it doubtful.
  void replay_takes_the_pane_lines_data()
  {
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QStringList>("expected");
    QString const ft8 = QStringLiteral("120015 -12  0.2 1504 ~  CQ LZ2HV KN22");
    QString const jt65 = QStringLiteral("1200 -20  0.7 1210 #  CQ DX PY2XX GG66");
    QString const wspr = QStringLiteral("1200  -22   0.3   14.097071    0   LZ2HV   KN22   37");
    QTest::newRow("separator, WSPR spot, two decodes")
        << QStringList {QStringLiteral("------ 20m ------"), wspr, ft8, jt65}.join('\n')
        << QStringList {"wspr 1200|-22|0.3|14.097071|0|LZ2HV|KN22|37", "decode " + ft8,
                        "decode " + jt65};
    QTest::newRow("empty and short lines") << "\n\n120\n" + ft8 + "\n\n"
                                           << QStringList {"decode " + ft8};
    // The pane's own additions after the marker column stay home.
    QTest::newRow("six-digit time: marker at 49")
        << ft8.leftJustified(49) + "*  Bulgaria" << QStringList {"hinted " + ft8.leftJustified(49)};
    QTest::newRow("four-digit time: marker at 47")
        << jt65.leftJustified(47) + QChar(0x00B0) + " Brazil"
        << QStringList {"hinted " + jt65.leftJustified(47)};
    QTest::newRow("four-digit time: column 49 is no marker")
        << jt65.leftJustified(49) + "*" << QStringList {"decode " + jt65.leftJustified(47)};
    QTest::newRow("a letter in the marker column")
        << ft8.leftJustified(49) + "a" << QStringList {"decode " + ft8.leftJustified(49)};
  }

  void replay_takes_the_pane_lines()
  {
    QFETCH(QString, pane);
    QFETCH(QStringList, expected);
    QStringList got;
    for (ReplayLine const &r : replay_lines(pane.split('\n'))) {
      if (r.wspr)
        got << "wspr " + r.wsprFields.join('|');
      else
        got << (r.hinted ? "hinted " : "decode ") + r.columns;
    }
    QCOMPARE(got, expected);
  }

  void line_without_text_posts_an_empty_text_data()
  {
    QTest::addColumn<QString>("line");
    QTest::newRow("hhmmss") << "120000 -12  0.2 1504 ~";
    QTest::newRow("hhmm") << "1200 -12  0.2 1504 #";
    QTest::newRow("blanks after the marker") << "120000 -12  0.2 1504 ~      ";
  }

  void line_without_text_posts_an_empty_text()
  {
    QFETCH(QString, line);
    auto const post = decode_post_fields(line, false);
    QVERIFY(post);
    QVERIFY(post->message.isEmpty());
    QVERIFY2(!post->message.isNull(), "a null text goes out as a different field on the wire");
  }

  void failing_log_is_reported_once_and_decoding_goes_on()
  {
    Fixture f;
    f.writer.setDirectory(QDir {f.dir.filePath("missing")});
    f.begin();
    auto const first = f.road.take("120000 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    auto const second = f.road.take("120000 -12  0.2 1604 ~  CQ W9XYZ EN37", f.station);
    QVERIFY(!first.allTxt.ok && first.allTxt.report);
    QVERIFY(!second.allTxt.ok && !second.allTxt.report);
    QVERIFY(f.bandText().contains("CQ W9XYZ EN37"));
  }

  // A line with a flag in the decoder's flag column.
  static QByteArray flagged(QByteArray line, char flag)
  {
    return line.leftJustified(49, ' ') + flag;
  }

  // PSK Reporter takes a decode only from a period after one already decoded
  // on this dial and mode, live, with a usable grid from a known country,
  // and never a doubtful, hinted or low-confidence one.
  void psk_reporter_spots_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("afterChange");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("unknownCountry");
    QTest::addColumn<QString>("call");  // empty: no spot
    QTest::addColumn<QString>("grid");

    QByteArray const cq = "120015 -12  0.2 1504 ~  CQ LZ2HV KN22";
    QTest::newRow("CQ with grid") << cq << false << false << true << false << "LZ2HV"
                                  << "KN22";
    QTest::newRow("grid answer") << QByteArray {"120015  -7  0.1  811 ~  K1ABC W9XYZ EN37"} << false
                                 << false << true << false << "W9XYZ"
                                 << "EN37";
    QTest::newRow("first period after a change") << cq << true << false << true << false << ""
                                                 << "";
    QTest::newRow("no grid") << QByteArray {"120015 -12  0.2 1504 ~  CQ LZ2HV"} << false << false
                             << true << false << ""
                             << "";
    QTest::newRow("report, no grid") << QByteArray {"120015 -12  0.2 1504 ~  K1ABC LZ2HV -11"}
                                     << false << false << true << false << ""
                                     << "";
    QTest::newRow("RR73") << QByteArray {"120015 -12  0.2 1504 ~  K1ABC LZ2HV RR73"} << false
                          << false << true << false << ""
                          << "";
    QTest::newRow("replay") << cq << false << true << true << false << ""
                            << "";
    QTest::newRow("spotting off") << cq << false << false << false << false << ""
                                  << "";
    QTest::newRow("unknown country") << cq << false << false << true << true << ""
                                     << "";
    QTest::newRow("low confidence") << flagged(cq, '?') << false << false << true << false << ""
                                    << "";
    QTest::newRow("hint") << flagged(cq, '*') << false << false << true << false << ""
                          << "";
  }

  void psk_reporter_spots()
  {
    QFETCH(QByteArray, line);
    QFETCH(bool, afterChange);
    QFETCH(bool, replay);
    QFETCH(bool, setting);
    QFETCH(bool, unknownCountry);
    QFETCH(QString, call);
    QFETCH(QString, grid);

    Fixture f;
    f.station.spotToPsk = setting;
    f.station.diskData = replay;
    QStringList asked;
    f.road.setCountryUnknown([&](QString const &c) {
      asked << c;
      return unknownCountry;
    });
    f.begin(1, "FT8", replay);
    f.road.take("<DecodeFinished>    0", f.station);
    if (afterChange)
      f.station.dialHz = 7074000;
    f.begin(2, "FT8", replay);
    auto const out = f.road.take(line, f.station);
    QCOMPARE(out.spot.has_value(), !call.isEmpty());
    if (!out.spot)
      return;
    QCOMPARE(out.spot->call, call);
    QCOMPARE(out.spot->grid, grid);
    QCOMPARE(out.spot->frequency, QString::number(14074000 + out.audioFrequency));
    QCOMPARE(out.spot->mode, QStringLiteral("FT8"));
    QCOMPARE(out.spot->snr, QString::number(line.mid(7, 3).trimmed().toInt()));
    QCOMPARE(out.spot->time, QString::number(f.now.toSecsSinceEpoch()));
    QCOMPARE(out.pskLocalDial, std::optional<quint64> {14074000});
    QCOMPARE(asked, QStringList {call});
  }

  // Lines of a period decoded before the dial moved: spotted with the dial
  // they were heard on; posted to companions only while the band and the
  // mode are still the same.
  void stale_lines_keep_their_dial()
  {
    Fixture f;
    f.station.spotToPsk = true;
    f.road.setBandOf([](quint64 hz) { return hz / 1000000 == 14 ? "20m" : "40m"; });
    f.begin(1);
    f.road.take("<DecodeFinished>    0", f.station);
    f.begin(2);
    f.station.dialHz = 14080000;
    auto const sameBand = f.road.take("120015 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    QVERIFY(sameBand.post);
    QVERIFY(sameBand.spot);
    QCOMPARE(sameBand.spot->frequency, QStringLiteral("14075504"));
    f.station.dialHz = 7074000;
    auto const otherBand = f.road.take("120015 -10  0.2 1604 ~  CQ W9XYZ EN37", f.station);
    QVERIFY(!otherBand.post);
    QVERIFY(otherBand.spot);
    QCOMPARE(otherBand.spot->frequency, QStringLiteral("14075604"));
    f.station.dialHz = 14074000;
    f.station.mode = "FT4";
    QVERIFY(!f.road.take("120015 -10  0.2 1704 ~  CQ K2AA FN20", f.station).post);
  }

  void psk_mode_names_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("jt65Line");
    QTest::addColumn<QString>("name");
    QTest::newRow("FT8") << "FT8" << false << "FT8";
    QTest::newRow("FT4") << "FT4" << false << "FT4";
    QTest::newRow("FT2") << "FT2" << false << "FT2";
    QTest::newRow("MSK144") << "MSK144" << false << "MSK144";
    QTest::newRow("JT65 line in JT9+JT65") << "JT9+JT65" << true << "JT65";
    QTest::newRow("JT9 line in JT9+JT65") << "JT9+JT65" << false << "JT9";
    QTest::newRow("T10") << "T10" << false << "T10";
    QTest::newRow("anything else") << "WSPR-2" << false << "FT8";
  }

  void psk_mode_names()
  {
    QFETCH(QString, mode);
    QFETCH(bool, jt65Line);
    QFETCH(QString, name);
    QCOMPARE(psk_mode_name(mode, jt65Line), name);
  }

  void grid_ok_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("FN42") << "FN42" << true;
    QTest::newRow("six characters") << "FN42XX" << true;
    QTest::newRow("RR73") << "RR73" << false;
    QTest::newRow("lower case") << "fn42" << false;
    QTest::newRow("past R") << "SA12" << false;
    QTest::newRow("short") << "FN4" << false;
    QTest::newRow("report") << "-12" << false;
  }

  void grid_ok()
  {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QCOMPARE(gridOK(text), ok);
  }

  // In a grid-exchange contest a report message is no decode: one to
  // another station is dropped, one to us drops the contact unless the
  // station we work has already sent its grid, which is told once.
  void contest_report_filter()
  {
    Fixture f;
    f.station.dropReportSenders = true;
    f.station.writeDebug = true;
    f.begin();
    auto const toOther = f.road.take("120000 -12  0.2 1504 ~  W9XYZ LZ2HV -12", f.station);
    QVERIFY(toOther.dropped);
    QVERIFY(!toOther.contestAbort);
    QVERIFY(f.allTxt().contains("contest: report message rejected 120000 -12  0.2 1504 ~  "
                                "W9XYZ LZ2HV -12\n"));
    QVERIFY(!f.bandText().contains("W9XYZ LZ2HV"));

    auto const unknownGrid = f.road.take("120000 -12  0.2 1504 ~  K1ABC LZ2HV -12", f.station);
    QVERIFY(unknownGrid.dropped);
    QCOMPARE(unknownGrid.contestAbort, std::optional<QString> {"LZ2HV"});

    // Its grid heard, and the station is the one being worked.
    f.road.take("120000 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    f.station.hisCall = "LZ2HV";
    for (int i = 0; i < 2; ++i) {
      auto const known = f.road.take("120015 -12  0.2 1504 ~  K1ABC LZ2HV -10", f.station);
      QVERIFY(!known.dropped);
      QVERIFY(!known.contestAbort);
    }
    QString const notice = "his grid KN22 is already known, so the QSO goes on";
    QCOMPARE(f.bandText().count(notice), 1);
    QCOMPARE(f.rxText().count(notice), 1);
    QCOMPARE(f.allTxt().count("contest: LZ2HV answers with reports"), 1);
    QVERIFY(f.bandText().contains("K1ABC LZ2HV -10"));

    // Outside such a contest the same message is an ordinary decode.
    f.station.dropReportSenders = false;
    QVERIFY(!f.road.take("120030 -12  0.2 1504 ~  W9XYZ LZ2HV -12", f.station).dropped);
  }

  void fox_lines_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("hound");
    QTest::addColumn<bool>("showOtp");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("call");  // empty: no Fox line
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("shown");

    QByteArray const verify = "120000 -12  0.2  750 ~ $VERIFY$ LZ2HV 123456";
    QTest::newRow("verification") << verify << false << false << true << "LZ2HV"
                                  << "123456" << 750 << false;
    QTest::newRow("verification shown") << verify << false << true << true << "LZ2HV"
                                        << "123456" << 750 << true;
    QTest::newRow("call only") << QByteArray {"120000 -12  0.2  750 ~ $VERIFY$  LZ2HV"} << false
                               << true << true << "LZ2HV"
                               << "" << 750 << false;
    QTest::newRow("old-style code in Hound mode")
        << QByteArray {"120000 -12  0.2  750 ~ LZ2HV.654321"} << true << false << true << "LZ2HV"
        << "654321" << 0 << false;
    QTest::newRow("old-style code shown")
        << QByteArray {"120000 -12  0.2  750 ~ LZ2HV.654321"} << true << true << false << "LZ2HV"
        << "654321" << 0 << true;
    QTest::newRow("old-style code outside Hound mode")
        << QByteArray {"120000 -12  0.2  750 ~ LZ2HV.654321"} << false << false << false << ""
        << "" << 0 << true;
  }

  void fox_lines()
  {
    QFETCH(QByteArray, line);
    QFETCH(bool, hound);
    QFETCH(bool, showOtp);
    QFETCH(bool, dropped);
    QFETCH(QString, call);
    QFETCH(QString, code);
    QFETCH(int, frequency);
    QFETCH(bool, shown);
    Fixture f;
    f.station.houndMode = hound;
    f.station.verifyFoxOnline = true;
    f.station.showOtp = showOtp;
    f.begin();
    auto const out = f.road.take(line, f.station);
    QCOMPARE(out.dropped, dropped);
    QCOMPARE(out.fox.has_value(), !call.isEmpty());
    if (out.fox) {
      QCOMPARE(out.fox->call, call);
      QCOMPARE(out.fox->code, code);
      QCOMPARE(out.fox->frequency, frequency);
      QCOMPARE(out.fox->line, line);
    }
    QCOMPARE(f.bandText().contains(line.mid(23, 8)), shown);
    // Recorded in ALL.TXT whatever becomes of it.
    QVERIFY(f.allTxt().contains(line));
  }

  // The first message of a live period beeps once; a replay never does.
  void first_message_beeps_once_per_period()
  {
    Fixture f;
    f.station.beepOnFirstMsg = true;
    f.begin(1);
    QVERIFY(f.road.take("120000 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station).beep);
    QVERIFY(!f.road.take("120000 -12  0.2 1604 ~  CQ W9XYZ EN37", f.station).beep);
    f.road.take("<DecodeFinished>    2", f.station);
    f.begin(2);
    QVERIFY(f.road.take("120015 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station).beep);
    f.road.take("<DecodeFinished>    1", f.station);
    f.begin(3, "FT8", true);
    QVERIFY(!f.road.take("120030 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station).beep);
    f.road.take("<DecodeFinished>    1", f.station);
    f.station.beepOnFirstMsg = false;
    f.begin(4);
    QVERIFY(!f.road.take("120045 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station).beep);
  }

  void received_report_is_kept()
  {
    Fixture f;
    f.station.hisCall = "LZ2HV";
    f.begin();
    QCOMPARE(f.road.take("120000 -12  0.2 1504 ~  K1ABC LZ2HV R-08", f.station).reportReceived,
             std::optional<QString> {"-08"});
    QVERIFY(!f.road.take("120000 -12  0.2 1504 ~  W9XYZ LZ2HV -11", f.station).reportReceived);
  }

  // Replies that carry a hashed or compound call, or a hint flag behind the
  // locator, are recorded in the QSO history like any other, and the report
  // they carry is taken.
  void replies_reach_the_history_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("gridExchange");
    // The partner called us without a locator and we answered with a report.
    QTest::addColumn<bool>("reportSent");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("recorded");  // the report the history keeps as received
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("received");  // the report handed on to the sequencer

    QTest::newRow("report to us from a hashed compound call")
        << QByteArray {"120000 -12  0.2 1504 ~  K1ABC <PJ4/LZ2HV> -07"} << false << false
        << "PJ4/LZ2HV" << int(QsoHistory::RREPORT) << "-07"
        << ""
        << "-07";
    QTest::newRow("R report to our hashed call")
        << QByteArray {"120000 -12  0.2 1504 ~  <K1ABC LZ2HV> R+07"} << false << true << "LZ2HV"
        << int(QsoHistory::RRREPORT) << "+07"
        << ""
        << "+07";
    QTest::newRow("contest locator behind R with a hint flag")
        << flagged("120000 -12  0.2 1504 ~  K1ABC LZ2HV R KN22", '*') << true << true << "LZ2HV"
        << int(QsoHistory::RRREPORT) << "-12"
        << "KN22"
        << "KN22";
  }

  void replies_reach_the_history()
  {
    QFETCH(QByteArray, line);
    QFETCH(bool, gridExchange);
    QFETCH(bool, reportSent);
    QFETCH(QString, partner);
    Fixture f;
    f.station.hisCall = "LZ2HV";
    f.station.gridExchange = gridExchange;
    for (auto *pane : {&f.band, &f.rx}) {
      auto s = pane->displaySettings();
      s.contest.grid_exchange = gridExchange;
      pane->setDisplaySettings(s);
      f.history.contest(s.contest);
    }
    if (reportSent) {
      f.history.message(partner, QsoHistory::RCALL, 0, {}, {}, "EU", "LZ", 43170, "-10", 1504,
                        "FT8", QsoHistory::NODOUBT, false);
      f.history.message(partner, QsoHistory::SREPORT, 0, "-10", {}, {}, {}, 43185, {}, 1504, "FT8",
                        QsoHistory::NODOUBT, false);
    }
    f.begin();
    auto const out = f.road.take(line, f.station);
    auto const rec = f.history.record(partner);
    QTEST(int(rec.status), "status");
    QTEST(rec.report_rcvd, "recorded");
    QTEST(rec.grid, "grid");
    QFETCH(QString, received);
    QCOMPARE(out.reportReceived.value_or(QString {}), received);
  }

  // Live, sound decodes reach the reception map's log on the system clock,
  // a line time just before midnight on the day before.
  void heard_stations_are_logged()
  {
    Fixture f;
    reception_spots::HeardLog log;
    qint64 systemNow =
        QDateTime {QDate {2026, 12, 13}, QTime {0, 0, 10}, Qt::UTC}.toSecsSinceEpoch();
    f.road.setHeardLog(&log, [&] { return systemNow; });
    f.road.setBandOf([](quint64) { return QStringLiteral("20m"); });
    f.begin();
    f.road.take("235945 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    f.road.take("235945 -12  0.2 1604 ~  CQ W9XYZ EN37", f.station);
    f.road.take(flagged("235945 -12  0.2 1704 ~  CQ K2AA FN20", '?'), f.station);
    auto heard = log.heard("20m", "FT8", systemNow, 1800);
    QCOMPARE(heard.size(), 2);
    QCOMPARE(heard[0].call, QStringLiteral("LZ2HV"));
    QCOMPARE(heard[0].locator, QStringLiteral("KN22"));
    QCOMPARE(heard[0].time, systemNow - 25);
    QCOMPARE(heard[0].frequency, 14075504);
    QCOMPARE(heard[0].snr, -12);

    // A replayed period adds nobody.
    f.road.take("<DecodeFinished>    2", f.station);
    f.begin(2, "FT8", true);
    f.road.take("000000 -12  0.2 1504 ~  CQ K3BB FN10", f.station);
    QCOMPARE(log.heard("20m", "FT8", systemNow, 1800).size(), 2);
  }

  // The separator names the band once the dial has been still for a while.
  void separator_names_a_settled_band_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("sinceChange");
    QTest::addColumn<QString>("tail");
    QString const none = " UTC ----" + QString(13, '-') + "----";
    QString const band = " UTC ----" + QString(" 20m ").rightJustified(13, '-') + "----";
    QTest::newRow("FT8 10 s") << "FT8" << 10 << none;
    QTest::newRow("FT8 15 s") << "FT8" << 15 << band;
    QTest::newRow("FT8 14 s") << "FT8" << 14 << none;
    QTest::newRow("FT4 7 s") << "FT4" << 7 << band;
    QTest::newRow("FT2 3 s") << "FT2" << 3 << none;
    QTest::newRow("FT2 4 s") << "FT2" << 4 << band;
    QTest::newRow("JT65 50 s") << "JT65" << 50 << "";
    QTest::newRow("JT65 51 s") << "JT65" << 51 << "";
  }

  void separator_names_a_settled_band()
  {
    QFETCH(QString, mode);
    QFETCH(int, sinceChange);
    QFETCH(QString, tail);
    Fixture f;
    f.road.setBandOf([](quint64) { return QStringLiteral("20m"); });
    f.station.mode = mode;
    f.station.dialChangeSecs = f.now.toSecsSinceEpoch() - sinceChange;
    f.begin(1, mode);
    f.road.take("120000 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    QString const text = f.bandText();
    if (!tail.isEmpty()) {
      QVERIFY2(text.contains("----- 12.12.26 12:00:15" + tail), qPrintable(text));
      return;
    }
    // Lines without seconds: the date ends in " UTC ".
    QString const expected =
        "----- 12.12.26 12:00 UTC " +
        (sinceChange > 50 ? QString(" 20m ").rightJustified(13, '-') : QString(13, '-')) + "----";
    QVERIFY2(text.contains(expected), qPrintable(text));
  }

  // Sound decodes shown in the band pane mark the waterfall; a CQ marks its
  // caller too while the waterfall shows callers, but not from a period
  // decoded before the band changed.
  void waterfall_marks_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("cqCallsOn");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<QString>("caller");  // empty: no CQ mark
    QTest::addColumn<bool>("decodeMark");
    QByteArray const cq = "120015 -12  0.2 1504 ~  CQ LZ2HV KN22";
    QTest::newRow("CQ") << cq << true << false << "LZ2HV" << true;
    QTest::newRow("directed CQ") << QByteArray {"120015 -12  0.2 1504 ~  CQ DX LZ2HV KN22"} << true
                                 << false << "LZ2HV" << true;
    QTest::newRow("callers off") << cq << false << false << "" << true;
    QTest::newRow("stale") << cq << true << true << "" << true;
    QTest::newRow("not a CQ") << QByteArray {"120015 -12  0.2 1504 ~  K1ABC LZ2HV R-08"} << true
                              << false << "" << true;
    QTest::newRow("low confidence") << flagged(cq, '?') << true << false << "" << false;
    QTest::newRow("diagnostic") << QByteArray {"120015  decoder: one candidate"}.leftJustified(
                                       49, ' ') +
                                       'd'
                                << true << false << "" << false;
  }

  void waterfall_marks()
  {
    QFETCH(QByteArray, line);
    QFETCH(bool, cqCallsOn);
    QFETCH(bool, stale);
    QFETCH(QString, caller);
    QFETCH(bool, decodeMark);
    Fixture f;
    f.station.cqCallsOn = cqCallsOn;
    f.begin();
    if (stale)
      f.station.dialHz = 7074000;
    auto const out = f.road.take(line, f.station);
    QCOMPARE(out.cqMark.has_value(), !caller.isEmpty());
    QCOMPARE(out.decodeMark.has_value(), decodeMark);
    if (out.cqMark) {
      QCOMPARE(out.cqMark->text, caller);
      QCOMPARE(out.cqMark->frequency, 1504);
      QCOMPARE(out.cqMark->dialHz, quint64 {14074000});
      QCOMPARE(out.cqMark->mode, QStringLiteral("FT8"));
    }
    if (out.decodeMark) {
      QCOMPARE(out.decodeMark->text, QString::fromLatin1(line.mid(24)).trimmed());
      QCOMPARE(out.decodeMark->snr, -12);
      QCOMPARE(out.decodeMark->time, 12 * 3600 + 15);
      QCOMPARE(out.decodeMark->dialHz, quint64 {14074000});
    }
  }
};

QTEST_MAIN(TestDecodeRoad)
#include "tst_decode_road.moc"

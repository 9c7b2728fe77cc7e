// One period's decoder output taken down the road as the window takes it:
// the lines reach both panes, ALL.TXT (with its header) and the companion
// fields; the period closes on its own finish line only.

#include <QtTest>

#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "mainwindow/decode_road.h"
#include "tests/decodes/fakelog.h"

class TestDecodeRoad : public QObject
{
  Q_OBJECT

  struct Fixture
  {
    // writer and road are built from members declared before them, so dir must stay first and road
    // after everything it points to.
    Fixture()
      : writer {QDir {dir.path()}}
      , road {&band, &rx, &history, &rxHistory, &log, &writer}
    {
      history.init();
      rxHistory.init();
      // The road takes its time from now, so the ALL.TXT header and the pane separators show
      // 12:00:15 instead of the system clock.
      road.setClock([this] { return now; });
      station.baseCall = "K1ABC";
      station.dialHz = 14074000;
      station.rxFrequency = 1500;
    }

    QByteArray allTxt() const
    {
      // The log's name comes from the year and month; a file not yet written reads as empty.
      QFile f {QDir {dir.path()}.filePath("202612_ALL.TXT")};
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray {};
    }

    void begin(int count = 1, QString const &mode = "FT8", bool replay = false)
    {
      // count is the request number that a finish line's <req> field is checked against: begin(42)
      // ignores <req>41 and closes on <req>42.
      road.beginRequest({station.dialHz, mode, replay, count});
    }

    QTemporaryDir dir;
    QDateTime now {QDate {2026, 12, 12}, QTime {12, 0, 15, 300}, Qt::UTC};
    DisplayText band;
    DisplayText rx;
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

    // The <DecodeDeleted> line is dropped while both decodes pass.
    QVERIFY(!cq.dropped && !far.dropped && deleted.dropped);
    QVERIFY(done.periodClosed);
    QVERIFY(!f.road.busy());
    QVERIFY(f.road.periodDecoded());
    QCOMPARE(f.road.decodeCount(), 2);
    QCOMPARE(f.road.guardFreqHz(), 51);

    QString const bandText = f.band.toPlainText();
    QVERIFY(bandText.contains("CQ LZ2HV KN22"));
    QVERIFY(bandText.contains("W9XYZ N0CALL -10"));
    QVERIFY2(bandText.contains("----- 12.12.26 12:00:15 UTC -----------------"),
             qPrintable(bandText));
    // The Rx pane gets only the line within 11 Hz of the Rx frequency.
    QString const rxText = f.rx.toPlainText();
    // 1504 Hz is within 11 Hz of the 1500 Hz Rx frequency; 700 Hz is not.
    QVERIFY(rxText.contains("CQ LZ2HV KN22"));
    QVERIFY(!rxText.contains("N0CALL"));

    // One header with the dial in MHz and the mode, then each line prefixed with the date, in the
    // order taken.
    QCOMPARE(f.allTxt(), QByteArray {"20261212_120015  14.074 MHz  FT8\n"
                                     "20261212_120000 -12  0.2 1504 ~  CQ LZ2HV KN22\n"
                                     "20261212_120000  -3  0.1  700 ~  W9XYZ N0CALL -10\n"});

    QVERIFY(cq.post);
    // The six-digit stamp 120000 becomes 12:00:00, and the "~" line is not marked low-confidence.
    QCOMPARE(cq.post->time, QTime(12, 0, 0));
    QCOMPARE(cq.post->snr, -12);
    QCOMPARE(cq.post->frequency, 1504u);
    QCOMPARE(cq.post->modeMarker, QStringLiteral("~"));
    QCOMPARE(cq.post->message, QStringLiteral("CQ LZ2HV KN22"));
    QVERIFY(!cq.post->lowConfidence);

    // The next period writes no second header and gets its own separator.
    f.begin(2);
    f.road.take("120015 -10  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    // After the second begin the header stays single, but the band pane gets a second separator.
    QCOMPARE(f.allTxt().count("MHz  FT8"), 1);
    QCOMPARE(f.band.toPlainText().count("UTC ----"), 2);
  }

  void dx_station_lines_drive_the_sequencer()
  {
    Fixture f;
    f.station.hisCall = "LZ2HV";
    f.station.autoSeq = true;
    f.station.callMode = 1;
    f.begin();
    // A line from hisCall addressed to the base call runs the sequencer now and moves the Rx
    // frequency to 1720; the DX calling someone else only asks for a check of that frequency.
    auto const toMe = f.road.take("120000 -12  0.2 1720 ~  K1ABC LZ2HV R-08", f.station);
    QCOMPARE(toMe.decision, int(rx_step::RunNow));
    QCOMPARE(toMe.followRx, std::optional<int> {1720});
    QVERIFY(f.rx.toPlainText().contains("K1ABC LZ2HV R-08"));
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
    // A finish with no request out is stale.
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
    // The closing finish reported no decodes, so the period does not count as decoded.
    QVERIFY(!f.road.periodDecoded());
  }

  void stale_lines_are_not_posted_and_replay_separator()
  {
    Fixture f;
    f.begin(1, "FT8", true);
    // The dial moving after beginRequest keeps the line from being posted, and the replay
    // request's separator carries the "wav file" marker.
    f.station.dialHz = 7074000;  // the band changed after the request
    auto const out = f.road.take("120000 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    QVERIFY(!out.post);
    QVERIFY2(f.band.toPlainText().contains("UTC ----------- wav file ----"),
             qPrintable(f.band.toPlainText()));
  }

  void short_lines_post_nothing()
  {
    // Too few fields post nothing.
    QVERIFY(!decode_post_fields("120000 -12 0.2", false));
    // With the second argument true, a four-digit stamp reads as hhmm; this "#" line comes back
    // low-confidence.
    auto const hhmm = decode_post_fields("1200 -12  0.2 1504 #  CQ LZ2HV KN22", true);
    QVERIFY(hhmm);
    QCOMPARE(hhmm->time, QTime(12, 0));
    QCOMPARE(hhmm->message, QStringLiteral("CQ LZ2HV KN22"));
    QVERIFY(hhmm->lowConfidence);
  }

  void failing_log_is_reported_once_and_decoding_goes_on()
  {
    Fixture f;
    // Writes into a directory that does not exist fail; only the first failure asks to be
    // reported, and the line still reaches the band pane.
    f.writer.setDirectory(QDir {f.dir.filePath("missing")});
    f.begin();
    auto const first = f.road.take("120000 -12  0.2 1504 ~  CQ LZ2HV KN22", f.station);
    auto const second = f.road.take("120000 -12  0.2 1604 ~  CQ W9XYZ EN37", f.station);
    QVERIFY(!first.allTxt.ok && first.allTxt.report);
    QVERIFY(!second.allTxt.ok && !second.allTxt.report);
    QVERIFY(f.band.toPlainText().contains("CQ W9XYZ EN37"));
  }
};

// Creates the application object before the test runs, here with DisplayText panes in the fixture.
QTEST_MAIN(TestDecodeRoad)
#include "tst_decode_road.moc"

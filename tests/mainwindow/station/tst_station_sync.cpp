// SPDX-License-Identifier: GPL-3.0-or-later
// The station sync machine: requests and their refusals, the band average
// and the right click beside a station sync, its ends, and the safe moments
// that move the clock whole, in parts or not at all; the book of heard
// stations and the kept period offsets.

#include <QtTest>

#include "mainwindow/station/station_sync_rules.h"

using namespace station_sync;

namespace
{
  // Builds a request for call on 20m in the given mode (FT8 unless told). The heard record is
  // filled positionally from dt, offset, 1000 and true, marking it valid; tests clear heard.valid
  // to stand for no recent decode.
  Event request_for(QString const &call, double dt, double offset, QString const &mode = "FT8")
  {
    Event e;
    e.kind = request;
    e.call = call;
    e.band = QStringLiteral("20m");
    e.mode = mode;
    e.heard = Heard {dt, offset, 1000, true};
    return e;
  }

  // Builds the moment event: where the clock is within the period, and whether decoding has
  // started, which the rows use as the hand-over.
  Event moment_at(qint64 pos, bool started)
  {
    Event e;
    e.kind = safeMoment;
    e.posInPeriod = pos;
    e.decodeStarted = started;
    return e;
  }
}

class TestStationSync : public QObject
{
  Q_OBJECT

private slots:
  // FT4 is refused as notFT8, an empty call as noDxCall, and an invalid heard record as
  // noRecentDecode. A call heard at DT +0.42 under offset 0 starts syncing, with a station target
  // of -0.42, the negative of his DT.
  void requests_are_refused_or_aim_at_his_zero_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("heard");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("station");
    QTest::newRow("FT4 is refused") << "FT4"
                                    << "K1ABC" << true << int {notFT8} << 0.0;
    QTest::newRow("no DX call") << "FT8"
                                << "" << false << int {noDxCall} << 0.0;
    QTest::newRow("not heard lately") << "FT8"
                                      << "K1ABC" << false << int {noRecentDecode} << 0.0;
    QTest::newRow("heard at +0.42") << "FT8"
                                    << "K1ABC" << true << int {syncing} << -0.42;
  }

  void requests_are_refused_or_aim_at_his_zero()
  {
    QFETCH(QString, mode);
    QFETCH(QString, call);
    QFETCH(bool, heard);
    QFETCH(int, status);
    QFETCH(double, station);
    Run run;
    auto e = request_for(call, 0.42, 0.0, mode);
    e.heard.valid = heard;
    auto const d = step(run, e);
    QCOMPARE(d.status, status);
    // Even an accepted request moves nothing at once; it only becomes pending until a moment event
    // applies it.
    QCOMPARE(d.apply, false);
    QCOMPARE(run.active(), status == syncing);
    // Refused requests leave the station target at 0.
    QVERIFY(qAbs(run.targetStation - station) < 1e-9);
    if (status == syncing) {
      // Accepting marks the run pending, unchecks sync and asks for a repaint. The log line
      // reports his DT, the offset, the station part and the base.
      QVERIFY(run.pending && d.uncheckSync && d.paint);
      QCOMPARE(d.lines,
               QStringList {"Station sync to K1ABC: his line at DT +0.42 s under the "
                            "offset +0.00 s - the station part -0.42 s, the base +0.00 s"});
    }
  }

  // The portable form K1ABC/P is kept as K1ABC. While a station sync runs, arming the average is
  // answered by unchecking it and reporting stationSyncActive. An average result of 0.5 writes
  // nothing and leaves the base at 0. A right click then ends the sync and zeroes the station
  // target.
  void a_station_sync_holds_off_the_average_and_ends_by_right_click()
  {
    Run run;
    step(run, request_for("K1ABC/P", 0.3, 0.1));
    QCOMPARE(run.call, QStringLiteral("K1ABC"));
    Event armed;
    armed.kind = averageArmed;
    auto d = step(run, armed);
    QVERIFY(d.uncheckSync);
    QCOMPARE(d.status, int {stationSyncActive});
    Event average;
    average.kind = averageResult;
    average.averageDt = 0.5;
    d = step(run, average);
    QVERIFY(d.lines.isEmpty());
    QCOMPARE(run.targetBase, 0.0);

    Event right;
    right.kind = rightClick;
    d = step(run, right);
    QCOMPARE(d.status, int {ended});
    QCOMPARE(d.lines, QStringList {"Station sync to K1ABC ended: right click"});
    QVERIFY(!run.active());
    QCOMPARE(run.targetStation, 0.0);
  }

  // An average DT of +0.25 sets the base to -0.25, which the next started moment applies as -250
  // ms. A request heard at DT 0.1 sets the station part to -0.1. The first right click ends the
  // station sync but keeps the base; the second resets the base and disables sync.
  void the_base_follows_the_average_and_a_right_click_resets_it()
  {
    Run run;
    Event average;
    average.kind = averageResult;
    average.averageDt = 0.25;
    auto d = step(run, average);
    QCOMPARE(d.lines, QStringList {"Average sync: the band's DT +0.25 s - the base -0.25 s"});
    d = step(run, moment_at(1000, true));
    QVERIFY(d.apply);
    QCOMPARE(d.movedMs, -250);
    // A station sync then keeps the base and ends back on it.
    step(run, request_for("K1ABC", 0.1, -0.25));
    QVERIFY(qAbs(run.targetStation + 0.1) < 1e-9);
    Event right;
    right.kind = rightClick;
    step(run, right);
    QCOMPARE(run.targetBase, -0.25);
    d = step(run, right);
    QVERIFY(d.disableSync);
    QCOMPARE(d.lines, QStringList {"Average sync: the base back to 0"});
    QCOMPARE(run.targetBase, 0.0);
    // Nothing left to reset.
    step(run, moment_at(1000, true));
    d = step(run, right);
    // Once the base is back at 0 and applied, a right click has nothing to do and reports nothing.
    QVERIFY(!d.disableSync && d.lines.isEmpty());
  }

  // A DT of 40 s would ask for -40 s, but the station target is held at -5 or above.
  void a_wild_dt_cannot_carry_the_clock_away()
  {
    Run run;
    step(run, request_for("K1ABC", 40.0, 0.0));
    QVERIFY(run.targetStation >= -5.0);
    // Average after average on an already moved clock stops at the bound.
    Run averaged;
    Event average;
    average.kind = averageResult;
    average.averageDt = 2.0;
    for (int i = 0; i < 10; ++i)
      step(averaged, average);
    QCOMPARE(averaged.targetBase, -5.0);
    average.averageDt = qQNaN();
    step(averaged, average);
    // A NaN average leaves the base where it is.
    QCOMPARE(averaged.targetBase, -5.0);
  }

  // Any change of call (clearing it included), band or mode ends the sync with its reason, while
  // the portable form of the same call does not. A logged QSO ends it only when the logged call is
  // his.
  void it_ends_on_another_call_band_mode_or_the_logged_qso_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("same context") << int {contextChanged} << "K1ABC"
                                  << "20m"
                                  << "FT8"
                                  << "";
    QTest::newRow("portable form is the same station") << int {contextChanged} << "K1ABC/P"
                                                       << "20m"
                                                       << "FT8"
                                                       << "";
    QTest::newRow("another call") << int {contextChanged} << "W9XYZ"
                                  << "20m"
                                  << "FT8"
                                  << "another DX call";
    QTest::newRow("call cleared") << int {contextChanged} << ""
                                  << "20m"
                                  << "FT8"
                                  << "another DX call";
    QTest::newRow("another band") << int {contextChanged} << "K1ABC"
                                  << "40m"
                                  << "FT8"
                                  << "another band";
    QTest::newRow("another mode") << int {contextChanged} << "K1ABC"
                                  << "20m"
                                  << "FT4"
                                  << "another mode";
    QTest::newRow("his QSO logged") << int {logged} << "K1ABC"
                                    << ""
                                    << ""
                                    << "QSO logged";
    QTest::newRow("another QSO logged") << int {logged} << "W9XYZ"
                                        << ""
                                        << ""
                                        << "";
  }

  void it_ends_on_another_call_band_mode_or_the_logged_qso()
  {
    QFETCH(int, kind);
    QFETCH(QString, call);
    QFETCH(QString, band);
    QFETCH(QString, mode);
    QFETCH(QString, reason);
    Run run;
    step(run, request_for("K1ABC", 0.3, 0.0));
    Event e;
    e.kind = kind;
    e.call = call;
    e.band = band;
    e.mode = mode;
    auto const d = step(run, e);
    // An empty reason means the sync must still run and nothing is written; otherwise exactly one
    // ended line is expected.
    QCOMPARE(run.active(), reason.isEmpty());
    QCOMPARE(d.lines, reason.isEmpty() ? QStringList {}
                                       : QStringList {"Station sync to K1ABC ended: " + reason});
  }

  void safe_moments_data()
  {
    QTest::addColumn<double>("target");  // s, station part to reach
    QTest::addColumn<qint64>("pos");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("transmitting");
    QTest::addColumn<bool>("planned");
    QTest::addColumn<qint64>("sinceOwnTx");
    QTest::addColumn<qint64>("moved");
    QTest::addColumn<QString>("line");
    auto const none = QString {};
    // Forward moves wait until decoding has started. Near the period end only part is moved: 400
    // of 800 ms at 14500, with the rest to come. At 14950 nothing fits, and the move waits.
    QTest::newRow("forward after the hand-over")
        << 0.8 << qint64 {2000} << true << true << false << false << qint64 {0} << qint64 {800}
        << "Clock offset +0.80 s (base +0.00 s, station +0.80 s): moved 800 ms";
    QTest::newRow("forward before the hand-over waits")
        << 0.8 << qint64 {2000} << false << true << false << false << qint64 {0} << qint64 {0}
        << none;
    QTest::newRow("forward near the period end is split")
        << 0.8 << qint64 {14500} << true << true << false << false << qint64 {0} << qint64 {400}
        << "Clock offset +0.40 s (base +0.00 s, station +0.40 s): moved 400 ms, 400 ms to come";
    QTest::newRow("forward with no room left waits")
        << 0.8 << qint64 {14950} << true << true << false << false << qint64 {0} << qint64 {0}
        << none;
    // A backward move is made before the hand-over, at position 300, and waits when it falls
    // inside the period at 3000.
    QTest::newRow("backward over the period start")
        << -0.5 << qint64 {300} << false << true << false << false << qint64 {0} << qint64 {-500}
        << "Clock offset -0.50 s (base +0.00 s, station -0.50 s): moved -500 ms";
    QTest::newRow("backward inside the period waits for the hand-over")
        << -0.5 << qint64 {3000} << false << true << false << false << qint64 {0} << qint64 {0}
        << none;
    // When not live, the whole move is made at once even at 14900. While transmitting nothing
    // moves, and with a transmission planned it moves only when sinceOwnTx is far enough back:
    // -5000 moves, -300 does not.
    QTest::newRow("not live: whole at once")
        << 0.8 << qint64 {14900} << false << false << false << false << qint64 {0} << qint64 {800}
        << "Clock offset +0.80 s (base +0.00 s, station +0.80 s): moved 800 ms";
    QTest::newRow("never while transmitting")
        << 0.8 << qint64 {0} << false << false << true << false << qint64 {0} << qint64 {0} << none;
    QTest::newRow("not into the own transmission") << 0.8 << qint64 {0} << false << false << false
                                                   << true << qint64 {-300} << qint64 {0} << none;
    QTest::newRow("clear of the own transmission")
        << 0.8 << qint64 {0} << false << false << false << true << qint64 {-5000} << qint64 {800}
        << "Clock offset +0.80 s (base +0.00 s, station +0.80 s): moved 800 ms";
  }

  void safe_moments()
  {
    QFETCH(double, target);
    QFETCH(qint64, pos);
    QFETCH(bool, started);
    QFETCH(bool, live);
    QFETCH(bool, transmitting);
    QFETCH(bool, planned);
    QFETCH(qint64, sinceOwnTx);
    QFETCH(qint64, moved);
    QFETCH(QString, line);
    Run run;
    // The request is heard at DT -target, so the station part it aims at equals the row's target.
    step(run, request_for("K1ABC", -target, 0.0));
    auto e = moment_at(pos, started);
    e.live = live;
    e.transmitting = transmitting;
    e.txPlanned = planned;
    e.sinceOwnTx = sinceOwnTx;
    auto const d = step(run, e);
    QCOMPARE(d.apply, moved != 0);
    QCOMPARE(d.movedMs, moved);
    QCOMPARE(d.lines, line.isEmpty() ? QStringList {} : QStringList {line});
    // The run stays pending exactly when the move fell short of the whole target in milliseconds.
    // For example, 400 of 800 stays pending, 800 of 800 does not, and a move that waited keeps the
    // whole target pending.
    QCOMPARE(run.pending, moved != qRound64(target * 1000));
    if (d.apply)
      QVERIFY(qAbs(d.base + d.station - moved / 1000.0) < 1e-9);
  }

  // A request heard at DT 0 sets a zero station part, so nothing is pending. Ending the run
  // afterwards must not leave a zero move pending either.
  void ending_a_zero_station_part_leaves_nothing_pending()
  {
    Run run;
    step(run, request_for("K1ABC", 0.0, 0.0));
    QVERIFY(!run.pending);
    detail::end(run, Why::rightClick);
    QVERIFY(!run.pending);
  }

  // An entry heard at 1000 is found at 121000 but not at 121001, and a lookup of K1ABC finds it
  // under K1ABC/P. An empty call is not stored, so the size stays 1.
  void the_book_keeps_two_minutes_and_prunes_when_full()
  {
    Book book;
    book.hear("K1ABC/P", 0.2, 0.1, 1000);
    QVERIFY(book.newest("K1ABC", 1000 + 120000).valid);
    QVERIFY(!book.newest("K1ABC", 1000 + 120001).valid);
    book.hear("", 0.2, 0.1, 1000);
    QCOMPARE(book.size(), 1);
    // This fills the book to 4000 entries, all heard at 200000 besides the old K1ABC.
    for (int i = 1; i < 4000; ++i)
      book.hear(QStringLiteral("K%1AA").arg(i), 0.0, 0.0, 200000);
    QCOMPARE(book.size(), 4000);
    // Adding one more to the 4000 drops K1ABC, which by then is 199000 old, and keeps the size at
    // 4000.
    book.hear("W1NEW", 0.0, 0.0, 200000);
    // The old one goes; the young ones stay, however many.
    QCOMPARE(book.size(), 4000);
    QVERIFY(!book.newest("K1ABC", 200000).valid);
    QVERIFY(book.newest("W1NEW", 200000).valid);

    // A band busier than the limit: every station of the last two minutes
    // stays; once they are stale, a later walk through the book drops them
    // all, while the stations heard since stay.
    for (int i = 4000; i < 6000; ++i)
      book.hear(QStringLiteral("K%1AA").arg(i), 0.0, 0.0, 200000);
    QCOMPARE(book.size(), 6000);
    // At 400000 all 6000 earlier entries are 200000 old. Adding 12000 new calls drops them and
    // keeps only the new ones.
    for (int i = 0; i < 12000; ++i)
      book.hear(QStringLiteral("W%1BB").arg(i), 0.0, 0.0, 400000);
    QCOMPARE(book.size(), 12000);
  }

  // Periods 0 to 9 are set, then 5 again. Only eight pairs remain, so 0 and 1 drop out, and the
  // reset moves 5 to the end with its new value 0.55. offsetOf falls back to the given -1.0 for
  // period 1, which is gone.
  void period_offsets_keep_the_last_eight()
  {
    PeriodOffsets offsets;
    for (int p = 0; p < 10; ++p)
      offsets.set(p, p / 10.0);
    offsets.set(5, 0.55);
    QCOMPARE(offsets.pairs().size(), 8);
    QCOMPARE(offsets.pairs().last().first, 5);
    QCOMPARE(offsets.offsetOf(5, -1.0), 0.55);
    QCOMPARE(offsets.offsetOf(1, -1.0), -1.0);
  }
};

// QTEST_MAIN builds the application object that matches the modules the test links against.
QTEST_MAIN(TestStationSync)
#include "tst_station_sync.moc"

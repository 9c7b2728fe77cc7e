// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "decodes/qsohistory.h"

using Q = QsoHistory;

namespace
{
  // A received message as the decode pane records it.
  void heard(QsoHistory &h, QString const &call, Q::Status status, quint32 t, int prio = 10,
             QString const &exchange = {}, QString const &continent = QStringLiteral("NA"),
             QString const &reportToSend = QStringLiteral("-10"), QString const &direction = {},
             Q::Doubt doubt = Q::NODOUBT, QString const &mode = QStringLiteral("FT8"))
  {
    // Audio frequency 1500 and the fixed "K" are passed unchanged, so autoseqWithPartner can
    // expect 1500 back as rx. The report we would send defaults to "-10", which is what log_data
    // later returns as the sent report unless a sent message overrides it.
    h.message(call, status, prio, exchange, direction, continent, QStringLiteral("K"), t,
              reportToSend, 1500, mode, doubt, false);
  }

  // A sent message as the transmitted-line pane records it.
  void sent(QsoHistory &h, QString const &call, Q::Status status, quint32 t,
            QString const &exchange = {}, QString const &direction = {}, int freq = 1200)
  {
    // Own transmissions carry priority 0, no continent and no report. The tx frequency defaults to
    // 1200, the value autoseqWithPartner expects back as tx.
    h.message(call, status, 0, exchange, direction, {}, {}, t, {}, freq, QStringLiteral("FT8"),
              Q::NODOUBT, false);
  }

  // Holds the outputs of one autoseq call that the tests check. grid, rx, tx, count, prio and mode
  // are dropped by choose.
  struct Choice
  {
    Q::Status status {Q::NONE};
    QString call;
    QString report;
    // Used both ways. choose loads the flags into it before autoseq runs, and autoseq writes the
    // chosen exchange's start time back. autoseqFreshExchangeBeatsFloor expects 160 here after
    // passing flags 0.
    quint32 start {0};
  };

  Choice choose(QsoHistory &h, quint32 flags)
  {
    Choice c;
    QString grid, mode;
    int rx = 0, tx = 0, count = 0, prio = 0;
    // autoseq reads its flags from the same argument it overwrites with the start time, so the
    // flags must be stored here, not in a separate variable.
    c.start = flags;
    c.status = h.autoseq(c.call, grid, c.report, rx, tx, c.start, count, prio, mode);
    return c;
  }

  // Each test builds a fresh history so that records, called entries and the last autoseq state
  // never leak between slots.
  QsoHistory enabledHistory()
  {
    QsoHistory h;
    // init must come first. queriesBeforeInit shows that a history without it ignores messages and
    // answers every query with nothing.
    h.init();
    // The last argument is the strictness that autoseqDirections varies. Here it is true, so
    // answers from another continent to a directed own CQ are refused. JO62 is the own locator
    // that distances such as FN42's are measured from.
    h.owndata(QStringLiteral("EU"), QStringLiteral("DL"), QStringLiteral("JO62"), true);
    return h;
  }
}

// Each slot ending in _data fills a row table that QtTest runs the matching slot against once per
// row. QFETCH and QTEST read the columns by name, so column names and types must match exactly.
class TestQsoHistory : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void fullExchangesEndInFin_data();
  void fullExchangesEndInFin();
  void staleMessagesDropped();
  void runAcrossMidnight();
  void recordingRules_data();
  void recordingRules();
  void doubtKeepsKnownLocator();
  void queriesBeforeInit();
  void queriesAndRemoval();
  void calledEntries();
  void tablesStayBounded();
  void positions_data();
  void positions();
  void modes77_data();
  void modes77();
  void autoseqNeedsNewMessage();
  void autoseqFreshExchangeBeatsFloor_data();
  void autoseqFreshExchangeBeatsFloor();
  void autoseqPriorityFloor();
  void autoseqCqCallers_data();
  void autoseqCqCallers();
  void autoseqReleasedStation_data();
  void autoseqReleasedStation();
  void autoseqDirections_data();
  void autoseqDirections();
  void autoseqWithPartner();
  void staleVerdicts_data();
  void staleVerdicts();
  void restartVerdicts_data();
  void restartVerdicts();
  void closingVerdicts_data();
  void closingVerdicts();
  void rReportCounts_data();
  void rReportCounts();
  void contestCqDirections_data();
  void contestCqDirections();
};

void TestQsoHistory::fullExchangesEndInFin_data()
{
  QTest::addColumn<bool>("weCalledCq");
  QTest::newRow("answering a CQ") << false;
  QTest::newRow("answered on our CQ") << true;
}

// Runs both full exchange orders and expects the same final record: status FIN, priority 0, the
// grid from the first received message, and a start time of 115. In the answering case 115 is our
// call, not their CQ at 100. In the CQ case 115 is their call, not our CQ.
void TestQsoHistory::fullExchangesEndInFin()
{
  QFETCH(bool, weCalledCq);
  auto h = enabledHistory();
  auto const k = QStringLiteral("K1ABC");
  if (weCalledCq) {
    // Our own CQ is not kept as a record of any station, so the table stays empty until someone
    // answers.
    sent(h, QStringLiteral("DL2OWN"), Q::SCQ, 100, QStringLiteral("JO62"));
    QCOMPARE(h.size(), 0);
    heard(h, k, Q::RCALL, 115, 12, QStringLiteral("FN42"), "NA", "-09");
    sent(h, k, Q::SREPORT, 130, QStringLiteral("-09"));
    heard(h, k, Q::RRREPORT, 145, 12, QStringLiteral("-07"));
    // Before our closing message the record shows their last step. Only our RR73 or 73 after it
    // turns the record into FIN.
    QCOMPARE(h.record(k).status, Q::RRREPORT);
    sent(h, k, Q::SRR73, 160);
    heard(h, k, Q::R73, 175);
  } else {
    heard(h, k, Q::RCQ, 100, 12, QStringLiteral("FN42"), "NA", "-09");
    sent(h, k, Q::SCALL, 115);
    heard(h, k, Q::RREPORT, 130, 12, QStringLiteral("-05"));
    sent(h, k, Q::SRREPORT, 145, QStringLiteral("-09"));
    heard(h, k, Q::RRR73, 160);
    QCOMPARE(h.record(k).status, Q::RRR73);
    sent(h, k, Q::S73, 175);
  }
  auto const rec = h.record(k);
  QCOMPARE(rec.status, Q::FIN);
  QCOMPARE(rec.prio, 0);
  QCOMPARE(rec.grid, QStringLiteral("FN42"));
  QVERIFY(rec.distance > 5000);
  QCOMPARE(rec.start_time, 115u);
  quint32 start = 0;
  QString rcvd, sentReport;
  // log_data returns the status and fills in what they sent us ("-07" or "-05") and what we sent
  // them ("-09"). The "-09" comes from our sent report, not from heard's default "-10".
  QCOMPARE(h.log_data(k, start, rcvd, sentReport), Q::FIN);
  QCOMPARE(rcvd, weCalledCq ? QStringLiteral("-07") : QStringLiteral("-05"));
  QCOMPARE(sentReport, QStringLiteral("-09"));

  // An RR73 after the end: following their RR73 it means our 73 was
  // missed, and the contact opens again; following their 73 it stays closed.
  heard(h, k, Q::RRR73, 190);
  QCOMPARE(h.record(k).status, weCalledCq ? Q::FIN : Q::RRR73);
}

void TestQsoHistory::staleMessagesDropped()
{
  auto h = enabledHistory();
  auto const k = QStringLiteral("K1ABC");
  heard(h, k, Q::RCALL, 100, 10, QStringLiteral("FN42"));
  sent(h, k, Q::SREPORT, 115, QStringLiteral("-10"));
  heard(h, k, Q::RRREPORT, 130, 10, QStringLiteral("-03"));
  sent(h, k, Q::SRR, 145);
  heard(h, k, Q::RRR, 160);
  QCOMPARE(h.record(k).status, Q::RRR);

  // This CQ is stamped 130, behind the RRR recorded at 160, so it is dropped as stale. Both the
  // status and last_time stay as they were.
  heard(h, k, Q::RCQ, 130);
  QCOMPARE(h.record(k).status, Q::RRR);
  QCOMPARE(h.record(k).last_time, 160u);
  // A repeated report means our R-report was missed: taken even when late.
  heard(h, k, Q::RREPORT, 130, 10, QStringLiteral("-04"));
  QCOMPARE(h.record(k).status, Q::RREPORT);
}

void TestQsoHistory::runAcrossMidnight()
{
  auto h = enabledHistory();
  auto const k = QStringLiteral("K1ABC");
  // We sent our report at 23:59:45; the station calls again at 00:00:15
  // (it did not hear us). Just as within a day, the call restarts the
  // exchange rather than being dropped as a message of an earlier period.
  heard(h, k, Q::RCALL, 86370, 10, QStringLiteral("FN42"));
  sent(h, k, Q::SREPORT, 86385, QStringLiteral("-10"));
  // Times count seconds of the day and wrap at 86400. So 15 follows 86385 by 30 s, and this call
  // restarts the exchange with start time 15.
  heard(h, k, Q::RCALL, 15, 10, QStringLiteral("FN42"));
  QCOMPARE(h.record(k).status, Q::RCALL);
  QCOMPARE(h.record(k).start_time, 15u);

  // A CQ 240 s into an exchange that started before midnight does not
  // restart it; 420 s does. Neither is a stale message: both came after.
  auto const w = QStringLiteral("W9XYZ");
  heard(h, w, Q::RCALL, 86220, 10, QStringLiteral("EN52"));
  sent(h, w, Q::SREPORT, 86235, QStringLiteral("-10"));
  heard(h, w, Q::RRREPORT, 86250, 10, QStringLiteral("-03"));
  // 60 s after midnight against a start of 86220 is 86400 − 86220 + 60 = 240 s into the exchange.
  // That is too short for the CQ to restart it.
  heard(h, w, Q::RCQ, 60, 10, QStringLiteral("EN52"));
  QCOMPARE(h.record(w).status, Q::RRREPORT);

  auto const n = QStringLiteral("N0ZZZ");
  heard(h, n, Q::RCALL, 86040, 10, QStringLiteral("EM12"));
  sent(h, n, Q::SREPORT, 86055, QStringLiteral("-10"));
  heard(h, n, Q::RRREPORT, 86070, 10, QStringLiteral("-03"));
  // Here the start is 86040, so the CQ comes 86400 − 86040 + 60 = 420 s in and restarts the
  // exchange.
  heard(h, n, Q::RCQ, 60, 10, QStringLiteral("EM12"));
  QCOMPARE(h.record(n).status, Q::RCQ);

  // Our CQ at 23:59:50 is answered at 00:00:05: stage 2 finds the caller.
  QsoHistory s = enabledHistory();
  sent(s, QStringLiteral("DL2OWN"), Q::SCQ, 86390, QStringLiteral("JO62"));
  heard(s, k, Q::RCALL, 5, 10, QStringLiteral("FN42"));
  // time sets the current second that autoseq compares against. 35 is 45 s after the CQ at 86390
  // once the day wraps.
  s.time(35);
  QCOMPARE(choose(s, 0).call, k);
  // ...and so it does within the first minutes of the day.
  QsoHistory e = enabledHistory();
  sent(e, QStringLiteral("DL2OWN"), Q::SCQ, 60, QStringLiteral("JO62"));
  heard(e, k, Q::RCALL, 75, 10, QStringLiteral("FN42"));
  e.time(105);
  QCOMPARE(choose(e, 0).call, k);
}

void TestQsoHistory::recordingRules_data()
{
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("gridContest");
  QTest::addColumn<int>("expected");
  // In FT8 an R-report heard after only our call is recorded. In JT65 it is recorded only in a
  // grid-exchange contest; otherwise the record keeps our SCALL. This matches the rReportCounts
  // rows.
  QTest::newRow("R-report in FT8 after our call") << "FT8" << false << int(Q::RRREPORT);
  QTest::newRow("R-report in JT65 after our call") << "JT65" << false << int(Q::SCALL);
  QTest::newRow("R-report in JT65, grid contest") << "JT65" << true << int(Q::RRREPORT);
}

void TestQsoHistory::recordingRules()
{
  QFETCH(QString, mode);
  QFETCH(bool, gridContest);
  auto h = enabledHistory();
  contest_rules::Rules rules;
  rules.grid_exchange = gridContest;
  h.contest(rules);
  auto const k = QStringLiteral("K1ABC");
  sent(h, k, Q::SCALL, 100);
  heard(h, k, Q::RRREPORT, 115, 10, QStringLiteral("-05"), "NA", "-10", {}, Q::NODOUBT, mode);
  QTEST(int(h.record(k).status), "expected");
}

void TestQsoHistory::doubtKeepsKnownLocator()
{
  auto h = enabledHistory();
  auto const k = QStringLiteral("K1ABC");
  heard(h, k, Q::RCQ, 100, 10, QStringLiteral("FN42"), "NA", "-10", {}, Q::CONFIRMED);
  auto const distance = h.record(k).distance;
  // A doubtful message sent in the same period as the confirmed one changes neither the grid nor
  // the distance, and sets no doubt flag.
  heard(h, k, Q::RCQ, 100, 10, QStringLiteral("JO62"), "NA", "-10", {}, Q::DOUBTFUL);
  QCOMPARE(h.record(k).grid, QStringLiteral("FN42"));
  QCOMPARE(h.record(k).distance, distance);
  // Same period as the genuine line: not marked.
  QVERIFY(!h.record(k).doubt_flag);
  // A doubtful message in a later period sets the doubt flag, but the confirmed FN42 locator still
  // stands.
  heard(h, k, Q::RCQ, 115, 10, QStringLiteral("JO62"), "NA", "-10", {}, Q::DOUBTFUL);
  QVERIFY(h.record(k).doubt_flag);
  QCOMPARE(h.record(k).grid, QStringLiteral("FN42"));

  auto const w = QStringLiteral("W9XYZ");
  // A station known only from a doubtful message takes its grid, since nothing better is known,
  // and is flagged.
  heard(h, w, Q::RCQ, 100, 10, QStringLiteral("JO62"), "NA", "-10", {}, Q::DOUBTFUL);
  QCOMPARE(h.record(w).grid, QStringLiteral("JO62"));
  QVERIFY(h.record(w).doubt_flag);
}

void TestQsoHistory::queriesBeforeInit()
{
  QsoHistory h;
  heard(h, QStringLiteral("K1ABC"), Q::RCQ, 100, 10, QStringLiteral("FN42"));
  QString grid = QStringLiteral("keep");
  // status clears its grid output even when it returns NONE, so callers cannot see a stale value
  // left over from an earlier query.
  QCOMPARE(h.status(QStringLiteral("K1ABC"), grid), Q::NONE);
  QVERIFY(grid.isEmpty());
  QCOMPARE(h.size(), 0);
  QCOMPARE(h.blacklist(QStringLiteral("K1ABC")), 0);
  // Even with every flag bit set, autoseq finds nothing in an uninitialised history.
  QCOMPARE(choose(h, 0xff).status, Q::NONE);
}

void TestQsoHistory::queriesAndRemoval()
{
  auto h = enabledHistory();
  auto const k = QStringLiteral("K1ABC");
  heard(h, k, Q::RCQ, 100, 10, QStringLiteral("FN42"));
  // gridSentBy matches the exact call only; the /P form of the same call finds nothing.
  QCOMPARE(h.gridSentBy(k), QStringLiteral("FN42"));
  QVERIFY(h.gridSentBy(QStringLiteral("K1ABC/P")).isEmpty());
  // Only a CQ was heard from this station in period 100, so it has not answered there.
  QVERIFY(!h.answeredIn(k, 100));
  QVERIFY(!h.reset_count(QStringLiteral("K1ABC/P"), Q::RCQ));
  // reset_count fails for an unknown call and, for a known one, overwrites the record's status
  // with the given one.
  QVERIFY(h.reset_count(k, Q::RCALL));
  QCOMPARE(h.record(k).status, Q::RCALL);

  // These return values depend on everything done before them: 1 with the record present, 2 for
  // the /P form, 3 after forget returned 1, and 1 again after remove returned 0. Reordering these
  // checks changes every expected value.
  QCOMPARE(h.blacklist(k), 1);
  QCOMPARE(h.blacklist(QStringLiteral("K1ABC/P")), 2);
  QCOMPARE(h.forget(k), 1);
  QCOMPARE(h.blacklist(k), 3);
  QCOMPARE(h.remove(k), 0);
  QCOMPARE(h.blacklist(k), 1);

  contest_rules::Rules rules;
  rules.grid_exchange = true;
  h.contest(rules);
  // With grid_exchange on, remove reports 1 for a record that exists. Afterwards status returns
  // NONE but still hands back the locator FN42.
  heard(h, k, Q::RCQ, 130, 10, QStringLiteral("FN42"));
  QCOMPARE(h.remove(k), 1);
  QString grid;
  QCOMPARE(h.status(k, grid), Q::NONE);
  QCOMPARE(grid, QStringLiteral("FN42"));
}

void TestQsoHistory::calledEntries()
{
  auto h = enabledHistory();
  auto const k = QStringLiteral("K1ABC");
  h.calllist(k, -10, 1000);
  // Weaker and earlier: the stronger entry stays.
  h.calllist(k, -12, 900);
  QCOMPARE(h.calledEntry(k).report, -10);
  QCOMPARE(h.calledEntry(k).time, 1000u);
  // A later exchange replaces it.
  h.calllist(QStringLiteral("K1ABC/P"), -12, 1100);
  QCOMPARE(h.calledEntry(k).report, -12);
  QCOMPARE(h.calledEntry(k).time, 1100u);
  // More than half a day back wins too; up to half a day it does not.
  auto const w = QStringLiteral("W9XYZ");
  h.calllist(w, -5, 50000);
  // 50000 − 43200 = 6800 lies exactly half a day back, which is not treated as later, so -5 stays.
  // One second more, 6799, counts as later and -20 replaces it.
  h.calllist(w, -20, 50000 - 43200);
  QCOMPARE(h.calledEntry(w).report, -5);
  h.calllist(w, -20, 50000 - 43201);
  QCOMPARE(h.calledEntry(w).report, -20);
  // A call with no entry reads back a report of -35.
  QCOMPARE(h.calledEntry(QStringLiteral("N0ZZZ")).report, -35);
}

void TestQsoHistory::tablesStayBounded()
{
  auto h = enabledHistory();
  // 500 more stations than the record table holds. Each one is also added to the called list, so
  // both tables must stay within their bounds.
  int const total = Q::recordCapacity + 500;
  for (int i = 0; i < total; ++i) {
    auto const call = QStringLiteral("K%1AB").arg(i);
    // Times are taken modulo 86400 so that they remain valid seconds of the day.
    heard(h, call, Q::RCQ, static_cast<quint32>(i % 86400), 10, QStringLiteral("FN42"));
    h.calllist(call, -10, static_cast<quint32>(i % 86400));
  }
  QVERIFY(h.size() <= Q::recordCapacity);
  QVERIFY(h.calledSize() <= Q::calledCapacity);
  // The newest station is still present, while the first one added, K0AB, has been evicted.
  QCOMPARE(h.record(QStringLiteral("K%1AB").arg(total - 1)).status, Q::RCQ);
  QCOMPARE(h.record(QStringLiteral("K0AB")).status, Q::NONE);
}

void TestQsoHistory::positions_data()
{
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<int>("km");
  // Locators are compared case-insensitively, so a subsquare against itself gives 0 km.
  QTest::newRow("same square") << "JN58TD"
                               << "jn58td" << 0;
  // A non-locator string, a single letter or an empty string yields a position that gives a
  // distance of 0 to anything.
  QTest::newRow("no position") << "JN58"
                               << "1234" << 0;
  QTest::newRow("one letter") << "J"
                              << "JN58" << 0;
  QTest::newRow("empty") << ""
                         << "JN58" << 0;
  QTest::newRow("JN58 to FN42") << "JN58"
                                << "FN42" << 6121;
  // A two-letter field is placed at its centre, which lies 333 km from square JN58.
  QTest::newRow("field centre to square") << "JN"
                                          << "JN58" << 333;
}

void TestQsoHistory::positions()
{
  QFETCH(QString, a);
  QFETCH(QString, b);
  QsoHistory h;
  auto const pa = h.fromQth(a);
  auto const pb = h.fromQth(b);
  QTEST(QsoHistory::Distance(pa, pb), "km");
  auto const field = h.fromQth(QStringLiteral("JN"));
  auto const square = h.fromQth(QStringLiteral("JN58"));
  auto const sub = h.fromQth(QStringLiteral("JN58TD"));
  // Finer locators stay inside the same field.
  for (auto const &p : {field, square, sub}) {
    QVERIFY(p.lng >= 0.0 && p.lng < 20.0 * M_PI / 180.0);
    QVERIFY(p.lat >= 40.0 * M_PI / 180.0 && p.lat < 50.0 * M_PI / 180.0);
  }
}

void TestQsoHistory::modes77_data()
{
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("is77");
  QTest::newRow("FT2") << "FT2" << true;
  QTest::newRow("MSK144") << "MSK144" << true;
  QTest::newRow("JT65") << "JT65" << false;
  // The check is case-sensitive: "ft8" is not recognised, although FT8 counts in rReportCounts.
  QTest::newRow("lower case") << "ft8" << false;
  QTest::newRow("WSPR") << "WSPR" << false;
}

void TestQsoHistory::modes77()
{
  QFETCH(QString, mode);
  QTEST(messages_77bit(mode), "is77");
}

void TestQsoHistory::autoseqNeedsNewMessage()
{
  auto h = enabledHistory();
  heard(h, QStringLiteral("K1ABC"), Q::RCALL, 100, 10, QStringLiteral("FN42"));
  h.time(100);
  // The first autoseq after a new message returns the caller, and that choice clears the changed()
  // state.
  QCOMPARE(choose(h, 0).status, Q::RCALL);
  QVERIFY(!h.changed());
  QString call, grid, report = QStringLiteral("keep"), mode;
  int rx = 7, tx = 8, count = 9, prio = 11;
  quint32 flags = 0;
  // Without a new message in between, autoseq returns NONE and leaves every output as it was,
  // including "keep", 7 and 9.
  QCOMPARE(h.autoseq(call, grid, report, rx, tx, flags, count, prio, mode), Q::NONE);
  QVERIFY(call.isEmpty());
  QCOMPARE(report, QStringLiteral("keep"));
  QCOMPARE(rx, 7);
  QCOMPARE(count, 9);
}

void TestQsoHistory::autoseqFreshExchangeBeatsFloor_data()
{
  // Callsign order decides who is visited first; both orders must agree.
  QTest::addColumn<QString>("ending");
  QTest::addColumn<QString>("caller");
  QTest::addColumn<QString>("weaker");
  QTest::addColumn<QString>("stronger");
  // The ending exchange's call sorts first in one row and last in the other. The test therefore
  // fails if the choice depends on the order stations are visited.
  QTest::newRow("ending exchange visited first") << "A1AAA"
                                                 << "B1BBB"
                                                 << "C1CCC"
                                                 << "D1DDD";
  QTest::newRow("ending exchange visited last") << "Z9ZZZ"
                                                << "B1BBB"
                                                << "C1CCC"
                                                << "D1DDD";
}

void TestQsoHistory::autoseqFreshExchangeBeatsFloor()
{
  QFETCH(QString, ending);
  QFETCH(QString, caller);
  QFETCH(QString, weaker);
  QFETCH(QString, stronger);
  auto h = enabledHistory();
  // An exchange at priority 30 that has reached their RR73 must not hold the sequencer against new
  // callers.
  heard(h, ending, Q::RCALL, 100, 30, QStringLiteral("FN42"));
  sent(h, ending, Q::SREPORT, 115, QStringLiteral("-10"));
  heard(h, ending, Q::RRREPORT, 130, 30, QStringLiteral("-03"));
  heard(h, ending, Q::RRR73, 160, 30);
  QCOMPARE(h.record(ending).status, Q::RRR73);
  heard(h, caller, Q::RCALL, 160, 10, QStringLiteral("EN52"));
  heard(h, weaker, Q::RCALL, 160, 8, QStringLiteral("EM12"));
  h.time(160);
  // The caller at priority 10 wins over the weaker one at 8 and over the ending exchange.
  QCOMPARE(choose(h, 0).call, caller);

  // A stronger caller heard in the same period is preferred, and its start time 160 is returned
  // through the start argument.
  heard(h, stronger, Q::RCALL, 160, 12, QStringLiteral("EM13"));
  auto const c = choose(h, 0);
  QCOMPARE(c.call, stronger);
  QCOMPARE(c.status, Q::RCALL);
  QCOMPARE(c.start, 160u);
}

void TestQsoHistory::autoseqPriorityFloor()
{
  auto h = enabledHistory();
  // A caller at priority 0 is not chosen with flags 0.
  heard(h, QStringLiteral("K1ABC"), Q::RCALL, 100, 0, QStringLiteral("FN42"));
  h.time(100);
  QCOMPARE(choose(h, 0).status, Q::NONE);
  // The message is heard again because autoseq returns nothing without a new message. With flags
  // 0x80 the same caller is then chosen.
  heard(h, QStringLiteral("K1ABC"), Q::RCALL, 100, 0, QStringLiteral("FN42"));
  QCOMPARE(choose(h, 0x80).call, QStringLiteral("K1ABC"));
}

void TestQsoHistory::autoseqCqCallers_data()
{
  QTest::addColumn<quint32>("flags");
  QTest::addColumn<QString>("chosen");
  // With flags 0x01 the row expects W9XYZ, whose report -03 beats K1ABC's -15. With 0x21 it
  // expects K1ABC, whose EM12 lies farther from JO62 than FN20. With 0 neither CQ is answered.
  QTest::newRow("stronger report wins") << quint32(0x01) << "W9XYZ";
  QTest::newRow("farther wins") << quint32(0x21) << "K1ABC";
  QTest::newRow("no CQ answering") << quint32(0x00) << "";
}

void TestQsoHistory::autoseqCqCallers()
{
  QFETCH(quint32, flags);
  auto h = enabledHistory();
  heard(h, QStringLiteral("K1ABC"), Q::RCQ, 100, 30, QStringLiteral("EM12"), "NA", "-15");
  heard(h, QStringLiteral("W9XYZ"), Q::RCQ, 100, 30, QStringLiteral("FN20"), "NA", "-03");
  h.time(100);
  auto const c = choose(h, flags);
  QTEST(c.call, "chosen");
  QCOMPARE(c.status, c.call.isEmpty() ? Q::NONE : Q::RCQ);
}

void TestQsoHistory::autoseqReleasedStation_data()
{
  QTest::addColumn<QString>("report");
  QTest::addColumn<quint32>("when");
  QTest::addColumn<bool>("answered");
  // The called-list entry holds -10 at 1000. A CQ 100 s later with a weaker -12 is not answered, a
  // stronger -08 is, and a CQ at 1301 is answered whatever its report.
  QTest::newRow("weaker, soon") << "-12" << quint32(1100) << false;
  QTest::newRow("stronger, soon") << "-08" << quint32(1100) << true;
  QTest::newRow("weaker, 301 s later") << "-12" << quint32(1301) << true;
}

void TestQsoHistory::autoseqReleasedStation()
{
  QFETCH(QString, report);
  QFETCH(quint32, when);
  auto h = enabledHistory();
  h.calllist(QStringLiteral("K1ABC"), -10, 1000);
  heard(h, QStringLiteral("K1ABC"), Q::RCQ, when, 30, QStringLiteral("FN42"), "NA", report);
  h.time(when);
  QFETCH(bool, answered);
  QCOMPARE(choose(h, 0x01).call, answered ? QStringLiteral("K1ABC") : QString {});
}

void TestQsoHistory::autoseqDirections_data()
{
  QTest::addColumn<QString>("ownCq");
  QTest::addColumn<bool>("strict");
  QTest::addColumn<QString>("call");
  QTest::addColumn<QString>("continent");
  QTest::addColumn<int>("prio");
  QTest::addColumn<bool>("chosen");
  // Our CQ is sent with the direction from ownCq, and the answer is heard from the given
  // continent. Only the loose row with priority 22 accepts a North American answer to a CQ EU.
  QTest::newRow("EU CQ, NA answer") << "EU" << true << "K1ABC"
                                    << "NA" << 10 << false;
  QTest::newRow("EU CQ, loose, wanted NA answer") << "EU" << false << "K1ABC"
                                                  << "NA" << 22 << true;
  QTest::newRow("EU CQ, EU answer") << "EU" << true << "F1ABC"
                                    << "EU" << 10 << true;
  // To a CQ DX, a station on our own continent is refused, unless its callsign starts with DX.
  QTest::newRow("DX CQ, own continent") << "DX" << true << "F1ABC"
                                        << "EU" << 10 << false;
  QTest::newRow("DX CQ, call begins with DX") << "DX" << true << "DX1ABC"
                                              << "EU" << 10 << true;
  QTest::newRow("DX CQ, other continent") << "DX" << true << "K1ABC"
                                          << "NA" << 10 << true;
}

void TestQsoHistory::autoseqDirections()
{
  QFETCH(QString, ownCq);
  QFETCH(bool, strict);
  QFETCH(QString, call);
  QFETCH(QString, continent);
  QFETCH(int, prio);
  QsoHistory h;
  h.init();
  h.owndata(QStringLiteral("EU"), QStringLiteral("DL"), QStringLiteral("JO62"), strict);
  sent(h, QStringLiteral("DL2OWN"), Q::SCQ, 100, QStringLiteral("JO62"), ownCq);
  heard(h, call, Q::RCALL, 115, prio, QStringLiteral("FN42"), continent);
  h.time(130);
  QFETCH(bool, chosen);
  QCOMPARE(choose(h, 0).call, chosen ? call : QString {});
}

void TestQsoHistory::autoseqWithPartner()
{
  auto h = enabledHistory();
  auto const k = QStringLiteral("K1ABC");
  QString call = k, grid, report = QStringLiteral("keep"), mode;
  int rx = 5, tx = 6, count = -1, prio = 3;
  quint32 start = 0;
  // With no record for the preset partner, autoseq returns NONE and resets report, rx, tx and prio
  // to empty or zero.
  QCOMPARE(h.autoseq(call, grid, report, rx, tx, start, count, prio, mode), Q::NONE);
  QVERIFY(report.isEmpty());
  QCOMPARE(rx, 0);
  QCOMPARE(tx, 0);
  QCOMPARE(prio, 0);

  sent(h, k, Q::SCALL, 100);
  heard(h, k, Q::RREPORT, 115, 20, QStringLiteral("-05"));
  count = -1;
  // count, preset to -1, comes back as 1. rx and tx return the audio frequency of their last
  // message and of our last sent one.
  QCOMPARE(h.autoseq(call, grid, report, rx, tx, start, count, prio, mode), Q::RREPORT);
  QCOMPARE(count, 1);
  QCOMPARE(rx, 1500);
  QCOMPARE(tx, 1200);

  sent(h, k, Q::SRREPORT, 130, QStringLiteral("-10"));
  heard(h, k, Q::RRR73, 145);
  count = -1;
  // Their RR73 is returned as RRR73 while count is -1. With count 0 the same state is returned as
  // FIN.
  QCOMPARE(h.autoseq(call, grid, report, rx, tx, start, count, prio, mode), Q::RRR73);
  count = 0;
  QCOMPARE(h.autoseq(call, grid, report, rx, tx, start, count, prio, mode), Q::FIN);
}

void TestQsoHistory::staleVerdicts_data()
{
  QTest::addColumn<int>("status");
  QTest::addColumn<int>("recorded");
  QTest::addColumn<uint>("lastTime");
  QTest::addColumn<uint>("time");
  QTest::addColumn<bool>("stale");
  auto row = [](char const *name, Q::Status status, Q::Status recorded, quint32 lastTime,
                quint32 time, bool stale) {
    QTest::newRow(name) << int(status) << int(recorded) << uint(lastTime) << uint(time) << stale;
  };
  row("earlier CQ behind a later RRR", Q::RCQ, Q::RRR, 160, 130, true);
  row("earlier call behind a later report", Q::RCALL, Q::RREPORT, 160, 145, true);
  row("the same step, late", Q::RRR, Q::RRR, 160, 130, false);
  row("a later step, late", Q::RRR73, Q::RRR, 160, 130, false);
  row("a repeated report, late", Q::RREPORT, Q::RRR, 160, 130, false);
  row("RR73 behind the own RR73", Q::RRR73, Q::SRR73, 160, 130, false);
  row("RR73 behind the own 73", Q::RRR73, Q::S73, 160, 130, true);
  row("an earlier step, not late", Q::RCQ, Q::RRR, 100, 130, false);
  row("an earlier step, same time", Q::RCQ, Q::RRR, 130, 130, false);
  // A message time of 0 is never judged stale.
  row("no time", Q::RCQ, Q::RRR, 160, 0, false);
  // 15 after a record at 86390 is later once the day wraps, so it is not stale.
  row("record from before midnight", Q::RCQ, Q::RRR, 86390, 15, false);
  // The record is at 43299 and the message at 100, which is 43199 s behind, so stale. At 43300 the
  // message is 43200 s behind, exactly half a day, and is no longer treated as earlier.
  row("late by just under half a day", Q::RCQ, Q::RRR, 43299, 100, true);
  row("late by half a day", Q::RCQ, Q::RRR, 43300, 100, false);
}

void TestQsoHistory::staleVerdicts()
{
  QFETCH(int, status);
  QFETCH(int, recorded);
  QFETCH(uint, lastTime);
  QFETCH(uint, time);
  QTEST(qso_steps::stale(Q::Status(status), Q::Status(recorded), lastTime, time), "stale");
}

void TestQsoHistory::restartVerdicts_data()
{
  QTest::addColumn<int>("old");
  QTest::addColumn<int>("lastRx");
  QTest::addColumn<uint>("start");
  QTest::addColumn<uint>("time");
  QTest::addColumn<bool>("restarts");
  auto row = [](char const *name, Q::Status old, Q::Status lastRx, quint32 start, quint32 time,
                bool restarts) {
    QTest::newRow(name) << int(old) << int(lastRx) << uint(start) << uint(time) << restarts;
  };
  row("nothing yet", Q::NONE, Q::NONE, 0, 100, true);
  row("their CQ again", Q::RCQ, Q::RCQ, 100, 130, true);
  row("own call sent", Q::SCALL, Q::RCQ, 100, 130, true);
  row("own report, only their CQ heard", Q::SREPORT, Q::RCQ, 100, 130, true);
  row("own report to their call", Q::SREPORT, Q::RCALL, 100, 130, true);
  // Once their report has been heard after ours, a new call no longer restarts the exchange.
  row("own report after theirs", Q::SREPORT, Q::RREPORT, 100, 130, false);
  row("their call heard", Q::RCALL, Q::RCALL, 100, 130, false);
  row("their report, 4 minutes in", Q::RREPORT, Q::RREPORT, 100, 340, false);
  // 400 − 100 = 300 s does not restart; 401 gives 301 s and does. At 460 their RR73 is 360 s in
  // and restarts too.
  row("their report, 5 minutes in", Q::RREPORT, Q::RREPORT, 100, 400, false);
  row("their report, 5 minutes and a second in", Q::RREPORT, Q::RREPORT, 100, 401, true);
  row("their RR73, 6 minutes in", Q::RRR73, Q::RRR73, 100, 460, true);
  // Exchanges that we closed with RR73, or that have ended, never restart however long after.
  row("own RR73, long after", Q::SRR73, Q::RRREPORT, 100, 3000, false);
  row("ended, long after", Q::FIN, Q::R73, 100, 3000, false);
  row("across midnight, 4 minutes in", Q::RRREPORT, Q::RRREPORT, 86220, 60, false);
  row("across midnight, 7 minutes in", Q::RRREPORT, Q::RRREPORT, 86040, 60, true);
}

void TestQsoHistory::restartVerdicts()
{
  QFETCH(int, old);
  QFETCH(int, lastRx);
  QFETCH(uint, start);
  QFETCH(uint, time);
  QTEST(qso_steps::restarts(Q::Status(old), Q::Status(lastRx), start, time), "restarts");
}

void TestQsoHistory::closingVerdicts_data()
{
  QTest::addColumn<int>("status");
  QTest::addColumn<int>("old");
  QTest::addColumn<int>("lastRx");
  QTest::addColumn<bool>("closes");
  auto row = [](char const *name, Q::Status status, Q::Status old, Q::Status lastRx, bool closes) {
    QTest::newRow(name) << int(status) << int(old) << int(lastRx) << closes;
  };
  row("their RR73 after the own RR73", Q::RRR73, Q::SRR73, Q::RRREPORT, true);
  row("their RR73 after the own R-report", Q::RRR73, Q::SRREPORT, Q::RREPORT, false);
  // After the end, an RR73 closes again only if their previous message was a 73. If their previous
  // message was already an RR73, the contact reopens, matching fullExchangesEndInFin.
  row("their RR73 after the end, their 73 before", Q::RRR73, Q::FIN, Q::R73, true);
  row("their RR73 again after the end", Q::RRR73, Q::FIN, Q::RRR73, false);
  row("their 73 after the own RR73", Q::R73, Q::SRR73, Q::RRREPORT, true);
  row("their 73 after the own 73", Q::R73, Q::S73, Q::RRR73, true);
  row("their 73 after the own R-report", Q::R73, Q::SRREPORT, Q::RREPORT, false);
  row("their 73 after the end", Q::R73, Q::FIN, Q::R73, true);
  row("own RR73 after their R-report", Q::SRR73, Q::RRREPORT, Q::RRREPORT, false);
  row("own RR73 after their RR73", Q::SRR73, Q::RRR73, Q::RRR73, true);
  row("own 73 after their RR73", Q::S73, Q::RRR73, Q::RRR73, true);
  row("own 73 after their 73", Q::S73, Q::R73, Q::R73, true);
  row("own 73 after their RRR", Q::S73, Q::RRR, Q::RRR, false);
  row("own 73 after the end", Q::S73, Q::FIN, Q::R73, true);
  row("RRR never closes", Q::RRR, Q::SRR73, Q::RRREPORT, false);
}

void TestQsoHistory::closingVerdicts()
{
  QFETCH(int, status);
  QFETCH(int, old);
  QFETCH(int, lastRx);
  QTEST(qso_steps::closes(Q::Status(status), Q::Status(old), Q::Status(lastRx)), "closes");
}

void TestQsoHistory::rReportCounts_data()
{
  QTest::addColumn<int>("lastTx");
  QTest::addColumn<bool>("gridContest");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("counts");
  auto row = [](char const *name, Q::Status lastTx, bool gridContest, char const *mode,
                bool counts) {
    QTest::newRow(name) << int(lastTx) << gridContest << QString {mode} << counts;
  };
  // Sending a report makes an R-report countable in any mode. After our call alone it counts only
  // in 77-bit modes or in a grid contest, and after our CQ alone or nothing it never counts.
  row("own report, JT65", Q::SREPORT, false, "JT65", true);
  row("own R-report, JT9", Q::SRREPORT, false, "JT9", true);
  row("own call, JT65", Q::SCALL, false, "JT65", false);
  row("own call, JT65 grid contest", Q::SCALL, true, "JT65", true);
  row("own call, FT8", Q::SCALL, false, "FT8", true);
  row("own call, MSK144", Q::SCALL, false, "MSK144", true);
  row("own CQ only, FT8", Q::SCQ, false, "FT8", false);
  row("nothing sent, grid contest", Q::NONE, true, "FT8", false);
}

void TestQsoHistory::rReportCounts()
{
  QFETCH(int, lastTx);
  QFETCH(bool, gridContest);
  QFETCH(QString, mode);
  QTEST(qso_steps::sent_enough_for_r_report(Q::Status(lastTx), gridContest, mode), "counts");
}

void TestQsoHistory::contestCqDirections_data()
{
  QTest::addColumn<bool>("active");
  QTest::addColumn<bool>("ybCq");
  QTest::addColumn<QString>("direction");
  QTest::addColumn<QString>("recorded");
  auto row = [](char const *name, bool active, bool ybCq, char const *direction,
                char const *recorded) {
    QTest::newRow(name) << active << ybCq << QString {direction} << QString {recorded};
  };
  // Outside a contest the direction is recorded as heard. In an active contest WW becomes a plain
  // CQ, and YB does too when yb_cq is set, while DX is kept. yb_cq alone, without an active
  // contest, changes nothing.
  row("no contest: CQ WW", false, false, "WW", "WW");
  row("contest: CQ WW is plain", true, false, "WW", "");
  row("contest: CQ DX kept", true, false, "DX", "DX");
  row("contest without YB: CQ YB kept", true, false, "YB", "YB");
  row("YB contest: CQ YB is plain", true, true, "YB", "");
  row("YB contest: CQ WW is plain", true, true, "WW", "");
  row("YB rules, no contest: CQ YB kept", false, true, "YB", "YB");
  row("contest: plain CQ", true, false, "", "");
}

void TestQsoHistory::contestCqDirections()
{
  QFETCH(bool, active);
  QFETCH(bool, ybCq);
  QFETCH(QString, direction);
  contest_rules::Rules rules;
  rules.active = active;
  rules.yb_cq = ybCq;
  QTEST(qso_steps::cq_direction(rules, direction), "recorded");
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestQsoHistory)
#include "tst_qsohistory.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer's decisions at a period end: letting a partner go, the next
// message, the selection's flag word and parity, when a run is due, and
// whole runs over a QSO history.

#include <algorithm>
#include <random>

#include <QtTest>

#include "contest/contest_report.h"
#include "decodes/qsohistory.h"
#include "mainwindow/station/autoseq.h"

using Q = QsoHistory;
using namespace autoseq_step;

namespace
{
  // The counters all on with distinct limits, the partner on the Tx
  // frequency: nothing releases him unless a row says so.
  Worked baseWorked()
  {
    // Exercises the sequencer's decision functions with data-driven Qt tables, where each row
    // packs its boolean inputs into a string of letters that the slot unpacks with contains(). The
    // later slots build a QsoHistory with heard() and sent(), set its clock with time(), and call
    // plan_run with a fresh ContestIgnore to check whole runs: who is picked, which release fires,
    // and what is ended or deferred. History times are seconds of the UTC day, so 43215 is
    // 12:00:15, the period decoded at the 12:00:30 that baseRun uses as now. Every slot builds its
    // own history and inputs, so no state passes between slots.
    Worked w;
    w.rxFreq = 1500;
    w.txFreq = 1500;
    w.txAudioFreq = 1500;
    // A guard of 51 Hz: in release's finished test an Rx frequency 40 Hz from Tx (1540 against
    // 1500) counts as still on it, while 100 Hz away does not.
    w.guardFreq = 51;
    w.answerCQCount = true;
    // Limits of 4, 3, 3 and 2 let each release row show which counter fired by where its count
    // meets its limit.
    w.nAnswerCQ = 4;
    w.answerInCallCount = true;
    w.nAnswerInCall = 3;
    w.sentRReportCount = true;
    w.nSentRReport = 3;
    w.sentRR7373Count = true;
    w.nSentRR7373 = 2;
    return w;
  }

  // The follow-up flags as letters: pause, called, reset, no search, single shot.
  QString flagsOf(Release const &r)
  {
    QString f;
    if (r.pauseSearch)
      f += 'p';
    if (r.noteCalled)
      f += 'c';
    if (r.resetCount)
      f += 'r';
    if (r.noSearch)
      f += 'n';
    if (r.singleShot)
      f += 's';
    return f;
  }

  // genMsg, resetWatchdog, filter, filterFirst, logQso and endDxpedition become g, w, f, F, l and
  // e in that fixed order, so each expected string has exactly one spelling.
  QString flagsOf(Reply const &r)
  {
    QString f;
    if (r.genMsg)
      f += 'g';
    if (r.resetWatchdog)
      f += 'w';
    if (r.filter)
      f += 'f';
    if (r.filterFirst)
      f += 'F';
    if (r.logQso)
      f += 'l';
    if (r.endDxpedition)
      f += 'e';
    return f;
  }

  // A received message as the decode pane records it.
  void heard(QsoHistory &h, QString const &call, Q::Status status, quint32 t, int prio,
             QString const &exchange, QString const &reportToSend, int freq = 1500)
  {
    // Mode FT8 and NODOUBT are fixed; the default 1500 Hz matches baseRun's Rx and Tx frequencies.
    h.message(call, status, prio, exchange, {}, QStringLiteral("NA"), QStringLiteral("K"), t,
              reportToSend, freq, QStringLiteral("FT8"), Q::NODOUBT, false);
  }

  // A sent message as the transmitted-line pane records it.
  void sent(QsoHistory &h, QString const &call, Q::Status status, quint32 t,
            QString const &exchange = {})
  {
    // Own messages get priority 0, no report to send and 1200 Hz, so only call, status, time and
    // exchange vary between calls.
    h.message(call, status, 0, exchange, {}, {}, {}, t, {}, 1200, QStringLiteral("FT8"), Q::NODOUBT,
              false);
  }

  QsoHistory enabledHistory()
  {
    // A fresh, initialised history with the own station's data; each run test starts from one, so
    // no decode leaks between runs.
    QsoHistory h;
    h.init();
    h.owndata(QStringLiteral("EU"), QStringLiteral("DL"), QStringLiteral("JO62"), false);
    return h;
  }

  QDateTime utc(int h, int m, int s, int ms = 0)
  {
    // All run tests use one fixed UTC day, so the seconds-of-day times in the histories line up
    // with these stamps.
    return QDateTime {QDate {2026, 12, 12}, QTime {h, m, s, ms}, Qt::UTC};
  }

  // A station that calls with AutoSeq, call mode 1 and the counters off.
  RunInputs baseRun()
  {
    RunInputs in;
    in.callMode = 1;
    in.txEnabled = true;
    in.autoSeq = true;
    in.rxFreq = 1500;
    in.txFreq = 1500;
    in.period = 15.0;
    // now is 12:00:30, the end of the 15 s period that began at 43215 s (12:00:15); lastDecodeMs
    // equal to now makes the decode look current.
    in.nowMs = utc(12, 0, 30).toMSecsSinceEpoch();
    in.lastDecodeMs = in.nowMs;
    return in;
  }
}

class TestAutoseq : public QObject
{
  Q_OBJECT

private slots:
  void release_decides_by_status_and_counters_data()
  {
    // Columns: Worked status and count, the partner's priority, switch letters, Rx and Tx audio
    // frequencies, then the expected kind, text and flag letters. By the texts beside them, kind 0
    // is no release, 1 finished, 2 answer-CQ counter, 3 in-call counter, 4 RREPORT/SRREPORT
    // counter and 5 RR73 counter.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("prio");
    // Row switches: s skip Tx1, o reply to other, d strict directed CQ,
    // 7 contest rule 7, l call logged, L Tx frequency locked, a autolog,
    // 1 single shot, x every counter switched off (limits 0).
    QTest::addColumn<QString>("switches");
    QTest::addColumn<int>("rxFreq");
    QTest::addColumn<int>("txFreq");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("flags");

    // The expected texts, each beginning with a space.
    QString const finished = " cleared, AutoSeq QSO finished";
    QString const cq = " cleared, RCQ/SCALL/SREPORT count reached";
    QString const inCall = " cleared, RCALL/SREPORT count reached";
    QString const rreport = " cleared, RREPORT/SRREPORT count reached";
    QString const rr73 = " cleared, RRR|RR73|R73 count reached";

    // The finished test.
    QTest::newRow("SRR73 logged, Rx 100 Hz from Tx")
        << 13 << 0 << 10 << "l" << 1600 << 1500 << 1 << finished << "";
    // 1540 Hz is 40 Hz from 1500, inside the 51 Hz guard, so a logged SRR73 is not finished here;
    // the row above, 100 Hz away, is.
    QTest::newRow("SRR73 logged, Rx within the guard")
        << 13 << 0 << 10 << "l" << 1540 << 1500 << 0 << ""
        << "";
    // Inside the guard the RR73 counter still applies: count 2 reaches nSentRR7373 2 and the
    // release carries r and n.
    QTest::newRow("SRR73 within the guard, RR73 count reached")
        << 13 << 2 << 10 << "l" << 1540 << 1500 << 5 << rr73 << "rn";
    // With Tx at 1 Hz the Rx frequency is 1499 Hz away, so a logged FIN finishes just like the S73
    // row below.
    QTest::newRow("FIN logged, Tx marked 1")
        << 16 << 0 << 10 << "l" << 1500 << 1 << 1 << finished << "";
    QTest::newRow("S73 logged, Rx away")
        << 15 << 0 << 10 << "l" << 1700 << 1500 << 1 << finished << "";
    // The partner must be logged, and autolog, single shot or a locked Tx frequency each block the
    // finished release even when Rx is far from Tx.
    QTest::newRow("SRR73 away but not logged") << 13 << 0 << 10 << "" << 1700 << 1500 << 0 << ""
                                               << "";
    QTest::newRow("SRR73 away, logged, autolog") << 13 << 0 << 10 << "la" << 1700 << 1500 << 0 << ""
                                                 << "";
    QTest::newRow("SRR73 away, logged, single shot")
        << 13 << 0 << 10 << "l1" << 1700 << 1500 << 0 << ""
        << "";
    QTest::newRow("SRR73 away, logged, Tx locked")
        << 13 << 0 << 10 << "lL" << 1700 << 1500 << 0 << ""
        << "";
    // R73 is not a finishing status even when it is logged and away.
    QTest::newRow("R73 logged and away is no finish")
        << 14 << 0 << 10 << "l" << 1700 << 1500 << 0 << ""
        << "";

    // The answer-CQ counter and who is exempt from it.
    QTest::newRow("RCQ 4 of 4") << 2 << 4 << 10 << "" << 1500 << 1500 << 2 << cq << "pcr";
    // The answer-CQ counter fires once count reaches nAnswerCQ 4: at 4 the release carries p, c
    // and r, at 3 nothing happens, and single shot adds s.
    QTest::newRow("RCQ 3 of 4") << 2 << 3 << 10 << "" << 1500 << 1500 << 0 << ""
                                << "";
    QTest::newRow("RCQ 4 of 4, single shot")
        << 2 << 4 << 10 << "1" << 1500 << 1500 << 2 << cq << "pcrs";
    // Priority -1 gets no exemption; the priorities in the loop below are exempt even at count 9.
    QTest::newRow("RCQ prio -1") << 2 << 4 << -1 << "" << 1500 << 1500 << 2 << cq << "pcr";
    // Going by priority_text's table, these are the wanted country, prefix and call codes in both
    // of their numberings, plus 24 and 60.
    for (int prio : {2, 3, 4, 21, 22, 23, 24, 60})
      QTest::addRow("RCQ prio %d exempt", prio) << 2 << 9 << prio << "" << 1500 << 1500 << 0 << ""
                                                << "";
    // Strict directed CQ, or contest rule 7, removes the exemption of a wanted call (23), and the
    // counter releases again.
    QTest::newRow("RCQ wanted call, strict directed CQ")
        << 2 << 4 << 23 << "d" << 1500 << 1500 << 2 << cq << "pcr";
    QTest::newRow("RCQ wanted call, contest rule 7")
        << 2 << 4 << 23 << "7" << 1500 << 1500 << 2 << cq << "pcr";
    // With reply-to-other, SCALL is released before its limit, and the text reports the count, 2
    // of 4; the flags are r and n rather than an RCQ release's p, c and r.
    QTest::newRow("SCALL 2 of 4, answers another")
        << 5 << 2 << 10 << "o" << 1500 << 1500 << 2
        << " cleared, answering another station (RCQ/SCALL/SREPORT count 2 of 4 not reached)"
        << "rn";
    // At the limit the usual count text is used, but with the same r and n flags as the early
    // release.
    QTest::newRow("SCALL 4 of 4, answers another")
        << 5 << 4 << 10 << "o" << 1500 << 1500 << 2 << cq << "rn";
    // Under Skip Tx1 an SREPORT counts against the answer-CQ limit of 4; without it, against the
    // in-call limit of 3.
    QTest::newRow("SREPORT with Skip Tx1: answer-CQ")
        << 7 << 4 << 10 << "s" << 1500 << 1500 << 2 << cq << "pcr";
    QTest::newRow("SREPORT 3 of 4 with Skip Tx1") << 7 << 3 << 10 << "s" << 1500 << 1500 << 0 << ""
                                                  << "";

    // The answer-in-call counter.
    QTest::newRow("SREPORT without Skip Tx1: in-call")
        << 7 << 3 << 10 << "" << 1500 << 1500 << 3 << inCall << "crn";
    // Without Skip Tx1, SREPORT at 3 reaches nAnswerInCall 3 and releases with c, r and n; RCALL
    // at 2 stays.
    QTest::newRow("RCALL 2 of 3") << 4 << 2 << 10 << "" << 1500 << 1500 << 0 << ""
                                  << "";
    // Priority 23 does not protect an RCALL partner: with reply-to-other he is let go at count 1
    // of 3, and single shot adds s.
    QTest::newRow("RCALL 1 of 3, answers another")
        << 4 << 1 << 23 << "o1" << 1500 << 1500 << 3
        << " cleared, answering another station (RCALL/SREPORT count 1 of 3 not reached)"
        << "crns";

    // The two plain counters.
    QTest::newRow("RREPORT 3 of 3") << 6 << 3 << 10 << "" << 1500 << 1500 << 4 << rreport << "rn";
    // RREPORT at 3 reaches nSentRReport 3 (kind 4); SRREPORT at 2 stays, and reply-to-other does
    // not release early from this counter.
    QTest::newRow("SRREPORT 2 of 3") << 9 << 2 << 10 << "o" << 1500 << 1500 << 0 << ""
                                     << "";
    // RRR and R73 share the RR73 counter, limit 2, with SRR73; RRR73 at count 1 stays.
    QTest::newRow("RRR 2 of 2") << 10 << 2 << 10 << "" << 1500 << 1500 << 5 << rr73 << "rn";
    QTest::newRow("R73 2 of 2") << 14 << 2 << 10 << "" << 1500 << 1500 << 5 << rr73 << "rn";
    QTest::newRow("RRR73 1 of 2") << 12 << 1 << 10 << "" << 1500 << 1500 << 0 << ""
                                  << "";
    // The RR73 counter watches RRREPORT only under contest rule 7: count 9 without it gives
    // nothing, count 2 with it releases.
    QTest::newRow("RRREPORT without rule 7") << 8 << 9 << 10 << "" << 1500 << 1500 << 0 << ""
                                             << "";
    QTest::newRow("RRREPORT with rule 7")
        << 8 << 2 << 10 << "7" << 1500 << 1500 << 5 << rr73 << "rn";

    // Counters switched off never look at their limits (all 0 here).
    for (int status : {2, 4, 5, 6, 7, 9, 10, 12, 14})
      QTest::addRow("status %d, counters off", status)
          << status << 9 << 10 << "ox" << 1500 << 1500 << 0 << ""
          << "";
    // Statuses no counter watches.
    for (int status : {0, 1, 3, 11, 16, 17, -1})
      QTest::addRow("status %d", status) << status << 99 << 10 << "o" << 1500 << 1500 << 0 << ""
                                         << "";
  }
  // Starts from baseWorked and overrides only what the row sets, so every other input keeps the
  // base values.
  void release_decides_by_status_and_counters()
  {
    QFETCH(int, status);
    QFETCH(int, count);
    QFETCH(int, prio);
    QFETCH(QString, switches);
    Worked w = baseWorked();
    w.status = status;
    w.count = count;
    w.prio = prio;
    QFETCH(int, rxFreq);
    QFETCH(int, txFreq);
    w.rxFreq = rxFreq;
    w.txFreq = txFreq;
    w.skipTx1 = switches.contains('s');
    w.replyOther = switches.contains('o');
    w.strictDirCQ = switches.contains('d');
    w.contestRule7 = switches.contains('7');
    w.callLogged = switches.contains('l');
    w.lockTxFreq = switches.contains('L');
    w.autolog = switches.contains('a');
    w.singleShot = switches.contains('1');
    // The limits are zeroed as well, so any count would reach them if release consulted a counter
    // that is off.
    if (switches.contains('x')) {
      w.answerCQCount = w.answerInCallCount = w.sentRReportCount = w.sentRR7373Count = false;
      w.nAnswerCQ = w.nAnswerInCall = w.nSentRReport = w.nSentRR7373 = 0;
    }
    // release reads only the Worked struct; kind, text and follow-up flags are checked as three
    // separate columns.
    auto const r = release(w);
    QTEST(r.kind, "kind");
    QTEST(r.text, "text");
    QTEST(flagsOf(r), "flags");
  }

  void reply_chooses_the_next_message_data()
  {
    QTest::addColumn<int>("status");
    // s skip Tx1, h Hound, g grid exchange, k grid known, t Enable Tx,
    // f auto filter, F filter already on, 1 single shot, a autolog,
    // l call logged, A log again, x Tx active, 0 call mode 0.
    QTest::addColumn<QString>("switches");
    // tx is the number of the next message, 0 in the rows that end the QSO or repeat.
    QTest::addColumn<int>("tx");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("reason");

    // RFIN and RCQ answer with Tx1 and set g; Skip Tx1 moves RCQ to Tx2 except in Hound mode.
    QTest::newRow("RFIN") << 1 << "" << 1 << "g"
                          << "";
    QTest::newRow("RCQ") << 2 << "" << 1 << "g"
                         << "";
    QTest::newRow("RCQ, Skip Tx1") << 2 << "s" << 2 << "g"
                                   << "";
    QTest::newRow("RCQ, Skip Tx1 in Hound mode") << 2 << "sh" << 1 << "g"
                                                 << "";
    // RCALL answers with Tx2; w and f need Enable Tx, f also needs auto filter with the filter not
    // yet on, and call mode 0 drops both.
    QTest::newRow("RCALL, Tx off") << 4 << "f" << 2 << ""
                                   << "";
    QTest::newRow("RCALL, Tx on, auto filter") << 4 << "tf" << 2 << "wf"
                                               << "";
    QTest::newRow("RCALL, filter already on") << 4 << "tfF" << 2 << "w"
                                              << "";
    QTest::newRow("RCALL, call mode 0") << 4 << "t0" << 2 << ""
                                        << "";
    // Tx3 after RCALL needs both the grid exchange and a known grid; either one alone stays at
    // Tx2.
    QTest::newRow("RCALL, grid exchange, grid known") << 4 << "gk" << 3 << ""
                                                      << "";
    QTest::newRow("RCALL, grid exchange, no grid") << 4 << "g" << 2 << ""
                                                   << "";
    QTest::newRow("RCALL, grid known, no exchange") << 4 << "k" << 2 << ""
                                                    << "";
    // RREPORT answers with Tx3 and always sets F, even with Tx and auto filter off; w and f follow
    // the same rules as for RCALL.
    QTest::newRow("RREPORT, Tx on, auto filter") << 6 << "tf" << 3 << "wfF"
                                                 << "";
    QTest::newRow("RREPORT, Tx off") << 6 << "" << 3 << "F"
                                     << "";
    QTest::newRow("RRREPORT") << 8 << "t" << 4 << ""
                              << "";
    // RRR, R73 and RRR73 answer with Tx5; RRREPORT above answers with Tx4.
    QTest::newRow("RRR") << 10 << "" << 5 << ""
                         << "";
    QTest::newRow("R73") << 14 << "" << 5 << ""
                         << "";
    QTest::newRow("RRR73") << 12 << "A" << 5 << ""
                           << "";
    // In Hound mode RRR73 sends nothing; with log again and Tx active it sets l and e, otherwise
    // no flags.
    QTest::newRow("RRR73 Hound, log again, Tx active") << 12 << "hAx" << 0 << "le"
                                                       << "";
    QTest::newRow("RRR73 Hound, logged lately, idle") << 12 << "h" << 0 << ""
                                                      << "";
    // Reason texts keep a trailing space; SRR73 gives one only when logged and neither single shot
    // nor autolog is on, and S73 gives one with no switches.
    QTest::newRow("SRR73, logged") << 13 << "l" << 0 << ""
                                   << "SRR73, none received ";
    QTest::newRow("SRR73, not logged") << 13 << "" << 0 << ""
                                       << "";
    QTest::newRow("SRR73, logged, single shot") << 13 << "l1" << 0 << ""
                                                << "";
    QTest::newRow("SRR73, logged, autolog") << 13 << "la" << 0 << ""
                                            << "";
    QTest::newRow("S73") << 15 << "" << 0 << ""
                         << "S73, none received ";
    // For FIN the reason is chosen in order: single shot, then autolog, then logged ("not owner of
    // the frequency"), then not logged.
    QTest::newRow("FIN, single shot and autolog") << 16 << "1al" << 0 << ""
                                                  << "FIN, end of QSO, Singleshot ";
    QTest::newRow("FIN, autolog") << 16 << "al" << 0 << ""
                                  << "FIN, end of QSO, Autolog ";
    QTest::newRow("FIN, logged") << 16 << "l" << 0 << ""
                                 << "FIN, end of QSO, not owner of the frequency ";
    QTest::newRow("FIN, not logged") << 16 << "" << 0 << ""
                                     << "FIN, end of QSO, Call not logged ";
    // Statuses without a reply of their own give tx 0 and no flags or reason, whichever switches
    // are on.
    for (int status : {0, 3, 5, 7, 9, 11, 17})
      QTest::addRow("status %d repeats", status) << status << "tfslA" << 0 << ""
                                                 << "";
  }
  void reply_chooses_the_next_message()
  {
    QFETCH(int, status);
    QFETCH(QString, switches);
    ReplyInputs in;
    in.status = status;
    in.autoSeq = true;
    in.callMode = switches.contains('0') ? 0 : 1;
    in.skipTx1 = switches.contains('s');
    in.houndMode = switches.contains('h');
    in.gridExchange = switches.contains('g');
    in.gridKnown = switches.contains('k');
    in.txEnabled = switches.contains('t');
    in.autoFilter = switches.contains('f');
    in.filterOn = switches.contains('F');
    in.singleShot = switches.contains('1');
    in.autolog = switches.contains('a');
    in.callLogged = switches.contains('l');
    in.logAgain = switches.contains('A');
    in.txActive = switches.contains('x');
    auto const r = reply(in);
    QTEST(r.tx, "tx");
    QTEST(flagsOf(r), "flags");
    QTEST(r.reason, "reason");
  }

  void names_and_priority_texts_data()
  {
    QTest::addColumn<int>("prio");
    QTest::addColumn<QString>("rules");  // a contest active, f field multipliers, m member country
    QTest::addColumn<QString>("text");
    // Member-country rules turn 50 and 60 into "New DXCC on band" and 46 into "New prefix on
    // band".
    QTest::newRow("member country, 50") << 50 << "m"
                                        << " New DXCC on band ";
    QTest::newRow("member country, 60") << 60 << "am"
                                        << " New DXCC on band ";
    QTest::newRow("member country, 46") << 46 << "m"
                                        << " New prefix on band ";
    // The points in these rows match (prio - 34) / 2 rounded down: 45 gives 5, 51 gives 8, 52
    // gives 9, and 36 and 37 both give 1.
    QTest::newRow("member country, 45") << 45 << "m"
                                        << " Contest points 5 ";
    // 52 is a grid field unless a contest is active without field multipliers; then it becomes
    // contest points.
    QTest::newRow("52, no contest") << 52 << ""
                                    << " New Grid Field ";
    QTest::newRow("52, contest") << 52 << "a"
                                 << " Contest points 9 ";
    QTest::newRow("52, contest with field multipliers") << 52 << "af"
                                                        << " New Grid Field ";
    QTest::newRow("51") << 51 << ""
                        << " Contest points 8 ";
    QTest::newRow("37 truncates") << 37 << ""
                                  << " Contest points 1 ";
    QTest::newRow("36") << 36 << ""
                        << " Contest points 1 ";
    // The rows test both ends of each band of values: 32 and 35 for CQZ, 28 and 31 for ITUZ, 24
    // and 27 for DXCC, 17 and 20 for US State; the wanted texts come as the pairs 2/21, 3/22 and
    // 4/23.
    QTest::newRow("35") << 35 << ""
                        << " New CQZ ";
    QTest::newRow("32") << 32 << ""
                        << " New CQZ ";
    QTest::newRow("31") << 31 << ""
                        << " New ITUZ ";
    QTest::newRow("28") << 28 << ""
                        << " New ITUZ ";
    QTest::newRow("27") << 27 << ""
                        << " New DXCC ";
    QTest::newRow("24") << 24 << ""
                        << " New DXCC ";
    QTest::newRow("2") << 2 << ""
                       << " Wanted Country ";
    QTest::newRow("21") << 21 << ""
                        << " Wanted Country ";
    QTest::newRow("3") << 3 << ""
                       << " Wanted Prefix ";
    QTest::newRow("22") << 22 << ""
                        << " Wanted Prefix ";
    QTest::newRow("4") << 4 << ""
                       << " Wanted Call ";
    QTest::newRow("23") << 23 << ""
                        << " Wanted Call ";
    QTest::newRow("17") << 17 << ""
                        << " New US State ";
    QTest::newRow("20") << 20 << ""
                        << " New US State ";
    // Values outside these bands give an empty string even with contest and member rules on.
    for (int prio : {-5, 0, 1, 5, 10, 16})
      QTest::addRow("%d says nothing", prio) << prio << "am"
                                             << "";
  }
  void names_and_priority_texts()
  {
    QFETCH(int, prio);
    QFETCH(QString, rules);
    PrioRules r;
    r.contestActive = rules.contains('a');
    r.fieldMultipliers = rules.contains('f');
    r.memberCountry = rules.contains('m');
    QTEST(priority_text(prio, r), "text");
  }

  void status_names()
  {
    QStringList const names {"NONE",    "RFIN",    "RCQ",      "SCQ",      "RCALL", "SCALL",
                             "RREPORT", "SREPORT", "RRREPORT", "SRREPORT", "RRR",   "SRR",
                             "RRR73",   "SRR73",   "R73",      "S73",      "FIN"};
    // Indices 0 to 16 map to the names in order; -1 and 17 both fall back to NONE.
    for (int i = 0; i < names.size(); ++i)
      QCOMPARE(status_name(i), names.at(i));
    QCOMPARE(status_name(-1), QStringLiteral("NONE"));
    QCOMPARE(status_name(17), QStringLiteral("NONE"));
  }

  // The parity of the decoded period around the point where stepping back
  // from the request crosses a period boundary: one millisecond either side.
  void parity_of_the_decoded_period_data()
  {
    QTest::addColumn<double>("period");
    QTest::addColumn<qint64>("msOfDay");
    QTest::addColumn<int>("parity");
    // Parity 0 marks an odd decoded period and 1 an even one, as the midnight row with period 5759
    // shows; each mode has rows at its flip point and 1 ms either side.
    QTest::newRow("FT8 at 30 s decodes period 1") << 15.0 << qint64(30000) << 0;
    QTest::newRow("FT8 P-1 ms") << 15.0 << qint64(34999) << 0;
    QTest::newRow("FT8 P") << 15.0 << qint64(35000) << 1;
    QTest::newRow("FT8 P+1 ms") << 15.0 << qint64(35001) << 1;
    QTest::newRow("FT4 P-1 ms") << 7.5 << qint64(19999) << 0;
    QTest::newRow("FT4 P") << 7.5 << qint64(20000) << 1;
    QTest::newRow("FT4 P+1 ms") << 7.5 << qint64(20001) << 1;
    QTest::newRow("FT2 P-1 ms") << 3.75 << qint64(8749) << 0;
    QTest::newRow("FT2 P") << 3.75 << qint64(8750) << 1;
    QTest::newRow("FT2 P+1 ms") << 3.75 << qint64(8751) << 1;
    QTest::newRow("JT65 minute 1 decoded") << 60.0 << qint64(120000) << 0;
    // Just after midnight the step back lands in the day before: period
    // 5759 of FT8 is odd.
    QTest::newRow("FT8 after midnight") << 15.0 << qint64(1000) << 0;
    // Without a positive period no period can be computed, and both rows expect 1.
    QTest::newRow("no period") << 0.0 << qint64(35000) << 1;
    QTest::newRow("negative period") << -15.0 << qint64(30000) << 1;
  }
  void parity_of_the_decoded_period()
  {
    QFETCH(double, period);
    QFETCH(qint64, msOfDay);
    // day is midnight of the fixed test day, so msOfDay adds straight onto it and the midnight row
    // steps back into the previous day.
    qint64 const day = utc(0, 0, 0).toMSecsSinceEpoch();
    QTEST(decoded_parity(period, day + msOfDay), "parity");
  }

  void selection_flag_word_data()
  {
    QTest::addColumn<QString>("switches");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("parity");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<int>("pauseAfter");
    // P priority with search, L Tx locked, C contest holds search, N search
    // not allowed this run, T Tx first, R report priority, D max distance,
    // n a new tier chosen, W call worked before, A answer worked before,
    // H call higher than new calls.
    QTest::newRow("nothing chosen") << "" << 0 << 1 << 0xC0u << 0;
    // With no new tier, 0x40 and 0x80 are set (0xC0). Bit 0x01 is added when search is on, not
    // paused, not blocked by L, C or N, and txFirst differs from parity: P with Tx second at
    // parity 1, or PT at parity 0.
    QTest::newRow("search, Tx second, even decoded") << "P" << 0 << 1 << 0xC1u << 0;
    QTest::newRow("search, Tx first, even decoded") << "PT" << 0 << 1 << 0xC0u << 0;
    QTest::newRow("search, Tx first, odd decoded") << "PT" << 0 << 0 << 0xC1u << 0;
    // A nonzero pause withholds the search bit and is decremented by one, 3 to 2, and it counts
    // down without search too, 1 to 0.
    QTest::newRow("search paused counts down") << "P" << 3 << 1 << 0xC0u << 2;
    QTest::newRow("pause without search counts down") << "" << 1 << 1 << 0xC0u << 0;
    QTest::newRow("search, Tx locked") << "PL" << 0 << 1 << 0xC0u << 0;
    QTest::newRow("search, contest holds it") << "PC" << 0 << 1 << 0xC0u << 0;
    QTest::newRow("search, not this run") << "PN" << 0 << 1 << 0xC0u << 0;
    // Report priority and max distance together add 0x30 to 0xC0.
    QTest::newRow("report priority, max distance") << "RD" << 0 << 1 << 0xF0u << 0;
    // Choosing a new tier clears 0xC0 and sets 0x40 for call worked, 0x80 for answer worked or
    // 0x100 for call higher; call worked wins over call higher, and H does nothing without a tier.
    QTest::newRow("new tier, nothing worked") << "n" << 0 << 1 << 0x00u << 0;
    QTest::newRow("new tier, call worked") << "nW" << 0 << 1 << 0x40u << 0;
    QTest::newRow("new tier, answer worked") << "nA" << 0 << 1 << 0x80u << 0;
    QTest::newRow("new tier, call higher") << "nH" << 0 << 1 << 0x100u << 0;
    QTest::newRow("new tier, call worked beats higher") << "nWH" << 0 << 1 << 0x40u << 0;
    QTest::newRow("no tier, call higher ignored") << "H" << 0 << 1 << 0xC0u << 0;
  }
  void selection_flag_word()
  {
    QFETCH(QString, switches);
    SelectionInputs in;
    in.callPriorityAndSearchCQ = switches.contains('P');
    in.lockTxFreq = switches.contains('L');
    in.contestHoldsSearch = switches.contains('C');
    in.searchOK = !switches.contains('N');
    in.txFirst = switches.contains('T');
    in.reportMessagePriority = switches.contains('R');
    in.maxDistance = switches.contains('D');
    in.anyNewTierChosen = switches.contains('n');
    in.callWorkedB4 = switches.contains('W');
    in.answerWorkedB4 = switches.contains('A');
    in.callHigherNewCall = switches.contains('H');
    QFETCH(int, pause);
    QFETCH(int, parity);
    in.searchPause = pause;
    in.parity = parity;
    auto const s = selection_flags(in);
    QTEST(uint(s.flags), "flags");
    QTEST(s.searchPause, "pauseAfter");
  }

  void hound_frequency_jumps_data()
  {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rxFreq");
    QTest::addColumn<bool>("jumps");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("txFreq");  // -1: unchanged
    // The first try stays on the Rx frequency. Tries 2 and 3 jump 300 Hz, up from 599 Hz and below
    // and down from 700 Hz and above, but only for Rx between 200 and 999 Hz. Outside that range,
    // or with jumps off, txFreq is left unset (-1 in the table).
    QTest::newRow("500 Hz, first try on it") << 1 << 500 << true << false << 500;
    QTest::newRow("500 Hz, second try above") << 2 << 500 << true << false << 800;
    QTest::newRow("500 Hz, third try above") << 3 << 500 << true << false << 800;
    QTest::newRow("700 Hz, second try below") << 2 << 700 << true << false << 400;
    QTest::newRow("599 Hz goes up") << 2 << 599 << true << false << 899;
    QTest::newRow("200 Hz") << 2 << 200 << true << false << 500;
    QTest::newRow("999 Hz") << 2 << 999 << true << false << 699;
    QTest::newRow("1000 Hz stays") << 2 << 1000 << true << false << -1;
    QTest::newRow("199 Hz stays") << 2 << 199 << true << false << -1;
    QTest::newRow("jumps off") << 2 << 500 << false << false << -1;
    // On the fourth try hound_step reports failure and leaves txFreq unset, with or without jumps.
    QTest::newRow("fourth try fails") << 4 << 500 << true << true << -1;
    QTest::newRow("fourth try fails without jumps") << 4 << 1200 << false << true << -1;
  }
  void hound_frequency_jumps()
  {
    QFETCH(int, count);
    QFETCH(int, rxFreq);
    QFETCH(bool, jumps);
    auto const h = hound_step(count, rxFreq, jumps);
    QTEST(h.failed, "failed");
    QTEST(h.txFreq.value_or(-1), "txFreq");
  }

  void qso_start_time_data()
  {
    QTest::addColumn<uint>("time");
    QTest::addColumn<int>("status");
    QTest::addColumn<QDateTime>("start");
    // time is seconds of the UTC day and now is 12:00:00 (43200): 3600 is 01:00 today, 43200 is
    // now, 43201 lies after now and so counts as yesterday, and 86400 is outside the day and gives
    // no start.
    QTest::newRow("earlier today") << 3600u << 6 << utc(1, 0, 0);
    QTest::newRow("now") << 43200u << 13 << utc(12, 0, 0);
    QTest::newRow("later is yesterday") << 43201u << 2 << utc(12, 0, 1).addDays(-1);
    QTest::newRow("past the day") << 86400u << 6 << QDateTime {};
    // R73 and FIN give no start time even with a valid time.
    QTest::newRow("R73") << 3600u << 14 << QDateTime {};
    QTest::newRow("FIN") << 3600u << 16 << QDateTime {};
  }
  void qso_start_time()
  {
    QFETCH(uint, time);
    QFETCH(int, status);
    auto const start = qso_start(time, status, utc(12, 0, 0));
    QTEST(start.value_or(QDateTime {}), "start");
  }

  void report_taken_over_data()
  {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("rpt");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("switches");  // n numbers only, s Skip Tx1, h Hound
    QTest::addColumn<bool>("apply");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("statusAfter");
    // Only a changed report is applied; the status stays the same unless it is SREPORT.
    QTest::newRow("new report") << 4 << "-12"
                                << "-10"
                                << "" << true << -12 << 4;
    QTest::newRow("same report") << 4 << "-10"
                                 << "-10"
                                 << "" << false << 0 << 4;
    // After a selection (RCQ, current "-60"), a different report is applied and the status is
    // kept.
    QTest::newRow("after a selection") << 2 << "-10"
                                       << "-60"
                                       << "" << true << -10 << 2;
    QTest::newRow("empty") << 4 << ""
                           << "-10"
                           << "" << false << 0 << 4;
    // Applying a report under SREPORT moves to RREPORT, or to RCQ under Skip Tx1 unless in Hound
    // mode; an unchanged report keeps SREPORT and applies nothing.
    QTest::newRow("SREPORT becomes RREPORT") << 7 << "+05"
                                             << "-10"
                                             << "" << true << 5 << 6;
    QTest::newRow("SREPORT, Skip Tx1: RCQ") << 7 << "+05"
                                            << "-10"
                                            << "s" << true << 5 << 2;
    QTest::newRow("SREPORT, Skip Tx1, Hound") << 7 << "+05"
                                              << "-10"
                                              << "sh" << true << 5 << 6;
    QTest::newRow("SREPORT, same report stays") << 7 << "-10"
                                                << "-10"
                                                << "s" << false << 0 << 7;
    // With numbers only, "5NJ" is refused while "-03" is applied as -3; "+05" above parses as 5.
    QTest::newRow("contest, not a number") << 7 << "5NJ"
                                           << "-10"
                                           << "n" << false << 0 << 7;
    QTest::newRow("contest, a number") << 7 << "-03"
                                       << "-10"
                                       << "n" << true << -3 << 6;
    // Without numbers only, a report that is not a number is still applied, with value 0.
    QTest::newRow("no contest, not a number") << 4 << "R-03"
                                              << "-10"
                                              << "" << true << 0 << 4;
  }
  void report_taken_over()
  {
    QFETCH(int, status);
    QFETCH(QString, rpt);
    QFETCH(QString, current);
    QFETCH(QString, switches);
    auto const r = report_step(status, rpt, current, switches.contains('n'), switches.contains('s'),
                               switches.contains('h'));
    QTEST(r.apply, "apply");
    QTEST(r.value, "value");
    QTEST(r.status, "statusAfter");
  }

  // The five places where the sequencer may run: event x call mode x the
  // flags that guard it.
  void run_due_by_event_mode_and_flags_data()
  {
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("callMode");
    // a AutoSeq, d Decode button, r ran this period, p pending, w Tx
    // wanted, k already keyed; the status follows as a number.
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("due");
    // Events are carried through the table as ints and cast back to Event in the slot.
    int const now = int(Event::DecodeAsksNow);
    int const fin = int(Event::DecodeFinished);
    int const tx = int(Event::TxStart);
    int const own = int(Event::OwnTxPeriodSkipped);
    int const msk = int(Event::Msk144PeriodEnd);
    // Every call mode from 0 to 3 gets the same rows; only the Tx-start rows expect different
    // results per mode.
    for (int mode = 0; mode <= 3; ++mode) {
      // Decode-asks-now needs only AutoSeq and no earlier run this period.
      QTest::addRow("decode now, mode %d", mode) << now << mode << "a" << 0 << true;
      QTest::addRow("decode now, ran, mode %d", mode) << now << mode << "ar" << 0 << false;
      // Decode-finished is also not due after the Decode button.
      QTest::addRow("finished, mode %d", mode) << fin << mode << "a" << 0 << true;
      QTest::addRow("finished, Decode button, mode %d", mode) << fin << mode << "ad" << 0 << false;
      QTest::addRow("finished, ran, mode %d", mode) << fin << mode << "ar" << 0 << false;
      QTest::addRow("finished, AutoSeq off, mode %d", mode) << fin << mode << "" << 0 << false;
      // A skipped own Tx period is due even after a run this period, but not after the Decode
      // button.
      QTest::addRow("own Tx period, ran, mode %d", mode) << own << mode << "ar" << 0 << true;
      QTest::addRow("own Tx period, Decode button, mode %d", mode)
          << own << mode << "ad" << 0 << false;
      QTest::addRow("MSK144 end, mode %d", mode) << msk << mode << "a" << 0 << true;
      QTest::addRow("MSK144 end, ran, mode %d", mode) << msk << mode << "ar" << 0 << false;
      // At Tx start with AutoSeq and Tx wanted, mode 2 is due in each of these rows, and modes 0
      // and 1 only when something is pending or the status is RRR73 or FIN; SRR does not count,
      // and mode 3 is never due. A run already made, Tx not wanted, already keyed or AutoSeq off
      // stop it in every mode.
      QTest::addRow("Tx start, nothing asked, mode %d", mode)
          << tx << mode << "aw" << 0 << (mode == 2);
      QTest::addRow("Tx start, pending, mode %d", mode) << tx << mode << "awp" << 0 << (mode < 3);
      QTest::addRow("Tx start, RRR73, mode %d", mode) << tx << mode << "aw" << 12 << (mode < 3);
      QTest::addRow("Tx start, SRR, mode %d", mode) << tx << mode << "aw" << 11 << (mode == 2);
      QTest::addRow("Tx start, FIN, mode %d", mode) << tx << mode << "aw" << 16 << (mode < 3);
      QTest::addRow("Tx start, ran, mode %d", mode) << tx << mode << "awpr" << 16 << false;
      QTest::addRow("Tx start, not wanted, mode %d", mode) << tx << mode << "ap" << 16 << false;
      QTest::addRow("Tx start, keyed, mode %d", mode) << tx << mode << "awpk" << 16 << false;
      QTest::addRow("Tx start, AutoSeq off, mode %d", mode) << tx << mode << "wp" << 16 << false;
    }
  }
  void run_due_by_event_mode_and_flags()
  {
    QFETCH(int, event);
    QFETCH(int, callMode);
    QFETCH(QString, flags);
    QFETCH(int, status);
    // The RunGuard fields come from the flag letters; the status comes from its own column.
    RunGuard g;
    g.callMode = callMode;
    g.status = status;
    g.autoSeq = flags.contains('a');
    g.decodeButton = flags.contains('d');
    g.ranThisPeriod = flags.contains('r');
    g.pending = flags.contains('p');
    g.txWanted = flags.contains('w');
    g.keyed = flags.contains('k');
    QTEST(run_due(Event(event), g), "due");
  }

  void tx_start_hooks()
  {
    // Logged at the first 73 when the operator wants a log entry at all.
    QVERIFY(log_at_first_73(true, false, true, false));
    QVERIFY(log_at_first_73(true, false, false, true));
    QVERIFY(!log_at_first_73(true, false, false, false));
    QVERIFY(!log_at_first_73(true, true, true, true));
    QVERIFY(!log_at_first_73(false, false, true, true));
    // A CQ sent by AutoSeq forgets the DX station.
    QString const dx = QStringLiteral("K1ABC");
    // clear_dx_at_cq is true in the rows where the flag is set, the two numbers differ and the DX
    // call is not empty; equal numbers (3, 3), the flag off or an empty call give false.
    QVERIFY(clear_dx_at_cq(true, 0, 1, dx));
    QVERIFY(clear_dx_at_cq(true, 3, 6, dx));
    QVERIFY(!clear_dx_at_cq(true, 3, 3, dx));
    QVERIFY(!clear_dx_at_cq(false, 0, 6, dx));
    QVERIFY(!clear_dx_at_cq(true, 0, 6, QString {}));
    // A counter's end drops a partner answered with Tx2 under Skip Tx1.
    QVERIFY(drop_on_stop(true, QStringLiteral("m_singleshot, counter triggered "), 2, 0));
    QVERIFY(drop_on_stop(true, QStringLiteral("m_houndMode, counter triggered "), 6, 2));
    QVERIFY(!drop_on_stop(true, QStringLiteral("m_singleshot, counter triggered"), 2, 2));
    QVERIFY(!drop_on_stop(true, QStringLiteral("S73, none received "), 2, 2));
    QVERIFY(!drop_on_stop(false, QStringLiteral("m_singleshot, counter triggered "), 2, 2));
    QVERIFY(!drop_on_stop(true, QStringLiteral("m_singleshot, counter triggered "), 3, 3));
  }

  // Only the hand-edited message of the tab in front, chosen and going out
  // under AutoSeq, switches AutoSeq off; the other tab's edit does not.
  void auto_seq_off_for_an_edited_message_data()
  {
    QTest::addColumn<QString>("state");  // a AutoSeq, f/F free text chosen/edited, t/T Tx5
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("off");
    // Tab 0 watches only Tx5 and tab 1 only the free text, and each needs the message both chosen
    // and edited; tab 2 never turns AutoSeq off.
    QTest::newRow("edited Tx5 on the first tab") << "atT" << 0 << true;
    QTest::newRow("Tx5 as generated") << "at" << 0 << false;
    QTest::newRow("edited Tx5 not chosen") << "aT" << 0 << false;
    QTest::newRow("AutoSeq already off") << "tT" << 0 << false;
    QTest::newRow("edited free text, first tab") << "afF" << 0 << false;
    QTest::newRow("edited free text on tab 2") << "afF" << 1 << true;
    QTest::newRow("free text as generated") << "af" << 1 << false;
    QTest::newRow("edited Tx5 on tab 2") << "atT" << 1 << false;
    QTest::newRow("unknown tab") << "afFtT" << 2 << false;
  }
  void auto_seq_off_for_an_edited_message()
  {
    QFETCH(QString, state);
    QFETCH(int, tab);
    EditedSend in;
    in.autoSeq = state.contains('a');
    in.tab = tab;
    in.freeTextChosen = state.contains('f');
    in.freeTextEdited = state.contains('F');
    in.tx5Chosen = state.contains('t');
    in.tx5Edited = state.contains('T');
    QTEST(auto_seq_off_for_edit(in), "off");
  }

  // With no partner and call mode 0 a run picks nobody; it only brings the
  // Rx frequency back to the Tx frequency.
  void run_without_partner_in_call_mode_0()
  {
    auto h = enabledHistory();
    // A CQ at 900 Hz is heard while no partner is set; call mode 0 keeps the run from picking it.
    heard(h, QStringLiteral("K1ABC"), Q::RCQ, 43215, 10, QStringLiteral("FN42"), "-05", 900);
    // time() sets the history clock to the decoded period's start, 43215 s of day, 12:00:15.
    h.time(43215);
    ContestIgnore ignore;
    auto in = baseRun();
    in.callMode = 0;
    auto const p = plan_run(h, ignore, in, utc(12, 0, 30));
    QVERIFY(p.selected.isEmpty());
    QVERIFY(p.selectionLines.isEmpty());
    // followTx asks for Rx to be put back on the Tx frequency; status 0 is NONE.
    QVERIFY(p.followTx);
    QCOMPARE(p.status, 0);
    QVERIFY(!p.hasReply);
    QVERIFY(p.endReason.isEmpty());
  }

  // A caller of our CQ is taken up: the DX call, his frequency, the report
  // and the message that answers him.
  void run_selects_a_caller_and_answers()
  {
    auto h = enabledHistory();
    // Our CQ at 43200 (12:00:00), followed by K1ABC's call at 43215 in the next period on 1210 Hz,
    // makes him a caller of our CQ.
    sent(h, QStringLiteral("DL2OWN"), Q::SCQ, 43200, QStringLiteral("JO62"));
    heard(h, QStringLiteral("K1ABC"), Q::RCALL, 43215, 10, QStringLiteral("FN42"), "-07", 1210);
    h.time(43215);
    ContestIgnore ignore;
    auto in = baseRun();
    in.rpt = QStringLiteral("-07");  // the same report as the last partner's
    auto const p = plan_run(h, ignore, in, utc(12, 0, 30));
    QCOMPARE(p.selected, QStringLiteral("K1ABC"));
    QCOMPARE(p.rxFreq.value_or(0), 1210);
    QCOMPARE(p.status, int(Q::RCALL));
    QCOMPARE(p.hisGrid, QStringLiteral("FN42"));
    QVERIFY(p.report.apply);  // regenerated although the text is unchanged
    QCOMPARE(p.report.value, -7);
    QVERIFY(p.hasReply);
    // RCALL without a grid exchange answers with Tx2, as in the reply table.
    QCOMPARE(p.reply.tx, 2);
    QCOMPARE(p.selectionLines.size(), 1);
    // The selection line has no space between the call and "mode:", and the status appears by its
    // status_name.
    QVERIFY2(p.selectionLines.first().startsWith("hisCall:K1ABCmode:FT8"),
             qPrintable(p.selectionLines.first()));
    QVERIFY(p.selectionLines.first().contains(" autoselect:  status: RCALL count: "));
  }

  // A hundred CQ callers with distinct reports: the pick is the same
  // whatever order the decodes came in.
  void selection_ignores_the_order_of_decodes()
  {
    QStringList calls;
    // Calls K<i%10>AB<letter>: i = 37 gives K7ABD, and the letter runs from A to J over the
    // hundred calls.
    for (int i = 0; i < 100; ++i)
      calls << QStringLiteral("K%1AB%2").arg(i % 10).arg(QChar('A' + i / 10));
    // Each call builds a new history, so only the insertion order differs between picks.
    auto const pick = [&calls](std::vector<int> const &order) {
      auto h = enabledHistory();
      for (int i : order)
        heard(h, calls.at(i), Q::RCQ, 43215, 10, QStringLiteral("FN42"),
              QStringLiteral("%1").arg(-24 + (i * 37) % 48), 300 + i * 20);
      h.time(43215);
      ContestIgnore ignore;
      auto in = baseRun();
      // Callers of CQ in the other period are searched: the decoded
      // period is odd, the station transmits in the even ones.
      in.callPriorityAndSearchCQ = true;
      // 43215 / 15 = 2881, an odd period; with Tx first in the even ones, these CQs lie in the
      // other period and so are searched.
      in.txFirst = true;
      in.callMode = 2;
      auto const p = plan_run(h, ignore, in, utc(12, 0, 30));
      // Call and Rx frequency are joined into one string, so another caller or another frequency
      // both fail the comparison; an empty pick starts with '@'.
      return p.selected + QLatin1Char('@') + QString::number(p.rxFreq.value_or(0));
    };
    std::vector<int> order(100);
    std::iota(order.begin(), order.end(), 0);
    QString const first = pick(order);
    QVERIFY(!first.startsWith('@'));
    // A fixed seed makes the five shuffled orders the same on every run.
    std::mt19937 shuffle {20261213};
    for (int round = 0; round < 5; ++round) {
      std::shuffle(order.begin(), order.end(), shuffle);
      QCOMPARE(pick(order), first);
    }
  }

  // A counter that lets the partner go under Single shot ends the QSO and
  // picks nobody else in the same run.
  void single_shot_release_ends_without_selection()
  {
    auto h = enabledHistory();
    auto const k = QStringLiteral("K1ABC");
    // W9XYZ's CQ gives the run someone else it could have picked.
    heard(h, QStringLiteral("W9XYZ"), Q::RCQ, 43215, 10, QStringLiteral("EN52"), "-05", 900);
    // Three SCALLs to K1ABC at 43140, 43170 and 43200 (11:59:00, 11:59:30, 12:00:00), then his RCQ
    // at 12:00:15; with nAnswerCQ at 1 the answer-CQ counter fires.
    for (quint32 t : {43140u, 43170u, 43200u})
      sent(h, k, Q::SCALL, t, QStringLiteral("JO62"));
    heard(h, k, Q::RCQ, 43215, 10, QStringLiteral("FN42"), "-05", 1200);
    h.time(43215);
    ContestIgnore ignore;
    auto in = baseRun();
    in.hisCall = k;
    in.singleShot = true;
    in.answerCQCount = true;
    in.nAnswerCQ = 1;
    auto const p = plan_run(h, ignore, in, utc(12, 0, 30));
    QCOMPARE(p.release.kind, int(AnswerCqCounter));
    QVERIFY(p.selected.isEmpty());
    QVERIFY(p.selectionLines.isEmpty());
    QCOMPARE(p.endReason, QStringLiteral("m_singleshot, counter triggered "));
    // The CQ search is paused for one run, and one partner line for K1ABC is logged while W9XYZ
    // stays unpicked.
    QCOMPARE(p.cqSearchPause, 1);
    QCOMPARE(p.partnerLines.size(), 1);
    QVERIFY2(p.partnerLines.first().startsWith("hisCall:K1ABC time:"),
             qPrintable(p.partnerLines.first()));
  }

  // In a contest that drops report senders, a station that answered with a
  // report is skipped for 300,000 ms, then may be chosen again.
  void contest_skips_a_report_sender_for_five_minutes()
  {
    // Each run builds a new history and a new ignore list, differing only in when K1ABC was
    // entered.
    auto const run = [](qint64 sinceMs) {
      auto h = enabledHistory();
      sent(h, QStringLiteral("DL2OWN"), Q::SCQ, 43200, QStringLiteral("JO62"));
      heard(h, QStringLiteral("K1ABC"), Q::RCALL, 43215, 10, QStringLiteral("FN42"), "-07", 1210);
      h.time(43215);
      ContestIgnore ignore;
      auto in = baseRun();
      in.contest.active = true;
      in.contest.drop_report_senders = true;
      // The entry time is now minus sinceMs, so 299999 ms falls inside the 300000 ms window and
      // 300000 falls outside it.
      ignore.enter(QStringLiteral("K1ABC"), in.nowMs - sinceMs);
      return plan_run(h, ignore, in, utc(12, 0, 30));
    };
    auto const fresh = run(299999);
    QVERIFY(fresh.selected.isEmpty());
    // While he is skipped, nobody is selected and the status stays 0.
    QCOMPARE(fresh.status, 0);
    auto const old = run(300000);
    QCOMPARE(old.selected, QStringLiteral("K1ABC"));
  }

  // Contest rule 7 with a run from a decode: the release ends the run, and
  // the selection waits for a later run of the period.
  void contest_rule_7_defers_the_selection()
  {
    auto h = enabledHistory();
    auto const k = QStringLiteral("K1ABC");
    sent(h, k, Q::SRREPORT, 43185, QStringLiteral("-10"));
    sent(h, k, Q::SRREPORT, 43200, QStringLiteral("-10"));
    heard(h, k, Q::RREPORT, 43215, 10, QStringLiteral("-05"), "-05", 1200);
    heard(h, QStringLiteral("W9XYZ"), Q::RCQ, 43215, 10, QStringLiteral("EN52"), "-05", 900);
    h.time(43215);
    ContestIgnore ignore;
    auto in = baseRun();
    in.hisCall = k;
    in.sentRReportCount = true;
    // A limit of 0 makes the sent-RReport counter fire on the RREPORT heard at 12:00:15.
    in.nSentRReport = 0;
    in.contest.active = true;
    in.contest.finish_exchanges = true;
    // A run started from a decode, with finish_exchanges on, is expected to defer the selection:
    // W9XYZ's CQ is left for a later run and no reply is planned.
    in.autoFromDecode = true;
    auto const p = plan_run(h, ignore, in, utc(12, 0, 30));
    QCOMPARE(p.release.kind, int(SentRReportCounter));
    QVERIFY(p.deferSelection);
    QVERIFY(p.selected.isEmpty());
    QVERIFY(!p.hasReply);
  }
};

// QTEST_GUILESS_MAIN creates a core application without a GUI for these slots.
QTEST_GUILESS_MAIN(TestAutoseq)
#include "tst_autoseq.moc"

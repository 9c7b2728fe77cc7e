// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/autoseq.h"

#include <cmath>
#include <cstdlib>

#include <QTime>

#include "contest/contest_report.h"
#include "core/radio.h"
#include "decodes/qsohistory.h"

namespace
{
  // The wanted calls, prefixes and countries and every code above them are
  // answered however often they ignore us, unless directed CQs are strict or
  // the contest finishes its exchanges.
  bool exemptFromAnswerCq(int prio)
  {
    // The exempt codes are 2 to 4, 21 to 23 and everything above 23. For example, 5 or 20 is not
    // exempt.
    return prio == 2 || prio == 3 || prio == 4 || prio == 21 || prio == 22 || prio == 23 ||
           prio > 23;
  }

  autoseq_step::Release counterRelease(int kind, QString const &text, bool singleShot)
  {
    autoseq_step::Release r;
    r.kind = kind;
    r.text = text;
    r.singleShot = singleShot;
    return r;
  }

  autoseq_step::Release answerCq(autoseq_step::Worked const &in)
  {
    // The counter applies when it is switched on and either the priority is not exempt or strict
    // directed CQs or the contest rule override the exemption.
    bool const inForce =
        in.answerCQCount && (!exemptFromAnswerCq(in.prio) || in.strictDirCQ || in.contestRule7);
    if (!inForce)
      return {};
    autoseq_step::Release r;
    // The count is checked before replyOther. A partner at or past the limit is therefore released
    // as "count reached" even while another station is being answered, for example count 3 with
    // limit 3.
    if (in.count >= in.nAnswerCQ)
      r = counterRelease(autoseq_step::AnswerCqCounter,
                         QStringLiteral(" cleared, RCQ/SCALL/SREPORT count reached"),
                         in.singleShot);
    else if (in.replyOther)
      r = counterRelease(autoseq_step::AnswerCqCounter,
                         QStringLiteral(" cleared, answering another station (RCQ/SCALL/SREPORT "
                                        "count %1 of %2 not reached)")
                             .arg(in.count)
                             .arg(in.nAnswerCQ),
                         in.singleShot);
    else
      return {};
    // Answering someone else he may still come back to us: only this run
    // leaves him, while a count run out keeps the other period quiet for a
    // while and remembers that we called him.
    r.resetCount = true;
    if (in.replyOther) {
      r.noSearch = true;
    } else {
      r.pauseSearch = true;
      r.noteCalled = true;
    }
    return r;
  }

  autoseq_step::Release answerInCall(autoseq_step::Worked const &in)
  {
    if (!in.answerInCallCount)
      return {};
    autoseq_step::Release r;
    if (in.count >= in.nAnswerInCall)
      r = counterRelease(autoseq_step::AnswerInCallCounter,
                         QStringLiteral(" cleared, RCALL/SREPORT count reached"), in.singleShot);
    else if (in.replyOther)
      r = counterRelease(autoseq_step::AnswerInCallCounter,
                         QStringLiteral(" cleared, answering another station (RCALL/SREPORT "
                                        "count %1 of %2 not reached)")
                             .arg(in.count)
                             .arg(in.nAnswerInCall),
                         in.singleShot);
    else
      return {};
    // The in-call counter always notes the call, resets the count and stops the search, whichever
    // of the two reasons released the partner.
    r.noteCalled = true;
    r.resetCount = true;
    r.noSearch = true;
    return r;
  }

  autoseq_step::Release plainCounter(bool on, int count, int limit, int kind, char const *text,
                                     bool singleShot)
  {
    // Below the limit, or with the counter off, the default Release is returned, which keeps the
    // partner.
    if (!on || count < limit)
      return {};
    auto r = counterRelease(kind, QString::fromLatin1(text), singleShot);
    r.resetCount = true;
    r.noSearch = true;
    return r;
  }
}

autoseq_step::Release autoseq_step::release(Worked const &in)
{
  // The QSO counts as signed off at SRR73 or at any status from S73 on.
  bool const signedOff = in.status == QsoHistory::SRR73 || in.status >= QsoHistory::S73;
  // The partner has left our frequency when txFreq is 1 or when his Rx audio lies more than the
  // guard from ours. For example, Rx 1200, Tx 1500 and guard 200 give 300 > 200.
  bool const frequencyLeft = in.txFreq == 1 || std::abs(in.rxFreq - in.txAudioFreq) > in.guardFreq;
  // A finished QSO is released before any counter is looked at.
  if (signedOff && !in.singleShot && !in.autolog && in.callLogged && !in.lockTxFreq &&
      frequencyLeft) {
    Release r;
    r.kind = QsoFinished;
    r.text = QStringLiteral(" cleared, AutoSeq QSO finished");
    return r;
  }
  switch (in.status) {
  case QsoHistory::RCQ:
  case QsoHistory::SCALL:
    return answerCq(in);
  case QsoHistory::SREPORT:
    // With Tx1 skipped, SREPORT falls under the CQ counter; otherwise it falls under the in-call
    // counter.
    return in.skipTx1 ? answerCq(in) : answerInCall(in);
  case QsoHistory::RCALL:
    return answerInCall(in);
  case QsoHistory::RREPORT:
  case QsoHistory::SRREPORT:
    return plainCounter(in.sentRReportCount, in.count, in.nSentRReport, SentRReportCounter,
                        " cleared, RREPORT/SRREPORT count reached", in.singleShot);
  case QsoHistory::RRREPORT:
    // RRREPORT is only counted under the contest's finish-exchanges rule. Then it joins the RR73
    // counter below.
    if (!in.contestRule7)
      return {};
    [[fallthrough]];
  case QsoHistory::RRR:
  case QsoHistory::RRR73:
  case QsoHistory::SRR73:
  case QsoHistory::R73:
  case QsoHistory::S73:
    return plainCounter(in.sentRR7373Count, in.count, in.nSentRR7373, SentRR73Counter,
                        " cleared, RRR|RR73|R73 count reached", in.singleShot);
  default:
    return {};
  }
}

autoseq_step::Reply autoseq_step::reply(ReplyInputs const &in)
{
  Reply r;
  // Sequencing needs Tx enabled, AutoSeq on and a call mode above 0. Only then is the watchdog
  // reset on a call or report.
  bool const sequencing = in.txEnabled && in.autoSeq && in.callMode > 0;
  bool const filterWanted = in.txEnabled && in.autoFilter && !in.filterOn;
  switch (in.status) {
  case QsoHistory::RFIN:
  case QsoHistory::RCQ:
    // Tx2 is chosen only when Tx1 is skipped outside hound mode; otherwise the reply is Tx1.
    r.tx = in.skipTx1 && !in.houndMode ? 2 : 1;
    r.genMsg = true;
    break;
  case QsoHistory::RCALL:
    // A grid exchange with the partner's grid known jumps straight to Tx3.
    r.tx = in.gridExchange && in.gridKnown ? 3 : 2;
    r.resetWatchdog = sequencing;
    r.filter = filterWanted;
    break;
  case QsoHistory::RREPORT:
    r.tx = 3;
    r.resetWatchdog = sequencing;
    r.filter = filterWanted;
    r.filterFirst = true;
    break;
  case QsoHistory::RRREPORT:
    r.tx = 4;
    break;
  case QsoHistory::RRR:
  case QsoHistory::R73:
    r.tx = 5;
    break;
  case QsoHistory::RRR73:
    // In hound mode nothing is sent here. The QSO may only be logged again and the DXpedition
    // ended while a transmission is active.
    if (in.houndMode) {
      r.logQso = in.logAgain;
      r.endDxpedition = in.txActive;
    } else {
      r.tx = 5;
    }
    break;
  case QsoHistory::SRR73:
    // An SRR73 without a reply gives a reason only when the QSO was neither single-shot nor
    // auto-logged and the call was logged.
    if (!in.singleShot && !in.autolog && in.callLogged)
      r.reason = QStringLiteral("SRR73, none received ");
    break;
  case QsoHistory::S73:
    r.reason = QStringLiteral("S73, none received ");
    break;
  case QsoHistory::FIN:
    // The reasons are tried in order: single-shot wins over autolog, and autolog wins over a
    // logged call.
    if (in.singleShot)
      r.reason = QStringLiteral("FIN, end of QSO, Singleshot ");
    else if (in.autolog)
      r.reason = QStringLiteral("FIN, end of QSO, Autolog ");
    else if (in.callLogged)
      r.reason = QStringLiteral("FIN, end of QSO, not owner of the frequency ");
    else
      r.reason = QStringLiteral("FIN, end of QSO, Call not logged ");
    break;
  default:
    break;
  }
  return r;
}

QString autoseq_step::status_name(int status)
{
  static char const *const names[] = {
      "NONE",     "RFIN", "RCQ", "SCQ",   "RCALL", "SCALL", "RREPORT", "SREPORT", "RRREPORT",
      "SRREPORT", "RRR",  "SRR", "RRR73", "SRR73", "R73",   "S73",     "FIN"};
  // The status indexes the names table directly, so anything outside 0 to FIN is named NONE
  // instead of reading past the table.
  if (status < 0 || status > QsoHistory::FIN)
    return QStringLiteral("NONE");
  return QString::fromLatin1(names[status]);
}

QString autoseq_step::priority_text(int prio, PrioRules const &rules)
{
  // Points are (prio - 34) / 2 in integer division, so prio 40 gives 3 and prio 53 gives 9.
  auto const points = [prio] { return QStringLiteral(" Contest points %1 ").arg((prio - 34) / 2); };
  // The member-country tiers are checked first, so with that rule a prio of 50 or more reads as a
  // new DXCC before the grid-field rule below.
  if (rules.memberCountry && prio >= 50)
    return QStringLiteral(" New DXCC on band ");
  if (rules.memberCountry && prio >= 46 && prio <= 49)
    return QStringLiteral(" New prefix on band ");
  // From 52 up, a contest without field multipliers shows points; otherwise the tier is a new grid
  // field.
  if (prio >= 52)
    return rules.contestActive && !rules.fieldMultipliers ? points()
                                                          : QStringLiteral(" New Grid Field ");
  if (prio >= 36)
    return points();
  if (prio >= 32)
    return QStringLiteral(" New CQZ ");
  if (prio >= 28)
    return QStringLiteral(" New ITUZ ");
  if (prio >= 24)
    return QStringLiteral(" New DXCC ");
  if (prio == 2 || prio == 21)
    return QStringLiteral(" Wanted Country ");
  if (prio == 3 || prio == 22)
    return QStringLiteral(" Wanted Prefix ");
  if (prio == 4 || prio == 23)
    return QStringLiteral(" Wanted Call ");
  if (prio >= 17 && prio <= 20)
    return QStringLiteral(" New US State ");
  return {};
}

int autoseq_step::decoded_parity(double periodSeconds, qint64 lastDecodeMs)
{
  // A period of zero or less cannot be divided into, so parity 1 is returned.
  if (periodSeconds <= 0.0)
    return 1;
  // The request comes at or just after the end of the period it decodes:
  // stepping back a little lands inside that period.
  double const back = periodSeconds >= 7.5 ? 5.0 : periodSeconds / 3.0;
  // The time is reduced to milliseconds within the day. A negative remainder is moved into range
  // so that the step back still works.
  qint64 msOfDay = lastDecodeMs % 86400000;
  if (msOfDay < 0)
    msOfDay += 86400000;
  // Period 15 s with a decode at 30.2 s of the day steps back 5 s to 25.2 s. That is index 1,
  // which gives parity 0. Periods under 7.5 s step back a third of the period, for example 2 s for
  // 6 s.
  double t = static_cast<double>(msOfDay) / 1000.0 - back;
  if (t < 0.0)
    t += 86400.0;
  auto const index = static_cast<qint64>(std::floor(t / periodSeconds));
  return index % 2 == 0 ? 1 : 0;
}

autoseq_step::Selection autoseq_step::selection_flags(SelectionInputs const &in)
{
  Selection s;
  s.searchPause = in.searchPause;
  // The search also needs the pause to have run out. While it runs, each call counts it down by
  // one instead.
  bool const searchAllowed = in.callPriorityAndSearchCQ && !in.lockTxFreq &&
                             !in.contestHoldsSearch && in.searchOK && in.searchPause == 0;
  if (searchAllowed) {
    // Callers heard in the period we transmit in are the other period's.
    if (in.txFirst != (in.parity == 1))
      s.flags |= 0x1;
    // A search that is allowed ends any pause.
    s.searchPause = 0;
  } else if (s.searchPause > 0) {
    --s.searchPause;
  }
  if (in.reportMessagePriority)
    s.flags |= 0x10;
  if (in.maxDistance)
    s.flags |= 0x20;
  // Without any new tier chosen, flags 0x40 and 0x80 are both set. With a tier chosen, each
  // follows its own worked-before choice.
  if (!in.anyNewTierChosen || in.callWorkedB4)
    s.flags |= 0x40;
  if (!in.anyNewTierChosen || in.answerWorkedB4)
    s.flags |= 0x80;
  if (in.anyNewTierChosen && !in.callWorkedB4 && in.callHigherNewCall)
    s.flags |= 0x100;
  return s;
}

autoseq_step::HoundStep autoseq_step::hound_step(int count, int rxFreq, bool txFrequencyJumps)
{
  HoundStep h;
  // A fourth attempt or later fails, for example count 4, whatever the frequency.
  if (count > 3) {
    h.failed = true;
    return h;
  }
  // The Fox's slots lie between 200 and 999 Hz; above them no jump is needed.
  if (!txFrequencyJumps || rxFreq < 200 || rxFreq > 999)
    return h;
  // The first attempt stays on the Fox's frequency. Later ones jump 300 Hz, for example 700 to 400
  // or 500 to 800, which keeps every jump inside 200 to 999 Hz.
  if (count == 1)
    h.txFreq = rxFreq;
  else
    h.txFreq = rxFreq > 599 ? rxFreq - 300 : rxFreq + 300;
  return h;
}

std::optional<QDateTime> autoseq_step::qso_start(quint32 timeOfDay, int status,
                                                 QDateTime const &nowUtc)
{
  // A time of day past the day's seconds, or a status past SRR73, gives no start time.
  if (timeOfDay >= 86400 || status > QsoHistory::SRR73)
    return std::nullopt;
  QDateTime const now = nowUtc.toUTC();
  QDateTime start {now.date(), QTime(0, 0).addSecs(static_cast<int>(timeOfDay)), Qt::UTC};
  // A start later than now belongs to the previous day. For example, at 00:05 a time of 86000 s
  // (23:53:20) is moved back one day.
  if (start > now)
    start = start.addDays(-1);
  return start;
}

autoseq_step::ReportStep autoseq_step::report_step(int status, QString const &rpt,
                                                   QString const &currentRpt, bool numbersOnly,
                                                   bool skipTx1, bool houndMode)
{
  ReportStep r;
  r.status = status;
  bool isNumber = false;
  int const value = rpt.toInt(&isNumber);
  // An empty report, a non-number while numbers are required, or the report already in force
  // changes nothing. The status is then kept as it came in.
  if (rpt.isEmpty() || (numbersOnly && !isNumber) || rpt == currentRpt)
    return r;
  r.apply = true;
  r.value = value;
  if (status == QsoHistory::SREPORT)
    r.status = skipTx1 && !houndMode ? QsoHistory::RCQ : QsoHistory::RREPORT;
  return r;
}

bool autoseq_step::run_due(Event event, RunGuard const &g)
{
  switch (event) {
  case Event::DecodeAsksNow:
    // A decode that asks now runs even with the Decode button held, but at most once a period.
    return g.autoSeq && !g.ranThisPeriod;
  case Event::DecodeFinished:
  case Event::Msk144PeriodEnd:
    return g.autoSeq && !g.decodeButton && !g.ranThisPeriod;
  case Event::TxStart:
    // Call mode 3 waits for the end of decoding; 0 and 1 run here only to
    // finish a QSO a decode asked about.
    if (g.ranThisPeriod || !g.autoSeq || !g.txWanted || g.keyed)
      return false;
    // Call mode 2 runs at Tx start. Modes below 2 run there only with a pending request or a
    // status of RRR73 or later. Mode 3 never runs here.
    return g.callMode == 2 || (g.callMode < 2 && (g.pending || g.status >= QsoHistory::RRR73));
  case Event::OwnTxPeriodSkipped:
    return g.autoSeq && !g.decodeButton;
  }
  return false;
}

namespace
{
  QString runNote(int status)
  {
    if (status == QsoHistory::NONE)
      return QStringLiteral(" auto sequence is not started;");
    if (status == QsoHistory::FIN)
      return QStringLiteral(" auto sequence is finished;");
    return {};
  }
}

autoseq_step::RunPlan autoseq_step::plan_run(QsoHistory &history, ContestIgnore &ignore,
                                             RunInputs const &in, QDateTime const &nowUtc)
{
  RunPlan p;
  p.cqSearchPause = in.cqSearchPause;
  // Ignored stations are pruned first and then forgotten in sorted order, so the history drops
  // them in the same order on every run.
  if (in.contest.drop_report_senders) {
    // A station ignored for answering with a report is never resumed.
    ignore.prune(in.nowMs);
    QStringList calls = ignore.calls(in.nowMs);
    calls.sort();
    for (QString const &call : calls)
      history.forget(call);
  }

  QString hisCall = in.hisCall;
  QString hisGrid = in.hisGrid;
  QString rpt = in.rpt;
  QString currentRpt = in.rpt;
  QString mode;
  int rxFreq = in.rxFreq;
  int txFreq = in.txFreq;
  quint32 time = 0;
  int count = 0;
  int prio = 0;
  int status = QsoHistory::NONE;
  bool searchOK = true;
  bool allowSelect = true;

  if (!hisCall.isEmpty()) {
    // The count is passed by reference to history.autoseq. In hound mode it goes in as -1 instead
    // of 0.
    if (in.houndMode)
      count = -1;
    status = history.autoseq(hisCall, hisGrid, rpt, rxFreq, txFreq, time, count, prio, mode);
    // While transmitting, the count is lowered by one before it is logged and compared.
    if (in.transmitting)
      --count;
    p.partnerLines << QStringLiteral("hisCall:") + hisCall + QStringLiteral(" time:") +
                          QString::number(time) + QStringLiteral(" autoseq: ") + runNote(status) +
                          QStringLiteral(" status: ") + status_name(status) +
                          QStringLiteral(" count: ") + QString::number(count) +
                          QStringLiteral(" prio: ") + QString::number(prio);
    if (in.houndMode) {
      // The Fox sends the report: a Hound only repeats his R+report, and
      // gives up after the third.
      if (status == QsoHistory::RREPORT || status == QsoHistory::SRREPORT) {
        auto const hound = hound_step(count, rxFreq, in.txFrequencyJumps);
        if (hound.failed) {
          p.houndFailed = true;
          // After three failed R+reports the partner's count is reset to RCQ, Tx goes back to the
          // hound Tx frequency, and the status continues as RCQ.
          history.reset_count(hisCall, QsoHistory::RCQ);
          p.txFreq = in.houndTxFreq;
          status = QsoHistory::RCQ;
        } else if (hound.txFreq) {
          p.txFreq = hound.txFreq;
        }
      }
    } else {
      Worked w;
      w.status = status;
      w.count = count;
      w.prio = prio;
      w.singleShot = in.singleShot;
      w.autolog = in.autolog;
      // The call counts as logged only when the last logged call is set and equals the partner.
      w.callLogged = !in.lastLoggedCall.isEmpty() && in.lastLoggedCall == in.hisCall;
      w.lockTxFreq = in.lockTxFreq;
      // A frequency of 0 or less from the history falls back to the window's own value.
      w.rxFreq = rxFreq > 0 ? rxFreq : in.rxFreq;
      w.txFreq = txFreq > 0 ? txFreq : in.txFreq;
      w.txAudioFreq = in.txFreq;
      w.guardFreq = in.guardFreq;
      w.skipTx1 = in.skipTx1;
      w.strictDirCQ = in.strictDirCQ;
      w.replyOther = in.replyOther;
      w.answerCQCount = in.answerCQCount;
      w.nAnswerCQ = in.nAnswerCQ;
      w.answerInCallCount = in.answerInCallCount;
      w.nAnswerInCall = in.nAnswerInCall;
      w.sentRReportCount = in.sentRReportCount;
      w.nSentRReport = in.nSentRReport;
      w.sentRR7373Count = in.sentRR7373Count;
      w.nSentRR7373 = in.nSentRR7373;
      w.contestRule7 = in.contest.finish_exchanges;
      p.release = release(w);
      if (p.release.kind != KeepPartner) {
        if (p.release.pauseSearch)
          p.cqSearchPause = in.nAnswerCQ;
        if (p.release.noteCalled)
          history.calllist(hisCall, rpt.toInt(), time);
        if (p.release.resetCount)
          history.reset_count(hisCall, QsoHistory::NONE);
        hisCall.clear();
        hisGrid.clear();
        status = QsoHistory::NONE;
        searchOK = !p.release.noSearch;
        if (p.release.singleShot)
          allowSelect = false;
        // Under the contest rule, a run asked by a decode stops after the release. The next
        // partner is chosen by a later run of this period.
        if (in.contest.finish_exchanges && in.autoFromDecode) {
          // The contest's exchanges end first: a later run of this period
          // chooses the next station.
          p.deferSelection = true;
          return p;
        }
      }
    }
  }

  // Selection runs only when no partner is left, the release allowed it, the station is not in
  // hound mode and the call mode is not 0.
  if (hisCall.isEmpty() && allowSelect && !in.houndMode && in.callMode != 0) {
    SelectionInputs si;
    si.callPriorityAndSearchCQ = in.callPriorityAndSearchCQ;
    si.lockTxFreq = in.lockTxFreq;
    si.contestHoldsSearch = in.contest.suspend_priority_search_cq;
    si.searchOK = searchOK;
    si.searchPause = p.cqSearchPause;
    si.txFirst = in.txFirst;
    si.parity = decoded_parity(in.period, in.lastDecodeMs);
    si.reportMessagePriority = in.reportMessagePriority;
    si.maxDistance = in.maxDistance;
    si.anyNewTierChosen = in.anyNewTierChosen;
    si.callWorkedB4 = in.callWorkedB4;
    si.answerWorkedB4 = in.answerWorkedB4;
    si.callHigherNewCall = in.callHigherNewCall;
    auto const selection = selection_flags(si);
    p.cqSearchPause = selection.searchPause;
    // The time variable carries the selection flags into history.autoseq and comes back holding
    // the chosen partner's time of day.
    time = selection.flags;
    status = history.autoseq(hisCall, hisGrid, rpt, rxFreq, txFreq, time, count, prio, mode);
    QString prioText;
    if (!hisCall.isEmpty()) {
      PrioRules rules;
      rules.contestActive = in.contest.active;
      rules.fieldMultipliers = in.contest.field_multipliers;
      rules.memberCountry = in.contest.member_country_points;
      prioText = priority_text(prio, rules);
      if (status >= QsoHistory::SREPORT)
        prioText += QStringLiteral(" Resume interrupted QSO ");
    }
    p.selectionLines << QStringLiteral("hisCall:") + hisCall + QStringLiteral("mode:") + mode +
                            prioText + QStringLiteral(" time:") + QString::number(time) +
                            QStringLiteral(" autoselect: ") + runNote(status) +
                            QStringLiteral(" status: ") + status_name(status) +
                            QStringLiteral(" count: ") + QString::number(count) +
                            QStringLiteral(" prio: ") + QString::number(prio);
    // A selected station that the contest ignores for answering with a report is dropped. No other
    // station is tried in this run.
    if (!hisCall.isEmpty() && in.contest.drop_report_senders &&
        ignore.active(Radio::base_callsign(hisCall), in.nowMs)) {
      p.selectionLines << QStringLiteral("contest: ") + hisCall +
                              QStringLiteral(" skipped, he answers with a signal report");
      hisCall.clear();
      status = QsoHistory::NONE;
    }
    if (!hisCall.isEmpty()) {
      p.selected = hisCall;
      // In JT9+JT65 a partner in the other mode switches the Tx mode and moves Tx to his
      // frequency.
      if (in.mode == QLatin1String("JT9+JT65") && mode != in.modeTx) {
        p.modeTx = mode;
        p.txFreq = rxFreq;
      }
      // The same report as the last partner's still has to reach the new
      // partner's messages.
      if (!rpt.isEmpty() && rpt == currentRpt)
        currentRpt = QStringLiteral("-60");
    } else {
      // With no one selected, CQ is called unless the last Tx step was 0.
      p.callCq = in.lastTxStep != 0;
    }
  }

  if (rxFreq > 0 && rxFreq != in.rxFreq)
    p.rxFreq = rxFreq;
  // No partner ends the run here with status NONE and Tx following. A release that blocked
  // selection also names the single-shot or hound reason.
  if (status <= QsoHistory::NONE) {
    p.status = QsoHistory::NONE;
    p.followTx = true;
    if (!allowSelect) {
      if (in.singleShot)
        p.endReason = QStringLiteral("m_singleshot, counter triggered ");
      else if (in.houndMode)
        p.endReason = QStringLiteral("m_houndMode, counter triggered ");
    }
    return p;
  }

  p.hisGrid = hisGrid;
  p.qsoStart = qso_start(time, status, nowUtc);
  p.report =
      report_step(status, rpt, currentRpt, in.contest.grid_exchange, in.skipTx1, in.houndMode);
  p.reportText = rpt;
  status = p.report.status;
  p.status = status;

  ReplyInputs r;
  r.status = status;
  r.skipTx1 = in.skipTx1;
  r.houndMode = in.houndMode;
  r.gridExchange = in.contest.grid_exchange;
  QString historyGrid;
  history.status(hisCall, historyGrid);
  // The grid counts as known from the history, or from the decoded grid unless a contest takes the
  // DX grid from the call.
  r.gridKnown = !historyGrid.isEmpty() ||
                (!hisGrid.left(4).isEmpty() && !(in.contest.active && in.dxGridFromCall3));
  r.txEnabled = in.txEnabled;
  r.autoSeq = in.autoSeq;
  r.callMode = in.callMode;
  r.autoFilter = in.autoFilter;
  r.filterOn = in.filterOn;
  r.singleShot = in.singleShot;
  r.autolog = in.autolog;
  r.callLogged = !in.lastLoggedCall.isEmpty() && in.lastLoggedCall == hisCall;
  if (status == QsoHistory::RRR73 && in.houndMode) {
    // A hound logs again when the call is not logged yet or the last log is older than seven
    // periods. For example, period 15 gives 105000 ms.
    qint64 const periodMs = static_cast<qint64>(in.period) * 7000;
    r.logAgain = !r.callLogged || in.nowMs - in.lastLoggedMs > periodMs;
  }
  r.txActive = in.txActive;
  p.reply = reply(r);
  p.hasReply = true;
  return p;
}

bool autoseq_step::log_at_first_73(bool first73, bool tuning, bool promptToLog, bool autolog)
{
  // Only a first 73 outside tuning logs, and only when prompting or autolog is on.
  return first73 && !tuning && (promptToLog || autolog);
}

bool autoseq_step::clear_dx_at_cq(bool autoSeq, int qsoStep, int ntx, QString const &hisCall)
{
  return autoSeq && (qsoStep == 0 || ntx == 6) && !hisCall.isEmpty();
}

bool autoseq_step::auto_seq_off_for_edit(EditedSend const &in)
{
  if (!in.autoSeq)
    return false;
  // On tab 1 an edited free text that is chosen turns AutoSeq off. On tab 0 an edited Tx5 that is
  // chosen does. Any other tab keeps it.
  if (in.tab == 1)
    return in.freeTextChosen && in.freeTextEdited;
  return in.tab == 0 && in.tx5Chosen && in.tx5Edited;
}

bool autoseq_step::drop_on_stop(bool skipTx1, QString const &reason, int ntx, int qsoStep)
{
  // A stop is dropped only with Tx1 skipped, a counter-triggered reason, and Tx2 or QSO step 2.
  return skipTx1 && reason.endsWith(QLatin1String("counter triggered ")) &&
         (ntx == 2 || qsoStep == 2);
}

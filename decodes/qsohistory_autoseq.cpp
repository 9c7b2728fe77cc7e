// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/qsohistory.h"

#include "core/radio.h"

// The sequencer's choice of the next partner and message.

namespace
{
  // Five minutes in seconds: stage 2 takes a station only if its last message came this long after
  // our last CQ.
  constexpr quint32 answerWindow {300};

  // Reads a report as a whole number. Text that is not one, the empty text included, counts as 0,
  // so "-12" gives -12 and "" gives 0.
  int number(QString const &text)
  {
    bool ok = false;
    auto const value = text.toInt(&ok);
    return ok ? value : 0;
  }

  // The steps where the station is answering us within an exchange, as opposed to a CQ or an end.
  bool answering(QsoHistory::Status s)
  {
    return s == QsoHistory::RCALL || s == QsoHistory::RREPORT || s == QsoHistory::RRREPORT ||
           s == QsoHistory::RRR || s == QsoHistory::RRR73;
  }

  // Priorities 2 to 4 or 21 and up; under loose direction these pass our own CQ's direction
  // whatever it names.
  bool wantedPriority(int prio)
  {
    return (prio >= 2 && prio <= 4) || prio >= 21;
  }
}

// Keys are walked in the order given, which is callsign order because they come from the QMap.
struct QsoHistory::Stage
{
  // Stage 1 takes what was heard in this period; stage 2 what came within
  // five minutes of our last CQ.
  bool thisPeriod {true};
  QList<QString> keys;
};

// A two-letter direction must name our continent, the first two letters of our call or our prefix;
// "DX" passes only a station on another continent. A one-letter direction must match our call's
// first letter or our prefix. Any other length never excludes.
bool QsoHistory::directionExcludesUs(QSO const &rec) const
{
  auto const &dir = rec.cq_dir;
  if (dir.size() == 2) {
    return !(dir == m_ownContinent || dir == m_own.call.left(2) || dir == m_ownPrefix ||
             (dir == QLatin1String("DX") && rec.continent != m_ownContinent));
  }
  if (dir.size() == 1) {
    return !(dir == m_own.call.left(1) || dir == m_ownPrefix);
  }
  return false;
}

// withPrefix lets the direction also match the station's DXCC prefix. An empty direction admits
// everyone, and "DX" admits only other continents: with our continent "EU", a station in "NA"
// passes.
bool QsoHistory::ownCqAdmits(QSO const &rec, bool withPrefix) const
{
  auto const &dir = m_own.cq_dir;
  return dir.isEmpty() || (m_looseDirection && wantedPriority(rec.prio)) || dir == rec.continent ||
         (withPrefix && dir == rec.dxcc_prefix) || rec.call.startsWith(dir) ||
         (dir == QLatin1String("DX") && rec.continent != m_ownContinent);
}

// Unlike directionExcludesUs, directions longer than two letters always admit, and under loose
// direction only priorities above 23 pass regardless.
bool QsoHistory::theirCqAdmits(QSO const &rec) const
{
  auto const &dir = rec.cq_dir;
  return dir.isEmpty() || dir.size() > 2 || (m_looseDirection && rec.prio > 23) ||
         dir == m_ownContinent || m_own.call.startsWith(dir) || dir == m_ownPrefix ||
         (dir == QLatin1String("DX") && rec.continent != m_ownContinent);
}

// With a call of three or more characters, this reports that station's record into the variables.
// Otherwise flagsOrStartTime carries the sequencer's flags, and the best partner is chosen from
// the records.
QsoHistory::Status QsoHistory::autoseq(QString &call, QString &grid, QString &report, int &rxFreq,
                                       int &txFreq, quint32 &flagsOrStartTime, int &count,
                                       int &prio, QString &mode)
{
  if (!m_enabled) {
    return NONE;
  }

  if (call.size() >= 3) {
    auto const key = Radio::base_callsign(call);
    auto const it = m_records.constFind(key);
    auto const rec = it != m_records.constEnd() ? *it : QSO {};
    // A station never stepped and never heard on a frequency has nothing to report.
    if (rec.status == NONE && rec.rx_freq <= 0) {
      report.clear();
      rxFreq = txFreq = 0;
      prio = 0;
      return NONE;
    }
    prio = rec.prio;
    mode = rec.mode;
    // A count of -1 asks for the next message's count. An R-report that answers our call starts
    // over at 1.
    bool const countRequest = count == -1;
    if (countRequest) {
      count = (rec.status == RREPORT && rec.last_tx == SCALL) ? 1 : rec.count + 1;
    } else if (directionExcludesUs(rec) &&
               (!m_looseDirection || (rec.prio < 24 && rec.status != RCQ))) {
      // The station's CQ excluded us, so the count restarts, unless loose direction lets a
      // priority of 24 or more, or a pending CQ, through.
      count = 1;
    } else {
      count = rec.count;
    }
    if (rec.grid.size() >= 4) {
      grid = rec.grid;
    }
    if (!rec.report_sent.isEmpty()) {
      report = rec.report_sent;
    }
    if (rec.rx_freq > 0) {
      rxFreq = rec.rx_freq;
    }
    // After our closing on the same transmit frequency, txFreq is set to 1 rather than the
    // recorded frequency.
    if ((rec.status == SRR73 || rec.status == S73 || rec.status == FIN) &&
        rec.tx_freq == m_own.tx_freq) {
      txFreq = 1;
    } else if (rec.tx_freq > 0) {
      txFreq = rec.tx_freq;
    }
    flagsOrStartTime = rec.start_time;
    // An RR73 heard is handed out once on a count request: the record becomes FIN, so later
    // lookups report FIN.
    if (countRequest && rec.status == RRR73) {
      auto closed = rec;
      closed.status = FIN;
      m_records.insert(key, closed);
      return RRR73;
    }
    return rec.status;
  }

  // Flag bits: 0x80 drops the exchange threshold from above 4 to above -1. 0x40 does the same for
  // CQ callers, whose threshold is otherwise 8 with 0x100 and 4 without. 0x01 allows answering
  // CQs. 0x20 breaks ties by distance, and 0x10 breaks them by reports.
  auto const flags = flagsOrStartTime;
  m_autoseqFlags = flags;
  m_bestDistance = 0;
  m_minPrio = (flags & 0x80) ? -1 : 4;
  m_minCqPrio = (flags & 0x40) ? -1 : ((flags & 0x100) ? 8 : 4);
  // Nothing heard since the last choice; m_changed is cleared only after a full search below.
  if (!m_changed) {
    return NONE;
  }

  Status result = NONE;
  quint32 startTime = flagsOrStartTime;
  if (!m_records.isEmpty()) {
    Stage first;
    auto const allKeys = m_records.keys();
    // Finishing exchanges first: stage 1 narrows to this period's stations already mid-exchange
    // with us, above priority 4. If none qualify, it falls back to all records.
    if (m_rules.finish_exchanges) {
      for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        auto const &r = *it;
        if (m_blacklists.value(it.key()) == 0 && r.last_time == m_periodTime &&
            !r.continent.isEmpty() && !r.doubt_flag && r.last_tx >= 1 && r.last_tx <= 12 &&
            (r.status == RREPORT || r.status == RRREPORT || r.status == RRR || r.status == RRR73) &&
            r.prio > 4) {
          first.keys.append(it.key());
        }
      }
    }
    if (first.keys.isEmpty()) {
      first.keys = allKeys;
    }
    Stage second;
    second.thisPeriod = false;
    second.keys = allKeys;
    // Stage 2 runs only if stage 1 chose nothing, so this period's stations win over those from
    // the five-minute window.
    if (!chooseFromStage(first, call, grid, report, rxFreq, txFreq, startTime, count, prio, mode,
                         result)) {
      chooseFromStage(second, call, grid, report, rxFreq, txFreq, startTime, count, prio, mode,
                      result);
    }
  }
  if (result == NONE && (flags & 0x01) && !m_records.isEmpty()) {
    chooseCqCaller(call, grid, report, rxFreq, txFreq, startTime, count, prio, mode, result);
  }
  // Only a choice overwrites flagsOrStartTime. Otherwise the caller's flags stay in it.
  if (result != NONE) {
    flagsOrStartTime = startTime;
  }
  m_changed = false;
  return result;
}

// Each record that beats the current best replaces it, so on equal merit the last in callsign
// order stands. Once a fresh record (last message at its start time) is taken, non-fresh ones are
// skipped. The first fresh one resets the priority bar so it can beat older, higher-priority
// exchanges.
bool QsoHistory::chooseFromStage(Stage const &stage, QString &call, QString &grid, QString &report,
                                 int &rxFreq, int &txFreq, quint32 &startTime, int &count,
                                 int &prio, QString &mode, Status &result)
{
  report = QStringLiteral("-60");
  m_bestDistance = 0;
  m_bestReport = QStringLiteral("-60");
  int bestPrio = m_minPrio;
  bool fresh = false;
  bool answer = false;
  bool chosen = false;
  bool const noCqCallers = m_rules.suspend_priority_search_cq;

  for (auto const &key : stage.keys) {
    auto const it = m_records.constFind(key);
    if (it == m_records.constEnd()) {
      continue;
    }
    auto const rec = *it;
    bool inTime = false;
    if (stage.thisPeriod) {
      inTime = rec.last_time == m_periodTime;
    } else {
      // Within five minutes after our last CQ, also across midnight.
      inTime = (rec.last_time + 86400u - m_own.last_time % 86400u) % 86400u < answerWindow;
    }
    if (m_blacklists.value(key) != 0 || !inTime || rec.continent.isEmpty() || rec.doubt_flag) {
      continue;
    }
    bool const recFresh = rec.last_time == rec.start_time;
    if (fresh && !recFresh) {
      continue;
    }
    // A CQ or end is worth answering here only for priorities 21 to 23, while no answer is chosen
    // and the contest allows it.
    bool const admissible =
        answering(rec.status) || ((rec.status == RFIN || rec.status == RCQ) && !answer &&
                                  !noCqCallers && rec.prio >= 21 && rec.prio <= 23);
    if (!admissible) {
      continue;
    }
    if (recFresh && !fresh) {
      bestPrio = m_minPrio;
    }
    bool tryIt = false;
    if (rec.prio > bestPrio) {
      tryIt = true;
    } else if (bestPrio > m_minPrio) {
      // Once something is chosen, a call, report or R-report still wins over a held non-answer,
      // before priorities are compared.
      if ((rec.status == RCALL || rec.status == RREPORT || rec.status == RRREPORT) && !answer) {
        tryIt = true;
      } else if (rec.prio == bestPrio) {
        auto const &sent = rec.report_sent;
        if (m_autoseqFlags & 0x20) {
          tryIt = rec.distance > m_bestDistance;
        } else if (m_autoseqFlags & 0x10) {
          // By reports: a caller wins only while no R-report has set m_bestReport, and an R-report
          // must beat the best R-report so far.
          tryIt = (rec.status == RCALL && !sent.isEmpty() && number(sent) > number(report) &&
                   m_bestReport == QLatin1String("-60")) ||
                  (rec.status == RREPORT && !sent.isEmpty() && number(sent) > number(m_bestReport));
        } else {
          tryIt = !sent.isEmpty() && number(sent) > number(report);
        }
      }
    }
    if (!tryIt || !ownCqAdmits(rec, true)) {
      continue;
    }
    chosen = true;
    fresh = fresh || recFresh;
    result = rec.status;
    if (rec.status == RCALL || rec.status == RREPORT) {
      answer = true;
    }
    bestPrio = rec.prio;
    call = rec.call;
    count = rec.count;
    prio = rec.prio;
    grid = rec.grid;
    mode = rec.mode;
    startTime = rec.start_time;
    m_bestDistance = rec.distance;
    if (!rec.report_sent.isEmpty()) {
      report = rec.report_sent;
      if ((m_autoseqFlags & 0x10) && rec.status == RREPORT) {
        m_bestReport = rec.report_sent;
      }
    }
    if (rec.rx_freq > 0) {
      rxFreq = rec.rx_freq;
    }
    if (rec.tx_freq > 0) {
      txFreq = rec.tx_freq;
    }
    m_changed = false;
  }
  return chosen;
}

// Picks a station that called CQ or ended (with priority above 0) this period, by priority and
// then distance or report.
bool QsoHistory::chooseCqCaller(QString &call, QString &grid, QString &report, int &rxFreq,
                                int &txFreq, quint32 &startTime, int &count, int &prio,
                                QString &mode, Status &result)
{
  int bestPrio = m_minCqPrio;
  report = QStringLiteral("-60");
  m_bestDistance = 0;
  bool chosen = false;
  for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
    auto const &rec = *it;
    if (m_blacklists.value(it.key()) != 0) {
      continue;
    }
    auto const called = m_called.value(it.key());
    // -35 is the default for a station never called, so it always passes. Otherwise its report now
    // must beat the one it had when we called.
    bool const stronger = called.report == -35 || called.report < number(rec.report_sent);
    if (!stronger) {
      // For example, a start time of 1000 after a call at 600 is 400 s on, so it is later. Across
      // midnight, a call at 86000 and a start at 200 give 85800 < 86100, so it is later.
      bool const later = rec.start_time >= 301 ? rec.start_time - called.time > 300u
                                               : called.time - rec.start_time < 86100u;
      if (!later) {
        continue;
      }
    }
    if (rec.last_time != m_periodTime ||
        !(rec.status == RCQ || (rec.status == RFIN && rec.prio > 0)) || rec.continent.isEmpty() ||
        rec.doubt_flag) {
      continue;
    }
    bool tryIt = rec.prio > bestPrio;
    if (!tryIt && rec.prio == bestPrio && bestPrio > m_minCqPrio) {
      tryIt = (m_autoseqFlags & 0x20)
                  ? rec.distance > m_bestDistance
                  : (!rec.report_sent.isEmpty() && number(rec.report_sent) > number(report));
    }
    // Both the station's CQ and our own must admit the pairing.
    if (!tryIt || !theirCqAdmits(rec) || !ownCqAdmits(rec, false)) {
      continue;
    }
    chosen = true;
    bestPrio = rec.prio;
    result = rec.status;
    call = rec.call;
    count = rec.count;
    prio = rec.prio;
    grid = rec.grid;
    mode = rec.mode;
    if (!rec.report_sent.isEmpty()) {
      report = rec.report_sent;
    }
    if (rec.rx_freq > 0) {
      rxFreq = rec.rx_freq;
    }
    if (rec.tx_freq > 0) {
      txFreq = rec.tx_freq;
    }
    startTime = rec.start_time;
    m_bestDistance = rec.distance;
  }
  return chosen;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/qsohistory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/radio.h"

namespace
{
  // Used to turn degrees into radians for the locator maths below.
  constexpr double pi {3.14159265358979323846};
  constexpr double degree {pi / 180.0};
  constexpr quint32 secondsPerDay {86400};
  // Two times of the day this far apart are taken as lying across midnight.
  constexpr quint32 midnightMargin {86100};

  // SCQ is not counted as sent, and NONE and FIN are in neither set, so those statuses move
  // neither the sent nor the received pair.
  bool isSent(QsoHistory::Status s)
  {
    return s == QsoHistory::SCALL || s == QsoHistory::SREPORT || s == QsoHistory::SRREPORT ||
           s == QsoHistory::SRR || s == QsoHistory::SRR73 || s == QsoHistory::S73;
  }

  bool isReceived(QsoHistory::Status s)
  {
    return s == QsoHistory::RFIN || s == QsoHistory::RCQ || s == QsoHistory::RCALL ||
           s == QsoHistory::RREPORT || s == QsoHistory::RRREPORT || s == QsoHistory::RRR ||
           s == QsoHistory::RRR73 || s == QsoHistory::R73;
  }

  // The record's last message is later than the one now recorded. Times are
  // of the day, so a record more than half a day "later" was made before
  // midnight: a message from after midnight is newer, not stale.
  bool laterThan(quint32 lastTime, quint32 time)
  {
    // For example, lastTime 3600 and time 3500 gives later, so the message is stale. lastTime
    // 86000 and time 100 differ by 85900, at least half a day, so it is not later.
    return lastTime > time && lastTime - time < secondsPerDay / 2;
  }

  // More than 300 s since the exchange started, counted across midnight.
  bool olderThanFiveMinutes(quint32 startTime, quint32 time)
  {
    // Early in the day the start is compared across midnight. For example, start 86300 and time
    // 100 differ by 86200, which is not below the margin, so this is not older (200 s really
    // passed).
    if (time >= 301) {
      return time - startTime > 300u;
    }
    return startTime - time < midnightMargin;
  }

  // The shorter way round the clock. 86390 and 10 are 20 s apart; the inner min keeps the
  // subtraction from wrapping when d exceeds a day.
  quint32 secondsApart(quint32 a, quint32 b)
  {
    quint32 const d = a > b ? a - b : b - a;
    return std::min(d, secondsPerDay - std::min(d, secondsPerDay));
  }
}

// True for any mode name starting with FT, and for MSK144.
bool messages_77bit(QString const &mode)
{
  return mode.startsWith(QLatin1String("FT")) || mode == QLatin1String("MSK144");
}

// Two letters A to R and two digits, then optional pairs. The pattern is not end-anchored, so only
// the start of a string must fit.
QsoHistory::QsoHistory()
  : m_gridRe {QStringLiteral("^[A-R]{2,2}[0-9]{2,2}[A-R]{0,2}[0-9]{0,2}[A-R]{0,2}")}
{}

// Clears the three tables and the own record and re-enables tracking. The own continent, prefix,
// position and period time set earlier are kept.
void QsoHistory::init()
{
  m_records.clear();
  m_blacklists.clear();
  m_called.clear();
  m_enabled = true;
  m_own.call.clear();
  m_own.mode.clear();
  m_own.status = m_own.last_rx = m_own.prev_rx = m_own.last_tx = m_own.prev_tx = NONE;
  m_own.start_time = m_own.last_time = 0;
  m_own.distance = m_own.rx_freq = m_own.count = 0;
}

// Ignored while disabled. m_looseDirection is the inverse of strictDirectedCq.
void QsoHistory::owndata(QString const &continent, QString const &prefix, QString const &locator,
                         bool strictDirectedCq)
{
  if (!m_enabled) {
    return;
  }
  m_ownContinent = continent.trimmed();
  m_ownPrefix = prefix;
  m_ownPosition = fromQth(locator);
  m_looseDirection = !strictDirectedCq;
}

void QsoHistory::time(quint32 periodTime)
{
  if (m_enabled) {
    m_periodTime = periodTime;
  }
}

// Keyed by base call, so "K1ABC/P" and "K1ABC" share one record. An unknown call gives a default
// QSO.
QsoHistory::QSO QsoHistory::record(QString const &call) const
{
  return m_records.value(Radio::base_callsign(call));
}

QsoHistory::CALLED QsoHistory::calledEntry(QString const &call) const
{
  return m_called.value(Radio::base_callsign(call));
}

// A missing record comes back new, carrying the full call as heard.
QsoHistory::QSO QsoHistory::recordOf(QString const &key, QString const &call) const
{
  auto const found = m_records.constFind(key);
  if (found != m_records.constEnd()) {
    return *found;
  }
  QSO rec;
  rec.call = call;
  return rec;
}

// Evicts only when a new key arrives at capacity, and only the oldest quarter by rounded-down
// count. Age is seconds since last_time modulo a day: now 100 and last_time 86300 gives 200. With
// 1000 records, 250 go.
void QsoHistory::store(QString const &key, QSO const &rec, quint32 now)
{
  if (!m_records.contains(key) && m_records.size() >= recordCapacity) {
    // Give way a quarter at a time, the stations heard longest ago first.
    std::vector<std::pair<quint32, QString>> ages;
    ages.reserve(static_cast<size_t>(m_records.size()));
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
      ages.emplace_back((now + secondsPerDay - it->last_time % secondsPerDay) % secondsPerDay,
                        it.key());
    }
    auto const drop = ages.size() / 4;
    std::nth_element(ages.begin(), ages.begin() + static_cast<long>(drop), ages.end(),
                     [](auto const &a, auto const &b) { return a.first > b.first; });
    for (size_t i = 0; i < drop; ++i) {
      m_records.remove(ages[i].second);
    }
  }
  m_records.insert(key, rec);
}

// grid_call changes only when the locator changes, so it names the call that first sent the
// current grid. distance is measured from the own position set by owndata.
void QsoHistory::takeLocator(QSO &rec, QString const &call, QString const &exchange) const
{
  if (exchange.isEmpty()) {
    return;
  }
  if (exchange != rec.grid) {
    rec.grid_call = call;
  }
  rec.grid = exchange;
  rec.distance = Distance(m_ownPosition, fromQth(exchange));
}

// Holds references to the caller's strings, so a Message must not outlive the message() call that
// builds it.
struct QsoHistory::Message
{
  QString const &call;
  Status status;
  int prio;
  QString const &exchange;
  QString const &direction;
  QString const &continent;
  QString const &prefix;
  quint32 time;
  QString const &reportToSend;
  int freq;
  QString const &mode;
  Doubt doubt;
  bool hint;
};

namespace qso_steps
{
  // Time 0 is never stale, and RREPORT never is. Otherwise a message older than the record's last,
  // with a status below the recorded one, is dropped. The exception is RRR73 arriving after our
  // SRR73.
  bool stale(QsoHistory::Status status, QsoHistory::Status recorded, quint32 lastTime, quint32 time)
  {
    return time != 0 && laterThan(lastTime, time) && status != QsoHistory::RREPORT &&
           status < recorded && !(status == QsoHistory::RRR73 && recorded == QsoHistory::SRR73);
  }

  // Compares by the order of the Status enum. A record still sending calls, or unfinished five
  // minutes after its start, may be restarted by a CQ or end.
  bool restarts(QsoHistory::Status old, QsoHistory::Status lastRx, quint32 startTime, quint32 time)
  {
    return old < QsoHistory::RCALL || old == QsoHistory::SCALL ||
           (old == QsoHistory::SREPORT && lastRx <= QsoHistory::SCALL) ||
           (old < QsoHistory::SRR73 && olderThanFiveMinutes(startTime, time));
  }

  bool closes(QsoHistory::Status status, QsoHistory::Status old, QsoHistory::Status lastRx)
  {
    using Q = QsoHistory;
    switch (status) {
    case Q::RRR73:
      // After the end, an RR73 that follows their RR73 means our 73 was
      // missed: the contact is open again.
      return old == Q::SRR73 || (old == Q::FIN && lastRx != Q::RRR73);
    case Q::R73:
      return old == Q::SRR73 || old == Q::S73 || old == Q::FIN;
    case Q::SRR73:
    case Q::S73:
      return old == Q::RRR73 || old == Q::R73 || old == Q::FIN;
    default:
      return false;
    }
  }

  // A reply to our call already carries a report in 77-bit modes and grid contests, so SCALL is
  // enough there.
  bool sent_enough_for_r_report(QsoHistory::Status lastTx, bool gridContest, QString const &mode)
  {
    return lastTx >= QsoHistory::SREPORT ||
           (lastTx >= QsoHistory::SCALL && (gridContest || messages_77bit(mode)));
  }

  // While contest rules are active, a WW (or, with yb_cq, YB) direction is dropped, so the CQ
  // counts as undirected.
  QString cq_direction(contest_rules::Rules const &rules, QString const &direction)
  {
    if (rules.active &&
        (direction == QLatin1String("WW") || (rules.yb_cq && direction == QLatin1String("YB"))))
      return {};
    return direction;
  }
}

// Order matters here. The staleness check comes before any change, countMessage reads the record
// before takeStep moves it, and weighDoubt compares against the copy taken in between.
void QsoHistory::message(QString const &call, Status status, int prio, QString const &exchange,
                         QString const &direction, QString const &continent, QString const &prefix,
                         quint32 time, QString const &reportToSend, int freq, QString const &mode,
                         Doubt doubt, bool hint)
{
  if (!m_enabled) {
    return;
  }
  QString const cqDirection = qso_steps::cq_direction(m_rules, direction);
  Message const m {call, status,       prio, exchange, cqDirection, continent, prefix,
                   time, reportToSend, freq, mode,     doubt,       hint};
  // Our own CQ goes only to m_own and never into m_records.
  if (status == SCQ) {
    recordOwnCq(m);
    return;
  }

  auto const key = Radio::base_callsign(call);
  QSO rec = recordOf(key, call);
  if (qso_steps::stale(status, rec.status, rec.last_time, time)) {
    return;
  }
  QSO const before = rec;
  countMessage(rec, m);
  // RCQ and RCALL take the call as heard. Otherwise a longer form containing the stored call
  // replaces it: stored K1ABC, heard K1ABC/P.
  if (status == RCQ || status == RCALL ||
      (rec.call.size() < call.size() && call.contains(rec.call))) {
    rec.call = call;
  }
  rec.mode = mode;

  takeStep(rec, m);
  // Past the openings, an exchange without a start starts now.
  if (status > SCQ && rec.start_time == 0) {
    rec.start_time = time;
  }
  weighDoubt(rec, m, before);
  store(key, rec, time);
}

// Sent statuses go to takeSent. Received ones update last_rx/prev_rx and then dispatch; NONE only
// takes a locator.
void QsoHistory::takeStep(QSO &rec, Message const &m)
{
  auto const old = rec.status;
  auto const oldLastRx = rec.last_rx;
  // Each message moves on the last two of its way, sent or received.
  if (isSent(m.status)) {
    rec.prev_tx = rec.last_tx;
    rec.last_tx = m.status;
    takeSent(rec, m, old);
  } else {
    if (isReceived(m.status)) {
      rec.prev_rx = rec.last_rx;
      rec.last_rx = m.status;
    }
    switch (m.status) {
    case NONE:
      takeLocator(rec, m.call, m.exchange);
      break;
    case RFIN:
    case RCQ:
    case RCALL:
      takeOpening(rec, m, old, oldLastRx);
      break;
    case RREPORT:
    case RRREPORT:
      takeReport(rec, m, old);
      break;
    case RRR:
    case RRR73:
    case R73:
      takeClosing(rec, m, old, oldLastRx);
      break;
    case FIN:
      rec.status = FIN;
      break;
    default:
      break;
    }
  }
}

// Each CQ restarts the own exchange time and adds to the CQ count. countMessage sets that count
// back to zero on any sent message.
void QsoHistory::recordOwnCq(Message const &m)
{
  m_own.call = m.call;
  m_own.status = SCQ;
  m_own.prev_tx = m_own.last_tx;
  m_own.last_tx = SCQ;
  m_own.grid = m.exchange;
  m_own.cq_dir = m.direction;
  m_own.continent = m_ownContinent;
  m_own.dxcc_prefix = m_ownPrefix;
  m_own.start_time = m_own.last_time = m.time;
  m_own.tx_freq = m.freq;
  m_own.prio = m.prio;
  ++m_own.count;
  m_own.mode = m.mode;
}

// NONE does not touch last_time. Repeats of the same sent status at the same frequency add to
// count, while a frequency change keeps it. A new received status above RCQ resets it, compared
// with last_rx before takeStep updates it.
void QsoHistory::countMessage(QSO &rec, Message const &m)
{
  if (m.status == NONE) {
    return;
  }
  rec.last_time = m.time;
  if (m_own.last_time == 0) {
    m_own.last_time = m.time;
  }
  if (isSent(m.status)) {
    // Sent to a station not heard yet: it was heard calling CQ.
    if (rec.status == NONE &&
        (m.status == SCALL || (m.status == SREPORT && m.direction == QLatin1String("S")))) {
      rec.status = RCQ;
      rec.last_rx = RCQ;
    }
    if (rec.last_tx != m.status) {
      rec.count = 1;
    } else if (rec.tx_freq == m.freq) {
      ++rec.count;
    }
    m_own.count = 0;
  } else if (m.status > RCQ && rec.last_rx != m.status) {
    rec.count = 0;
  }
}

// Fills only empty fields, so an origin taken from a call or CQ is never overwritten here.
void QsoHistory::fillOrigin(QSO &rec, Message const &m)
{
  if (rec.continent.isEmpty()) {
    rec.continent = m.continent.trimmed();
  }
  if (rec.dxcc_prefix.isEmpty()) {
    rec.dxcc_prefix = m.prefix;
  }
}

// RCALL always opens a fresh exchange. In grid contests the received report is the one we send.
void QsoHistory::takeOpening(QSO &rec, Message const &m, Status old, Status oldLastRx)
{
  m_changed = true;
  if (m.status == RCALL) {
    rec.status = RCALL;
    rec.prio = m.prio;
    takeLocator(rec, m.call, m.exchange);
    rec.continent = m.continent.trimmed();
    rec.dxcc_prefix = m.prefix;
    rec.start_time = m.time;
    rec.report_sent = m.reportToSend;
    if (m_rules.grid_exchange) {
      rec.report_rcvd = m.reportToSend;
    }
    rec.rx_freq = m.freq;
    return;
  }
  // An end or a CQ.
  if (!qso_steps::restarts(old, oldLastRx, rec.start_time, m.time)) {
    return;
  }
  rec.status = m.status;
  rec.prio = std::max(rec.prio, m.prio);
  if (m.status == RCQ) {
    takeLocator(rec, m.call, m.exchange);
    rec.cq_dir = m.direction;
    rec.continent = m.continent.trimmed();
    rec.dxcc_prefix = m.prefix;
  } else {
    if (rec.continent.isEmpty()) {
      rec.cq_dir = m.direction;
    }
    fillOrigin(rec, m);
  }
  rec.start_time = m.time;
  rec.report_sent = m.reportToSend;
  rec.rx_freq = m.freq;
}

// RREPORT after our SREPORT becomes RRREPORT. An R-report counts only after we sent enough, and in
// grid contests it may also supply the locator.
void QsoHistory::takeReport(QSO &rec, Message const &m, Status old)
{
  bool const gridContest = m_rules.grid_exchange;
  if (m.status == RREPORT) {
    if (old == FIN) {
      return;
    }
    rec.report_sent = m.reportToSend;
    rec.status = old == SREPORT ? RRREPORT : RREPORT;
    rec.report_rcvd = m.exchange;
  } else {
    if (old == FIN || !qso_steps::sent_enough_for_r_report(rec.last_tx, gridContest, m.mode)) {
      return;
    }
    rec.status = RRREPORT;
    if (!gridContest) {
      rec.report_rcvd = m.exchange;
    } else {
      rec.report_rcvd = rec.report_sent = m.reportToSend;
      if (rec.grid.isEmpty() && m.exchange.size() == 4 && m.exchange != QLatin1String("RR73") &&
          m_gridRe.match(m.exchange).hasMatch()) {
        takeLocator(rec, m.call, m.exchange);
      }
    }
  }
  rec.prio = std::max(rec.prio, m.prio);
  fillOrigin(rec, m);
  // The start moves to now when nothing before SCQ was recorded or we have sent nothing yet.
  if (old < SCQ || rec.last_tx == NONE) {
    rec.start_time = m.time;
  }
  rec.rx_freq = m.freq;
  m_changed = true;
}

// In a grid contest, a closing within 120 s of our undoubted call to a station whose locator we
// hold may finish the contact without a report exchange. Missing reports are filled from the
// report we would send.
bool QsoHistory::gridShortcut(QSO &rec, Message const &m, Status old)
{
  if (!(m_rules.grid_exchange && old == SCALL && rec.last_tx == SCALL && m.doubt != DOUBTFUL &&
        !rec.grid.isEmpty() && !m.hint && secondsApart(rec.start_time, m.time) <= 120)) {
    return false;
  }
  if (rec.report_rcvd.isEmpty()) {
    rec.report_rcvd = m.reportToSend;
  }
  if (rec.report_sent.isEmpty()) {
    rec.report_sent = m.reportToSend;
  }
  fillOrigin(rec, m);
  rec.prio = std::max(rec.prio, m.prio);
  m_changed = true;
  return true;
}

// RRR needs both reports and an open record. RR73 and 73 need the grid shortcut, or both reports
// and a state past RREPORT, before closes() decides between FIN and the status itself.
void QsoHistory::takeClosing(QSO &rec, Message const &m, Status old, Status oldLastRx)
{
  bool const shortcut = m.status != R73 && gridShortcut(rec, m, old);
  bool const bothReports = !rec.report_rcvd.isEmpty() && !rec.report_sent.isEmpty();
  if (m.status == RRR) {
    if (bothReports && old < FIN) {
      rec.status = RRR;
      rec.rx_freq = m.freq;
    }
    return;
  }
  if (!(shortcut || (bothReports && old > RREPORT))) {
    return;
  }
  if (qso_steps::closes(m.status, old, oldLastRx)) {
    rec.status = FIN;
    rec.prio = 0;
  } else {
    rec.status = m.status;
  }
  rec.rx_freq = m.freq;
}

// Returns early without setting tx_freq when a later state already holds, for example an SREPORT
// after RRREPORT.
void QsoHistory::takeSent(QSO &rec, Message const &m, Status old) const
{
  bool const gridContest = m_rules.grid_exchange;
  switch (m.status) {
  case SCALL:
    rec.status = SCALL;
    rec.start_time = m.time;
    break;
  case SREPORT:
    if (old >= RRREPORT) {
      return;
    }
    rec.report_sent = m.exchange;
    rec.status = SREPORT;
    if (old <= RCQ || m.direction == QLatin1String("S")) {
      rec.start_time = m.time;
    }
    break;
  case SRREPORT:
    if (old >= RRR) {
      return;
    }
    if (!gridContest) {
      rec.report_sent = m.exchange;
    }
    rec.status = SRREPORT;
    if (old <= RCQ) {
      rec.start_time = m.time;
    }
    break;
  case SRR:
    if (old >= RRR73) {
      return;
    }
    rec.status = SRR;
    break;
  case SRR73:
  case S73:
    if (qso_steps::closes(m.status, old, rec.last_rx)) {
      rec.status = FIN;
      rec.prio = 0;
    } else {
      rec.status = m.status;
    }
    break;
  default:
    return;
  }
  rec.tx_freq = m.freq;
}

// A doubtful message keeps the previous locator. It raises the flag unless a confirmation came in
// the same period. A confirmation clears the flag and remembers its period.
void QsoHistory::weighDoubt(QSO &rec, Message const &m, QSO const &before)
{
  if (m.doubt == DOUBTFUL) {
    if (!before.grid.isEmpty()) {
      rec.grid = before.grid;
      rec.grid_call = before.grid_call;
      rec.distance = before.distance;
    }
    if (rec.doubt_time != static_cast<qint32>(m.time)) {
      rec.doubt_flag = true;
    }
  } else if (m.doubt == CONFIRMED) {
    rec.doubt_flag = false;
    rec.doubt_time = static_cast<qint32>(m.time);
  }
}

// While disabled, every call reads as NONE with an empty grid.
QsoHistory::Status QsoHistory::status(QString const &call, QString &grid) const
{
  auto const it =
      m_enabled ? m_records.constFind(Radio::base_callsign(call)) : m_records.constEnd();
  if (it == m_records.constEnd()) {
    grid.clear();
    return NONE;
  }
  grid = it->grid;
  return it->status;
}

QsoHistory::Status QsoHistory::log_data(QString const &call, quint32 &startTime,
                                        QString &reportRcvd, QString &reportSent) const
{
  auto const it =
      m_enabled ? m_records.constFind(Radio::base_callsign(call)) : m_records.constEnd();
  if (it == m_records.constEnd()) {
    startTime = 0;
    reportRcvd.clear();
    reportSent.clear();
    return NONE;
  }
  startTime = it->start_time;
  reportRcvd = it->report_rcvd;
  reportSent = it->report_sent;
  return it->status;
}

// Returns the locator only to the exact call that sent it. A grid from K1ABC/P is not returned for
// K1ABC.
QString QsoHistory::gridSentBy(QString const &call) const
{
  if (!m_enabled) {
    return {};
  }
  auto const it = m_records.constFind(Radio::base_callsign(call));
  return (it != m_records.constEnd() && it->grid_call == call) ? it->grid : QString {};
}

// True only if this station's last message came in the given period and was a reply, not a CQ or
// end.
bool QsoHistory::answeredIn(QString const &call, quint32 periodTime) const
{
  if (!m_enabled) {
    return false;
  }
  auto const it = m_records.constFind(Radio::base_callsign(call));
  if (it == m_records.constEnd() || it->last_time != periodTime) {
    return false;
  }
  auto const s = it->last_rx;
  return s == RCALL || s == RREPORT || s == RRREPORT || s == RRR || s == RRR73 || s == R73;
}

// Updates the receive frequency only outside a period that already logged a message, and this can
// create a record for a new call.
void QsoHistory::rx(QString const &call, int freq)
{
  if (!m_enabled) {
    return;
  }
  auto const key = Radio::base_callsign(call);
  QSO rec = recordOf(key, call);
  if (rec.last_time != m_periodTime && freq > 0 && freq != rec.rx_freq) {
    rec.rx_freq = freq;
    store(key, rec, m_periodTime);
  }
}

void QsoHistory::rankAsWorked(QString const &call)
{
  if (!m_enabled) {
    return;
  }
  auto it = m_records.find(Radio::base_callsign(call));
  if (it != m_records.end()) {
    it->prio = 0;
  }
}

// Requires the full call to match the stored one, not just the base. A status of NONE leaves the
// status unchanged.
bool QsoHistory::reset_count(QString const &call, Status status)
{
  if (!m_enabled) {
    return false;
  }
  auto it = m_records.find(Radio::base_callsign(call));
  if (it == m_records.end() || it->call != call) {
    return false;
  }
  it->count = 0;
  if (status != NONE) {
    it->status = status;
  }
  return true;
}

// Returns the new count for this base call. Entries are removed only by remove() and init().
int QsoHistory::blacklist(QString const &call)
{
  if (!m_enabled) {
    return 0;
  }
  return ++m_blacklists[Radio::base_callsign(call)];
}

// Skipped when the stored entry already has an equal or higher report and a time less than 43201 s
// after startTime. Eviction works as in store(), with ages counted from startTime.
void QsoHistory::calllist(QString const &call, int report, quint32 startTime)
{
  if (!m_enabled) {
    return;
  }
  auto const key = Radio::base_callsign(call);
  auto const entry = m_called.value(key);
  if (entry.report >= report && entry.time >= startTime && entry.time - startTime < 43201u) {
    return;
  }
  if (!m_called.contains(key) && m_called.size() >= calledCapacity) {
    // The sequencer releases a few stations a period; keep the newest.
    std::vector<std::pair<quint32, QString>> ages;
    for (auto it = m_called.cbegin(); it != m_called.cend(); ++it) {
      ages.emplace_back((startTime + secondsPerDay - it->time % secondsPerDay) % secondsPerDay,
                        it.key());
    }
    auto const drop = ages.size() / 4;
    std::nth_element(ages.begin(), ages.begin() + static_cast<long>(drop), ages.end(),
                     [](auto const &a, auto const &b) { return a.first > b.first; });
    for (size_t i = 0; i < drop; ++i) {
      m_called.remove(ages[i].second);
    }
  }
  m_called.insert(key, CALLED {report, startTime});
}

// Drops the record and called entry but keeps the blacklist count.
int QsoHistory::forget(QString const &call)
{
  if (!m_enabled) {
    return 0;
  }
  auto const key = Radio::base_callsign(call);
  m_called.remove(key);
  return m_records.remove(key);
}

// Clears everything for the call. In grid contests a locator-only record stays behind, so the grid
// and distance survive.
int QsoHistory::remove(QString const &call)
{
  if (!m_enabled) {
    return 0;
  }
  auto const key = Radio::base_callsign(call);
  m_blacklists.remove(key);
  m_called.remove(key);
  auto const it = m_records.constFind(key);
  if (it == m_records.constEnd()) {
    return 0;
  }
  auto const removed = *it;
  m_records.remove(key);
  if (m_rules.grid_exchange && !removed.grid.isEmpty()) {
    QSO kept;
    kept.grid = removed.grid;
    kept.grid_call = removed.grid_call;
    kept.distance = removed.distance;
    m_records.insert(key, kept);
  }
  return 1;
}

// Pads short locators with middle sub-square values. "FN42" becomes "FN42LL55LL", giving about
// 42.48° latitude and -71.04° longitude. A one-character input fails the length check and gives a
// default latlng.
QsoHistory::latlng QsoHistory::fromQth(QString const &locator) const
{
  auto const n = locator.size();
  QString padded;
  if (n <= 3) {
    padded = locator.left(2) + QStringLiteral("55LL55LL");
  } else if (n <= 5) {
    padded = locator.left(4) + QStringLiteral("LL55LL");
  } else if (n <= 7) {
    padded = locator.left(6) + QStringLiteral("55LL");
  } else if (n <= 9) {
    padded = locator.left(8) + QStringLiteral("LL");
  } else {
    padded = locator.left(10);
  }
  padded = padded.toUpper();
  if (padded.size() != 10 || !m_gridRe.match(padded).hasMatch()) {
    return {};
  }
  double c[10];
  for (int i = 0; i < 10; ++i) {
    bool const digit = i == 2 || i == 3 || i == 6 || i == 7;
    c[i] = padded.at(i).unicode() - (digit ? '0' : 'A');
  }
  latlng result;
  result.lat =
      (c[1] * 10.0 + c[3] + c[5] / 24.0 + c[7] / 240.0 + (c[9] + 0.5) / 5760.0 - 90.0) * degree;
  result.lng =
      (c[0] * 20.0 + c[2] * 2.0 + c[4] / 12.0 + c[6] / 120.0 + (c[8] + 0.5) / 2880.0 - 180.0) *
      degree;
  return result;
}

// Haversine distance on a sphere of radius 6378.137 km, truncated to whole kilometres. A point at
// exactly (0, 0) counts as unknown and gives 0.
int QsoHistory::Distance(latlng const &a, latlng const &b)
{
  if ((a.lat == 0.0 && a.lng == 0.0) || (b.lat == 0.0 && b.lng == 0.0)) {
    return 0;
  }
  auto const sinLat = std::sin((b.lat - a.lat) / 2);
  auto const sinLng = std::sin((b.lng - a.lng) / 2);
  auto const h =
      std::clamp(sinLat * sinLat + std::cos(a.lat) * std::cos(b.lat) * sinLng * sinLng, 0.0, 1.0);
  auto const d = 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) * 6378.137;
  return static_cast<int>(d);
}

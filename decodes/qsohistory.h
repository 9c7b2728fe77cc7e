// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_QSOHISTORY_H
#define KOVA_DECODES_QSOHISTORY_H

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include "contest/contest_rules.h"

// Where each contact stands, per station heard or worked since the last
// init(): the automatic sequencer's memory.
//
// Records are keyed by the base callsign, so "Q1ABC" and "Q1ABC/P" share
// one. Times are seconds of the UTC day (0 to 86,399); comparisons that may
// cross midnight say so. Disabled from construction until the first init();
// a disabled history ignores every call but contest(). Records are walked in
// callsign order, so the sequencer's ties never depend on hashing. The tables
// are bounded (recordCapacity, calledCapacity): over a long evening the
// stations heard longest ago give way. GUI thread only.
class QsoHistory
{
public:
  enum Status
  {
    NONE = 0,
    RFIN = 1,
    RCQ = 2,
    SCQ = 3,
    RCALL = 4,
    SCALL = 5,
    RREPORT = 6,
    SREPORT = 7,
    RRREPORT = 8,
    SRREPORT = 9,
    RRR = 10,
    SRR = 11,
    RRR73 = 12,
    SRR73 = 13,
    R73 = 14,
    S73 = 15,
    FIN = 16
  };

  enum Doubt
  {
    NODOUBT = 0,
    DOUBTFUL = 1,
    CONFIRMED = 2
  };

  struct QSO
  {
    QString call;
    QString grid;
    QString report_rcvd;
    QString report_sent;
    QString cq_dir;
    QString continent;
    QString dxcc_prefix;
    QString mode;
    QString grid_call;
    Status status {NONE};
    Status last_rx {NONE};
    Status prev_rx {NONE};
    Status last_tx {NONE};
    Status prev_tx {NONE};
    quint32 start_time {0};
    quint32 last_time {0};
    qint32 distance {0};
    qint32 rx_freq {0};
    qint32 tx_freq {0};
    qint32 count {0};
    qint32 prio {0};
    bool doubt_flag {false};
    qint32 doubt_time {-1};
  };

  struct CALLED
  {
    qint32 report {-35};
    quint32 time {0};
  };

  // Radians, south and west negative; (0, 0) means no position.
  struct latlng
  {
    double lat {0.0};
    double lng {0.0};
  };

  static constexpr int recordCapacity {20000};
  static constexpr int calledCapacity {5000};

  QsoHistory();

  void init();
  void owndata(QString const &continent, QString const &prefix, QString const &locator,
               bool strictDirectedCq);
  void contest(contest_rules::Rules const &rules) { m_rules = rules; }
  void time(quint32 periodTime);

  void message(QString const &call, Status status, int prio, QString const &exchange,
               QString const &direction, QString const &continent, QString const &prefix,
               quint32 time, QString const &reportToSend, int freq, QString const &mode,
               Doubt doubt, bool hint);

  // The next partner and step; the arguments are the sequencer's variables.
  Status autoseq(QString &call, QString &grid, QString &report, int &rxFreq, int &txFreq,
                 quint32 &flagsOrStartTime, int &count, int &prio, QString &mode);

  Status status(QString const &call, QString &grid) const;
  Status log_data(QString const &call, quint32 &startTime, QString &reportRcvd,
                  QString &reportSent) const;
  QString gridSentBy(QString const &call) const;
  bool answeredIn(QString const &call, quint32 periodTime) const;
  void rx(QString const &call, int freq);
  void rankAsWorked(QString const &call);
  bool reset_count(QString const &call, Status status = NONE);
  int blacklist(QString const &call);
  void calllist(QString const &call, int report, quint32 startTime);
  int forget(QString const &call);
  int remove(QString const &call);

  latlng fromQth(QString const &locator) const;
  static int Distance(latlng const &a, latlng const &b);

  // Read access for the log button, the tests and diagnostics.
  bool enabled() const { return m_enabled; }
  bool changed() const { return m_changed; }
  QSO record(QString const &call) const;
  QSO own() const { return m_own; }
  int size() const { return m_records.size(); }
  int calledSize() const { return m_called.size(); }
  CALLED calledEntry(QString const &call) const;

private:
  // One call of message(): what was heard or sent, the contest's CQ
  // direction already read.
  struct Message;
  void recordOwnCq(Message const &);
  // The record's time, its repeat count and the own CQ's count.
  void countMessage(QSO &, Message const &);
  // The record moved on by the message: its last two steps each way, and
  // its status and contents as the kind of message has them.
  void takeStep(QSO &, Message const &);
  // How each kind of message moves the record: a station's first message
  // (an end, a CQ, a call), its report, its closing, and the own ones.
  void takeOpening(QSO &, Message const &, Status old, Status oldLastRx);
  void takeReport(QSO &, Message const &, Status old);
  void takeClosing(QSO &, Message const &, Status old, Status oldLastRx);
  void takeSent(QSO &, Message const &, Status old) const;
  // In a grid contest, a closing heard right after the own call stands for
  // the whole exchange when the grid is known: the reports are taken as
  // sent.
  bool gridShortcut(QSO &, Message const &, Status old);
  static void fillOrigin(QSO &, Message const &);
  // A doubtful line keeps the locator already known and flags the record
  // once per period; a confirmed one clears the flag.
  static void weighDoubt(QSO &, Message const &, QSO const &before);
  struct Stage;
  bool chooseFromStage(Stage const &, QString &call, QString &grid, QString &report, int &rxFreq,
                       int &txFreq, quint32 &startTime, int &count, int &prio, QString &mode,
                       Status &result);
  bool chooseCqCaller(QString &call, QString &grid, QString &report, int &rxFreq, int &txFreq,
                      quint32 &startTime, int &count, int &prio, QString &mode, Status &result);
  bool ownCqAdmits(QSO const &, bool withPrefix) const;
  bool theirCqAdmits(QSO const &) const;
  bool directionExcludesUs(QSO const &) const;
  // The record kept under a base call, or a new one named by the call heard.
  QSO recordOf(QString const &key, QString const &call) const;
  void store(QString const &key, QSO const &, quint32 now);
  void takeLocator(QSO &, QString const &call, QString const &exchange) const;

  QRegularExpression m_gridRe;
  QMap<QString, QSO> m_records;
  QHash<QString, qint32> m_blacklists;
  QHash<QString, CALLED> m_called;
  bool m_enabled {false};
  bool m_changed {false};
  bool m_looseDirection {false};
  contest_rules::Rules m_rules;
  QSO m_own;
  latlng m_ownPosition;
  qint32 m_minPrio {0};
  qint32 m_minCqPrio {0};
  qint32 m_bestDistance {0};
  quint32 m_periodTime {0};
  quint32 m_autoseqFlags {0};
  QString m_ownPrefix;
  QString m_ownContinent;
  QString m_bestReport {QStringLiteral("-60")};
};

// FT8, FT4, FT2 and MSK144: the modes whose messages are the 77-bit kind.
bool messages_77bit(QString const &mode);

// The history's rules that need no record: given a record's values and the
// message, the verdict.
namespace qso_steps
{
  // A message whose record already holds a later one (by less than half a
  // day: more is from before midnight) of a further step is stale, and
  // dropped; except a repeated report, which means the own R-report was
  // missed, and an RR73 after the own RR73. A time of 0 is never stale.
  bool stale(QsoHistory::Status status, QsoHistory::Status recorded, quint32 lastTime,
             quint32 time);
  // A CQ or an end heard from the station opens the exchange anew where it
  // has not gone past the calls (at most the own call, or the own report
  // with nothing heard past a call), or is unfinished and started more than
  // five minutes (across midnight too) before time.
  bool restarts(QsoHistory::Status old, QsoHistory::Status lastRx, quint32 startTime, quint32 time);
  // Whether a closing message (RR73 or 73, heard or sent) ends the contact,
  // given the record's step before it and, for a heard RR73, the last
  // message heard before it; otherwise the record takes its step.
  bool closes(QsoHistory::Status status, QsoHistory::Status old, QsoHistory::Status lastRx);
  // Whether enough was sent for the station's R-report to count: the own
  // report, or the own call where the R-report carries no report of ours
  // (a grid contest, the 77-bit modes).
  bool sent_enough_for_r_report(QsoHistory::Status lastTx, bool gridContest, QString const &mode);
  // The CQ's direction as recorded: in a contest, CQ WW (and CQ YB in one
  // that calls so) is a plain CQ.
  QString cq_direction(contest_rules::Rules const &rules, QString const &direction);
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_STATION_SYNC_RULES_H
#define KOVA_MAINWINDOW_STATION_STATION_SYNC_RULES_H

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Keeping the program clock in step with the stations heard: a band-average
// base part and a station part that makes one station's DT 0. A new offset
// is only a target; the clock moves toward it at safe moments, in parts
// when a whole move would cut a period's audio or a transmission. Plain
// values: the window feeds events and carries out what step answers.
namespace station_sync
{
  // What was last heard of one station.
  struct Heard
  {
    double dt {0.0};      // s, the DT of his line
    double offset {0.0};  // s, the clock's offset for that period
    qint64 ms {0};        // system time the line was read
    bool valid {false};
  };

  // The newest line of each station by base call.
  class Book
  {
  public:
    // Stations kept before the stale ones are dropped.
    static constexpr int limit {4000};

    void hear(QString const &call, double dt, double offset, qint64 ms);
    void prune(qint64 nowMs);
    // His line of the last two minutes; invalid when there is none.
    Heard newest(QString const &call, qint64 nowMs) const;
    int size() const { return m_heard.size(); }

  private:
    QHash<QString, Heard> m_heard;
    int m_pruneAbove {limit};
  };

  // The clock's offset for each of the last eight periods handed to the
  // decoder, oldest first.
  class PeriodOffsets
  {
  public:
    void set(int period, double offset);
    // The offset of that period, or fallback when none is kept.
    double offsetOf(int period, double fallback) const;
    QList<QPair<int, double>> const &pairs() const { return m_pairs; }

  private:
    QList<QPair<int, double>> m_pairs;
  };

  struct Run
  {
    QString call;  // base call synced to; empty when no station sync
    QString band;
    QString mode;
    double appliedBase {0.0};
    double appliedStation {0.0};
    bool pending {false};
    double targetBase {0.0};
    double targetStation {0.0};

    bool active() const { return !call.isEmpty(); }
  };

  enum class Why
  {
    rightClick = 0,
    anotherDxCall = 1,
    qsoLogged = 2,
    anotherBand = 3,
    anotherMode = 4
  };
  char const *why_text(Why why);

  enum EventKind
  {
    request = 0,
    averageArmed = 1,
    averageResult = 2,
    rightClick = 3,
    contextChanged = 4,
    logged = 5,
    safeMoment = 6
  };

  struct Event
  {
    int kind {request};
    QString call;
    QString band;
    QString mode;
    Heard heard;
    double averageDt {0.0};
    bool decodeStarted {false};
    qint64 posInPeriod {0};
    bool transmitting {false};
    bool txPlanned {false};
    qint64 sinceOwnTx {0};
    qint64 periodMs {15000};
    qint64 txMs {13640};
    qint64 marginMs {500};
    bool live {true};
  };

  enum Status
  {
    noStatus = 0,
    syncing = 1,
    noDxCall = 2,
    noRecentDecode = 3,
    notFT8 = 4,
    stationSyncActive = 5,
    ended = 6
  };

  struct Do
  {
    bool apply {false};
    double base {0.0};
    double station {0.0};
    qint64 movedMs {0};
    bool uncheckSync {false};
    bool disableSync {false};
    bool paint {false};
    int status {noStatus};
    Why why {Why::rightClick};
    QString call;
    double stationPart {0.0};
    QStringList lines;
  };

  Do step(Run &run, Event const &event);

  namespace detail
  {
    Do end(Run &run, Why why);
  }
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_FEED_CALLS_H
#define KOVA_MAPS_FEED_CALLS_H

#include <map>
#include <string>

#include <QString>
#include <QtGlobal>

// Nonstandard calls from the reception feed, for the decoder: a compound or
// unusual call often travels only as a 22-bit hash, which the decoder can
// resolve only from a list. While the reception map is open the feed's
// reports carry many such calls in full; a call confirmed by two different
// receivers is kept with the day it was last reported, for 30 days, in
// "compound_calls_feed.txt" (read by the message coding after its own
// "compound_calls.txt"). The feed is the internet: only calls that pass
// hashedCall enter, the candidates are bounded at 4000 and the file at
// 5000 calls, the most recent first. GUI thread only.
namespace feed_calls
{
  constexpr int max_candidates = 4000;
  constexpr int max_file_calls = 5000;
  constexpr int keep_days = 30;

  // 3 to 11 characters of A-Z, 0-9 and "/", not of the standard shape
  // (one or two characters, a digit, at most three letters; "/P" and "/R"
  // allowed), or of that shape with another "/" part.
  bool hashedCall(std::string const &call);

  // A UTC date as year*10000 + month*100 + day.
  qint32 utcDay(qint64 secondsSinceEpoch);
  bool validDay(qint32 day);
  // Calendar days from day to today (negative for a future day).
  qint64 age(qint32 day, qint32 today);

  struct Collector
  {
    std::map<std::string, qint32> calls;            // confirmed, with the day last reported
    std::map<std::string, std::string> candidates;  // one receiver so far

    bool note(std::string sender, std::string receiver, qint32 day);
    void load(std::string const &text, qint32 today);
    bool expire(qint32 today);
    std::string text() const;
  };

  // The collector with its file, as the reception map keeps them: notes
  // reports, writes the file at most once a minute while they flow, and on
  // a forced write (the window closing) writes whatever changed at once, so
  // no call of the last seconds is lost.
  class Store
  {
  public:
    // Empties the collector and loads the file at path, if it opens.
    void setPath(QString const &path, qint64 nowSecs);
    // For a report the board accepted; the own call's reports are skipped.
    void note(QString const &sender, QString const &receiver, QString const &ownCall,
              qint64 nowSecs);
    void write(bool force, qint64 nowSecs);

    Collector const &collector() const { return m_collector; }
    QString const &path() const { return m_path; }
    bool dirty() const { return m_dirty; }

  private:
    Collector m_collector;
    QString m_path;
    bool m_dirty {false};
    bool m_seen {false};
    qint64 m_lastWrite {-1};
  };
}

#endif

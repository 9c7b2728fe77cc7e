// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CONTEST_CONTEST_SCORE_H
#define KOVA_CONTEST_CONTEST_SCORE_H

#include <vector>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "contest/contest_qso.h"
#include "contest/contest_rules.h"

// The score of a contest log. Country data sit above this library, so the
// functions that need them take any type with `find(call)` (the country
// record) and `contestMembers().contains(call)`.
namespace contest_score
{
  struct Score
  {
    int multipliers {0};
    int points {0};
    bool multiplied {false};  // the claim is multipliers x points, else points alone
  };

  // The QSOs that count, in input order: the first of each call and band
  // (both in any case); without_grid false also drops QSOs without a
  // 4-character grid.
  QList<Qso> counted(QList<Qso> const &qsos, bool without_grid);

  // The key that tells repeats apart: the call in upper case and the band
  // in lower case ("20M" and "20m" are one band in hand-edited logs).
  QString duplicate_key(Qso const &qso);

  // "12M x 34P = 408", or "34P" when not multiplied.
  QString text(Score const &score);

  // Sums points_of(qso) over the counted QSOs and counts the distinct
  // multiplier keys, each key taken per band.
  template <class PointsOf, class KeysOf>
  Score sum_by_call(QList<Qso> const &qsos, PointsOf points_of, KeysOf keys_of)
  {
    Score score;
    QSet<QString> keys;
    for (auto const &qso : counted(qsos, false)) {
      score.points += points_of(qso);
      for (auto const &key : keys_of(qso)) {
        keys.insert(key + QLatin1Char(' ') + qso.band.toLower());
      }
    }
    score.multipliers = keys.size();
    score.multiplied = true;
    return score;
  }

  // Distance scoring: points by the distance between 4-character squares,
  // multipliers by grid field and band.
  Score distance_score(contest_rules::Rules const &rules, int activity, QList<Qso> const &qsos,
                       QString const &my_grid);
}

namespace contest_qso
{
  // The prefix a call counts for as a prefix multiplier.
  QString wpx_prefix(QString const &call);

  template <class Countries>
  int ybdxpi_points_of(Countries const &countries, QString const &call, QString const &my_call)
  {
    return ybdxpi_points(countries.contestMembers().contains(call), countries.find(my_call),
                         countries.find(call));
  }

  template <class Countries>
  contest_score::Score ybdxpi_score(QList<contest_score::Qso> const &qsos,
                                    Countries const &countries, QString const &my_call)
  {
    // The score is asked for after every logged QSO: each call is looked
    // up once, and the own call once for the whole log.
    QString const mine = countries.find(my_call);
    contest_score::Score score;
    QSet<QString> keys;
    for (auto const &qso : contest_score::counted(qsos, false)) {
      QString const theirs = countries.find(qso.call);
      score.points += ybdxpi_points(countries.contestMembers().contains(qso.call), mine, theirs);
      QString const band = QLatin1Char(' ') + qso.band.toLower();
      auto const prefix = wpx_prefix(qso.call);
      if (!prefix.isEmpty()) {
        keys.insert(QStringLiteral("P ") + prefix + band);
      }
      auto const country = country_key(theirs);
      if (!country.isEmpty()) {
        keys.insert(QStringLiteral("C ") + country + band);
      }
    }
    score.multipliers = keys.size();
    score.multiplied = true;
    return score;
  }
}

// The score of a contest log under the rules of the selected activity.
template <class Countries>
contest_score::Score contest_log_score(contest_rules::Rules const &rules, int activity,
                                       QList<contest_score::Qso> const &qsos,
                                       Countries const &countries, QString const &my_call,
                                       QString const &my_grid)
{
  if (rules.member_country_points) {
    return contest_qso::ybdxpi_score(qsos, countries, my_call);
  }
  return contest_score::distance_score(rules, activity, qsos, my_grid);
}

namespace contest_score
{
  // What a counted QSO adds to the score: its points and its multiplier
  // keys, the band already in each key.
  struct Share
  {
    int points {0};
    QStringList keys;
  };

  // The score of a log kept from one call to the next, for a window that
  // asks again after every logged QSO. Each call compares the log with the
  // one scored before and takes back and scores again only the QSOs from
  // the first one that differs: a QSO logged at the end costs one step, an
  // edited one the QSOs from it on. Which QSOs count is decided as counted()
  // decides it, the first of each call and band in list order.
  class Tally
  {
  public:
    // share_of(qso) gives what a counted QSO adds; it must give the same
    // for the same QSO until clear() is called.
    template <class ShareOf>
    Score score(QList<Qso> const &qsos, bool without_grid, bool multiplied, ShareOf share_of)
    {
      if (without_grid != m_withoutGrid) {
        clear();
        m_withoutGrid = without_grid;
      }
      for (int i = rewind(qsos); i < qsos.size(); ++i) {
        auto const &qso = qsos.at(i);
        Entry entry;
        if (m_withoutGrid || qso.grid.size() >= 4) {
          entry.duplicate = duplicate_key(qso);
          if (!m_seen.contains(entry.duplicate)) {
            entry.counted = true;
            entry.share = share_of(qso);
            take(entry);
          }
        }
        m_entries.push_back(std::move(entry));
      }
      m_qsos = qsos;
      Score score;
      score.points = m_points;
      score.multipliers = m_keys.size();
      score.multiplied = multiplied;
      return score;
    }

    // Forgets the log: the next call scores it whole.
    void clear();

  private:
    struct Entry
    {
      QString duplicate;  // empty for a QSO dropped for its grid
      bool counted {false};
      Share share;
    };

    // Takes back the QSOs past the part of the log that is unchanged, last
    // first, and returns the length of that part.
    int rewind(QList<Qso> const &qsos);
    void take(Entry const &entry);

    QList<Qso> m_qsos;  // the log as last scored, shared with the caller's
    std::vector<Entry> m_entries;
    QSet<QString> m_seen;        // duplicate keys of the counted QSOs
    QHash<QString, int> m_keys;  // multiplier key: counted QSOs holding it
    int m_points {0};
    bool m_withoutGrid {false};
  };

  // The score of the contest log the window shows: contest_log_score()'s
  // answer, reached through a Tally, with each call's country looked up
  // once. Anything the score depends on beside the QSOs (rules, activity,
  // own call and grid, which country data) scores the log whole when it
  // changes; country data reloaded in place need forget().
  class Running
  {
  public:
    template <class Countries>
    Score score(contest_rules::Rules const &rules, int activity, QList<Qso> const &qsos,
                Countries const &countries, QString const &my_call, QString const &my_grid)
    {
      Context const context {rules.member_country_points,
                             rules.grid_optional,
                             rules.field_multipliers,
                             activity,
                             my_call,
                             my_grid,
                             &countries};
      if (!(context == m_context)) {
        forget();
        m_context = context;
        if (rules.member_country_points) {
          m_mine = countries.find(my_call);
        }
      }
      if (rules.member_country_points) {
        return m_tally.score(qsos, false, true, [&](Qso const &qso) {
          auto call = m_calls.constFind(qso.call);
          if (call == m_calls.constEnd()) {
            QString const theirs = countries.find(qso.call);
            CallShare share;
            share.points = contest_qso::ybdxpi_points(countries.contestMembers().contains(qso.call),
                                                      m_mine, theirs);
            share.prefix = contest_qso::wpx_prefix(qso.call);
            share.country = contest_qso::country_key(theirs);
            call = m_calls.insert(qso.call, share);
          }
          return ybdxpi_share(*call, qso.band);
        });
      }
      return m_tally.score(qsos, rules.grid_optional, rules.field_multipliers,
                           [&](Qso const &qso) { return distance_share(activity, qso, my_grid); });
    }

    // The country data changed where they stand: every call is looked up
    // again and the log scored whole.
    void forget();

  private:
    struct Context
    {
      bool member_country_points {false};
      bool grid_optional {false};
      bool field_multipliers {false};
      int activity {-1};
      QString my_call;
      QString my_grid;
      void const *countries {nullptr};
      bool operator==(Context const &other) const;
    };
    struct CallShare
    {
      int points {0};
      QString prefix;
      QString country;
    };

    static Share ybdxpi_share(CallShare const &call, QString const &band);
    static Share distance_share(int activity, Qso const &qso, QString const &my_grid);

    Tally m_tally;
    Context m_context;
    QString m_mine;
    QHash<QString, CallShare> m_calls;
  };
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CONTEST_CONTEST_SCORE_H
#define KOVA_CONTEST_CONTEST_SCORE_H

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
  // The text before the first comma of a country record, trimmed.
  QString continent_of(QString const &record);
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

#endif

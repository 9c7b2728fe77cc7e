// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/contest_score.h"

#include "core/radio.h"

namespace contest_score
{
  QList<Qso> counted(QList<Qso> const &qsos, bool without_grid)
  {
    QList<Qso> result;
    QSet<QString> seen;
    for (auto const &qso : qsos) {
      if (!without_grid && qso.grid.size() < 4) {
        continue;
      }
      // Hand-edited logs write "20M" as readily as "20m"; both are one band.
      auto const key = qso.call.toUpper() + QLatin1Char(' ') + qso.band.toLower();
      if (seen.contains(key)) {
        continue;
      }
      seen.insert(key);
      result << qso;
    }
    return result;
  }

  QString text(Score const &score)
  {
    if (score.multiplied) {
      return QStringLiteral("%1M x %2P = %3")
          .arg(score.multipliers)
          .arg(score.points)
          .arg(qint64 {score.multipliers} * score.points);
    }
    return QStringLiteral("%1P").arg(score.points);
  }

  Score distance_score(contest_rules::Rules const &rules, int activity, QList<Qso> const &qsos,
                       QString const &my_grid)
  {
    Score score;
    QSet<QString> fields;
    for (auto const &qso : counted(qsos, rules.grid_optional)) {
      const bool hasGrid = qso.grid.size() >= 4;
      const int km = hasGrid ? contest_rules::grid_distance_km(my_grid, qso.grid, true) : -1;
      score.points += contest_rules::contest_points(activity, km);
      if (hasGrid) {
        fields.insert(qso.grid.left(2).toUpper() + qso.band.toLower());
      }
    }
    score.multipliers = fields.size();
    score.multiplied = rules.field_multipliers;
    return score;
  }
}

namespace contest_qso
{
  QString continent_of(QString const &record)
  {
    return record.section(QLatin1Char(','), 0, 0).trimmed();
  }

  QString wpx_prefix(QString const &call)
  {
    return Radio::striped_prefix(Radio::effective_prefix(call));
  }
}

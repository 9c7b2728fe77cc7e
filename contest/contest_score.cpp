// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/contest_score.h"

#include <algorithm>

#include "core/radio.h"

namespace contest_score
{
  // Keeps the first QSO of each duplicate_key in input order. The grid test runs before the
  // duplicate test, so a QSO dropped for its grid never claims the key. For example, "K1ABC 20m"
  // without a grid followed by "K1ABC 20m" with "FN42" counts only the second one.
  QList<Qso> counted(QList<Qso> const &qsos, bool without_grid)
  {
    QList<Qso> result;
    QSet<QString> seen;
    for (auto const &qso : qsos) {
      if (!without_grid && qso.grid.size() < 4) {
        continue;
      }
      auto const key = duplicate_key(qso);
      if (seen.contains(key)) {
        continue;
      }
      seen.insert(key);
      result << qso;
    }
    return result;
  }

  QString duplicate_key(Qso const &qso)
  {
    // Hand-edited logs write "20M" as readily as "20m"; both are one band.
    return qso.call.toUpper() + QLatin1Char(' ') + qso.band.toLower();
  }

  // The product is taken in qint64, so two large int counts cannot overflow int before they are
  // formatted.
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

  // When rules.grid_optional lets a QSO without a 4-character grid count, it still earns
  // contest_points for km -1 but adds no field. The field key is the first two grid letters in
  // upper case joined directly to the band in lower case, with no separator: grid "jo62" on "2M"
  // gives "JO2m".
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
    // Multipliers are counted even when field_multipliers is false; only text() and the claim
    // ignore them then.
    score.multipliers = fields.size();
    score.multiplied = rules.field_multipliers;
    return score;
  }
}

namespace contest_score
{
  // m_withoutGrid is left as it is; score() sets it right after clearing.
  void Tally::clear()
  {
    m_qsos.clear();
    m_entries.clear();
    m_seen.clear();
    m_keys.clear();
    m_points = 0;
  }

  // A kept element is first matched by address, which is cheap when the lists share data.
  // Otherwise it is matched by call, band and grid, the only fields compared. With 5 QSOs kept and
  // the same 5 plus one new, same is 5 and nothing is taken back. If QSO 2 was edited, same is 2
  // and entries 4, 3 and 2 are undone.
  int Tally::rewind(QList<Qso> const &qsos)
  {
    int const common = std::min(qsos.size(), m_qsos.size());
    int same = 0;
    // A log handed back unchanged shares its elements with the copy kept.
    while (same < common &&
           (&qsos.at(same) == &m_qsos.at(same) || (qsos.at(same).call == m_qsos.at(same).call &&
                                                   qsos.at(same).band == m_qsos.at(same).band &&
                                                   qsos.at(same).grid == m_qsos.at(same).grid))) {
      ++same;
    }
    // Taken back last first, each counted QSO is the first of its key
    // among those still held: its key is free again for a later one.
    while (static_cast<int>(m_entries.size()) > same) {
      Entry const &entry = m_entries.back();
      if (entry.counted) {
        m_seen.remove(entry.duplicate);
        m_points -= entry.share.points;
        for (auto const &key : entry.share.keys) {
          auto held = m_keys.find(key);
          // The key is dropped at zero, so m_keys.size() stays the number of distinct multipliers
          // still held.
          if (held != m_keys.end() && --*held <= 0) {
            m_keys.erase(held);
          }
        }
      }
      m_entries.pop_back();
    }
    return same;
  }

  // Keys are reference-counted, so a multiplier shared by several QSOs stays until the last of
  // them is taken back.
  void Tally::take(Entry const &entry)
  {
    m_seen.insert(entry.duplicate);
    m_points += entry.share.points;
    for (auto const &key : entry.share.keys) {
      ++m_keys[key];
    }
  }

  // Country data are compared by address only. Data reloaded in the same object therefore compare
  // equal, which is why forget() exists.
  bool Running::Context::operator==(Context const &other) const
  {
    return member_country_points == other.member_country_points &&
           grid_optional == other.grid_optional && field_multipliers == other.field_multipliers &&
           activity == other.activity && my_call == other.my_call && my_grid == other.my_grid &&
           countries == other.countries;
  }

  // The default Context has a null countries pointer and activity -1, so the next score() sees a
  // change and looks up the own call again.
  void Running::forget()
  {
    m_tally.clear();
    m_context = Context {};
    m_mine.clear();
    m_calls.clear();
  }

  // These keys have the same shape as the ones ybdxpi_score builds, so both count the same
  // multipliers. For example, prefix "K1" on "20M" gives "P K1 20m". An empty prefix or country
  // adds no key.
  Share Running::ybdxpi_share(CallShare const &call, QString const &band)
  {
    Share share;
    share.points = call.points;
    QString const onBand = QLatin1Char(' ') + band.toLower();
    if (!call.prefix.isEmpty()) {
      share.keys << QStringLiteral("P ") + call.prefix + onBand;
    }
    if (!call.country.isEmpty()) {
      share.keys << QStringLiteral("C ") + call.country + onBand;
    }
    return share;
  }

  Share Running::distance_share(int activity, Qso const &qso, QString const &my_grid)
  {
    Share share;
    bool const hasGrid = qso.grid.size() >= 4;
    int const km = hasGrid ? contest_rules::grid_distance_km(my_grid, qso.grid, true) : -1;
    share.points = contest_rules::contest_points(activity, km);
    if (hasGrid) {
      share.keys << qso.grid.left(2).toUpper() + qso.band.toLower();
    }
    return share;
  }
}

namespace contest_qso
{
  QString wpx_prefix(QString const &call)
  {
    return Radio::striped_prefix(Radio::effective_prefix(call));
  }
}

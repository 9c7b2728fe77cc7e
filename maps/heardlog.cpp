// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/heardlog.h"

#include <algorithm>

#include "maps/map_geometry.h"
#include "widgets/tracespots.h"

// Upper-cases by shifting the code unit of each ASCII a to z only, so letters outside ASCII stay
// exactly as given. The board and the log both key their maps on this form, so "k1abc" and "K1ABC"
// land on the same entry.
QString reception_spots::detail::upper(QString text)
{
  for (QChar &c : text)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
      c = QChar(c.unicode() - 'a' + 'A');
  return text;
}

bool reception_spots::detail::usableCall(QString const &call)
{
  // The length is checked before any character is scanned. Lower case passes here because callers
  // upper-case the call only after this test.
  if (call.isEmpty() || call.size() > 20)
    return false;
  for (QChar const c : call) {
    ushort const u = c.unicode();
    bool const ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                    u == '-' || u == '.' || u == '/';
    if (!ok)
      return false;
  }
  return true;
}

bool reception_spots::placed(QString const &locator)
{
  // Non-ASCII text never converts into a locator the map accepts.
  return world_map::place(locator.toStdString()).valid &&
         detail::upper(locator.left(4)) != QLatin1String("AA00");
}

bool reception_spots::messageGrid(QString const &word)
{
  // "RR73" has the shape of a 4-character locator (R is the last of the 18 field letters, then two
  // digits), so placed alone would accept it as a square in the far north-east.
  return placed(word) && detail::upper(word) != QLatin1String("RR73");
}

reception_spots::LineSender reception_spots::line(QString const &message)
{
  LineSender out;
  out.call = QString::fromStdString(trace_spots::sender(message.toStdString()));
  // Without a sender the result has an empty call and an empty grid.
  if (out.call.isEmpty())
    return out;
  std::vector<std::string> const words = trace_spots::detail::words(message.toStdString());
  QString const bracketed = QLatin1Char('<') + out.call + QLatin1Char('>');
  // Scans the words from the last one backwards, so only the last word equal to the call, bare or
  // in angle brackets, counts. The word after it is tested as a grid, stepping over one "R" first:
  // for the words "K1ABC R FN42" with sender K1ABC, the grid is FN42.
  for (int i = static_cast<int>(words.size()) - 1; i >= 0; --i) {
    QString const word = QString::fromStdString(words[static_cast<std::size_t>(i)]);
    if (word != out.call && word != bracketed)
      continue;
    std::size_t next = static_cast<std::size_t>(i) + 1;
    if (next < words.size() && words[next] == "R")
      ++next;
    if (next < words.size()) {
      QString const grid = QString::fromStdString(words[next]);
      if (messageGrid(grid))
        out.grid = grid;
    }
    // The search stops at that last match even when no grid follows it, so an earlier occurrence
    // of the call is never examined.
    break;
  }
  return out;
}

QString reception_spots::HeardLog::key(QString const &band, QString const &mode)
{
  // Both parts are upper-cased, so "20m" with "ft8" and "20M" with "FT8" share the key "20M/FT8".
  return detail::upper(band) + QLatin1Char('/') + detail::upper(mode);
}

void reception_spots::HeardLog::hear(QString const &rawCall, QString const &band,
                                     QString const &mode, QString const &grid, qint64 time,
                                     qint32 snr, qint64 frequency)
{
  // Unusable input is dropped silently. The call is upper-cased only after it has been validated.
  if (!detail::usableCall(rawCall) || band.isEmpty() || mode.isEmpty())
    return;
  QString const call = detail::upper(rawCall);
  // The grid is kept per call across all bands and modes. A decode older than the stored one never
  // overwrites it; an equal time lets the later call win.
  if (messageGrid(grid)) {
    Grid &g = m_grids[call];
    if (time >= g.time) {
      g.locator = grid;
      g.time = time;
    }
  }
  Entry &e = m_entries[key(band, mode)][call];
  // Newest-wins in the same way as for the grid, so decodes that arrive out of order keep the
  // latest values.
  if (time >= e.time) {
    e.time = time;
    e.snr = snr;
    e.frequency = frequency;
  }
}

void reception_spots::HeardLog::prune(qint64 now)
{
  // Ages are strict: at now = 10000 an entry from 8200 (age 1800) stays and one from 8199 goes.
  // Band and mode groups that become empty are erased as well, so heard finds no group for them.
  for (auto group = m_entries.begin(); group != m_entries.end();) {
    auto &calls = group->second;
    for (auto it = calls.begin(); it != calls.end();)
      it = now - it->second.time > decode_life_s ? calls.erase(it) : std::next(it);
    group = calls.empty() ? m_entries.erase(group) : std::next(group);
  }
  for (auto it = m_grids.begin(); it != m_grids.end();)
    it = now - it->second.time > grid_life_s ? m_grids.erase(it) : std::next(it);
}

QList<reception_spots::Heard> reception_spots::HeardLog::heard(QString const &band,
                                                               QString const &mode, qint64 now,
                                                               qint64 window) const
{
  QList<Heard> out;
  auto const group = m_entries.find(key(band, mode));
  if (group == m_entries.end())
    return out;
  for (auto const &[call, entry] : group->second) {
    // Decodes more than 120 s in the future, or older than the window, are left out. The grid is
    // checked against its own life here as well, because prune may not have run since it expired.
    if (entry.time > now + 120 || now - entry.time > window)
      continue;
    Heard h {call, {}, entry.time, entry.snr, entry.frequency};
    auto const grid = m_grids.find(call);
    if (grid != m_grids.end() && now - grid->second.time <= grid_life_s)
      h.locator = grid->second.locator;
    out << h;
  }
  // The map yields calls in key order. The sort then orders by time, with ties broken by call.
  std::stable_sort(out.begin(), out.end(), [](Heard const &a, Heard const &b) {
    return a.time != b.time ? a.time < b.time : a.call < b.call;
  });
  return out;
}

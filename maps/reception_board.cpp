// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/reception_board.h"

#include <algorithm>

#include "maps/heardlog.h"
#include "maps/map_geometry.h"

namespace
{
  using reception_spots::detail::upper;
  using reception_spots::detail::usableCall;

  world_map::Place where(QString const &locator)
  {
    return world_map::place(locator.toStdString());
  }

  int rank(reception_spots::Station const &s)
  {
    // A station that hears us both ways ranks 3 and one that only hears us ranks 2. Heard ranks 1
    // and every other kind ranks 0. The ascending sort puts the higher ranks last.
    if (s.kind == reception_spots::Station::HearsUs)
      return s.bothWays ? 3 : 2;
    return s.kind == reception_spots::Station::Heard ? 1 : 0;
  }

  qint64 sortTime(reception_spots::Station const &s)
  {
    // Reporters all get 0, so among themselves they fall back to call order.
    if (s.kind == reception_spots::Station::Heard)
      return s.heardTime;
    return s.kind == reception_spots::Station::HearsUs ? s.hearsUsTime : 0;
  }
}

bool reception_spots::sound(Spot const &spot, QString const &band, QString const &mode, qint64 now)
{
  // The board's "2190m" is compared as "2200m", and every comparison ignores ASCII case. A spot
  // also needs a receiver locator the map can place, a frequency of 1 to 999999999999, a report of
  // -60 to 99 when one is present, and a time no more than 120 s ahead of now and no more than
  // 1800 s old.
  QString const boardBand = band == QLatin1String("2190m") ? QStringLiteral("2200m") : band;
  return upper(spot.band) == upper(boardBand) && upper(spot.mode) == upper(mode) &&
         usableCall(spot.senderCall) && usableCall(spot.receiverCall) &&
         placed(spot.receiverLocator) && spot.frequency >= 1 && spot.frequency <= 999999999999LL &&
         (!spot.hasReport || (spot.report >= -60 && spot.report <= 99)) && spot.time <= now + 120 &&
         spot.time >= now - 1800;
}

bool reception_spots::refines(QString const &a, QString const &b)
{
  // "FN42mm" refines "FN42" in either case. An empty b is never refined, and a locator of equal
  // length never refines.
  return !b.isEmpty() && a.size() > b.size() && placed(a) && upper(a).startsWith(upper(b));
}

bool reception_spots::Board::setStation(QString const &rawCall, QString const &band,
                                        QString const &mode)
{
  QString const call = upper(rawCall);
  // Setting the same call, band and mode keeps all data and returns false. Any change clears every
  // map because each held spot belongs to the old station and band. The window is not reset.
  if (call == m_call && band == m_band && mode == m_mode)
    return false;
  m_call = call;
  m_band = band;
  m_mode = mode;
  m_reporters.clear();
  m_hearing.clear();
  m_transmits.clear();
  m_infos.clear();
  m_asked.clear();
  return true;
}

bool reception_spots::Board::addSpot(Spot const &spot, qint64 now)
{
  if (!sound(spot, m_band, m_mode, now))
    return false;
  QString const rx = upper(spot.receiverCall);
  QString const tx = upper(spot.senderCall);
  // Every accepted spot records when and where its sender transmits, even when our own station is
  // the receiver.
  Transmit &transmit = m_transmits[tx];
  if (spot.time >= transmit.time) {
    transmit.time = spot.time;
    transmit.frequency = spot.frequency;
  }
  // Spots our own station received never make it a reporter. They still count as accepted.
  if (!m_call.isEmpty() && rx == m_call)
    return true;
  Reporter &reporter = m_reporters[rx];
  if (spot.time >= reporter.time) {
    reporter.time = spot.time;
    reporter.locator = spot.receiverLocator;
  }
  // Only spots whose sender is our call show who hears us.
  if (!m_call.isEmpty() && tx == m_call) {
    Hearing &hearing = m_hearing[rx];
    if (spot.time >= hearing.time) {
      hearing.time = spot.time;
      hearing.hasReport = spot.hasReport;
      hearing.report = spot.report;
      hearing.frequency = spot.frequency;
    }
  }
  return true;
}

QStringList reception_spots::Board::prune(qint64 now)
{
  // Ages are strict, as in the log. Infos and asked marks survive only while their reporter does.
  // The calls whose asked mark is dropped are returned.
  auto const old = [now](auto const &entry) { return now - entry.second.time > life_s; };
  for (auto it = m_reporters.begin(); it != m_reporters.end();)
    it = old(*it) ? m_reporters.erase(it) : std::next(it);
  for (auto it = m_hearing.begin(); it != m_hearing.end();)
    it = old(*it) ? m_hearing.erase(it) : std::next(it);
  for (auto it = m_transmits.begin(); it != m_transmits.end();)
    it = old(*it) ? m_transmits.erase(it) : std::next(it);
  for (auto it = m_infos.begin(); it != m_infos.end();)
    it = m_reporters.count(it->first) ? std::next(it) : m_infos.erase(it);
  QStringList gone;
  for (auto it = m_asked.begin(); it != m_asked.end();) {
    if (m_reporters.count(it->first)) {
      ++it;
    } else {
      gone << it->first;
      it = m_asked.erase(it);
    }
  }
  return gone;
}

QVector<reception_spots::Station> reception_spots::Board::stations(HeardLog const &log,
                                                                   Lookup const &lookup, qint64 now,
                                                                   Counts *counts) const
{
  // Only age is tested, so a time in the future passes.
  auto const within = [this, now](qint64 time) { return now - time <= m_window; };
  std::map<QString, Station> merged;
  Counts c;

  // Reporters come first and are counted before any other kind is merged in.
  for (auto const &[call, reporter] : m_reporters) {
    if (!within(reporter.time))
      continue;
    world_map::Place const p = where(reporter.locator);
    if (!p.valid)
      continue;
    Station &s = merged[call];
    s.call = call;
    s.kind = Station::Reporter;
    s.locator = reporter.locator;
    s.latitude = p.latitude;
    s.longitude = p.longitude;
  }
  c.reporting = static_cast<qint32>(merged.size());

  for (auto const &[call, hearing] : m_hearing) {
    if (!within(hearing.time))
      continue;
    auto const it = merged.find(call);
    // Hearing is recorded only for a reporter already placed within the window.
    if (it == merged.end())
      continue;
    Station &s = it->second;
    s.kind = Station::HearsUs;
    s.hearsUs = true;
    s.hearsUsTime = hearing.time;
    s.hasReport = hearing.hasReport;
    s.report = hearing.report;
    s.hearsUsFrequency = hearing.frequency;
    ++c.heardBy;
  }

  auto const setHeard = [](Station &s, Heard const &h) {
    s.heardByUs = true;
    s.heardTime = h.time;
    s.heardSnr = h.snr;
    s.heardFrequency = h.frequency;
  };
  for (Heard const &h : log.heard(m_band, m_mode, now, m_window)) {
    if (h.call == m_call)
      continue;
    ++c.hears;
    auto const it = merged.find(h.call);
    // A decode of a station that hears us makes it two-way and keeps the reporter's locator. The
    // decode still counts as on the map.
    if (it != merged.end() && it->second.kind == Station::HearsUs) {
      it->second.bothWays = true;
      ++c.bothWays;
      ++c.hearsOnMap;
      setHeard(it->second, h);
      continue;
    }
    // The grid comes from the decoded message, else from the lookup. A station already on the map
    // keeps its locator when it is a longer locator starting with the new grid. The kind becomes
    // Heard even for a Reporter.
    QString grid = h.locator;
    if (!placed(grid) && lookup)
      grid = lookup(h.call);
    if (placed(grid)) {
      Station &s = merged[h.call];
      s.call = h.call;
      s.kind = Station::Heard;
      if (!refines(s.locator, grid)) {
        world_map::Place const p = where(grid);
        s.locator = grid;
        s.latitude = p.latitude;
        s.longitude = p.longitude;
      }
      ++c.hearsOnMap;
      setHeard(s, h);
    } else if (it != merged.end()) {
      setHeard(it->second, h);
    }
  }

  QVector<Station> out;
  out.reserve(static_cast<int>(merged.size()));
  for (auto &[call, s] : merged) {
    auto const tx = m_transmits.find(call);
    if (tx != m_transmits.end() && within(tx->second.time)) {
      s.hasTx = true;
      s.txFrequency = tx->second.frequency;
      s.txTime = tx->second.time;
    }
    // A decode at least as new as the transmit spot supplies the station's transmit frequency and
    // time.
    if (s.heardByUs && (!s.hasTx || s.heardTime >= s.txTime)) {
      s.hasTx = true;
      s.txFrequency = s.heardFrequency;
      s.txTime = s.heardTime;
    }
    auto const info = m_infos.find(call);
    if (info != m_infos.end()) {
      s.hasInfo = true;
      s.decoder = info->second.decoder;
      s.antenna = info->second.antenna;
    }
    out.append(Station(s));
  }
  std::sort(out.begin(), out.end(), [](Station const &a, Station const &b) {
    if (rank(a) != rank(b))
      return rank(a) < rank(b);
    if (sortTime(a) != sortTime(b))
      return sortTime(a) < sortTime(b);
    return a.call < b.call;
  });
  if (counts)
    *counts = c;
  return out;
}

QStringList reception_spots::Board::infoToAsk(qint64 now)
{
  QStringList out;
  for (auto const &[call, hearing] : m_hearing) {
    if (now - hearing.time > m_window)
      continue;
    // emplace succeeds only for a call not yet asked, so each call is returned once until prune or
    // setStation clears its mark.
    if (m_asked.emplace(call, true).second)
      out << call;
  }
  return out;
}

bool reception_spots::Board::infoWanted(QString const &rawCall)
{
  QString const call = upper(rawCall);
  // Only current reporters not yet asked qualify. The call is marked as asked before returning
  // true.
  if (!m_reporters.count(call) || m_asked.count(call))
    return false;
  m_asked.emplace(call, true);
  return true;
}

void reception_spots::Board::setInfo(QString const &call, Info const &info)
{
  // Keyed on the upper-cased call, like the reporters, so prune finds it and drops it once the
  // reporter has gone.
  m_infos[upper(call)] = info;
}

void reception_spots::Board::dropInfo(QString const &call)
{
  m_infos.erase(upper(call));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/feed_calls.h"

#include <algorithm>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "maps/logging.h"

namespace
{
  bool letter(char c)
  {
    return c >= 'A' && c <= 'Z';
  }

  bool digit(char c)
  {
    return c >= '0' && c <= '9';
  }

  std::string upper(std::string text)
  {
    for (char &c : text)
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    return text;
  }

  // Julian day number of a yyyymmdd day; it relies on C++ division truncating toward zero: for
  // January, a = (1 - 14) / 12 = -1. Only differences are used, so age(20240228, 20240301) is 2
  // across the leap day.
  qint64 julian(qint32 day)
  {
    qint64 const y = day / 10000;
    qint64 const m = (day / 100) % 100;
    qint64 const d = day % 100;
    qint64 const a = (m - 14) / 12;
    return (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
           (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
  }

  char const header[] =
      "# ZOVI_vozazed: nonstandard calls that two receivers or more reported to PSK Reporter "
      "while the\n"
      "# Reception map was open, kept 30 days - a 22-bit hash the decoder has not heard in full "
      "itself is\n"
      "# read from here, after its own list (compound_calls.txt). Call, day last reported. "
      "Deleting this\n"
      "# file is safe.\n";
}

bool feed_calls::hashedCall(std::string const &raw)
{
  // Only 3 to 11 characters of uppercase letters, digits and '/' qualify; note uppercases first,
  // but load passes file text as is, so lowercase lines there are dropped.
  if (raw.size() < 3 || raw.size() > 11)
    return false;
  for (char const c : raw)
    if (!letter(c) && !digit(c) && c != '/')
      return false;
  std::string call = raw;
  // A trailing /P or /R is dropped before the standard-form test, so K1ABC/P is judged as K1ABC.
  if (call.size() >= 2 && call[call.size() - 2] == '/' &&
      (call.back() == 'P' || call.back() == 'R'))
    call.resize(call.size() - 2);
  std::size_t d = 0;  // 1-based position of the last digit past the first character
  for (std::size_t i = 1; i < call.size(); ++i)
    if (digit(call[i]))
      d = i + 1;
  bool standard = false;
  // Standard form: the last digit past the first character is the second or third character, with
  // a letter before it and at most three letters after. K1ABC gives d 2, before 1, after 3, so it
  // is not hashed; 3DA0XYZ has its last digit fourth and is hashed.
  if (d == 2 || d == 3) {
    auto const before =
        std::count_if(call.begin(), call.begin() + static_cast<long>(d - 1), letter);
    auto const after = std::count_if(call.begin() + static_cast<long>(d), call.end(), letter);
    standard = before >= 1 && after <= 3;
  }
  // A call that still holds a '/' counts as hashed even in standard form, e.g. PJ4/K1ABC.
  return !standard || call.find('/') != std::string::npos;
}

qint32 feed_calls::utcDay(qint64 secondsSinceEpoch)
{
  QDate const date = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC).date();
  return date.year() * 10000 + date.month() * 100 + date.day();
}

bool feed_calls::validDay(qint32 day)
{
  int const month = (day / 100) % 100;
  int const dom = day % 100;
  // Only the month and day-of-month ranges are checked, not the month's length: 20240231 is
  // accepted.
  return day >= 19000101 && day <= 99991231 && month >= 1 && month <= 12 && dom >= 1 && dom <= 31;
}

qint64 feed_calls::age(qint32 day, qint32 today)
{
  return julian(today) - julian(day);
}

bool feed_calls::Collector::note(std::string sender, std::string receiver, qint32 day)
{
  sender = upper(std::move(sender));
  receiver = upper(std::move(receiver));
  // Returns true only when calls changed, which Store uses to mark the file for writing; a sender
  // reporting itself or an empty receiver is ignored.
  if (!validDay(day) || receiver.empty() || receiver == sender || !hashedCall(sender))
    return false;
  auto const known = calls.find(sender);
  if (known != calls.end()) {
    if (known->second < day) {
      known->second = day;
      return true;
    }
    return false;
  }
  auto const candidate = candidates.find(sender);
  // A first report parks the sender with its receiver; a report from a different receiver promotes
  // it to calls, while the same receiver again does not count.
  if (candidate != candidates.end()) {
    if (candidate->second == receiver)
      return false;
    candidates.erase(candidate);
    calls[sender] = day;
    return true;
  }
  // When the candidates reach max_candidates they are emptied whole, so unconfirmed senders stay
  // bounded and must be heard anew.
  if (candidates.size() > static_cast<std::size_t>(max_candidates - 1))
    candidates.clear();
  candidates.emplace(sender, receiver);
  return false;
}

void feed_calls::Collector::load(std::string const &text, qint32 today)
{
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Trailing blanks and CR go first, so a line with a blank always has a nonblank after it and
    // dayAt is never npos.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
      line.pop_back();
    std::size_t const first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#')
      continue;
    std::size_t const blank = line.find(' ', first);
    if (blank == std::string::npos)
      continue;
    std::string const call = line.substr(first, blank - first);
    std::size_t const dayAt = line.find_first_not_of(' ', blank);
    std::string const dayText = line.substr(dayAt);
    // Exactly eight digits, so stoi cannot overflow; duplicate lines keep the latest day.
    if (dayText.size() != 8 || !std::all_of(dayText.begin(), dayText.end(), digit))
      continue;
    qint32 const day = std::stoi(dayText);
    if (!validDay(day) || !hashedCall(call) || age(day, today) > keep_days)
      continue;
    auto const known = calls.find(call);
    if (known == calls.end() || known->second < day)
      calls[call] = day;
  }
}

bool feed_calls::Collector::expire(qint32 today)
{
  bool removed = false;
  for (auto it = calls.begin(); it != calls.end();) {
    // Same bound as load: a day more than keep_days old goes; a future day has negative age and
    // stays.
    if (age(it->second, today) >= keep_days + 1) {
      it = calls.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}

std::string feed_calls::Collector::text() const
{
  std::vector<std::pair<std::string, qint32>> pairs(calls.begin(), calls.end());
  // Newest first; only the newest max_file_calls are written.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](auto const &a, auto const &b) { return a.second > b.second; });
  if (pairs.size() > static_cast<std::size_t>(max_file_calls))
    pairs.resize(max_file_calls);
  std::string out = header;
  // 21 bytes per line: up to 11 characters of call, a space, 8 digits and a newline.
  out.reserve(out.size() + pairs.size() * 21);
  char day[16];
  for (auto const &[call, d] : pairs) {
    std::snprintf(day, sizeof day, "%08d", static_cast<int>(d));
    out += call;
    out += ' ';
    out += day;
    out += '\n';
  }
  return out;
}

void feed_calls::Store::setPath(QString const &path, qint64 nowSecs)
{
  // Everything is reset before reading, so an empty path or unreadable file leaves an empty
  // collector with m_seen false.
  m_path = path;
  m_collector = Collector {};
  m_dirty = false;
  m_seen = false;
  QFile file {path};
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
    return;
  // Bounded: the file holds 5000 lines of some 20 bytes.
  QByteArray const bytes = file.read(4 * 1024 * 1024);
  m_collector.load(bytes.toStdString(), utcDay(nowSecs));
  // m_seen records that the file existed, so write can tell a later deletion from a file never
  // made.
  m_seen = true;
}

void feed_calls::Store::note(QString const &sender, QString const &receiver, QString const &ownCall,
                             qint64 nowSecs)
{
  if (sender.compare(ownCall, Qt::CaseInsensitive) == 0)
    return;
  if (m_collector.note(sender.toStdString(), receiver.toStdString(), utcDay(nowSecs)))
    m_dirty = true;
}

void feed_calls::Store::write(bool force, qint64 nowSecs)
{
  if (m_path.isEmpty())
    return;
  if (m_seen && !QFileInfo::exists(m_path)) {
    // The operator deleted the file: start collecting afresh.
    m_collector = Collector {};
    m_dirty = false;
    m_seen = false;
  }
  if (!m_dirty)
    return;
  // A forced write (the window closing) never waits: the calls of the last
  // seconds would otherwise be lost.
  if (!force && m_lastWrite >= 0 && nowSecs - m_lastWrite < 60)
    return;
  // Stamped before writing, so a failed attempt also waits 60 s before the next unforced try;
  // m_dirty stays set for it.
  m_lastWrite = nowSecs;
  // Expiring first keeps the file within keep_days even when no newer reports arrived for old
  // calls.
  m_collector.expire(utcDay(nowSecs));
  std::string const text = m_collector.text();
  // QSaveFile replaces the target only on commit, so a failed write leaves the previous file in
  // place.
  QSaveFile file {m_path};
  if (!file.open(QIODevice::WriteOnly)) {
    qCWarning(lcMaps) << "cannot write" << m_path << file.errorString();
    return;
  }
  if (file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit()) {
    qCWarning(lcMaps) << "cannot write" << m_path << file.errorString();
    return;
  }
  m_dirty = false;
  m_seen = true;
}

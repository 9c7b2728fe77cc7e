// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/hop_list.h"

#include <algorithm>

// Returns plain untranslated C text for the caller to translate. Each listed refusal gets its own
// phrase.
char const *band_hopping::refusal_source(Refusal r)
{
  switch (r) {
  case Refusal::nothing_ticked:
    return "no frequency is ticked";
  case Refusal::no_rig_control:
    return "it needs rig control (CAT)";
  case Refusal::enable_tx:
    return "Enable Tx is on";
  case Refusal::transmitting:
    return "the station is transmitting";
  case Refusal::tuning:
    return "Tune is on";
  case Refusal::monitor_off:
    return "Monitor is off";
  case Refusal::decoding_file:
    return "a file is being decoded";
  case Refusal::hound_mode:
    return "Hound mode is on";
  case Refusal::contest:
    return "a contest is running";
  case Refusal::band_scheduler:
    return "the band scheduler is on";
  case Refusal::none:
    break;
  }
  return "";
}

// The tests run in their own order, which differs from both the enum numbers and the Gates fields.
// Transmitting and Tune are reported before Enable Tx, so a keyed station shows that reason even
// when Enable Tx is also on.
band_hopping::Refusal band_hopping::refusal(Gates const &g)
{
  if (!g.any_ticked)
    return Refusal::nothing_ticked;
  if (!g.rig_control)
    return Refusal::no_rig_control;
  if (g.transmitting)
    return Refusal::transmitting;
  if (g.tuning)
    return Refusal::tuning;
  if (g.enable_tx)
    return Refusal::enable_tx;
  if (g.decoding_file)
    return Refusal::decoding_file;
  // Monitor off is tested after file decoding, so a file decode with monitoring off reports the
  // decode.
  if (!g.monitoring)
    return Refusal::monitor_off;
  if (g.hound_mode)
    return Refusal::hound_mode;
  if (g.contest)
    return Refusal::contest;
  if (g.band_scheduler)
    return Refusal::band_scheduler;
  return Refusal::none;
}

// Builds a fresh list on each call. Its order fixes the column numbers that column() and before()
// sort by.
QStringList band_hopping::modes()
{
  return {QStringLiteral("FT8"), QStringLiteral("FT4"), QStringLiteral("FT2")};
}

int band_hopping::column(QString const &mode)
{
  auto const all = modes();
  int const at = all.indexOf(mode);
  // Any other mode, including "", gets all.size() (3). It sorts after FT8, FT4 and FT2 and ties
  // with every other unknown mode.
  return at < 0 ? all.size() : at;
}

// Orders by mode column first, then by rising frequency. For example, FT8 on 14074000 comes before
// FT4 on 7047500 because column 0 < 1.
bool band_hopping::before(Entry const &a, Entry const &b)
{
  int const ca = column(a.mode);
  int const cb = column(b.mode);
  if (ca != cb)
    return ca < cb;
  return a.frequency < b.frequency;
}

QString band_hopping::key(Entry const &e)
{
  // For example, {14074000, "FT8"} gives "FT8@14074000", the form from_key reads back.
  return e.mode + QLatin1Char('@') + QString::number(e.frequency);
}

band_hopping::Entry band_hopping::from_key(QString const &text)
{
  int const at = text.indexOf(QLatin1Char('@'));
  // at <= 0 rejects both a missing '@' (-1) and an empty mode before it.
  if (at <= 0)
    return {};
  QString const digits = text.mid(at + 1);
  // Digits only: no sign, blank or point that a number reader would pass.
  if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
      }))
    return {};
  bool ok = false;
  // A run of digits too long for quint64 still fails here, and ok catches it.
  quint64 const f = digits.toULongLong(&ok);
  QString const mode = text.left(at);
  // A zero frequency is the none entry, and a mode outside modes() is never offered, so both give
  // the default entry.
  if (!ok || f == 0 || !modes().contains(mode))
    return {};
  return {f, mode};
}

QList<band_hopping::Offered> band_hopping::offered(QList<Row> const &rows, QString const &mode)
{
  QList<Row> preferred;
  QList<Row> other;
  auto const has = [](QList<Row> const &list, quint64 f) {
    return std::any_of(list.begin(), list.end(), [f](Row const &r) { return r.frequency == f; });
  };
  for (auto const &row : rows) {
    if (row.mode != mode)
      continue;
    // Within each group the first row for a frequency wins, and later duplicates are skipped.
    auto &list = row.preferred ? preferred : other;
    if (!has(list, row.frequency))
      list << row;
  }
  // A frequency present in both groups stays only among the preferred rows, so each frequency is
  // offered once.
  other.erase(std::remove_if(other.begin(), other.end(),
                             [&](Row const &r) { return has(preferred, r.frequency); }),
              other.end());
  auto const rising = [](Row const &a, Row const &b) { return a.frequency < b.frequency; };
  std::sort(preferred.begin(), preferred.end(), rising);
  std::sort(other.begin(), other.end(), rising);
  QList<Offered> result;
  for (auto const &row : preferred) {
    Offered o;
    o.frequency = row.frequency;
    o.mode = mode;
    o.preferred = true;
    int const sameBand = static_cast<int>(std::count_if(
        preferred.begin(), preferred.end(), [&](Row const &r) { return r.band == row.band; }));
    // A preferred row is labelled by its band only when it is the sole preferred row of that band.
    // For example, two preferred rows on one band are both labelled by frequency, as is any row
    // with an empty band.
    o.by_frequency = row.band.isEmpty() || sameBand > 1;
    result << o;
  }
  for (auto const &row : other) {
    Offered o;
    o.frequency = row.frequency;
    o.mode = mode;
    // Rows that are not preferred are always labelled by frequency and follow every preferred row.
    o.by_frequency = true;
    result << o;
  }
  return result;
}

QList<band_hopping::Entry> band_hopping::in_order(QList<Entry> entries)
{
  std::stable_sort(entries.begin(), entries.end(), before);
  // Sorting first makes equal entries adjacent, so std::unique, comparing frequency and mode
  // through operator==, drops every duplicate.
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  return entries;
}

band_hopping::Entry band_hopping::next_after(QList<Entry> const &ordered, Entry const &current)
{
  // current need not be in the list: the first entry that sorts after it is taken, so a removed
  // entry still finds its successor.
  for (auto const &e : ordered)
    if (before(current, e))
      return e;
  // Past the last entry it wraps to the first.
  return ordered.isEmpty() ? Entry {} : ordered.first();
}

int band_hopping::hop_minute(int hour, int minute, int second, int lastHopMinute, int interval)
{
  // Minute of the day; for example, 13:05 gives 785.
  int const m = hour * 60 + minute;
  // lastHopMinute stops a second hop when the timer fires again within seconds 0 to 2 of the same
  // minute.
  if (second > 2 || m == lastHopMinute)
    return -1;
  // With interval 2, 13:05 gives -1 and 13:06 gives 786.
  if (minute % 2 != 0 && interval != 1)
    return -1;
  return m;
}

int band_hopping::hand_hop_minute(int hour, int minute, int second, int lastHopMinute)
{
  int const m = hour * 60 + minute;
  if (second <= 2)
    return m;
  // From second 57 the mark moves to the coming minute, so hop_minute then refuses that minute's
  // timer hop. 23:59:58 wraps to 0.
  if (second >= 57)
    return (m + 1) % 1440;
  return lastHopMinute;
}

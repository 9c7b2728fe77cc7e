// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/worked_tables.h"

#include "lib/contract.h"

namespace
{
  // scopedKey can never yield this: its key field ends at bit 57, so bit 58 stays zero.
  constexpr quint64 free_slot = ~quint64(0);
  // In a band or mode field this means "any"; bandId and modeId cap real ids below it.
  constexpr int no_band_or_mode = 0xffff;
  // The width of the key field in scopedKey, bits 32 to 57.
  constexpr int max_key_id = (1 << 26) - 1;
  enum Scope
  {
    band_scope = 1,
    mode_scope = 2,
    band_mode_scope = 3
  };

  // Ids are handed out densely from 0 in order of first sight, since a new id is the hash's size
  // before inserting; texts, when given, gets the text at that same index.
  int number_of(QHash<QString, int> &numbers, QVector<QString> *texts, const QString &text)
  {
    auto it = numbers.constFind(text);
    if (it != numbers.constEnd()) {
      return *it;
    }
    int id = numbers.size();
    numbers.insert(text, id);
    if (texts) {
      texts->append(text);
    }
    return id;
  }
}

void WorkedTables::Counts::clear()
{
  m_keys.clear();
  m_values.clear();
  m_used = 0;
  m_shift = 64;
}

void WorkedTables::Counts::grow()
{
  std::vector<quint64> keys;
  std::vector<qint32> values;
  keys.swap(m_keys);
  values.swap(m_values);
  std::size_t capacity = keys.empty() ? 1024 : keys.size() * 2;
  m_keys.assign(capacity, free_slot);
  m_values.assign(capacity, 0);
  m_shift = 64;
  // m_shift becomes 64 minus log2 of the capacity: 1024 slots give 54, so the top 10 bits of the
  // multiplied key pick a slot from 0 to 1023.
  for (std::size_t c = capacity; c > 1; c >>= 1) {
    --m_shift;
  }
  m_used = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != free_slot) {
      std::size_t mask = m_keys.size() - 1;
      // The old keys are distinct, so re-inserting only needs a free slot, never a match.
      std::size_t at = std::size_t((keys[i] * 0x9E3779B97F4A7C15ull) >> m_shift);
      while (m_keys[at] != free_slot) {
        at = (at + 1) & mask;
      }
      m_keys[at] = keys[i];
      m_values[at] = values[i];
      ++m_used;
    }
  }
}

void WorkedTables::Counts::increment(quint64 key)
{
  // The table grows before it would pass half full: with 1024 slots and 512 keys, (512+1)*2 = 1026
  // > 1024. Probes therefore always reach a free slot. On an empty table (0+1)*2 > 0, so the first
  // call allocates.
  if ((m_used + 1) * 2 > m_keys.size()) {
    grow();
  }
  std::size_t mask = m_keys.size() - 1;
  std::size_t at = std::size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  while (m_keys[at] != free_slot && m_keys[at] != key) {
    at = (at + 1) & mask;
  }
  if (m_keys[at] == free_slot) {
    m_keys[at] = key;
    ++m_used;
  }
  ++m_values[at];
}

int WorkedTables::Counts::value(quint64 key) const
{
  // Before the first increment there are no slots to probe.
  if (m_keys.empty()) {
    return 0;
  }
  std::size_t mask = m_keys.size() - 1;
  std::size_t at = std::size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  // Slots are never freed except by clear(), so a key not met before the first free slot is
  // absent.
  while (m_keys[at] != free_slot) {
    if (m_keys[at] == key) {
      return m_values[at];
    }
    at = (at + 1) & mask;
  }
  return 0;
}

WorkedTables::WorkedTables()
  : d {new Data}
{}

void WorkedTables::clear()
{
  // Only this copy gets fresh data; other copies still sharing the old Data keep it.
  d = new Data;
}

quint64 WorkedTables::scopedKey(int kind, int scope, int key, int band, int mode)
{
  return (quint64(kind) << 61) | (quint64(scope) << 59) | (quint64(key) << 32) |
         (quint64(band) << 16) | quint64(mode);
}

int WorkedTables::keyId(Kind kind, const QString &key)
{
  int id = number_of(d->keys[kind], nullptr, key);
  // A larger id would spill into the scope bits of scopedKey.
  if (id > max_key_id) {
    contract_broken("WorkedTables::keyId", "more keys than the table can number");
  }
  return id;
}

int WorkedTables::bandId(const QString &band)
{
  int id = number_of(d->bands, &d->bandTexts, band);
  // Ids from 0xffff up all collapse to 0xfffe and share counts, keeping 0xffff free for "any".
  return id < no_band_or_mode ? id : no_band_or_mode - 1;
}

int WorkedTables::modeId(const QString &mode)
{
  int id = number_of(d->modes, &d->modeTexts, mode);
  return id < no_band_or_mode ? id : no_band_or_mode - 1;
}

int WorkedTables::findMode(const QString &mode) const
{
  return d->modes.value(mode, -1);
}

QString WorkedTables::bandText(int id) const
{
  return d->bandTexts.value(id);
}

QString WorkedTables::modeText(int id) const
{
  return d->modeTexts.value(id);
}

// key must come from keyId for this kind, band and mode from bandId and modeId. The unscoped count
// sits in a per-kind vector indexed by key id; the three scoped ones go into the one table, with
// 0xffff for the open dimension.
void WorkedTables::count(Kind kind, int key, int band, int mode)
{
  // Non-const access through d detaches a shared Data before anything changes.
  Data &data = *d;
  auto &any = data.any[kind];
  if (any.size() <= key) {
    any.resize(key + 1);
  }
  ++any[key];
  data.scoped.increment(scopedKey(kind, band_scope, key, band, no_band_or_mode));
  data.scoped.increment(scopedKey(kind, mode_scope, key, no_band_or_mode, mode));
  data.scoped.increment(scopedKey(kind, band_mode_scope, key, band, mode));
}

bool WorkedTables::worked(Kind kind, const QString &key, const QString &band,
                          const QString &mode) const
{
  const Data &data = *d;
  auto id = data.keys[kind].constFind(key);
  if (id == data.keys[kind].constEnd()) {
    return false;
  }
  // An empty band or mode keeps the 0xffff value that count stored for that scope; a non-empty
  // text never numbered means not worked.
  int band_id = no_band_or_mode;
  int mode_id = no_band_or_mode;
  if (!band.isEmpty()) {
    auto it = data.bands.constFind(band);
    if (it == data.bands.constEnd()) {
      return false;
    }
    band_id = *it;
  }
  if (!mode.isEmpty()) {
    auto it = data.modes.constFind(mode);
    if (it == data.modes.constEnd()) {
      return false;
    }
    mode_id = *it;
  }
  if (band.isEmpty() && mode.isEmpty()) {
    return data.any[kind].value(*id) > 0;
  }
  // Band "20m" with an empty mode picks band_scope with mode 0xffff, the entry count() raised for
  // each QSO on that band.
  int scope = band.isEmpty() ? mode_scope : mode.isEmpty() ? band_scope : band_mode_scope;
  return data.scoped.value(scopedKey(kind, scope, *id, band_id, mode_id)) > 0;
}

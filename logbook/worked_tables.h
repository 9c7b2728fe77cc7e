// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_WORKED_TABLES_H
#define KOVA_LOGBOOK_WORKED_TABLES_H

#include <vector>

#include <QHash>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The QSO counts behind the worked-before questions: for each kind (call,
// prefix, country, zones, grid, field, state) a count per key on any band
// and mode, per band, per mode and per band and mode.
//
// Built for a log of 100,000 QSOs to load in a fraction of a second: key
// texts, bands and modes are numbered once, and the scoped counts live in
// one open-addressing table of 64-bit keys, so counting a QSO is a handful
// of cache-friendly probes instead of dozens of string hashes and
// allocations. The whole is shared copy-on-write: copying costs one
// reference count, and a copy is only duplicated when one side counts a new
// QSO while the other still holds it.
class WorkedTables
{
public:
  enum Kind
  {
    cqZone,
    ituZone,
    country,
    grid,
    prefix,
    call,
    field,
    state,
    kindCount
  };

  WorkedTables();

  void clear();
  // Numbers of texts, made on first use; the same text always gets the same
  // number until clear().
  int keyId(Kind kind, const QString &key);
  int bandId(const QString &band);
  int modeId(const QString &mode);
  // The number of a mode already met, -1 for none.
  int findMode(const QString &mode) const;
  // The stored text of a band or mode number, so that the QSO table can share it.
  QString bandText(int id) const;
  QString modeText(int id) const;

  // Counts one QSO under the key in all four scopes.
  void count(Kind kind, int key, int band, int mode);

  // Worked in the scope that band and mode select (an empty text widens
  // it); texts are compared exactly.
  bool worked(Kind kind, const QString &key, const QString &band, const QString &mode) const;

private:
  // Open addressing with linear probing; the all-ones key marks a free slot.
  class Counts
  {
  public:
    void clear();
    void increment(quint64 key);
    int value(quint64 key) const;

  private:
    void grow();
    std::vector<quint64> m_keys;
    std::vector<qint32> m_values;
    std::size_t m_used {0};
    int m_shift {64};
  };

  struct Data : QSharedData
  {
    QHash<QString, int> keys[kindCount];
    QVector<qint32> any[kindCount];
    QHash<QString, int> bands;
    QHash<QString, int> modes;
    QVector<QString> bandTexts;
    QVector<QString> modeTexts;
    Counts scoped;
  };

  static quint64 scopedKey(int kind, int scope, int key, int band, int mode);

  QSharedDataPointer<Data> d;
};

#endif

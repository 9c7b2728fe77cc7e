// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_DECODES_FAKELOG_H
#define KOVA_TESTS_DECODES_FAKELOG_H

#include <QSet>

#include "decodes/logbookworked.h"
#include "decodes/workedbefore.h"
#include "logbook/licensestates.h"
#include "tests/decodes/countries.h"

// A tiny log book: what was worked, by key ("call:K1ABC", "dxcc:DL",
// "cqz:14", "ituz:28", "px:DL1", "grid:JO62"), any band and on this band.
class FakeLog final : public WorkedBefore
{
public:
  // Keys worked on any band; workedOnBand holds the keys also worked on the current band. Tests
  // fill both sets directly.
  QSet<QString> worked;
  QSet<QString> workedOnBand;
  // getLOTW gives a fixed non-empty date for calls in lotw and an empty string for all others;
  // isMember and licenceState read members and licence the same way.
  QSet<QString> lotw;
  QSet<QString> members;
  QHash<QString, QString> licence;

  QString getDXCC(QString const &call) const override { return countryOf(call); }
  QString getLOTW(QString const &call) const override
  {
    return lotw.contains(call) ? QStringLiteral("2026-11-30") : QString {};
  }
  // Field 3 of the country record is the CQ zone: DL1ABC gives 'EU,DL,Germany,14,28', so the key
  // is 'cqz:14'.
  void matchCQZ(QString const &call, QString &record, bool &b, bool &o, double f,
                QString const &m) const override
  {
    match(call, record, QStringLiteral("cqz:") + field(call, 3), b, o, f, m);
  }
  void matchITUZ(QString const &call, QString &record, bool &b, bool &o, double f,
                 QString const &m) const override
  {
    match(call, record, QStringLiteral("ituz:") + field(call, 4), b, o, f, m);
  }
  void matchDXCC(QString const &call, QString &record, bool &b, bool &o, double f,
                 QString const &m) const override
  {
    // Field 1 is the prefix column, so K, W and N calls all share 'dxcc:K'.
    match(call, record, QStringLiteral("dxcc:") + field(call, 1), b, o, f, m);
  }
  void matchPX(QString const &call, QString &record, bool &b, bool &o, double f,
               QString const &m) const override
  {
    // The prefix key is the call's first three characters, e.g. 'px:DL1' for DL1ABC.
    match(call, record, QStringLiteral("px:") + call.left(3), b, o, f, m);
  }
  void matchCall(QString const &call, QString &record, bool &b, bool &o, double f,
                 QString const &m) const override
  {
    match(call, record, QStringLiteral("call:") + call, b, o, f, m);
  }
  QString matchState(QString const &, QString const &, QString const &, bool &b, bool &o, double,
                     QString const &) const override
  {
    // States always count as worked on any band and on this band, and no text is returned.
    b = o = true;
    return {};
  }
  void matchGrid(QString const &grid, bool &b, bool &o, QString const &mode, bool fieldOnly,
                 double f) const override
  {
    // An empty grid leaves b and o exactly as the caller passed them.
    if (grid.isEmpty()) {
      return;
    }
    // With fieldOnly the key is the two-letter field ('grid:JO'); otherwise it is the
    // four-character square ('grid:JO62').
    auto const key = QStringLiteral("grid:") + grid.left(fieldOnly ? 2 : 4);
    b = worked.contains(key);
    // If the key was not worked, o is cleared. If it was worked and a frequency or mode is given,
    // o is read from workedOnBand. If it was worked with neither, o keeps the caller's value.
    if (!b) {
      o = false;
    } else if (f > 0 || !mode.isEmpty()) {
      o = workedOnBand.contains(key);
    }
  }
  QString licenceState(QString const &call) const override { return licence.value(call); }
  bool isMember(QString const &call) const override { return members.contains(call); }
  // Only prefix K is a US entity, matching the table, where K, W and N calls all carry prefix K.
  bool usEntity(QString const &prefix) const override { return prefix == QLatin1String("K"); }
  QString stateSuffix(QString const &prefix, QString const &grid,
                      QString const &state) const override
  {
    return prefix == QLatin1String("K") ? us_states::suffix(prefix, grid, state) : QString {};
  }
  QString bandFromFrequency(double mhz) const override
  {
    // Only 14 < MHz < 14.35 counts as 20m: 14.074 gives 20m, while exactly 14.0 falls to 40m.
    return mhz > 14 && mhz < 14.35 ? QStringLiteral("20m") : QStringLiteral("40m");
  }
  bool hasCountryData() const override { return true; }

private:
  static QString field(QString const &call, int index)
  {
    return countryOf(call).section(QLatin1Char(','), index, index);
  }
  void match(QString const &call, QString &record, QString const &key, bool &b, bool &o, double f,
             QString const &m) const
  {
    if (call.isEmpty()) {
      return;
    }
    // A record the caller already holds is kept for the check below; only an empty one is looked
    // up. The key still comes from the call itself.
    if (record.isEmpty()) {
      record = countryOf(call);
    }
    // The placeholder records that countryOf gives for empty or unknown calls count as worked on
    // any band and on this band before any key is checked.
    if (record.startsWith(QLatin1String("  ,?,"))) {
      b = o = true;
      return;
    }
    b = worked.contains(key);
    if (!b) {
      o = false;
    } else if (f > 0 || !m.isEmpty()) {
      o = workedOnBand.contains(key);
    }
  }
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LOGBOOK_H
#define KOVA_LOGBOOK_LOGBOOK_H

#include <QDir>
#include <QList>
#include <QMetaType>
#include <QString>

#include "contest/contest_qso.h"
#include "logbook/adif.h"
#include "logbook/countrydat.h"

// What the station has worked and what the reference data say about a
// call: the country data (cty.dat, LoTW list, US licence states, contest
// members) and the worked-before index of one ADIF log.
//
// A plain value, copied for every decoded line the decode display shows:
// all tables are implicitly shared, so a copy costs reference counts. The
// contest log book shares the main one's country data through a pointer;
// that CountryDat (a member of the main log book) must outlive the contest
// log book and its copies. Owner's thread; init() reads every file and may
// run on a worker thread on a log book that nobody else uses yet, the
// result then handed over by value.
//
// The worked-before questions set two flags: worked at all, and worked in
// the scope of the given band (a frequency in Hz, 0 for none) and mode
// (empty for none). An unknown country, and a call whose US state cannot be
// settled, count as worked in every scope.
class LogBook
{
public:
  // Loads the reference data (unless shared country data is given) and the
  // log file (a name relative to the data directory, the writable per-user
  // application data location).
  void init(const QString &ownCall, const QString &ownGrid, const QString &since,
            const QString &logFileName, const CountryDat *shared, bool translateNames);
  // The same with the data directory given; with logBytes at 0 or above
  // only the log's first logBytes bytes are read (ADIF::load).
  void init(const QString &ownCall, const QString &ownGrid, const QString &since,
            const QString &logFileName, const CountryDat *shared, bool translateNames,
            const QDir &dataDir, qint64 logBytes = -1);

  const CountryDat *countryData() const { return m_shared ? m_shared : &m_countries; }
  QList<contest_score::Qso> contestQsos() const { return m_adif.contestQsos(); }
  const ADIF &index() const { return m_adif; }

  void matchCQZ(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                double frequencyHz, const QString &mode) const;
  void matchITUZ(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                 double frequencyHz, const QString &mode) const;
  void matchDXCC(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                 double frequencyHz, const QString &mode) const;
  // Asks about the first four characters of the grid, or the first two with
  // fieldOnly; the caller passes them in upper case.
  void matchGrid(const QString &grid, bool &worked, bool &workedBandMode, double frequencyHz,
                 const QString &mode, bool fieldOnly) const;
  // Answers the state asked about, empty when none can be settled.
  QString matchState(const QString &masterPrefix, const QString &call, const QString &grid,
                     bool &worked, bool &workedBandMode, double frequencyHz,
                     const QString &mode) const;
  void matchPX(const QString &call, QString &record, bool &worked, bool &workedBandMode,
               double frequencyHz, const QString &mode) const;
  void matchCall(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                 double frequencyHz, const QString &mode) const;

  // Country record of the call into record, unless record is already filled.
  void getDXCC(const QString &call, QString &record) const;
  // Date of the call's last LoTW upload, empty when none.
  void getLOTW(const QString &call, QString &date) const;

  void addAsWorked(const QString &call, const QString &band, const QString &mode,
                   const QString &date, const QString &grid, const QString &name);
  bool getData(const QString &call, QString &grid, QString &name) const;
  int get_qso_count(const QString &mode) const;

private:
  enum class Zone
  {
    cq,
    itu,
    country
  };
  void matchRecord(Zone zone, const QString &call, QString &record, bool &worked,
                   bool &workedBandMode, double frequencyHz, const QString &mode) const;

  CountryDat m_countries;
  const CountryDat *m_shared {nullptr};
  ADIF m_adif;
};

Q_DECLARE_METATYPE(LogBook)

#endif

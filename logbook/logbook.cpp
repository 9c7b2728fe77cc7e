// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook.h"

#include <QStandardPaths>

namespace
{
  // The frequency is passed in MHz, so 14074000 Hz becomes 14.074.
  QString band_of(double frequencyHz)
  {
    return ADIF::bandFromFrequency(frequencyHz / 1000000.0);
  }

  // Second question of a pair: the band and mode scope, asked only when the
  // thing was worked at all; with neither band nor mode the caller's preset
  // stands.
  template <typename Ask>
  void band_mode_flag(bool worked, bool &workedBandMode, const QString &band, const QString &mode,
                      Ask &&ask)
  {
    // A thing never worked cannot have been worked on this band and mode either.
    if (!worked) {
      workedBandMode = false;
    } else if (!band.isEmpty() || !mode.isEmpty()) {
      // With neither band nor mode, the caller's preset of workedBandMode stands untouched.
      workedBandMode = ask(band, mode);
    }
  }
}

void LogBook::init(const QString &ownCall, const QString &ownGrid, const QString &since,
                   const QString &logFileName, const CountryDat *shared, bool translateNames)
{
  // Uses the default data directory, with logBytes at -1, so the whole log is read.
  init(ownCall, ownGrid, since, logFileName, shared, translateNames,
       QDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)});
}

void LogBook::init(const QString &ownCall, const QString &ownGrid, const QString &since,
                   const QString &logFileName, const CountryDat *shared, bool translateNames,
                   const QDir &dataDir, qint64 logBytes)
{
  // Set first, so that countryData() below already answers with the shared data; with shared data,
  // m_countries is never loaded.
  m_shared = shared;
  if (!shared) {
    m_countries.init(
        CountryDat::fileToUse(dataDir, QStringLiteral("cty.dat"), CountryDat::ctyVersion),
        CountryDat::fileToUse(dataDir, QStringLiteral("lotw-user-activity.csv"),
                              CountryDat::lotwVersion),
        translateNames);
    m_countries.load();
    m_countries.licenseStates().load(CountryDat::fileToUse(
        dataDir, QStringLiteral("us-license-states.txt"), LicenseStates::version));
    m_countries.contestMembers().load(
        CountryDat::fileToUse(dataDir, QStringLiteral("ybdxpi.txt"), ContestMembers::version),
        QStringLiteral(":/ybdxpi.txt"));
  }
  // The log is indexed against whichever country data countryData() returns: the shared data or
  // the data just loaded.
  m_adif.init(dataDir.absoluteFilePath(logFileName), countryData());
  m_adif.load(ownCall, ownGrid, since, logBytes);
}

void LogBook::matchRecord(Zone zone, const QString &call, QString &record, bool &worked,
                          bool &workedBandMode, double frequencyHz, const QString &mode) const
{
  if (call.isEmpty()) {
    return;
  }
  const QString band = band_of(frequencyHz);
  // A record the caller already holds is reused, which saves the lookup when the same call is
  // asked about in several zones.
  if (record.isEmpty()) {
    record = countryData()->find(call);
  }
  // No record, or an unknown country, counts as worked in every scope, so such a call is never
  // shown as new.
  if (record.isEmpty() || country_record::isUnknown(record)) {
    worked = true;
    workedBandMode = true;
    return;
  }
  const auto fields = country_record::split(record);
  // Zone::country, and any value the switch does not return on, falls through to the country
  // question.
  auto ask = [&](const QString &b, const QString &m) {
    switch (zone) {
    case Zone::cq:
      return m_adif.matchCqz(fields.cqZone, b, m);
    case Zone::itu:
      return m_adif.matchItuz(fields.ituZone, b, m);
    case Zone::country:
      break;
    }
    return m_adif.matchCountry(fields.countryKey(), b, m);
  };
  // Empty band and mode ask about the whole log, in every band and mode.
  worked = ask(QString {}, QString {});
  band_mode_flag(worked, workedBandMode, band, mode, ask);
}

void LogBook::matchCQZ(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                       double frequencyHz, const QString &mode) const
{
  matchRecord(Zone::cq, call, record, worked, workedBandMode, frequencyHz, mode);
}

void LogBook::matchITUZ(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                        double frequencyHz, const QString &mode) const
{
  matchRecord(Zone::itu, call, record, worked, workedBandMode, frequencyHz, mode);
}

void LogBook::matchDXCC(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                        double frequencyHz, const QString &mode) const
{
  matchRecord(Zone::country, call, record, worked, workedBandMode, frequencyHz, mode);
}

void LogBook::matchGrid(const QString &grid, bool &worked, bool &workedBandMode, double frequencyHz,
                        const QString &mode, bool fieldOnly) const
{
  if (grid.isEmpty()) {
    return;
  }
  const QString band = band_of(frequencyHz);
  // For "FN31pr", the key is "FN31", or "FN" with fieldOnly.
  const QString key = grid.left(fieldOnly ? 2 : 4);
  auto ask = [&](const QString &b, const QString &m) {
    return fieldOnly ? m_adif.matchField(key, b, m) : m_adif.matchGrid(key, b, m);
  };
  worked = ask(QString {}, QString {});
  band_mode_flag(worked, workedBandMode, band, mode, ask);
}

QString LogBook::matchState(const QString &masterPrefix, const QString &call, const QString &grid,
                            bool &worked, bool &workedBandMode, double frequencyHz,
                            const QString &mode) const
{
  // The licence state from the call list is only a hint; clearState() uses it only when the grid
  // square is shared by several states.
  const QString licence = countryData()->licenseStates().state(call);
  const QString state = us_states::clearState(masterPrefix, grid, licence);
  if (state.isEmpty()) {
    worked = true;
    workedBandMode = true;
    return state;
  }
  const QString band = band_of(frequencyHz);
  // Unlike the other questions, the scoped question is asked even when band and mode are both
  // empty; it always overwrites workedBandMode and is skipped only when the state was never
  // worked.
  worked = m_adif.matchState(state, QString {}, QString {});
  workedBandMode = worked && m_adif.matchState(state, band, mode);
  return state;
}

void LogBook::matchPX(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                      double frequencyHz, const QString &mode) const
{
  if (call.isEmpty()) {
    return;
  }
  const QString band = band_of(frequencyHz);
  // The prefix question gets the whole call.
  auto ask = [&](const QString &b, const QString &m) { return m_adif.matchPx(call, b, m); };
  worked = ask(QString {}, QString {});
  band_mode_flag(worked, workedBandMode, band, mode, ask);
  // The record is looked up after the match and plays no part in it.
  if (record.isEmpty()) {
    record = countryData()->find(call);
  }
}

void LogBook::matchCall(const QString &call, QString &record, bool &worked, bool &workedBandMode,
                        double frequencyHz, const QString &mode) const
{
  if (call.isEmpty()) {
    return;
  }
  const QString band = band_of(frequencyHz);
  auto ask = [&](const QString &b, const QString &m) { return m_adif.match(call, b, m); };
  worked = ask(QString {}, QString {});
  band_mode_flag(worked, workedBandMode, band, mode, ask);
  if (record.isEmpty()) {
    record = countryData()->find(call);
  }
}

void LogBook::getDXCC(const QString &call, QString &record) const
{
  if (call.isEmpty()) {
    // An empty call gets this fixed placeholder record, even when record was already filled.
    record = QStringLiteral("  ,?,where?,,");
  } else if (record.isEmpty()) {
    record = countryData()->find(call);
  }
}

void LogBook::getLOTW(const QString &call, QString &date) const
{
  // With an empty call, date is left as the caller passed it.
  if (!call.isEmpty()) {
    date = countryData()->find2(call);
  }
}

void LogBook::addAsWorked(const QString &call, const QString &band, const QString &mode,
                          const QString &date, const QString &grid, const QString &name)
{
  // Only the worked-before index is updated; the country data stay unchanged.
  m_adif.add(call, band, mode, date, grid, name);
}

bool LogBook::getData(const QString &call, QString &grid, QString &name) const
{
  return m_adif.getData(call, grid, name);
}

int LogBook::get_qso_count(const QString &mode) const
{
  return m_adif.getCount(mode);
}

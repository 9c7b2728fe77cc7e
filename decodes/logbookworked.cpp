// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/logbookworked.h"

#include "logbook/adif.h"
#include "logbook/licensestates.h"

// Turns the log book's out-parameter lookup into a return value. The string starts empty, so a
// call the log book leaves unset comes back as an empty string.
QString LogBookWorked::getDXCC(QString const &call) const
{
  QString record;
  m_logBook.getDXCC(call, record);
  return record;
}

// Same pattern as getDXCC: an empty string unless the log book writes a date into it.
QString LogBookWorked::getLOTW(QString const &call) const
{
  QString date;
  m_logBook.getLOTW(call, date);
  return date;
}

// Each match method forwards its arguments unchanged. The log book fills the record text and both
// worked flags, so callers read the results from the references they passed.
void LogBookWorked::matchCQZ(QString const &call, QString &record, bool &workedBefore,
                             bool &workedOnBand, double frequency, QString const &mode) const
{
  m_logBook.matchCQZ(call, record, workedBefore, workedOnBand, frequency, mode);
}

void LogBookWorked::matchITUZ(QString const &call, QString &record, bool &workedBefore,
                              bool &workedOnBand, double frequency, QString const &mode) const
{
  m_logBook.matchITUZ(call, record, workedBefore, workedOnBand, frequency, mode);
}

void LogBookWorked::matchDXCC(QString const &call, QString &record, bool &workedBefore,
                              bool &workedOnBand, double frequency, QString const &mode) const
{
  m_logBook.matchDXCC(call, record, workedBefore, workedOnBand, frequency, mode);
}

void LogBookWorked::matchPX(QString const &call, QString &record, bool &workedBefore,
                            bool &workedOnBand, double frequency, QString const &mode) const
{
  m_logBook.matchPX(call, record, workedBefore, workedOnBand, frequency, mode);
}

void LogBookWorked::matchCall(QString const &call, QString &record, bool &workedBefore,
                              bool &workedOnBand, double frequency, QString const &mode) const
{
  m_logBook.matchCall(call, record, workedBefore, workedOnBand, frequency, mode);
}

QString LogBookWorked::matchState(QString const &prefix, QString const &call, QString const &grid,
                                  bool &workedBefore, bool &workedOnBand, double frequency,
                                  QString const &mode) const
{
  return m_logBook.matchState(prefix, call, grid, workedBefore, workedOnBand, frequency, mode);
}

// The interface takes mode before fieldOnly with frequency last, while the log book wants
// frequency, mode, fieldOnly. Keep this reordering if either signature changes. The grid is
// upper-cased first, so a lower-case locator is matched like its capital form.
void LogBookWorked::matchGrid(QString const &grid, bool &workedBefore, bool &workedOnBand,
                              QString const &mode, bool fieldOnly, double frequency) const
{
  m_logBook.matchGrid(grid.toUpper(), workedBefore, workedOnBand, frequency, mode, fieldOnly);
}

// Goes through the country data pointer held by the log book copy, so that data must still be
// alive when this is called.
QString LogBookWorked::licenceState(QString const &call) const
{
  return m_logBook.countryData()->licenseStates().state(call);
}

bool LogBookWorked::isMember(QString const &call) const
{
  return m_logBook.countryData()->contestMembers().contains(call);
}

// Needs no log book state; it only forwards to the state tables.
bool LogBookWorked::usEntity(QString const &prefix) const
{
  return us_states::usEntity(prefix);
}

QString LogBookWorked::stateSuffix(QString const &prefix, QString const &grid,
                                   QString const &state) const
{
  return us_states::suffix(prefix, grid, state);
}

// A pure forward to the ADIF band table; the log book copy is not consulted.
QString LogBookWorked::bandFromFrequency(double mhz) const
{
  return ADIF::bandFromFrequency(mhz);
}

// True once the country data holds entries; the lookups above return little before that.
bool LogBookWorked::hasCountryData() const
{
  return !m_logBook.countryData()->isEmpty();
}

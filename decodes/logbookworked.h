// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_LOGBOOKWORKED_H
#define KOVA_DECODES_LOGBOOKWORKED_H

#include "decodes/workedbefore.h"
#include "logbook/logbook.h"

// The worked-before questions of a decode pane answered by a log book. Holds
// a copy (the log book's tables are shared, so a copy is cheap); the country
// data it points to must outlive it, as for any log book copy.
class LogBookWorked final : public WorkedBefore
{
public:
  explicit LogBookWorked(LogBook logBook)
    : m_logBook {std::move(logBook)}
  {}

  // Takes a fresh copy when the log book it was copied from changed.
  void setLogBook(LogBook logBook) { m_logBook = std::move(logBook); }

  QString getDXCC(QString const &call) const override;
  QString getLOTW(QString const &call) const override;
  void matchCQZ(QString const &call, QString &record, bool &workedBefore, bool &workedOnBand,
                double frequency, QString const &mode) const override;
  void matchITUZ(QString const &call, QString &record, bool &workedBefore, bool &workedOnBand,
                 double frequency, QString const &mode) const override;
  void matchDXCC(QString const &call, QString &record, bool &workedBefore, bool &workedOnBand,
                 double frequency, QString const &mode) const override;
  void matchPX(QString const &call, QString &record, bool &workedBefore, bool &workedOnBand,
               double frequency, QString const &mode) const override;
  void matchCall(QString const &call, QString &record, bool &workedBefore, bool &workedOnBand,
                 double frequency, QString const &mode) const override;
  QString matchState(QString const &prefix, QString const &call, QString const &grid,
                     bool &workedBefore, bool &workedOnBand, double frequency,
                     QString const &mode) const override;
  void matchGrid(QString const &grid, bool &workedBefore, bool &workedOnBand, QString const &mode,
                 bool fieldOnly, double frequency) const override;
  QString licenceState(QString const &call) const override;
  bool isMember(QString const &call) const override;
  bool usEntity(QString const &prefix) const override;
  QString stateSuffix(QString const &prefix, QString const &grid,
                      QString const &state) const override;
  QString bandFromFrequency(double mhz) const override;
  bool hasCountryData() const override;

private:
  LogBook m_logBook;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_WORKEDBEFORE_H
#define KOVA_DECODES_WORKEDBEFORE_H

#include <QString>

// The worked-before questions a decode pane asks of a log book, per line.
//
// The log book lives above nothing the panes need, but its answers come from
// a library the panes must not depend on for their own tests; the main window
// hands in an adapter over its log book (logbookworked.h). Country records are
// "continent,master prefix,entity name,CQ zone,ITU zone", "?" as the master
// prefix of an unknown country. Frequencies are dial frequencies in Hz, 0
// for "any band"; an empty mode means "any mode". All answers must come from
// memory: they are asked for every decoded line.
class WorkedBefore
{
public:
  virtual ~WorkedBefore() = default;

  virtual QString getDXCC(QString const &call) const = 0;
  // The call's last LoTW upload date; empty when unknown.
  virtual QString getLOTW(QString const &call) const = 0;

  // An empty call leaves both flags untouched; an unknown country sets both.
  virtual void matchCQZ(QString const &call, QString &record, bool &workedBefore,
                        bool &workedOnBand, double frequency, QString const &mode) const = 0;
  virtual void matchITUZ(QString const &call, QString &record, bool &workedBefore,
                         bool &workedOnBand, double frequency, QString const &mode) const = 0;
  virtual void matchDXCC(QString const &call, QString &record, bool &workedBefore,
                         bool &workedOnBand, double frequency, QString const &mode) const = 0;
  virtual void matchPX(QString const &call, QString &record, bool &workedBefore, bool &workedOnBand,
                       double frequency, QString const &mode) const = 0;
  virtual void matchCall(QString const &call, QString &record, bool &workedBefore,
                         bool &workedOnBand, double frequency, QString const &mode) const = 0;
  // Returns the US state settled on, empty when none (both flags then true).
  virtual QString matchState(QString const &prefix, QString const &call, QString const &grid,
                             bool &workedBefore, bool &workedOnBand, double frequency,
                             QString const &mode) const = 0;
  virtual void matchGrid(QString const &grid, bool &workedBefore, bool &workedOnBand,
                         QString const &mode, bool fieldOnly, double frequency) const = 0;

  // Licence state of a US call, membership in the contest member list.
  virtual QString licenceState(QString const &call) const = 0;
  virtual bool isMember(QString const &call) const = 0;
  // The master prefix belongs to the US entity group; the state column text.
  virtual bool usEntity(QString const &prefix) const = 0;
  virtual QString stateSuffix(QString const &prefix, QString const &grid,
                              QString const &state) const = 0;
  // ADIF band name ("20m") of a frequency in MHz; empty outside every band.
  virtual QString bandFromFrequency(double mhz) const = 0;
  // Country data has been loaded (at least one prefix or exact call).
  virtual bool hasCountryData() const = 0;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_ADIF_H
#define KOVA_LOGBOOK_ADIF_H

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "contest/contest_qso.h"
#include "logbook/countrydat.h"
#include "logbook/worked_tables.h"

// The value of the first field named by tag ("CALL:", any letter case) in
// a record text; empty when the record has none. Fields are read by their
// declared lengths, so text inside another field's value is never taken for
// a field.
QString adif_field(const QString &record, const QString &tag);

// The worked-before index of an ADIF log, and the appender of ADIF records.
//
// Keeps every QSO of the log by call and counts QSOs in 32 tables: call,
// prefix, country, CQ zone, ITU zone, grid square, grid field and US state,
// each on any band and mode, per band, per mode and per band and mode. Keys
// are the base key with the band and mode texts appended as the scope asks.
// Counts only grow between two loads.
//
// A plain value: all tables are implicitly shared, so the log book's copy
// for each decoded line costs reference counts, not tables. Owner's thread
// only; a finished index may be handed to another thread by value.
class ADIF
{
public:
  struct QSO
  {
    QString call;  // as logged
    QString band;  // lower case
    QString mode;  // normalised: upper case, MFSK by submode, JT9/JT65 collapsed
    QString date;  // QSO_DATE as logged
    QString grid;  // as logged; a "ZZ" placeholder is stored empty
    QString name;
  };

  // What the last load() met: records indexed and skipped, and the
  // malformed fields that were left out, with the first few diagnostics.
  struct LoadReport
  {
    bool opened {false};
    qint64 indexed {0};
    qint64 filtered {0};  // left out by the call, grid or date filter
    qint64 withoutCall {0};
    qint64 badFields {0};
    QStringList diagnostics;
  };

  // Sets the path and empties the QSO table. Without country data the index
  // knows no prefixes; with it, it takes its own copy.
  void init(const QString &logPath);
  void init(const QString &logPath, const CountryDat *countries);

  // Rebuilds every table from the log file; an empty argument switches its
  // filter off. own call: STATION_CALLSIGN equal; own grid: first four
  // characters of MY_GRIDSQUARE; since: yyyyMMddhhmmss at or after. A file
  // that cannot be opened leaves the index empty. With maxBytes at 0 or
  // above only the file's first maxBytes bytes are read: the log as it
  // stood at that size, whatever was appended since.
  void load(const QString &ownCall, const QString &ownGrid, const QString &since,
            qint64 maxBytes = -1);
  // The reading step of load() on log text in memory; adds to the tables.
  void loadText(const QByteArray &contents, const QString &ownCall, const QString &ownGrid,
                const QString &since);
  const LoadReport &loadReport() const { return m_report; }

  void add(const QString &call, const QString &band, const QString &mode, const QString &date,
           const QString &grid, const QString &name);

  // Fills an empty grid from the last logged one (never for portable and
  // mobile calls), a grid from a longer logged locator of the same square,
  // and the name; false when the call was never logged.
  bool getData(const QString &call, QString &grid, QString &name) const;
  QStringList getCallList() const;
  int getCount(const QString &mode) const;

  // Worked-before questions. Texts are compared exactly: band lower case
  // ("20m"), mode normalised, grid four and field two characters upper case,
  // country "continent,prefix,name". An empty band or mode widens the scope.
  bool match(QString call, QString band, QString mode) const;
  bool matchPx(QString call, QString band, QString mode) const;
  bool matchCqz(QString cqz, QString band, QString mode) const;
  bool matchItuz(QString ituz, QString band, QString mode) const;
  bool matchCountry(QString country, QString band, QString mode) const;
  bool matchGrid(QString grid, QString band, QString mode) const;
  bool matchField(QString field, QString band, QString mode) const;
  bool matchState(const QString &state, const QString &band, const QString &mode) const;

  // Appends one record (lower-case tags, one line) to the log file, with the
  // header line first in an empty file. The write is checked and flushed to
  // the disk; on failure the file is cut back to its former size, false is
  // answered, error (when given) holds the system's reason and opened (when
  // given) tells a file that could not be opened from a failed write.
  bool addQSOToFile(const QString &call, const QString &grid, const QString &mode,
                    const QString &rptSent, const QString &rptRcvd, const QDateTime &start,
                    const QDateTime &end, const QString &band, const QString &comment,
                    const QString &name, const QString &freq, const QString &myCall,
                    const QString &myGrid, const QString &txPower, bool eqslSent,
                    const QString &propMode, const QString &satName, const QString &satMode,
                    const QString &freqRx, const QString &bandRx, QString *error = nullptr,
                    bool *opened = nullptr);

  // The record text that addQSOToFile writes (without the line end).
  static QString record(const QString &call, const QString &grid, const QString &mode,
                        const QString &rptSent, const QString &rptRcvd, const QDateTime &start,
                        const QDateTime &end, const QString &band, const QString &comment,
                        const QString &name, const QString &freq, const QString &myCall,
                        const QString &myGrid, const QString &txPower, bool eqslSent,
                        const QString &propMode, const QString &satName, const QString &satMode,
                        const QString &freqRx, const QString &bandRx);

  // One per QSO indexed, in the order indexed.
  QList<contest_score::Qso> contestQsos() const;

  // ADIF band name of a frequency in MHz, both band edges excluded; empty
  // outside every band.
  static QString bandFromFrequency(double mhz);

  const QString &logPath() const { return m_logPath; }

private:
  // What indexing needs to know about a call, worked out once, and where
  // its QSOs stand in the QSO list.
  struct CallEntry
  {
    int callKey {0};
    int prefixKey {0};
    bool known {false};  // the country record is not empty
    int countryKey {0};
    int cqKey {0};
    int ituKey {0};
    QString masterPrefix;
    QString licenceState;
    QString lastGrid;  // with its grid and field keys
    int gridKey {0};
    int fieldKey {0};
    QVector<int> qsos;  // indexes into the QSO list, oldest first
  };
  CallEntry entryOf(const QString &call);
  void index(QSO qso, int band, int mode);
  void clearQsos();
  bool workedIn(WorkedTables::Kind kind, const QString &key, const QString &band,
                const QString &mode) const;

  QVector<qint32> m_modeCounts;       // by mode number
  QVector<QSO> m_qsoList;             // in the order indexed
  QHash<QString, CallEntry> m_calls;  // the QSO table: by call as logged
  WorkedTables m_worked;
  QString m_logPath;
  CountryDat m_countries;
  LoadReport m_report;
};

#endif

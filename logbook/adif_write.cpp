// SPDX-License-Identifier: GPL-3.0-or-later
#include <QVector>

#include "logbook/adif.h"
#include "logbook/file_append.h"
#include "logbook/sat_log.h"

namespace
{
  // Passed to file_append::append as the header for the log file; the "<eoh>" tag ends an ADIF
  // header, so readers take what follows it as QSO records.
  const char header_line[] = "ZOVI_vozazed ADIF Export<eoh>\n";

  // Builds "<tag:N>value", where N counts Unicode code points through toUcs4, so a character
  // outside the Basic Multilingual Plane counts once rather than as two UTF-16 units; for example,
  // "K1ABC" under "call" gives "<call:5>K1ABC".
  QString adif_tag(const char *tag, const QString &value)
  {
    return QLatin1Char('<') + QLatin1String(tag) + QLatin1Char(':') +
           QString::number(value.toUcs4().size()) + QLatin1Char('>') + value;
  }
}

QString ADIF::record(const QString &call, const QString &grid, const QString &mode,
                     const QString &rptSent, const QString &rptRcvd, const QDateTime &start,
                     const QDateTime &end, const QString &band, const QString &comment,
                     const QString &name, const QString &freq, const QString &myCall,
                     const QString &myGrid, const QString &txPower, bool eqslSent,
                     const QString &propMode, const QString &satName, const QString &satMode,
                     const QString &freqRx, const QString &bandRx)
{
  QString t = adif_tag("call", call);
  // A locator longer than eight characters is cut to its first eight.
  t += QLatin1Char(' ') + adif_tag("gridsquare", grid.left(8));
  // FT4 and FT2 are written as mode MFSK with the mode name in submode; every other mode goes into
  // the mode field as given.
  if (mode == QLatin1String("FT4") || mode == QLatin1String("FT2")) {
    t += QStringLiteral(" <mode:4>MFSK ") + adif_tag("submode", mode);
  } else {
    t += QLatin1Char(' ') + adif_tag("mode", mode);
  }
  t += QLatin1Char(' ') + adif_tag("rst_sent", rptSent);
  t += QLatin1Char(' ') + adif_tag("rst_rcvd", rptRcvd);
  // Dates and times are formatted at fixed widths, so their lengths are written literally: 8 for
  // yyyyMMdd and 6 for hhmmss.
  t += QStringLiteral(" <qso_date:8>") + start.date().toString(QStringLiteral("yyyyMMdd"));
  t += QStringLiteral(" <time_on:6>") + start.time().toString(QStringLiteral("hhmmss"));
  t += QStringLiteral(" <qso_date_off:8>") + end.date().toString(QStringLiteral("yyyyMMdd"));
  t += QStringLiteral(" <time_off:6>") + end.time().toString(QStringLiteral("hhmmss"));
  t += QLatin1Char(' ') + adif_tag("band", band);
  t += QLatin1Char(' ') + adif_tag("freq", freq);
  t += QLatin1Char(' ') + adif_tag("station_callsign", myCall);
  t += QLatin1Char(' ') + adif_tag("my_gridsquare", myGrid);
  // Power, comment and name are written only when non-empty, while the fields before them are
  // always written, an empty one with length 0.
  if (!txPower.isEmpty()) {
    t += QLatin1Char(' ') + adif_tag("tx_pwr", txPower);
  }
  if (!comment.isEmpty()) {
    t += QLatin1Char(' ') + adif_tag("comment", comment);
  }
  if (!name.isEmpty()) {
    t += QLatin1Char(' ') + adif_tag("name", name);
  }
  t += sat_log::adif(sat_log::Fields {propMode, satName, satMode, bandRx, freqRx}, false);
  if (eqslSent) {
    t += QStringLiteral(" <eqsl_qsl_sent:1>Y");
  }
  // "<eor>" closes the record; addQSOToFile adds the newline after it.
  t += QStringLiteral(" <eor>");
  return t;
}

bool ADIF::addQSOToFile(const QString &call, const QString &grid, const QString &mode,
                        const QString &rptSent, const QString &rptRcvd, const QDateTime &start,
                        const QDateTime &end, const QString &band, const QString &comment,
                        const QString &name, const QString &freq, const QString &myCall,
                        const QString &myGrid, const QString &txPower, bool eqslSent,
                        const QString &propMode, const QString &satName, const QString &satMode,
                        const QString &freqRx, const QString &bandRx, QString *error, bool *opened)
{
  // The record is encoded as UTF-8 with one trailing newline, so each QSO takes its own line in
  // the log file.
  const QByteArray bytes =
      record(call, grid, mode, rptSent, rptRcvd, start, end, band, comment, name, freq, myCall,
             myGrid, txPower, eqslSent, propMode, satName, satMode, freqRx, bandRx)
          .toUtf8() +
      '\n';
  // A QSO counts as logged only once it is on the disk. A failed append is
  // cut back whole, or the next record would be glued onto the half one and
  // read under the wrong call.
  const auto written = file_append::append(m_logPath, bytes, true, header_line);
  // opened is false only when the append failed while opening the file; any other outcome, success
  // included, sets it true. Either output pointer may be null, in which case it is skipped.
  if (opened) {
    *opened = written.failure != file_append::Result::Failure::open;
  }
  if (error) {
    *error = written.error;
  }
  return written.ok();
}

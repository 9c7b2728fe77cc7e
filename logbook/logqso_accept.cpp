// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/kovadatetime.h"
#include "logbook/adif.h"
#include "logbook/externallogger.h"
#include "logbook/file_append.h"
#include "logbook/logqso.h"
#include "logbook/sat_log.h"
#include "ui_logqso.h"

namespace
{
  // Lengths count characters as the log's own writer and reader do, so a
  // letter outside the basic plane (two UTF-16 units) counts once.
  QString upperTag(const char *name, const QString &value)
  {
    // Example: upperTag("CALL", "AB1CD") gives "<CALL:5>AB1CD".
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char(':') +
           QString::number(value.toUcs4().size()) + QLatin1Char('>') + value;
  }

  // Values with neither a comma nor a quote pass unchanged, spaces included; otherwise quotes are
  // doubled and the whole is quoted: Hi, "Bob" becomes "Hi, ""Bob""".
  QString csvValue(const QString &value)
  {
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"'))) {
      return value;
    }
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
  }
}

// Always six decimals: 14074000 Hz gives "14.074000".
QString LogQSO::frequencyText(Radio::Frequency hz)
{
  return QString::number(hz / 1.0e6, 'f', 6);
}

// The station grid is omitted when shorter than 4 characters and cut to 8 when longer. The
// contact's grid follows the same limits. FT4 and FT2 are written as MODE MFSK with the name as
// SUBMODE. Dates and times use fixed-length tags. The record ends in " <EOR> ", which accept trims
// before emitting.
QString LogQSO::upperRecord(const Record &r)
{
  QString t = upperTag("BAND", r.band);
  t += QLatin1Char(' ') + upperTag("STATION_CALLSIGN", r.myCall);
  if (r.myGrid.size() >= 8) {
    t += QStringLiteral(" <MY_GRIDSQUARE:8>") + r.myGrid.left(8);
  } else if (r.myGrid.size() >= 4) {
    t += QLatin1Char(' ') + upperTag("MY_GRIDSQUARE", r.myGrid);
  }
  t += QLatin1Char(' ') + upperTag("CALL", r.call);
  t += QLatin1Char(' ') + upperTag("FREQ", r.freqText);
  if (r.mode == QLatin1String("FT4") || r.mode == QLatin1String("FT2")) {
    t += QStringLiteral(" <MODE:4>MFSK ") + upperTag("SUBMODE", r.mode);
  } else {
    t += QLatin1Char(' ') + upperTag("MODE", r.mode);
  }
  t += QStringLiteral(" <QSO_DATE:8>") + r.on.date().toString(QStringLiteral("yyyyMMdd"));
  t += QStringLiteral(" <TIME_ON:6>") + r.on.time().toString(QStringLiteral("hhmmss"));
  t += QStringLiteral(" <QSO_DATE_OFF:8>") + r.off.date().toString(QStringLiteral("yyyyMMdd"));
  t += QStringLiteral(" <TIME_OFF:6>") + r.off.time().toString(QStringLiteral("hhmmss"));
  t += QLatin1Char(' ') + upperTag("RST_SENT", r.rptSent);
  t += QLatin1Char(' ') + upperTag("RST_RCVD", r.rptRcvd);
  if (!r.txPower.isEmpty()) {
    t += QLatin1Char(' ') + upperTag("TX_PWR", r.txPower);
  }
  if (r.grid.size() >= 4) {
    t += QLatin1Char(' ') + upperTag("GRIDSQUARE", r.grid.left(8));
  }
  if (!r.name.isEmpty()) {
    t += QLatin1Char(' ') + upperTag("NAME", r.name);
  }
  if (!r.comments.isEmpty()) {
    t += QLatin1Char(' ') + upperTag("COMMENT", r.comments);
  }
  t += sat_log::adif(sat_log::Fields {r.propMode, r.satName, r.satMode, r.bandRx, r.freqRx}, true);
  // The eQSL date is the clock's current UTC day, which accept takes at logging time.
  if (r.sendToEqsl) {
    t += QStringLiteral(" <EQSL_QSL_SENT:1>Y <EQSL_QSLSDATE:8>") +
         r.eqslDate.toString(QStringLiteral("yyyyMMdd"));
  }
  t += QStringLiteral(" <EOR> ");
  return t;
}

// Thirteen columns in fixed order, beginning with the on date and time and the off date and time;
// an empty value still keeps its column.
QString LogQSO::textLogLine(const Record &r)
{
  const QStringList values {r.on.date().toString(QStringLiteral("yyyy-MM-dd")),
                            r.on.time().toString(QStringLiteral("hh:mm:ss")),
                            r.off.date().toString(QStringLiteral("yyyy-MM-dd")),
                            r.off.time().toString(QStringLiteral("hh:mm:ss")),
                            r.call,
                            r.grid.left(8),
                            r.freqText,
                            r.mode,
                            r.rptSent,
                            r.rptRcvd,
                            r.txPower,
                            r.comments,
                            r.name};
  QStringList line;
  for (const auto &value : values) {
    line << csvValue(value);
  }
  return line.join(QLatin1Char(','));
}

// The typed texts are copied into m_kept before any log is written, so they are retained even when
// writing fails. Order: main log, contest log, text log, the acceptQSO signal, the external
// logger, then QDialog::accept.
void LogQSO::accept()
{
  Record r;
  r.call = ui->call->text();
  r.grid = ui->grid->text();
  r.mode = ui->mode->text();
  r.rptSent = ui->sent->text();
  r.rptRcvd = ui->rcvd->text();
  dateTimeOn = ui->start_date_time->dateTime();
  dateTimeOff = ui->end_date_time->dateTime();
  r.on = dateTimeOn;
  r.off = dateTimeOff;
  r.band = ui->band->text();
  r.name = ui->name->text();
  r.txPower = ui->txPower->text();
  m_kept.lastTxPower = r.txPower;
  r.comments = ui->comments->text();
  m_kept.lastComments = r.comments;
  const QString eqslComments = ui->eqslcomments->text();
  m_kept.lastEqslComments = eqslComments;
  r.propMode = ui->comboBoxPropMode->currentData().toString();
  const QString typedFreqRx = ui->freqRx->text();
  r.freqText = frequencyText(qsoFrequency);
  r.myCall = m_station.myCall;
  r.myGrid = m_station.myGrid;
  r.sendToEqsl = m_station.sendToEqsl;
  // Read from the shared clock rather than the QSO's times, so the eQSL sent date is the day of
  // logging.
  r.eqslDate = clock->currentDateTimeUtc2().date();

  // The satellite fields and receive band are filled only for SAT, so other records carry none of
  // them.
  if (r.propMode == QLatin1String("SAT")) {
    r.satName = ui->comboBoxSatellite->currentData().toString();
    r.satMode = ui->comboBoxSatMode->currentData().toString();
    r.freqRx = sat_log::freq_rx(typedFreqRx);
    if (!r.freqRx.isEmpty()) {
      bool ok = false;
      // Accepted only when 0 < MHz <= 300000; otherwise band lookup gets 0. Example: "435.5"
      // becomes 435500000.5 and is truncated to 435500000 Hz.
      const double mhz = r.freqRx.toDouble(&ok);
      const bool inRange = ok && mhz > 0.0 && mhz <= 300000.0 && std::isfinite(mhz);
      r.bandRx = m_bands.find(inRange ? static_cast<Radio::Frequency>(mhz * 1.0e6 + 0.5) : 0);
    }
  }

  // A fresh ADIF object is used for each file; the grid is a parameter so that the contest log can
  // write its own. The opened flag tells an open failure from a write failure.
  auto addTo = [&](const QString &path, const QString &grid, QString *error, bool *opened) {
    ADIF log;
    log.init(path);
    return log.addQSOToFile(r.call, grid, r.mode, r.rptSent, r.rptRcvd, r.on, r.off, r.band,
                            r.comments, r.name, r.freqText, r.myCall, r.myGrid, r.txPower,
                            r.sendToEqsl, r.propMode, r.satName, r.satMode, r.freqRx, r.bandRx,
                            error, opened);
  };

  // A first run may not have made the data directory yet.
  QDir {}.mkpath(QFileInfo {dataPath(QStringLiteral("vuvid_log.adi"))}.absolutePath());
  const QString mainPath = dataPath(QStringLiteral("vuvid_log.adi"));
  QString error;
  bool opened = false;
  // A QSO that is not in the main log is written nowhere and not announced:
  // the dialog stays up with it for another try once the cause is mended,
  // and that try must find no copy of it in the other logs already. The log
  // books, companion programs, eQSL and an external logger would otherwise
  // count a contact the operator's own log does not hold.
  if (!addTo(mainPath, r.grid, &error, &opened)) {
    notify({LogNotice::Kind::information,
            opened ? tr("Cannot write to file \"%1\".").arg(mainPath)
                   : tr("Cannot open file \"%1\".").arg(mainPath),
            error});
    // With logAtOnce the dialog was never shown; showing it lets the operator retry.
    if (!isVisible()) {
      show();
      raise();
    }
    return;
  }

  // By this point the main log holds the QSO, so a contest-log failure only notifies and logging
  // goes on. When the contest allows no grid, "ZZ00" is written for a grid shorter than 4
  // characters.
  if (m_station.contest.active && !m_contestLogName.isEmpty()) {
    const QString contestPath = dataPath(m_contestLogName);
    const QString grid =
        m_station.contest.grid_optional && r.grid.size() < 4 ? QStringLiteral("ZZ00") : r.grid;
    QString contestError;
    bool contestOpened = false;
    if (!addTo(contestPath, grid, &contestError, &contestOpened)) {
      notify({LogNotice::Kind::information,
              contestOpened ? tr("Cannot write to contest log \"%1\".").arg(contestPath)
                            : tr("Cannot open contest log \"%1\".").arg(contestPath),
              contestError});
    }
  }

  // Fixed at the first QSO of the run, so a later data-directory change does not move the text
  // log.
  if (m_textLogPath.isEmpty()) {
    m_textLogPath = dataPath(QStringLiteral("vuvid.log"));
  }
  const auto textLog = file_append::append(m_textLogPath, textLogLine(r).toUtf8() + '\n', true);
  if (textLog.failure == file_append::Result::Failure::open) {
    notify({LogNotice::Kind::information,
            tr("Cannot open file \"%1\" for append:%2").arg(m_textLogPath, textLog.error),
            {}});
  } else if (!textLog.ok()) {
    notify({LogNotice::Kind::information,
            tr("Cannot write to file \"%1\":%2").arg(m_textLogPath, textLog.error),
            {}});
  }

  // Built once: the signal gets it trimmed and in UTF-8, and the external logger gets the text
  // with its final blank.
  const QString record = upperRecord(r);
  emit acceptQSO(LoggedContact {r.off, r.call, r.grid, qsoFrequency, r.mode, r.rptSent, r.rptRcvd,
                                r.txPower, r.comments, r.name, r.on, eqslComments, r.propMode,
                                r.satName, r.satMode, r.freqRx, record.trimmed().toUtf8()});
  // The logger is created only when a QSO is first sent through it.
  if (m_station.tcpEnabled) {
    externalLogger()->send(m_station.tcpServerName, m_station.tcpServerPort, m_station.tcpTrace,
                           record);
  }
  // QDialog::accept hides the dialog, and hideEvent then stores the retained values; the failure
  // path returns before this point, so the dialog stays open.
  QDialog::accept();
}

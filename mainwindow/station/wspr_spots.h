// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_WSPR_SPOTS_H
#define KOVA_MAINWINDOW_STATION_WSPR_SPOTS_H

#include <QDateTime>
#include <QString>
#include <QStringList>

// The WSPR decoder's spot lines as the band activity pane shows them, and
// the texts of a WSPR period's end. Pure functions over texts.
namespace wspr_spots
{
  // The line names the own call as a word, or bracketed as a hashed call.
  bool names_call(QString const &line, QString const &myCall);

  struct Shown
  {
    QString text;        // what the pane shows
    QStringList fields;  // the spot's fields, for the companion programs
    bool spot {false};   // a 7- or 8-field spot (else the line is shown as it is)
  };
  // A spot line (its line ending already removed): 8 fields (time, SNR, DT,
  // MHz, drift, call, locator, dBm) or 7 (no locator) make a pane line, with
  // the distance from the own locator when the spot has one; any other line
  // is shown trimmed.
  Shown format(QString const &line, QString const &myGrid, bool miles);

  // The dashes before the first spot of a period, ending in the band name.
  QString band_separator(QString const &band);
  // A period without spots while band hopping.
  QString receiving_line(QString const &hhmm, QString const &mode, QString const &band);
  // The period's start, shifted by offsetSeconds, as "hhmm".
  QString period_hhmm(QDateTime const &nowUtc, int offsetSeconds);
  // One line of WSPR_history.txt: date, time, MHz, then the spot count, or
  // the transmitted mark for a count of -1.
  QString history_line(QDateTime const &periodUtc, quint64 dialHz, int count);
}

// The PSK Reporter host setting: a host name or address, optionally with a
// port (so that a stand-in on this machine can take the reports).
namespace pskreporter_address
{
  struct Address
  {
    QString host;
    quint16 port {0};
  };
  Address parse(QString const &setting);
}

#endif

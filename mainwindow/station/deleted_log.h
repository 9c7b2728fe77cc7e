// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DELETED_LOG_H
#define KOVA_MAINWINDOW_STATION_DELETED_LOG_H

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QString>
#include <QTime>

// The decodes the decoder deleted because their grid square or prefix
// contradicts its prefix-to-grid table, kept in a monthly text file in the
// data directory ("yyyyMM_DELETED.TXT"), so that the operator can see which
// real stations the table wrongly suppresses. The decoder reports each one
// as a "<DecodeDeleted>" line; lines that are not usable are skipped
// silently, as is a file that cannot be opened.
namespace deleted_log
{
  // The period being decoded; set at each decode request of fresh samples.
  struct Record
  {
    bool replay {false};      // the samples come from a replayed recording
    quint64 dial {0};         // Hz
    QSet<QByteArray> logged;  // the lines already written for the period

    // Writes the line once per period time and message, never while
    // replaying; true when it was written now.
    bool take(QDir const &dir, QDateTime const &nowUtc, QByteArray const &line);
  };

  // Appends the line's file line, after the file's three header lines when
  // the file is new or empty; true when it was written.
  bool append(QDir const &dir, QDateTime const &nowUtc, quint64 dialHz, QByteArray const &line);

  // "yyyyMMdd_<decode>  <reason>  <MHz> MHz", empty when the line is not
  // usable.
  QString fileLine(QDateTime const &nowUtc, quint64 dialHz, QByteArray const &line);

  QString fileName(QDate const &date);

  // The period's time of day, invalid when the line is not usable.
  QTime periodTime(QByteArray const &line);

  // The period's UTC date: the day before when its time lies more than 12
  // hours after the time now (a period just before midnight reported just
  // after it).
  QDate periodDate(QDateTime const &nowUtc, QByteArray const &line);
}

#endif

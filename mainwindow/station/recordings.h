// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_RECORDINGS_H
#define KOVA_MAINWINDOW_STATION_RECORDINGS_H

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QVector>

// The period recordings in the save directory: their names, what is kept,
// what a replay may read, and the purge of old ones.
namespace recordings
{
  // Path stem of the period that stopped at utc: "yyMMdd_hhmmss" in the FT
  // modes, "yyMMdd_hhmm" in the modes of whole-minute periods.
  QString period_name(QDateTime const &utc, QString const &mode, double period);

  // Samples of 12 kHz audio that one period's recording holds.
  int samples_per_period(QString const &mode, double period);

  // Save modes: 0 none, 1 decoded periods only, 2 every period.
  // A stored value outside them reads as none.
  int save_mode_from_setting(int stored);

  // Whether the name is one of the program's own ".wav" recordings.
  bool save_purge_own_wav(QString const &fileName);

  // Whether killFile deletes the current recording.
  bool delete_current(QString const &fnameWE, int saveMode, bool periodDecoded,
                      QString const &keepFileName);

  // What "Delete all" removes: the program's own recording names among the
  // writable files of the directory. Files the operator put there under
  // other names are never touched.
  QStringList delete_all_candidates(QDir const &saveDir);

  // How many samples of a replayed file may be read so that, after an
  // 11,025 Hz file is stretched to 12,000 Hz in place, the result still fits
  // the capacity of the sample array.
  qint64 replay_read_limit(int fileRate, qint64 capacity);

  // Whether the replay reader takes a file of this format: 12,000 or 11,025
  // samples per second, one channel, 16-bit signed samples.
  bool replay_format_supported(int sampleRate, int channels, int sampleBits);

  // The LIST-INFO "ICMT" text of a recording.
  QString comment(QString const &mode, QString const &dialMHz, QString const &dxCall,
                  QString const &dxGrid);

  // Writes name + ".wav" from its own copy of the samples (the audio thread
  // refills the shared array while a pool thread writes). Empty on success,
  // else the reason (the system's own, such as a full disk); a file that
  // could not be written whole is removed.
  QString save_wave_file(QString const &name, QVector<short> samples, QString const &myCall,
                         QString const &myGrid, QString const &mode, QString const &dialMHz,
                         QString const &dxCall, QString const &dxGrid, QDateTime const &localNow,
                         QString const &programTitle);
}

// The start-up purge of own recordings older than a number of days.
namespace save_purge
{
  int purge(QDir dir, QDateTime const &now, int days);
  QStringList expiredFiles(QDir const &dir, QDateTime const &now, int days);
  bool ownName(QString const &fileName);
  QDate nameDay(QString const &fileName);
  bool expired(QDateTime const &lastModified, QDateTime const &now, int days);
}

#endif

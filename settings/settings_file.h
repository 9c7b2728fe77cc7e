// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SETTINGS_FILE_H
#define KOVA_SETTINGS_SETTINGS_FILE_H

#include <QSettings>
#include <QString>
#include <QStringList>

class QDateTime;

// The settings file as a file: whether a write reached it, and the copy kept
// of it when it holds entries that could not be read whole.
namespace settings_file
{
  // Writes the pending changes and tells whether the file now holds them.
  // QSettings keeps the first error it meets for the life of the object, the
  // one from reading a damaged file included, so that its status alone may
  // say nothing about this write.
  QSettings::Status sync(QSettings &settings);

  // "<dir>/<base>_damaged_yyyyMMdd_HHmmss.<suffix>" beside the settings file;
  // when that name is taken, "_2", "_3" ... follow the time.
  QString damaged_copy_path(QString const &settings_path, QDateTime const &now);

  struct KeptCopy
  {
    bool needed {false};  // the file holds damage not kept before
    QString path;         // the copy made or tried
    QString error;        // why it could not be made; empty when it was
  };

  // The settings library writes back only what it could decode, so the next
  // write would replace a damaged entry (a list read only in part, one that
  // could not be read at all, text that could not be parsed) by what was
  // read of it. This keeps the file as it is on disk beside it, once per
  // damage met in this process. Damage shows only in the parts of the file
  // read so far.
  KeptCopy keep_damaged_copy(QSettings const &settings, QDateTime const &now);

  // The settings library decodes a stored value of a list kind by reserving
  // the count it claims, so one damaged count (a list of 268 million
  // strings in a few bytes) ends the program while the file is read. These
  // are the keys ("Section/Key") of the file whose stored values claim more
  // entries than their bytes can hold, found in the file's text before the
  // library reads it.
  QStringList overclaiming_values(QString const &settings_path);

  // Sets the file as it is aside beside it, then takes the lines of these
  // keys out of the file, so that the library reads the rest. Empty on
  // success, else the reason; the file is then left as it was.
  QString drop_values(QString const &settings_path, QStringList const &keys, QString const &aside);
}

#endif

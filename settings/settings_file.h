// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SETTINGS_FILE_H
#define KOVA_SETTINGS_SETTINGS_FILE_H

#include <QSettings>
#include <QString>
#include <QStringList>

#include "settings/store/settings_store.h"

class QDateTime;

// The settings file as a file: whether a write reached it, and the copy kept
// of it when it holds entries that could not be read whole. The file itself
// is read and written through settings_store::format().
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

  // What the last reading of the file found that the next write would
  // lose: entries the reader left out or read only in part, list keys that
  // hold no list, or text that cannot be read at all.
  struct Found
  {
    QList<settings_store::Damage> damaged;
    QStringList faults;  // the text cannot be read whole
    bool kept {false};   // the file as it was has been kept aside since
    bool any() const { return !damaged.isEmpty() || !faults.isEmpty(); }
  };
  Found found(QSettings const &settings);

  struct KeptCopy
  {
    bool needed {false};  // the file holds damage not kept before
    QString path;         // the copy made or tried
    QString error;        // why it could not be made; empty when it was
    Found found;
  };

  // The settings library writes back only what it could read, so the next
  // write would drop a damaged entry or replace it by what was read of it.
  // This keeps the file as it is on disk beside it, once per damage met.
  KeptCopy keep_damaged_copy(QSettings const &settings, QDateTime const &now);

  // "Configuration/MyCall, WideGraph/UserPalette": the damaged entries, and
  // one line per entry with why.
  QString damaged_keys(Found const &found);
  QString damage_lines(Found const &found);
}

#endif

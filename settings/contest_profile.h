// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_CONTEST_PROFILE_H
#define KOVA_SETTINGS_CONTEST_PROFILE_H

#include <QString>

class QDateTime;
class QSettings;

// Where this edition keeps the settings that older editions do not know, and
// which kind of settings file start-up and the settings reader are looking at.
namespace contest_profile
{
  // Generation of a settings file, as origin() tells it.
  enum Origin
  {
    own = 0,
    legacy = 1,
    fresh = 2
  };

  // "ZOVI_vozazed": the subgroup of "Configuration" that holds our own keys.
  QString own_group();

  // own_group() + "/" + key.
  QString own_key(QString const &key);

  // Takes the settings object with no group open.
  int origin(QSettings const &settings);

  // A copy of the settings file for the operator to go back to: the file as
  // it is, except any password an older edition kept there in clear (only
  // the keychain may hold it), readable by the owner alone. An existing file
  // at to is never replaced. False with a reason in error on failure.
  bool copy_settings_file(QString const &from, QString const &to, QString *error);

  // Start-up's one-time copy of a fresh settings file. Does nothing when the
  // marker key exists or the file is not of the fresh generation; otherwise
  // copies a non-empty existing file to "<base>_original_yyyyMMdd_HHmmss.ini"
  // beside it and stores the copy's name under the marker. Returns false with
  // a reason in error only when a copy was due and could not be made.
  bool backup_first_run(QSettings &settings, QString const &file_name, QDateTime const &now,
                        QString *copy_name, QString *error);
}

#endif

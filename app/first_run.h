// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_FIRST_RUN_H
#define KOVA_APP_FIRST_RUN_H

#include <QString>

class QDateTime;
class QSettings;
class Prompter;

// The one-time copy of a settings file that another program left under our
// name, kept before this program first writes to it.
namespace first_run
{
  enum Outcome
  {
    nothing_to_do = 0,
    copied = 1,
    failed = 2
  };

  // "Configuration/ZOVI_vozazed/OriginalCopy".
  QString copy_key();

  // "<dir>/<base>_original_yyyyMMdd_HHmmss.<suffix>" beside the settings file.
  QString backup_path(QString const &settings_path, QDateTime const &now);

  // A button caption as the box shows it, without accelerator marks.
  QString button_label(char const *text);

  // One attempt. On "copied" and "failed" copy_path names the copy tried; on
  // "failed" error says why. A file without any content gets an empty record
  // so that the question is settled for it.
  int attempt(QSettings &settings, QString const &settings_path, QDateTime const &now,
              QString *copy_path, QString *error);

  // The retry question; true for Retry.
  bool ask_retry(Prompter &prompter, QString const &title, QString const &settings_path,
                 QString const &copy_path, QString const &error);

  // Repeats attempt() until it succeeds or the operator gives up (false).
  bool run(Prompter &prompter, QSettings &settings, QString const &settings_path,
           QString const &title);
}

#endif

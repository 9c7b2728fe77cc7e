// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_SETTINGS_CHECK_H
#define KOVA_APP_SETTINGS_CHECK_H

#include <optional>

#include <QString>

class Prompter;
class QDateTime;
class QSettings;

// The settings file has been read whole when it is opened (settings_store),
// before anything writes to it; the next write keeps only what could be
// read: a file whose text cannot be parsed, or an entry left out or read
// only in part, would be lost.
namespace settings_check
{
  // A file whose text cannot be parsed is renamed aside and the settings
  // start afresh on their defaults; one with damaged entries is copied
  // aside and used as far as it can be read. Either way the operator is
  // told where the file as it was is kept and which entries are damaged,
  // and why. False when start-up must stop: a damaged file that cannot be
  // set aside is left as it is.
  bool run(Prompter &prompter, std::optional<QSettings> &settings, QString const &settings_path,
           QString const &title, QDateTime const &now);
}

#endif

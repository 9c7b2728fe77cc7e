// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/contest_profile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace contest_profile
{
  QString own_group()
  {
    return QStringLiteral("ZOVI_vozazed");
  }

  QString own_key(QString const &key)
  {
    return own_group() + QLatin1Char('/') + key;
  }

  // Returns own when this program's UseDarkStyle key exists, legacy when any of the four listed
  // keys exists, and fresh otherwise. The own test comes first, so a store with both kinds of key
  // counts as own.
  int origin(QSettings const &settings)
  {
    if (settings.contains(QStringLiteral("Configuration/") +
                          own_key(QStringLiteral("UseDarkStyle"))))
      return own;
    for (auto const *key :
         {"Configuration/ContestFrequencies", "Configuration/RecommendedColorsOffered",
          "Configuration/SpecialOpActivity", "Common/WWDigiContest"}) {
      if (settings.contains(QLatin1String(key)))
        return legacy;
    }
    return fresh;
  }

  bool copy_settings_file(QString const &from, QString const &to, QString *error)
  {
    auto const fail = [&](QString const &why) {
      if (error)
        *error =
            QStringLiteral("Cannot copy the settings file \"%1\" to \"%2\": %3").arg(from, to, why);
      return false;
    };
    QFile source {from};
    if (!source.open(QIODevice::ReadOnly))
      return fail(source.errorString());
    // Splits on '\n' and puts a '\n' back between the pieces, so the copy keeps the source's line
    // breaks, a final one included.
    auto const lines = source.readAll().split('\n');
    QByteArray text;
    for (int i = 0; i < lines.size(); ++i) {
      auto const &line = lines[i];
      auto const key = line.left(line.indexOf('=')).trimmed();
      // Drops each key=value line whose key is EQSLPasswd, whether bare or ending a group path
      // written with '/' or '\'.
      if (line.contains('=') &&
          (key == "EQSLPasswd" || key.endsWith("/EQSLPasswd") || key.endsWith("\\EQSLPasswd")))
        continue;
      text += line;
      if (i + 1 < lines.size())
        text += '\n';
    }
    QFile copy {to};
    // NewOnly: never follow or replace whatever already has that name.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      return fail(copy.errorString());
    // Only the owner may read or write the copy.
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // After a short write or a failed flush, the error text is taken first, then the partial copy
    // is closed and removed.
    if (copy.write(text) != text.size() || !copy.flush()) {
      auto const why = copy.errorString();
      copy.close();
      copy.remove();
      return fail(why);
    }
    return true;
  }

  bool backup_first_run(QSettings &settings, QString const &file_name, QDateTime const &now,
                        QString *copy_name, QString *error)
  {
    auto const marker = QStringLiteral("Configuration/") + own_key(QStringLiteral("OriginalCopy"));
    // Nothing to do when a backup was already recorded or the store is not fresh.
    if (settings.contains(marker) || origin(settings) != fresh)
      return true;
    QFileInfo const info {file_name};
    // A missing or empty file needs no backup and counts as success.
    if (!info.exists() || info.size() == 0)
      return true;
    // For example, dir/app.ini becomes dir/app_original_<yyyyMMdd_HHmmss>.ini, and a name without
    // a suffix gets no dot.
    auto const copy = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                      QStringLiteral("_original_") +
                      now.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                      (info.suffix().isEmpty() ? QString {} : QLatin1Char('.') + info.suffix());
    if (!copy_settings_file(file_name, copy, error))
      return false;
    // The marker is written only after a successful copy, so a failed copy is tried again next
    // run. It stores just the file name.
    settings.setValue(marker, QFileInfo {copy}.fileName());
    if (copy_name)
      *copy_name = copy;
    return true;
  }
}

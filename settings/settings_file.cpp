// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QVariant>

#include "core/frequencylist.h"
#include "core/stationlist.h"
#include "settings/contest_profile.h"
#include "settings/metatypes.h"

namespace
{
  // A list key that is there but cannot be read at all: the defaults stand in
  // for it, and the next write would replace what the operator had.
  bool holds_unreadable_list(QSettings const &settings)
  {
    for (auto const *key : {"FrequenciesForModes", "ContestFrequencies", "ContestFrequencies6",
                            "ContestFrequencies7", "ContestFrequencies8"}) {
      auto const path = QStringLiteral("Configuration/") + QLatin1String(key);
      auto const value = settings.value(path);
      if (settings.contains(path) &&
          !(value.isValid() && value.canConvert<FrequencyList_v2::FrequencyItems>()))
        return true;
    }
    auto const path = QStringLiteral("Configuration/stations");
    auto const value = settings.value(path);
    return settings.contains(path) &&
           !(value.isValid() && value.canConvert<StationList::Stations>());
  }

  // What has been kept already in this process. GUI thread only, like the
  // settings.
  int damaged_lists_kept {0};
  QSet<QString> &files_kept()
  {
    static QSet<QString> files;
    return files;
  }
}

namespace settings_file
{
  QSettings::Status sync(QSettings &settings)
  {
    settings.sync();
    if (settings.status() == QSettings::NoError)
      return QSettings::NoError;
    // Objects on the same file share its contents and what is still to be
    // written; a new one starts with no error of its own, writes whatever is
    // still pending, and so reports how this write went.
    QSettings const fresh {settings.fileName(), settings.format()};
    return fresh.status();
  }

  QString damaged_copy_path(QString const &settings_path, QDateTime const &now)
  {
    QFileInfo const info {settings_path};
    auto const stem = info.completeBaseName() + QStringLiteral("_damaged_") +
                      QLocale::c().toString(now, QStringLiteral("yyyyMMdd_HHmmss"));
    auto const suffix = info.suffix().isEmpty() ? QString {} : QLatin1Char('.') + info.suffix();
    auto path = info.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
      path = info.dir().filePath(stem + QLatin1Char('_') + QString::number(n) + suffix);
    return path;
  }

  KeptCopy keep_damaged_copy(QSettings const &settings, QDateTime const &now)
  {
    auto const file = QFileInfo {settings.fileName()}.absoluteFilePath();
    auto const newly_damaged = stored_lists::damaged_count() > damaged_lists_kept;
    auto const unread =
        !files_kept().contains(file) &&
        (settings.status() == QSettings::FormatError || holds_unreadable_list(settings));
    if (!newly_damaged && !unread)
      return {};
    damaged_lists_kept = stored_lists::damaged_count();
    files_kept().insert(file);
    KeptCopy kept;
    kept.needed = true;
    kept.path = damaged_copy_path(file, now);
    contest_profile::copy_settings_file(file, kept.path, &kept.error);
    return kept;
  }
}

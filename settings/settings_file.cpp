// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QVariant>

#include "core/frequencylist.h"
#include "core/stationlist.h"
#include "settings/contest_profile.h"

namespace
{
  // A list key that is there but holds no list: the defaults stand in for
  // it, and the next write would replace what the operator had.
  QList<settings_store::Damage> unreadable_lists(QSettings const &settings)
  {
    QList<settings_store::Damage> found;
    for (auto const *key : {"FrequenciesForModes", "ContestFrequencies", "ContestFrequencies6",
                            "ContestFrequencies7", "ContestFrequencies8"}) {
      auto const path = QStringLiteral("Configuration/") + QLatin1String(key);
      auto const value = settings.value(path);
      if (settings.contains(path) &&
          !(value.isValid() && value.canConvert<FrequencyList_v2::FrequencyItems>()))
        found << settings_store::Damage {path, QStringLiteral("not a list of frequencies")};
    }
    auto const path = QStringLiteral("Configuration/stations");
    auto const value = settings.value(path);
    if (settings.contains(path) && !(value.isValid() && value.canConvert<StationList::Stations>()))
      found << settings_store::Damage {path, QStringLiteral("not a list of stations")};
    return found;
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

  Found found(QSettings const &settings)
  {
    auto const reading = settings_store::last_reading(settings.fileName());
    Found result {reading.damaged, reading.faults, reading.kept};
    if (result.faults.isEmpty()) {
      for (auto const &list : unreadable_lists(settings)) {
        auto const named = std::any_of(result.damaged.cbegin(), result.damaged.cend(),
                                       [&](auto const &d) { return d.key == list.key; });
        if (!named)
          result.damaged << list;
      }
    }
    return result;
  }

  KeptCopy keep_damaged_copy(QSettings const &settings, QDateTime const &now)
  {
    KeptCopy kept;
    kept.found = found(settings);
    if (kept.found.kept || !kept.found.any())
      return kept;
    auto const file = QFileInfo {settings.fileName()}.absoluteFilePath();
    kept.needed = true;
    kept.path = damaged_copy_path(file, now);
    contest_profile::copy_settings_file(file, kept.path, &kept.error);
    // Once per damage met: a copy that could not be made is not tried again
    // at every later look.
    settings_store::mark_kept(file);
    return kept;
  }

  QString damaged_keys(Found const &found)
  {
    QStringList keys;
    for (auto const &damage : found.damaged)
      keys << damage.key;
    return keys.join(QStringLiteral(", "));
  }

  QString damage_lines(Found const &found)
  {
    QStringList lines = found.faults;
    for (auto const &damage : found.damaged)
      lines << damage.key + QStringLiteral(": ") + damage.why;
    return lines.join(QLatin1Char('\n'));
  }
}

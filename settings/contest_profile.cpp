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

  QString own_key(QString const& key)
  {
    return own_group() + QLatin1Char('/') + key;
  }

  int origin(QSettings const& settings)
  {
    if (settings.contains(QStringLiteral("Configuration/") + own_key(QStringLiteral("UseDarkStyle"))))
      return own;
    for (auto const* key : {"Configuration/ContestFrequencies", "Configuration/RecommendedColorsOffered",
                            "Configuration/SpecialOpActivity", "Common/WWDigiContest"})
      {
        if (settings.contains(QLatin1String(key)))
          return legacy;
      }
    return fresh;
  }

  bool backup_first_run(QSettings& settings, QString const& file_name, QDateTime const& now,
                        QString* copy_name, QString* error)
  {
    auto const marker = QStringLiteral("Configuration/") + own_key(QStringLiteral("OriginalCopy"));
    if (settings.contains(marker) || origin(settings) != fresh)
      return true;
    QFileInfo const info {file_name};
    if (!info.exists() || info.size() == 0)
      return true;
    auto const copy = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral("_original_") + now.toString(QStringLiteral("yyyyMMdd_HHmmss"))
        + (info.suffix().isEmpty() ? QString {} : QLatin1Char('.') + info.suffix());
    if (!QFile::copy(file_name, copy))
      {
        if (error)
          *error = QStringLiteral("Cannot copy the settings file \"%1\" to \"%2\"").arg(file_name, copy);
        return false;
      }
    settings.setValue(marker, QFileInfo {copy}.fileName());
    if (copy_name)
      *copy_name = copy;
    return true;
  }
}

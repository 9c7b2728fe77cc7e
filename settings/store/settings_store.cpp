// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/store/settings_store.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include "settings/store/ini_file.h"
#include "settings/store/stored_value.h"

namespace
{
  struct Record
  {
    QByteArray digest;  // of the bytes read, so that a file read again unchanged is known
    settings_store::Reading reading;
  };

  // The settings library reads and writes on the thread of the object that
  // asks, under a lock of its own per file.
  QMutex &readings_lock()
  {
    static QMutex lock;
    return lock;
  }

  QHash<QString, Record> &readings()
  {
    static QHash<QString, Record> records;
    return records;
  }

  QString path_of(QIODevice const &device)
  {
    auto const *file = qobject_cast<QFileDevice const *>(&device);
    return file ? QFileInfo {file->fileName()}.absoluteFilePath() : QString {};
  }

  void note(QString const &path, QByteArray const &digest, settings_store::Contents const &found)
  {
    if (path.isEmpty())
      return;
    QMutexLocker lock {&readings_lock()};
    auto &record = readings()[path];
    auto const kept = record.digest == digest && record.reading.kept;
    record.digest = digest;
    record.reading = {found.damaged, found.faults, kept};
  }

  bool read_file(QIODevice &device, QSettings::SettingsMap &map)
  {
    auto const path = path_of(device);
    if (device.size() > settings_store::max_file_size) {
      settings_store::Contents too_large;
      too_large.faults << QStringLiteral("the file holds %1 bytes, more than %2")
                              .arg(device.size())
                              .arg(settings_store::max_file_size);
      note(path, "size " + QByteArray::number(device.size()), too_large);
      return false;
    }
    auto const bytes = device.readAll();
    auto found = settings_store::read(bytes);
    note(path, QCryptographicHash::hash(bytes, QCryptographicHash::Sha1), found);
    // Text the grammar cannot read all of gives what it could, as the
    // library's own reader does; whoever opens the file asks last_reading.
    map = std::move(found.values);
    return true;
  }

  bool write_file(QIODevice &device, QSettings::SettingsMap const &map)
  {
    auto const bytes = settings_store::write(map);
    return device.write(bytes) == bytes.size();
  }
}

namespace settings_store
{
  QSettings::Format format()
  {
    static QSettings::Format const registered =
        QSettings::registerFormat(QStringLiteral("ini"), read_file, write_file, Qt::CaseSensitive);
    return registered;
  }

  Contents read(QByteArray const &bytes)
  {
    Contents found;
    auto const text = ini_file::parse(bytes);
    found.faults = text.faults;
    for (auto const &entry : text.entries) {
      // The library looks a key up without a slash at either end or two
      // together, so an entry under such a key is one nothing can ask for;
      // written back, a slash at its end would escape its '='.
      if (entry.key.isEmpty() || entry.key.startsWith(QLatin1Char('/')) ||
          entry.key.endsWith(QLatin1Char('/')) || entry.key.contains(QLatin1String("//"))) {
        found.damaged << Damage {entry.key, QStringLiteral("a key no setting can have")};
        continue;
      }
      auto const value =
          entry.list ? stored_value::from_items(entry.items) : stored_value::from_text(entry.text);
      // Of two lines with one key the later wins, as in the library.
      if (value.present)
        found.values.insert(entry.key, value.value);
      else
        found.values.remove(entry.key);
      if (value.damage.isEmpty())
        continue;
      auto const same = std::find_if(found.damaged.begin(), found.damaged.end(),
                                     [&](Damage const &d) { return d.key == entry.key; });
      if (same != found.damaged.end())
        same->why = value.damage;
      else
        found.damaged << Damage {entry.key, value.damage};
    }
    return found;
  }

  QByteArray write(QSettings::SettingsMap const &values)
  {
    return ini_file::write(values);
  }

  Reading last_reading(QString const &path)
  {
    QMutexLocker lock {&readings_lock()};
    return readings().value(QFileInfo {path}.absoluteFilePath()).reading;
  }

  void mark_kept(QString const &path)
  {
    QMutexLocker lock {&readings_lock()};
    auto const it = readings().find(QFileInfo {path}.absoluteFilePath());
    if (it != readings().end())
      it->reading.kept = true;
  }
}

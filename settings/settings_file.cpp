// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMetaType>
#include <QSaveFile>
#include <QSet>
#include <QVariant>
#include <QtEndian>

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

  // A stored value's bytes as the settings library writes them: a data
  // stream of version 4.0, big-endian, with no null flag after the type.
  class StoredBytes
  {
  public:
    explicit StoredBytes(QByteArray const &bytes)
      : m_bytes {bytes}
    {}

    enum class Walk
    {
      whole,
      overclaims,
      unknown
    };

    Walk variant(int depth = 0)
    {
      quint32 type = 0;
      if (depth > 32 || !u32(type))
        return Walk::unknown;
      switch (type) {
      case QMetaType::Bool:
        return skip(1);
      case QMetaType::QChar:
        return skip(2);
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Float:
        return skip(4);
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Double:
        return skip(8);
      case QMetaType::QString:
      case QMetaType::QByteArray:
        return bytes();
      case QMetaType::QStringList:
      case QMetaType::QByteArrayList:
        return list(
            4, [this](int) { return bytes(); }, depth);
      case QMetaType::QVariantList:
        return list(
            4, [this](int d) { return variant(d); }, depth);
      case QMetaType::QVariantMap:
      case QMetaType::QVariantHash:
        return list(
            8,
            [this](int d) {
              auto const key = bytes();
              return key == Walk::whole ? variant(d) : key;
            },
            depth);
      default:
        // The program's own types come with their own bounded readers;
        // other kinds are read by Qt without a reservation by count.
        return Walk::unknown;
      }
    }

  private:
    qint64 left() const { return m_bytes.size() - m_pos; }

    bool u32(quint32 &value)
    {
      if (left() < 4)
        return false;
      value = qFromBigEndian<quint32>(m_bytes.constData() + m_pos);
      m_pos += 4;
      return true;
    }

    Walk skip(qint64 n)
    {
      if (left() < n)
        return Walk::unknown;
      m_pos += static_cast<int>(n);
      return Walk::whole;
    }

    // A string or byte array: read by Qt in steps, so a long claim costs
    // nothing; it only ends the walk.
    Walk bytes()
    {
      quint32 n = 0;
      if (!u32(n))
        return Walk::unknown;
      return n == 0xffffffffu ? Walk::whole : skip(n);
    }

    template <typename Item>
    Walk list(qint64 smallest, Item item, int depth)
    {
      quint32 n = 0;
      if (!u32(n))
        return Walk::unknown;
      if (n > left() / smallest)
        return Walk::overclaims;
      for (quint32 i = 0; i < n; ++i) {
        auto const walk = item(depth + 1);
        if (walk != Walk::whole)
          return walk;
      }
      return Walk::whole;
    }

    QByteArray m_bytes;
    int m_pos {0};
  };

  // A stored value's text as the settings library reads it: quoted parts,
  // backslash escapes, and commas outside quotes between the items of a
  // list.
  QStringList unescaped_items(QString const &text)
  {
    QStringList items;
    QString item;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
      QChar const c = text.at(i);
      if (c == QLatin1Char('"')) {
        quoted = !quoted;
      } else if (c == QLatin1Char(',') && !quoted) {
        items << item.trimmed();
        item.clear();
      } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
        QChar const e = text.at(++i);
        auto const digits = [&](int base) {
          uint code = 0;
          while (i + 1 < text.size()) {
            bool ok = false;
            uint const digit = QString {text.at(i + 1)}.toUInt(&ok, base);
            if (!ok || digit >= static_cast<uint>(base))
              break;
            code = code * base + digit;
            ++i;
          }
          return code;
        };
        switch (e.unicode()) {
        case 'a':
          item += QChar {7};
          break;
        case 'b':
          item += QChar {8};
          break;
        case 'f':
          item += QChar {12};
          break;
        case 'n':
          item += QChar {10};
          break;
        case 'r':
          item += QChar {13};
          break;
        case 't':
          item += QChar {9};
          break;
        case 'v':
          item += QChar {11};
          break;
        case 'x':
          item += QChar {digits(16) & 0xffffu};
          break;
        default:
          if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
            --i;
            item += QChar {digits(8) & 0xffffu};
          } else {
            item += e;
          }
        }
      } else {
        item += c;
      }
    }
    items << item.trimmed();
    return items;
  }

  bool overclaims(QString const &value)
  {
    for (auto const &item : unescaped_items(value)) {
      if (!item.startsWith(QLatin1String("@Variant(")) || !item.endsWith(QLatin1Char(')')))
        continue;
      StoredBytes stored {item.mid(9, item.size() - 10).toLatin1()};
      if (stored.variant() == StoredBytes::Walk::overclaims)
        return true;
    }
    return false;
  }

  // Each entry line of the file with its key as "Section/Key".
  template <typename Visit>
  bool visit_entries(QString const &settings_path, Visit visit)
  {
    QFile file {settings_path};
    if (!file.open(QIODevice::ReadOnly))
      return false;
    QString section;
    int index = 0;
    while (!file.atEnd()) {
      auto const line = QString::fromUtf8(file.readLine());
      auto const trimmed = line.trimmed();
      if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
        section = trimmed.mid(1, trimmed.size() - 2).trimmed();
        if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
          section.clear();
      } else if (auto const equals = line.indexOf(QLatin1Char('=')); equals > 0) {
        auto key = line.left(equals).trimmed();
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!section.isEmpty())
          key = section + QLatin1Char('/') + key;
        visit(index, key, line.mid(equals + 1).trimmed());
      }
      ++index;
    }
    return true;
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

  QStringList overclaiming_values(QString const &settings_path)
  {
    QStringList keys;
    visit_entries(settings_path, [&](int, QString const &key, QString const &value) {
      if (value.contains(QLatin1String("@Variant(")) && overclaims(value))
        keys << key;
    });
    return keys;
  }

  QString drop_values(QString const &settings_path, QStringList const &keys, QString const &aside)
  {
    QString error;
    if (!contest_profile::copy_settings_file(settings_path, aside, &error))
      return error;
    QSet<int> dropped;
    visit_entries(settings_path, [&](int index, QString const &key, QString const &value) {
      if (keys.contains(key) && overclaims(value))
        dropped.insert(index);
    });
    QFile in {settings_path};
    if (!in.open(QIODevice::ReadOnly))
      return in.errorString();
    QSaveFile out {settings_path};
    if (!out.open(QIODevice::WriteOnly))
      return out.errorString();
    for (int index = 0; !in.atEnd(); ++index) {
      auto const line = in.readLine();
      if (!dropped.contains(index) && out.write(line) != line.size())
        break;
    }
    if (in.error() != QFileDevice::NoError) {
      out.cancelWriting();
      return in.errorString();
    }
    if (!out.commit())
      return out.errorString();
    return {};
  }
}

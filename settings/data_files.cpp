// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/data_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace
{
  bool capital(char c)
  {
    // ASCII upper case only, so a call or grid written in lower case fails the checks below.
    return c >= 'A' && c <= 'Z';
  }

  bool digit(char c)
  {
    return c >= '0' && c <= '9';
  }

  // At least three characters, each an upper-case letter, digit or '/'; "K1A" passes, "k1abc" and
  // "K1-AB" do not.
  bool is_call(QByteArray const &call)
  {
    if (call.size() < 3)
      return false;
    for (auto const c : call)
      if (!capital(c) && !digit(c) && c != '/')
        return false;
    return true;
  }

  bool is_grid(QByteArray const &grid)
  {
    // Field letters run A to R and only the first four characters are checked, so "FN42" and
    // "FN42ab" pass while "SN42" does not.
    auto const field = [](char c) { return c >= 'A' && c <= 'R'; };
    return grid.size() >= 4 && field(grid[0]) && field(grid[1]) && digit(grid[2]) && digit(grid[3]);
  }

  // The three numbers of "yyyy-mm-dd" at the start of the text, as a date.
  QDate iso_date(QByteArray const &text)
  {
    // Only the first ten characters are read, so text after the date is ignored; an out-of-range
    // part such as month 13 gives an invalid QDate rather than failing here.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
      return {};
    bool year_read = false;
    bool month_read = false;
    bool day_read = false;
    auto const year = text.mid(0, 4).toInt(&year_read);
    auto const month = text.mid(5, 2).toInt(&month_read);
    auto const day = text.mid(8, 2).toInt(&day_read);
    if (!year_read || !month_read || !day_read)
      return {};
    return QDate {year, month, day};
  }
}

namespace call3_file
{
  QByteArray source_url()
  {
    auto const configured = qgetenv("KOVA_CALL3_URL");
    return configured.isEmpty() ? QByteArrayLiteral("https://kova-radio.org/data/CALL3.TXT")
                                : configured;
  }

  int entries(QByteArray const &text)
  {
    int count = 0;
    // A line counts only with a second comma after the grid, so "K1ABC,FN42" alone is skipped; a
    // trailing '\r' sits after that comma and does not matter.
    for (auto const &line : text.split('\n')) {
      if (line.startsWith("//"))
        continue;
      auto const first = line.indexOf(',');
      auto const second = first < 0 ? -1 : line.indexOf(',', first + 1);
      if (second < 0)
        continue;
      if (is_call(line.left(first)) && is_grid(line.mid(first + 1, second - first - 1)))
        ++count;
    }
    return count;
  }

  QDate version(QByteArray const &text)
  {
    static QByteArray const tag {"// Version:"};
    for (auto const &raw : text.split('\n')) {
      auto const line = raw.trimmed();
      // The tag is looked for only in the leading run of comment lines: the first other line, a
      // blank one included since it trims to empty, ends the search.
      if (!line.startsWith("//"))
        return {};
      if (line.startsWith(tag))
        return iso_date(line.mid(tag.size()).trimmed());
    }
    return {};
  }

  QDate checked_version(QByteArray const &text)
  {
    if (entries(text) < 1000)
      return {};
    auto const date = version(text);
    return date.isValid() ? date : QDate {1970, 1, 1};
  }

  bool keep_backup(QDir const &directory, QString *error)
  {
    QFile list {directory.absoluteFilePath(QStringLiteral("CALL3.TXT"))};
    // No list yet means nothing to keep, which counts as success.
    if (!list.exists())
      return true;
    if (!list.open(QIODevice::ReadOnly)) {
      *error = list.errorString();
      return false;
    }
    auto const content = list.readAll();
    list.close();

    auto const backup_path = directory.absoluteFilePath(QStringLiteral("CALL3_backup.TXT"));
    QFile backup {backup_path};
    if (backup.exists()) {
      if (!backup.open(QIODevice::ReadOnly)) {
        *error = backup.errorString();
        return false;
      }
      auto const kept = backup.readAll();
      backup.close();
      // An identical backup is left alone, so repeated downloads do not pile up dated copies.
      if (kept == content)
        return true;
      // The old backup takes its own modification time in UTC, as
      // CALL3_backup_<yyyy-MM-dd_HHmmss>.TXT, then _2, _3 and so on while that name is taken.
      auto const made = QFileInfo {backup_path}.lastModified().toUTC();
      auto const stem =
          QStringLiteral("CALL3_backup_") + made.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
      auto dated = directory.absoluteFilePath(stem + QStringLiteral(".TXT"));
      for (int n = 2; QFileInfo::exists(dated); ++n)
        dated = directory.absoluteFilePath(stem + QLatin1Char('_') + QString::number(n) +
                                           QStringLiteral(".TXT"));
      if (!backup.rename(dated)) {
        *error = backup.errorString();
        return false;
      }
    }

    // QSaveFile replaces the backup only on commit, so a failed write leaves no half-written
    // backup; cancelWriting discards the temporary file.
    QSaveFile copy {backup_path};
    if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() ||
        !copy.commit()) {
      *error = copy.errorString();
      copy.cancelWriting();
      return false;
    }
    return true;
  }
}

namespace data_file_dates
{
  Cache::InUse Cache::in_use(DataFileServices const &services, QDir const &directory,
                             QString const &file_name)
  {
    QFileInfo const local {directory.absoluteFilePath(file_name)};
    auto const exists = local.exists();
    auto const size = exists ? local.size() : -1;
    auto const modified = exists ? local.lastModified() : QDateTime {};
    // Keyed by file name; the stored answer is reused only while path, existence, size and
    // modification time all match what was seen last.
    auto const known = m_entries.constFind(file_name);
    if (known != m_entries.constEnd() && known->local == local.filePath() &&
        known->exists == exists && known->size == size && known->modified == modified)
      return known->answer;

    InUse answer;
    // Without a file_to_use service the answer stays an empty path and invalid date, and is cached
    // like any other.
    if (services.file_to_use)
      answer.path = services.file_to_use(directory, file_name, &answer.version);
    m_entries.insert(file_name, {local.filePath(), exists, size, modified, answer});
    return answer;
  }
}

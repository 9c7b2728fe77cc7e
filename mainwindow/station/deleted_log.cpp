// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/deleted_log.h"

#include <QFile>
#include <QFileInfo>

namespace
{
  QByteArray const tag {"<DecodeDeleted>"};

  // These lines are written only when the file is new or empty.
  char const *const header[] = {
      "# Decodes the prefix-to-grid table deleted: UTC, SNR, DT, audio frequency, mode, message, "
      "reason, dial.",
      "# grid/n: the square is not in the table for that prefix. prefix/n: the prefix is not "
      "allocated.",
      "# n is the check that deleted it. A real station in this file means the table is wrong for "
      "it.",
  };

  // An empty text is not a number.
  bool all_digits(QByteArray const &text)
  {
    for (char c : text)
      if (c < '0' || c > '9')
        return false;
    return !text.isEmpty();
  }
}

namespace deleted_log
{
  QTime periodTime(QByteArray const &line)
  {
    // "<DecodeDeleted>" is 15 characters, so six digits must follow at 15..20, and the line must
    // be longer than 20. "123045" gives 12:30:45, while "996000" gives an invalid QTime.
    if (!line.startsWith(tag) || line.size() <= 20)
      return {};
    QByteArray const digits = line.mid(15, 6);
    if (!all_digits(digits))
      return {};
    return QTime {digits.mid(0, 2).toInt(), digits.mid(2, 2).toInt(), digits.mid(4, 2).toInt()};
  }

  QDate periodDate(QDateTime const &nowUtc, QByteArray const &line)
  {
    QTime const time = periodTime(line);
    int const periodMs = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    QDate const today = nowUtc.date();
    // At 00:00:20 now, a period at 23:59:45 gives 86385000 - 20000, more than 43200000, so the
    // date is yesterday's. An unusable time counts as midnight and gives today.
    return periodMs - nowUtc.time().msecsSinceStartOfDay() > 43200000 ? today.addDays(-1) : today;
  }

  QString fileName(QDate const &date)
  {
    // The file is named by the period's date, so a period just before a month's end goes into that
    // month's file.
    return date.toString(QStringLiteral("yyyyMM")) + QStringLiteral("_DELETED.TXT");
  }

  QString fileLine(QDateTime const &nowUtc, quint64 dialHz, QByteArray const &line)
  {
    if (!periodTime(line).isValid())
      return {};
    // The reason must be a single word from column 76 that starts with "grid/" or "prefix/", else
    // the line is skipped.
    QString const reason = QString::fromLatin1(line.mid(76)).trimmed();
    if (!(reason.startsWith(QLatin1String("grid/")) ||
          reason.startsWith(QLatin1String("prefix/"))) ||
        reason.contains(QLatin1Char(' ')))
      return {};
    // Columns 15..74 begin with the period's time digits, so the file line starts
    // "yyyyMMdd_hhmmss".
    QString decode = QString::fromLatin1(line.mid(15, 60));
    while (decode.endsWith(QLatin1Char(' ')))
      decode.chop(1);
    return QStringLiteral("%1_%2  %3  %4 MHz")
        .arg(periodDate(nowUtc, line).toString(QStringLiteral("yyyyMMdd")), decode, reason,
             QString::number(dialHz / 1e6, 'g', 12));
  }

  bool append(QDir const &dir, QDateTime const &nowUtc, quint64 dialHz, QByteArray const &line)
  {
    QString const text = fileLine(nowUtc, dialHz, line);
    if (text.isEmpty())
      return false;
    QFile file {dir.absoluteFilePath(fileName(periodDate(nowUtc, line)))};
    // The check comes before the open, since opening in append mode creates the file.
    bool const fresh = !file.exists() || file.size() == 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
      return false;
    QByteArray out;
    if (fresh)
      for (auto const *headerLine : header)
        out += QByteArray {headerLine} + '\n';
    out += text.toLatin1() + '\n';
    // A write cut short (a full disk) is no line written: a later report of
    // the same decode may still write it whole.
    bool const written = file.write(out) == out.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
  }

  bool Record::take(QDir const &dir, QDateTime const &nowUtc, QByteArray const &line)
  {
    if (replay)
      return false;
    // The key is the period time plus the message columns. It is recorded only after a write
    // succeeds, so a failed write can be tried again.
    QByteArray const key = line.mid(15, 6) + line.mid(38, 37).trimmed();
    if (logged.contains(key))
      return false;
    if (!append(dir, nowUtc, dial, line))
      return false;
    logged.insert(key);
    return true;
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_STORE_INI_FILE_H
#define KOVA_SETTINGS_STORE_INI_FILE_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The settings file's text in the settings library's INI format: sections,
// keys (with their %-escapes), values with their quotes, backslash escapes,
// list commas, comments and lines continued with a backslash, ended by LF,
// CR or CRLF. parse() reads what the library's reader reads, key for key;
// write() writes the text the library's writer writes, byte for byte, so
// that a file read and written again is unchanged.
//
// A file that starts with the UTF-8 byte order mark (as some editors save
// it) is read as the library means to: without the mark, its text in UTF-8.
namespace ini_file
{
  // One key of the file and its value's text, unescaped: a single text or
  // the items of a list (a value with commas outside quotes).
  struct Entry
  {
    QString key;  // "Section/Key"; a key of [General] has no section
    QString text;
    QStringList items;
    bool list {false};
    int line {0};  // where the key's line starts, from 1
  };

  struct Text
  {
    // In the order the library takes them in: of one key, the last wins.
    QList<Entry> entries;
    // Lines the grammar cannot read ("line 3: ..."). The library calls such
    // a file malformed, and writes back only what it could read.
    QStringList faults;
  };

  Text parse(QByteArray const &bytes);

  QByteArray write(QMap<QString, QVariant> const &values);
}

#endif

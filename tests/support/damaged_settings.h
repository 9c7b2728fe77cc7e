// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_DAMAGED_SETTINGS_H
#define KOVA_TESTS_SUPPORT_DAMAGED_SETTINGS_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Settings files holding damaged stored values over the whole space the
// settings file's grammar and the library's variant form open: every value
// type number the library can name (built-in, GUI and the program's own),
// each with counts and lengths that claim more than the bytes there are,
// every type name (built-in names among them) in a named record, lists and
// maps nested past the reader's depth, in every spelling of the value and the
// key that the grammar reads the same, with every line end.
namespace damaged_settings
{
  // A value no reader may take whole.
  struct Value
  {
    QString what;        // for failure messages
    bool date_time;      // "@DateTime(" (data stream 5.6), else "@Variant(" (4.0)
    QByteArray payload;  // the bytes between the parentheses
  };
  QList<Value> values();

  // The names the program stores its own types under.
  QStringList own_type_names();

  // The ways one value is spelled in the file: escapes of each kind, the
  // prefix escaped, a quoted value holding raw line breaks, a line
  // continued, a comment after it, an item of a list (after a text, a
  // rectangle, a size), and keys quoted, %-escaped or below a sub-key.
  int spelling_count();
  QString spelling_name(int spelling);

  struct File
  {
    QByteArray bytes;
    QStringList damaged;          // every key as the program asks for it
    QMap<QString, QString> good;  // whole entries among them, and their text
  };

  // The values in one file, the n-th value in spelling spellings[n %
  // spellings.size()], under [General], [Configuration] and a section of
  // their own in turn, with whole entries before, between and after them.
  File file(QList<Value> const &values, QList<int> const &spellings, QByteArray const &line_end,
            bool byte_order_mark);
}

#endif

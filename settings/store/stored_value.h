// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_STORE_STORED_VALUE_H
#define KOVA_SETTINGS_STORE_STORED_VALUE_H

#include <QString>
#include <QStringList>
#include <QVariant>

// One value of the settings file, between its text and the value the
// program reads: the texts of the settings library's INI format ("@Variant(",
// "@ByteArray(", "@Size(" ... or plain text) and the values they stand for.
//
// A stored value in the library's binary form ("@Variant(", "@DateTime(")
// is decoded here, never by the library's own variant reader, which trusts
// every count it meets. Only the kinds of value the program stores are
// known: numbers, texts, byte arrays, text lists, lists and maps of these,
// bit arrays, colours, and the program's own types, each of those read by
// its own stream operator, whose readers stop at the bytes there are; and
// beside them the plain values of fixed size the settings library has
// forms of its own for (dates and times, points, sizes, rectangles). Every
// count and length is held to the bytes left, nesting to max_depth;
// anything else (the toolkit's pictures, regions, point lists, fonts ...,
// a date and time in a named zone, which would open the zone file named)
// is damage, told in words.
namespace stored_value
{
  // Lists and maps inside lists and maps: the program stores one level.
  constexpr int max_depth = 16;

  // The program's own types that may stand in the file (by name, as the
  // library writes them). Each must have data-stream operators registered
  // whose reader stops at the end of the data and sets the stream's status
  // on damage. GUI thread, before any settings file is read.
  void add_stored_type(int type);
  bool is_stored_type(int type);

  struct Value
  {
    QVariant value;
    bool present {true};  // the entry holds a value; false: it is left out
    QString damage;       // why the text is damaged; empty when it is whole
  };

  // The value of one text of the file (the library's reading of a single
  // value), and of the items of a list (a text with commas outside quotes).
  Value from_text(QString const &text);
  Value from_items(QStringList const &items);

  // The library's text for a value; a list of several (or no) items is
  // written as items, see to_items.
  QString to_text(QVariant const &value);
  bool written_as_items(QVariant const &value);
  QStringList to_items(QVariant const &value);
}

#endif

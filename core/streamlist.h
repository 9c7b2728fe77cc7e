// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_STREAMLIST_H
#define KOVA_CORE_STREAMLIST_H

#include <QDataStream>
#include <QList>

// Lists of the program's records arrive from the settings file, .qrg files
// and other programs' drag data. Qt's own list reader reserves the claimed
// count up front (a junk count can exhaust memory) and throws the whole
// list away on an error. This one reads what is there, stops at the first
// bad record, keeps the records before it and leaves the stream status set
// so that the caller can tell.
namespace stream_list
{
  // More rows than any station keeps; a larger count means corrupt data.
  constexpr quint32 max_items = 100000;

  template <typename T>
  QDataStream &read(QDataStream &stream, QList<T> &list)
  {
    list.clear();
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
      if (i == max_items) {
        stream.setStatus(QDataStream::ReadCorruptData);
        break;
      }
      T item;
      stream >> item;
      if (stream.status() == QDataStream::Ok)
        list << item;
    }
    return stream;
  }

  // Drag data carries records without a count: read to the end of the data.
  template <typename T>
  QList<T> read_to_end(QDataStream &stream)
  {
    QList<T> list;
    while (!stream.atEnd() && stream.status() == QDataStream::Ok &&
           static_cast<quint32>(list.size()) < max_items) {
      T item;
      stream >> item;
      if (stream.status() == QDataStream::Ok)
        list << item;
    }
    return list;
  }
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_ENUMSTREAM_H
#define KOVA_CORE_ENUMSTREAM_H

#include <QDataStream>
#include <QMetaEnum>
#include <QString>

// Meta-object enumerations travel in the settings file and in data streams
// by enumerator name, so that a file written by a build with more (or
// reordered) enumerators still reads sensibly. The name is written as a
// data-stream character string (32-bit length counting the terminating zero,
// the bytes, the zero).
//
// Reading is for outside input (settings file, drag and drop): a missing or
// unknown name, or one whose value is not below `limit` (the sentinel that
// counts the rows), gives the first enumerator. An over-long name marks the
// stream corrupt so that list readers stop there.
namespace enum_stream
{
  void write_name(QDataStream &stream, const QMetaEnum &meta, int value);
  int read_name(QDataStream &stream, const QMetaEnum &meta, int limit);
  QString name(const QMetaEnum &meta, int value);

  template <typename E>
  QDataStream &write(QDataStream &stream, E value)
  {
    write_name(stream, QMetaEnum::fromType<E>(), static_cast<int>(value));
    return stream;
  }

  template <typename E>
  QDataStream &read(QDataStream &stream, E &value, E limit)
  {
    value = static_cast<E>(read_name(stream, QMetaEnum::fromType<E>(), static_cast<int>(limit)));
    return stream;
  }
}

#endif

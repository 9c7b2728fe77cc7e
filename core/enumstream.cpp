// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/enumstream.h"

#include <QByteArray>

namespace
{
  // Far longer than any enumerator name; a longer length can only be junk.
  constexpr quint32 max_name_length = 256;
}

namespace enum_stream
{
  void write_name(QDataStream &stream, const QMetaEnum &meta, int value)
  {
    // An unknown value goes out as an absent name, which reads back as the
    // first enumerator.
    stream << meta.valueToKey(value);
  }

  int read_name(QDataStream &stream, const QMetaEnum &meta, int limit)
  {
    const int fallback = meta.keyCount() ? meta.value(0) : 0;
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok || length == 0)
      return fallback;
    if (length > max_name_length) {
      stream.setStatus(QDataStream::ReadCorruptData);
      return fallback;
    }
    QByteArray bytes(static_cast<int>(length), '\0');
    if (stream.readRawData(bytes.data(), bytes.size()) != bytes.size()) {
      stream.setStatus(QDataStream::ReadPastEnd);
      return fallback;
    }
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
      bytes.truncate(zero);
    bool ok = false;
    const int value = meta.keyToValue(bytes.constData(), &ok);
    if (!ok || value < 0 || value >= limit)
      return fallback;
    return value;
  }

  QString name(const QMetaEnum &meta, int value)
  {
    return QString::fromLatin1(meta.valueToKey(value));
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_ENUM_NAMES_H
#define KOVA_RIG_ENUM_NAMES_H

// Streaming and conversion of meta-object enumerations by enumerator name.
//
// Settings files and data streams hold these enumerations by name, so that a
// reordering of enumerators never changes what a stored value means. A name
// that is no enumerator (or an empty entry) reads as the first enumerator.

#include <limits>

#include <QDataStream>
#include <QMetaEnum>
#include <QString>
#include <QVariant>

#include "core/enumstream.h"

namespace enum_names
{
  template <typename E>
  QString to_qstring(E value)
  {
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
  }

  template <typename E>
  E first_enumerator()
  {
    return static_cast<E>(QMetaEnum::fromType<E>().value(0));
  }

  template <typename E>
  bool is_enumerator(int value)
  {
    return QMetaEnum::fromType<E>().valueToKey(value) != nullptr;
  }

  template <typename E>
  QDataStream &write(QDataStream &os, E value)
  {
    enum_stream::write_name(os, QMetaEnum::fromType<E>(), static_cast<int>(value));
    return os;
  }

  // A junk name length marks the stream corrupt, so list readers stop there.
  template <typename E>
  QDataStream &read(QDataStream &is, E &value)
  {
    value = static_cast<E>(
        enum_stream::read_name(is, QMetaEnum::fromType<E>(), std::numeric_limits<int>::max()));
    return is;
  }

  // A stored setting as the settings library hands it back: a variant of the
  // enumeration's own meta-type (already checked by the stream operator), an
  // enumerator name or number typed into the file by hand, or anything
  // else. Whatever is not an enumerator gives the caller's default, so a
  // damaged entry can never put a value outside the enumeration into a
  // connection record.
  template <typename E>
  E from_variant(QVariant const &stored, E fallback)
  {
    if (!stored.isValid()) {
      return fallback;
    }
    if (stored.userType() == qMetaTypeId<E>()) {
      auto const value = stored.value<E>();
      return is_enumerator<E>(static_cast<int>(value)) ? value : fallback;
    }
    auto const meta = QMetaEnum::fromType<E>();
    if (stored.userType() == QMetaType::QString || stored.userType() == QMetaType::QByteArray) {
      auto const text = stored.toString().trimmed();
      bool ok {false};
      int const by_name = meta.keyToValue(text.toLatin1().constData(), &ok);
      if (ok) {
        return static_cast<E>(by_name);
      }
      int const by_number = text.toInt(&ok);
      return ok && is_enumerator<E>(by_number) ? static_cast<E>(by_number) : fallback;
    }
    bool ok {false};
    int const number = stored.toInt(&ok);
    return ok && is_enumerator<E>(number) ? static_cast<E>(number) : fallback;
  }
}

#endif

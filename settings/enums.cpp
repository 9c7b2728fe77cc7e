// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/enums.h"

#include <QMetaEnum>

#include "core/enumstream.h"

// The star lets an empty text match; lower-case letters pass as well.
QRegExp const message_alphabet {QStringLiteral("[- @A-Za-z0-9+./?#<>&^]*")};

namespace cabrillo
{
  QString const MISSING_REPORT {QStringLiteral("+99")};
}

namespace
{
  // One past the last enumerator: anything at or above it is no enumerator.
  constexpr int data_mode_limit {Configuration::data_mode_data + 1};
  constexpr int type_2_limit {Configuration::type_2_msg_5_only + 1};

  template <typename E>
  QDebug debug_name(QDebug debug, E value)
  {
    // The saver restores the stream's quoting after noquote, so later output to the same QDebug is
    // quoted as before.
    QDebugStateSaver saver {debug};
    debug.noquote() << enum_stream::name(QMetaEnum::fromType<E>(), static_cast<int>(value));
    return debug;
  }
}

QDataStream &operator<<(QDataStream &os, Configuration::DataMode mode)
{
  return enum_stream::write(os, mode);
}

QDataStream &operator>>(QDataStream &is, Configuration::DataMode &mode)
{
  // The bound is one past data_mode_data; an enumerator added after that one needs data_mode_limit
  // moved with it.
  return enum_stream::read(is, mode, static_cast<Configuration::DataMode>(data_mode_limit));
}

QDebug operator<<(QDebug debug, Configuration::DataMode mode)
{
  return debug_name(debug, mode);
}

QString enum_to_qstring(Configuration::DataMode mode)
{
  // The unscoped enum converts to int for the QMetaEnum lookup.
  return enum_stream::name(QMetaEnum::fromType<Configuration::DataMode>(), mode);
}

QDataStream &operator<<(QDataStream &os, Configuration::Type2MsgGen type)
{
  return enum_stream::write(os, type);
}

QDataStream &operator>>(QDataStream &is, Configuration::Type2MsgGen &type)
{
  // Bounded by type_2_msg_5_only + 1 in the same way; an enumerator added after it needs
  // type_2_limit moved.
  return enum_stream::read(is, type, static_cast<Configuration::Type2MsgGen>(type_2_limit));
}

QDebug operator<<(QDebug debug, Configuration::Type2MsgGen type)
{
  return debug_name(debug, type);
}

QString enum_to_qstring(Configuration::Type2MsgGen type)
{
  return enum_stream::name(QMetaEnum::fromType<Configuration::Type2MsgGen>(), type);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/modes.h"

#include "core/enumstream.h"

namespace
{
  // One display name per enumerator, in enumeration order and indexed by the enumeration value;
  // ALL is the empty text, and a new mode needs its name added here at the same position.
  const char *const mode_names[Modes::MODES_END_SENTINAL_AND_COUNT] = {
      "", "JT65", "JT9", "T10", "FT8", "FT4", "WSPR", "FT2", "MSK144",
  };

  // Guards every index into the name table, since modes and rows arrive as plain integers.
  bool in_range(int value)
  {
    return value >= 0 && value < Modes::MODES_END_SENTINAL_AND_COUNT;
  }
}

Modes::Modes(QObject *parent)
  : QAbstractListModel {parent}
{}

Modes::~Modes() = default;

const char *Modes::name(Mode mode)
{
  // Out-of-range values fall back to the empty ALL name.
  return in_range(mode) ? mode_names[mode] : mode_names[ALL];
}

Modes::Mode Modes::value(const QString &text)
{
  // Starts at 1 and compares case-sensitively, so "ft8" and an empty text both give ALL.
  for (int m = 1; m < MODES_END_SENTINAL_AND_COUNT; ++m)
    if (text == QLatin1String {mode_names[m]})
      return static_cast<Mode>(m);
  return ALL;
}

int Modes::rowCount(const QModelIndex &parent) const
{
  // A flat list: one row per enumerator including ALL, and no children.
  return parent.isValid() ? 0 : MODES_END_SENTINAL_AND_COUNT;
}

QVariant Modes::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !in_range(index.row()) || index.column() != 0)
    return {};
  switch (role) {
  case Qt::DisplayRole:
  case Qt::AccessibleTextRole:
    return QString::fromLatin1(mode_names[index.row()]);
  case Qt::EditRole:
    // The edit value is the enumeration integer, so row and value coincide.
    return index.row();
  case Qt::ToolTipRole:
  case Qt::AccessibleDescriptionRole:
    return tr("Mode");
  case Qt::TextAlignmentRole:
    return static_cast<int>(Qt::AlignHCenter | Qt::AlignVCenter);
  default:
    return {};
  }
}

QVariant Modes::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return tr("Mode");
  return QAbstractListModel::headerData(section, orientation, role);
}

QDataStream &operator<<(QDataStream &stream, Modes::Mode mode)
{
  return enum_stream::write(stream, mode);
}

QDataStream &operator>>(QDataStream &stream, Modes::Mode &mode)
{
  // The enumerator count is passed as the bound of valid values.
  return enum_stream::read(stream, mode, Modes::MODES_END_SENTINAL_AND_COUNT);
}

QDebug operator<<(QDebug debug, Modes::Mode mode)
{
  QDebugStateSaver saver {debug};
  debug.noquote() << enum_to_qstring(mode);
  return debug;
}

QString enum_to_qstring(Modes::Mode mode)
{
  return enum_stream::name(QMetaEnum::fromType<Modes::Mode>(), mode);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/iaruregions.h"

#include "core/enumstream.h"

namespace
{
  // Ordered like the Region enumerators, so a row number or enum value indexes the array directly.
  // The entries stay in English; the macro only marks them for translation.
  const char *const region_names[IARURegions::SENTINAL] = {
      QT_TRANSLATE_NOOP("IARURegions", "All"),
      QT_TRANSLATE_NOOP("IARURegions", "Region 1"),
      QT_TRANSLATE_NOOP("IARURegions", "Region 2"),
      QT_TRANSLATE_NOOP("IARURegions", "Region 3"),
  };

  bool in_range(int value)
  {
    return value >= 0 && value < IARURegions::SENTINAL;
  }
}

IARURegions::IARURegions(QObject *parent)
  : QAbstractListModel {parent}
{}

IARURegions::~IARURegions() = default;

const char *IARURegions::name(Region region)
{
  // A value out of range falls back to the name of ALL.
  return in_range(region) ? region_names[region] : region_names[ALL];
}

IARURegions::Region IARURegions::value(const QString &text)
{
  // Exact, case-sensitive comparison with the English names. An unknown text and "All" both give
  // ALL.
  for (int r = 0; r < SENTINAL; ++r)
    if (text == QLatin1String {region_names[r]})
      return static_cast<Region>(r);
  return ALL;
}

int IARURegions::rowCount(const QModelIndex &parent) const
{
  // A flat list: only the invisible root has rows, one per region.
  return parent.isValid() ? 0 : SENTINAL;
}

QVariant IARURegions::data(const QModelIndex &index, int role) const
{
  // Only column 0 carries data.
  if (!index.isValid() || !in_range(index.row()) || index.column() != 0)
    return {};
  switch (role) {
  case Qt::DisplayRole:
  case Qt::AccessibleTextRole:
    return QString::fromLatin1(region_names[index.row()]);
  case Qt::EditRole:
    // The edit value is the row, which is also the enumerator value.
    return index.row();
  case Qt::ToolTipRole:
  case Qt::AccessibleDescriptionRole:
    return tr("IARU Region");
  case Qt::TextAlignmentRole:
    return static_cast<int>(Qt::AlignHCenter | Qt::AlignVCenter);
  default:
    return {};
  }
}

QVariant IARURegions::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return tr("IARU Region");
  return QAbstractListModel::headerData(section, orientation, role);
}

QDataStream &operator<<(QDataStream &stream, IARURegions::Region region)
{
  return enum_stream::write(stream, region);
}

QDataStream &operator>>(QDataStream &stream, IARURegions::Region &region)
{
  return enum_stream::read(stream, region, IARURegions::SENTINAL);
}

QString enum_to_qstring(IARURegions::Region region)
{
  // Relies on Q_ENUM in the class so that QMetaEnum can supply the enumerator names.
  return enum_stream::name(QMetaEnum::fromType<IARURegions::Region>(), region);
}

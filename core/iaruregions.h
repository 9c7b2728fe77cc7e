// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_IARUREGIONS_H
#define KOVA_CORE_IARUREGIONS_H

#include <QAbstractListModel>
#include <QDataStream>
#include <QString>

// The IARU regions as a read-only list model (row = enumeration value) for
// the combo boxes and tables of the settings and the working-frequency list.
class IARURegions final : public QAbstractListModel
{
  Q_OBJECT

public:
  enum Region
  {
    ALL,
    R1,
    R2,
    R3,
    SENTINAL
  };
  Q_ENUM(Region)

  explicit IARURegions(QObject *parent = nullptr);
  ~IARURegions() override;

  // Display name ("All", "Region 1", ...).
  static const char *name(Region);
  // The region whose display name is exactly the text; anything else is ALL.
  static Region value(const QString &);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation, int role = Qt::DisplayRole) const override;
};

// By enumerator name ("ALL", "R1", ...); see core/enumstream.h.
QDataStream &operator<<(QDataStream &, IARURegions::Region);
QDataStream &operator>>(QDataStream &, IARURegions::Region &);
QString enum_to_qstring(IARURegions::Region);

#endif

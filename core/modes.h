// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_MODES_H
#define KOVA_CORE_MODES_H

#include <QAbstractListModel>
#include <QDataStream>
#include <QDebug>
#include <QString>

// The operating modes as a read-only list model (row = enumeration value).
// ALL shows as an empty text everywhere display names are used.
class Modes final : public QAbstractListModel
{
  Q_OBJECT

public:
  enum Mode
  {
    ALL,
    JT65,
    JT9,
    T10,
    FT8,
    FT4,
    WSPR,
    FT2,
    MSK144,
    MODES_END_SENTINAL_AND_COUNT
  };
  Q_ENUM(Mode)

  explicit Modes(QObject *parent = nullptr);
  ~Modes() override;

  static const char *name(Mode);
  // The mode whose display name is exactly the text; anything else is ALL.
  static Mode value(const QString &);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation, int role = Qt::DisplayRole) const override;
};

// By enumerator name ("ALL", "FT8", ...); see core/enumstream.h.
QDataStream &operator<<(QDataStream &, Modes::Mode);
QDataStream &operator>>(QDataStream &, Modes::Mode &);
QDebug operator<<(QDebug, Modes::Mode);
QString enum_to_qstring(Modes::Mode);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_FOREIGNKEYDELEGATE_H
#define KOVA_CORE_FOREIGNKEYDELEGATE_H

#include <QStyledItemDelegate>

class CandidateKeyFilter;

// A combo-box delegate for a key column that offers only keys of the
// referenced model not yet used by the referencing model (the station
// table's band column offers bands without a station row).
class ForeignKeyDelegate final : public QStyledItemDelegate
{
public:
  ForeignKeyDelegate(QAbstractItemModel *referenced_model, int referenced_key_column,
                     QObject *parent = nullptr, int referenced_key_role = Qt::EditRole);
  ForeignKeyDelegate(QAbstractItemModel *referenced_model,
                     const QAbstractItemModel *referencing_model, int referenced_key_column = 0,
                     int referencing_key_column = 0, QObject *parent = nullptr,
                     int referenced_key_role = Qt::EditRole,
                     int referencing_key_role = Qt::EditRole);
  ~ForeignKeyDelegate() override;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                        const QModelIndex &) const override;

private:
  CandidateKeyFilter *m_candidateKeyFilter;
};

#endif

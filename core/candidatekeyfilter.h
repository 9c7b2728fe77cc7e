// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_CANDIDATEKEYFILTER_H
#define KOVA_CORE_CANDIDATEKEYFILTER_H

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>

// Shows the keys of a referenced model (say the band table) that a
// referencing model (say the station list) does not use yet, plus the key of
// the referencing cell being edited, so a combo box offers only free keys.
// Without a referencing model every key is offered.
class CandidateKeyFilter final : public QSortFilterProxyModel
{
public:
  CandidateKeyFilter(QAbstractItemModel *referenced_model, int referenced_key_column,
                     QObject *parent = nullptr, int referenced_key_role = Qt::EditRole);
  CandidateKeyFilter(QAbstractItemModel *referenced_model,
                     const QAbstractItemModel *referencing_model, int referenced_key_column,
                     int referencing_key_column, QObject *parent = nullptr,
                     int referenced_key_role = Qt::EditRole,
                     int referencing_key_role = Qt::EditRole);
  ~CandidateKeyFilter() override;

  // The referencing cell now being edited; an invalid index keeps the last.
  void set_active_key(const QModelIndex &);

protected:
  bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;

private:
  const QAbstractItemModel *m_referencingModel;
  int m_referencingKeyColumn;
  int m_referencingKeyRole;
  int m_referencedKeyColumn;
  int m_referencedKeyRole;
  // Persistent: the referencing model may lose rows while no editor is open.
  QPersistentModelIndex m_activeKey;
};

#endif

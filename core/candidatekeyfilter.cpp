// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/candidatekeyfilter.h"

// With no referencing model, filterAcceptsRow accepts every row and set_active_key does nothing.
// The referencing column and role set here are then unused.
CandidateKeyFilter::CandidateKeyFilter(QAbstractItemModel *referenced_model,
                                       int referenced_key_column, QObject *parent,
                                       int referenced_key_role)
  : QSortFilterProxyModel {parent}
  , m_referencingModel {nullptr}
  , m_referencingKeyColumn {0}
  , m_referencingKeyRole {Qt::EditRole}
  , m_referencedKeyColumn {referenced_key_column}
  , m_referencedKeyRole {referenced_key_role}
{
  setSourceModel(referenced_model);
}

CandidateKeyFilter::CandidateKeyFilter(QAbstractItemModel *referenced_model,
                                       const QAbstractItemModel *referencing_model,
                                       int referenced_key_column, int referencing_key_column,
                                       QObject *parent, int referenced_key_role,
                                       int referencing_key_role)
  : QSortFilterProxyModel {parent}
  , m_referencingModel {referencing_model}
  , m_referencingKeyColumn {referencing_key_column}
  , m_referencingKeyRole {referencing_key_role}
  , m_referencedKeyColumn {referenced_key_column}
  , m_referencedKeyRole {referenced_key_role}
{
  setSourceModel(referenced_model);
}

CandidateKeyFilter::~CandidateKeyFilter() = default;

// The proxy always filters again, even for an invalid index, so keys taken or freed in the
// referencing model show up.
void CandidateKeyFilter::set_active_key(const QModelIndex &index)
{
  if (!m_referencingModel)
    return;
  if (index.isValid())
    m_activeKey = index;
  invalidateFilter();
}

// A key is shown if it is the edited cell's own key or appears nowhere in the referencing key
// column. If stations use "20m" and "40m" and the "40m" row is edited, "40m" and "17m" are offered
// but "20m" is not.
bool CandidateKeyFilter::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
  if (!m_referencingModel)
    return true;
  const auto candidate_index =
      sourceModel()->index(source_row, m_referencedKeyColumn, source_parent);
  // An index without a model gives a null QVariant as the candidate.
  const auto candidate =
      candidate_index.model() ? candidate_index.data(m_referencedKeyRole) : QVariant {};
  if (m_activeKey.isValid() && m_activeKey.data(m_referencingKeyRole) == candidate)
    return true;
  const auto start = m_referencingModel->index(0, m_referencingKeyColumn);
  // An empty referencing model has no row 0, so every key is offered.
  if (!start.isValid())
    return true;
  return m_referencingModel->match(start, m_referencingKeyRole, candidate, 1, Qt::MatchExactly)
      .isEmpty();
}

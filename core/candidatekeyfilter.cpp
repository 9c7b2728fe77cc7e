#include "core/candidatekeyfilter.h"

CandidateKeyFilter::CandidateKeyFilter(QAbstractItemModel *referenced_model,
                                       int referenced_key_column, QObject *parent,
                                       int referenced_key_role)
  : QSortFilterProxyModel {parent}
  , referencing_model_ {nullptr}
  , referencing_key_column_ {0}
  , referencing_key_role_ {Qt::EditRole}
  , referenced_key_column_ {referenced_key_column}
  , referenced_key_role_ {referenced_key_role}
{
  setSourceModel(referenced_model);
}

CandidateKeyFilter::CandidateKeyFilter(QAbstractItemModel *referenced_model,
                                       const QAbstractItemModel *referencing_model,
                                       int referenced_key_column, int referencing_key_column,
                                       QObject *parent, int referenced_key_role,
                                       int referencing_key_role)
  : QSortFilterProxyModel {parent}
  , referencing_model_ {referencing_model}
  , referencing_key_column_ {referencing_key_column}
  , referencing_key_role_ {referencing_key_role}
  , referenced_key_column_ {referenced_key_column}
  , referenced_key_role_ {referenced_key_role}
{
  setSourceModel(referenced_model);
}

CandidateKeyFilter::~CandidateKeyFilter() = default;

void CandidateKeyFilter::set_active_key(const QModelIndex &index)
{
  if (!referencing_model_)
    return;
  if (index.isValid())
    active_key_ = index;
  invalidateFilter();
}

bool CandidateKeyFilter::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
  if (!referencing_model_)
    return true;
  const auto candidate_index =
      sourceModel()->index(source_row, referenced_key_column_, source_parent);
  const auto candidate =
      candidate_index.model() ? candidate_index.data(referenced_key_role_) : QVariant {};
  if (active_key_.isValid() && active_key_.data(referencing_key_role_) == candidate)
    return true;
  const auto start = referencing_model_->index(0, referencing_key_column_);
  if (!start.isValid())
    return true;
  return referencing_model_->match(start, referencing_key_role_, candidate, 1, Qt::MatchExactly)
      .isEmpty();
}

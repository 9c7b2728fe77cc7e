// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foreignkeydelegate.h"

#include <QComboBox>

#include "core/candidatekeyfilter.h"

// The candidate-key filter is created here and held by a raw pointer. The destructor frees it, so
// it lives as long as the delegate.
ForeignKeyDelegate::ForeignKeyDelegate(QAbstractItemModel *referenced_model,
                                       int referenced_key_column, QObject *parent,
                                       int referenced_key_role)
  : QStyledItemDelegate {parent}
  , m_candidateKeyFilter {new CandidateKeyFilter {referenced_model, referenced_key_column, nullptr,
                                                  referenced_key_role}}
{}

ForeignKeyDelegate::ForeignKeyDelegate(QAbstractItemModel *referenced_model,
                                       const QAbstractItemModel *referencing_model,
                                       int referenced_key_column, int referencing_key_column,
                                       QObject *parent, int referenced_key_role,
                                       int referencing_key_role)
  : QStyledItemDelegate {parent}
  , m_candidateKeyFilter {new CandidateKeyFilter {
        referenced_model, referencing_model, referenced_key_column, referencing_key_column, nullptr,
        referenced_key_role, referencing_key_role}}
{}

// Each combo box made by createEditor uses this filter as its model. Such editors must therefore
// be gone before the delegate is destroyed.
ForeignKeyDelegate::~ForeignKeyDelegate()
{
  delete m_candidateKeyFilter;
}

QWidget *ForeignKeyDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
  auto *editor = new QComboBox {parent};
  // With no frame, the combo box fits inside the cell it covers.
  editor->setFrame(false);
  // All editors share this one filter. It is pointed at the edited cell before the combo box takes
  // it as a model, so the list reflects this cell's key, and opening an editor on another cell
  // re-points the same filter.
  m_candidateKeyFilter->set_active_key(index);
  editor->setModel(m_candidateKeyFilter);
  return editor;
}

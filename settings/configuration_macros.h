// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_CONFIGURATION_MACROS_H
#define KOVA_SETTINGS_CONFIGURATION_MACROS_H

#include <QStringListModel>
#include <QStyledItemDelegate>

// The Tx macros as the settings dialog edits them. A row can be dragged but
// is never a drop target itself: a row dropped on another would overwrite
// it, and the moved row's source is then removed, so a macro would be lost.
// Dropped rows land between rows instead.
class RearrangableMacrosModel final : public QStringListModel
{
public:
  RearrangableMacrosModel();
  Qt::ItemFlags flags(QModelIndex const &) const override;
};

// Edits a macro in place with a frameless line under the entry line's
// rules: only the characters a message may hold, at most max_length of
// them, taken in upper case; an emptied line leaves the macro as it was.
class MessageItemDelegate final : public QStyledItemDelegate
{
public:
  explicit MessageItemDelegate(int max_length, QObject *parent = nullptr);
  QWidget *createEditor(QWidget *parent, QStyleOptionViewItem const &,
                        QModelIndex const &) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    QModelIndex const &index) const override;

private:
  int m_maxLength;
};

#endif

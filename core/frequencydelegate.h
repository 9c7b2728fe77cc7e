// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_FREQUENCYDELEGATE_H
#define KOVA_CORE_FREQUENCYDELEGATE_H

#include <QStyledItemDelegate>

// Edits the frequency column of the working-frequency table in MHz with a
// FrequencyLineEdit and stores hertz.
class FrequencyDelegate final : public QStyledItemDelegate
{
public:
  explicit FrequencyDelegate(QObject *parent = nullptr);
  ~FrequencyDelegate() override;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                        const QModelIndex &) const override;
  void setEditorData(QWidget *editor, const QModelIndex &) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const override;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/frequencydelegate.h"

#include "core/frequencylineedit.h"

FrequencyDelegate::FrequencyDelegate(QObject *parent)
  : QStyledItemDelegate {parent}
{}

FrequencyDelegate::~FrequencyDelegate() = default;

QWidget *FrequencyDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
  auto *editor = new FrequencyLineEdit {parent};
  editor->setFrame(false);
  return editor;
}

void FrequencyDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
  // qobject_cast gives null for any editor not made by createEditor. In that case nothing is
  // written and the editor keeps its text.
  auto *line_edit = qobject_cast<FrequencyLineEdit *>(editor);
  if (!line_edit || !index.model())
    return;
  const auto value = index.model()->data(index, Qt::EditRole);
  // A value already held as unsigned 64-bit is taken as a Frequency directly. Anything else goes
  // through toULongLong, which gives 0 for a value it cannot convert, so an empty or non-numeric
  // cell is edited as 0 Hz.
  line_edit->frequency(value.userType() == QMetaType::ULongLong ? value.value<Radio::Frequency>()
                                                                : value.toULongLong());
}

void FrequencyDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
  auto *line_edit = qobject_cast<FrequencyLineEdit *>(editor);
  if (!line_edit || !model)
    return;
  // The hertz value goes back in Qt::EditRole, and the model's setData decides whether to take it.
  // The working-frequency model refuses a value that is not a number or that equals the stored
  // one.
  model->setData(index, QVariant::fromValue(line_edit->frequency()), Qt::EditRole);
}

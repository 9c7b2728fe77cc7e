// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's Tx macros page: the staged list, its editor and
// its buttons.
#include "settings/configuration_macros.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVector>

#include "settings/configuration_impl.h"
#include "settings/enums.h"
#include "ui_configuration.h"

RearrangableMacrosModel::RearrangableMacrosModel() = default;

Qt::ItemFlags RearrangableMacrosModel::flags(QModelIndex const &index) const
{
  auto const flags = QStringListModel::flags(index);
  return index.isValid() ? flags & ~Qt::ItemIsDropEnabled : flags;
}

MessageItemDelegate::MessageItemDelegate(int max_length, QObject *parent)
  : QStyledItemDelegate {parent}
  , m_maxLength {max_length}
{}

QWidget *MessageItemDelegate::createEditor(QWidget *parent, QStyleOptionViewItem const &,
                                           QModelIndex const &) const
{
  auto *editor = new QLineEdit {parent};
  editor->setFrame(false);
  editor->setMaxLength(m_maxLength);
  editor->setValidator(new QRegExpValidator {message_alphabet, editor});
  return editor;
}

void MessageItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       QModelIndex const &index) const
{
  auto const *line = qobject_cast<QLineEdit *>(editor);
  if (!line)
    return;
  // Longer or lower-case text would be sent otherwise than it reads here.
  auto const text = line->text().left(m_maxLength).toUpper();
  if (!text.trimmed().isEmpty())
    model->setData(index, text, Qt::EditRole);
}

void Configuration::impl::setup_macros()
{
  // The staged list outlives no dialog: it is owned here, not by a parent.
  m_stagedMacros = std::make_unique<RearrangableMacrosModel>();
  ui->macros_list_view->setModel(m_stagedMacros.get());
  // One rule for both: the entry line's length from the form.
  ui->macros_list_view->setItemDelegate(
      new MessageItemDelegate {ui->add_macro_line_edit->maxLength(), this});
  m_deleteMacroAction = new QAction {tr("&Delete"), ui->macros_list_view};
  ui->macros_list_view->addAction(m_deleteMacroAction);
  connect(m_deleteMacroAction, &QAction::triggered, this, &impl::delete_macro);
  ui->add_macro_line_edit->setValidator(
      new QRegExpValidator {message_alphabet, ui->add_macro_line_edit});
}

void Configuration::impl::stage_macros()
{
  if (m_stagedMacros)
    m_stagedMacros->setStringList(m_macros->stringList());
}

void Configuration::impl::commit_macros()
{
  auto const staged = m_stagedMacros->stringList();
  if (staged != m_macros->stringList())
    m_macros->setStringList(staged);
}

void Configuration::impl::on_add_macro_line_edit_editingFinished()
{
  ui->add_macro_line_edit->setText(ui->add_macro_line_edit->text().toUpper());
}

void Configuration::impl::on_add_macro_push_button_clicked(bool)
{
  // Added by a shortcut, the entry line may not have lost its focus and so
  // not have turned the text to upper case yet. An empty line gives an
  // empty row to be filled in by editing in the list; it stays a row of its
  // own there, in the window's free-text lists and in the settings file.
  auto const text = ui->add_macro_line_edit->text().toUpper();
  if (text.size() > ui->add_macro_line_edit->maxLength())
    return;
  auto const row = m_stagedMacros->rowCount();
  if (!m_stagedMacros->insertRow(row))
    return;
  auto const index = m_stagedMacros->index(row);
  m_stagedMacros->setData(index, text);
  ui->macros_list_view->setCurrentIndex(index);
  ui->add_macro_line_edit->clear();
}

void Configuration::impl::on_delete_macro_push_button_clicked(bool)
{
  delete_selected_macros();
}

bool Configuration::impl::delete_selected_macros()
{
  QVector<int> rows;
  for (auto const &index : ui->macros_list_view->selectionModel()->selectedRows())
    rows << index.row();
  if (rows.isEmpty())
    return false;
  // Highest first, so the rows still to go keep their numbers.
  std::sort(rows.begin(), rows.end(), std::greater<int> {});
  for (auto const row : rows)
    m_stagedMacros->removeRow(row);
  return true;
}

void Configuration::impl::delete_macro()
{
  if (delete_selected_macros())
    return;
  auto const current = ui->macros_list_view->currentIndex();
  if (current.isValid())
    m_stagedMacros->removeRow(current.row());
}

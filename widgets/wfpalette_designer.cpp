// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/wfpalette_designer.h"

#include <exception>

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidgetItem>

#include "core/kovamessagebox.h"
#include "ui_wf_palette_design_dialog.h"
#include "widgets/wfpalette.h"

PaletteDesigner::PaletteDesigner(QList<QColor> const &colours, QWidget *parent)
  : QDialog {parent}
  , m_ui {new Ui::wf_palette_design_dialog}
  , m_colours {colours}
{
  m_ui->setupUi(this);
  m_ui->button_box->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  m_ui->button_box->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
  connect(m_ui->button_box->addButton(tr("&Import..."), QDialogButtonBox::ActionRole),
          &QPushButton::clicked, this, &PaletteDesigner::importPalette);
  connect(m_ui->button_box->addButton(tr("&Export..."), QDialogButtonBox::ActionRole),
          &QPushButton::clicked, this, &PaletteDesigner::exportPalette);
  connect(m_ui->colour_table_widget, &QWidget::customContextMenuRequested, this,
          &PaletteDesigner::showContextMenu);

  // The folder is captured by value in both file prompts, so the import and export dialogs both
  // open in the user's documents folder.
  auto const documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  m_prompts.colour = [this](QColor const &initial) {
    return QColorDialog::getColor(initial, this, QString {});
  };
  m_prompts.import_name = [this, documents] {
    return QFileDialog::getOpenFileName(this, tr("Import Palette"), documents,
                                        tr("Palettes (*.pal)"));
  };
  m_prompts.export_name = [this, documents] {
    return QFileDialog::getSaveFileName(this, tr("Export Palette"), documents,
                                        tr("Palettes (*.pal)"));
  };
  m_prompts.error = [this](QString const &message) {
    KOVAMessageBox::critical_message(this, tr("Palette"), message);
  };
  // The table is filled last, from the working copy, so each row index matches an index of
  // m_colours.
  fillTable();
}

PaletteDesigner::~PaletteDesigner() = default;

QTableWidget *PaletteDesigner::table() const
{
  return m_ui->colour_table_widget;
}

void PaletteDesigner::fillRow(int row)
{
  // The item is only enabled: it cannot be selected or edited in place. Colours change only
  // through the double-click prompt, and setItem hands the item to the table.
  auto *item = new QTableWidgetItem;
  item->setBackground(QBrush {m_colours[row], Qt::SolidPattern});
  item->setFlags(Qt::ItemIsEnabled);
  m_ui->colour_table_widget->setItem(row, 0, item);
}

void PaletteDesigner::fillTable()
{
  m_ui->colour_table_widget->clear();
  // clear() drops the old items and setRowCount resizes the table to the list, so an import that
  // shrinks the list leaves no stale rows.
  m_ui->colour_table_widget->setRowCount(m_colours.size());
  for (int row = 0; row < m_colours.size(); ++row)
    fillRow(row);
}

void PaletteDesigner::on_colour_table_widget_itemDoubleClicked(QTableWidgetItem *item)
{
  auto const colour = m_prompts.colour(item->background().color());
  // An invalid colour means the colour prompt was cancelled. In that case the item and the list
  // both stay unchanged.
  if (!colour.isValid())
    return;
  item->setBackground(QBrush {colour, Qt::SolidPattern});
  auto const row = item->row();
  // The bounds check keeps a row the list does not have from being written.
  if (row >= 0 && row < m_colours.size())
    m_colours[row] = colour;
}

void PaletteDesigner::insertColour(int row, QColor proposal)
{
  // The proposal becomes the colour just above the new row. For example, Insert on row 2 proposes
  // colour 1, and Insert after on row 2 (row 3) proposes colour 2. Only row 0 keeps the black or
  // white it was given.
  if (row > 0 && row - 1 < m_colours.size())
    proposal = m_colours[row - 1];
  auto const colour = m_prompts.colour(proposal);
  if (!colour.isValid())
    return;
  // Clamping appends an out-of-range row and prepends a negative one. For example, with 3 colours,
  // row 7 becomes 3 and row -1 becomes 0.
  row = qBound(0, row, m_colours.size());
  m_ui->colour_table_widget->insertRow(row);
  m_colours.insert(row, colour);
  fillRow(row);
}

void PaletteDesigner::showContextMenu(QPoint const &pos)
{
  auto *table = m_ui->colour_table_widget;
  // The one menu is reused, so the actions from the previous popup are removed first.
  m_menu.clear();
  auto const *item = table->itemAt(pos);
  // A click on empty space gives row -1. Both insert actions then append, and there is no Delete
  // entry.
  int const row = item ? item->row() : -1;
  if (item) {
    connect(m_menu.addAction(tr("&Delete")), &QAction::triggered, this, [this, table] {
      // Delete acts on the table's current row when the action fires, and removes the same index
      // from the list.
      auto const current = table->currentRow();
      table->removeRow(current);
      if (current >= 0 && current < m_colours.size())
        m_colours.removeAt(current);
    });
  }
  connect(m_menu.addAction(tr("&Insert ...")), &QAction::triggered, this,
          [this, row] { insertColour(row >= 0 ? row : m_colours.size(), Qt::black); });
  connect(m_menu.addAction(tr("Insert &after ...")), &QAction::triggered, this,
          [this, row] { insertColour(row >= 0 ? row + 1 : m_colours.size(), Qt::white); });
  m_menuPos = pos;
  m_menu.popup(table->mapToGlobal(pos));
}

QString PaletteDesigner::exportFileName(QString const &chosen)
{
  // Examples: "mine" becomes "mine.pal". "mine.txt" is kept as it is, and so is an existing file
  // named "mine".
  if (!QFileInfo::exists(chosen) && !chosen.contains('.'))
    return chosen + ".pal";
  return chosen;
}

void PaletteDesigner::importPalette()
{
  auto const name = m_prompts.import_name();
  if (name.isEmpty())
    return;
  try {
    // load_palette either returns the whole list or throws, so a failed import leaves the working
    // copy and the table untouched.
    m_colours = load_palette(name);
  } catch (std::exception const &e) {
    m_prompts.error(QString::fromLocal8Bit(e.what()));
    return;
  }
  fillTable();
}

void PaletteDesigner::exportPalette()
{
  auto const name = m_prompts.export_name();
  if (name.isEmpty())
    return;
  try {
    save_palette(exportFileName(name), m_colours);
  } catch (std::exception const &e) {
    m_prompts.error(QString::fromLocal8Bit(e.what()));
  }
}

bool WFPalette::design(QWidget *parent)
{
  // The designer edits a copy. m_colours is replaced only when the dialog is accepted.
  PaletteDesigner designer {m_colours, parent};
  if (designer.exec() != QDialog::Accepted)
    return false;
  m_colours = designer.colours();
  return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_WFPALETTE_DESIGNER_H
#define KOVA_WIDGETS_WFPALETTE_DESIGNER_H

#include <functional>
#include <memory>

#include <QDialog>
#include <QList>
#include <QMenu>
#include <QPoint>

class QTableWidgetItem;
class QTableWidget;
namespace Ui
{
  class wf_palette_design_dialog;
}

// The palette designer behind WFPalette::design: edits a working copy of a
// colour list; the owner takes colours() only when the dialog is accepted.
// Import and export failures are shown to the operator here, in a message
// box, and leave the working copy as it was: nothing is thrown through the
// dialog's event loop.
class PaletteDesigner : public QDialog
{
  Q_OBJECT

public:
  // Where the dialog asks for colours and file names; tests replace them.
  struct Prompts
  {
    std::function<QColor(QColor const &initial)> colour;
    std::function<QString()> import_name;
    std::function<QString()> export_name;
    std::function<void(QString const &message)> error;
  };

  explicit PaletteDesigner(QList<QColor> const &colours, QWidget *parent = nullptr);
  ~PaletteDesigner() override;

  QList<QColor> const &colours() const { return m_colours; }
  QTableWidget *table() const;
  QMenu *contextMenu() { return &m_menu; }
  void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }

  void importPalette();
  void exportPalette();
  void insertColour(int row, QColor proposal);
  void showContextMenu(QPoint const &pos);

  // The export rule: a new name without any "." gets ".pal".
  static QString exportFileName(QString const &chosen);

private:
  Q_SLOT void on_colour_table_widget_itemDoubleClicked(QTableWidgetItem *item);
  void fillTable();
  void fillRow(int row);

  std::unique_ptr<Ui::wf_palette_design_dialog> m_ui;
  QList<QColor> m_colours;
  QMenu m_menu;
  QPoint m_menuPos;
  Prompts m_prompts;
};

#endif

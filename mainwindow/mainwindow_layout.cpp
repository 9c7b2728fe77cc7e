// What the window shows and how it fits: the menus and header labels, the
// quick buttons by the window's width, the button rows, the narrow-controls
// switch and the right pane's floor, and the view options of the menus.

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSplitter>
#include <QTimer>

#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/narrow_controls.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  // Widths above which each quick button is shown, by whether the menus and
  // the wanted fields take room.
  struct QuickButtonWidths
  {
    int bypass, single_qso, answer_b4, stop;
  };

  QuickButtonWidths quick_button_widths(bool show_menus, bool show_wanted)
  {
    if (!show_menus)
      return {425, 450, 475, 500};
    if (!show_wanted)
      return {435, 475, 500, 525};
    return {415, 450, 485, 520};
  }
}

void MainWindow::hideMenus(bool hide)
{
  menuBar()->setVisible(!hide);
  ui->label_6->setVisible(!hide);
  if (!m_mode.startsWith(QLatin1String("WSPR"))) {
    ui->decodedTextLabel2->setVisible(!hide);
    ui->label_7->setVisible(!hide);
  }
  ui->gridLayout_14->setSpacing(0);
  ui->gridLayout_14->setContentsMargins(0, 0, 0, 0);
  ui->horizontalLayout_10->setSpacing(0);
  ui->horizontalLayout_10->setContentsMargins(0, 0, 0, 0);
  ui->verticalLayout->setSpacing(1);
  ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
  ui->verticalLayout_7->setSpacing(1);
  ui->verticalLayout_7->setContentsMargins(0, 0, 0, 0);
}

void MainWindow::dynamicButtonsInit()
{
  auto const w = width();
  auto const limits = quick_button_widths(ui->cbMenus->isChecked(), ui->cbShowWanted->isChecked());
  ui->bypassButton->setVisible(w > limits.bypass);
  ui->singleQSOButton->setVisible(w > limits.single_qso);
  ui->AnsB4Button->setVisible(w > limits.answer_b4);
  ui->stopButton->setVisible(w > limits.stop);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
  QMainWindow::resizeEvent(event);
  // The quick buttons depend on the width only.
  if (event->size().width() != event->oldSize().width())
    dynamicButtonsInit();
}

void MainWindow::applyButtonRows()
{
  auto const combined = ui->actionBand_mode_buttons->isChecked();
  ui->actionMode_buttons->setEnabled(!combined);
  ui->actionBand_buttons->setEnabled(!combined);
  ui->buttonRowsLayout->setDirection(combined ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
  ui->buttonRowsLayout->setSpacing(combined ? 12 : 3);
  ui->modeButtonsWidget->setVisible(combined || ui->actionMode_buttons->isChecked());
  ui->bandButtonsWidget->setVisible(combined || ui->actionBand_buttons->isChecked());
}

void MainWindow::applyNarrowControls(bool narrow)
{
  if (m_designedMinWidth == 0)
    m_designedMinWidth = minimumSize().width();
  KOVA::narrow_allowance() = narrow ? 25 : 0;
  setMinimumWidth(narrow ? m_designedMinWidth * 88 / 100 : m_designedMinWidth);
  KOVA::fit_size_limits(this);
  for (auto *window : QApplication::topLevelWidgets())
    if (window != this)
      KOVA::fit_size_limits(window);
  applyPaneFloor();
  QTimer::singleShot(0, this, [this] { applyPaneFloor(); });
}

void MainWindow::applyPaneFloor()
{
  if (!centralWidget() || m_designedMinWidth < 1)
    return;
  auto *splitter = ui->splitter;
  int floor = 0;
  if (ui->actionNarrow_controls->isChecked()) {
    auto chrome = splitter->handleWidth();
    if (auto *layout = centralWidget()->layout()) {
      auto const margins = layout->contentsMargins();
      chrome += margins.left() + margins.right();
    }
    auto const budget =
        KOVA::narrow_allowance() >= 1 ? m_designedMinWidth * 88 / 100 : m_designedMinWidth;
    auto const left = splitter->count() > 0 ? splitter->widget(0)->minimumSizeHint().width() : 0;
    auto d = budget - left - chrome;
    if (splitter->count() > 1) {
      auto const r = splitter->widget(1)->minimumSizeHint().width();
      if (r >= 1)
        d = std::min(d, r);
    }
    floor = std::max(d, 200);
  }
  KOVA::set_pane_floor(splitter, 1, floor);
}

// View menu

void MainWindow::on_actionNarrow_controls_toggled(bool checked)
{
  applyNarrowControls(checked);
}

void MainWindow::on_actionMode_buttons_toggled(bool)
{
  applyButtonRows();
}

void MainWindow::on_actionBand_buttons_toggled(bool)
{
  applyButtonRows();
}

void MainWindow::on_actionBand_mode_buttons_toggled(bool)
{
  applyButtonRows();
}

void MainWindow::on_cbMenus_toggled(bool checked)
{
  hideMenus(!checked);
  dynamicButtonsInit();
}

void MainWindow::on_cbShowWanted_toggled(bool checked)
{
  for (QWidget *widget :
       {static_cast<QWidget *>(ui->labWantCall), static_cast<QWidget *>(ui->wantedCall),
        static_cast<QWidget *>(ui->labWantCountry), static_cast<QWidget *>(ui->wantedCountry),
        static_cast<QWidget *>(ui->labWantPfx), static_cast<QWidget *>(ui->wantedPrefix),
        static_cast<QWidget *>(ui->labWantGrid), static_cast<QWidget *>(ui->wantedGrid),
        static_cast<QWidget *>(ui->cbClearCallsign), static_cast<QWidget *>(ui->cbClearGrid)})
    widget->setVisible(checked);
  dynamicButtonsInit();
}

void MainWindow::on_cbShowSpot_toggled(bool checked)
{
  for (QWidget *widget :
       {static_cast<QWidget *>(ui->spotMsgLabel), static_cast<QWidget *>(ui->spotEditLabel),
        static_cast<QWidget *>(ui->spotLineEdit), static_cast<QWidget *>(ui->propEditLabel),
        static_cast<QWidget *>(ui->propLineEdit)})
    widget->setVisible(checked);
}

void MainWindow::on_actionUse_dark_style_triggered()
{
  auto const dark = ui->actionUse_dark_style->isChecked();
  if (m_config) {
    auto const stored = m_config->set_dark_style(dark);
    if (!stored.ok())
      KOVAMessageBox::show_it(this, QMessageBox::Warning, QString {},
                              tr("The style could not be stored in the settings file."),
                              stored.error);
  }
  m_darkStyle = dark;
  // Lines already shown carry the colours of the old style.
  ui->decodedTextBrowser->clear();
  ui->decodedTextBrowser2->clear();
  styleChanged();
}

// Erase: a left click clears the band activity; two within half a second
// clear the Rx-frequency pane too.
void MainWindow::on_EraseButton_clicked()
{
  auto const now =
      m_clock ? m_clock->currentMSecsSinceEpoch2() : QDateTime::currentMSecsSinceEpoch();
  ui->decodedTextBrowser->clear();
  if (!m_mode.startsWith(QLatin1String("WSPR"))) {
    if (now - m_eraseTime < 500)
      ui->decodedTextBrowser2->clear();
  }
  m_eraseTime = now;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows and how it fits, carried out by WindowLayout: the
// View menu's switches, the show/hide check boxes and the window's resize;
// and the Erase button.

#include <QPushButton>
#include <QResizeEvent>

#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/window_layout.h"
#include "network/messageclient.h"
#include "ui_mainwindow.h"

void MainWindow::dynamicButtonsInit()
{
  m_layout->dynamicButtonsInit();
}

void MainWindow::applyNarrowControls(bool narrow)
{
  m_layout->applyNarrowControls(narrow);
}

void MainWindow::applyPaneFloor()
{
  m_layout->applyPaneFloor();
}

bool MainWindow::altLayoutShown() const
{
  return m_layout->altLayoutShown();
}

bool MainWindow::applyAlternativeLayout(bool on)
{
  return m_layout->applyAlternativeLayout(on);
}

QString MainWindow::layoutKey(char const *designed) const
{
  return m_layout->layoutKey(designed);
}

void MainWindow::fitFirstSize()
{
  m_layout->fitFirstSize();
}

void MainWindow::rememberSplitRatio()
{
  m_layout->rememberSplitRatio();
}

// What the layout asks of the window.
bool MainWindow::stationWindow() const
{
  return m_stationWindow;
}

bool MainWindow::firstStart() const
{
  return m_firstStart;
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
  QMainWindow::resizeEvent(event);
  if (event->size() != event->oldSize())
    dynamicButtonsInit();
}

// View menu

void MainWindow::on_actionAlternative_layout_toggled(bool checked)
{
  m_layout->alternativeLayoutToggled(checked);
}

void MainWindow::on_actionNarrow_controls_toggled(bool checked)
{
  applyNarrowControls(checked);
}

void MainWindow::on_actionMode_buttons_toggled(bool)
{
  m_layout->applyButtonRows();
}

void MainWindow::on_actionBand_buttons_toggled(bool)
{
  m_layout->applyButtonRows();
}

void MainWindow::on_actionBand_mode_buttons_toggled(bool)
{
  m_layout->applyButtonRows();
}

void MainWindow::on_cbMenus_toggled(bool checked)
{
  m_layout->showMenus(checked);
}

void MainWindow::on_cbShowWanted_toggled(bool checked)
{
  m_layout->showWanted(checked);
}

void MainWindow::on_cbShowSpot_toggled(bool checked)
{
  m_layout->showSpot(checked);
}

// Erase: a left click clears the band activity; two within half a second
// clear the Rx-frequency pane too.
void MainWindow::on_EraseButton_clicked()
{
  auto const now =
      m_clock ? m_clock->currentMSecsSinceEpoch2() : QDateTime::currentMSecsSinceEpoch();
  ui->decodedTextBrowser->clear();
  if (!m_state.mode().startsWith(QLatin1String("WSPR"))) {
    if (auto *client = m_companions ? m_companions->messageClient() : nullptr)
      client->clear_decodes();
    if (now - m_eraseTime < 500)
      ui->decodedTextBrowser2->clear();
  }
  m_eraseTime = now;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows and how it fits is WindowLayout's (it wires the View
// menu's switches and the show/hide check boxes itself): the window's resize
// reaches it here. And the Erase button.

#include <QPushButton>
#include <QResizeEvent>

#include "core/kovadatetime.h"
#include "decodes/displaytext.h"
#include "mainwindow/look/window_layout.h"
#include "mainwindow/mainwindow.h"
#include "network/messageclient.h"
#include "ui_mainwindow.h"

void MainWindow::resizeEvent(QResizeEvent *event)
{
  QMainWindow::resizeEvent(event);
  if (event->size() != event->oldSize())
    m_layout->dynamicButtonsInit();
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

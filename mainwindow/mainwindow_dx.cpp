// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// The spot line's handlers, wired by name to their form objects, and the
// log book's country data on the window.

void MainWindow::enable_DXCC_entity()
{
  if (m_logging)
    m_logging->enableDxccEntity();
  // Whatever was or was not loaded, in WSPR too: the window's layout works
  // out its geometry again. A top-level window's updateGeometry() would do
  // nothing; its layout, once invalidated, is activated by the event loop.
  if (auto *own = layout())
    own->invalidate();
}

QString MainWindow::ownContinent() const
{
  return m_logging ? m_logging->ownContinent() : QString {};
}

void MainWindow::on_spotLineEdit_textChanged(const QString &text)
{
  if (m_stationWindow && m_wanted)
    m_wanted->spotTextChanged(text);
}

void MainWindow::on_propLineEdit_textChanged(const QString &text)
{
  if (m_stationWindow && m_wanted)
    m_wanted->propagationChanged(text);
  on_spotLineEdit_textChanged(ui->spotLineEdit->text());
}

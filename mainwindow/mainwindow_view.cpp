// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDesktopServices>
#include <QUrl>

#include "core/service_addresses.h"
#include "mainwindow/mainwindow.h"
#include "widgets/fastgraph.h"
#include "widgets/widegraph.h"

// Handlers of the View, Language and Help menus and the show/hide check boxes,
// each wired by name to its form object.

void MainWindow::on_actionWide_Waterfall_triggered()
{
  if (m_wideGraph)
    m_wideGraph->show();
}

void MainWindow::on_actionReception_map_triggered()
{
  openReceptionMap();
}

void MainWindow::on_actionFast_Graph_triggered()
{
  if (!m_fastGraph)
    return;
  m_fastGraph->showNormal();
  m_fastGraph->raise();
}

void MainWindow::on_actionKOVA_Web_Site_triggered()
{
  QDesktopServices::openUrl(QUrl {QString::fromLatin1(service_addresses::web_site_url)});
}

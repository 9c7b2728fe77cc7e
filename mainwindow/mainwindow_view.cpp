// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"
#include "widgets/fastgraph.h"
#include "widgets/widegraph.h"

// Handlers of the View menu's windows, each wired by name to its form object
// (the arrangement's switches are WindowLayout's, the Help menu WindowLook's).

void MainWindow::on_actionWide_Waterfall_triggered()
{
  if (m_wideGraph)
    m_wideGraph->show();
}

void MainWindow::on_actionReception_map_triggered()
{
  if (m_receptionMaps)
    m_receptionMaps->open();
}

void MainWindow::on_actionFast_Graph_triggered()
{
  if (!m_fastGraph)
    return;
  m_fastGraph->showNormal();
  m_fastGraph->raise();
}

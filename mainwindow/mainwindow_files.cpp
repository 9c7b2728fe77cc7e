#include "mainwindow/mainwindow.h"

// Handlers of the File and Save menus. Each is wired by name to its form object;
// the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_actionConvert_bit_depth_triggered() {}

void MainWindow::on_actionOpen_log_directory_triggered() {}

void MainWindow::on_actionExport_Cabrillo_log_triggered() {}

void MainWindow::on_actionSettings_triggered() {}

void MainWindow::on_actionNone_triggered()
{
  if (m_receive)
    m_receive->chooseSaveMode(0);
}

void MainWindow::on_actionSave_decoded_triggered()
{
  if (m_receive)
    m_receive->chooseSaveMode(1);
}

void MainWindow::on_actionSave_all_triggered()
{
  if (m_receive)
    m_receive->chooseSaveMode(2);
}

#include <QAction>

#include "mainwindow/mainwindow.h"

// Handlers of the File and Save menus. Each File action is wired by name to
// its form object, the three Save choices (0 to 2 as the action's data) to one
// handler; the behaviour arrives with the subsystem that owns the control.

void MainWindow::on_actionConvert_bit_depth_triggered() {}

void MainWindow::on_actionOpen_log_directory_triggered() {}

void MainWindow::on_actionExport_Cabrillo_log_triggered() {}

void MainWindow::on_actionSettings_triggered() {}

namespace
{
  char const *const save_actions[] = {"actionNone", "actionSave_decoded", "actionSave_all"};
}

void MainWindow::saveModeChosen(QAction *action)
{
  chooseSaveMode(action->data().toInt());
}

void MainWindow::chooseSaveMode(int mode)
{
  m_saveMode = mode;
  m_common.saveWav = mode;
  for (int i = 0; i < 3; ++i)
    setChecked(save_actions[i], i == mode);
}

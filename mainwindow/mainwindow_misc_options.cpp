// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers of the Misc menu that do more than keep their option: the
// window's record follows every option of the menus through one binding over
// the option table (MainWindow::bindOptions), the UDP reply choices through
// their family.

#include <QAction>

#include "lib/dec_data.h"
#include "mainwindow/mainwindow.h"

void MainWindow::on_actionShow_messages_decoded_from_harmonics_toggled(bool checked)
{
  dec_data.params.show_harmonics = checked ? 1 : 0;
}

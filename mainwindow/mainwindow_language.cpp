// SPDX-License-Identifier: GPL-3.0-or-later
// The Language menu: it chooses the language of the next start. A running
// window never switches its texts; the choice is stored when the window
// closes. The question and the marks are WindowLook's.

#include <QAction>

#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::languageChosen(QAction *action)
{
  // The click has flipped the action's own mark: it shows the choice while
  // the question is put, and set_language leaves it on the running language.
  action->setChecked(true);
  m_look->set_language(action->data().toString());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The Help menu's windows: About, keyboard shortcuts, mouse commands, the
// add-on prefixes and the copyright notice, shown by WindowLook.

#include "mainwindow/mainwindow.h"
#include "mainwindow/window_look.h"

QString MainWindow::addOnPrefixesText()
{
  return WindowLook::addOnPrefixesText();
}

void MainWindow::on_actionAbout_triggered()
{
  m_look->showAbout();
}

void MainWindow::on_actionKeyboard_shortcuts_triggered()
{
  m_look->showKeyboardShortcuts();
}

void MainWindow::on_actionSpecial_mouse_commands_triggered()
{
  m_look->showMouseCommands();
}

void MainWindow::on_actionShort_list_of_add_on_prefixes_and_suffixes_triggered()
{
  m_look->showAddOnPrefixes();
}

void MainWindow::on_actionCopyright_Notice_triggered()
{
  m_look->showCopyrightNotice();
}

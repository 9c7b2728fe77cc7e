// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/prompter.h"

#include "core/kovamessagebox.h"

QMessageBox::StandardButton BoxPrompter::ask(QMessageBox::Icon icon, QString const &title,
                                             QString const &text, QString const &informative,
                                             QString const &detailed,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton default_button)
{
  // Passes a null parent so the box belongs to no window, and forwards every other argument
  // unchanged.
  return KOVAMessageBox::show_it(nullptr, icon, title, text, informative, detailed, buttons,
                                 default_button);
}

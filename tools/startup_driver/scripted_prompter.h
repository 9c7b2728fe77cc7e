// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TOOLS_STARTUP_DRIVER_SCRIPTED_PROMPTER_H
#define KOVA_TOOLS_STARTUP_DRIVER_SCRIPTED_PROMPTER_H

#include <QStringList>

#include "app/prompter.h"

// Answers boxes from a list of button names ("Yes", "No", "Retry", ...),
// one per box, and records every box. With the list used up it presses the
// box's default button (or OK). Each box is also written to standard error
// as one line "BOX|icon|title|text|informative|detailed" (line ends as \n)
// when `echo` is set, so a test that runs a program can read them.
class ScriptedPrompter final : public Prompter
{
public:
  explicit ScriptedPrompter(QStringList answers = {}, bool echo = false)
    : m_answers {std::move(answers)}
    , m_echo {echo}
  {}

  struct Box
  {
    QMessageBox::Icon icon;
    QString title, text, informative, detailed;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button;
  };
  QList<Box> boxes;

  QMessageBox::StandardButton ask(QMessageBox::Icon icon, QString const &title, QString const &text,
                                  QString const &informative, QString const &detailed,
                                  QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton default_button) override;

  static QString icon_name(QMessageBox::Icon icon);

private:
  QStringList m_answers;
  bool m_echo;
};

#endif

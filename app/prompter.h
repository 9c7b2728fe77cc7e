// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_APP_PROMPTER_H
#define KOVA_APP_PROMPTER_H

#include <QMessageBox>
#include <QString>

// How start-up puts a question or a failure in front of the operator. The
// program shows real message boxes; a test driver answers from a script, so
// the start-up code is the same in both and carries no test switch.
class Prompter
{
public:
  virtual ~Prompter() = default;
  // Shows one modal box with no parent and returns the button pressed.
  virtual QMessageBox::StandardButton ask(QMessageBox::Icon icon, QString const &title,
                                          QString const &text, QString const &informative,
                                          QString const &detailed,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton default_button) = 0;

  QMessageBox::StandardButton critical(QString const &title, QString const &text,
                                       QString const &informative = {},
                                       QString const &detailed = {})
  {
    return ask(QMessageBox::Critical, title, text, informative, detailed, QMessageBox::Ok,
               QMessageBox::NoButton);
  }
  QMessageBox::StandardButton information(QString const &title, QString const &text)
  {
    return ask(QMessageBox::Information, title, text, {}, {}, QMessageBox::Ok,
               QMessageBox::NoButton);
  }
};

// The program's own boxes (KOVAMessageBox).
class BoxPrompter final : public Prompter
{
public:
  QMessageBox::StandardButton ask(QMessageBox::Icon icon, QString const &title, QString const &text,
                                  QString const &informative, QString const &detailed,
                                  QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton default_button) override;
};

#endif

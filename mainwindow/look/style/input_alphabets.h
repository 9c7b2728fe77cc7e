// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_INPUT_ALPHABETS_H
#define KOVA_MAINWINDOW_LOOK_STYLE_INPUT_ALPHABETS_H

#include <QRegularExpression>

// What the main window's entry fields accept, and the splitter of the first
// words of a decoded message. A field's validator accepts what the whole
// expression matches and lets the operator type what could still become a
// match, so each field takes only the characters of its alphabet.
namespace input_alphabets
{
  QRegularExpression const &message();       // tx1, tx3 to tx6, free text
  QRegularExpression const &message_spec();  // tx2: the message alphabet and ';'
  QRegularExpression const &wanted_call();   // wanted calls and prefixes
  QRegularExpression const &wanted_country();
  QRegularExpression const &wanted_grid();   // "FN42," repeated
  QRegularExpression const &cq_direction();  // up to four letters
  QRegularExpression const &dx_call();
  QRegularExpression const &dx_grid();  // four, six, eight or ten characters

  // Named captures word1 to word4 of the start of a decoded message.
  QRegularExpression const &words();
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_LOGNOTICE_H
#define KOVA_LOGBOOK_LOGNOTICE_H

#include <QString>

// A message for the operator from the logging path, shown by the GUI as a
// box without a title (or collected by a test).
struct LogNotice
{
  enum class Kind
  {
    information,
    warning,
    critical
  };
  Kind kind {Kind::information};
  QString text;
  QString informative;
};

#endif

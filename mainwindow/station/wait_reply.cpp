// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/wait_reply.h"

#include <QStringList>

bool wait_reply::mode_has_it(QString const &mode)
{
  static QStringList const modes {"FT8", "FT4", "FT2", "JT65", "JT9", "T10", "JT9+JT65", "MSK144"};
  return modes.contains(mode);
}

bool wait_reply::ends_qso(QString const &message)
{
  // The blank before 73 keeps a bare 73 inside a word from counting, while RR73 counts anywhere;
  // both are case-sensitive.
  return message.contains(QLatin1String(" 73")) || message.contains(QLatin1String("RR73"));
}

int wait_reply::window_ms(double periodSeconds)
{
  // Truncates toward zero: FT8's 15 s gives 15 × 8 × 1000 = 120000 ms, and FT4's 7.5 s gives 60000
  // ms.
  return static_cast<int>(periodSeconds * periods_on * 1000.0);
}

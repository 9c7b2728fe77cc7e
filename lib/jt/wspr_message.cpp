// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/wspr_message.h"

namespace wspr_message
{

  QString of(const QString &callsign, const QString &locator, int power, bool first_form,
             bool prefer_brackets)
  {
    const QString dbm = QString::number(power);
    const QString plain = callsign + ' ' + locator.left(4) + ' ' + dbm;
    const bool compound = callsign.contains('/');
    if (!compound && !prefer_brackets)
      return plain;
    // With prefer_brackets and a plain callsign, the short form is the plain text.
    const QString short_form = compound ? callsign + ' ' + dbm : plain;
    const QString bracketed = '<' + callsign + "> " + locator.left(6) + ' ' + dbm;
    // The bracketed form needs a 6-character locator and a total of at most 22 characters; a
    // 10-character callsign with a two-digit power makes exactly 22.
    if (locator.length() == 6 && bracketed.length() < 23)
      return first_form ? short_form : bracketed;
    return short_form;
  }

}

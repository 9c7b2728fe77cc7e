// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_JT_WSPR_MESSAGE_H
#define KOVA_LIB_JT_WSPR_MESSAGE_H

// The WSPR transmit message of the station's callsign, locator and power.

#include <QString>

namespace wspr_message
{

  // "CALL GRID dBm"; a compound callsign (or prefer_brackets) gives "CALL dBm"
  // or, with a 6-character locator, "<CALL> GRID6 dBm" unless first_form asks
  // for the compound one.
  QString of(const QString &callsign, const QString &locator, int power, bool first_form,
             bool prefer_brackets);

}

#endif

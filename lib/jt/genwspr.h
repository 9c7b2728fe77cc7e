// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_JT_GENWSPR_H
#define KOVA_LIB_JT_GENWSPR_H

// WSPR: 50-bit source code of the three message forms, K=32 r=1/2
// convolutional code, bit-reversal interleaver and 162 four-level symbols.
//
// A message that fits none of the forms (or whose callsign, locator or power
// does not read) is refused: nothing is written and false is returned, so the
// caller must not start a transmission with whatever itone held before.

#include <cstdint>
#include <string>

// msgsent is the message unchanged; itone[0..161] get tones 0..3 on success.
bool genwspr(const std::string &message, std::string &msgsent, int *itone);

// Source encoder; ntype is the signed number carried beside the power.
bool wqencode(const std::string &msg, int &ntype, std::uint8_t data0[11]);

// idir 1 interleaves, anything else restores the order.
void inter_wspr(std::int8_t *id, int idir);

namespace wspr
{
  extern const char sync[163];
}

#endif

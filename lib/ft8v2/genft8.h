// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_GENFT8_H
#define KOVA_LIB_FT8V2_GENFT8_H

// FT8 tone sequence: 79 tones 0-7, three 7x7 Costas arrays around 58 data
// symbols of three code bits each.

#include <cstdint>
#include <string>

namespace ft8_mod1
{
  constexpr int icos7[7] = {3, 1, 4, 0, 6, 5, 2};
  constexpr int graymap[8] = {0, 1, 3, 2, 5, 6, 4, 7};

  // Clears word 3 of a record of the tables of earlier decodes (record 1..130,
  // slot 1..8); even flag first, then odd flag.
  void hint_consume(bool even, bool odd, int record, int slot);
}

// Packs msg (37 characters), echoes it as a receiver will read it into msgsent
// and writes 79 tones into itone[0..78]. ntx is 1 when the message is about to
// be sent: its hashed calls then enter the transmit tables.
//
// Returns false for a message that cannot be packed and read back: msgsent is
// then "*** bad message ***", the bits and the 79 tones are zero, and the
// transmit path must not key the transmitter on it.
bool genft8(const std::string &msg, int &i3, int &n3, int ntx, std::string &msgsent,
            int8_t msgbits[77], int itone[79]);

// Channel code and tone mapping of 77 message bits already packed.
void get_tones_from_77bits(const int8_t msgbits[77], int itone[79]);

#endif

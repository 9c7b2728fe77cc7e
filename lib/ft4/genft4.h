// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT4_GENFT4_H
#define KOVA_LIB_FT4_GENFT4_H

// FT4 and FT2 tone sequence: 103 tones 0-3, four 4-symbol sync arrays around
// 87 data symbols of two code bits each. The message bits are scrambled with
// the protocol's fixed vector before the channel code.

#include <cstdint>
#include <string>

// Packs msg (37 characters; a zero byte ends it, leading blanks are dropped),
// echoes it into msgsent and, unless ichk is 1, writes the scrambled message
// bits and 103 tones into itone[0..102].
//
// Returns false for a message that cannot be packed and read back: msgsent is
// then "*** bad message ***", bits and tones are zero (unless ichk is 1), and
// the transmit path must not key the transmitter on it.
bool genft4(const std::string &msg, int ichk, int ntx, std::string &msgsent, int8_t msgbits[77],
            int itone[103]);

// Scrambles the 77 bits in place and maps them to the 103 tones.
void get_ft4_tones_from_77bits(int8_t msgbits[77], int itone[103]);

#endif

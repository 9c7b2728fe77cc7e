// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_CONTRACT_H
#define KOVA_LIB_CONTRACT_H

// A caller broke a routine's contract (a length, an index range, a table
// size): a programming error, never bad input, which the routines answer
// with placeholders or failure flags. Says which routine on standard error
// and stops the program.
[[noreturn]] void contract_broken(const char *routine, const char *what);

#endif

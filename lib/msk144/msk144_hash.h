// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_MSK144_MSK144_HASH_H
#define KOVA_LIB_MSK144_MSK144_HASH_H

// What the MSK144 real-time decoder needs of the 77-bit coder's tables. Both
// refresh wrappers run on the "MSK144 decoder" thread and hold
// packjt77::table_mutex() for their whole run.

#include <string>

// Copies the first 12 characters of each call into the decoder's own and DX
// call, then runs the begin and the commit step of the table refresh.
void msk144_hash_begin(const std::string &mycall, const std::string &hiscall);
// The commit step after a decoding pass.
void msk144_hash_commit();
// Switches the remembered-calls store off for the rest of the run.
void msk144_in_program();

#endif

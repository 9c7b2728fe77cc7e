// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_CHKCALL_H
#define KOVA_LIB_FT8V2_CHKCALL_H

#include <string>

// Whether a word can be a standard callsign or a compound one (a standard call
// with a prefix or suffix joined by "/"). bc receives the base call, 6
// characters blank-filled, also when the word is refused.
void chkcall(const std::string &w, std::string &bc, bool &ok);

#endif

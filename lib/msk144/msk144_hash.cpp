// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144_hash.h"

#include "lib/ft8v2/fillhash.h"
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/ft8v2/packjt77_text.h"

// Sets both calls and runs refresh steps 0 and 1 while holding the recursive table lock once.
void msk144_hash_begin(const std::string &mycall, const std::string &hiscall)
{
  std::lock_guard<std::recursive_mutex> lock(packjt77::table_mutex());
  ft8_mod1::mycall = packjt77::text::fixed(mycall, 12);
  ft8_mod1::hiscall = packjt77::text::fixed(hiscall, 12);
  fillhash(1, 0);
  fillhash(1, 1);
}

void msk144_hash_commit()
{
  fillhash(1, 1);
}

void msk144_in_program()
{
  // Cleared under the same table lock the refresh wrappers use.
  std::lock_guard<std::recursive_mutex> lock(packjt77::table_mutex());
  packjt77::tables().lremember = false;
}

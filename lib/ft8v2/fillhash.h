// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_FILLHASH_H
#define KOVA_LIB_FT8V2_FILLHASH_H

// The table refresh around a decoding pass. fillhash(threads, 0) is the begin
// step: it empties the per-slot queues, takes today's date and the own and DX
// calls from ft8_mod1::mycall / ft8_mod1::hiscall and refreshes the feed list.
// fillhash(threads, 1) is the commit step: it moves what the decoding threads
// queued into the receive tables and saves the remembered calls when due.
// Call both with packjt77::table_mutex() free or held by this thread.

#include <string>

namespace ft8_mod1
{
  // Own and DX call of the decoder, 12 characters each. Guarded by
  // packjt77::table_mutex().
  extern std::string mycall;
  extern std::string hiscall;
}

namespace prog_args
{
  // Directory of the call-list files (500 characters, blank-filled). Part of
  // the coder's program-wide state: guarded by packjt77::table_mutex() like
  // the texts above.
  extern std::string data_dir;
}

void fillhash(int nthreads, int ncommit);

#endif

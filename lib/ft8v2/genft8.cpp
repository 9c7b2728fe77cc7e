// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/genft8.h"
#include "lib/contract.h"

#include "lib/ft8v2/encode174_91.h"
#include "lib/ft8v2/packjt77.h"

#include <mutex>

namespace ft8_mod1
{
  namespace
  {
    // Four tables of 130 records of 13 words: one pair for slot 1 and one for each of the seven
    // slots 2 to 8.
    struct HintTables
    {
      int evencopy[130][13] = {};
      int oddcopy[130][13] = {};
      int evencopyk[7][130][13] = {};
      int oddcopyk[7][130][13] = {};
    };
    HintTables &hint_tables()
    {
      static HintTables t;
      return t;
    }
    std::mutex &hint_mutex()
    {
      static std::mutex m;
      return m;
    }
    // Slot 1 maps to evencopy or oddcopy, and slot k from 2 to 8 maps to layer k-2 of the k
    // tables.
    int *record_of(bool even, int record, int slot)
    {
      if (record < 1 || record > 130 || slot < 1 || slot > 8) {
        contract_broken("hint_consume", "record or slot out of range");
      }
      HintTables &t = hint_tables();
      if (slot == 1)
        return even ? t.evencopy[record - 1] : t.oddcopy[record - 1];
      return even ? t.evencopyk[slot - 2][record - 1] : t.oddcopyk[slot - 2][record - 1];
    }
  }

  // Only even chooses the table: even true clears the even record, and odd true with even false
  // clears the odd record.
  void hint_consume(bool even, bool odd, int record, int slot)
  {
    if (!even && !odd)
      return;
    std::lock_guard<std::mutex> lock(hint_mutex());
    record_of(even, record, slot)[2] = 0;
  }
}

void get_tones_from_77bits(const int8_t msgbits[77], int itone[79])
{
  int8_t codeword[174];
  encode174_91(msgbits, codeword);
  // Costas arrays go at symbols 0-6, 36-42 and 72-78.
  for (int i = 0; i < 7; ++i) {
    itone[i] = ft8_mod1::icos7[i];
    itone[36 + i] = ft8_mod1::icos7[i];
    itone[72 + i] = ft8_mod1::icos7[i];
  }
  for (int j = 0; j < 58; ++j) {
    // Three code bits per symbol, first bit most significant: bits 1,0,1 give v = 5 and graymap[5]
    // = 6.
    const int v = 4 * codeword[3 * j] + 2 * codeword[3 * j + 1] + codeword[3 * j + 2];
    // Data symbols 0-28 go to positions 7-35 and symbols 29-57 to 14 + j, that is 43-71, passing
    // over the middle Costas array.
    itone[j < 29 ? 7 + j : 14 + j] = ft8_mod1::graymap[v];
  }
}

bool genft8(const std::string &msg, int &i3, int &n3, int ntx, std::string &msgsent,
            int8_t msgbits[77], int itone[79])
{
  i3 = -1;
  n3 = -1;
  std::string c77;
  bool success = false;
  {
    // Pack and echo as one step against the tables, so that a refresh on the
    // decoder thread cannot slip in between.
    std::lock_guard<std::recursive_mutex> lock(packjt77::table_mutex());
    packjt77::pack77(msg, i3, n3, c77, ntx);
    packjt77::unpack77(c77, 0, msgsent, success, ntx == 1 ? 26 : 27);
  }
  // A result is accepted only when c77 is exactly 77 characters of '0' or '1' and the unpack
  // succeeded.
  bool digits = c77.size() == 77;
  for (std::size_t i = 0; digits && i < 77; ++i)
    digits = c77[i] == '0' || c77[i] == '1';
  if (!digits || !success) {
    for (int i = 0; i < 77; ++i)
      msgbits[i] = 0;
    msgsent = "*** bad message ***" + std::string(18, ' ');
    for (int i = 0; i < 79; ++i)
      itone[i] = 0;
    return false;
  }
  for (int i = 0; i < 77; ++i)
    msgbits[i] = static_cast<int8_t>(c77[static_cast<std::size_t>(i)] - '0');
  get_tones_from_77bits(msgbits, itone);
  return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/contract.h"
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/ft8v2/packjt77_text.h"

#include <cstdint>

using namespace packjt77::text;

namespace packjt77
{

  namespace
  {
    // Value of every empty slot in the tables below; lookups treat it as empty because len_trim of
    // it is 0.
    const std::string blank13(13, ' ');
    // Returned by the hash lookups whenever no call can be named for a hash.
    const std::string placeholder = fixed("<...>", 13);
    // The 38 characters a call may use; a character's position here is its base-38 digit in
    // ihashcall, so a blank counts as 0.
    const char hash_alphabet[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/";

    // Trims the call, wraps it in angle brackets and pads to 13 characters; for example "K1ABC/P"
    // becomes "<K1ABC/P>" plus four blanks.
    std::string bracketed(const std::string &call)
    {
      return fixed("<" + trim(call) + ">", 13);
    }

    // Storing rule of the receive tables (10-, 12- and 22-bit).
    void store_rx(Tables &t, const std::string &call)
    {
      // The 10- and 12-bit tables are indexed directly by the hash, so a later call with the same
      // hash overwrites the earlier one. The station's own call (mycall13) is never written to
      // them.
      int h10 = ihashcall(call, 10);
      int h12 = ihashcall(call, 12);
      if (call != t.mycall13) {
        t.calls10[h10] = call;
        t.calls12[h12] = call;
      }
      int h22 = ihashcall(call, 22);
      bool found = false;
      // The loop does not stop at the first match: every entry carrying this 22-bit hash gets the
      // new call, and nothing is inserted.
      for (int i = 0; i < 1000; ++i) {
        if (t.ihash22[i] == h22) {
          t.calls22[i] = call;
          found = true;
        }
      }
      if (found)
        return;
      // A new hash goes to the front and the rest shift down one. For example, with nzhash 3
      // entries 0..2 move to 1..3 and nzhash becomes 4. Once 1000 entries are held, entry 999 is
      // overwritten and nzhash stays at 1000.
      int last = t.nzhash < 1000 ? t.nzhash : 999;
      for (int i = last; i > 0; --i) {
        t.ihash22[i] = t.ihash22[i - 1];
        t.calls22[i] = t.calls22[i - 1];
      }
      t.ihash22[0] = h22;
      t.calls22[0] = call;
      if (t.nzhash < 1000)
        ++t.nzhash;
    }

    // Same rule as the 22-bit receive list, kept for transmitted calls in a list of only 5
    // entries; with nztxhash at 5 the oldest entry is dropped.
    void store_tx22(Tables &t, const std::string &call, int h22)
    {
      bool found = false;
      for (int i = 0; i < 5; ++i) {
        if (t.itxhash22[i] == h22) {
          t.txcalls22[i] = call;
          found = true;
        }
      }
      if (found)
        return;
      int last = t.nztxhash < 5 ? t.nztxhash : 4;
      for (int i = last; i > 0; --i) {
        t.itxhash22[i] = t.itxhash22[i - 1];
        t.txcalls22[i] = t.txcalls22[i - 1];
      }
      t.itxhash22[0] = h22;
      t.txcalls22[0] = call;
      if (t.nztxhash < 5)
        ++t.nztxhash;
    }
  }

  // Per-thread 28-bit codes of the first and second call, filled by pack28 in the packers and then
  // read back into the bit string.
  thread_local int n28a = 0;
  thread_local int n28b = 0;
  // Ten most recent calls, newest first, kept separately for each thread and never guarded by
  // table_mutex.
  thread_local std::string recent_calls[10] = {blank13, blank13, blank13, blank13, blank13,
                                               blank13, blank13, blank13, blank13, blank13};

  // Hash slots start at -1. ihashcall always returns a value from 0 up to 2^m-1, so an unused slot
  // can never match a real hash.
  Tables::Tables()
  {
    for (auto *arr : {calls10, txcalls10})
      for (int i = 0; i < 1024; ++i)
        arr[i] = blank13;
    for (auto *arr : {calls12, txcalls12, sent12call})
      for (int i = 0; i < 4096; ++i)
        arr[i] = blank13;
    for (int i = 0; i < 1000; ++i) {
      ihash22[i] = -1;
      calls22[i] = blank13;
    }
    for (int i = 0; i < 5; ++i) {
      itxhash22[i] = -1;
      txcalls22[i] = blank13;
    }
    for (int i = 0; i < 4096; ++i)
      sent12time[i] = 0;
    for (auto *arr : {last_calls, last_senders, last_trusted})
      for (int i = 0; i < max_slots * queue_size; ++i)
        arr[i] = blank13;
    for (int i = 0; i < max_slots; ++i)
      nlast_calls[i] = nlast_senders[i] = nlast_trusted[i] = 0;
    for (int i = 0; i < 24; ++i)
      lastsender[i] = lastfull[i] = remhit[i] = blank13;
    mycall13 = mycall13_0 = dxcall13 = dxcall13_0 = blank13;
    for (int i = 0; i < max_remembered; ++i) {
      remcall[i] = blank13;
      remhash[i] = -1;
      remday[i] = 0;
      remseen[i] = 0;
      remlast[i] = -1;
    }
    for (int i = 0; i < max_feed; ++i) {
      feedcall[i] = blank13;
      feedhash[i] = -1;
    }
  }

  // The pointer is set on the first call and never deleted, so every reference returned stays
  // valid for the whole process. Callers are expected to hold table_mutex while they use the
  // tables.
  Tables &tables()
  {
    // Several MB of text: on the heap, once for the process.
    static Tables *t = new Tables;
    return *t;
  }

  void reset_tables()
  {
    // The object is destroyed and rebuilt in place, so references that callers already took from
    // tables() keep pointing at the fresh tables. The mutex is recursive, so a caller that already
    // holds it can reset.
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    t.~Tables();
    new (&t) Tables;
  }

  std::recursive_mutex &table_mutex()
  {
    static std::recursive_mutex m;
    return m;
  }

  // Normalises a call to the 13-character form the tables store. Text starting with a blank, and
  // the "<...>" placeholder, are refused. A leading "<" is removed, and the first ">" and
  // everything after it become blanks. Fewer than 3 characters are refused. For example
  // "<PJ4/K1ABC>" is stored as "PJ4/K1ABC" plus four blanks.
  bool stored_form(const std::string &c13in, std::string &stored)
  {
    std::string c = fixed(c13in, 13);
    if (c[0] == ' ' || starts(c, "<...>"))
      return false;
    if (c[0] == '<')
      c = c.substr(1) + " ";
    std::size_t gt = c.find('>');
    if (gt != std::string::npos)
      c.replace(gt, std::string::npos, c.size() - gt, ' ');
    if (len_trim(c) < 3)
      return false;
    stored = c;
    return true;
  }

  int ihashcall(const std::string &c0, int m)
  {
    // The call is padded or cut to 11 characters and read as an 11-digit base-38 number over
    // hash_alphabet. That number is multiplied modulo 2^64, and the top m bits are returned; for
    // example m = 10 gives 0..1023.
    const std::string c = fixed(c0, 11);
    uint64_t v = 0;
    for (int i = 0; i < 11; ++i) {
      const char *p = nullptr;
      for (int k = 0; k < 38; ++k)
        if (hash_alphabet[k] == c[static_cast<std::size_t>(i)]) {
          p = hash_alphabet + k;
          break;
        }
      int64_t d = p ? p - hash_alphabet : -1;
      v = v * 38u + static_cast<uint64_t>(d);
    }
    v *= 47055833459ull;
    return static_cast<int>(v >> (64 - m));
  }

  void hash10(int n10, std::string &c13, int slot)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    const Tables &t = tables();
    c13 = placeholder;
    // Out-of-range hashes and empty slots both leave the placeholder. Slots 25 and below read the
    // receive table, higher slots the transmit table.
    if (n10 < 0 || n10 > 1023)
      return;
    const std::string &e = slot <= 25 ? t.calls10[n10] : t.txcalls10[n10];
    if (len_trim(e) > 0)
      c13 = bracketed(e);
  }

  void hash12(int n12, std::string &c13, int slot)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    const Tables &t = tables();
    c13 = placeholder;
    if (n12 < 0 || n12 > 4095)
      return;
    const std::string &e = slot <= 25 ? t.calls12[n12] : t.txcalls12[n12];
    if (len_trim(e) > 0)
      c13 = bracketed(e);
  }

  void hash22(int n22, std::string &c13, int slot)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    c13 = placeholder;
    // Transmit slots (above 25) consult only the 5-entry transmit list and never fall back to
    // remembered or feed calls.
    if (slot > 25) {
      for (int i = 0; i < t.nztxhash; ++i)
        if (t.itxhash22[i] == n22) {
          c13 = bracketed(t.txcalls22[i]);
          return;
        }
      return;
    }
    for (int i = 0; i < t.nzhash; ++i)
      if (t.ihash22[i] == n22) {
        c13 = bracketed(t.calls22[i]);
        return;
      }

    // Besides answering, it records the call in remhit at index slot-1, but only for slots 1 to
    // 24.
    auto resolve = [&](const std::string &call) {
      c13 = bracketed(call);
      if (slot >= 1 && slot <= 24)
        t.remhit[slot - 1] = fixed(call, 13);
    };
    int found = -1;
    int matches = 0;
    // Remembered calls count only once seen in two periods or more. Two or more candidates with
    // this hash make the answer ambiguous, so the placeholder stays. The feed list is searched
    // only when no remembered call matched; at that point matches is still 0.
    for (int i = 0; i < t.nrem; ++i) {
      if (t.remhash[i] == n22 && t.remseen[i] >= 2) {
        if (++matches > 1)
          return;
        found = i;
      }
    }
    if (matches == 1) {
      resolve(t.remcall[found]);
      return;
    }
    for (int i = 0; i < t.nfeed; ++i) {
      if (t.feedhash[i] == n22) {
        if (++matches > 1)
          return;
        found = i;
      }
    }
    if (matches == 1)
      resolve(t.feedcall[found]);
  }

  void save_hash_call(const std::string &c13, int slot)
  {
    // Each slot from 1 to 24 has its own queue of queue_size calls, stored from index
    // (slot-1)*queue_size. Once a queue is full, further calls are dropped. Slots above 24 keep no
    // queue.
    if (slot < 1)
      contract_broken("packjt77", "save_hash_call: slot number below 1");
    if (slot > 24)
      return;
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    std::string call;
    if (!stored_form(c13, call))
      return;
    int &n = t.nlast_calls[slot - 1];
    if (n >= queue_size)
      return;
    t.last_calls[(slot - 1) * queue_size + n] = call;
    ++n;
  }

  void add_call_to_recent_calls(const std::string &c13in, int slot)
  {
    const std::string c13 = fixed(c13in, 13);
    bool present = false;
    for (const auto &r : recent_calls)
      if (r == c13)
        present = true;
    // A call already in the list keeps its place and is not moved to the front, but it is still
    // queued for the slot below.
    if (!present) {
      for (int i = 9; i > 0; --i)
        recent_calls[i] = recent_calls[i - 1];
      recent_calls[0] = c13;
    }
    save_hash_call(c13, slot);
  }

  void save_hash_mycall(const std::string &c13, int &n10, int &n12, int &n22)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    std::string call;
    // When stored_form refuses the call, n10, n12 and n22 keep whatever values the caller passed
    // in.
    if (!stored_form(c13, call))
      return;
    n10 = ihashcall(call, 10);
    n12 = ihashcall(call, 12);
    n22 = ihashcall(call, 22);
    store_rx(tables(), call);
  }

  void save_hash_txcall(const std::string &c13, int &n10, int &n12, int &n22, int ntx)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    std::string call;
    if (!stored_form(c13, call))
      return;
    // n12 is returned even when ntx is 0. Only a non-zero ntx computes n10 and n22 and writes the
    // transmit tables, so ntx 0 hashes without storing.
    n12 = ihashcall(call, 12);
    if (ntx == 0)
      return;
    n10 = ihashcall(call, 10);
    n22 = ihashcall(call, 22);
    Tables &t = tables();
    if (call != t.mycall13) {
      t.txcalls12[n12] = call;
      t.txcalls10[n10] = call;
    }
    store_tx22(t, call, n22);
  }

  // Used by the commit step of the table refresh.
  void store_received_call(const std::string &call)
  {
    // Takes no lock itself, so the caller must hold table_mutex.
    store_rx(tables(), fixed(call, 13));
  }

}  // namespace packjt77

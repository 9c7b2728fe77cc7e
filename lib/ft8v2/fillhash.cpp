// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/fillhash.h"
#include "lib/contract.h"

#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/ft8v2/packjt77_text.h"

#include <cstdio>
#include <cstdlib>

using namespace packjt77;
using namespace packjt77::text;

namespace ft8_mod1
{
  std::string mycall(12, ' ');
  std::string hiscall(12, ' ');
}

namespace prog_args
{
  std::string data_dir = fixed(".", 500);
}

namespace
{
  // Zeroes the three queue counters of every slot up to max_slots, so entries left from the last
  // pass are ignored rather than erased. The own call is hashed again only when it differs from
  // the last one taken and has at least 3 characters; a shorter own call just clears mycall13_set.
  void begin_step(Tables &t)
  {
    for (int i = 0; i < max_slots; ++i)
      t.nlast_calls[i] = t.nlast_senders[i] = t.nlast_trusted[i] = 0;
    remember_today();
    t.mycall13 = fixed(ft8_mod1::mycall, 12) + " ";
    t.dxcall13 = fixed(ft8_mod1::hiscall, 12) + " ";
    feed_refresh(prog_args::data_dir);

    if (t.mycall13 != t.mycall13_0) {
      if (len_trim(t.mycall13) >= 3) {
        t.mycall13_set = true;
        t.mycall13_0 = t.mycall13;
        save_hash_mycall(t.mycall13, t.hashmy10, t.hashmy12, t.hashmy22);
      } else {
        t.mycall13_set = false;
      }
    }
    if (len_trim(t.dxcall13) < 3) {
      t.dxcall13_set = false;
      return;
    }
    // The DX call is registered again unless it is already among the first 1000 entries of
    // calls22, unchanged since last time, and still marked set, so an unchanged call that has
    // dropped out of calls22 is saved anew.
    bool in22 = false;
    for (int i = 0; i < 1000 && !in22; ++i)
      in22 = t.calls22[i] == t.dxcall13;
    if (in22 && t.dxcall13 == t.dxcall13_0 && t.dxcall13_set)
      return;
    t.dxcall13_set = true;
    t.dxcall13_0 = t.dxcall13;
    // save_hash_mycall puts the DX call into the hash tables; its three hash outputs land in
    // locals and are discarded.
    t.hashdx10 = ihashcall(t.dxcall13, 10);
    save_hash_call(t.dxcall13, 1);
    int n10 = 0, n12 = 0, n22 = 0;
    save_hash_mycall(t.dxcall13, n10, n12, n22);
  }

  // Queues are slot-major, queue_size entries per slot, entry k of slot s at s * queue_size + k.
  // Received calls are always stored; senders and trusted calls only when lonair is set.
  void commit_step(Tables &t, int nthreads)
  {
    if (nthreads > 0) {
      for (int s = 0; s < nthreads; ++s)
        for (int k = 0; k < t.nlast_calls[s]; ++k)
          store_received_call(t.last_calls[s * queue_size + k]);
      if (t.lonair) {
        for (int s = 0; s < nthreads; ++s)
          for (int k = 0; k < t.nlast_senders[s]; ++k) {
            const std::string &sender = t.last_senders[s * queue_size + k];
            if (sender == t.mycall13)
              continue;
            // sent12call and sent12time are indexed by the 12-bit hash, so a later sender with the
            // same hash overwrites an earlier one.
            const int h = ihashcall(sender, 12);
            t.sent12call[h] = sender;
            t.sent12time[h] = t.nsecrun;
          }
        for (int s = 0; s < nthreads; ++s)
          for (int k = 0; k < t.nlast_trusted[s]; ++k)
            remember_call(t.last_trusted[s * queue_size + k]);
      }
    }
    // Saves when dirty and a new call came in, nothing was written yet (nremwrite < 0), or more
    // than 599 s have passed: nsecrun 1000 and nremwrite 400 give 600, which saves.
    if (t.lremdirty && (t.lremnew || t.nremwrite < 0 || t.nsecrun - t.nremwrite > 599))
      remember_save(prog_args::data_dir);
  }
}

// ncommit 0 runs the begin step and any other value the commit step. remember_load is tried on
// every call while lremloaded is false.
void fillhash(int nthreads, int ncommit)
{
  if (nthreads > max_slots) {
    contract_broken("fillhash", "more decoding threads than slots");
  }
  // The mutex is recursive, so routines called from here may lock it again on this thread without
  // deadlock.
  std::lock_guard<std::recursive_mutex> lock(table_mutex());
  Tables &t = tables();
  if (!t.lremloaded)
    remember_load(prog_args::data_dir);
  if (ncommit == 0)
    begin_step(t);
  else
    commit_step(t, nthreads);
}

namespace packjt77
{

  namespace
  {
    // True when the text, with a blank before and after it, holds the word with a
    // blank on either side.
    bool holds_word(const std::string &msg, const std::string &word)
    {
      // Both sides are trimmed and framed with blanks: "K1ABC" is found in "CQ K1ABC FN42" but not
      // in "CQ K1ABCD FN42".
      const std::string w = trim(word);
      if (w.empty())
        return false;
      return (" " + trim(msg) + " ").find(" " + w + " ") != std::string::npos;
    }
  }

  void note_sender(const std::string &c13in, int slot)
  {
    if (slot < 1 || slot > 24)
      return;
    const std::string c13 = fixed(c13in, 13);
    // Ignores words starting with a blank, bracketed hash forms beginning with '<', and words
    // shorter than 3 characters.
    if (c13[0] == ' ' || c13[0] == '<' || len_trim(c13) < 3)
      return;
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    tables().lastsender[slot - 1] = c13;
  }

  void note_decode(const std::string &msg, int slot, int ap, int hint, int osd, int weak)
  {
    if (slot < 1 || slot > 24)
      return;
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    Tables &t = tables();
    const int s = slot - 1;

    // The slot's noted sender and full call are read once and blanked, so each note applies to the
    // next decode of that slot only. An entry is dropped when its queue is full.
    const std::string sender = t.lastsender[s];
    t.lastsender[s].assign(13, ' ');
    if (len_trim(sender) > 0 && holds_word(msg, sender) && t.nlast_senders[s] < queue_size)
      t.last_senders[s * queue_size + t.nlast_senders[s]++] = sender;

    const std::string full = t.lastfull[s];
    t.lastfull[s].assign(13, ' ');
    if (len_trim(full) == 0 || !hashed_call(full) || !holds_word(msg, full))
      return;
    // The trace is printed before the trust test, so untrusted decodes show up in it too.
    if (t.lremtrace) {
      const bool untrusted = ap || hint || osd || weak;
      // stderr: the remember trace keeps its own line format, switched by lremtrace alone
      std::fprintf(stderr, "remember %s %s %s %s %s %s\n", untrusted ? "untrusted" : "TRUSTED  ",
                   trim(full).c_str(), ap ? "ap  " : "    ", hint ? "hint" : "    ",
                   osd ? "osd " : "    ", weak ? "weak" : "    ");
    }
    if (ap || hint || osd || weak)
      return;
    if (t.nlast_trusted[s] < queue_size)
      t.last_trusted[s * queue_size + t.nlast_trusted[s]++] = full;
  }

}  // namespace packjt77

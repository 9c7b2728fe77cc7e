// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_PACKJT77_H
#define KOVA_LIB_FT8V2_PACKJT77_H

// The 77-bit message coder of FT8, FT4, FT2 and MSK144.
//
// A packed message is a text of 77 characters '0' and '1' (c77), fields one
// after the other, most significant bit first. Message texts are 37
// characters, callsigns and words 13, all blank-filled on the right; the
// routines bring shorter or longer strings to those lengths themselves.
//
// Threads: the callsign hash tables behind these routines are shared by the
// transmit encoders (GUI thread) and the MSK144 decoder thread. Every entry
// point below takes table_mutex() for its whole run, so a pack, an unpack or a
// table refresh never sees another one half done. n28a/n28b and the recent
// calls are per thread.

#include <mutex>
#include <string>

namespace packjt77
{

  std::recursive_mutex &table_mutex();

  // Packing and unpacking of whole messages.
  void pack77(const std::string &msg0, int &i3, int &n3, std::string &c77, int ntx);
  void unpack77(const std::string &c77, int nrx, std::string &msg, bool &success, int slot);
  void split77(std::string &msg, int &nwords, int nw[19], std::string w[19]);

  // Type packers: each sets i3 >= 0 and writes c77, or leaves i3 at -1.
  void pack77_1(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx);
  void pack77_4(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx);
  void pack77_01(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx);
  void pack77_03(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx);
  void pack77_3(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx);
  void pack77_5(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx);
  void pack77_06(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77,
                 int i3_hint, int n3_hint, int ntx);

  // Field codes.
  void pack28(std::string &c13, int &n28, int ntx);
  void unpack28(int n28, std::string &c13, bool &success, int slot);
  void packtext77(const std::string &c13, std::string &c71);
  void unpacktext77(const std::string &c71, std::string &c13);
  void to_grid4(int n, std::string &grid4, bool &ok);
  void to_grid6(int n, std::string &grid6, bool &ok);
  void to_grid(int n, std::string &grid6, bool &ok);

  // Multi-precision helpers of the free-text field: numbers of n bytes, most
  // significant first. mult and add write n+1 bytes into w (w[0] the carry).
  void mp_short_init();
  void mp_short_ops(unsigned char *w, const unsigned char *u);
  void mp_short_mult(unsigned char *w, const unsigned char *u, int n, int iv);
  void mp_short_add(unsigned char *w, const unsigned char *u, int n, int iv);
  void mp_short_div(unsigned char *w, const unsigned char *u, int n, int iv, int &ir);

  // Callsign hashes and tables. Slot numbers: 1..24 receive slots, 25 the
  // receive tables without queues, 26 and 27 the transmit tables.
  int ihashcall(const std::string &c0, int m);
  void hash10(int n10, std::string &c13, int slot);
  void hash12(int n12, std::string &c13, int slot);
  void hash22(int n22, std::string &c13, int slot);
  void save_hash_call(const std::string &c13, int slot);
  void add_call_to_recent_calls(const std::string &c13, int slot);
  void save_hash_mycall(const std::string &c13, int &n10, int &n12, int &n22);
  void save_hash_txcall(const std::string &c13, int &n10, int &n12, int &n22, int ntx);

  // Remembered nonstandard callsigns and the call-list files.
  bool hashed_call(const std::string &c13);
  void remember_call(const std::string &c13);
  void remember_add(const std::string &c13, int day, int seen);
  void remember_hide(std::string &msg, const std::string &crem);
  void remember_today();
  void hash_clock(int hhmmss);
  long long wall_seconds();
  long long days_from_civil(long long y, long long m, long long d);
  int remjday(int date);
  void remember_load(const std::string &dir);
  void remember_save(const std::string &dir);
  void remember_unreadable();
  void feed_refresh(const std::string &dir);
  void feed_load(const std::string &dir);

  // Decode notes of a decoding pass (see fillhash).
  void note_sender(const std::string &c13, int slot);
  void note_decode(const std::string &msg, int slot, int ap, int hint, int osd, int weak);

}  // namespace packjt77

// True when the text packs as a structured message (anything but free text).
bool stdmsg(const std::string &msg0);

#endif

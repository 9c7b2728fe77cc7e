// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_PACKJT77_STATE_H
#define KOVA_LIB_FT8V2_PACKJT77_STATE_H

// Module state of the 77-bit coder: the callsign tables, the per-slot queues
// and notes, the remembered-calls store and the feed list. Readers and writers
// hold packjt77::table_mutex() (the public entry points do), except the
// thread_local members. Texts are 13 characters, blank-filled. Arrays are
// indexed from 0: element k holds what the formats call k+1.

#include <string>

namespace packjt77
{

  constexpr int max_slots = 48;
  constexpr int queue_size = 100;
  constexpr int max_remembered = 10000;
  constexpr int max_feed = 5000;

  struct Tables
  {
    std::string calls10[1024];
    std::string calls12[4096];
    int ihash22[1000];
    std::string calls22[1000];
    int nzhash = 0;
    std::string txcalls10[1024];
    std::string txcalls12[4096];
    int itxhash22[5];
    std::string txcalls22[5];
    int nztxhash = 0;
    std::string sent12call[4096];
    int sent12time[4096];
    std::string last_calls[max_slots * queue_size];
    std::string last_senders[max_slots * queue_size];
    std::string last_trusted[max_slots * queue_size];
    int nlast_calls[max_slots];
    int nlast_senders[max_slots];
    int nlast_trusted[max_slots];
    std::string lastsender[24];
    std::string lastfull[24];
    std::string remhit[24];
    std::string mycall13, mycall13_0, dxcall13, dxcall13_0;
    bool mycall13_set = false;
    bool dxcall13_set = false;
    int hashmy10 = 0, hashmy12 = 0, hashmy22 = 0, hashdx10 = 0;
    bool lonair = true;

    // Remembered nonstandard callsigns.
    std::string remcall[max_remembered];
    int remhash[max_remembered];
    int remday[max_remembered];
    int remseen[max_remembered];
    int remlast[max_remembered];
    int nrem = 0;
    bool lremember = true;
    bool lremloaded = false;
    bool lremdirty = false;
    bool lremnew = false;
    bool lremnosave = false;
    bool lremtrace = false;
    int ntoday = 0;
    int nsecrun = 0;
    int nsecday = -1;
    long long nwalllast = -1;

    // Feed list.
    std::string feedcall[max_feed];
    int feedhash[max_feed];
    int nfeed = 0;
    long long nfeedsize = -1;
    long long nfeedtime = -1;
    int nremwrite = -1;

    Tables();
  };

  Tables &tables();

  // Restores every table to its start-of-process state (for tests).
  void reset_tables();

  // Per thread: the two 28-bit call fields of the last standard message, and the
  // recently decoded calls (most recent first).
  extern thread_local int n28a;
  extern thread_local int n28b;
  extern thread_local std::string recent_calls[10];

  // The texts of 13 characters for the stored form of a call: false when the
  // text is not worth storing.
  bool stored_form(const std::string &c13, std::string &stored);

  // Stores one queued call in the receive tables (commit step of the refresh).
  void store_received_call(const std::string &call);

}  // namespace packjt77

#endif

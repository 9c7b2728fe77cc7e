// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_JT_RS_H
#define KOVA_LIB_JT_RS_H

// Reed-Solomon codec over integer symbols (log/antilog tables, generator with
// consecutive roots, errors-and-erasures decoding by Berlekamp-Massey, Chien
// search and Forney), and the JT65 (63,12) entry points over GF(64).

// Room for the syndromes of the largest code this program builds; bigger
// codes are refused by decode_rs_int.
constexpr int rs_max_kept_syndromes = 255;

// One codec: its tables, and the syndromes of its previous decode (so a
// codec is used from one thread at a time).
struct rs_codec
{
  int mm = 0;               // bits per symbol
  int nn = 0;               // symbols per codeword, 2^mm - 1
  int *alpha_to = nullptr;  // antilog table, nn + 1 entries
  int *index_of = nullptr;  // log table, nn + 1 entries; index_of[0] == nn marks zero
  int *genpoly = nullptr;   // generator in log form, constant term first
  int nroots = 0;
  int fcr = 0;
  int prim = 0;
  int iprim = 0;
  int kept_syndromes[rs_max_kept_syndromes] = {};  // of the previous decode_rs_int
};

rs_codec *init_rs_int(unsigned symsize, unsigned gfpoly, unsigned fcr, unsigned prim,
                      unsigned nroots);
void free_rs_int(rs_codec *rs);

// data: nn - nroots information symbols; parity: nroots symbols out.
void encode_rs_int(const rs_codec *rs, const int *data, int *parity);

// Corrects data (nn symbols) in place.  eras_pos holds no_eras codeword
// positions on entry (room for nroots entries) and the corrected positions
// on return when not null.  Returns the number of corrected symbols or -1.
// With compute 0 the syndromes of the previous call with this codec are
// reused.
int decode_rs_int(rs_codec *rs, int *data, int *eras_pos, int no_eras, int compute);

// The JT65 entry points share one codec that nothing changes after it is
// built, so any thread may call them.
//
// JT65: 12 information symbols (0..63) to 63 channel symbols (parity first,
// reversed, then the information symbols in order).
void rs_encode(const int *dgen, int *sent);

// JT65: channel symbols back to the 12 information symbols.  era holds
// codeword positions (62 - channel index).  nerr is the corrected count or -1
// (also for symbols or erasure lists outside the code's domain).
void rs_decode(const int *recd, const int *era, int numera, int *decoded, int &nerr);

#endif

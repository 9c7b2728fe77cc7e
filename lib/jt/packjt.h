// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_JT_PACKJT_H
#define KOVA_LIB_JT_PACKJT_H

// The 72-bit message format of JT65, JT9 and T10 (and the callsign and
// locator codes that WSPR reuses).
//
// Texts are fixed-length and blank-padded: messages 22 characters, words 12,
// locator fields 4 (or 6 where noted).  Shorter arguments are padded, longer
// ones cut.  Packing never fails: a message that fits no structured form goes
// out as free text (type 6) and the echo from unpackmsg shows what was sent.
// The routines keep no state and may run on any thread.

#include <cstdint>
#include <string>

// Upper-cases the message and removes up to five doubled blanks.
void fmtmsg(std::string &msg, int &iz);

namespace packjt
{

  constexpr int nbase = 37 * 36 * 10 * 27 * 27 * 27;  // number of standard callsign codes
  constexpr int ngbase = 180 * 180;                   // number of locator codes

  // Message to twelve 6-bit symbols; itype 1 standard, 2 table prefix,
  // 3 table suffix, 4 free prefix, 5 free suffix, 6 free text.
  void packmsg(const std::string &msg0, int dat[12], int &itype);
  // The 22-character text a receiving station shows.
  std::string unpackmsg(const int dat[12]);

  // Callsign or CQ/QRZ/DE to a 28-bit code; callsign is 12 characters and may
  // be rewritten in place ("3DA0" and "3X" forms).  text is set when the word
  // is not a callsign.
  void packcall(std::string &callsign, int &ncall, bool &text);
  // 28-bit code to a word (12), compound kind iv2 (0..7) and affix psfx (4).
  void unpackcall(int ncall, std::string &word, int &iv2, std::string &psfx);

  // Locator, report or acknowledgement (4 characters) to the 16-bit field; the
  // field may be rewritten ("KA"/"LA" report locators).
  void packgrid(std::string &grid, int &ng, bool &text);
  std::string unpackgrid(int ng);

  // Free text of the message's first 13 characters; nc3 without the marker bit.
  void packtext(const std::string &msg, int &nc1, int &nc2, int &nc3);
  std::string unpacktext(int nc1, int nc2, int nc3);

  // Compound-call analysis: leaves the base callsign in callsign (12), the
  // add-on value in k and the compound kind (1..5) in nv2.
  void getpfx1(std::string &callsign, int &k, int &nv2);
  // Puts table prefix or suffix k (1..900) back on callsign (12).
  void getpfx2(int k0, std::string &callsign);

  // Add-on index 1..900 to the locator (6, first four used) that carries it and back.
  std::string k2grid(int k);
  int grid2k(const std::string &grid);

  int nchar(char c);

  void grid2n(const std::string &grid, int &n);
  // -70 <= n <= -31 only; false for any other n.
  bool n2grid(int n, std::string &grid);

  // WSPR compound callsign (12): callsign code, prefix or suffix number and add flag.
  // text is set when the callsign part is not a callsign.
  void packpfx(const std::string &call1, int &n1, int &ng, int &nadd, bool &text);
  // N1 (28 bits) and N2 (22 bits) into 11 bytes, most significant first.
  void pack50(int n1, int n2, std::uint8_t dat[11]);

  // Groups of m bits (one per dbits element, first most significant) into symbols.
  void packbits(const std::int8_t *dbits, int nsymd, int m0, int *sym);
  void unpackbits(const int *sym, int nsymd, int m0, std::int8_t *dbits);

  // Reads "an optional sign and digits surrounded by blanks"; false otherwise.
  bool read_int(const std::string &field, int &value);

}

#endif

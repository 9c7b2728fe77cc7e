// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_JT_GEN65_H
#define KOVA_LIB_JT_GEN65_H

// JT65 tone sequence: 72-bit message, Reed-Solomon (63,12), interleaving,
// Gray code, and the 126-symbol pattern of synchronisation and data tones.

#include <string>

// Writes itone[0..125] (0 sync, 2..65 data) and the echo of what is sent.
// A message beginning "@" asks for a test tone: only itone[0] is written,
// with its frequency in hertz.  With ichk non-zero only msgsent and itype
// are set.  GUI thread only.
void gen65(const std::string &msg0, int ichk, std::string &msgsent, int *itone, int &itype);

// Symbols 7g+i go to 9i+g (idir >= 0), or back (idir < 0).
void interleave63(int *d1, int idir);
void graycode65(int *dat, int n, int idir);
int igray(int n0, int idir);
// Copies n 32-bit words from src to dst.
void move(const int *src, int *dst, int n);

namespace jt65
{
  // 1 where the symbol is a synchronisation symbol.
  extern const char prc[127];
}

// Test-tone request ("@" and an optional frequency): the frequency in Hz.
bool test_tone_of(const std::string &msg0, int &freq);

// The 22 characters the JT encoders pack: cut at a NUL, leading blanks removed.
std::string jt_message_copy(const std::string &msg0);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/gen65.h"

#include "lib/jt/packjt.h"
#include "lib/jt/rs.h"

#include <algorithm>

namespace jt65
{
  const char prc[127] = "10011000111111010100010110010001110011110110111100011010101100110101010010"
                        "0000011000000011010010110101010011001001000011111111";
}

// Up to four characters after '@' are read as the frequency. "@1500" gives 1500, and when
// packjt::read_int does not accept the field, as with a bare "@", 1000 is used.
bool test_tone_of(const std::string &msg0, int &freq)
{
  if (msg0.empty() || msg0[0] != '@')
    return false;
  std::string field = msg0.substr(1, 4);
  field.resize(4, ' ');
  if (!packjt::read_int(field, freq))
    freq = 1000;
  return true;
}

// Leading blanks are moved to the end, so the length stays 22; for example "  CQ K1ABC" becomes
// "CQ K1ABC" followed by 14 blanks.
std::string jt_message_copy(const std::string &msg0)
{
  std::string message = msg0.substr(0, std::min<std::size_t>(msg0.size(), 22));
  message.resize(22, ' ');
  const auto nul = message.find('\0');
  if (nul != std::string::npos)
    std::fill(message.begin() + long(nul), message.end(), ' ');
  const auto first = message.find_first_not_of(' ');
  if (first != std::string::npos && first > 0)
    message = message.substr(first) + std::string(first, ' ');
  return message;
}

// idir > 0 converts binary to Gray code. Any other value undoes it by XORing in the value shifted
// by 1, 2, 4, 8 and 16, and stops once a shift leaves 0. Example: 5 encodes to 7, and decoding 7
// gives 7^3 = 4, then 4^1 = 5.
int igray(int n0, int idir)
{
  if (idir > 0)
    return n0 ^ (n0 >> 1);
  int n = n0;
  for (int sh = 1; sh < 32; sh *= 2) {
    const int shifted = n >> sh;
    if (shifted == 0)
      break;
    n ^= shifted;
  }
  return n;
}

void graycode65(int *dat, int n, int idir)
{
  for (int i = 0; i < n; ++i)
    dat[i] = igray(dat[i], idir);
}

// Treats the 63 symbols as a 9-by-7 block and transposes it through a temporary array, so d1 can
// be overwritten in place.
void interleave63(int *d1, int idir)
{
  int d2[63];
  for (int g = 0; g < 9; ++g)
    for (int i = 0; i < 7; ++i) {
      if (idir >= 0)
        d2[9 * i + g] = d1[7 * g + i];
      else
        d2[7 * g + i] = d1[9 * i + g];
    }
  move(d2, d1, 63);
}

void move(const int *src, int *dst, int n)
{
  if (n > 0)
    std::copy(src, src + n, dst);
}

void gen65(const std::string &msg0, int ichk, std::string &msgsent, int *itone, int &itype)
{
  int nfreq = 0;
  if (test_tone_of(msg0, nfreq)) {
    itone[0] = nfreq;
    return;
  }
  int dgen[13] = {};
  packjt::packmsg(jt_message_copy(msg0), dgen, itype);
  msgsent = packjt::unpackmsg(dgen);
  // msgsent and itype are already set at this point, which is all a caller passing ichk gets.
  if (ichk != 0)
    return;

  int sent[63];
  rs_encode(dgen, sent);
  interleave63(sent, 1);
  graycode65(sent, 63, 1);
  // k advances only at data positions, so the data symbols fill the positions where prc is not '1'
  // in order, shifted up by 2 to keep clear of sync tone 0.
  int k = 0;
  for (int j = 0; j < 126; ++j)
    itone[j] = jt65::prc[j] == '1' ? 0 : sent[k++] + 2;
}

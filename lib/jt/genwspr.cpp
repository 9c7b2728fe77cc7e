// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/genwspr.h"

#include "lib/jt/encode232.h"
#include "lib/jt/nhash.h"
#include "lib/jt/packjt.h"

#include <algorithm>
#include <array>

namespace wspr
{
  // Each character is the low bit of the tone at that position; genwspr adds twice the interleaved
  // code bit, so sync and data share each of the 162 four-level symbols.
  const char sync[163] =
      "11000000100011100010010111100000001001010000001011001101000110100001101010101001001011000110"
      "1010001000001001001110110011010001110000010100110000000110101100011000";
}

namespace
{

  // Returns the 1-based position of the first c, or 0 when c is absent, so 0 means "not found" in
  // the checks of wqencode.
  int pos_of(const std::string &s, char c)
  {
    const auto p = s.find(c);
    return p == std::string::npos ? 0 : int(p) + 1;
  }

  // Power in dBm from position 'from' on, limited to 0..60 and rounded to the
  // values WSPR can carry (0, 3, 7, 10, ...).
  bool read_power(const std::string &msg, int from, int &power)
  {
    if (from < 1 || from > int(msg.size()))
      return false;
    int n = 0;
    // The whole rest of the message must read as one integer, so any text after the power makes
    // read_int fail.
    if (!packjt::read_int(msg.substr(std::size_t(from - 1)), n))
      return false;
    // Corrects by the last digit to the nearest carried level, e.g. 37 stays 37, 38 becomes 37, 39
    // becomes 40 and 5 becomes 7; clamping first keeps n % 10 a valid index.
    static const int nu[10] = {0, -1, 1, 0, -1, 2, 1, 0, -1, 1};
    n = std::clamp(n, 0, 60);
    power = n + nu[n % 10];
    return true;
  }

  bool field_letter(char c)
  {
    return c >= 'A' && c <= 'R';
  }
  bool subsquare_letter(char c)
  {
    return (c >= 'A' && c <= 'X') || (c >= 'a' && c <= 'x');
  }
  bool digit(char c)
  {
    return c >= '0' && c <= '9';
  }

}

void inter_wspr(std::int8_t *id, int idir)
{
  // The bit-reversal order, built once and read-only afterwards.
  static const std::array<int, 162> j0 = [] {
    std::array<int, 162> order {};
    int k = 0;
    // The 8-bit reversal of i visits each of 0..255 once, so exactly the 162 values below 162 are
    // collected: i=0 gives 0, i=1 gives 128, i=2 gives 64, and i=3 (reversed 192) is skipped.
    for (int i = 0; i < 256 && k < 162; ++i) {
      int n = 0, ii = i;
      for (int b = 0; b < 8; ++b) {
        n = (n << 1) | (ii & 1);
        ii >>= 1;
      }
      if (n < 162)
        order[k++] = n;
    }
    return order;
  }();
  std::int8_t tmp[162];
  // idir 1 scatters bit i to position j0[i]; any other value gathers from j0[i], which undoes the
  // scatter because j0 is a permutation of 0..161.
  for (int i = 0; i < 162; ++i) {
    if (idir == 1)
      tmp[j0[i]] = id[i];
    else
      tmp[i] = id[j0[i]];
  }
  std::copy(tmp, tmp + 162, id);
}

bool wqencode(const std::string &msg0, int &ntype, std::uint8_t data0[11])
{
  // Works on exactly 22 columns so that substr at the positions found below never runs past the
  // end.
  std::string msg = msg0.substr(0, std::min<std::size_t>(msg0.size(), 22));
  msg.resize(22, ' ');
  const int i1 = pos_of(msg, ' ');
  const int i2 = pos_of(msg, '/');
  const int i3 = pos_of(msg, '<');
  if (i1 == 0)
    return false;
  std::string call1 = msg.substr(0, std::size_t(std::min(i1 - 1, 12)));
  call1.resize(12, ' ');

  int n1 = 0, n2 = 0, power = 0;
  bool text = false;
  // Form 1, call, locator and power: a callsign of 2 to 6 characters before the first blank, with
  // no slash or bracket. The locator starts right after the blank, and the power starts after the
  // locator and one more blank.
  if (i1 >= 3 && i1 <= 7 && i2 == 0 && i3 == 0) {
    std::string grid = msg.substr(std::size_t(i1), 4);
    // The packer would turn report-like fields into pseudo-locators; WSPR
    // carries a real square only.
    if (!field_letter(grid[0]) || !field_letter(grid[1]) || !digit(grid[2]) || !digit(grid[3]))
      return false;
    int ng = 0;
    packjt::packcall(call1, n1, text);
    if (text)
      return false;
    packjt::packgrid(grid, ng, text);
    if (text || !read_power(msg, i1 + 5, power))
      return false;
    ntype = power;
    // The low seven bits carry power + 64; e.g. FN42 (22632) with 37 dBm gives 128*22632 + 101 =
    // 2896997.
    n2 = 128 * ng + power + 64;
  } else if (i2 >= 2 && i3 == 0) {
    int ng = 0, nadd = 0;
    packjt::packpfx(call1, n1, ng, nadd, text);
    if (text || !read_power(msg, i1 + 1, power))
      return false;
    // Form 2 is a compound call and power. ntype is power + 1 + nadd, where nadd is the extra bit
    // packpfx returns when its value overflows 15 bits.
    ntype = power + 1 + nadd;
    n2 = 128 * ng + ntype + 64;
  } else if (i3 == 1) {
    // "<>" or a missing '>' has no callsign to hash, and a blank inside the
    // brackets would shift the locator field: refuse rather than send nonsense.
    const int i4 = pos_of(msg, '>');
    // i4 >= 3 demands at least one character between the brackets. At most 12 characters may be
    // hashed, and the first blank must follow '>' directly.
    if (i4 < 3 || i4 - 2 > 12 || i1 != i4 + 1)
      return false;
    int ihash = 0;
    if (!hash(msg.data() + 1, i4 - 2, ihash))
      return false;
    std::string grid6 = msg.substr(std::size_t(i1), 6);
    if (!field_letter(grid6[0]) || !field_letter(grid6[1]) || !digit(grid6[2]) ||
        !digit(grid6[3]) || !subsquare_letter(grid6[4]) || !subsquare_letter(grid6[5]))
      return false;
    // The six-character locator is rotated by one and packed as a callsign, e.g. "FN42ab" becomes
    // "N42abF", whose third character is a digit as packcall requires.
    std::string rotated = grid6.substr(1) + grid6.substr(0, 1) + "      ";
    packjt::packcall(rotated, n1, text);
    if (text || !read_power(msg, i1 + 8, power))
      return false;
    // A negative ntype marks form 3; with the 64 offset it still fits in the low seven bits beside
    // the 15-bit hash.
    ntype = -(power + 1);
    n2 = 128 * ihash + ntype + 64;
  } else {
    return false;
  }
  packjt::pack50(n1, n2, data0);
  return true;
}

bool genwspr(const std::string &message, std::string &msgsent, int *itone)
{
  // msgsent is filled before encoding, so it holds the padded text even when the message is
  // refused.
  msgsent = message.substr(0, std::min<std::size_t>(message.size(), 22));
  msgsent.resize(22, ' ');
  std::uint8_t data0[11];
  int ntype = 0;
  if (!wqencode(message, ntype, data0))
    return false;
  std::int8_t bits[162];
  encode232(data0, 162, bits);
  inter_wspr(bits, 1);
  for (int i = 0; i < 162; ++i)
    itone[i] = (wspr::sync[i] - '0') + 2 * bits[i];
  return true;
}

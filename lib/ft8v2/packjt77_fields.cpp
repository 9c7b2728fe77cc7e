// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/ft8v2/packjt77_text.h"

#include <cstdio>
#include <cstring>

using namespace packjt77::text;

namespace packjt77
{

  namespace
  {
    // Values below NTOKENS are tokens, the next MAX22 values hold 22-bit hashes, and the rest hold
    // standard callsigns.
    constexpr int NTOKENS = 2063592;
    constexpr int MAX22 = 4194304;
    const char a1[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char a2[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char a3[] = "0123456789";
    const char a4[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char text_alphabet[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-./?";

    // strchr finds the terminator for '\0', hence the extra test; characters not in the alphabet
    // give -1.
    int position(const char *alphabet, char c)
    {
      const char *p = std::strchr(alphabet, c);
      return (p && c != '\0') ? static_cast<int>(p - alphabet) : -1;
    }

    void save_tx(const std::string &c13, int ntx)
    {
      int n10 = 0, n12 = 0, n22 = 0;
      save_hash_txcall(c13, n10, n12, n22, ntx == 1 ? 1 : 0);
    }
  }

  void pack28(std::string &c13in, int &n28, int ntx)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    std::string c13 = fixed(c13in, 13);
    c13in = c13;

    if (starts(c13, "DE ")) {
      n28 = 0;
      return;
    }
    if (starts(c13, "QRZ ")) {
      n28 = 1;
      return;
    }
    if (starts(c13, "CQ ")) {
      n28 = 2;
      return;
    }

    const int n = len_trim(c13);
    // "CQ_" plus 1 to 4 more characters: three digits give a number, and 1 to 4 letters with no
    // digits give a letter word.
    if (starts(c13, "CQ_") && n >= 4 && n <= 7) {
      int nd = 0, nl = 0;
      for (int i = 3; i < n; ++i) {
        if (is_digit(c13[static_cast<std::size_t>(i)]))
          ++nd;
        if (is_upper(c13[static_cast<std::size_t>(i)]))
          ++nl;
      }
      if (nd == 3 && nl == 0) {
        // Leading digits of characters 4 to 6; a word like "CQ_12/3" reads 12.
        int num = 0, digits = 0;
        for (int i = 3; i < 6 && is_digit(c13[static_cast<std::size_t>(i)]); ++i, ++digits)
          num = num * 10 + (c13[static_cast<std::size_t>(i)] - '0');
        if (digits > 0) {
          n28 = 3 + num;
          return;
        }
      }
      // "CQ_DX" gives letters "  DX", so m = 4 * 27 + 24 = 132 and n28 = 1135; unpack28 reads the
      // same digits back to "DX".
      if (nl >= 1 && nl <= 4 && nd == 0) {
        std::string letters = adjustr(fixed(c13.substr(3, static_cast<std::size_t>(n - 3)), 4));
        int m = 0;
        for (char c : letters)
          m = m * 27 + (is_upper(c) ? c - 'A' + 1 : 0);
        n28 = 1003 + m;
        return;
      }
    }

    // A bracketed call is saved to the transmit tables and sent as the 22-bit hash of the text
    // between '<' and '>'; c13in is changed to that bare call.
    if (c13[0] == '<') {
      save_tx(c13, ntx);
      std::string call(13, ' ');
      std::size_t gt = c13.find('>');
      if (gt != std::string::npos && gt > 1)
        call = fixed(c13.substr(1, gt - 1), 13);
      c13in = call;
      n28 = NTOKENS + ihashcall(call, 22);
      return;
    }

    // Standard callsign test: the area digit is the last digit among positions
    // n, n-1, ..., 2.
    int iarea = 1;
    // For "K1ABC": n = 5, the scan finds '1' at position 2, so iarea = 2, nplet = 1 ('K') and
    // nslet = 3 ("ABC"), which makes it standard.
    for (int i = n; i >= 2; --i)
      if (is_digit(c13[static_cast<std::size_t>(i - 1)])) {
        iarea = i;
        break;
      }
    int npdig = 0, nplet = 0, nslet = 0;
    for (int i = 1; i < iarea; ++i) {
      char c = c13[static_cast<std::size_t>(i - 1)];
      if (is_digit(c))
        ++npdig;
      if (is_upper(c))
        ++nplet;
    }
    for (int i = iarea + 1; i <= n; ++i)
      if (is_upper(c13[static_cast<std::size_t>(i - 1)]))
        ++nslet;
    const bool standard = n >= 2 && (iarea == 2 || iarea == 3) && nplet >= 1 && nslet <= 3;

    save_tx(c13, ntx);
    if (!standard) {
      n28 = NTOKENS + ihashcall(c13, 22);
      return;
    }
    // A one-character prefix is padded with a leading blank so the area digit sits third of six:
    // "K1ABC" becomes " K1ABC".
    std::string c6 = iarea == 2 ? " " + c13.substr(0, 5) : c13.substr(0, 6);
    long long i1 = position(a1, c6[0]);
    long long i2 = position(a2, c6[1]);
    long long i3 = position(a3, c6[2]);
    long long i4 = position(a4, c6[3]);
    long long i5 = position(a4, c6[4]);
    long long i6 = position(a4, c6[5]);
    // Mixed radix 37, 36, 10, 27, 27, 27: " K1ABC" gives 196830 * 20 + 19683 * 1 + 729 * 1 + 27 *
    // 2 + 3 above the offset.
    long long v = NTOKENS + MAX22 + 7085880LL * i1 + 196830LL * i2 + 19683LL * i3 + 729LL * i4 +
                  27LL * i5 + i6;
    constexpr long long mod28 = 1LL << 28;
    // Reduced modulo 2^28, kept non-negative by the double remainder.
    n28 = static_cast<int>(((v % mod28) + mod28) % mod28);
  }

  // Values 3 to 1002 give CQ_000 to CQ_999. Values 1003 to 532443 cover the 27^4 letter words, and
  // larger token values read as "<...>".
  void unpack28(int n28, std::string &c13, bool &success, int slot)
  {
    success = true;
    if (n28 < NTOKENS) {
      if (n28 == 0)
        c13 = "DE";
      else if (n28 == 1)
        c13 = "QRZ";
      else if (n28 == 2)
        c13 = "CQ";
      else if (n28 <= 1002) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%03d", n28 - 3);
        c13 = std::string("CQ_") + buf;
      } else if (n28 <= 532443) {
        int m = n28 - 1003;
        char l[4];
        for (int i = 3; i >= 0; --i) {
          l[i] = a4[m % 27];
          m /= 27;
        }
        c13 = "CQ_" + trim(adjustl(std::string(l, 4)));
      } else {
        c13 = "<...>";
      }
      c13 = fixed(c13, 13);
    } else if (n28 < NTOKENS + MAX22) {
      hash22(n28 - NTOKENS, c13, slot);
    } else {
      // Undoes the mixed-radix sum of pack28 by successive division.
      int n = n28 - NTOKENS - MAX22;
      int i1 = n / 7085880;
      n -= 7085880 * i1;
      int i2 = n / 196830;
      n -= 196830 * i2;
      int i3 = n / 19683;
      n -= 19683 * i3;
      int i4 = n / 729;
      n -= 729 * i4;
      int i5 = n / 27;
      int i6 = n - 27 * i5;
      std::string c6 = {a1[i1], a2[i2], a3[i3], a4[i4], a4[i5], a4[i6]};
      c13 = fixed(adjustl(c6), 13);
    }

    const int nt = len_trim(c13);
    const bool inner_blank =
        c13.substr(0, static_cast<std::size_t>(nt)).find(' ') != std::string::npos;
    // A blank inside the call, or two leading digits, marks an invalid value: the result is
    // "QU1RK" with success false.
    if (inner_blank || (is_digit(c13[0]) && is_digit(c13[1]))) {
      c13 = fixed("QU1RK", 13);
      success = false;
    }
  }

  void mp_short_init()
  {
    // Bytes are handled one at a time here, so no byte order has to be chosen;
    // kept so that the free-text routines read as the format describes them.
  }

  void mp_short_ops(unsigned char *, const unsigned char *) {}

  // w gets n+1 bytes: the product in w[1..n] and the final carry in w[0]. u[j] * iv + carry must
  // fit in unsigned.
  void mp_short_mult(unsigned char *w, const unsigned char *u, int n, int iv)
  {
    unsigned carry = 0;
    for (int j = n - 1; j >= 0; --j) {
      unsigned t = static_cast<unsigned>(u[j]) * static_cast<unsigned>(iv) + carry;
      w[j + 1] = static_cast<unsigned char>(t & 0xff);
      carry = t >> 8;
    }
    w[0] = static_cast<unsigned char>(carry & 0xff);
  }

  // Adds the small value iv to the n-byte number u; the carry goes into w[0].
  void mp_short_add(unsigned char *w, const unsigned char *u, int n, int iv)
  {
    unsigned carry = static_cast<unsigned>(iv);
    for (int j = n - 1; j >= 0; --j) {
      unsigned t = static_cast<unsigned>(u[j]) + carry;
      w[j + 1] = static_cast<unsigned char>(t & 0xff);
      carry = t >> 8;
    }
    w[0] = static_cast<unsigned char>(carry & 0xff);
  }

  // The quotient overwrites w[0..n-1] in place of u's positions; the remainder goes to ir. iv must
  // not be zero.
  void mp_short_div(unsigned char *w, const unsigned char *u, int n, int iv, int &ir)
  {
    unsigned r = 0;
    for (int j = 0; j < n; ++j) {
      unsigned t = r * 256u + u[j];
      w[j] = static_cast<unsigned char>(t / static_cast<unsigned>(iv));
      r = t % static_cast<unsigned>(iv);
    }
    ir = static_cast<int>(r);
  }

  // The 13 characters form a base-42 number, b = b * 42 + d, held in 9 bytes. 42^13 is below 2^71,
  // so the dropped carry byte is always zero, and only 7 bits of b[0] are sent. Characters outside
  // the alphabet count as blanks.
  void packtext77(const std::string &c13in, std::string &c71)
  {
    mp_short_init();
    const std::string c13 = adjustr(fixed(c13in, 13));
    unsigned char b[9] = {};
    unsigned char w[10];
    for (char c : c13) {
      int d = position(text_alphabet, c);
      if (d < 0)
        d = 0;
      mp_short_mult(w, b, 9, 42);
      std::memcpy(b, w + 1, 9);
      mp_short_add(w, b, 9, d);
      std::memcpy(b, w + 1, 9);
    }
    c71.assign(71, '0');
    put_bits(c71, 1, 7, b[0] & 0x7f);
    for (int i = 1; i < 9; ++i)
      put_bits(c71, 8 + 8 * (i - 1), 8, b[i]);
  }

  // The 71 bits fill b[1..9] under a zero b[0]. Thirteen divisions by 42 yield the characters from
  // last to first.
  void unpacktext77(const std::string &c71in, std::string &c13)
  {
    mp_short_init();
    const std::string c71 = fixed(c71in, 71);
    unsigned char b[10] = {};
    b[1] = static_cast<unsigned char>(get_bits(c71, 1, 7));
    for (int i = 1; i < 9; ++i)
      b[i + 1] = static_cast<unsigned char>(get_bits(c71, 8 + 8 * (i - 1), 8));
    c13.assign(13, ' ');
    unsigned char q[10];
    for (int i = 12; i >= 0; --i) {
      int ir = 0;
      mp_short_div(q, b, 10, 42, ir);
      std::memcpy(b, q, 10);
      c13[static_cast<std::size_t>(i)] = text_alphabet[ir];
    }
  }

  // n = j1 * 1800 + j2 * 100 + j3 * 10 + j4; FN42 is 5 * 1800 + 13 * 100 + 42 = 10342. Field
  // letters beyond 'R' (17) are rejected.
  void to_grid4(int n, std::string &grid4, bool &ok)
  {
    ok = false;
    if (n < 0)
      return;
    int j1 = n / 1800;
    int r = n % 1800;
    int j2 = r / 100;
    r %= 100;
    int j3 = r / 10;
    int j4 = r % 10;
    if (j1 > 17 || j2 > 17)
      return;
    grid4 = {char('A' + j1), char('A' + j2), char('0' + j3), char('0' + j4)};
    ok = true;
  }

  // Radices 18, 18, 10, 10, 24, 24, with 1036800 = 18 * 57600.
  void to_grid6(int n, std::string &grid6, bool &ok)
  {
    ok = false;
    if (n < 0)
      return;
    int j1 = n / 1036800;
    int r = n % 1036800;
    int j2 = r / 57600;
    r %= 57600;
    int j3 = r / 5760;
    r %= 5760;
    int j4 = r / 576;
    r %= 576;
    int j5 = r / 24;
    int j6 = r % 24;
    if (j1 > 17 || j2 > 17 || j3 > 9 || j4 > 9 || j5 > 23 || j6 > 23)
      return;
    grid6 = {char('A' + j1), char('A' + j2), char('0' + j3),
             char('0' + j4), char('A' + j5), char('A' + j6)};
    ok = true;
  }

  // Like to_grid6, but the subsquare radix is 25: the pair 24, 24 means no subsquare and leaves
  // two blanks.
  void to_grid(int n, std::string &grid6, bool &ok)
  {
    ok = false;
    if (n < 0)
      return;
    int j1 = n / 1125000;
    int r = n % 1125000;
    int j2 = r / 62500;
    r %= 62500;
    int j3 = r / 6250;
    r %= 6250;
    int j4 = r / 625;
    r %= 625;
    int j5 = r / 25;
    int j6 = r % 25;
    if (j1 > 17 || j2 > 17 || j3 > 9 || j4 > 9 || j5 > 24 || j6 > 24)
      return;
    grid6 = {char('A' + j1), char('A' + j2), char('0' + j3), char('0' + j4), ' ', ' '};
    if (!(j5 == 24 && j6 == 24)) {
      grid6[4] = char('A' + j5);
      grid6[5] = char('A' + j6);
    }
    ok = true;
  }

}  // namespace packjt77

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/packjt.h"

#include <algorithm>
#include <cstring>

namespace
{

  // Row number = code on the air, so neither order nor spelling may change.
  const char *const pfx[339] = {
      "1A",   "1S",   "3A",   "3B6",  "3B8",  "3B9",  "3C",   "3C0",  "3D2",  "3D2C", "3D2R",
      "3DA",  "3V",   "3W",   "3X",   "3Y",   "3YB",  "3YP",  "4J",   "4L",   "4S",   "4U1I",
      "4U1U", "4W",   "4X",   "5A",   "5B",   "5H",   "5N",   "5R",   "5T",   "5U",   "5V",
      "5W",   "5X",   "5Z",   "6W",   "6Y",   "7O",   "7P",   "7Q",   "7X",   "8P",   "8Q",
      "8R",   "9A",   "9G",   "9H",   "9J",   "9K",   "9L",   "9M2",  "9M6",  "9N",   "9Q",
      "9U",   "9V",   "9X",   "9Y",   "A2",   "A3",   "A4",   "A5",   "A6",   "A7",   "A9",
      "AP",   "BS7",  "BV",   "BV9",  "BY",   "C2",   "C3",   "C5",   "C6",   "C9",   "CE",
      "CE0X", "CE0Y", "CE0Z", "CE9",  "CM",   "CN",   "CP",   "CT",   "CT3",  "CU",   "CX",
      "CY0",  "CY9",  "D2",   "D4",   "D6",   "DL",   "DU",   "E3",   "E4",   "EA",   "EA6",
      "EA8",  "EA9",  "EI",   "EK",   "EL",   "EP",   "ER",   "ES",   "ET",   "EU",   "EX",
      "EY",   "EZ",   "F",    "FG",   "FH",   "FJ",   "FK",   "FKC",  "FM",   "FO",   "FOA",
      "FOC",  "FOM",  "FP",   "FR",   "FRG",  "FRJ",  "FRT",  "FT5W", "FT5X", "FT5Z", "FW",
      "FY",   "M",    "MD",   "MI",   "MJ",   "MM",   "MU",   "MW",   "H4",   "H40",  "HA",
      "HB",   "HB0",  "HC",   "HC8",  "HH",   "HI",   "HK",   "HK0",  "HK0M", "HL",   "HM",
      "HP",   "HR",   "HS",   "HV",   "HZ",   "I",    "IS",   "IS0",  "J2",   "J3",   "J5",
      "J6",   "J7",   "J8",   "JA",   "JDM",  "JDO",  "JT",   "JW",   "JX",   "JY",   "K",
      "KG4",  "KH0",  "KH1",  "KH2",  "KH3",  "KH4",  "KH5",  "KH5K", "KH6",  "KH7",  "KH8",
      "KH9",  "KL",   "KP1",  "KP2",  "KP4",  "KP5",  "LA",   "LU",   "LX",   "LY",   "LZ",
      "OA",   "OD",   "OE",   "OH",   "OH0",  "OJ0",  "OK",   "OM",   "ON",   "OX",   "OY",
      "OZ",   "P2",   "P4",   "PA",   "PJ2",  "PJ7",  "PY",   "PY0F", "PT0S", "PY0T", "PZ",
      "R1F",  "R1M",  "S0",   "S2",   "S5",   "S7",   "S9",   "SM",   "SP",   "ST",   "SU",
      "SV",   "SVA",  "SV5",  "SV9",  "T2",   "T30",  "T31",  "T32",  "T33",  "T5",   "T7",
      "T8",   "T9",   "TA",   "TF",   "TG",   "TI",   "TI9",  "TJ",   "TK",   "TL",   "TN",
      "TR",   "TT",   "TU",   "TY",   "TZ",   "UA",   "UA2",  "UA9",  "UK",   "UN",   "UR",
      "V2",   "V3",   "V4",   "V5",   "V6",   "V7",   "V8",   "VE",   "VK",   "VK0H", "VK0M",
      "VK9C", "VK9L", "VK9M", "VK9N", "VK9W", "VK9X", "VP2E", "VP2M", "VP2V", "VP5",  "VP6",
      "VP6D", "VP8",  "VP8G", "VP8H", "VP8O", "VP8S", "VP9",  "VQ9",  "VR",   "VU",   "VU4",
      "VU7",  "XE",   "XF4",  "XT",   "XU",   "XW",   "XX9",  "XZ",   "YA",   "YB",   "YI",
      "YJ",   "YK",   "YL",   "YN",   "YO",   "YS",   "YU",   "YV",   "YV0",  "Z2",   "Z3",
      "ZA",   "ZB",   "ZC4",  "ZD7",  "ZD8",  "ZD9",  "ZF",   "ZK1N", "ZK1S", "ZK2",  "ZK3",
      "ZL",   "ZL7",  "ZL8",  "ZL9",  "ZP",   "ZS",   "ZS8",  "KC4",  "E5"};

  // Suffix characters for the table form of getpfx1: code = index + 401, so "/P" is 401 and "/A"
  // is 412.
  const char sfx[] = "P0123456789A";
  // Holds 37 symbols with the blank last at index 36, matching nchar. unpackcall reads letters at
  // n % 27 + 10, so 26 lands on the blank.
  const char c_call[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
  // Holds 42 symbols for free text; packtext maps anything absent from it to index 36, the blank.
  const char c_text[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ +-./?";

  std::string fit(std::string s, std::size_t n)
  {
    s.resize(n, ' ');
    return s;
  }

  // 1-based character and range access, matching the positions the format is
  // described in.
  char at(const std::string &s, int i)
  {
    // Positions out of range read as a blank, so sub pads instead of failing.
    return (i >= 1 && i <= int(s.size())) ? s[std::size_t(i - 1)] : ' ';
  }
  std::string sub(const std::string &s, int a, int b)
  {
    std::string r;
    for (int i = a; i <= b; ++i)
      r += at(s, i);
    return r;
  }
  // Searches at most the first limit characters; 0 means not found.
  int pos_of(const std::string &s, char c, int limit)
  {
    for (int i = 1; i <= limit && i <= int(s.size()); ++i)
      if (s[std::size_t(i - 1)] == c)
        return i;
    return 0;
  }
  std::string trimmed(const std::string &s)
  {
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
  }

  bool is_digit(char c)
  {
    return c >= '0' && c <= '9';
  }
  bool is_upper(char c)
  {
    return c >= 'A' && c <= 'Z';
  }
  char upper(char c)
  {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }

  // Keeps the last two decimal digits, e.g. 7 gives "07" and 105 gives "05".
  std::string two_digits(int n)
  {
    std::string s(2, '0');
    s[0] = char('0' + (n / 10) % 10);
    s[1] = char('0' + n % 10);
    return s;
  }

  // Base-37 value of the first count characters via nchar, blanks included, e.g. "K1" with count 3
  // is (20*37+1)*37+36 = 27453.
  int base37(const std::string &s, int count)
  {
    int v = 0;
    for (int i = 1; i <= count; ++i)
      v = 37 * v + packjt::nchar(at(s, i));
    return v;
  }

}

void fmtmsg(std::string &msg, int &iz)
{
  // The message is kept at 22 columns. iz is its length without trailing blanks, or 22 for an
  // all-blank message.
  msg = fit(msg, 22);
  for (char &c : msg)
    c = upper(c);
  iz = 22;
  const auto last = msg.find_last_not_of(' ');
  if (last != std::string::npos)
    iz = int(last) + 1;
  // Each pass removes one blank from the first double blank within the used length and appends one
  // at the end, so "K1ABC  W9XYZ" becomes "K1ABC W9XYZ". At most five blanks are removed in all.
  for (int iter = 0; iter < 5; ++iter) {
    const auto p = msg.substr(0, std::size_t(iz)).find("  ");
    if (p == std::string::npos)
      break;
    msg.erase(p, 1);
    msg += ' ';
    --iz;
  }
}

namespace packjt
{

  // Maps digits to 0..9 and letters to 10..35 in either case.
  int nchar(char c)
  {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'A' && c <= 'Z')
      return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
      return c - 'a' + 10;
    // Everything else, control characters included, is the blank: a stray
    // byte in a typed message must not stop the program.
    return 36;
  }

  // Accepts only a whole field of optional blanks, sign, digits and blanks: " -12 " gives -12,
  // while "", "+" and "12a" give false and leave value untouched.
  bool read_int(const std::string &field, int &value)
  {
    std::size_t i = 0;
    const std::size_t n = field.size();
    while (i < n && field[i] == ' ')
      ++i;
    bool neg = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) {
      neg = field[i] == '-';
      ++i;
    }
    const std::size_t start = i;
    long long v = 0;
    while (i < n && is_digit(field[i])) {
      v = v * 10 + (field[i] - '0');
      // Rejecting values beyond 1e9 keeps the result inside int.
      if (v > 1000000000)
        return false;
      ++i;
    }
    if (i == start)
      return false;
    while (i < n && field[i] == ' ')
      ++i;
    if (i != n)
      return false;
    value = int(neg ? -v : v);
    return true;
  }

  void packcall(std::string &callsign, int &ncall, bool &text)
  {
    callsign = fit(callsign, 12);
    text = false;
    ncall = 0;
    // 3DA0 calls and 3X calls followed by a letter are rewritten so the digit lands in the third
    // column; unpackcall turns 3D0 and Q-plus-letter back.
    if (callsign.compare(0, 4, "3DA0") == 0)
      callsign = fit("3D0" + sub(callsign, 5, 6) + " ", 12);
    if (callsign.compare(0, 2, "3X") == 0 && is_upper(at(callsign, 3)))
      callsign = fit("Q" + sub(callsign, 3, 6) + " ", 12);

    // Codes above the ordinary call range: nbase+1 is CQ, nbase+2 is QRZ, and nbase+3+nnn is a "CQ
    // nnn" call, e.g. "CQ 050" gives nbase+53.
    if (callsign.compare(0, 3, "CQ ") == 0) {
      ncall = nbase + 1;
      if (is_digit(at(callsign, 4)) && is_digit(at(callsign, 5)) && is_digit(at(callsign, 6)))
        ncall = nbase + 3 + std::stoi(sub(callsign, 4, 6));
      return;
    }
    if (callsign.compare(0, 4, "QRZ ") == 0) {
      ncall = nbase + 2;
      return;
    }
    // DE takes the code that unpackcall reports as iv2 7.
    if (callsign.compare(0, 3, "DE ") == 0) {
      ncall = 267796945;
      return;
    }

    std::string t;
    // Uses a six-column layout with the digit third. A call whose second character is the digit,
    // and which is at most five long, gets a leading blank, so "K1ABC" becomes " K1ABC".
    if (is_digit(at(callsign, 3)))
      t = sub(callsign, 1, 6);
    else if (is_digit(at(callsign, 2)) && at(callsign, 6) == ' ')
      t = " " + sub(callsign, 1, 5);
    else {
      text = true;
      return;
    }
    for (char &c : t)
      c = upper(c);
    auto alnum = [](char c) { return is_digit(c) || is_upper(c); };
    if (!(alnum(t[0]) || t[0] == ' ') || !alnum(t[1]) || !is_digit(t[2])) {
      text = true;
      return;
    }
    for (int i = 3; i < 6; ++i)
      if (!(is_upper(t[std::size_t(i)]) || t[std::size_t(i)] == ' ')) {
        text = true;
        return;
      }
    // Letters count 0..25 and the blank 26 in the last three columns. With radix
    // 37,36,10,27,27,27, " K1ABC" gives ((((36*36+20)*10+1)*27+0)*27+1)*27+2 = 259047992.
    auto v27 = [](char c) { return c == ' ' ? 26 : c - 'A'; };
    int n = nchar(t[0]);
    n = 36 * n + nchar(t[1]);
    n = 10 * n + nchar(t[2]);
    n = 27 * n + v27(t[3]);
    n = 27 * n + v27(t[4]);
    n = 27 * n + v27(t[5]);
    ncall = n;
  }

  void unpackcall(int ncall, std::string &word, int &iv2, std::string &psfx)
  {
    // Any value in no known range decodes as the dotted placeholder with iv2 0.
    word = "......      ";
    psfx = "    ";
    iv2 = 0;
    int n = ncall;
    // Ordinary calls are peeled off in reverse radix order, and a leading blank is dropped, so
    // 259047992 returns "K1ABC".
    if (n >= 0 && n < nbase) {
      std::string t(6, ' ');
      t[5] = c_call[n % 27 + 10];
      n /= 27;
      t[4] = c_call[n % 27 + 10];
      n /= 27;
      t[3] = c_call[n % 27 + 10];
      n /= 27;
      t[2] = c_call[n % 10];
      n /= 10;
      t[1] = c_call[n % 36];
      n /= 36;
      t[0] = c_call[std::min(n, 36)];
      word = fit(t, 12);
      if (word[0] == ' ')
        word = fit(word.substr(1), 12);
    } else {
      // Values above the call range carry a free prefix (four base-37 characters, iv2 1..3) or
      // suffix (three characters, iv2 4..6). iv2 also picks the leading CQ, QRZ or DE, and packmsg
      // adds the same bases.
      auto decode = [&psfx](int v, int nchars) {
        for (int i = nchars - 1; i >= 0; --i) {
          psfx[std::size_t(i)] = c_call[v % 37];
          v /= 37;
        }
      };
      if (n >= 262178563 && n < 264002072) {
        iv2 = 1;
        decode(n - 262178563, 4);
      } else if (n >= 264002072 && n < 265825581) {
        iv2 = 2;
        decode(n - 264002072, 4);
      } else if (n >= 265825581 && n < 267649090) {
        iv2 = 3;
        decode(n - 265825581, 4);
      } else if (n >= 267649090 && n < 267698375) {
        iv2 = 4;
        decode(n - 267649090, 3);
      } else if (n >= 267698375 && n < 267747660) {
        iv2 = 5;
        decode(n - 267698375, 3);
      } else if (n >= 267747660 && n < 267796945) {
        iv2 = 6;
        decode(n - 267747660, 3);
      } else if (n == 267796945) {
        iv2 = 7;
      }
    }
    if (word.compare(0, 3, "3D0") == 0)
      word = fit("3DA0" + word.substr(3), 12);
    if (word[0] == 'Q' && is_upper(word[1]))
      word = fit("3X" + word.substr(1), 12);
  }

  void packgrid(std::string &grid, int &ng, bool &text)
  {
    grid = fit(grid, 4);
    text = false;
    ng = 0;
    // Reserved codes sit above the locator range: blank is 32401, "-NN" is 32401+NN and "R-NN" is
    // 32431+NN for NN 1..30, then RO, RRR and 73 take 32462..32464. The largest real locator value
    // is 32399.
    if (grid == "    ") {
      ng = 32401;
      return;
    }
    int n = 0;
    if (grid[0] == '-') {
      if (!read_int(sub(grid, 2, 3), n)) {
        text = true;
        return;
      }
      if (n >= 1 && n <= 30) {
        ng = 32401 + n;
        return;
      }
    } else if (grid.compare(0, 2, "R-") == 0) {
      if (!read_int(sub(grid, 3, 4), n)) {
        text = true;
        return;
      }
      if (n >= 1 && n <= 30) {
        ng = 32431 + n;
        return;
      }
    } else if (grid == "RO  ") {
      ng = 32462;
      return;
    } else if (grid == "RRR ") {
      ng = 32463;
      return;
    } else if (grid == "73  ") {
      ng = 32464;
      return;
    }
    // Other numeric reports from -50 to 49, read from the whole field or after an 'R', become the
    // pseudo-locators KA or LA. "+05 " gives "KA55" and "R+05" gives "LA55", while "-40 " misses
    // the 1..30 range above and becomes "KA10".
    n = 99;
    if (!read_int(grid, n))
      if (!read_int(sub(grid, 2, 4), n))
        n = 99;
    if (n >= -50 && n <= 49) {
      grid = std::string(grid[0] == 'R' ? "LA" : "KA") + two_digits(n + 50);
    } else {
      auto field = [](char c) { return c >= 'A' && c <= 'R'; };
      if (!field(grid[0]) || !field(grid[1]) || !is_digit(grid[2]) || !is_digit(grid[3])) {
        text = true;
        return;
      }
    }
    const int l1 = grid[0] - 'A', d1 = grid[2] - '0', l2 = grid[1] - 'A', d2 = grid[3] - '0';
    // The longitude index counts down from 179, e.g. "FN42" is 180*(179-54)+132 = 22632 and "KA55"
    // is 13325.
    ng = 180 * (179 - 10 * l1 - d1) + 10 * l2 + d2;
  }

  std::string unpackgrid(int ng)
  {
    std::string grid = "    ";
    // Codes of 32400 and above decode to the reserved words; unknown ones stay blank.
    if (ng >= 32400) {
      const int n = ng - 32401;
      if (n >= 1 && n <= 30)
        grid = "-" + two_digits(n) + " ";
      else if (n >= 31 && n <= 60)
        grid = "R-" + two_digits(n - 30);
      else if (n == 61)
        grid = "RO  ";
      else if (n == 62)
        grid = "RRR ";
      else if (n == 63)
        grid = "73  ";
      return grid;
    }
    if (ng < 0)
      return grid;
    const int lon = 179 - ng / 180;
    grid[0] = char('A' + lon / 10);
    grid[2] = char('0' + lon % 10);
    grid[1] = char('A' + (ng % 180) / 10);
    grid[3] = char('0' + ng % 10);
    // Pseudo-locators turn back into reports: 13325 gives "KA55", that is +5, shown as "+05 ", and
    // an LA square gives "R+05".
    if (grid.compare(0, 2, "KA") == 0 || grid.compare(0, 2, "LA") == 0) {
      const int r = 10 * (grid[2] - '0') + (grid[3] - '0') - 50;
      const std::string report = std::string(r < 0 ? "-" : "+") + two_digits(r < 0 ? -r : r);
      grid = grid[0] == 'K' ? report + " " : "R" + report;
    }
    return grid;
  }

  void packtext(const std::string &msg0, int &nc1, int &nc2, int &nc3)
  {
    const std::string msg = fit(msg0, 22);
    auto value = [](char c) {
      const char *p = std::strchr(c_text, c);
      // The '\0' test is needed because strchr also finds the terminator.
      return (c != '\0' && p != nullptr) ? int(p - c_text) : 36;
    };
    nc1 = 0;
    nc2 = 0;
    nc3 = 0;
    // Packs thirteen characters in base 42, split 5, 5 and 3. Since 42^3 = 74088 exceeds 15 bits,
    // bits 15 and 16 of nc3 move into the low bits of the doubled nc1 and nc2.
    for (int i = 0; i < 5; ++i)
      nc1 = 42 * nc1 + value(msg[std::size_t(i)]);
    for (int i = 5; i < 10; ++i)
      nc2 = 42 * nc2 + value(msg[std::size_t(i)]);
    for (int i = 10; i < 13; ++i)
      nc3 = 42 * nc3 + value(msg[std::size_t(i)]);
    nc1 = 2 * nc1;
    if (nc3 & 32768)
      nc1 += 1;
    nc2 = 2 * nc2;
    if (nc3 & 65536)
      nc2 += 1;
    nc3 &= 32767;
  }

  std::string unpacktext(int nc1, int nc2, int nc3)
  {
    std::string msg(22, ' ');
    // Restores the bits packtext moved before reading the base-42 digits off from the right.
    int t3 = nc3 & 32767;
    if (nc1 & 1)
      t3 += 32768;
    if (nc2 & 1)
      t3 += 65536;
    int t1 = nc1 / 2, t2 = nc2 / 2;
    for (int i = 4; i >= 0; --i) {
      msg[std::size_t(i)] = c_text[t1 % 42];
      t1 /= 42;
    }
    for (int i = 9; i >= 5; --i) {
      msg[std::size_t(i)] = c_text[t2 % 42];
      t2 /= 42;
    }
    for (int i = 12; i >= 10; --i) {
      msg[std::size_t(i)] = c_text[t3 % 42];
      t3 /= 42;
    }
    return msg;
  }

  void getpfx1(std::string &callsign, int &k, int &nv2)
  {
    callsign = fit(callsign, 12);
    const std::string c0 = callsign;
    nv2 = 1;
    k = 0;
    // iz is the length of the first word (12 if it has no blank), and islash is the first slash
    // inside it.
    int iz = pos_of(callsign, ' ', 12) - 1;
    if (iz < 0)
      iz = 12;
    const int islash = pos_of(callsign, '/', iz);
    // When at least four characters follow the slash, a prefix of up to four characters is looked
    // up in pfx, giving k = row + 1 and nv2 2; e.g. "F/K1ABC" gives the row of "F" plus one.
    if (islash > 0 && islash <= iz - 4) {
      const std::string head = fit(sub(callsign, 1, islash - 1), 8);
      callsign = fit(sub(callsign, islash + 1, iz), 12);
      if (head.compare(4, 4, "    ") == 0)
        for (int i = 0; i < 339; ++i)
          if (fit(pfx[i], 4) == head.substr(0, 4)) {
            k = i + 1;
            nv2 = 2;
            return;
          }
    } else if (islash > 0 && islash == iz - 1) {
      const char head = at(callsign, islash + 1);
      callsign = fit(sub(callsign, 1, islash - 1), 12);
      const char *p = head != '\0' ? std::strchr(sfx, head) : nullptr;
      if (p != nullptr) {
        k = 400 + int(p - sfx) + 1;
        nv2 = 3;
        return;
      }
    }

    // Without a table hit, a prefix of 1..4 or a suffix of 1..3 base-37 characters is carried as a
    // number with nv2 4 or 5, and a slash word fitting neither gets k -1. If both fit, a side
    // shorter than three is dropped, and a remaining tie goes to the prefix when a digit precedes
    // the slash. E.g. "PJ4/K1ABC" gives k = base37("PJ4 ", 4), nv2 4, callsign "K1ABC".
    if (islash != 0 && k == 0) {
      const std::string lof = trimmed(sub(c0, 1, islash - 1));
      const std::string rof = trimmed(sub(c0, islash + 1, iz));
      const int llof = int(lof.size());
      const int lrof = int(rof.size());
      // A free prefix or suffix is carried in base 37 (digits, letters,
      // blank): any other character would be read as a blank and push the
      // value into the next message kind, sending another message than the
      // one typed. Such a word is no compound call.
      auto const carried = [](std::string const &part) {
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return is_digit(c) || (c >= 'A' && c <= 'Z'); });
      };
      bool ispfx = llof >= 1 && llof <= 4 && carried(lof);
      bool issfx = lrof >= 1 && lrof <= 3 && carried(rof);
      if (!ispfx && !issfx) {
        k = -1;
        return;
      }
      if (ispfx && issfx) {
        if (llof < 3)
          issfx = false;
        if (lrof < 3)
          ispfx = false;
        if (ispfx && issfx) {
          if (is_digit(at(c0, islash - 1)))
            issfx = false;
          else
            ispfx = false;
        }
      }
      if (ispfx) {
        k = base37(fit(lof, 4), 4);
        nv2 = 4;
        callsign = fit(c0.substr(std::size_t(islash)), 12);
      } else if (issfx) {
        k = base37(fit(rof, 3), 3);
        nv2 = 5;
        callsign = fit(c0.substr(0, std::size_t(islash - 1)), 12);
      }
    }
  }

  void getpfx2(int k0, std::string &callsign)
  {
    callsign = fit(callsign, 12);
    int k = k0;
    // Codes above 450 belong to the second word of a message; both ranges map back to the same
    // rows.
    if (k > 450)
      k -= 450;
    if (k >= 1 && k <= 339) {
      callsign = fit(std::string(pfx[k - 1]) + "/" + trimmed(callsign), 12);
    } else if (k >= 401 && k <= 412) {
      const auto blank = callsign.find(' ');
      callsign = fit(callsign.substr(0, blank) + "/" + sfx[k - 401], 12);
    }
  }

  // Packs k into a locator with 'R' second and last digit 5..9 so it can ride in the grid field;
  // e.g. k 1 gives "RR95", k 451 gives "IR95", and grid2k reverses both.
  std::string k2grid(int k)
  {
    const int j = (k - 1) / 5;
    const int r = (k - 1) % 5;
    std::string grid = "    ma";
    grid[0] = char('A' + (179 - j) / 10);
    grid[2] = char('0' + (179 - j) % 10);
    grid[1] = 'R';
    grid[3] = char('0' + 5 + r);
    return grid;
  }

  int grid2k(const std::string &grid0)
  {
    const std::string grid = fit(grid0, 6);
    if (grid[1] != 'R' || grid[0] < 'A' || grid[0] > 'R' || !is_digit(grid[2]) || grid[3] < '5' ||
        grid[3] > '9')
      return 0;
    // Returns 0 for any grid not of that shape, which unpackmsg reads as a plain locator.
    return 5 * (179 - 10 * (grid[0] - 'A') - (grid[2] - '0')) + (grid[3] - '0') - 4;
  }

  void grid2n(const std::string &grid0, int &n)
  {
    const std::string grid = fit(grid0, 4);
    // Only the first letter and first digit count: "CA50" gives -25-31 = -56, and n2grid maps -56
    // back to "CA50". n2grid accepts only -70..-31, which covers the letters A to D.
    n = -(10 * (grid[0] - 'A') + grid[2] - '0') - 31;
  }

  bool n2grid(int n, std::string &grid)
  {
    if (n < -70 || n > -31)
      return false;
    const int i = -(n + 31);
    grid = "    ";
    grid[0] = char('A' + i / 10);
    grid[1] = 'A';
    grid[2] = char('0' + i % 10);
    grid[3] = '0';
    return true;
  }

  void packmsg(const std::string &msg0, int dat[12], int &itype)
  {
    std::string msg = fit(msg0, 22);
    // itype stays 1 for two plain calls. It becomes the larger nv2 for compound calls and 6 for
    // free text.
    itype = 1;
    int iz = 0;
    fmtmsg(msg, iz);
    // Free text sends this normalised message, not the CQ rewrites made below.
    const std::string normalised = msg;

    int nc1 = 0, nc2 = 0, ng = 0;
    // Lays out nc1 (28 bits), nc2 (28 bits) and ng (16 bits) as twelve 6-bit symbols, most
    // significant first; dat[4] and dat[9] straddle two fields.
    auto spread = [&] {
      dat[0] = (nc1 >> 22) & 63;
      dat[1] = (nc1 >> 16) & 63;
      dat[2] = (nc1 >> 10) & 63;
      dat[3] = (nc1 >> 4) & 63;
      dat[4] = 4 * (nc1 & 15) + ((nc2 >> 26) & 3);
      dat[5] = (nc2 >> 20) & 63;
      dat[6] = (nc2 >> 14) & 63;
      dat[7] = (nc2 >> 8) & 63;
      dat[8] = (nc2 >> 2) & 63;
      dat[9] = 16 * (nc2 & 3) + ((ng >> 12) & 15);
      dat[10] = (ng >> 6) & 63;
      dat[11] = ng & 63;
    };
    auto free_text = [&] {
      itype = 6;
      packtext(normalised, nc1, nc2, ng);
      // Setting bit 15 of ng marks free text for unpackmsg.
      ng += 32768;
      spread();
    };

    // "CQ DX" and "CQ n" are rewritten into a callsign-shaped form and a three-digit form that
    // packcall can carry; unpackmsg turns CQ9DX and CQ 00n back.
    if (msg.compare(0, 6, "CQ DX ") == 0)
      msg[2] = '9';
    if (msg.compare(0, 3, "CQ ") == 0 && is_digit(msg[3]) && msg[4] == ' ')
      msg = fit("CQ 00" + msg.substr(3), 22);

    std::string c1, c2, c3;
    int ia = 0;  // where the second word starts
    if (msg.compare(0, 3, "CQ ") == 0) {
      // A two-letter CQ target is sent as the callsign E9xx, e.g. "CQ NA K1ABC FN42" as "E9NA
      // K1ABC FN42"; unpackmsg restores it.
      if (is_upper(msg[3]) && is_upper(msg[4]) && msg[5] == ' ') {
        msg = fit("E9" + msg.substr(3), 22);
        msg[21] = ' ';
      } else if (is_digit(msg[3]) && is_digit(msg[4]) && is_digit(msg[5])) {
        c1 = msg.substr(0, 6);
        ia = 8;
      } else {
        c1 = "CQ";
        ia = 4;
      }
    }
    if (ia == 0) {
      const int i1 = pos_of(msg, ' ', 22);
      if (i1 == 0) {
        free_text();
        return;
      }
      c1 = sub(msg, 1, i1 - 1);
      ia = i1 + 1;
    }
    int ib = 0;
    // Each word is cut at the next blank, and a word running to column 22 with no blank after it
    // sends the message as free text. An empty third word packs as the blank grid.
    for (int i = ia; i <= 22; ++i)
      if (at(msg, i) == ' ') {
        ib = i;
        break;
      }
    if (ib == 0) {
      free_text();
      return;
    }
    c2 = sub(msg, ia, ib - 1);
    int ic = 0;
    for (int i = ib + 1; i <= 22; ++i)
      if (at(msg, i) == ' ') {
        ic = i;
        break;
      }
    if (ic == 0) {
      free_text();
      return;
    }
    c3 = sub(msg, ib + 1, ic - 1);
    c1 = fit(c1.substr(0, std::min<std::size_t>(c1.size(), 12)), 12);
    c2 = fit(c2.substr(0, std::min<std::size_t>(c2.size(), 12)), 12);
    c3 = fit(c3.substr(0, std::min<std::size_t>(c3.size(), 4)), 4);
    // OOO uses the blank-grid code, so it decodes without a third word.
    if (c3 == "OOO ")
      c3 = "    ";

    int k1 = 0, nv2a = 1, k2 = 0, nv2b = 1;
    bool text1 = false, text2 = false, text3 = false;
    // k below 0: a word with a slash that is no compound call the format can
    // carry; sent as free text, so the echo shows what goes out.
    getpfx1(c1, k1, nv2a);
    // A free prefix or suffix is allowed only on the second word, and a slash word that fits no
    // form goes as text.
    if (nv2a >= 4 || k1 < 0) {
      free_text();
      return;
    }
    packcall(c1, nc1, text1);
    if (text1) {
      free_text();
      return;
    }
    getpfx1(c2, k2, nv2b);
    packcall(c2, nc2, text2);
    if (text2 || k2 < 0) {
      free_text();
      return;
    }
    // Only one of the two words may carry a table prefix or suffix. Its k, plus 450 for the second
    // word, takes the place of the locator, e.g. "K1ABC/P" as second word gives k 851.
    if (nv2a == 2 || nv2a == 3 || nv2b == 2 || nv2b == 3) {
      if (k1 < 0 || k2 < 0 || k1 * k2 != 0) {
        free_text();
        return;
      }
      if (k2 > 0)
        k2 += 450;
      const int k = std::max(k1, k2);
      if (k > 0)
        c3 = k2grid(k).substr(0, 4);
    }
    packgrid(c3, ng, text3);
    // Calls without a free prefix or suffix finish here; an unreadable third word turns the
    // message into free text.
    if (nv2a < 4 && nv2b < 4) {
      if (text3) {
        free_text();
        return;
      }
      itype = std::max(nv2a, nv2b);
      spread();
      return;
    }

    // A free prefix or suffix on the second word rides in field A beside CQ, QRZ or DE.
    int base = 0;
    // With a free prefix or suffix, the first word must be CQ, QRZ or DE. nc1 is then that word's
    // base plus k2, the ranges unpackcall decodes as iv2 1..6.
    if (!text3) {
      if (c1.compare(0, 3, "CQ ") == 0)
        base = nv2b == 4 ? 262178563 : 267649090;
      else if (c1.compare(0, 4, "QRZ ") == 0)
        base = nv2b == 4 ? 264002072 : 267698375;
      else if (c1.compare(0, 3, "DE ") == 0)
        base = nv2b == 4 ? 265825581 : 267747660;
    }
    if (base == 0) {
      free_text();
      return;
    }
    nc1 = base + k2;
    itype = std::max(nv2a, nv2b);
    spread();
  }

  std::string unpackmsg(const int dat0[12])
  {
    int d[12];
    for (int i = 0; i < 12; ++i)
      d[i] = dat0[i] & 63;
    // Reverses spread in packmsg, recovering fields of 28, 28 and 16 bits.
    const int nc1 = (d[0] << 22) + (d[1] << 16) + (d[2] << 10) + (d[3] << 4) + (d[4] >> 2);
    const int nc2 =
        ((d[4] & 3) << 26) + (d[5] << 20) + (d[6] << 14) + (d[7] << 8) + (d[8] << 2) + (d[9] >> 4);
    const int ng = ((d[9] & 15) << 12) + (d[10] << 6) + d[11];

    std::string msg(22, ' ');
    if (ng >= 32768) {
      msg = unpacktext(nc1, nc2, ng);
    } else {
      std::string c1, c2, psfx, junk;
      int iv2 = 0, junk2 = 0;
      bool cqnnn = false;
      unpackcall(nc1, c1, iv2, psfx);
      if (iv2 == 0) {
        if (nc1 == nbase + 1)
          c1 = fit("CQ", 12);
        if (nc1 == nbase + 2)
          c1 = fit("QRZ", 12);
        const int nfreq = nc1 - nbase - 3;
        // Codes nbase+3..nbase+1002 are "CQ nnn" with three digits.
        if (nfreq >= 0 && nfreq <= 999) {
          c1 = fit("CQ " + std::string(1, char('0' + nfreq / 100)) + two_digits(nfreq % 100), 12);
          cqnnn = true;
        }
      }
      unpackcall(nc2, c2, junk2, junk);
      const std::string grid = unpackgrid(ng);

      if (iv2 >= 1 && iv2 <= 6) {
        static const char *const lead[3] = {"CQ ", "QRZ ", "DE "};
        const std::string p = trimmed(psfx);
        const std::string w2 = trimmed(c2);
        // iv2 1..3 prints "CQ PFX/CALL GRID" and 4..6 prints "CQ CALL/SFX GRID", with QRZ or DE in
        // place of CQ as iv2 selects.
        if (iv2 <= 3)
          msg = std::string(lead[iv2 - 1]) + p + "/" + w2 + " " + grid;
        else
          msg = std::string(lead[iv2 - 4]) + w2 + "/" + p + " " + grid;
        msg = fit(msg, 22);
      } else if (iv2 == 7) {
        // With the DE code, a grid that grid2k reads as 451..900 is a prefix or suffix of the
        // second word and is not printed.
        const int k = grid2k(grid + "ma");
        if (k >= 451 && k <= 900) {
          getpfx2(k, c2);
          msg = fit("DE " + trimmed(c2), 22);
        } else {
          msg = fit("DE " + trimmed(c2) + " " + grid, 22);
        }
      } else {
        // k from the grid field tells which word takes the table prefix or suffix; a plain locator
        // gives 0 and is printed.
        const int k = grid2k(grid + "ma");
        if (k >= 1 && k <= 450)
          getpfx2(k, c1);
        if (k >= 451 && k <= 900)
          getpfx2(k, c2);
        int j = 0;
        // put writes the next column and clamps at 22, so an overlong message overwrites its last
        // column instead of running past the end.
        auto put = [&msg, &j](char c) {
          ++j;
          if (j > 22)
            j = 22;
          msg[std::size_t(j - 1)] = c;
        };
        // Copies a word up to and including its first blank, or adds a blank when it has none.
        auto put_word = [&put](const std::string &w) {
          for (char c : w) {
            put(c);
            if (c == ' ')
              return;
          }
          put(' ');
        };
        if (cqnnn) {
          for (int i = 0; i < 6; ++i)
            msg[std::size_t(i)] = c1[std::size_t(i)];
          j = 7;
        } else {
          put_word(c1);
        }
        put_word(c2);
        if (k == 0) {
          for (char c : grid)
            put(c);
          put(' ');
        }
      }
    }

    // Undoes the CQ rewrites of packmsg.
    if (msg.compare(0, 6, "CQ9DX ") == 0)
      msg[2] = ' ';
    if (msg.compare(0, 2, "E9") == 0 && is_upper(msg[2]) && is_upper(msg[3]) && msg[4] == ' ')
      msg = fit("CQ " + msg.substr(2), 22);
    if (msg.compare(0, 5, "CQ 00") == 0 && is_digit(msg[5]))
      msg = fit("CQ " + msg.substr(5), 22);
    return msg;
  }

  void packpfx(const std::string &call0, int &n1, int &ng, int &nadd, bool &text)
  {
    const std::string call1 = fit(call0, 12);
    n1 = 0;
    ng = 0;
    nadd = 0;
    text = true;
    const int i1 = pos_of(call1, '/', 12);
    if (i1 == 0)
      return;
    std::string callsign;
    // With one character after the slash, digits give 0..9, letters 10..35 and anything else 38;
    // the value is offset into the upper range with nadd 1.
    if (at(call1, i1 + 2) == ' ') {
      callsign = fit(sub(call1, 1, i1 - 1), 12);
      const char c = at(call1, i1 + 1);
      int nc = 38;
      if (is_digit(c))
        nc = c - '0';
      else if (is_upper(c))
        nc = c - 'A' + 10;
      ng = 60000 - 32768 + nc;
      nadd = 1;
    } else if (at(call1, i1 + 3) == ' ') {
      callsign = fit(sub(call1, 1, i1 - 1), 12);
      // Two characters after the slash are combined from their raw character codes.
      ng = 59498 + 10 * static_cast<unsigned char>(at(call1, i1 + 1)) +
           static_cast<unsigned char>(at(call1, i1 + 2));
      nadd = 1;
    } else {
      // Otherwise up to three prefix characters are right-aligned by moving blanks to the front
      // and read in base 37. E.g. "F/K1ABC" gives "  F" = 36*1369+36*37+15 = 50631, which exceeds
      // 15 bits, so ng is 17863 and nadd 1.
      std::string p = sub(call1, 1, std::min(i1 - 1, 3));
      p = fit(p, 3);
      for (int i = 0; i < 2 && p[2] == ' '; ++i)
        p = " " + p.substr(0, 2);
      ng = base37(p, 3);
      if (ng > 32767) {
        ng -= 32768;
        nadd = 1;
      }
      callsign = fit(call1.substr(std::size_t(i1)), 12);
    }
    // text stays true if the call part cannot be packed, and wqencode then refuses the message.
    packcall(callsign, n1, text);
  }

  void pack50(int n1, int n2, std::uint8_t dat[11])
  {
    // n1 takes 28 bits and n2 22, written most significant first. The last six bits of dat[6] and
    // bytes 7..10 are zero.
    dat[0] = std::uint8_t((n1 >> 20) & 255);
    dat[1] = std::uint8_t((n1 >> 12) & 255);
    dat[2] = std::uint8_t((n1 >> 4) & 255);
    dat[3] = std::uint8_t(16 * (n1 & 15) + ((n2 >> 18) & 15));
    dat[4] = std::uint8_t((n2 >> 10) & 255);
    dat[5] = std::uint8_t((n2 >> 2) & 255);
    dat[6] = std::uint8_t(64 * (n2 & 3));
    for (int i = 7; i < 11; ++i)
      dat[i] = 0;
  }

  // Groups m0 bits per symbol, first bit most significant, using only the low bit of each input;
  // e.g. bits 1,0,1 with m0 3 give 5.
  void packbits(const std::int8_t *dbits, int nsymd, int m0, int *sym)
  {
    for (int i = 0; i < nsymd; ++i) {
      int n = 0;
      for (int j = 0; j < m0; ++j)
        n = 2 * n + (dbits[i * m0 + j] & 1);
      sym[i] = m0 > 0 ? n : 0;
    }
  }

  void unpackbits(const int *sym, int nsymd, int m0, std::int8_t *dbits)
  {
    // Reverses packbits, taking each symbol's bits from the top down.
    for (int i = 0; i < nsymd; ++i)
      for (int j = 0; j < m0; ++j)
        dbits[i * m0 + j] = std::int8_t((sym[i] >> (m0 - 1 - j)) & 1);
  }

}

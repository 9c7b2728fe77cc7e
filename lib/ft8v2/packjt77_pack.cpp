// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/chkcall.h"
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/ft8v2/packjt77_tables.h"
#include "lib/ft8v2/packjt77_text.h"

#include <cmath>
#include <cstring>

using namespace packjt77::text;

namespace packjt77
{

  namespace
  {
    // Offset subtracted from pack28's code before it goes into the 22-bit field of the
    // bracketed-call grid form in pack77_06.
    constexpr int NTOKENS = 2063592;

    int grid4_value(const std::string &g)
    {
      // Does no checking; callers first test with is_grid4. For example "FN42" gives 5*1800 +
      // 13*100 + 4*10 + 2 = 10342.
      return (g[0] - 'A') * 1800 + (g[1] - 'A') * 100 + (g[2] - '0') * 10 + (g[3] - '0');
    }

    bool is_grid6(const std::string &g)
    {
      return g.size() >= 6 && g[0] >= 'A' && g[0] <= 'R' && g[1] >= 'A' && g[1] <= 'R' &&
             is_digit(g[2]) && is_digit(g[3]) && g[4] >= 'A' && g[4] <= 'X' && g[5] >= 'A' &&
             g[5] <= 'X';
    }

    // Characters between the "<" and the first ">" of a bracketed word.
    std::string unbracketed(const std::string &w)
    {
      // Returns 13 blanks unless the word starts with "<" and has at least one character before
      // its first ">". For example "<K1ABC>" gives "K1ABC".
      std::size_t gt = w.find('>');
      if (w.empty() || w[0] != '<' || gt == std::string::npos || gt < 2)
        return std::string(13, ' ');
      return fixed(w.substr(1, gt - 1), 13);
    }

    int txhash12(const std::string &w, int ntx)
    {
      // Stores the word in the transmit hash tables when ntx is non-zero, and returns its 12-bit
      // hash either way.
      int n10 = 0, n12 = 0, n22 = 0;
      save_hash_txcall(w, n10, n12, n22, ntx);
      return n12;
    }

    int power_code(long long dbm)
    {
      // Clamps the power to 0..60 dBm and scales it to 0..18. For example 37 dBm gives round(11.1)
      // = 11, and anything above 60 gives 18.
      if (dbm < 0)
        return 0;
      if (dbm > 60)
        return 18;
      return static_cast<int>(std::lround(0.3f * static_cast<float>(dbm)));
    }

    bool all_digits(const std::string &s)
    {
      std::string t = trim(s);
      // A blank word is not a number here.
      if (t.empty())
        return false;
      for (char c : t)
        if (!is_digit(c))
          return false;
      return true;
    }

    // Telemetry test on the candidate text; returns 1 for telemetry (c77 written),
    // 0 when the text is hexadecimal but too large (free text), -1 otherwise.
    int telemetry(const std::string &text, int &i3, int &n3, std::string &c77)
    {
      // Only the first word counts. It is right-justified in 18 characters and read as three
      // groups of 6 hexadecimal digits, with blanks read as 0 and only uppercase A-F accepted. For
      // example "123ABC" gives groups 0, 0 and 0x123ABC.
      std::string t = fixed(text, 37);
      std::size_t blank = t.find(' ');
      std::string cand = blank == std::string::npos ? t : t.substr(0, blank);
      if (cand.size() > 17)
        cand = cand.substr(0, 18);
      cand = adjustr(fixed(cand, 18));
      long long f[3] = {0, 0, 0};
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 6; ++i) {
          char c = cand[static_cast<std::size_t>(6 * k + i)];
          int d;
          if (c == ' ')
            d = 0;
          else if (is_digit(c))
            d = c - '0';
          else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
          else
            return -1;
          f[k] = f[k] * 16 + d;
        }
      // The first group must fit the 23-bit field below; a larger value is still valid hex but
      // goes to free text.
      if (f[0] >= 0x800000)
        return 0;
      i3 = 0;
      n3 = 5;
      put_bits(c77, 1, 23, f[0]);
      put_bits(c77, 24, 24, f[1]);
      put_bits(c77, 48, 24, f[2]);
      put_bits(c77, 72, 3, 5);
      put_bits(c77, 75, 3, 0);
      return 1;
    }

    void free_text(const std::string &msg, int &i3, int &n3, std::string &c77)
    {
      // Only the first 13 characters of the message are packed, into bits 1-71. The type bits are
      // 0 and 0.
      i3 = 0;
      n3 = 0;
      std::string c71;
      packtext77(fixed(msg, 13), c71);
      c77.replace(0, 71, c71);
      put_bits(c77, 72, 3, 0);
      put_bits(c77, 75, 3, 0);
    }
  }

  void split77(std::string &msg, int &nwords, int nw[19], std::string w[19])
  {
    // The message comes back uppercased, with runs of blanks collapsed and padded to 37. At most
    // 19 words are kept, each cut to 13 characters in w. Only the last word's full length is
    // written to nw; the others stay 0.
    msg = fixed(msg, 37);
    for (int i = 0; i < 19; ++i) {
      w[i].assign(13, ' ');
      nw[i] = 0;
    }
    nwords = 0;
    // NUL characters count as blanks, so a C-style terminator inside the buffer cannot join or
    // split words.
    for (char &c : msg)
      if (c == '\0')
        c = ' ';
    const int n = len_trim(msg);
    if (n == 0)
      return;

    std::string out;
    int wordlen = 0;
    char prev = ' ';
    for (int i = 0; i < n; ++i) {
      char c = msg[static_cast<std::size_t>(i)];
      if (c == ' ' && prev == ' ')
        continue;
      if (c != ' ' && prev == ' ') {
        // Everything from the twentieth word on is dropped, from both w and the rebuilt message.
        if (nwords == 19)
          break;
        ++nwords;
        wordlen = 0;
      }
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
      out += c;
      if (c != ' ') {
        if (wordlen < 13)
          w[nwords - 1][static_cast<std::size_t>(wordlen)] = c;
        ++wordlen;
      }
      prev = c;
    }
    msg = fixed(trim(out), 37);
    if (nwords > 0)
      nw[nwords - 1] = wordlen;

    // "CQ DX K1ABC FN42" becomes the three words "CQ_DX", "K1ABC" and "FN42" when the third word
    // is a valid call. The shift moves words only up to index 12.
    if (nwords >= 3) {
      std::string bc;
      bool ok = false;
      chkcall(w[2], bc, ok);
      if (ok && trim(w[0]) == "CQ") {
        w[0] = fixed("CQ_" + w[1].substr(0, 10), 13);
        for (int i = 1; i < 12; ++i)
          w[i] = w[i + 1];
        w[12].assign(13, ' ');
        --nwords;
      }
    }
  }

  void pack77(const std::string &msg0, int &i3, int &n3, std::string &c77, int ntx)
  {
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    // On entry i3 and n3 are only hints; they leave as -1 until one packer accepts. The packers
    // are tried in a fixed order, and the first one that sets i3 >= 0 wins. Free text is the last
    // resort.
    const int i3_hint = i3;
    const int n3_hint = n3;
    i3 = -1;
    n3 = -1;
    c77.assign(77, '0');
    std::string msg = fixed(msg0, 37);

    // Telemetry is tried first only when the caller asks for it with the hint 0/5.
    if (i3_hint == 0 && n3_hint == 5 && telemetry(msg, i3, n3, c77) == 1)
      return;

    int nwords = 0;
    int nw[19];
    std::string w[19];
    split77(msg, nwords, nw, w);

    // Messages starting with CQ, DE or QRZ skip the RR73 report, field-day and telemetry/free-text
    // tries.
    bool go_chain = starts(msg, "CQ ") || starts(msg, "DE ") || starts(msg, "QRZ ");
    if (!go_chain) {
      if (nwords == 5 && trim(w[1]) == "RR73;" && w[3][0] == '<') {
        pack77_01(nwords, w, i3, n3, c77, ntx);
        if (i3 >= 0)
          return;
      }
      if (nwords == 4 || nwords == 5) {
        pack77_03(nwords, w, i3, n3, c77, ntx);
        if (i3 >= 0)
          return;
      } else if (nwords <= 1) {
        int r = telemetry(msg, i3, n3, c77);
        if (r == 1)
          return;
        if (r == 0) {
          free_text(msg, i3, n3, c77);
          return;
        }
      }
    }

    pack77_06(nwords, w, i3, n3, c77, i3_hint, n3_hint, ntx);
    if (i3 >= 0)
      return;
    if (nwords >= 2 && nwords <= 4) {
      pack77_1(nwords, w, i3, n3, c77, ntx);
      if (i3 >= 0)
        return;
    }
    if (nwords >= 4 && nwords <= 6 && !(w[0][0] == '<' && w[1][0] == '<')) {
      pack77_3(nwords, w, i3, n3, c77, ntx);
      if (i3 >= 0)
        return;
    }
    pack77_4(nwords, w, i3, n3, c77, ntx);
    // An empty c77 means pack77_4 refused the message outright. The chain stops there with i3 -1
    // and no bits, instead of falling back to free text.
    if (i3 >= 0 || c77.empty())
      return;
    pack77_5(nwords, w, i3, n3, c77, ntx);
    if (i3 >= 0)
      return;
    // Clears any bits a failed packer wrote before falling back to free text.
    c77.assign(77, '0');
    free_text(msg, i3, n3, c77);
  }

  void pack77_1(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx)
  {
    // Handles the two-call form with an optional grid, report, RRR or 73. The 15-bit value holds a
    // grid code below 32400, or 32400 plus a code. A report r maps to r+35, and r from -50 to -31
    // maps to r+136. For example "-10" gives 32425, and "R-10" gives the same value with ir set.
    i3 = -1;
    n3 = -1;
    if (nwords < 2 || nwords > 4)
      return;
    const std::string &w1 = w[0];
    const std::string &w2 = w[1];
    std::string bc1, bc2;
    bool ok1 = false, ok2 = false;
    chkcall(w1, bc1, ok1);
    chkcall(w2, bc2, ok2);
    const std::string t1 = trim(w1);
    if (t1 == "DE" || t1 == "QRZ" || t1 == "CQ" || starts(w1, "CQ_"))
      ok1 = true;
    // A bracketed word with its ">" at position 5 or later is accepted as a hashed call even
    // though chkcall refused it.
    if (w1[0] == '<' && index(w1, ">") >= 5)
      ok1 = true;
    if (w2[0] == '<' && index(w2, ">") >= 5)
      ok2 = true;
    if (!ok1 || !ok2)
      return;
    // A hashed call cannot be paired with a call containing a slash in this form.
    if (w1[0] == '<' && index(w2, "/") > 0)
      return;
    if (w2[0] == '<' && index(w1, "/") > 0)
      return;

    int ir = 0;
    long long value = 32401;
    bool grid = false;
    if (nwords == 2) {
      if (index(w2, "/") >= 2)
        return;
    } else {
      const std::string &last = w[nwords - 1];
      long long code = 0;
      if (is_grid4(last)) {
        grid = true;
        value = grid4_value(last);
      } else if (last[0] == '+' || last[0] == '-') {
        long long r = 0;
        if (!read_int(last, r))
          return;
        code = (r >= -50 && r <= -31) ? r + 136 : r + 35;
      } else if (starts(last, "R+") || starts(last, "R-")) {
        long long r = 0;
        if (!read_int(last.substr(1), r))
          return;
        code = (r >= -50 && r <= -31) ? r + 136 : r + 35;
        ir = 1;
      } else if (trim(last) == "RRR") {
        code = 2;
      } else if (trim(last) == "73") {
        code = 4;
      } else {
        return;
      }
      if (!grid)
        value = 32400 + code;
    }

    const bool typed = nwords <= 3 || trim(w[2]) == "R";
    if (typed) {
      n3 = 0;
      // i3 is 2 when either call ends in "/P", otherwise 1.
      i3 = (index(w1 + " ", "/P ") >= 4 || index(w2 + " ", "/P ") >= 4) ? 2 : 1;
    }

    std::string c1 = fixed(bc1, 13);
    if (starts(bc1, "CQ_") || w1[0] == '<')
      c1 = w1;
    std::string c2 = w2[0] == '<' ? w2 : fixed(bc2, 13);
    pack28(c1, n28a, ntx);
    pack28(c2, n28b, ntx);
    // Each call gets a flag bit when it ends in "/P" or "/R".
    const int ipa = (index(w1 + " ", "/P ") >= 4 || index(w1 + " ", "/R ") >= 4) ? 1 : 0;
    const int ipb = (index(w2 + " ", "/P ") >= 4 || index(w2 + " ", "/R ") >= 4) ? 1 : 0;
    if (grid && nwords == 4 && trim(w[2]) == "R")
      ir = 1;

    put_bits(c77, 1, 28, n28a);
    put_bits(c77, 29, 1, ipa);
    put_bits(c77, 30, 28, n28b);
    put_bits(c77, 58, 1, ipb);
    put_bits(c77, 59, 1, ir);
    put_bits(c77, 60, 15, value);
    put_bits(c77, 75, 3, i3);
  }

  void pack77_4(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx)
  {
    // Carries one call in full as 58 bits (11 characters in base 38) and the other as its 12-bit
    // hash. A message with two valid calls, neither of them compound, is left to other forms.
    i3 = -1;
    n3 = -1;
    if (nwords < 2 || nwords > 3)
      return;
    auto call_of = [](const std::string &word) {
      if (word[0] != '<')
        return fixed(word, 13);
      int n = len_trim(word);
      return n > 2 ? fixed(word.substr(1, static_cast<std::size_t>(n - 2)), 13)
                   : std::string(13, ' ');
    };
    const std::string call1 = call_of(w[0]);
    const std::string call2 = call_of(w[1]);
    std::string bc1, bc2;
    bool ok1 = false, ok2 = false;
    chkcall(call1, bc1, ok1);
    chkcall(call2, bc2, ok2);
    // A call counts as compound when chkcall's base call differs from the word typed.
    const bool compound1 = trim(call1) != trim(bc1);
    const bool compound2 = trim(call2) != trim(bc2);
    if (!compound1 && !compound2 && ok1 && ok2)
      return;

    int n12 = 0, iflip = 0, nrpt = 0, icq = 0;
    std::string full;
    const std::string *hashed = nullptr;  // the word sent as its 12-bit hash
    if (trim(w[0]) == "CQ") {
      if (len_trim(w[1]) <= 4)
        return;
      i3 = 4;
      n3 = 0;
      icq = 1;
      hashed = &w[1];
      full = call2;
    } else {
      bool chosen = false;
      if (ok1 && ok2) {
        i3 = 4;
        n3 = 0;
        chosen = true;
      }
      if (w[0][0] == '<') {
        i3 = 4;
        n3 = 0;
        hashed = &w[0];
        full = call2;
      } else if (w[1][0] == '<') {
        i3 = 4;
        n3 = 0;
        iflip = 1;
        hashed = &w[1];
        full = call1;
      } else if (!chosen) {
        return;
      } else if (trim(call2) == trim(bc2)) {
        iflip = 1;
        hashed = &w[1];
        full = call1;
      } else {
        hashed = &w[0];
        full = call2;
      }
      if (nwords == 3) {
        const std::string t3 = trim(w[2]);
        // A trailing RRR, RR73 or 73 gives code 1, 2 or 3; any other third word gives 0.
        nrpt = t3 == "RRR" ? 1 : t3 == "RR73" ? 2 : t3 == "73" ? 3 : 0;
      }
    }

    // Both calls travel in the 38-character call alphabet (one in full, one
    // as its hash). A character outside it would shift its neighbours and
    // send another call than the one typed: such a message is refused (no
    // bits at all, so the caller shows it as a bad message), before anything
    // enters the transmit hash tables for it.
    static const char alphabet[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/";
    const std::string hashed_call = call_of(*hashed);
    if (full.find_first_not_of(alphabet) != std::string::npos ||
        hashed_call.find_first_not_of(alphabet) != std::string::npos) {
      i3 = -1;
      n3 = -1;
      c77.clear();
      return;
    }
    n12 = txhash12(*hashed, ntx);

    // Right-justified, so leading blanks add 0 digits. For example "PJ4/K1ABC" is read with two
    // leading blanks.
    const std::string c11 = adjustr(fixed(full, 11));
    long long n58 = 0;
    for (char c : c11) {
      const char *p = c ? std::strchr(alphabet, c) : nullptr;
      n58 = n58 * 38 + (p ? p - alphabet : -1);
    }
    put_bits(c77, 1, 12, n12);
    put_bits(c77, 13, 58, n58);
    put_bits(c77, 71, 1, iflip);
    put_bits(c77, 72, 2, nrpt);
    put_bits(c77, 74, 1, icq);
    put_bits(c77, 75, 3, i3);
    for (char &c : c77)
      if (c == '*')
        c = '0';
  }

  void pack77_01(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx)
  {
    i3 = -1;
    n3 = -1;
    // Handles "CALL1 RR73; CALL2 <HASHED> report". The report is clamped to 0..31: values below
    // -31 give 0, values above 33 give 31, and otherwise the code is (r+30)/2. For example -10
    // gives 10 and +07 gives 18. A report of -99 is refused.
    if (nwords != 5 || index(w[3], ">") == 0)
      return;
    long long r = 0;
    if (!read_int(w[4], r) || r == -99)
      return;
    int code = r < -31 ? 0 : r > 33 ? 31 : static_cast<int>((r + 30) / 2);
    std::string bc;
    bool ok1 = false, ok3 = false;
    chkcall(w[0], bc, ok1);
    chkcall(w[2], bc, ok3);
    if (!ok1 || !ok3)
      return;
    i3 = 0;
    n3 = 1;
    std::string c1 = w[0], c3 = w[2];
    pack28(c1, n28a, ntx);
    pack28(c3, n28b, ntx);
    // Only stores the bracketed call in the transmit tables. The 10-bit hash sent is computed from
    // the unbracketed text just below.
    txhash12(w[3], ntx);
    const int n10 = ihashcall(unbracketed(w[3]), 10);
    put_bits(c77, 1, 28, n28a);
    put_bits(c77, 29, 28, n28b);
    put_bits(c77, 57, 10, n10);
    put_bits(c77, 67, 5, code);
    put_bits(c77, 72, 3, n3);
    put_bits(c77, 75, 3, i3);
  }

  void pack77_03(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx)
  {
    i3 = -1;
    n3 = -1;
    // Handles the field-day form "CALL1 CALL2 [R] <count><class> <section>". A count of 1..16
    // gives n3 3 with count-1, and 17..32 gives n3 4 with count-17. For example "20B" gives n3 4,
    // intx 3 and class 1.
    if (nwords != 4 && nwords != 5)
      return;
    std::string bc;
    bool ok1 = false, ok2 = false;
    chkcall(w[0], bc, ok1);
    chkcall(w[1], bc, ok2);
    if (!ok1 || !ok2)
      return;
    const std::string &last = w[nwords - 1];
    const int isec = section_number(last.substr(0, 3));
    // section_number returns 0 for a word it does not know, which refuses the message.
    if (isec == 0)
      return;
    if (nwords == 5 && trim(w[2]) != "R")
      return;
    const std::string xw = trim(w[nwords - 2]);
    // A separate name from the ntx parameter, which is still passed to pack28 below.
    long long ntx_count = 0;
    if (xw.size() < 2 || !read_int(xw.substr(0, xw.size() - 1), ntx_count) || ntx_count < 1 ||
        ntx_count > 32)
      return;
    const int nclass = xw.back() - 'A';
    const int nlast = len_trim(last);
    if (nlast < 2 || nlast > 3)
      return;
    i3 = 0;
    int intx;
    if (ntx_count <= 16) {
      n3 = 3;
      intx = static_cast<int>(ntx_count - 1);
    } else {
      n3 = 4;
      intx = static_cast<int>(ntx_count - 17);
    }
    std::string c1 = w[0], c2 = w[1];
    pack28(c1, n28a, ntx);
    pack28(c2, n28b, ntx);
    const int ir = trim(w[2]) == "R" ? 1 : 0;
    put_bits(c77, 1, 28, n28a);
    put_bits(c77, 29, 28, n28b);
    put_bits(c77, 57, 1, ir);
    put_bits(c77, 58, 4, intx);
    put_bits(c77, 62, 3, nclass);
    put_bits(c77, 65, 7, isec);
    put_bits(c77, 72, 3, n3);
    put_bits(c77, 75, 3, i3);
  }

  void pack77_3(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx)
  {
    i3 = -1;
    n3 = -1;
    // Handles the contest form, with an optional leading "TU;": the calls, optional R, a report
    // and a serial number or multiplier. The exchange is the serial, or 8000 plus the multiplier
    // number, which wins when both apply.
    if (nwords < 4 || nwords > 6)
      return;
    const int itu = trim(w[0]) == "TU;" ? 1 : 0;
    std::string bc;
    bool ok1 = false, ok2 = false;
    chkcall(w[itu], bc, ok1);
    chkcall(w[itu + 1], bc, ok2);
    if (!ok1 || !ok2)
      return;
    const std::string rpt3 = w[nwords - 2].substr(0, 3);
    // Signed reports belong to other forms.
    if (rpt3.find_first_of("-+") != std::string::npos)
      return;
    long long serial = 0;
    if (rpt3[0] == '5' && rpt3[1] >= '2' && rpt3[1] <= '9' && rpt3[2] == '9') {
      if (!read_int(w[nwords - 1], serial))
        serial = 0;
    }
    long long nexch = serial > 0 ? serial : 0;
    const int imult = multiplier_number(w[nwords - 1]);
    if (imult > 0)
      nexch = 8000 + imult;
    if (nexch == 0)
      return;
    i3 = 3;
    n3 = 0;
    std::string c1 = w[itu], c2 = w[itu + 1];
    pack28(c1, n28a, ntx);
    pack28(c2, n28b, ntx);
    const int ir = trim(w[itu + 2]) == "R" ? 1 : 0;
    long long r = 0;
    if (!read_int(w[itu + 2 + ir], r)) {
      i3 = -1;
      n3 = -1;
      return;
    }
    // Reports are mapped to 0..7. For example 579 gives (579-509)/10-2 = 5, and 529 gives 0.
    long long irpt = (r - 509) / 10 - 2;
    if (irpt < 0)
      irpt = 0;
    if (irpt > 7)
      irpt = 7;
    put_bits(c77, 1, 1, itu);
    put_bits(c77, 2, 28, n28a);
    put_bits(c77, 30, 28, n28b);
    put_bits(c77, 58, 1, ir);
    put_bits(c77, 59, 3, irpt);
    put_bits(c77, 62, 13, nexch);
    put_bits(c77, 75, 3, i3);
  }

  void pack77_5(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77, int ntx)
  {
    i3 = -1;
    n3 = -1;
    // Handles two bracketed calls, a six-digit report-and-serial from 520001 to 594095, and a
    // six-character grid. For example 570123 gives report code 5 and serial 123; serials above
    // 2047 are capped at 2047.
    if ((nwords != 4 && nwords != 5) || w[0][0] != '<' || w[1][0] != '<')
      return;
    long long x = 0;
    if (!read_int(w[nwords - 2], x) || x < 520001 || x > 594095)
      return;
    const std::string &g = w[nwords - 1];
    if (len_trim(g) < 6 || !is_grid6(g))
      return;
    i3 = 5;
    n3 = 0;
    txhash12(w[0], ntx);
    txhash12(w[1], ntx);
    // Only the first call goes as a 12-bit hash and only the second as a 22-bit hash; both are
    // first stored in the transmit tables.
    const int n12 = ihashcall(unbracketed(w[0]), 12);
    const int n22 = ihashcall(unbracketed(w[1]), 22);
    const int ir = trim(w[2]) == "R" ? 1 : 0;
    const long long irpt = x / 10000 - 52;
    long long iserial = x % 10000;
    if (iserial > 2047)
      iserial = 2047;
    const long long igrid6 = (g[0] - 'A') * 1036800LL + (g[1] - 'A') * 57600LL +
                             (g[2] - '0') * 5760LL + (g[3] - '0') * 576LL + (g[4] - 'A') * 24LL +
                             (g[5] - 'A');
    put_bits(c77, 1, 12, n12);
    put_bits(c77, 13, 22, n22);
    put_bits(c77, 35, 1, ir);
    put_bits(c77, 36, 3, irpt);
    put_bits(c77, 39, 11, iserial);
    put_bits(c77, 50, 25, igrid6);
    put_bits(c77, 75, 3, i3);
  }

  void pack77_06(int nwords, const std::string w[19], int &i3, int &n3, std::string &c77,
                 int i3_hint, int n3_hint, int ntx)
  {
    // Packs three n3=6 forms. The first is call, 4-character grid and power. The second is a
    // slashed call plus power. The third, used only on the hint 0/6, is a bracketed call with a
    // grid. tail zeroes the bits from `from` through 71 and writes n3 6 and i3 0.
    i3 = -1;
    n3 = -1;
    const int m1 = len_trim(w[0]);
    const int m2 = len_trim(w[1]);
    const int m3 = len_trim(w[2]);
    auto tail = [&](int from) {
      for (int i = from; i <= 71; ++i)
        c77[static_cast<std::size_t>(i - 1)] = '0';
      put_bits(c77, 72, 3, 6);
      put_bits(c77, 75, 3, 0);
    };

    if (nwords == 3) {
      if (m1 < 3 || m1 > 6 || m2 != 4 || !is_grid4(w[1]) || m3 < 1 || m3 > 2 || !all_digits(w[2]))
        return;
      i3 = 0;
      n3 = 6;
      std::string c1 = w[0];
      int n28 = 0;
      pack28(c1, n28, ntx);
      long long dbm = 0;
      read_int(w[2], dbm);
      put_bits(c77, 1, 28, n28);
      put_bits(c77, 29, 15, grid4_value(w[1]));
      put_bits(c77, 44, 5, power_code(dbm));
      // Indices 48 and 49 are bits 49 and 50. Bit 50 is 0 here and 1 in the slashed-call form,
      // which separates the two layouts.
      c77[48] = '0';
      c77[49] = '0';
      tail(51);
      return;
    }
    if (nwords != 2)
      return;

    if (m1 >= 5 && m1 <= 10 && m2 >= 1 && m2 <= 2) {
      const int islash = index(w[0], "/");
      // islash is the 1-based position of the slash. A slash as the first character or the last
      // character is refused.
      if (islash < 2 || islash == m1 || !all_digits(w[1]))
        return;
      const std::string after =
          w[0].substr(static_cast<std::size_t>(islash), static_cast<std::size_t>(m1 - islash));
      if (after.size() == 3 && !is_digit(after[2]))
        return;
      std::string bc;
      bool ok = false;
      chkcall(w[0], bc, ok);
      if (!ok)
        return;
      static const char a36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
      auto digit36 = [](char c) {
        const char *p = c ? std::strchr(a36, c) : nullptr;
        return p ? static_cast<int>(p - a36) : -1;
      };
      long long code = 0;
      // A prefix of up to three characters is read as base 36. For example "PJ4/K1ABC" gives
      // 25*1296 + 19*36 + 4 = 33088.
      if (islash <= 4) {
        for (int i = 0; i < islash - 1; ++i) {
          int d = digit36(w[0][static_cast<std::size_t>(i)]);
          if (d < 0)
            return;
          code = code * 36 + d;
        }
      } else {
        // Suffix codes are shifted up by 46656 (36^3), past every prefix code. A 3-character
        // suffix must end in a digit, which the check above ensures.
        int d[3] = {0, 0, 0};
        for (std::size_t i = 0; i < after.size() && i < 3; ++i)
          if ((d[i] = digit36(after[i])) < 0)
            return;
        if (after.size() == 1)
          code = d[0];
        else if (after.size() == 2)
          code = 36 * d[0] + d[1];
        else if (after.size() == 3)
          code = 360 * d[0] + 10 * d[1] + d[2];
        else
          return;  // a suffix of four or more characters has no code in this form
        code += 46656;
      }
      i3 = 0;
      n3 = 6;
      std::string c1 = fixed(bc, 13);
      int n28 = 0;
      pack28(c1, n28, ntx);
      long long dbm = 0;
      read_int(w[1], dbm);
      put_bits(c77, 1, 28, n28);
      put_bits(c77, 29, 16, code);
      put_bits(c77, 45, 5, power_code(dbm));
      c77[49] = '1';
      tail(51);
      return;
    }

    // In this form the subsquare letters count in base 25. A 4-character grid uses 624 in place of
    // the subsquare part.
    if (i3_hint == 0 && n3_hint == 6 && m2 <= 6 && m1 >= 5 && m1 <= 12 && index(w[0], "<") > 0 &&
        index(w[0], ">") > 0) {
      const std::string &g = w[1];
      long long igrid6;
      if (m2 == 6 && is_grid6(g)) {
        igrid6 = (g[0] - 'A') * 1125000LL + (g[1] - 'A') * 62500LL + (g[2] - '0') * 6250LL +
                 (g[3] - '0') * 625LL + (g[4] - 'A') * 25LL + (g[5] - 'A');
      } else if (m2 == 4 && is_grid4(g)) {
        igrid6 = (g[0] - 'A') * 1125000LL + (g[1] - 'A') * 62500LL + (g[2] - '0') * 6250LL +
                 (g[3] - '0') * 625LL + 624;
      } else {
        return;
      }
      i3 = 0;
      n3 = 6;
      std::string c1 = w[0];
      int n28 = 0;
      pack28(c1, n28, ntx);
      put_bits(c77, 1, 22, static_cast<long long>(n28) - NTOKENS);
      put_bits(c77, 23, 25, igrid6);
      put_bits(c77, 48, 3, 2);
      tail(51);
    }
  }

}  // namespace packjt77

bool stdmsg(const std::string &msg0)
{
  // True when pack77 chose any form with i3 or n3 above 0, so free text (0/0) counts as not
  // standard. ntx 0 keeps txhash12 from writing the transmit tables.
  int i3 = -1, n3 = -1;
  std::string c77;
  packjt77::pack77(msg0, i3, n3, c77, 0);
  return i3 > 0 || n3 > 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/ft8v2/packjt77_tables.h"
#include "lib/ft8v2/packjt77_text.h"

#include <cmath>
#include <cstdio>

using namespace packjt77::text;

namespace packjt77
{

  namespace
  {
    // Offset that separates hashed calls from other values of a 28-bit call field: unpack_standard
    // compares n28a minus this with the own 22-bit hash, and the third WSPR form adds it to a
    // 22-bit hash so that unpack28 can resolve it.
    constexpr int NTOKENS = 2063592;

    // Example: "K1ABC" becomes "<K1ABC>" with six blanks after it; the result is always 13
    // characters.
    std::string bracket13(const std::string &call)
    {
      return fixed("<" + trim(call) + ">", 13);
    }

    // A report in three characters with at least two digits: "-05", "+05", "231".
    std::string report3(int s)
    {
      // Negatives and values below 100 get a sign and two digits, so -5 gives "-05" and 7 gives
      // "+07"; from 100 up the number is printed bare.
      char buf[16];
      if (s < 0)
        std::snprintf(buf, sizeof buf, "-%02d", -s);
      else if (s < 100)
        std::snprintf(buf, sizeof buf, "+%02d", s);
      else
        std::snprintf(buf, sizeof buf, "%d", s);
      return buf;
    }

    // Narrows get_bits to int, which holds every width read through it here (at most 28); the
    // 58-bit field of type 4 uses get_bits directly.
    int bits(const std::string &c77, int pos, int width)
    {
      return static_cast<int>(get_bits(c77, pos, width));
    }

    // The first 71 bits carry the text, which unpacktext77 turns into 13 characters; an all-blank
    // result is a failed decode. Like every helper here, this only ever clears success, which
    // unpack77 sets to true first.
    void unpack_free_text(const std::string &c77, std::string &msg, bool &success)
    {
      std::string c13;
      unpacktext77(c77.substr(0, 71), c13);
      msg = adjustl(fixed(c13, 37));
      if (len_trim(msg) == 0)
        success = false;
    }

    // Prints the 71 bits as three 6-digit hex groups (23, 24 and 24 bits) and drops leading zeros.
    // For example, 0x12 in the first field with zeros elsewhere gives "12000000000000", and all
    // zeros give blanks. Telemetry is never counted as a good decode.
    void unpack_telemetry(const std::string &c77, std::string &msg, bool &success)
    {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%06X%06X%06X", bits(c77, 1, 23), bits(c77, 24, 24),
                    bits(c77, 48, 24));
      std::string hex(buf);
      std::size_t nz = hex.find_first_not_of('0');
      msg = fixed(nz == std::string::npos ? std::string() : hex.substr(nz), 37);
      success = false;
    }

    // Writes "/R" or "/P" at the first blank of a call (cut to 13 characters).
    void add_suffix(std::string &call, int at, bool portable)
    {
      // at is the 1-based position of the first blank, so the call before it is kept: "K1ABC" with
      // at 6 becomes "K1ABC/P" when portable.
      std::string s = call.substr(0, static_cast<std::size_t>(at - 1)) + (portable ? "/P" : "/R");
      call = fixed(s, 13);
    }

    // Layout: call a (28 bits), suffix flag a, call b (28 bits), suffix flag b, R flag, and a
    // 15-bit field that holds either a grid or a reply or report. Both call fields are kept in the
    // thread-local n28a and n28b.
    void unpack_standard(const std::string &c77, int nrx, int i3, std::string &msg, bool &success,
                         int slot)
    {
      Tables &t = tables();
      n28a = bits(c77, 1, 28);
      const int ipa = bits(c77, 29, 1);
      n28b = bits(c77, 30, 28);
      const int ipb = bits(c77, 58, 1);
      const int ir = bits(c77, 59, 1);
      const int igrid4 = bits(c77, 60, 15);

      std::string call_1, call_2;
      bool ok1 = true, ok2 = true;
      unpack28(n28a, call_1, ok1, slot);
      // When receiving, a call field equal to NTOKENS plus the own 22-bit hash is shown as the own
      // call in brackets and counts as decoded, whatever unpack28 returned.
      if (nrx == 1 && t.mycall13_set && n28a - NTOKENS == t.hashmy22) {
        call_1 = bracket13(t.mycall13);
        ok1 = true;
      }
      if (!ok1)
        success = false;
      unpack28(n28b, call_2, ok2, slot);
      if (!ok2)
        success = false;
      // Example: "CQ_DX" is shown as "CQ DX".
      if (starts(call_1, "CQ_"))
        call_1[2] = ' ';

      // Bracketed (hashed) calls are skipped, and so are texts whose first blank comes before
      // position 4. "CQ DX", with its blank at 3, gets no suffix and is not remembered.
      if (index(call_1, "<") == 0) {
        const int b = index(call_1, " ");
        if (b >= 4) {
          if (ipa == 1)
            add_suffix(call_1, b, i3 == 2);
          add_call_to_recent_calls(call_1, slot);
        }
      }
      if (index(call_2, "<") == 0) {
        const int b = index(call_2, " ");
        if (b >= 4) {
          if (ipb == 1)
            add_suffix(call_2, b, i3 == 2);
          add_call_to_recent_calls(call_2, slot);
          // For slots 1 to 24, the second call is noted as that slot's sender.
          if (slot >= 1 && slot <= 24)
            t.lastsender[slot - 1] = call_2;
        }
      }
      // A hashed call paired with a call that contains a slash is rejected.
      if ((call_1[0] == '<' && index(call_2, "/") > 0) ||
          (call_2[0] == '<' && index(call_1, "/") > 0))
        success = false;

      const std::string c1 = trim(call_1);
      const std::string c2 = trim(call_2);
      std::string text;
      // Values up to 32400 are grids; above that, k = igrid4 - 32400 selects a reply or a report.
      if (igrid4 <= 32400) {
        std::string grid4 = "    ";
        bool ok = false;
        to_grid4(igrid4, grid4, ok);
        if (!ok)
          success = false;
        text = ir == 0 ? c1 + " " + c2 + " " + grid4 : c1 + " " + c2 + " R " + grid4;
        msg = fixed(text, 37);
        // A CQ cannot carry R, and a hashed first call with a plain grid cannot address a call
        // ending in /R.
        if (starts(msg, "CQ ") && ir == 1)
          success = false;
        if (ir == 0 && call_1[0] == '<' && grid4 != "RR73" && c2.size() >= 2 &&
            c2.substr(c2.size() - 2) == "/R")
          success = false;
      } else {
        const int k = igrid4 - 32400;
        if (k == 1)
          text = c1 + " " + c2;
        else if (k == 2)
          text = c1 + " " + c2 + " RRR";
        else if (k == 3)
          text = c1 + " " + c2 + " RR73";
        else if (k == 4)
          text = c1 + " " + c2 + " 73";
        else {
          // Reports map from k as follows: k from 5 to 85 gives -30 to +50 (k 30 gives "-05"), and
          // k from 86 to 105 gives -50 to -31 through k - 136. Any k above 105 fails.
          int s = k - 35;
          if (s > 50)
            s = k - 136;
          if (k > 105)
            success = false;
          text = ir == 0 ? c1 + " " + c2 + " " + report3(s) : c1 + " " + c2 + " R" + report3(s);
        }
        msg = fixed(text, 37);
        // A CQ may only carry a grid or nothing (k 1).
        if (starts(msg, "CQ ") && k > 1)
          success = false;
      }
    }

    // The plausibility rules that a full call of type 4 has to pass.
    bool implausible_type4_call(const std::string &call)
    {
      // Rejects a call when any of these holds: it starts with two digits; it is 11 characters
      // long with a blank inside; its slash is at position 1, 2 or 11; its slash is at 10 and it
      // ends in a letter other than P; or its slash is absent or at position 5 or earlier and it
      // ends in a digit. The call must have at least two characters, as the padded 13-character
      // calls do.
      const int n = len_trim(call);
      if (is_digit(call[0]) && is_digit(call[1]))
        return true;
      const int islash = index(call, "/");
      const char last = n > 0 ? call[static_cast<std::size_t>(n - 1)] : ' ';
      if (n == 11 && call.substr(0, 11).find(' ') != std::string::npos)
        return true;
      if (islash == 1 || islash == 2 || islash == 11)
        return true;
      if (islash == 10 && is_upper(last) && last != 'P')
        return true;
      if ((islash == 0 || islash <= 5) && is_digit(last))
        return true;
      return false;
    }

    // Layout: a 12-bit hash, a 58-bit full call, a flip bit, a 2-bit reply code and a CQ bit. The
    // full call is read in base 38, with the last character least significant: 1 gives ten blanks
    // then "0", which adjustl turns into "0".
    void unpack_type4(const std::string &c77, int nrx, std::string &msg, bool &success, int slot)
    {
      static const char alphabet[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ/";
      Tables &t = tables();
      const int n12 = bits(c77, 1, 12);
      long long n58 = get_bits(c77, 13, 58);
      const int iflip = bits(c77, 71, 1);
      const int nrpt = bits(c77, 72, 2);
      const int icq = bits(c77, 74, 1);
      std::string c11(11, ' ');
      for (int i = 10; i >= 0; --i) {
        c11[static_cast<std::size_t>(i)] = alphabet[n58 % 38];
        n58 /= 38;
      }
      std::string hashtext;
      hash12(n12, hashtext, slot);
      const std::string full = fixed(adjustl(c11), 13);

      std::string call_1, call_2;
      if (iflip == 0) {
        call_1 = hashtext;
        call_2 = full;
        add_call_to_recent_calls(call_2, slot);
        if (slot >= 1 && slot <= 24) {
          if (len_trim(call_2) >= 3 && call_2[0] != '<')
            t.lastsender[slot - 1] = call_2;
          if (nrx == 1)
            t.lastfull[slot - 1] = call_2;
        }
        // When the hash is the own 12-bit hash, it shows the call last sent under that hash, if it
        // is non-blank, differs from the full call, is at most 600 behind nsecrun, and the full
        // call is not the DX call. Otherwise it shows the own call.
        if (nrx == 1 && t.mycall13_set && n12 == t.hashmy12) {
          const std::string &heard = t.sent12call[n12];
          const bool use_heard = (!t.dxcall13_set || call_2 != t.dxcall13) && len_trim(heard) > 0 &&
                                 heard != call_2 && t.nsecrun - t.sent12time[n12] <= 600;
          call_1 = bracket13(use_heard ? heard : t.mycall13);
        }
      } else {
        call_1 = full;
        call_2 = hashtext;
        add_call_to_recent_calls(call_1, slot);
        if (nrx == 1 && slot >= 1 && slot <= 24)
          t.lastfull[slot - 1] = call_1;
        // When transmitting, an own hash in the second place is shown as the own call.
        if (nrx == 0 && t.mycall13_set && n12 == t.hashmy12)
          call_2 = bracket13(t.mycall13);
      }

      std::string text;
      // With CQ set, only call_2 is shown, and it is the hashed text when iflip is 1. A CQ ending
      // in ">" is then rejected below.
      if (icq == 1) {
        text = "CQ " + trim(call_2);
      } else {
        text = trim(call_1) + " " + trim(call_2);
        if (nrpt == 1)
          text += " RRR";
        else if (nrpt == 2)
          text += " RR73";
        else if (nrpt == 3)
          text += " 73";
      }
      msg = fixed(text, 37);
      const int nm = len_trim(msg);
      const bool ends_bracket = nm > 0 && msg[static_cast<std::size_t>(nm - 1)] == '>';

      if (implausible_type4_call(call_2))
        success = false;
      if (!starts(msg, "CQ ") && implausible_type4_call(call_1))
        success = false;
      if (icq == 1 && ends_bracket)
        success = false;
      // A plain pair that ends in a bracketed call passes only if "/P " appears at positions 1 to
      // 7.
      if (icq == 0 && nrpt == 0 && ends_bracket) {
        const int p = index(msg, "/P ");
        if (p < 1 || p > 7)
          success = false;
      }
      // A long full call in second place must not start or end with a slash or hold a blank.
      if (iflip == 0 && icq == 0 && nrpt == 0 && len_trim(call_2) > 9) {
        const std::string c2 = trim(call_2);
        if (c2.front() == '/' || c2.back() == '/' || c2.find(' ') != std::string::npos)
          success = false;
      }
    }

    // The report is 2*code - 30, so code 12 gives "-06", 0 gives "-30" and 31 gives "+32". Call
    // fields of 0, 1 or 2 are rejected.
    void unpack_dxpedition(const std::string &c77, int nrx, std::string &msg, bool &success,
                           int slot)
    {
      Tables &t = tables();
      n28a = bits(c77, 1, 28);
      n28b = bits(c77, 29, 28);
      const int n10 = bits(c77, 57, 10);
      const int code = bits(c77, 67, 5);
      const std::string rpt = report3(2 * code - 30);
      std::string call_1, call_2, call_3;
      bool ok1 = true, ok2 = true;
      unpack28(n28a, call_1, ok1, slot);
      if (!ok1 || n28a <= 2)
        success = false;
      unpack28(n28b, call_2, ok2, slot);
      if (!ok2 || n28b <= 2)
        success = false;
      hash10(n10, call_3, slot);
      // When receiving, the hashed third call resolves to the DX call only when it matches
      // hashdx10. With a DX call set, a miss gives "<...>"; with none set, a match gives the
      // earlier DX call. When transmitting, the own hash gives the own call.
      if (nrx == 1) {
        if (t.dxcall13_set)
          call_3 = n10 == t.hashdx10 ? bracket13(t.dxcall13) : fixed("<...>", 13);
        else if (n10 == t.hashdx10)
          call_3 = bracket13(t.dxcall13_0);
      } else if (t.mycall13_set && n10 == t.hashmy10) {
        call_3 = bracket13(t.mycall13);
      }
      msg = fixed(trim(call_1) + " RR73; " + trim(call_2) + " " + trim(call_3) + " " + rpt, 37);
    }

    // An out-of-range section fails the decode and falls back to 1, so csec is never indexed
    // outside its range.
    void unpack_field_day(const std::string &c77, int n3, std::string &msg, bool &success, int slot)
    {
      n28a = bits(c77, 1, 28);
      n28b = bits(c77, 29, 28);
      const int ir = bits(c77, 57, 1);
      const int intx = bits(c77, 58, 4);
      const int nclass = bits(c77, 62, 3);
      int isec = bits(c77, 65, 7);
      if (isec < 1 || isec > nsections) {
        isec = 1;
        success = false;
      }
      std::string call_1, call_2;
      bool ok1 = true, ok2 = true;
      unpack28(n28a, call_1, ok1, slot);
      if (!ok1 || n28a <= 2)
        success = false;
      unpack28(n28b, call_2, ok2, slot);
      if (!ok2 || n28b <= 2)
        success = false;
      // The count is 1 to 16 for n3 3 and 17 to 32 for n3 4, and the class is A to H. For example,
      // n3 3 with intx 2 and nclass 0 gives "3A".
      const int count = n3 == 3 ? intx + 1 : intx + 17;
      const std::string exch = std::to_string(count) + static_cast<char>('A' + nclass);
      const std::string sec = csec[isec - 1];
      const std::string mid = ir == 1 ? " R " : " ";
      msg = fixed(trim(call_1) + " " + trim(call_2) + mid + exch + " " + sec, 37);
    }

    void unpack_rtty(const std::string &c77, std::string &msg, bool &success, int slot)
    {
      const int itu = bits(c77, 1, 1);
      n28a = bits(c77, 2, 28);
      n28b = bits(c77, 30, 28);
      const int ir = bits(c77, 58, 1);
      const int irpt = bits(c77, 59, 3);
      const int nexch = bits(c77, 62, 13);
      // irpt 0 to 7 gives reports 529 to 599.
      const std::string rpt = "5" + std::to_string(irpt + 2) + "9";
      std::string call_1, call_2;
      bool ok = true;
      unpack28(n28a, call_1, ok, slot);
      unpack28(n28b, call_2, ok, slot);
      std::string exch;
      // 1 to 7999 is a 4-digit serial; 8001 to 8065 picks a multiplier; any other value leaves the
      // exchange blank.
      if (nexch >= 1 && nexch <= 7999) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04d", nexch);
        exch = buf;
      } else if (nexch >= 8001 && nexch <= 8000 + nmults) {
        exch = cmult[nexch - 8001];
      }
      std::string text = itu == 1 ? "TU; " : "";
      text += trim(call_1) + " " + trim(call_2) + " ";
      if (ir == 1)
        text += "R ";
      text += rpt + " " + exch;
      msg = fixed(trim(text), 37);
      // These exchanges never count as good decodes, so they are never sent.
      success = false;
    }

    void unpack_eu_vhf(const std::string &c77, std::string &msg, bool &success, int slot)
    {
      const Tables &t = tables();
      const int n12 = bits(c77, 1, 12);
      const int n22 = bits(c77, 13, 22);
      const int ir = bits(c77, 35, 1);
      const int irpt = bits(c77, 36, 3);
      const int iserial = bits(c77, 39, 11);
      const int igrid6 = bits(c77, 50, 25);
      // Grids above this value are rejected with a blank message.
      if (igrid6 > 18662399) {
        msg.assign(37, ' ');
        success = false;
        return;
      }
      std::string call_1, call_2;
      hash12(n12, call_1, slot);
      // Only an own call that was entered can stand behind the hash: with none,
      // hashmy12 is 0 and would turn every call hashing to 0 into "<>".
      if (t.mycall13_set && n12 == t.hashmy12)
        call_1 = bracket13(t.mycall13);
      hash22(n22, call_2, slot);
      char exch[16];
      // The report is irpt + 52 (52 to 59) followed by the 4-digit serial: irpt 7 with serial 12
      // gives "590012".
      std::snprintf(exch, sizeof exch, "%2d%04d", irpt + 52, iserial);
      std::string grid6 = "      ";
      bool ok = false;
      to_grid6(igrid6, grid6, ok);
      const std::string mid = ir == 1 ? " R " : " ";
      msg = fixed(trim(call_1) + " " + trim(call_2) + mid + exch + " " + grid6, 37);
    }

    void unpack_wspr(const std::string &c77, std::string &msg, bool &success, int slot)
    {
      std::string call;
      bool ok = true;
      // The form is chosen by the bits at 1-based positions 50 and then 49.
      if (c77[49] == '1') {
        // Second form: a compound call with its power.
        const int n28 = bits(c77, 1, 28);
        const int code = bits(c77, 29, 16);
        const int p = bits(c77, 45, 5);
        unpack28(n28, call, ok, slot);
        if (!ok)
          success = false;
        // The power is p*10/3 rounded, so p 10 gives 33 and p 3 gives 10.
        const std::string pwr = std::to_string(std::lround(static_cast<float>(p) * 10.0f / 3.0f));
        static const char a36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::string combined;
        // Codes below 36^3 are a base-36 prefix of up to three characters placed before the slash.
        // Higher codes are suffixes: one or two base-36 characters, or two base-36 characters and
        // a digit (1300 gives "3M0").
        if (code <= 46655) {
          std::string prefix;
          int c = code;
          do {
            prefix.insert(prefix.begin(), a36[c % 36]);
            c /= 36;
          } while (c > 0);
          combined = prefix + "/" + trim(call);
        } else {
          const int n = code - 46656;
          std::string suffix;
          if (n <= 35)
            suffix = std::string(1, a36[n]);
          else if (n <= 1295)
            suffix = {a36[n / 36], a36[n % 36]};
          else if (n <= 12959)
            suffix = {a36[n / 360], a36[(n / 10) % 36], a36[n % 10]};
          else {
            msg.assign(37, ' ');
            success = false;
            return;
          }
          combined = trim(call) + "/" + suffix;
        }
        msg = fixed(combined + " " + pwr, 37);
        save_hash_call(fixed(combined, 13), slot);
      } else if (c77[48] == '1') {
        // Third form: a hashed call with a 6-character locator.
        const int n22 = bits(c77, 1, 22);
        const int igrid6 = bits(c77, 23, 25);
        // The 22-bit hash is offset by NTOKENS so that unpack28 resolves it as a hashed call.
        unpack28(NTOKENS + n22, call, ok, slot);
        if (!ok)
          success = false;
        std::string grid6 = "      ";
        bool gok = false;
        to_grid(igrid6, grid6, gok);
        if (!gok)
          success = false;
        msg = fixed(trim(call) + " " + grid6, 37);
      } else {
        const int n28 = bits(c77, 1, 28);
        const int igrid4 = bits(c77, 29, 15);
        const int p = bits(c77, 44, 5);
        unpack28(n28, call, ok, slot);
        if (!ok)
          success = false;
        std::string grid4 = "    ";
        bool gok = false;
        to_grid4(igrid4, grid4, gok);
        if (!gok)
          success = false;
        const std::string pwr = std::to_string(std::lround(static_cast<float>(p) * 10.0f / 3.0f));
        // The grid is left out when it does not decode, and the call is stored for hashing only if
        // everything decoded.
        msg = fixed(trim(call) + (gok ? " " + grid4 : std::string()) + " " + pwr, 37);
        if (success)
          save_hash_call(call, slot);
      }
    }
  }

  void unpack77(const std::string &c77, int nrx, std::string &msg, bool &success, int slot)
  {
    // Recursive, so the same thread may take the lock again while holding it.
    std::lock_guard<std::recursive_mutex> lock(table_mutex());
    success = true;
    // Bits from the air may be anything: check length and alphabet before any
    // field is read.
    bool valid = c77.size() == 77;
    for (std::size_t i = 0; valid && i < 77; ++i)
      valid = c77[i] == '0' || c77[i] == '1';
    if (!valid) {
      msg = fixed("failed unpack", 37);
      success = false;
      return;
    }
    Tables &t = tables();
    // For slots 1 to 24, each received message first blanks its slot's notes, so a message that
    // sets none of them leaves no stale values from the one before.
    if (nrx == 1 && slot >= 1 && slot <= 24) {
      t.lastfull[slot - 1].assign(13, ' ');
      t.lastsender[slot - 1].assign(13, ' ');
      t.remhit[slot - 1].assign(13, ' ');
    }
    // The 3-bit type i3 sits at positions 75 to 77; for type 0 the subtype n3 at positions 72 to
    // 74 selects the form.
    const int n3 = bits(c77, 72, 3);
    const int i3 = bits(c77, 75, 3);
    msg.assign(37, ' ');

    if (i3 == 0) {
      switch (n3) {
      case 0:
        unpack_free_text(c77, msg, success);
        break;
      case 1:
        unpack_dxpedition(c77, nrx, msg, success, slot);
        break;
      case 3:
      case 4:
        unpack_field_day(c77, n3, msg, success, slot);
        break;
      case 5:
        unpack_telemetry(c77, msg, success);
        break;
      case 6:
        unpack_wspr(c77, msg, success, slot);
        break;
      default:
        success = false;
        break;
      }
    } else if (i3 == 1 || i3 == 2) {
      unpack_standard(c77, nrx, i3, msg, success, slot);
    } else if (i3 == 3) {
      unpack_rtty(c77, msg, success, slot);
    } else if (i3 == 4) {
      unpack_type4(c77, nrx, msg, success, slot);
    } else if (i3 == 5) {
      unpack_eu_vhf(c77, msg, success, slot);
    } else {
      success = false;
    }
    // A CQ to a hashed call is never a good decode, whatever the type.
    if (starts(msg, "CQ <"))
      success = false;
  }

}  // namespace packjt77

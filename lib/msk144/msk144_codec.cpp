// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/msk144/msk144_codec.h"

#include <cctype>
#include <mutex>

#include "lib/ft8v2/crc.h"
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_text.h"
#include "lib/jt/nhash.h"

using packjt77::text::fixed;

namespace msk144
{
  // Sync pattern written at frame bits 0..7 and 56..63 of every 144-bit frame.
  const std::array<std::uint8_t, 8> s8 = {0, 1, 1, 1, 0, 0, 1, 0};
  // Sync pattern placed ahead of the 32 codeword bits of a 40-bit short frame.
  const std::array<std::uint8_t, 8> s8r = {1, 0, 1, 1, 0, 0, 0, 1};
  // Scatter order, 1-based: encode_msk40 puts its bit i at codeword position bitorder40[i] - 1.
  const std::array<int, 32> bitorder40 = {5,  2,  3,  4,  1,  9,  7,  11, 14, 29, 21,
                                          24, 18, 16, 28, 26, 17, 13, 19, 20, 8,  22,
                                          23, 12, 25, 6,  27, 15, 10, 30, 31, 32};
  // The 16 short-frame reports; a report's index here becomes the low four bits of the 16-bit
  // short message word.
  const std::array<const char *, 16> rpt = {"-03 ", "+00 ", "+03 ", "+06 ", "+10 ", "+13 ",
                                            "+16 ", "R-03", "R+00", "R+03", "R+06", "R+10",
                                            "R+13", "R+16", "RRR ", "73  "};

  namespace
  {
    // Rows of the LDPC(128,90) generator: 23 hex digits, columns 1..92 most
    // significant bit first; columns 91 and 92 are padding.
    const char *const gen_hex[38] = {
        "a08ea80879050a5e94da994", "59f3b48040ca089c81ee880", "e4070262802e31b7b17d3dc",
        "95cbcbaf032dc3d960bacc8", "c4d79b5dcc21161a254ffbc", "93fde9cdbf2622a70868424",
        "e73b888bb1b01167379ba28", "45a0d0a0f39a7ad2439949c", "759acef19444bcad79c4964",
        "71eb4dddf4f5ed9e2ea17e0", "80f0ad76fb247d6b4ca8d38", "184fff3aa1b82dc66640104",
        "ca4e320bb382ed14cbb1094", "52514447b90e25b9e459e28", "dd10c1666e071956bd0df38",
        "99c332a0b792a2da8ef1ba8", "7bd9f688e7ed402e231aaac", "00fcad76eb647d6a0ca8c38",
        "6ac8d0499c43b02eed78d70", "2c2c764baf795b4788db010", "0e907bf9e280d2624823dd0",
        "b857a6e315afd8c1c925e64", "8deb58e22d73a141cae3778", "22d3cb80d92d6ac132dfe08",
        "754763877b28c187746855c", "1d1bb7cf6953732e04ebca4", "2c65e0ea4466ab9f5e1deec",
        "6dc530ca37fc916d1f84870", "49bccbbee152355be7ac984", "e8387f3f4367cf45a150448",
        "8ce25e03d67d51091c81884", "b798012ffa40a93852752c8", "2e43307933adfca37adc3c8",
        "ca06e0a42ca1ec782d6c06c", "c02b762927556a7039e638c", "4a3e9b7d08b6807f8619fac",
        "45e8030f68997bb68544424", "7e79362c16773efc6482e30"};

    // Rows of the 16 by 16 short-code generator, with column 0 in the most significant bit.
    const std::uint16_t gen40_words[16] = {0x4428, 0x5a6b, 0x1b04, 0x2c12, 0x60c4, 0x1071,
                                           0xbe6a, 0x36dd, 0xc580, 0xad9a, 0xeca2, 0x7843,
                                           0x332e, 0xa685, 0x5906, 0x1efe};

    // Expects lower-case hex digits only, as gen_hex uses.
    int hex_value(char c)
    {
      return c <= '9' ? c - '0' : c - 'a' + 10;
    }

    // Built once for the process; encode_msk40 runs on two threads, so the
    // tables come from function statics (initialised exactly once).
    struct Generators
    {
      bool g128[38][90];
      bool g40[16][16];
      Generators()
      {
        // Column j comes from hex digit j / 4, bit 3 - j % 4, so column 5 is bit 2 of digit 1;
        // only 90 columns are read, so the padding is never used.
        for (int i = 0; i < 38; ++i)
          for (int j = 0; j < 90; ++j)
            g128[i][j] = (hex_value(gen_hex[i][j / 4]) >> (3 - j % 4)) & 1;
        for (int i = 0; i < 16; ++i)
          for (int k = 0; k < 16; ++k)
            g40[i][k] = (gen40_words[i] >> (15 - k)) & 1;
      }
    };

    const Generators &generators()
    {
      // A function-local static is constructed once, even when two threads arrive first together.
      static const Generators g;
      return g;
    }

    std::mutex &genmsk_mutex()
    {
      // genmsk_128_90 holds this lock for its whole run, including the genmsk40 and pack77 work it
      // calls.
      static std::mutex m;
      return m;
    }

    // Free-format integer of a test-tone request; false when there is none.
    bool read_free_int(const std::string &s, int &value)
    {
      // Accepts leading blanks, an optional sign and at least one digit, ended by the string's
      // end, a blank, a comma or a slash: " 1500" gives 1500, while "15x" and an all-blank field
      // give false. The caller passes four characters, so v stays small.
      std::size_t i = s.find_first_not_of(' ');
      if (i == std::string::npos)
        return false;
      bool neg = false;
      if (s[i] == '+' || s[i] == '-') {
        neg = s[i] == '-';
        ++i;
      }
      std::size_t digits = 0;
      long v = 0;
      for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++digits)
        v = v * 10 + (s[i] - '0');
      if (digits == 0 || (i < s.size() && s[i] != ' ' && s[i] != ',' && s[i] != '/'))
        return false;
      value = static_cast<int>(neg ? -v : v);
      return true;
    }
  }

  bool gen128(int row, int col)
  {
    return generators().g128[row][col];
  }

  bool gen40(int row, int col)
  {
    return generators().g40[row][col];
  }
}

using namespace msk144;

void msk_bits_to_tones(const std::uint8_t *bits, int n, int *tones)
{
  for (int k = 0; k < n; ++k) {
    // The frame is cyclic, so the last tone pairs the last bit with bit 0. Bits 0 then 1 give tone
    // 1 at k 0; bits 1 then 1 give x 0, inverted to tone 1 at k 1.
    const int x = bits[k] ^ bits[(k + 1) % n];
    // Positions are 1-based on the air: odd positions are k even here.
    tones[k] = (k % 2 == 0) ? x : 1 - x;
  }
}

int msk40_pair_hash(const std::string &text37)
{
  int h = 0;
  const std::string t = fixed(text37, 37);
  hash(t.data(), 37, h);
  // Twelve bits leave room for the 4-bit report index: 16 * 4095 + 15 = 65535, the largest 16-bit
  // word.
  return h & 4095;
}

void encode_128_90(const std::uint8_t *message77, std::uint8_t *codeword128)
{
  // The CRC covers the 77 bits packed most significant first into 12 bytes, with the last 19 bits
  // zero.
  unsigned char bytes[12] = {};
  for (int i = 0; i < 77; ++i)
    if (message77[i])
      bytes[i / 8] |= static_cast<unsigned char>(0x80 >> (i % 8));
  const int crc = crc13(bytes, 12);
  std::uint8_t sys[90];
  for (int i = 0; i < 77; ++i)
    sys[i] = message77[i] ? 1 : 0;
  // The code is systematic: bits 0..76 are the message and 77..89 the 13-bit CRC, high bit first.
  // Each of the 38 parity bits is the modulo-2 sum of a generator row times these 90 bits.
  for (int i = 0; i < 13; ++i)
    sys[77 + i] = (crc >> (12 - i)) & 1;
  for (int i = 0; i < 90; ++i)
    codeword128[i] = sys[i];
  for (int r = 0; r < 38; ++r) {
    int sum = 0;
    for (int j = 0; j < 90; ++j)
      sum += gen128(r, j) & sys[j];
    codeword128[90 + r] = static_cast<std::uint8_t>(sum & 1);
  }
}

void encode_msk40(const std::uint8_t *message16, std::uint8_t *codeword32)
{
  std::uint8_t work[32];
  // Bits 0..15 are parities, each generator row i times the message modulo 2, and bits 16..31 are
  // the message itself; only the low bit of each input counts.
  for (int i = 0; i < 16; ++i) {
    int sum = 0;
    for (int k = 0; k < 16; ++k)
      sum += (message16[k] & 1) & gen40(i, k);
    work[i] = static_cast<std::uint8_t>(sum & 1);
    work[16 + i] = message16[i] & 1;
  }
  for (int i = 0; i < 32; ++i)
    codeword32[bitorder40[i] - 1] = work[i];
}

void fmtmsg37(std::string &msg, int &nlast)
{
  // The text is cut or padded to 37 and upper-cased, and nlast is set to its trimmed length (37
  // when blank). Each pass removes one blank of the first doubled blank within nlast and appends a
  // blank at the end, so the length stays 37; "CQ  AB" becomes "CQ AB" and nlast drops from 6 to
  // 5.
  msg = fixed(msg, 37);
  for (char &c : msg)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  nlast = packjt77::text::len_trim(msg);
  if (nlast == 0)
    nlast = 37;
  for (int pass = 0; pass < 37; ++pass) {
    const std::size_t p = msg.substr(0, static_cast<std::size_t>(nlast)).find("  ");
    if (p == std::string::npos)
      break;
    msg.erase(p, 1);
    msg.push_back(' ');
    --nlast;
  }
}

void genmsk40(std::string &msg, std::string &msgsent, int nchk, int *tones, int &mtype)
{
  // These are set first so that every early return leaves mtype_bad, zero tones and the
  // bad-message text.
  mtype = mtype_bad;
  msgsent = fixed("*** bad message ***", 37);
  for (int k = 0; k < tone_count; ++k)
    tones[k] = 0;
  msg = fixed(msg, 37);
  // The report sits after the ">" as the message was given, before blanks
  // are collapsed.
  const int i = packjt77::text::index(msg, ">");
  if (i <= 8)
    return;
  int nlast = 0;
  fmtmsg37(msg, nlast);
  const std::string report = fixed(msg.size() > static_cast<std::size_t>(i + 1)
                                       ? msg.substr(static_cast<std::size_t>(i + 1), 4)
                                       : std::string(),
                                   4);
  int index = -1;
  // A report that matches none of the 16 rpt entries leaves the bad result.
  for (int r = 0; r < 16; ++r)
    if (report == rpt[static_cast<std::size_t>(r)])
      index = r;
  if (index < 0)
    return;
  int word = 0;
  // An nchk above 9999 supplies the word directly, as nchk - 10000 cut to 16 bits (10005 gives 5).
  // Otherwise the word is the report index plus 16 times the pair hash; for example, R+00 (index
  // 8) with hash 100 gives 1608.
  if (nchk > 9999) {
    word = (nchk - 10000) & 0xFFFF;
  } else {
    word = index + 16 * msk40_pair_hash(msg.substr(1, static_cast<std::size_t>(i - 2)));
  }
  std::uint8_t mbits[16];
  // Bit k of the word goes to mbits[k], least significant first.
  for (int k = 0; k < 16; ++k)
    mbits[k] = static_cast<std::uint8_t>((word >> k) & 1);
  std::uint8_t frame[40];
  // 8 sync bits plus 32 codeword bits make the 40-bit frame; tones from 40 on are then set to 1.
  for (int k = 0; k < 8; ++k)
    frame[k] = s8r[static_cast<std::size_t>(k)];
  encode_msk40(mbits, frame + 8);
  msk_bits_to_tones(frame, 40, tones);
  for (int k = 40; k < tone_count; ++k)
    tones[k] = 1;
  mtype = mtype_short;
  msgsent = msg;
}

bool msk144::receivable(int i3, int n3)
{
  // True for i3 0 only when n3 is 0, 2 or 5, true for i3 1, 2, 4 and 5 with any n3, and false
  // otherwise.
  return (i3 == 0 && (n3 == 0 || n3 == 2 || n3 == 5)) || i3 == 1 || i3 == 2 || i3 == 4 || i3 == 5;
}

void genmsk_128_90(const std::string &msg0, int nchk, std::string &msgsent, int *tones, int &mtype)
{
  std::lock_guard<std::mutex> lock(genmsk_mutex());
  mtype = mtype_standard;
  std::string msg = fixed(msg0, 37);
  // A leading '@' requests a test tone: tones[0] gets the frequency read from the next four
  // characters ("@1500" gives 1500, and no integer gives 1000), msgsent gets the padded text, and
  // no other tone is written.
  if (msg[0] == '@') {
    int f = 1000;
    if (!read_free_int(msg.substr(1, 4), f))
      f = 1000;
    tones[0] = f;
    msgsent = msg;
    return;
  }
  const std::size_t nul = msg.find('\0');
  // Everything from the first NUL on becomes blanks, so the text keeps its 37 characters.
  if (nul != std::string::npos)
    msg.replace(nul, std::string::npos, 37 - nul, ' ');
  msg = packjt77::text::adjustl(msg);

  const int gt = packjt77::text::index(msg, ">");
  // A text that starts with '<' and has a blank before its '>' goes out as a short frame;
  // tones[40] = -40 then marks it, unless genmsk40 left a negative mtype.
  if (msg[0] == '<' && gt > 0 &&
      msg.substr(0, static_cast<std::size_t>(gt)).find(' ') != std::string::npos) {
    genmsk40(msg, msgsent, nchk, tones, mtype);
    if (mtype >= 0)
      tones[40] = -40;
    return;
  }

  int i3 = -1;
  int n3 = -1;
  std::string c77;
  packjt77::pack77(msg, i3, n3, c77, 1);
  bool ok = false;
  // msgsent is what the 77 bits unpack to; with nchk 1 the function stops here and the tones are
  // not written.
  packjt77::unpack77(c77, 0, msgsent, ok, 26);
  if (nchk == 1)
    return;
  std::uint8_t mbits[77];
  for (int i = 0; i < 77; ++i)
    mbits[i] = c77[static_cast<std::size_t>(i)] == '1' ? 1 : 0;
  std::uint8_t frame[144];
  // Layout of the 144-bit frame: sync at 0..7, codeword bits 0..47 at 8..55, sync at 56..63, and
  // codeword bits 48..127 at 64..143.
  for (int k = 0; k < 8; ++k) {
    frame[k] = s8[static_cast<std::size_t>(k)];
    frame[56 + k] = s8[static_cast<std::size_t>(k)];
  }
  std::uint8_t cw[128];
  encode_128_90(mbits, cw);
  for (int k = 0; k < 48; ++k)
    frame[8 + k] = cw[k];
  for (int k = 0; k < 80; ++k)
    frame[64 + k] = cw[48 + k];
  msk_bits_to_tones(frame, 144, tones);
}

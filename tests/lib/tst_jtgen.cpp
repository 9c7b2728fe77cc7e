// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/encode232.h"
#include "lib/jt/gen65.h"
#include "lib/jt/gen9.h"
#include "lib/jt/packjt.h"
#include "lib/jt/rs.h"
#include "tests/support/text.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace test_support;

namespace
{

  // Symbol positions, counted from 1, among the 85 symbols of gen9 output that must hold tone 0;
  // the other 69 positions carry data, which is why the loop below expects k to end at 69.
  const int jt9_sync_positions[16] = {1, 2, 5, 10, 16, 23, 33, 35, 51, 52, 55, 60, 66, 73, 83, 85};
  // The sync positions where gen10 must emit tone 1 instead of 0. The test reads this table only
  // at positions already found in jt9_sync_positions, so every entry has to appear there too.
  const int t10_tone1_positions[8] = {2, 10, 23, 35, 51, 55, 66, 83};

  bool is_jt9_sync(int pos)
  {
    return std::find(std::begin(jt9_sync_positions), std::end(jt9_sync_positions), pos) !=
           std::end(jt9_sync_positions);
  }

}

class TestJtGen : public QObject
{
  Q_OBJECT

private slots:
  void jt65_data() { messages_data(); }
  void jt9_and_t10_data() { messages_data(); }

private:
  // Rows shared by jt65 and jt9_and_t10. The prefix call, free text and leading blanks each take a
  // different packing path, and the blanks also show that trimming the input changes nothing.
  static void messages_data()
  {
    QTest::addColumn<QString>("msg");
    QTest::newRow("CQ") << "CQ Q1ABC FN42";
    QTest::newRow("report") << "Q1ABC Q2XYZ -15";
    QTest::newRow("prefix") << "PJ2/Q1ABC Q2XYZ FN42";
    QTest::newRow("free text") << "HELLO WORLD 1234";
    QTest::newRow("leading blanks") << "   Q1ABC Q2XYZ 73";
  }

private slots:
  // JT65: sync tone exactly where the pattern says, data tones 2..65
  // elsewhere, and the data tones lead back (Gray code, interleaver,
  // Reed-Solomon) to the message the echo shows.
  void jt65()
  {
    QFETCH(QString, msg);
    // The pattern has 126 flags, and 63 of them are '1' sync positions. That leaves exactly 63
    // data symbols, the length of the Reed-Solomon codeword rebuilt below.
    QCOMPARE(int(std::count(jt65::prc, jt65::prc + 126, '1')), 63);
    const char first[] = {jt65::prc[0], jt65::prc[1], jt65::prc[2], jt65::prc[3], jt65::prc[4]};
    QCOMPARE(QByteArray(first, 5), QByteArray("10011"));
    QCOMPARE(QByteArray(jt65::prc + 120, 6), QByteArray("111111"));

    int itone[164];
    // -7 marks every entry gen65 must not write; itone[126] still holding it shows the output
    // stops after 126 tones.
    std::fill(itone, itone + 164, -7);
    std::string echo;
    int itype = 0;
    gen65(msg.toStdString(), 0, echo, itone, itype);
    int sent[63], k = 0;
    for (int j = 0; j < 126; ++j) {
      if (jt65::prc[j] == '1') {
        QCOMPARE(itone[j], 0);
      } else {
        QVERIFY(itone[j] >= 2 && itone[j] <= 65);
        // Data tones 2..65 map back to symbols 0..63 by subtracting 2.
        sent[k++] = itone[j] - 2;
      }
    }
    QCOMPARE(itone[126], -7);
    // Each encoding stage is undone in reverse order: Gray code first, then the interleaver, then
    // the Reed-Solomon decode. An argument of -1 selects the inverse direction.
    graycode65(sent, 63, -1);
    interleave63(sent, -1);
    int dat[12], nerr = -5;
    // nerr starts at -5, so reading 0 afterwards shows rs_decode wrote it and that the symbols
    // needed no correction.
    rs_decode(sent, nullptr, 0, dat, nerr);
    QCOMPARE(nerr, 0);
    QCOMPARE(packjt::unpackmsg(dat), echo);

    std::string echo2;
    int itype2 = 0;
    // A trimmed copy with check flag 1 must give the same echo and type, so leading blanks never
    // change what is sent.
    gen65(msg.trimmed().toStdString(), 1, echo2, itone, itype2);
    QCOMPARE(echo2, echo);
    QCOMPARE(itype2, itype);
  }

  void check_flag_leaves_tones()
  {
    int itone[164];
    std::fill(itone, itone + 164, -7);
    std::string echo;
    int itype = 0;
    // With check flag 1, all three generators only fill echo and itype. The final all_of shows
    // that not one of the three calls touched itone.
    gen65("TNX 73 GL", 1, echo, itone, itype);
    QCOMPARE(QString::fromStdString(echo), padded("TNX 73 GL"));
    QCOMPARE(itype, 6);
    gen9("TNX 73 GL", 1, echo, itone, itype);
    gen10("CQ Q1ABC FN42", 1, echo, itone, itype);
    QCOMPARE(itype, 1);
    QVERIFY(std::all_of(itone, itone + 164, [](int t) { return t == -7; }));
  }

  void nul_ends_the_message()
  {
    // The length 19 covers the 14 message characters, the NUL and "JUNK". Passing the length keeps
    // the NUL inside the string, so gen9 itself has to stop there.
    std::string with_nul("Q1ABC Q2XYZ 73\0JUNK", 19), echo1, echo2;
    int itone[164], t1 = 0, t2 = 0;
    gen9(with_nul, 1, echo1, itone, t1);
    gen9("Q1ABC Q2XYZ 73", 1, echo2, itone, t2);
    QCOMPARE(echo1, echo2);
    // Leading blanks are dropped, an inner tab is kept, and the result is padded to 22 characters.
    QCOMPARE(QString::fromStdString(jt_message_copy("  AB\tC")),
             QString("AB\tC").leftJustified(22));
  }

  void test_tone_data()
  {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<int>("freq");
    // A leading '@' asks for a test tone at the frequency written after it. When no number follows
    // ('@' alone, only blanks, or letters), 1000 is expected, and a blank before the digits is
    // accepted.
    QTest::newRow("@1500") << "@1500" << 1500;
    QTest::newRow("@ alone") << "@" << 1000;
    QTest::newRow("@ and blanks") << "@                     " << 1000;
    QTest::newRow("@ and letters") << "@ABC" << 1000;
    QTest::newRow("@ 700") << "@ 700" << 700;
  }
  void test_tone()
  {
    QFETCH(QString, msg);
    QFETCH(int, freq);
    // All three generators must behave alike here: only itone[0] receives the frequency, and echo
    // and itype keep their values even though the check flag is 0.
    for (auto gen : {&gen65, &gen9, &gen10}) {
      int itone[164];
      std::fill(itone, itone + 164, -7);
      std::string echo = "unchanged";
      int itype = 42;
      gen(msg.toStdString(), 0, echo, itone, itype);
      QCOMPARE(itone[0], freq);
      QCOMPARE(itone[1], -7);
      QCOMPARE(echo, std::string("unchanged"));
      QCOMPARE(itype, 42);
    }
  }

  void jt9_and_t10()
  {
    QFETCH(QString, msg);
    int t9[164], t10[164];
    std::fill(t9, t9 + 164, -7);
    std::fill(t10, t10 + 164, -7);
    std::string e9, e10;
    int ty9 = 0, ty10 = 0;
    // gen9 and gen10 must agree on echo and type; the loop below shows how their tone numbering
    // differs.
    gen9(msg.toStdString(), 0, e9, t9, ty9);
    gen10(msg.toStdString(), 0, e10, t10, ty10);
    QCOMPARE(e9, e10);
    QCOMPARE(ty9, ty10);
    QCOMPARE(t9[85], -7);
    QCOMPARE(t10[85], -7);
    int gray[69], k = 0;
    // Positions count from 1 to match jt9_sync_positions, so the tone arrays are read at pos - 1.
    for (int pos = 1; pos <= 85; ++pos) {
      const int a = t9[pos - 1], b = t10[pos - 1];
      if (is_jt9_sync(pos)) {
        QCOMPARE(a, 0);
        const bool tone1 = std::find(std::begin(t10_tone1_positions), std::end(t10_tone1_positions),
                                     pos) != std::end(t10_tone1_positions);
        QCOMPARE(b, tone1 ? 1 : 0);
      } else {
        QVERIFY(a >= 1 && a <= 8);
        // A gen10 data tone is the gen9 tone plus one. The gen9 tones 1..8 become Gray values
        // 0..7, three bits each.
        QCOMPARE(b, a + 1);
        gray[k++] = a - 1;
      }
    }
    QCOMPARE(k, 69);

    // The data symbols are the interleaved convolutional code of the payload.
    int symbols[69];
    graycode(gray, 69, -1, symbols);
    std::int8_t scrambled[207], bits[207];
    // 69 symbols of 3 bits give 207 bits. The last bit must be 0, and only the first 206 are
    // compared with the encoder's 206 output bits.
    packjt::unpackbits(symbols, 69, 3, scrambled);
    QCOMPARE(int(scrambled[206]), 0);
    // Direction 0 restores the order, the inverse of direction 1 (see permutations_restore).
    interleave9(scrambled, 0, bits);
    int dat[12], itype = 0;
    packjt::packmsg(std::string(msg.trimmed().toStdString()), dat, itype);
    std::uint8_t bytes[13];
    entail(dat, bytes);
    std::int8_t expect[206];
    // The impulse test below shows two output bits per input step, so 206 output bits come from
    // 103 input bits of the 13 bytes.
    encode232(bytes, 206, expect);
    QVERIFY(std::equal(bits, bits + 206, expect));
  }

  // Impulse response of the encoder: a single 1 followed by zeros gives the
  // two generator polynomials, lowest bit first, one bit of each per step.
  void encode232_first_bits()
  {
    std::uint8_t zeros[13] = {};
    std::int8_t out[206];
    encode232(zeros, 206, out);
    // An all-zero input gives only zeros, so the encoder starts from a cleared state.
    QVERIFY(std::all_of(out, out + 206, [](std::int8_t b) { return b == 0; }));

    // 0x80 sets only the bit read at the first step, which gives 1, 1 there, so what follows is
    // the impulse response.
    std::uint8_t one[13] = {0x80};
    encode232(one, 206, out);
    QCOMPARE(int(out[0]), 1);
    QCOMPARE(int(out[1]), 1);
    const quint32 poly1 = 0xf2d05351u, poly2 = 0xe4613c47u;
    for (int i = 0; i < 32; ++i) {
      QCOMPARE(int(out[2 * i]), int((poly1 >> i) & 1));
      QCOMPARE(int(out[2 * i + 1]), int((poly2 >> i) & 1));
    }
    // The single 1 is spent after 32 steps, 64 output bits, and everything after stays zero.
    QVERIFY(std::all_of(out + 64, out + 206, [](std::int8_t b) { return b == 0; }));
  }

  void permutations_restore()
  {
    // A fixed seed keeps the random data, and any failure, repeatable.
    std::mt19937 rng(5);
    int s[63], orig[63];
    for (int i = 0; i < 63; ++i)
      orig[i] = s[i] = int(rng() % 64);
    interleave63(s, 1);
    // Worked example: orig[1] is g = 0, i = 1, so it lands at 9*1 + 0 = 9. orig[14] is 7*2 + 0, so
    // g = 2, i = 0, and it lands at 2.
    QCOMPARE(s[9 * 1 + 0], orig[1]);  // symbol 7g+i goes to 9i+g
    QCOMPARE(s[9 * 0 + 2], orig[14]);
    interleave63(s, -1);
    QVERIFY(std::equal(s, s + 63, orig));

    std::int8_t bits[206], mixed[206], back[206];
    for (auto &b : bits)
      b = std::int8_t(rng() & 1);
    // Direction 1 mixes and direction 0 restores; the round trip must give back every bit.
    interleave9(bits, 1, mixed);
    interleave9(mixed, 0, back);
    QVERIFY(std::equal(bits, bits + 206, back));
    // j0 begins 0, 128, 64, 192, 32, 160: input bit 1 lands on 128.
    std::int8_t unit[206] = {}, moved[206];
    unit[1] = 1;
    interleave9(unit, 1, moved);
    QCOMPARE(int(moved[128]), 1);

    // igray with 1 encodes and with -1 decodes; every 16-bit value must survive the round trip.
    for (int v = 0; v < 65536; ++v)
      QCOMPARE(igray(igray(v, 1), -1), v);
  }
};

QTEST_GUILESS_MAIN(TestJtGen)
#include "tst_jtgen.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/encode232.h"
#include "lib/jt/genwspr.h"
#include "lib/jt/nhash.h"
#include "lib/jt/packjt.h"
#include "lib/jt/wspr_message.h"

#include <QtTest>

#include <algorithm>
#include <cstring>

namespace
{

  // Packing result with n1 and n2 read back from the packed bytes.
  struct Payload
  {
    bool ok = false;
    int ntype = 0;
    int n1 = 0, n2 = 0;
  };

  Payload encode(const QString &msg)
  {
    Payload p;
    std::uint8_t d[11];
    // The 0xAA fill shows which trailing bytes the encoder leaves unwritten.
    std::fill(d, d + 11, 0xAA);
    p.ok = wqencode(msg.toStdString(), p.ntype, d);
    if (p.ok) {
      // n1 is the first 28 bits, big-endian: bytes 0..2 and the high nibble of byte 3.
      p.n1 = (d[0] << 20) | (d[1] << 12) | (d[2] << 4) | (d[3] >> 4);
      // n2 is the next 22 bits: the low nibble of byte 3, bytes 4 and 5, and the top two bits of
      // byte 6.
      p.n2 = ((d[3] & 15) << 18) | (d[4] << 10) | (d[5] << 2) | (d[6] >> 6);
      // Bytes 7..10 must have been cleared to zero; otherwise the payload counts as failed.
      for (int i = 7; i < 11; ++i)
        if (d[i] != 0)
          p.ok = false;
    }
    return p;
  }

  int hash_of(const char *s)
  {
    // Starts at -1, so a refused hash leaves an invalid value.
    int h = -1;
    hash(s, int(std::strlen(s)), h);
    return h;
  }

  // Expected n1 for Q1ABC and the locator value for FN42 in the rows below.
  constexpr int q1abc = 260228972;
  constexpr int fn42 = 22632;

}

class TestWsprCode : public QObject
{
  Q_OBJECT

private slots:
  // The published lookup3 self-test values.
  void lookup3_reference()
  {
    QCOMPARE(hashlittle("", 0, 0), 0xdeadbeefu);
    QCOMPARE(hashlittle("", 0, 0xdeadbeefu), 0xbd5b7ddeu);
    QCOMPARE(hashlittle("Four score and seven years ago", 30, 0), 0x17770551u);
    QCOMPARE(hashlittle("Four score and seven years ago", 30, 1), 0xcd628161u);
    // nhash keeps only the low 15 bits of hashlittle.
    QCOMPARE(nhash("Four score and seven years ago", 30, 1), 0xcd628161u & 0x7fffu);
    // For empty input the result is returned unmasked.
    QCOMPARE(nhash("", 0, 0), 0xdeadbeefu);
  }

  void hash_is_alignment_free()
  {
    // Copying to buf + 3 gives a misaligned start, which must hash the same as the aligned copy
    // for every length.
    alignas(8) char buf[64];
    const char text[] = "Q1ABC/PJ2 and some more text beyond two blocks";
    for (std::size_t len = 1; len < sizeof(text); ++len) {
      std::memcpy(buf, text, len);
      const std::uint32_t aligned = nhash(buf, len, 146);
      std::memcpy(buf + 3, text, len);
      QCOMPARE(nhash(buf + 3, len, 146), aligned);
      QVERIFY(aligned <= 0x7fffu);
    }
    // 12 bytes is one block through the tail; 13 adds a round of mixing.
    QVERIFY(nhash("ABCDEFGHIJKL", 12, 146) != nhash("ABCDEFGHIJKLM", 13, 146));
    unsigned char one = 'Q';
    // hash_of uses seed 146 and the same 15-bit mask.
    QCOMPARE(hash_of("Q"), int(hashlittle(&one, 1, 146) & 0x7fff));
  }

  void empty_hash_is_refused()
  {
    // Both an empty string and a negative length are refused, and h keeps its previous value.
    int h = 1234;
    QVERIFY(!hash("", 0, h));
    QVERIFY(!hash("abc", -2, h));
    QCOMPARE(h, 1234);
  }

  void forms_data()
  {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<int>("ntype");
    QTest::addColumn<int>("n1");
    QTest::addColumn<int>("n2");
    // n2 = 128*locator + power + 64, and ntype equals the power.
    QTest::newRow("form 1") << "Q1ABC FN42 37" << 37 << q1abc << 128 * fn42 + 37 + 64;
    // Powers round to the nearest allowed value: 36 and 38 both become 37.
    QTest::newRow("38 rounds to 37") << "Q1ABC FN42 38" << 37 << q1abc << 128 * fn42 + 37 + 64;
    QTest::newRow("36 rounds to 37") << "Q1ABC FN42 36" << 37 << q1abc << 128 * fn42 + 37 + 64;
    // Powers above 60 are clamped to 60; negative powers give 0.
    QTest::newRow("99 limited to 60") << "Q1ABC FN42 99" << 60 << q1abc << 128 * fn42 + 60 + 64;
    QTest::newRow("negative gives 0") << "Q1ABC FN42 -5" << 0 << q1abc << 128 * fn42 + 64;
    // Compound calls give ntype = power + 2 = 39, and n2 carries a prefix or suffix value instead
    // of the locator.
    QTest::newRow("prefix PJ2") << "PJ2/Q1ABC 37" << 39 << q1abc << 128 * 2162 + 39 + 64;
    QTest::newRow("prefix F") << "F/Q1ABC 37" << 39 << q1abc << 128 * (50631 - 32768) + 39 + 64;
    QTest::newRow("suffix P") << "Q1ABC/P 37" << 39 << q1abc << 128 * (27232 + 25) + 39 + 64;
    // The suffix value overflows 22 bits, so n2 wraps modulo 2^22.
    QTest::newRow("suffix 12") << "Q1ABC/12 37" << 39 << q1abc
                               << (128 * 60038 + 39 + 64) % (1 << 22);
    // The bracketed form gives ntype = -(power + 1) = -38, and n2 carries the 15-bit hash of the
    // full call.
    QTest::newRow("bracketed") << "<PJ2/Q1ABC> FN42AB 37" << -38 << 163801958
                               << 128 * hash_of("PJ2/Q1ABC") - 38 + 64;
  }
  void forms()
  {
    QFETCH(QString, msg);
    QFETCH(int, ntype);
    QFETCH(int, n1);
    QFETCH(int, n2);
    const Payload p = encode(msg);
    QVERIFY(p.ok);
    QCOMPARE(p.ntype, ntype);
    QCOMPARE(p.n1, n1);
    QCOMPARE(p.n2, n2);
  }

  // None of these can be sent as the operator meant: no payload, and the
  // tone array keeps whatever it held so that nothing stale looks new.
  void refused_data()
  {
    QTest::addColumn<QString>("msg");
    QTest::newRow("empty brackets") << "<> FN42AB 37";
    QTest::newRow("unterminated bracket") << "<PJ2/Q1ABC FN42AB 37";
    QTest::newRow("bracket never closed") << "<Q1ABC";
    QTest::newRow("too long in brackets") << "<ABCDEFGHIJKLM> FN42AB 37";
    QTest::newRow("blank inside brackets") << "<Q1 ABC> FN42AB 37";
    QTest::newRow("bracketed 4-char locator") << "<Q1ABC> FN42 37";
    QTest::newRow("no power") << "Q1ABC FN42";
    QTest::newRow("power not a number") << "Q1ABC FN42 XX";
    QTest::newRow("no locator") << "Q1ABC 37";
    QTest::newRow("bad locator") << "Q1ABC F#42 37";
    QTest::newRow("not a callsign") << "QQQQ FN42 37";
    QTest::newRow("compound, bad base call") << "PJ2/QQQQ 37";
    QTest::newRow("compound, no power") << "PJ2/Q1ABC";
    QTest::newRow("empty") << "";
    QTest::newRow("one long word") << "ABCDEFGHIJKLMNOPQRSTUV";
  }
  void refused()
  {
    QFETCH(QString, msg);
    QVERIFY(!encode(msg).ok);
    int itone[164];
    // The -7 sentinel shows that a refusal writes no tones at all.
    std::fill(itone, itone + 164, -7);
    std::string echo;
    QVERIFY(!genwspr(msg.toStdString(), echo, itone));
    QVERIFY(std::all_of(itone, itone + 164, [](int t) { return t == -7; }));
  }

  void tones()
  {
    int itone[164];
    std::fill(itone, itone + 164, -7);
    std::string echo;
    QVERIFY(genwspr("Q1ABC FN42 37", echo, itone));
    // The echo is left-justified to 22 characters.
    QCOMPARE(QString::fromStdString(echo), QString("Q1ABC FN42 37").leftJustified(22));
    for (int i = 0; i < 162; ++i) {
      QVERIFY(itone[i] >= 0 && itone[i] <= 3);
      // The low bit of each tone is the sync bit; the high bit carries a code bit.
      QCOMPARE(itone[i] & 1, wspr::sync[i] - '0');
    }
    // Only 162 tones are written.
    QCOMPARE(itone[162], -7);
    QCOMPARE(QByteArray(wspr::sync, 8), QByteArray("11000000"));

    // The code bits, de-interleaved, are the convolutional code of the payload.
    std::int8_t bits[162];
    for (int i = 0; i < 162; ++i)
      bits[i] = std::int8_t(itone[i] >> 1);
    // Direction -1 undoes the interleaving applied by genwspr.
    inter_wspr(bits, -1);
    std::uint8_t data0[11];
    int ntype = 0;
    QVERIFY(wqencode("Q1ABC FN42 37", ntype, data0));
    std::int8_t expect[162];
    encode232(data0, 162, expect);
    QVERIFY(std::equal(bits, bits + 162, expect));

    std::string echo2;
    int other[164];
    QVERIFY(genwspr("Q1ABC FN42 33", echo2, other));
    // A different power changes the tones.
    QVERIFY(!std::equal(itone, itone + 162, other));
  }

  void inter_wspr_restores()
  {
    std::int8_t bits[162], orig[162];
    for (int i = 0; i < 162; ++i)
      orig[i] = bits[i] = std::int8_t((i * 7 + i / 3) & 1);
    // Direction 1 permutes the pattern; -1 must restore it exactly.
    inter_wspr(bits, 1);
    QVERIFY(!std::equal(bits, bits + 162, orig));
    inter_wspr(bits, -1);
    QVERIFY(std::equal(bits, bits + 162, orig));
  }

  void builder_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("brackets");
    QTest::addColumn<QString>("msg");
    // A compound call with a 6-character grid is bracketed, but the first form sends the call and
    // power only. A 4-character grid also gives the compound form, and a call too long to bracket
    // is sent as typed.
    QTest::newRow("plain") << "Q1ABC"
                           << "FN42ab" << false << false << "Q1ABC FN42 37";
    QTest::newRow("compound, 6-char grid") << "PJ2/Q1ABC"
                                           << "FN42ab" << false << false << "<PJ2/Q1ABC> FN42ab 37";
    QTest::newRow("compound, first form") << "PJ2/Q1ABC"
                                          << "FN42ab" << true << false << "PJ2/Q1ABC 37";
    QTest::newRow("compound, 4-char grid") << "PJ2/Q1ABC"
                                           << "FN42" << false << false << "PJ2/Q1ABC 37";
    QTest::newRow("plain call, brackets asked") << "Q1ABC"
                                                << "FN42ab" << false << true << "<Q1ABC> FN42ab 37";
    QTest::newRow("plain call, brackets, first form")
        << "Q1ABC"
        << "FN42ab" << true << true << "Q1ABC FN42 37";
    QTest::newRow("bracketed too long") << "VK9XYZ/Q1ABCD"
                                        << "FN42ab" << false << false << "VK9XYZ/Q1ABCD 37";
  }
  void builder()
  {
    QFETCH(QString, call);
    QFETCH(QString, grid);
    QFETCH(bool, first);
    QFETCH(bool, brackets);
    QFETCH(QString, msg);
    const QString built = wspr_message::of(call, grid, 37, first, brackets);
    QCOMPARE(built, msg);
  }

  // What the builder makes from an operator's settings is either sent as
  // built or refused; a refused message never starts a transmission.
  void builder_output_encodes_or_is_refused()
  {
    // Plain and compound messages from the builder must encode.
    QVERIFY(encode(wspr_message::of("Q1ABC", "FN42ab", 37, false, false)).ok);
    QVERIFY(encode(wspr_message::of("PJ2/Q1ABC", "FN42ab", 37, false, false)).ok);
    QVERIFY(encode(wspr_message::of("PJ2/Q1ABC", "FN42ab", 37, true, false)).ok);
    // An empty call or empty grid yields a message that is refused.
    QVERIFY(!encode(wspr_message::of("", "FN42ab", 37, false, false)).ok);
    QVERIFY(!encode(wspr_message::of("Q1ABC", "", 37, false, false)).ok);
  }
};

QTEST_GUILESS_MAIN(TestWsprCode)
#include "tst_genwspr.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/rs.h"

#include <QtTest>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace
{

  std::vector<int> random_info(std::mt19937 &rng)
  {
    std::uniform_int_distribution<int> sym(0, 63);
    std::vector<int> v(12);
    for (int &x : v)
      x = sym(rng);
    return v;
  }

  int distance(const int *a, const int *b)
  {
    int d = 0;
    for (int i = 0; i < 63; ++i)
      d += a[i] != b[i];
    return d;
  }

}

class TestRs : public QObject
{
  Q_OBJECT

private slots:
  void init_parameters_data()
  {
    QTest::addColumn<unsigned>("m");
    QTest::addColumn<unsigned>("poly");
    QTest::addColumn<unsigned>("fcr");
    QTest::addColumn<unsigned>("prim");
    QTest::addColumn<unsigned>("nroots");
    QTest::addColumn<bool>("ok");
    QTest::newRow("JT65") << 6u << 0x43u << 3u << 1u << 51u << true;
    QTest::newRow("GF(256) CCSDS-like") << 8u << 0x187u << 112u << 11u << 32u << true;
    QTest::newRow("not primitive") << 6u << 0x41u << 3u << 1u << 51u << false;
    QTest::newRow("symbol too wide") << 33u << 0x43u << 3u << 1u << 51u << false;
    QTest::newRow("step 0") << 6u << 0x43u << 3u << 0u << 51u << false;
    QTest::newRow("first root too big") << 6u << 0x43u << 64u << 1u << 51u << false;
    QTest::newRow("too many roots") << 6u << 0x43u << 3u << 1u << 64u << false;
    // alpha^3 does not generate GF(64): there is no inverse step to find.
    QTest::newRow("step sharing a factor with n") << 6u << 0x43u << 3u << 3u << 51u << false;
    QTest::newRow("step equal to n") << 6u << 0x43u << 3u << 63u << 51u << false;
  }
  void init_parameters()
  {
    QFETCH(unsigned, m);
    QFETCH(unsigned, poly);
    QFETCH(unsigned, fcr);
    QFETCH(unsigned, prim);
    QFETCH(unsigned, nroots);
    QFETCH(bool, ok);
    rs_codec *rs = init_rs_int(m, poly, fcr, prim, nroots);
    QCOMPARE(rs != nullptr, ok);
    if (rs) {
      QCOMPARE(rs->nn, (1 << m) - 1);
      // Every non-zero field element appears once in the antilog table.
      std::vector<int> seen(std::size_t(rs->nn + 1), 0);
      for (int i = 0; i < rs->nn; ++i)
        ++seen[std::size_t(rs->alpha_to[i])];
      QCOMPARE(seen[0], 0);
      QCOMPARE(std::count(seen.begin() + 1, seen.end(), 1), long(rs->nn));
    }
    free_rs_int(rs);
  }

  void zeros_encode_to_zeros()
  {
    int dgen[12] = {};
    int sent[63];
    std::fill(sent, sent + 63, -1);
    rs_encode(dgen, sent);
    for (int s : sent)
      QCOMPARE(s, 0);
  }

  void layout_and_round_trip()
  {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 200; ++trial) {
      const auto info = random_info(rng);
      int sent[63];
      rs_encode(info.data(), sent);
      for (int i = 0; i < 12; ++i)
        QCOMPARE(sent[51 + i], info[std::size_t(i)]);
      int decoded[12];
      int nerr = -5;
      rs_decode(sent, nullptr, 0, decoded, nerr);
      QCOMPARE(nerr, 0);
      QVERIFY(std::equal(decoded, decoded + 12, info.begin()));
    }
  }

  // The code corrects any e errors and f erasures with 2e + f <= 51, and
  // reports the count of both.
  void corrects_within_limit()
  {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> sym(0, 63);
    std::vector<int> order(63);
    for (int trial = 0; trial < 3000; ++trial) {
      const auto info = random_info(rng);
      int sent[63];
      rs_encode(info.data(), sent);
      const int f = std::uniform_int_distribution<int>(0, 51)(rng);
      const int e = std::uniform_int_distribution<int>(0, (51 - f) / 2)(rng);
      std::iota(order.begin(), order.end(), 0);
      std::shuffle(order.begin(), order.end(), rng);
      int recd[63];
      std::copy(sent, sent + 63, recd);
      int era[51];
      for (int i = 0; i < f; ++i) {
        const int ch = order[std::size_t(i)];
        recd[ch] = sym(rng);  // an erased symbol may hold anything
        era[i] = 62 - ch;     // codeword position, not channel index
      }
      for (int i = f; i < f + e; ++i) {
        const int ch = order[std::size_t(i)];
        recd[ch] = (sent[ch] + 1 + std::uniform_int_distribution<int>(0, 62)(rng)) % 64;
      }
      int decoded[12];
      int nerr = -5;
      rs_decode(recd, era, f, decoded, nerr);
      const bool damaged = !std::equal(recd, recd + 63, sent);
      QVERIFY2(nerr == (damaged ? e + f : 0),
               qPrintable(QString("e %1 f %2 nerr %3").arg(e).arg(f).arg(nerr)));
      QVERIFY2(std::equal(decoded, decoded + 12, info.begin()),
               qPrintable(QString("e %1 f %2").arg(e).arg(f)));
    }
  }

  void erasure_given_as_channel_index_marks_wrong_symbol()
  {
    std::mt19937 rng(3);
    const auto info = random_info(rng);
    int sent[63];
    rs_encode(info.data(), sent);
    int recd[63];
    std::copy(sent, sent + 63, recd);
    // 25 errors plus one erasure use the whole capability: decodable only
    // when the erasure points at the damaged symbol (channel 10), not at the
    // undamaged one whose channel index is the same number.
    for (int ch = 11; ch < 36; ++ch)
      recd[ch] ^= 1;
    recd[10] ^= 2;
    int decoded[12], nerr = 0;
    int right[1] = {62 - 10};
    rs_decode(recd, right, 1, decoded, nerr);
    QCOMPARE(nerr, 26);
    QVERIFY(std::equal(decoded, decoded + 12, info.begin()));
    int wrong[1] = {10};
    rs_decode(recd, wrong, 1, decoded, nerr);
    QVERIFY(nerr == -1 || !std::equal(decoded, decoded + 12, info.begin()));
  }

  // Beyond the limit the decoder either says so (-1) or lands on another
  // codeword no further from the received word than the count it reports;
  // it never hands back a word that is not a codeword as a success.
  void beyond_limit_is_reported()
  {
    std::mt19937 rng(99);
    std::vector<int> order(63);
    int failures = 0;
    for (int trial = 0; trial < 3000; ++trial) {
      const auto info = random_info(rng);
      int sent[63];
      rs_encode(info.data(), sent);
      const int f = std::uniform_int_distribution<int>(0, 40)(rng);
      const int e = (51 - f) / 2 + 1 + std::uniform_int_distribution<int>(0, 4)(rng);
      std::iota(order.begin(), order.end(), 0);
      std::shuffle(order.begin(), order.end(), rng);
      int recd[63];
      std::copy(sent, sent + 63, recd);
      int era[51];
      for (int i = 0; i < f; ++i) {
        const int ch = order[std::size_t(i)];
        recd[ch] = (sent[ch] + 1) % 64;
        era[i] = 62 - ch;
      }
      for (int i = f; i < std::min(63, f + e); ++i) {
        const int ch = order[std::size_t(i)];
        recd[ch] = (sent[ch] + 1 + std::uniform_int_distribution<int>(0, 62)(rng)) % 64;
      }
      int decoded[12];
      int nerr = 0;
      rs_decode(recd, era, f, decoded, nerr);
      if (nerr < 0) {
        ++failures;
        continue;
      }
      int again[63];
      rs_encode(decoded, again);
      QVERIFY2(distance(again, recd) <= nerr,
               qPrintable(QString("e %1 f %2 nerr %3").arg(e).arg(f).arg(nerr)));
    }
    QVERIFY(failures > 2900);
  }

  // Wide symbols with a large first root and step: the exponent products
  // exceed an int unless reduced, and errors plus erasures must still decode.
  void wide_symbols_round_trip()
  {
    rs_codec *rs = init_rs_int(16, 0x1100B, 60000, 32767, 8);
    QVERIFY(rs != nullptr);
    const int k = rs->nn - rs->nroots;
    std::vector<int> word(std::size_t(rs->nn));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> sym(0, rs->nn);
    for (int i = 0; i < k; ++i)
      word[std::size_t(i)] = sym(rng);
    encode_rs_int(rs, word.data(), word.data() + k);
    std::vector<int> recd = word;
    QCOMPARE(decode_rs_int(rs, recd.data(), nullptr, 0, 1), 0);

    // Three errors and two erasures: 2 * 3 + 2 = 8 roots, the whole capability.
    int pos[8] = {5, 40000};
    recd[5] ^= 0x1234;
    recd[40000] ^= 1;
    recd[7] ^= 0xffff;
    recd[30000] ^= 77;
    recd[65534] ^= 3;
    QCOMPARE(decode_rs_int(rs, recd.data(), pos, 2, 1), 5);
    QVERIFY(recd == word);
    std::sort(pos, pos + 5);
    const int expect[5] = {5, 7, 30000, 40000, 65534};
    QVERIFY(std::equal(pos, pos + 5, expect));

    recd[0] = rs->nn + 1;  // outside the field
    QCOMPARE(decode_rs_int(rs, recd.data(), nullptr, 0, 1), -1);
    free_rs_int(rs);
  }

  void bad_arguments_fail_cleanly()
  {
    int sent[63] = {};
    int decoded[12];
    int nerr = 0;
    sent[5] = 64;  // outside GF(64)
    rs_decode(sent, nullptr, 0, decoded, nerr);
    QCOMPARE(nerr, -1);
    sent[5] = 0;
    int era[1] = {63};
    rs_decode(sent, era, 1, decoded, nerr);
    QCOMPARE(nerr, -1);
    rs_decode(sent, era, 52, decoded, nerr);
    QCOMPARE(nerr, -1);
    rs_decode(sent, nullptr, 3, decoded, nerr);
    QCOMPARE(nerr, -1);
  }
};

QTEST_GUILESS_MAIN(TestRs)
#include "tst_rs.moc"

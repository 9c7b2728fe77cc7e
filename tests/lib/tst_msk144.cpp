// SPDX-License-Identifier: GPL-3.0-or-later
// The MSK144 and MSK40 codecs: frames and tones, the two channel codes and
// their belief-propagation decoders, frame synchronisation and the frame
// decoders.

#include "lib/ft8v2/packjt77.h"
#include "lib/msk144/msk144_codec.h"
#include "lib/msk144/msk144_frame.h"
#include "lib/msk144/msk144_hash.h"
#include "lib/msk144/msk144_ldpc.h"
#include "lib/msk144/msk144_sync.h"
#include "tests/lib/tst_msk144_signal.h"

#include <QtTest>

#include <omp.h>

#include <algorithm>
#include <random>

using msk144::cfloat;

namespace
{
  // Writes the first n values as decimals separated by single blanks, so whole tone arrays compare
  // as readable strings.
  QString joined(const int *v, int n)
  {
    QStringList l;
    for (int i = 0; i < n; ++i)
      l << QString::number(v[i]);
    return l.join(' ');
  }

  QString repeated(const QString &pattern, int times)
  {
    QStringList l;
    for (int i = 0; i < times; ++i)
      l << pattern;
    return l.join(' ');
  }

  QString trimmed(const std::string &s)
  {
    return QString::fromStdString(s).trimmed();
  }

  // pack77 fills c77 with 77 '0'/'1' characters. Each becomes one bit, 0 or 1, the message form
  // encode_128_90 expects.
  std::vector<std::uint8_t> message_bits(const std::string &msg)
  {
    int i3 = -1;
    int n3 = -1;
    std::string c77;
    packjt77::pack77(msg, i3, n3, c77, 1);
    std::vector<std::uint8_t> bits(77);
    for (int i = 0; i < 77; ++i)
      bits[static_cast<std::size_t>(i)] = c77[static_cast<std::size_t>(i)] == '1';
    return bits;
  }

  // A 144-bit frame around a codeword, with chosen sync words.
  std::vector<int> frame_tones(const std::uint8_t *cw, const std::array<std::uint8_t, 8> &sync1,
                               const std::array<std::uint8_t, 8> &sync2)
  {
    // Layout: sync1 at 0..7, codeword bits 0..47 at 8..55, sync2 at 56..63, and codeword bits
    // 48..127 at 64..143. That is 8 + 48 + 8 + 80 = 144 bits.
    std::uint8_t frame[144];
    for (int k = 0; k < 8; ++k) {
      frame[k] = sync1[static_cast<std::size_t>(k)];
      frame[56 + k] = sync2[static_cast<std::size_t>(k)];
    }
    for (int k = 0; k < 48; ++k)
      frame[8 + k] = cw[k];
    for (int k = 0; k < 80; ++k)
      frame[64 + k] = cw[48 + k];
    std::vector<int> tones(144);
    msk_bits_to_tones(frame, 144, tones.data());
    return tones;
  }

  // Synchronises three frames of the tones at baseband and decodes them at
  // the two peaks and three neighbouring starts, as the burst decoders do.
  // start receives the 0-based rotation that decoded (or of the first try).
  int decode_tones(const std::vector<int> &tones, double phase0, const std::string &mycall,
                   const std::string &hiscall, std::string &out, int *start = nullptr)
  {
    // n is 144 for MSK144 or 40 for MSK40. At six samples a tone, a frame is 864 or 240 samples
    // long.
    const int n = static_cast<int>(tones.size());
    const int len = 6 * n;
    std::vector<cfloat> bb = msk_test::baseband(tones.data(), n, 3, phase0);
    std::vector<cfloat> sum(static_cast<std::size_t>(len));
    // The mask uses only the middle one of the three frames.
    const int mask[3] = {0, 1, 0};
    float f = 0.0f;
    int pk[2] = {0, 0};
    int ok = 0;
    if (n == 144) {
      float metric = 0.0f;
      // ntol 0 leaves a single trial frequency at centre 0, since the signal is already at
      // baseband. The step (2.0, or 7.2 for MSK40) matches the one the other tests use for each
      // mode.
      msk144sync(bb.data(), 3, 0, 2.0f, mask, 2, 0.0f, f, pk, ok, metric, sum.data());
    } else {
      msk40sync(bb.data(), 3, 0, 7.2f, mask, 2, 0.0f, f, pk, ok, sum.data());
    }
    int status = 0;
    bool first = true;
    for (int p : pk)
      for (int s : {p, std::max(1, p - 1), std::min(len, p + 1)}) {
        std::vector<cfloat> frame(static_cast<std::size_t>(len));
        for (int k = 0; k < len; ++k)
          frame[static_cast<std::size_t>(k)] = sum[static_cast<std::size_t>((s - 1 + k) % len)];
        if (n == 144) {
          float sb[144];
          msk144decodeframe(frame.data(), sb, out, status);
        } else {
          msk40decodeframe(frame.data(), mycall, hiscall, 5.0f, out, status);
        }
        // The first attempt always sets start; a decoding attempt overwrites it and returns at
        // once, so start ends on the rotation that decoded.
        if (start && (first || status > 0))
          *start = s - 1;
        first = false;
        // The first attempt with a positive status ends the search; if none has one, the status of
        // the last attempt is returned.
        if (status > 0)
          return status;
      }
    return status;
  }

  // Flips `flips` consecutive bits starting at index from; from + flips must not pass 8.
  std::array<std::uint8_t, 8> with_flips(std::array<std::uint8_t, 8> w, int flips, int from)
  {
    for (int i = 0; i < flips; ++i)
      w[static_cast<std::size_t>(from + i)] ^= 1;
    return w;
  }

  // Each row of nm128 lists codeword positions counted from 1, with zero entries skipped. The
  // result counts rows whose sum is odd, so 0 means every check holds.
  int odd_checks128(const std::uint8_t *cw)
  {
    int nodd = 0;
    for (const auto &row : msk144::nm128) {
      int s = 0;
      for (std::uint8_t b : row)
        if (b)
          s += cw[b - 1];
      nodd += s & 1;
    }
    return nodd;
  }

  // Maps bit 1 to +1 and bit 0 to -1, the sign convention the decoders below expect.
  std::vector<float> clean_llr(const std::uint8_t *cw, int n)
  {
    std::vector<float> llr(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      llr[static_cast<std::size_t>(i)] = cw[i] ? 1.0f : -1.0f;
    return llr;
  }

  // A codeword whose checks all hold but whose CRC does not.
  void bad_crc_codeword(std::uint8_t *cw)
  {
    // Encodes a one-bit message, then flips bit 80, which lies past the 77 message bits but inside
    // the first 90. It then recomputes the 38 parity bits (90 + 38 = 128) from gen128, so the
    // checks hold again while the CRC no longer matches.
    std::uint8_t m[77] = {};
    m[5] = 1;
    encode_128_90(m, cw);
    cw[80] ^= 1;
    for (int r = 0; r < 38; ++r) {
      int s = 0;
      for (int j = 0; j < 90; ++j)
        s += msk144::gen128(r, j) & cw[j];
      cw[90 + r] = static_cast<std::uint8_t>(s & 1);
    }
  }
}

class TestMsk144 : public QObject
{
  Q_OBJECT

private slots:
  void zeroMessageFrame();
  void shortWordTones_data();
  void shortWordTones();
  void sourceEncoding_data();
  void sourceEncoding();
  void shortMessageReport();
  void fmtmsg37_data();
  void fmtmsg37();
  void everyCodewordSatisfiesItsChecks();
  void everyShortCodewordSatisfiesItsChecks();
  void platanhValues_data();
  void platanhValues();
  void bpDecodesCleanAndNoisy();
  void bpRejectsBadCrc();
  void bpFixmaskKeepsChannelBits();
  void bp40RoundTrip();
  void tweakAndHelpers();
  void clipWindow_data();
  void clipWindow();
  void syncFindsFrameWithAnyWorkerCount();
  void syncWithEmptyMaskOrNonFinite();
  void syncSkipsNonFiniteSteps_data();
  void syncSkipsNonFiniteSteps();
  void syncChoosesAsEveryStepDoes_data();
  void syncChoosesAsEveryStepDoes();
  void roundTripEveryMessageKind_data();
  void roundTripEveryMessageKind();
  void syncErrorsTolerated_data();
  void syncErrorsTolerated();
  void messageTypeFilter_data();
  void messageTypeFilter();
  void shortMessageOwnPairOnly_data();
  void shortMessageOwnPairOnly();
};

void TestMsk144::zeroMessageFrame()
{
  const std::uint8_t zeros[77] = {};
  std::uint8_t cw[128];
  // The code is linear, so the all-zero message gives the all-zero codeword, and the tones then
  // show only the two sync words and how zero bits are keyed.
  encode_128_90(zeros, cw);
  for (std::uint8_t b : cw)
    QCOMPARE(int(b), 0);
  const std::vector<int> tones = frame_tones(cw, msk144::s8, msk144::s8);
  const QString expect =
      "1 1 0 0 0 0 1 1 " + repeated("0 1", 24) + " 1 1 0 0 0 0 1 1 " + repeated("0 1", 40);
  QCOMPARE(joined(tones.data(), 144), expect);
}

void TestMsk144::shortWordTones_data()
{
  QTest::addColumn<int>("word");
  QTest::addColumn<QString>("tones");
  QTest::addColumn<QList<int>>("setBits");
  // Word 0 is checked through its 40 tones. Word 1 is checked through the positions, counted from
  // 1, of its set codeword bits.
  QTest::newRow("word 0") << 0 << "1 0 0 0 0 1 1 0 " + repeated("0 1", 15) + " 0 0"
                          << QList<int> {};
  QTest::newRow("word 1") << 1 << QString() << QList<int> {7, 14, 16, 17, 21, 29};
}

void TestMsk144::shortWordTones()
{
  QFETCH(int, word);
  QFETCH(QString, tones);
  QFETCH(QList<int>, setBits);
  std::string msg = "<K1ABC W9XYZ> R+06";
  std::string sent;
  int t[144];
  int mtype = 0;
  // An nchk of 10000 or more sends nchk - 10000 as the short-message word itself, so the text
  // still has to parse as a short message for mtype.
  genmsk_128_90(msg, 10000 + word, sent, t, mtype);
  QCOMPARE(mtype, msk144::mtype_short);
  if (!tones.isEmpty())
    QCOMPARE(joined(t, 40), tones);
  std::uint8_t m[16] = {};
  // The word's bits go into m[0..15], lowest bit first.
  for (int k = 0; k < 16; ++k)
    m[k] = static_cast<std::uint8_t>((word >> k) & 1);
  std::uint8_t cw[32];
  encode_msk40(m, cw);
  if (word != 0) {
    QList<int> set;
    for (int i = 0; i < 32; ++i)
      if (cw[i])
        set << i + 1;
    QCOMPARE(set, setBits);
  }
}

void TestMsk144::sourceEncoding_data()
{
  QTest::addColumn<QString>("msg");
  QTest::addColumn<int>("nchk");
  QTest::addColumn<int>("mtype");
  QTest::addColumn<QString>("sent");
  QTest::addColumn<int>("tone0");  // -1: not checked
  // mtype 1 is a standard message, 7 a short one and -1 a bad one. An empty sent text skips the
  // text comparison, and a tone0 of -1 skips the tone check.
  QTest::newRow("standard") << "K1ABC W9XYZ EN37" << 0 << 1 << "K1ABC W9XYZ EN37" << -1;
  QTest::newRow("three leading blanks")
      << "   K1ABC W9XYZ EN37" << 0 << 1 << "K1ABC W9XYZ EN37" << -1;
  QTest::newRow("short message") << "<K1ABC W9XYZ> R+06" << 0 << 7 << "<K1ABC W9XYZ> R+06" << -1;
  QTest::newRow("short in lower case")
      << "<k1abc w9xyz> r+06" << 0 << 7 << "<K1ABC W9XYZ> R+06" << -1;
  QTest::newRow("calls of three, > at 9") << "<K1A W9X> RRR" << 0 << 7 << "<K1A W9X> RRR" << -1;
  // With '>' as the eighth character the message is refused; "<K1A W9X> RRR" above, with '>' as
  // the ninth, is accepted.
  QTest::newRow("> at 8 is bad") << "<K1 W9X> RRR" << 0 << -1 << "*** bad message ***" << 0;
  // Only reports found in the table are accepted: +06 passes and +07 does not.
  QTest::newRow("report not in table")
      << "<K1ABC W9XYZ> R+07" << 0 << -1 << "*** bad message ***" << 0;
  QTest::newRow("two blanks in brackets")
      << "<K1ABC  W9XYZ> RRR" << 0 << -1 << "*** bad message ***" << 0;
  QTest::newRow("bracket without blank") << "<K1ABC> W9XYZ R+06" << 0 << 1 << "" << -1;
  QTest::newRow("test tone 1500") << "@1500" << 0 << 1 << "@1500" << 1500;
  QTest::newRow("test tone alone") << "@" << 0 << 1 << "@" << 1000;
  QTest::newRow("test tone letters") << "@ABCD" << 0 << 1 << "@ABCD" << 1000;
  QTest::newRow("text after a NUL")
      << QString("K1ABC W9XYZ EN37") + QChar(0) + "JUNK" << 0 << 1 << "K1ABC W9XYZ EN37" << -1;
}

void TestMsk144::sourceEncoding()
{
  QFETCH(QString, msg);
  QFETCH(int, nchk);
  QFETCH(int, mtype);
  QFETCH(QString, sent);
  QFETCH(int, tone0);
  std::string msgsent;
  int tones[144];
  // The 9s show which tones genmsk_128_90 left unwritten.
  std::fill(tones, tones + 144, 9);
  int m = 0;
  genmsk_128_90(msg.toStdString(), nchk, msgsent, tones, m);
  QCOMPARE(m, mtype);
  // The sent text is always 37 characters, even for a bad message.
  QCOMPARE(int(msgsent.size()), 37);
  if (!sent.isEmpty())
    QCOMPARE(trimmed(msgsent), sent);
  if (tone0 >= 0)
    QCOMPARE(tones[0], tone0);
  if (mtype == msk144::mtype_bad) {
    // A bad message clears all 144 tones.
    for (int k = 0; k < 144; ++k)
      QCOMPARE(tones[k], 0);
  } else if (msg.startsWith('@')) {
    QCOMPARE(tones[1], 9);  // only the frequency is written
  } else if (mtype == msk144::mtype_short) {
    // After the 40 tones of a short message, tones[40] is -40 and the rest are 1.
    QCOMPARE(tones[40], -40);
    for (int k = 41; k < 144; ++k)
      QCOMPARE(tones[k], 1);
  } else {
    for (int k = 0; k < 144; ++k)
      QVERIFY(tones[k] == 0 || tones[k] == 1);
  }
}

void TestMsk144::shortMessageReport()
{
  // The word of "+06 " is report index 3 plus 16 x the pair hash: sending it
  // directly as that word gives the same tones.
  std::string sent;
  int a[144];
  int b[144];
  int m = 0;
  genmsk_128_90("<K1ABC W9XYZ> +06", 0, sent, a, m);
  QCOMPARE(m, 7);
  const int word = 3 + 16 * msk40_pair_hash("K1ABC W9XYZ");
  // The nchk word overrides the text, so the calls in this message have no effect on the tones.
  genmsk_128_90("<N0CALL N0CALL> 73", 10000 + word, sent, b, m);
  QCOMPARE(joined(a, 40), joined(b, 40));
  // Checking only fills the sent text and leaves the tones alone.
  int c[144];
  std::fill(c, c + 144, 5);
  genmsk_128_90("K1ABC W9XYZ RR73", 1, sent, c, m);
  QCOMPARE(trimmed(sent), QString("K1ABC W9XYZ RR73"));
  QCOMPARE(c[0], 5);
  QCOMPARE(c[143], 5);
}

void TestMsk144::fmtmsg37_data()
{
  QTest::addColumn<QString>("in");
  QTest::addColumn<QString>("out");
  QTest::addColumn<int>("nlast");
  // fmtmsg37 upper-cases the text, collapses runs of blanks to one and pads to 37. n is the length
  // of the collapsed text: 16 for "K1ABC W9XYZ EN37", 9 for " CQ K1ABC", and 1 when the text is
  // empty.
  QTest::newRow("collapses") << "k1abc   w9xyz  en37"
                             << "K1ABC W9XYZ EN37" << 16;
  QTest::newRow("leading blanks") << "   CQ K1ABC"
                                  << " CQ K1ABC" << 9;
  QTest::newRow("all blank") << ""
                             << "" << 1;
}

void TestMsk144::fmtmsg37()
{
  QFETCH(QString, in);
  QFETCH(QString, out);
  QFETCH(int, nlast);
  std::string s = in.toStdString();
  int n = 0;
  ::fmtmsg37(s, n);
  QCOMPARE(int(s.size()), 37);
  QCOMPARE(QString::fromStdString(s).trimmed(), out.trimmed());
  // Comparing the leading part shows that a single blank survives at the start, which the trimmed
  // comparison cannot see.
  QCOMPARE(QString::fromStdString(s).left(out.size()), out);
  QCOMPARE(n, nlast);
}

void TestMsk144::everyCodewordSatisfiesItsChecks()
{
  std::mt19937 rng(144);
  std::uniform_int_distribution<int> bit(0, 1);
  for (int trial = 0; trial < 2000; ++trial) {
    std::uint8_t m[77];
    for (auto &b : m)
      b = static_cast<std::uint8_t>(bit(rng));
    std::uint8_t cw[128];
    encode_128_90(m, cw);
    // For every random message, all checks hold, chkcrc13a clears nbad (it starts at 1 to show it
    // was written), and the first 77 codeword bits are the message itself.
    QCOMPARE(odd_checks128(cw), 0);
    int nbad = 1;
    chkcrc13a(cw, nbad);
    QCOMPARE(nbad, 0);
    for (int i = 0; i < 77; ++i)
      QCOMPARE(cw[i], m[i]);
  }
}

void TestMsk144::everyShortCodewordSatisfiesItsChecks()
{
  // Tries all 65536 short-message words.
  for (int word = 0; word < 65536; ++word) {
    std::uint8_t m[16];
    for (int k = 0; k < 16; ++k)
      m[k] = static_cast<std::uint8_t>((word >> k) & 1);
    std::uint8_t cw[32];
    encode_msk40(m, cw);
    for (const auto &row : msk144::nm40) {
      int s = 0;
      for (std::uint8_t b : row)
        if (b)
          s += cw[b - 1];
      if (s & 1)
        QFAIL(qPrintable(QString("word %1 breaks a check").arg(word)));
    }
  }
}

void TestMsk144::platanhValues_data()
{
  QTest::addColumn<float>("x");
  QTest::addColumn<float>("y");
  // 0.60240966 equals 0.5 / 0.83. Inputs near ±1 saturate at ±7.
  QTest::newRow("linear") << 0.5f << 0.60240966f;
  QTest::newRow("second piece") << 0.8f << (0.8f - 0.4064f) / 0.322f;
  QTest::newRow("negative third piece") << -0.95f << -2.1412206f;
  QTest::newRow("fourth piece") << 0.999f << (0.999f - 0.9914f) / 0.0012f;
  QTest::newRow("saturated") << 0.9999f << 7.0f;
  QTest::newRow("negative saturated") << -1.0f << -7.0f;
}

void TestMsk144::platanhValues()
{
  QFETCH(float, x);
  QFETCH(float, y);
  float out = 0.0f;
  platanh(x, out);
  QVERIFY2(std::fabs(out - y) < 1e-5f, qPrintable(QString::number(out)));
}

void TestMsk144::bpDecodesCleanAndNoisy()
{
  const std::vector<std::uint8_t> m = message_bits("K1ABC W9XYZ R-12");
  std::uint8_t cw[128];
  encode_128_90(m.data(), cw);
  const std::uint8_t fix[128] = {};
  std::uint8_t dmsg[77] = {};
  std::uint8_t out[128];
  int nhard = -1;
  int nit = -1;
  // A clean input needs no iteration: nhard 0 and nit 0. Both start at -1 to show the decoder
  // wrote them.
  bpdecode128_90(clean_llr(cw, 128).data(), fix, 10, dmsg, out, nhard, nit);
  QCOMPARE(nhard, 0);
  QCOMPARE(nit, 0);
  QVERIFY(std::equal(m.begin(), m.end(), dmsg));

  // All soft values negative: the zero codeword with CRC 0.
  std::vector<float> neg(128, -2.0f);
  // dmsg is filled with ones first, so the zeros that follow must come from the decoder.
  std::fill(dmsg, dmsg + 77, 1);
  bpdecode128_90(neg.data(), fix, 10, dmsg, out, nhard, nit);
  QCOMPARE(nhard, 0);
  for (std::uint8_t b : dmsg)
    QCOMPARE(int(b), 0);

  // Noisy channel: most decode, none to a wrong message.
  std::mt19937 rng(7);
  std::normal_distribution<float> g(0.0f, 0.5f);
  int good = 0;
  for (int trial = 0; trial < 100; ++trial) {
    std::vector<float> llr(128);
    for (int i = 0; i < 128; ++i)
      llr[static_cast<std::size_t>(i)] = ((cw[i] ? 1.0f : -1.0f) + g(rng)) * 2.0f / 0.25f;
    std::uint8_t d[77] = {};
    bpdecode128_90(llr.data(), fix, 10, d, out, nhard, nit);
    // A negative nhard marks a failure; any decode that succeeds must give back the sent message.
    if (nhard >= 0) {
      QVERIFY(std::equal(m.begin(), m.end(), d));
      ++good;
    }
  }
  QVERIFY2(good >= 80, qPrintable(QString::number(good)));

  // A negative limit fails at once.
  bpdecode128_90(clean_llr(cw, 128).data(), fix, -1, dmsg, out, nhard, nit);
  QCOMPARE(nhard, -1);

  // Pure noise: given up when the failing checks stop falling, never before
  // the sixth pass; otherwise when the limit is passed.
  std::normal_distribution<float> noise(0.0f, 3.0f);
  int stalled = 0;
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<float> llr(128);
    for (float &v : llr)
      v = noise(rng);
    bpdecode128_90(llr.data(), fix, 10, dmsg, out, nhard, nit);
    QCOMPARE(nhard, -1);
    // Every failure ends after at least 5 and at most 11 passes. nit 11 means the limit of 10 was
    // passed, and any lower value means the decoder stopped early, which must happen at least
    // once.
    QVERIFY2(nit >= 5, qPrintable(QString::number(nit)));
    QVERIFY(nit <= 11);
    if (nit <= 10)
      ++stalled;
  }
  QVERIFY(stalled > 0);
}

void TestMsk144::bpRejectsBadCrc()
{
  std::uint8_t cw[128];
  bad_crc_codeword(cw);
  QCOMPARE(odd_checks128(cw), 0);
  const std::uint8_t fix[128] = {};
  std::uint8_t dmsg[77];
  std::fill(dmsg, dmsg + 77, 7);
  std::uint8_t out[128];
  int nhard = 0;
  int nit = 0;
  // With a limit of 0 only the hard decision is tried; it passes the checks but fails the CRC.
  bpdecode128_90(clean_llr(cw, 128).data(), fix, 0, dmsg, out, nhard, nit);
  QCOMPARE(nhard, -1);
  QCOMPARE(int(dmsg[0]), 7);  // untouched on failure
  bpdecode128_90(clean_llr(cw, 128).data(), fix, 10, dmsg, out, nhard, nit);
  QCOMPARE(nhard, -1);
}

void TestMsk144::bpFixmaskKeepsChannelBits()
{
  const std::vector<std::uint8_t> m = message_bits("CQ K1ABC FN42");
  std::uint8_t cw[128];
  encode_128_90(m.data(), cw);
  std::vector<float> llr = clean_llr(cw, 128);
  // Scaling the clean values by 4 makes the correct bits far stronger than the two wrong ones.
  for (float &v : llr)
    v *= 4.0f;
  // Two weakly wrong bits: the checks correct them unless they are fixed.
  llr[3] = cw[3] ? -0.4f : 0.4f;
  llr[100] = cw[100] ? -0.4f : 0.4f;
  std::uint8_t fix[128] = {};
  std::uint8_t dmsg[77] = {};
  std::uint8_t out[128];
  int nhard = -1;
  int nit = -1;
  bpdecode128_90(llr.data(), fix, 10, dmsg, out, nhard, nit);
  // nhard 2 counts the two wrong hard decisions that the checks corrected.
  QCOMPARE(nhard, 2);
  QVERIFY(nit > 0);
  // Fixing bit 3 keeps its wrong channel value, so the CRC can no longer pass, and out[3] keeps
  // the flipped bit.
  fix[3] = 1;
  bpdecode128_90(llr.data(), fix, 10, dmsg, out, nhard, nit);
  QCOMPARE(nhard, -1);
  QCOMPARE(int(out[3]), 1 - cw[3]);
}

void TestMsk144::bp40RoundTrip()
{
  std::mt19937 rng(40);
  // The words include the all-zero and all-one words and one with both end bits set.
  for (int word : {0, 1, 0x1234, 0xffff, 0x8001}) {
    std::uint8_t m[16];
    for (int k = 0; k < 16; ++k)
      m[k] = static_cast<std::uint8_t>((word >> k) & 1);
    std::uint8_t cw[32];
    encode_msk40(m, cw);
    std::vector<float> llr = clean_llr(cw, 32);
    for (float &v : llr)
      v *= 4.0f;
    std::uint8_t d[16] = {};
    int nit = -2;
    bpdecode40(llr.data(), 5, d, nit);
    QCOMPARE(nit, 0);
    QVERIFY(std::equal(m, m + 16, d));
    // One weak wrong bit is corrected by the checks.
    llr[static_cast<std::size_t>(word % 32)] *= -0.2f;
    bpdecode40(llr.data(), 5, d, nit);
    QVERIFY(nit > 0);
    QVERIFY(std::equal(m, m + 16, d));
    // A negative limit fails at once and reports nit -1.
    bpdecode40(llr.data(), -1, d, nit);
    QCOMPARE(nit, -1);
  }
}

void TestMsk144::tweakAndHelpers()
{
  // The samples have unit magnitude, so any rotation shows up as a pure phase change.
  std::vector<cfloat> in(8, cfloat(0.6f, -0.8f));
  std::vector<cfloat> out(8);
  tweak1(in.data(), 8, 0.0f, out.data());
  for (std::size_t i = 0; i < 8; ++i)
    QVERIFY(std::abs(out[i] - in[i]) < 1e-6f);
  tweak1(in.data(), 8, 1500.0f, out.data());
  // pi/4 a sample, the first sample already turned: half a turn after 4,
  // a whole one after 8.
  QVERIFY(std::abs(out[3] + in[3]) < 1e-5f);
  QVERIFY(std::abs(out[7] - in[7]) < 1e-5f);
  // A negative shift turns the other way, and the first sample is already turned by -pi/4.
  tweak1(in.data(), 8, -1500.0f, out.data());
  QVERIFY(std::abs(out[0] - in[0] * std::polar(1.0f, -float(M_PI) / 4)) < 1e-5f);

  const cfloat s[5] = {{1, 0}, {2, 0}, {4, 0}, {2, 0}, {1, 0}};
  // Indices count from 1. At either end, 1 or n, there is no neighbour on one side and the offset
  // is 0.
  QCOMPARE(msk_peak_offset(s, 5, 1), 0.0f);
  QCOMPARE(msk_peak_offset(s, 5, 5), 0.0f);
  QCOMPARE(msk_peak_offset(s, 5, 3), 0.0f);  // symmetric peak
  const cfloat flat[3] = {{1, 1}, {1, 1}, {1, 1}};
  // Equal neighbours make the denominator 2*mid - left - right zero, and 0 is returned.
  QCOMPARE(msk_peak_offset(flat, 3, 2), 0.0f);
  const cfloat lean[3] = {{3, 0}, {4, 0}, {1, 0}};
  // (left - right) / (2 mid - left - right) = 2 / 4, negated.
  QCOMPARE(msk_peak_offset(lean, 3, 2), -0.5f);
}

void TestMsk144::clipWindow_data()
{
  QTest::addColumn<int>("n");
  QTest::addColumn<double>("low");
  QTest::addColumn<double>("high");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  QTest::addColumn<bool>("valid");
  // The window is rounded to whole bins and clipped to 1..n. For example, 0.2..0.4 rounds below
  // bin 1, and 860.4..900 gives 860..864. Every window that is invalid reports first 1 and last 0.
  QTest::newRow("below half a bin") << 864 << 0.2 << 0.4 << 1 << 0 << false;
  QTest::newRow("clipped low") << 864 << -5.0 << 3.6 << 1 << 4 << true;
  QTest::newRow("clipped high") << 864 << 860.4 << 900.0 << 860 << 864 << true;
  QTest::newRow("beyond the end") << 864 << 864.5 << 900.0 << 1 << 0 << false;
  QTest::newRow("reversed") << 864 << 10.0 << 5.0 << 1 << 0 << false;
  QTest::newRow("not finite") << 864 << std::nan("") << 5.0 << 1 << 0 << false;
  QTest::newRow("no bins") << 0 << 1.0 << 5.0 << 1 << 0 << false;
}

void TestMsk144::clipWindow()
{
  QFETCH(int, n);
  QFETCH(double, low);
  QFETCH(double, high);
  QFETCH(int, first);
  QFETCH(int, last);
  QFETCH(bool, valid);
  int f = -7;
  int l = -7;
  // v starts as the opposite of the expected value, so the call must write it.
  bool v = !valid;
  msk_clip_spectrum_window(n, low, high, f, l, v);
  QCOMPARE(v, valid);
  QCOMPARE(f, first);
  QCOMPARE(l, last);
}

void TestMsk144::syncFindsFrameWithAnyWorkerCount()
{
  std::string sent;
  int tones[144];
  int mtype = 0;
  genmsk_128_90("CQ K1ABC FN42", 0, sent, tones, mtype);
  // Three frames 14 Hz above a centre of 1,000 Hz, starting 100 samples in.
  std::vector<cfloat> bb = msk_test::baseband(tones, 144, 4, 0.4);
  std::vector<cfloat> sig(3 * 864);
  // Reading from sample 764 of bb puts the start of bb's second frame 100 samples into sig.
  for (std::size_t i = 0; i < sig.size(); ++i)
    sig[i] = bb[i + 864 - 100];
  std::vector<cfloat> shifted(sig.size());
  tweak1(sig.data(), int(sig.size()), 1014.0f, shifted.data());
  const int mask[3] = {1, 1, 1};
  QList<float> freqs;
  QList<int> locs;
  QList<float> metrics;
  // The worker count is restored afterwards so later tests run with the default.
  const int saved = omp_get_max_threads();
  for (int threads : {1, 2, 3, 4}) {
    omp_set_num_threads(threads);
    float f = 0.0f;
    int pk[2] = {0, 0};
    int ok = 0;
    float metric = 0.0f;
    std::vector<cfloat> sum(864);
    // 61 trial frequencies: large enough for the parallel workers.
    msk144sync(shifted.data(), 3, 60, 2.0f, mask, 2, 1000.0f, f, pk, ok, metric, sum.data());
    QCOMPARE(ok, 1);
    freqs << f;
    locs << pk[0];
    metrics << metric;
  }
  omp_set_num_threads(saved);
  QCOMPARE(freqs[0], 1014.0f);
  for (int i = 1; i < 4; ++i) {
    QCOMPARE(freqs[i], freqs[0]);
    QCOMPARE(locs[i], locs[0]);
    QCOMPARE(metrics[i], metrics[0]);
  }
  // The frame began 100 samples in: its sync word sits 100 samples later,
  // one sample either way for where the modulator starts its first pulse.
  QVERIFY2(std::abs(locs[0] - 101) <= 1 || std::abs(locs[0] - 101 - 864) <= 1,
           qPrintable(QString::number(locs[0])));
}

void TestMsk144::syncWithEmptyMaskOrNonFinite()
{
  // With a mask that selects no frame, ok and metric are 0, the centre is reported as the
  // frequency, and the frame sum is cleared.
  std::vector<cfloat> sig(3 * 864, cfloat(1.0f, 0.0f));
  const int none[3] = {0, 0, 0};
  float f = -1.0f;
  int pk[2] = {0, 0};
  int ok = 1;
  float metric = -1.0f;
  // The sum starts as 5+5i so the clearing is visible.
  std::vector<cfloat> sum(864, cfloat(5.0f, 5.0f));
  msk144sync(sig.data(), 3, 0, 2.0f, none, 2, 1500.0f, f, pk, ok, metric, sum.data());
  QCOMPARE(ok, 0);
  QCOMPARE(metric, 0.0f);
  QCOMPARE(f, 1500.0f);
  QCOMPARE(sum[0], cfloat(0.0f, 0.0f));

  // Non-finite samples: every step is skipped, nothing is found.
  std::fill(sig.begin(), sig.end(), cfloat(std::nanf(""), 0.0f));
  const int all[3] = {1, 1, 1};
  // ntol 8 at steps of 2 gives 4 steps either way, 9 trials; 29 / 7.2 also rounds to 4 steps for
  // MSK40.
  msk144sync(sig.data(), 3, 8, 2.0f, all, 2, 1500.0f, f, pk, ok, metric, sum.data());
  QCOMPARE(ok, 0);
  QCOMPARE(f, 1500.0f);
  std::vector<cfloat> s40(3 * 240, cfloat(std::numeric_limits<float>::infinity(), 0.0f));
  msk40sync(s40.data(), 3, 29, 7.2f, all, 2, 1500.0f, f, pk, ok, sum.data());
  QCOMPARE(ok, 0);
}

void TestMsk144::syncSkipsNonFiniteSteps_data()
{
  QTest::addColumn<QString>("msg");
  QTest::addColumn<int>("ntol");
  QTest::addColumn<float>("deltaf");
  QTest::addColumn<float>("bad");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // 61 trial frequencies: the parallel workers
  QTest::newRow("MSK144, NaN burst") << "CQ K1ABC FN42" << 60 << 2.0f << nan;
  QTest::newRow("MSK144, infinite burst") << "CQ K1ABC FN42" << 60 << 2.0f << inf;
  // nine trial frequencies: one worker
  QTest::newRow("MSK40, NaN burst") << "<K1ABC W9XYZ> +06" << 29 << 7.2f << nan;
  QTest::newRow("MSK40, infinite burst") << "<K1ABC W9XYZ> +06" << 29 << 7.2f << inf;
}

// A clean signal two steps above the centre, found as such; then the same
// with a burst of bad samples in its last frame. Every trial frequency sums
// the burst in, so none has a usable metric: nothing is found, the centre
// stands and the frame sum handed to the frame decoders holds no bad value.
void TestMsk144::syncSkipsNonFiniteSteps()
{
  QFETCH(QString, msg);
  QFETCH(int, ntol);
  QFETCH(float, deltaf);
  QFETCH(float, bad);
  std::string sent;
  int tones[144];
  int mtype = 0;
  genmsk_128_90(msg.toStdString(), 0, sent, tones, mtype);
  // mtype 7 is a short message, sent as a 40-tone MSK40 frame.
  const int ntones = 7 == mtype ? 40 : 144;
  const int n = 6 * ntones;
  const float centre = 1000.0f;
  std::vector<cfloat> bb = msk_test::baseband(tones, ntones, 3, 0.4);
  std::vector<cfloat> sig(bb.size());
  // Puts the signal exactly two trial steps above the centre, so the clean search must report that
  // frequency.
  tweak1(bb.data(), int(bb.size()), centre + 2 * deltaf, sig.data());
  const int mask[3] = {1, 1, 1};
  auto search = [&](float &f, int *pk, int &ok, float &metric, std::vector<cfloat> &sum) {
    f = -1.0f;
    pk[0] = pk[1] = -1;
    ok = -1;
    metric = -1.0f;
    sum.assign(static_cast<std::size_t>(n), cfloat(5.0f, 5.0f));
    if (144 == ntones) {
      msk144sync(sig.data(), 3, ntol, deltaf, mask, 2, centre, f, pk, ok, metric, sum.data());
    } else {
      metric = 0.0f;  // MSK40 reports none
      msk40sync(sig.data(), 3, ntol, deltaf, mask, 2, centre, f, pk, ok, sum.data());
    }
  };
  float f = 0.0f;
  int pk[2] = {0, 0};
  int ok = 0;
  float metric = 0.0f;
  std::vector<cfloat> sum;
  search(f, pk, ok, metric, sum);
  QCOMPARE(ok, 1);
  QCOMPARE(f, centre + 2 * deltaf);

  // Spoils ten samples, from 100 to 109, of the third frame, which starts at 2n.
  for (int k = 2 * n + 100; k < 2 * n + 110; ++k)
    sig[static_cast<std::size_t>(k)] = cfloat(bad, 0.0f);
  search(f, pk, ok, metric, sum);
  QCOMPARE(ok, 0);
  QCOMPARE(metric, 0.0f);
  QCOMPARE(f, centre);
  for (const cfloat &v : sum)
    QVERIFY2(v == cfloat(0.0f, 0.0f), qPrintable(QString("%1 %2").arg(v.real()).arg(v.imag())));
  // Even when nothing is found, the peaks stay within the frame, 1..n.
  for (int p : pk)
    QVERIFY2(p >= 1 && p <= n, qPrintable(QString::number(p)));
}

void TestMsk144::syncChoosesAsEveryStepDoes_data()
{
  QTest::addColumn<QString>("msg");
  QTest::addColumn<QString>("mask");
  QTest::addColumn<int>("ntol");
  QTest::addColumn<float>("deltaf");
  QTest::addColumn<double>("amplitude");
  QTest::addColumn<float>("offset");
  // The averaged searches of the front end over eight frames: many trial
  // frequencies whose metrics lie close together.
  QTest::newRow("eight frames, noise alone") << "K1ABC W9XYZ EN37"
                                             << "11110000" << 500 << 2.5f << 0.0 << 0.0f;
  QTest::newRow("eight frames, weak") << "K1ABC W9XYZ EN37"
                                      << "11111110" << 500 << 10.0f / 7.0f << 0.5 << 173.3f;
  QTest::newRow("eight frames, strong") << "CQ K1ABC FN42"
                                        << "00111100" << 200 << 2.5f << 8.0 << -61.0f;
  QTest::newRow("eight frames, narrow") << "CQ K1ABC FN42"
                                        << "11111000" << 20 << 2.0f << 1.0 << 7.7f;
  // The burst searches: nine trial frequencies over three frames.
  QTest::newRow("three frames, all summed") << "K1ABC W9XYZ R-05"
                                            << "111" << 8 << 2.0f << 1.0 << 3.1f;
  QTest::newRow("three frames, the middle one") << "K1ABC W9XYZ R-05"
                                                << "010" << 8 << 2.0f << 0.7 << -5.0f;
  QTest::newRow("MSK40, three frames") << "<K1ABC W9XYZ> R+06"
                                       << "111" << 29 << 7.2f << 1.0 << 11.0f;
  QTest::newRow("MSK40, noise alone") << "<K1ABC W9XYZ> R+06"
                                      << "110" << 29 << 7.2f << 0.0 << 0.0f;
}

// Whatever the number of workers, the search reports the trial frequency,
// metric, frame sum and first peak that a search through every step in turn
// reports: the lowest frequency of the greatest metric, to the last bit.
void TestMsk144::syncChoosesAsEveryStepDoes()
{
  QFETCH(QString, msg);
  QFETCH(QString, mask);
  QFETCH(int, ntol);
  QFETCH(float, deltaf);
  QFETCH(double, amplitude);
  QFETCH(float, offset);
  std::string sent;
  int tones[144];
  int mtype = 0;
  genmsk_128_90(msg.toStdString(), 0, sent, tones, mtype);
  const int ntones = 7 == mtype ? 40 : 144;
  const int n = 6 * ntones;
  const int nframes = static_cast<int>(mask.size());
  std::vector<int> navmask;
  for (QChar c : mask)
    navmask.push_back(c == '1' ? 1 : 0);
  const float centre = 1500.0f;
  // The frames start a third of a frame into the stretch, in noise.
  std::vector<cfloat> bb = msk_test::baseband(tones, ntones, nframes + 1, 0.7);
  // The seed depends on the row, so each row gets its own noise.
  std::mt19937 rng(static_cast<unsigned>(ntol + nframes));
  std::normal_distribution<float> g(0.0f, 1.0f);
  std::vector<cfloat> sig(static_cast<std::size_t>(nframes * n));
  for (std::size_t i = 0; i < sig.size(); ++i)
    sig[i] = static_cast<float>(amplitude) * bb[i + static_cast<std::size_t>(n / 3)] +
             cfloat(g(rng), g(rng));
  tweak1(sig.data(), static_cast<int>(sig.size()), centre + offset, sig.data());

  // The same rounding as in the search: for example, ntol 500 at 2.5 gives 200 steps, 401 trial
  // frequencies.
  const int nstep = static_cast<int>(std::lround(static_cast<float>(ntol) / deltaf));
  const int saved = omp_get_max_threads();
  // The reference search runs on one worker, stepping through every frequency in turn.
  omp_set_num_threads(1);
  float best = 0.0f;
  float best_offset = 0.0f;
  std::vector<cfloat> best_sum(static_cast<std::size_t>(n));
  std::vector<float> mag(static_cast<std::size_t>(n));
  std::vector<cfloat> work(static_cast<std::size_t>(nframes * n));
  if (ntones == 144)
    msk144_freq_search(sig.data(), centre, -nstep, nstep, deltaf, nframes, navmask.data(),
                       msk144::sync_waveform(msk144::s8).data(), work.data(), best, best_offset,
                       best_sum.data(), mag.data());
  else
    msk40_freq_search(sig.data(), centre, -nstep, nstep, deltaf, nframes, navmask.data(),
                      msk144::sync_waveform(msk144::s8r).data(), work.data(), best, best_offset,
                      best_sum.data(), mag.data());
  // The 1-based index of the largest magnitude; it is compared with pk[0].
  const int peak = static_cast<int>(std::max_element(mag.begin(), mag.end()) - mag.begin()) + 1;

  // Each worker count must match the reference exactly, compared with == instead of a tolerance.
  for (int threads : {1, 4}) {
    omp_set_num_threads(threads);
    float f = 0.0f;
    int pk[2] = {0, 0};
    int ok = 0;
    float metric = 0.0f;
    std::vector<cfloat> sum(static_cast<std::size_t>(n));
    if (ntones == 144) {
      msk144sync(sig.data(), nframes, ntol, deltaf, navmask.data(), 2, centre, f, pk, ok, metric,
                 sum.data());
      // Only msk144sync reports a metric; for MSK40 the frequency, the peak and the sum are
      // compared.
      QVERIFY2(metric == best, qPrintable(QString("%1 %2").arg(metric).arg(best)));
    } else {
      msk40sync(sig.data(), nframes, ntol, deltaf, navmask.data(), 2, centre, f, pk, ok,
                sum.data());
    }
    QVERIFY2(f == centre + best_offset, qPrintable(QString("%1 %2").arg(f).arg(best_offset)));
    QCOMPARE(pk[0], peak);
    QVERIFY(sum == best_sum);
  }
  omp_set_num_threads(saved);
}

void TestMsk144::roundTripEveryMessageKind_data()
{
  // The receiver knows its own and the DX call (hash tables refreshed).
  QTest::addColumn<QString>("msg");
  QTest::addColumn<QString>("mycall");
  QTest::addColumn<QString>("hiscall");
  QTest::addColumn<QString>("received");
  QTest::newRow("standard with grid") << "K1ABC W9XYZ EN37"
                                      << "W9XYZ"
                                      << "K1ABC"
                                      << "K1ABC W9XYZ EN37";
  QTest::newRow("report") << "W9XYZ K1ABC -11"
                          << "W9XYZ"
                          << "K1ABC"
                          << "W9XYZ K1ABC -11";
  QTest::newRow("R report") << "K1ABC W9XYZ R+05"
                            << "K1ABC"
                            << "W9XYZ"
                            << "K1ABC W9XYZ R+05";
  QTest::newRow("RR73") << "W9XYZ K1ABC RR73"
                        << "W9XYZ"
                        << "K1ABC"
                        << "W9XYZ K1ABC RR73";
  QTest::newRow("CQ") << "CQ K1ABC FN42"
                      << "W9XYZ"
                      << ""
                      << "CQ K1ABC FN42";
  QTest::newRow("rover suffixes") << "K1ABC/R W9XYZ/R EN37"
                                  << "W9XYZ"
                                  << ""
                                  << "K1ABC/R W9XYZ/R EN37";
  QTest::newRow("portable suffixes") << "G4ABC/P PA9XYZ/P JO22"
                                     << "W9XYZ"
                                     << ""
                                     << "G4ABC/P PA9XYZ/P JO22";
  QTest::newRow("free text") << "TNX BOB 73 GL"
                             << "W9XYZ"
                             << ""
                             << "TNX BOB 73 GL";
  QTest::newRow("nonstandard call, DX known") << "<W9XYZ> PJ4/K1ABC RRR"
                                              << "W9XYZ"
                                              << "PJ4/K1ABC"
                                              << "<W9XYZ> PJ4/K1ABC RRR";
  // The hash of a call the receiver does not know comes back as "<...>".
  QTest::newRow("nonstandard call, hash unknown") << "<N0NE> PJ4/K1ABC RRR"
                                                  << "W9XYZ"
                                                  << ""
                                                  << "<...> PJ4/K1ABC RRR";
  QTest::newRow("EU VHF contest") << "<PA3XYZ> <G4ABC/P> 590003 IO91NP"
                                  << "PA3XYZ"
                                  << "G4ABC/P"
                                  << "<PA3XYZ> <G4ABC/P> 590003 IO91NP";
}

void TestMsk144::roundTripEveryMessageKind()
{
  QFETCH(QString, msg);
  QFETCH(QString, mycall);
  QFETCH(QString, hiscall);
  QFETCH(QString, received);
  std::string sent;
  int tones[144];
  int mtype = 0;
  genmsk_128_90(msg.toStdString(), 0, sent, tones, mtype);
  QCOMPARE(mtype, 1);
  // Loads the hash tables before decoding. decode_tones gets empty calls, since it passes them
  // only to the MSK40 frame decoder.
  msk144_hash_begin(mycall.toStdString(), hiscall.toStdString());
  std::string out;
  const int status = decode_tones(std::vector<int>(tones, tones + 144), 1.1, "", "", out);
  QCOMPARE(status, 1);
  QCOMPARE(trimmed(out), received);
}

void TestMsk144::syncErrorsTolerated_data()
{
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<int>("status");
  // Each sync word has 8 bits, and the second word's flips start at its index 4. Four wrong sync
  // bits in all still decode, however they are split; five do not.
  QTest::newRow("4 in the first word") << 4 << 0 << 1;
  QTest::newRow("2 and 2") << 2 << 2 << 1;
  QTest::newRow("1 and 3") << 1 << 3 << 1;
  QTest::newRow("5 wrong") << 3 << 2 << 0;
}

void TestMsk144::syncErrorsTolerated()
{
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(int, status);
  const std::vector<std::uint8_t> m = message_bits("K1ABC W9XYZ 73");
  std::uint8_t cw[128];
  encode_128_90(m.data(), cw);
  // Where the clean frame decodes; the spoiled one is cut at the same place,
  // since spoiled sync words would also mislead the synchroniser.
  const std::vector<int> tones = frame_tones(cw, msk144::s8, msk144::s8);
  std::string out;
  int shift = 0;
  // shift keeps the rotation at which the clean frame decoded.
  QCOMPARE(decode_tones(tones, 0.0, "", "", out, &shift), 1);
  const std::vector<int> bad =
      frame_tones(cw, with_flips(msk144::s8, first, 0), with_flips(msk144::s8, second, 4));
  // Two frames, so shift + 864 samples stay inside the signal.
  const std::vector<cfloat> spoiled = msk_test::baseband(bad.data(), 144, 2, 0.0);
  std::vector<cfloat> f(864);
  for (int k = 0; k < 864; ++k)
    f[static_cast<std::size_t>(k)] = spoiled[static_cast<std::size_t>(shift + k)];
  float sb[144];
  int st = -1;
  // The frame decoder is called directly, skipping the synchroniser.
  msk144decodeframe(f.data(), sb, out, st);
  QCOMPARE(st, status);
  if (status)
    QCOMPARE(trimmed(out), QString("K1ABC W9XYZ 73"));
}

void TestMsk144::messageTypeFilter_data()
{
  // Each message unpacks fine; only the types MSK144 carries are reported.
  QTest::addColumn<QString>("msg");
  QTest::addColumn<int>("i3");
  QTest::addColumn<int>("n3");
  QTest::addColumn<int>("status");
  QTest::newRow("free text 0.0") << "TNX BOB 73 GL" << 0 << 0 << 1;
  // These types pack and unpack fine, so a status of 0 comes from the frame decoder's filter.
  QTest::newRow("dxpedition 0.1") << "K1ABC RR73; W9XYZ <KH1/KH7Z> -08" << 0 << 1 << 0;
  QTest::newRow("field day 0.3") << "K1ABC W9XYZ 6A WI" << 0 << 3 << 0;
  QTest::newRow("field day 0.4") << "K1ABC W9XYZ 17A EMA" << 0 << 4 << 0;
  QTest::newRow("standard 1") << "K1ABC W9XYZ EN37" << 1 << 0 << 1;
}

void TestMsk144::messageTypeFilter()
{
  QFETCH(QString, msg);
  QFETCH(int, i3);
  QFETCH(int, n3);
  QFETCH(int, status);
  int pi3 = -1;
  int pn3 = -1;
  std::string c77;
  packjt77::pack77(msg.toStdString(), pi3, pn3, c77, 1);
  QCOMPARE(pi3, i3);
  // n3 is compared only for i3 0.
  if (i3 == 0)
    QCOMPARE(pn3, n3);
  std::string text;
  bool ok = false;
  packjt77::unpack77(c77, 1, text, ok, 1);
  QVERIFY(ok);
  std::vector<std::uint8_t> m(77);
  for (int i = 0; i < 77; ++i)
    m[static_cast<std::size_t>(i)] = c77[static_cast<std::size_t>(i)] == '1';
  std::uint8_t cw[128];
  encode_128_90(m.data(), cw);
  std::string out;
  QCOMPARE(decode_tones(frame_tones(cw, msk144::s8, msk144::s8), 2.0, "", "", out), status);
}

void TestMsk144::shortMessageOwnPairOnly_data()
{
  QTest::addColumn<QString>("sentMsg");
  QTest::addColumn<QString>("mycall");
  QTest::addColumn<QString>("hiscall");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("text");
  // Only the receiver's own pair, with a tagged reply (R+06, 73 or RRR), is reported. Plain
  // reports, other pairs, a missing DX call and a changed own call all give status 0 and no text.
  QTest::newRow("own pair R+06") << "<K1ABC W9XYZ> R+06"
                                 << "K1ABC"
                                 << "W9XYZ" << 1 << "<K1ABC W9XYZ> R+06";
  QTest::newRow("own pair 73") << "<K1ABC W9XYZ> 73"
                               << "K1ABC"
                               << "W9XYZ" << 1 << "<K1ABC W9XYZ> 73";
  QTest::newRow("own pair RRR") << "<K1ABC W9XYZ> RRR"
                                << "K1ABC"
                                << "W9XYZ" << 1 << "<K1ABC W9XYZ> RRR";
  QTest::newRow("plain report refused") << "<K1ABC W9XYZ> +16"
                                        << "K1ABC"
                                        << "W9XYZ" << 0 << "";
  QTest::newRow("plain -03 refused") << "<K1ABC W9XYZ> -03"
                                     << "K1ABC"
                                     << "W9XYZ" << 0 << "";
  QTest::newRow("other stations") << "<K2XX W8YY> R+06"
                                  << "K1ABC"
                                  << "W9XYZ" << 0 << "";
  QTest::newRow("no DX call") << "<K1ABC W9XYZ> R+06"
                              << "K1ABC"
                              << "" << 0 << "";
  QTest::newRow("after a change of my call") << "<K1ABC W9XYZ> RRR"
                                             << "N0ONE"
                                             << "W9XYZ" << 0 << "";
}

void TestMsk144::shortMessageOwnPairOnly()
{
  QFETCH(QString, sentMsg);
  QFETCH(QString, mycall);
  QFETCH(QString, hiscall);
  QFETCH(int, status);
  QFETCH(QString, text);
  std::string sent;
  int tones[144];
  int mtype = 0;
  genmsk_128_90(sentMsg.toStdString(), 0, sent, tones, mtype);
  QCOMPARE(mtype, 7);
  std::string out;
  // A short message fills only the first 40 tones, one MSK40 frame.
  const int st = decode_tones(std::vector<int>(tones, tones + 40), 0.9, mycall.toStdString(),
                              hiscall.toStdString(), out);
  QCOMPARE(st, status);
  QCOMPARE(trimmed(out), text);
}

QTEST_APPLESS_MAIN(TestMsk144)
#include "tst_msk144.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The transmit chain of FT8, FT4 and FT2: CRCs, the (174,91) code, the tone
// sequences and the GFSK waveforms written into foxcom.

#include "lib/ft4/gen_ft4wave.h"
#include "lib/ft4/genft4.h"
#include "lib/ft8v2/crc.h"
#include "lib/ft8v2/encode174_91.h"
#include "lib/ft8v2/gen_ft8wave.h"
#include "lib/ft8v2/genft8.h"
#include "lib/ft8v2/ldpc_generator.h"
#include "lib/ft8v2/packjt77_state.h"
#include "lib/txdata.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
  // Turns n ints into one space-separated string, so whole tone or bit sequences compare in a
  // single QCOMPARE and a mismatch prints the full sequence.
  QString joined(const int *v, int n)
  {
    QStringList l;
    for (int i = 0; i < n; ++i)
      l << QString::number(v[i]);
    return l.join(' ');
  }

  QString trimmed(const std::string &s)
  {
    // Echo strings come back padded with blanks to a fixed width (37 characters for FT8 and FT4),
    // so they are trimmed before being compared with the typed text.
    return QString::fromStdString(s).trimmed();
  }

  // Power of a tone at frequency f in a block of samples (Goertzel).
  double power_at(const float *x, int n, double f, double fs)
  {
    // w is the phase advance per sample at frequency f, and c is the Goertzel recursion
    // coefficient 2cos(w).
    const double w = 2.0 * M_PI * f / fs;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < n; ++i) {
      const double s0 = x[i] + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    // Squared magnitude of the Goertzel bin after n samples; for a unit-amplitude sine at f it
    // comes to about n^2/4, the level the frequency tests check.
    return s1 * s1 + s2 * s2 - c * s1 * s2;
  }

  // The waveform computed the plain way: one scalar sine per sample from a
  // phase kept modulo 2 pi, in single precision. The float operations come in
  // the same order as in the library, because the phase recursion adds up
  // 600,000 roundings and a different order alone would move it by 1e-4.
  std::vector<float> plain_waveform(const std::vector<int> &tones, int nsps, float bt, float f0,
                                    int nwave, bool ft8)
  {
    const float twopi = 6.2831855f;
    const int nsym = static_cast<int>(tones.size());
    // The frequency pulse spans three symbols and is sampled at m = 1..3*nsps around the centre
    // 1.5*nsps, so its argument runs in symbol units from just above -1.5 to 1.5.
    std::vector<float> pulse(static_cast<std::size_t>(3 * nsps));
    for (int m = 1; m <= 3 * nsps; ++m)
      pulse[static_cast<std::size_t>(m - 1)] = gfsk_pulse(
          bt, (static_cast<float>(m) - 1.5f * static_cast<float>(nsps)) / static_cast<float>(nsps));
    // One tone step adds 2*pi/nsps radians per sample, i.e. a spacing of fs/nsps; for FT8,
    // 48000/7680 = 6.25 Hz.
    const float dphi_peak = twopi / static_cast<float>(nsps);
    // Two spare symbol slots, because each pulse starts at its own symbol's slot and reaches two
    // symbols further on.
    std::vector<float> dphi(static_cast<std::size_t>((nsym + 2) * nsps), 0.0f);
    for (int j = 0; j < nsym; ++j)
      for (int m = 0; m < 3 * nsps; ++m)
        dphi[static_cast<std::size_t>(j * nsps + m)] +=
            dphi_peak * static_cast<float>(tones[static_cast<std::size_t>(j)]) *
            pulse[static_cast<std::size_t>(m)];
    // FT8 only: the first tone's pulse tail is added into the leading slots and the last tone's
    // pulse head into the trailing slots, so the frequency settles before and after the message.
    if (ft8)
      for (int m = 0; m < 2 * nsps; ++m) {
        dphi[static_cast<std::size_t>(m)] +=
            dphi_peak * static_cast<float>(tones[0]) * pulse[static_cast<std::size_t>(nsps + m)];
        dphi[static_cast<std::size_t>(nsym * nsps + m)] +=
            dphi_peak * static_cast<float>(tones.back()) * pulse[static_cast<std::size_t>(m)];
      }
    // The carrier's phase step assumes 48 kHz output, whatever the symbol length.
    const float carrier = twopi * f0 * (1.0f / 48000.0f);
    // FT8 output skips the leading spare slot; FT4 and FT2 start at slot 0, so their waveform
    // holds both spare slots.
    const int offset = ft8 ? nsps : 0;
    std::vector<float> wave(static_cast<std::size_t>(nwave));
    float phi = 0.0f;
    for (int k = 0; k < nwave; ++k) {
      // The sample is taken before the phase moves, so the first sample is sin(0) = 0.
      wave[static_cast<std::size_t>(k)] = std::sin(phi);
      const std::size_t i = static_cast<std::size_t>(offset + k);
      // Beyond the end of dphi only the carrier advances (the longest-output rows reach this), and
      // fmod keeps the phase in [0, 2*pi).
      phi = std::fmod(phi + (i < dphi.size() ? dphi[i] + carrier : carrier), twopi);
    }
    // FT8 ramps over nsps/8 samples (960 for nsps 7680); FT4 and FT2 ramp over a whole symbol.
    const int nramp = ft8 ? static_cast<int>(std::lround(nsps / 8.0f)) : nsps;
    // Start of the ramp-down. For FT8 it is 79*7680 - 960, ending at 606720; for FT4 it is
    // 104*2304, ending at 105*2304 = 241920.
    const int down = ft8 ? nsym * nsps - nramp : (nsym + 1) * nsps;
    for (int i = 0; i < nramp; ++i) {
      // x runs from 0 to almost pi, giving a raised-cosine rise on the first nramp samples and the
      // mirrored fall on the last.
      const float x = twopi * static_cast<float>(i) / static_cast<float>(2 * nramp);
      wave[static_cast<std::size_t>(i)] *= (1.0f - std::cos(x)) / 2.0f;
      wave[static_cast<std::size_t>(down + i)] *= (1.0f + std::cos(x)) / 2.0f;
    }
    return wave;
  }

  // The generator rows read here on their own, to check the encoder's parity
  // bits against the parity-check equations [G | I] c = 0.
  std::vector<std::vector<int>> generator_matrix()
  {
    // 83 parity rows over the 91 message-plus-CRC columns.
    std::vector<std::vector<int>> g(83, std::vector<int>(91, 0));
    for (int i = 0; i < 83; ++i) {
      const QString row = QString::fromLatin1(ldpc174_91::generator_rows[i]);
      for (int col = 0; col < 91; ++col) {
        // Each row is hex text, most significant bit first: column col is bit 3 - col%4 of hex
        // digit col/4, so 91 columns take 23 digits.
        const int digit = row.mid(col / 4, 1).toInt(nullptr, 16);
        g[static_cast<std::size_t>(i)][static_cast<std::size_t>(col)] =
            (digit >> (3 - col % 4)) & 1;
      }
    }
    return g;
  }
}

// Qt runs init before every test function, so each test starts with freshly reset packer tables
// and no result depends on test order.
class TestFt8Tx : public QObject
{
  Q_OBJECT

private slots:
  void init() { packjt77::reset_tables(); }

  void crc_values();
  void crc_check_of_message_with_crc();
  void ft8_tones_of_fixed_bits();
  void ft4_tones_of_fixed_bits();
  void codewords_satisfy_parity_checks();
  void genft8_encodes_and_refuses();
  void calls_outside_the_alphabet_are_refused_data();
  void calls_outside_the_alphabet_are_refused();
  void genft4_text_handling();
  void encoders_survive_any_typed_text();
  void gfsk_pulse_values();
  void waveform_lengths_and_ramps_data();
  void waveform_lengths_and_ramps();
  void constant_tone_frequency_data();
  void constant_tone_frequency();
  void ft8_symbol_length_change();
  void waveform_matches_plain_synthesis_data();
  void waveform_matches_plain_synthesis();
};

void TestFt8Tx::crc_values()
{
  // Fixed reference values for the ASCII bytes of "abc".
  const unsigned char abc[] = {'a', 'b', 'c'};
  QCOMPARE(crc14(abc, 3), 0x2744);
  QCOMPARE(crc13(abc, 3), 0x1109);
  const unsigned char zeros[20] = {};
  // All-zero input gives zero for both CRCs, so neither has a nonzero start value or final mask.
  QCOMPARE(crc14(zeros, 20), 0);
  QCOMPARE(crc13(zeros, 7), 0);
}

void TestFt8Tx::crc_check_of_message_with_crc()
{
  std::mt19937 rng(5);
  unsigned char bytes[12] = {};
  for (int i = 0; i < 10; ++i)
    bytes[i] = static_cast<unsigned char>(rng());
  bytes[9] &= 0xE0;  // 77 message bits, then zeros
  // The CRC is computed over all 12 bytes while its own 14 bit places are still zero; the check
  // then recomputes over the filled bytes.
  const int crc = crc14(bytes, 12);
  // Five zero bits after the message, then the CRC in the last 14 bits.
  bytes[10] = static_cast<unsigned char>(crc >> 8);
  // crc >> 8 has at most 6 bits, so bits 80 and 81 stay zero and the CRC occupies bits 82..95.
  bytes[11] = static_cast<unsigned char>(crc & 0xff);
  QVERIFY(crc14_check(bytes, 12));
  // Every single-bit flip among the 96 must fail, including flips in the zero padding.
  for (int bit = 0; bit < 96; ++bit) {
    unsigned char copy[12];
    std::memcpy(copy, bytes, 12);
    copy[bit / 8] ^= static_cast<unsigned char>(0x80 >> (bit % 8));
    QVERIFY2(!crc14_check(copy, 12), qPrintable(QString("bit %1").arg(bit)));
  }
}

void TestFt8Tx::ft8_tones_of_fixed_bits()
{
  int8_t ones[77], zeros[77];
  std::fill(ones, ones + 77, 1);
  std::fill(zeros, zeros + 77, 0);
  int8_t cw[174];
  encode174_91(ones, cw);
  // Codeword bits 77..90 are the 14 CRC bits; they are widened to int for joined.
  QCOMPARE(joined(reinterpret_cast<const int *>(std::vector<int>(cw + 77, cw + 91).data()), 14),
           QString("0 0 0 1 1 1 1 0 1 1 0 0 0 1"));
  int itone[79];
  get_tones_from_77bits(ones, itone);
  // The 7-symbol Costas sync group, placed at symbols 0, 36 and 72: 7 + 29 + 7 + 29 + 7 = 79
  // tones.
  const QString costas = "3 1 4 0 6 5 2";
  // The 77 ones fill 25 whole three-bit symbols, each sent as tone 7; from symbol 26 on, CRC and
  // parity bits set the tones.
  QString expected = costas + " " + QString("7 ").repeated(25) + "4 1 7 2 " + costas + " " +
                     "0 7 7 6 6 2 3 7 5 6 4 4 1 1 4 2 6 5 7 7 1 5 3 2 7 1 7 3 6 " + costas;
  QCOMPARE(joined(itone, 79), expected);
  // An all-zero message has a zero CRC and zero parity, so all 58 data tones are 0.
  get_tones_from_77bits(zeros, itone);
  expected = costas + " " + QString("0 ").repeated(29) + costas + " " + QString("0 ").repeated(29) +
             costas;
  QCOMPARE(joined(itone, 79), expected);
}

void TestFt8Tx::ft4_tones_of_fixed_bits()
{
  int8_t bits[77];
  int itone[103];
  std::fill(bits, bits + 77, 0);
  get_ft4_tones_from_77bits(bits, itone);
  // An all-zero message still gives varied tones, because genft4 scrambles the bits before
  // encoding; sync groups of four sit at 0, 33, 66 and 99.
  QCOMPARE(joined(itone, 103), QString("0 1 3 2 1 0 3 3 1 1 2 3 3 0 3 1 3 2 1 0 3 2 0 0 3 0 3 3 1 "
                                       "2 3 1 1 1 0 2 3 1 1 1 3 2 2 3 0 3 2 3 0 3 "
                                       "3 1 1 0 3 0 2 0 1 2 0 3 2 2 0 2 2 3 1 0 1 3 3 1 3 2 2 2 3 "
                                       "3 3 2 1 3 0 1 1 2 1 2 0 3 2 3 1 2 0 2 3 "
                                       "3 2 0 1"));
  std::fill(bits, bits + 77, 1);
  get_ft4_tones_from_77bits(bits, itone);
  QCOMPARE(joined(itone, 103), QString("0 1 3 2 3 2 1 1 3 3 0 1 1 2 1 3 1 0 3 2 1 0 2 2 1 2 1 1 3 "
                                       "0 1 3 3 1 0 2 3 3 3 3 1 0 0 1 2 1 1 3 2 1 "
                                       "2 2 1 2 1 2 1 2 0 3 3 0 0 0 0 1 2 3 1 0 3 0 1 1 2 2 0 1 2 "
                                       "1 2 1 0 1 2 2 0 1 1 1 1 1 0 3 3 0 1 3 2 "
                                       "3 2 0 1"));
  // The caller's bits come back scrambled.
  QCOMPARE(int(bits[0]), 1);
  QCOMPARE(int(bits[1]), 0);
}

void TestFt8Tx::codewords_satisfy_parity_checks()
{
  // Random messages are checked against the generator rows, which are read independently of the
  // encoder.
  const auto g = generator_matrix();
  std::mt19937 rng(174);
  for (int n = 0; n < 3000; ++n) {
    int8_t m[77], cw[174];
    for (int8_t &b : m)
      b = static_cast<int8_t>(rng() & 1);
    encode174_91(m, cw);
    // The code is systematic: the first 77 codeword bits are the message unchanged.
    QVERIFY(std::equal(m, m + 77, cw));
    unsigned char bytes[12] = {};
    // Rebuilds the 96-bit CRC layout used above: message in bits 0..76, zeros in 77..81, CRC in
    // 82..95.
    for (int i = 0; i < 77; ++i)
      bytes[i / 8] |= static_cast<unsigned char>(cw[i] << (7 - i % 8));
    for (int i = 0; i < 14; ++i)
      bytes[(82 + i) / 8] |= static_cast<unsigned char>(cw[77 + i] << (7 - (82 + i) % 8));
    QVERIFY(crc14_check(bytes, 12));
    for (int i = 0; i < 83; ++i) {
      // Row i holds when parity bit i plus the row's dot product with the 91 message-plus-CRC bits
      // is even.
      int sum = cw[91 + i];
      for (int j = 0; j < 91; ++j)
        sum += g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * cw[j];
      if (sum % 2 != 0)
        QFAIL(qPrintable(QString("codeword %1 fails parity check %2").arg(n).arg(i)));
    }
  }
}

void TestFt8Tx::genft8_encodes_and_refuses()
{
  // Both start at 7, so the assertions below show that genft8 writes them.
  int i3 = 7, n3 = 7;
  std::string echo;
  int8_t bits[77];
  int itone[164];
  // The -5 sentinel reveals any write past the 79 FT8 tones.
  std::fill(itone, itone + 164, -5);
  QVERIFY(genft8("CQ 0A1AA FN42", i3, n3, 1, echo, bits, itone));
  QCOMPARE(trimmed(echo), QString("CQ 0A1AA FN42"));
  // The echo is padded to 37 characters.
  QCOMPARE(echo.size(), std::size_t(37));
  QCOMPARE(i3, 1);
  QCOMPARE(n3, 0);
  // Costas groups at symbols 0, 36 and 72.
  QCOMPARE(joined(itone, 7), QString("3 1 4 0 6 5 2"));
  QCOMPARE(joined(itone + 36, 7), QString("3 1 4 0 6 5 2"));
  QCOMPARE(joined(itone + 72, 7), QString("3 1 4 0 6 5 2"));
  QCOMPARE(itone[79], -5);  // nothing behind the 79 tones is touched
  QCOMPARE(int(bits[26]), 1);

  // Messages that cannot be read back are refused: no tones to key on.
  for (const char *bad : {"123456789ABCDEF012", "0A1AA 0B2BB +400", "0A1AA 0B2BB 579 NY"}) {
    // Tones are preset to 3 so the zeroing on refusal is visible.
    std::fill(itone, itone + 79, 3);
    QVERIFY2(!genft8(bad, i3, n3, 1, echo, bits, itone), bad);
    // The refusal text, 19 characters, padded with 18 blanks to the same 37.
    QCOMPARE(echo, std::string("*** bad message ***") + std::string(18, ' '));
    QVERIFY(std::all_of(itone, itone + 79, [](int t) { return t == 0; }));
    QVERIFY(std::all_of(bits, bits + 77, [](int8_t b) { return b == 0; }));
  }
  QCOMPARE(i3, 3);  // the packer's type is kept for the caller
}

// A call the 38-character call alphabet cannot carry would be sent as another
// call (its neighbours shift): the message is refused by both encoders.
void TestFt8Tx::calls_outside_the_alphabet_are_refused_data()
{
  QTest::addColumn<QString>("message");
  QTest::newRow("CQ, suffix dot") << "CQ K1ABC/. FN42";
  QTest::newRow("CQ, suffix dot, no grid") << "CQ K1ABC/.";
  QTest::newRow("CQ, hash sign in the call") << "CQ K1A#C FN42";
  QTest::newRow("CQ, prefix with a dot") << "CQ P.4/K1ABC";
  QTest::newRow("full call with a dot") << "<0A1AA> K1ABC/.";
  QTest::newRow("hashed call with a dot") << "<K1ABC.> PJ4/0A1AA";
  QTest::newRow("report after a bad call") << "<0A1AA> PJ4/K1A?C RR73";
}

void TestFt8Tx::calls_outside_the_alphabet_are_refused()
{
  QFETCH(QString, message);
  // The row's text is used for both encoders; itone has 103 entries so it also fits FT4.
  std::string const text = message.toStdString();
  std::string echo;
  int8_t bits[77];
  int itone[103];
  int i3 = 0, n3 = 0;
  QVERIFY(!genft8(text, i3, n3, 1, echo, bits, itone));
  QCOMPARE(trimmed(echo), QString("*** bad message ***"));
  QVERIFY(std::all_of(itone, itone + 79, [](int t) { return t == 0; }));
  QVERIFY(!genft4(text, 0, 1, echo, bits, itone));
  QCOMPARE(trimmed(echo), QString("*** bad message ***"));

  // The same message with the offending character made a letter is sent as
  // typed, so the refusal is about the character alone.
  std::string fixed = text;
  // Replacing every '.', '#' and '?' with 'X' keeps the length and layout of the message.
  for (char &c : fixed)
    if (c == '.' || c == '#' || c == '?')
      c = 'X';
  QVERIFY2(genft8(fixed, i3, n3, 1, echo, bits, itone), fixed.c_str());
}

void TestFt8Tx::genft4_text_handling()
{
  std::string echo;
  int8_t bits[77], bits2[77];
  int itone[103], itone2[103];
  // FT4 sync groups of four tones at symbols 0, 33, 66 and 99.
  QVERIFY(genft4("CQ 0A1AA FN42", 0, 1, echo, bits, itone));
  QCOMPARE(trimmed(echo), QString("CQ 0A1AA FN42"));
  QCOMPARE(joined(itone, 4), QString("0 1 3 2"));
  QCOMPARE(joined(itone + 33, 4), QString("1 0 2 3"));
  QCOMPARE(joined(itone + 66, 4), QString("2 3 1 0"));
  QCOMPARE(joined(itone + 99, 4), QString("3 2 0 1"));

  // Leading blanks are ignored: the tones match exactly.
  QVERIFY(genft4("   CQ 0A1AA FN42", 0, 1, echo, bits2, itone2));
  QCOMPARE(joined(itone2, 103), joined(itone, 103));
  // The explicit length 20 keeps the NUL and "0B2BB" in the string; everything after the NUL is
  // ignored.
  QVERIFY(genft4(std::string("CQ 0A1AA FN42\0 0B2BB", 20), 0, 1, echo, bits2, itone2));
  QCOMPARE(joined(itone2, 103), joined(itone, 103));

  // Check only: the echo changes, bits and tones stay.
  std::fill(itone2, itone2 + 103, 9);
  std::fill(bits2, bits2 + 77, 9);
  QVERIFY(genft4("0A1AA 0B2BB -05", 1, 0, echo, bits2, itone2));
  QCOMPARE(trimmed(echo), QString("0A1AA 0B2BB -05"));
  QCOMPARE(itone2[0], 9);
  QCOMPARE(int(bits2[0]), 9);
  // A refusal in check mode leaves the buffers untouched as well.
  QVERIFY(!genft4("7FF", 1, 0, echo, bits2, itone2));
  QCOMPARE(itone2[0], 9);

  // In normal mode a refusal zeroes all 103 tones.
  QVERIFY(!genft4("7FF", 0, 1, echo, bits, itone));
  QCOMPARE(trimmed(echo), QString("*** bad message ***"));
  QVERIFY(std::all_of(itone, itone + 103, [](int t) { return t == 0; }));
}

void TestFt8Tx::encoders_survive_any_typed_text()
{
  // Whatever the operator types (any bytes, any length): a 37-character echo,
  // and either a refusal with nothing to key on or tones in range.
  std::mt19937 rng(37);
  const char *words[] = {"CQ",  "<0A1AA>", "<>",   "<",    ">",       "0E/0A1AA", "RR73;",  "R",
                         "TU;", "-05",     "R+99", "FN42", "IO91NP",  "570123",   "16A",    "EMA",
                         "599", "NY",      "37",   "/",    "0A1AA/P", "<...>",    "CQ_12/3"};
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    // Zero to seven words; one in three comes from the list of awkward tokens, the rest are up to
    // 14 random bytes, including NUL and high bytes.
    const int nwords = static_cast<int>(rng() % 8);
    for (int w = 0; w < nwords; ++w) {
      if (w > 0)
        text += ' ';
      if (rng() % 3 == 0)
        text += words[rng() % (sizeof words / sizeof *words)];
      else
        for (int k = static_cast<int>(rng() % 15); k > 0; --k)
          text += static_cast<char>(rng() % 256);
    }
    int i3, n3;
    std::string echo;
    int8_t bits[77];
    int t8[79], t4[103];
    // The fourth argument is drawn as 0 or 1, so both values are exercised.
    const bool ok8 = genft8(text, i3, n3, static_cast<int>(rng() % 2), echo, bits, t8);
    QCOMPARE(echo.size(), std::size_t(37));
    // Accepted FT8 text must give tones 0..7, and a refusal must give all zeros; FT4 below uses
    // 0..3.
    if (!std::all_of(t8, t8 + 79, [&](int t) { return ok8 ? t >= 0 && t <= 7 : t == 0; }))
      QFAIL(qPrintable(QString("FT8 tones of message %1").arg(n)));
    const bool ok4 = genft4(text, 0, static_cast<int>(rng() % 2), echo, bits, t4);
    QCOMPARE(echo.size(), std::size_t(37));
    if (!std::all_of(t4, t4 + 103, [&](int t) { return ok4 ? t >= 0 && t <= 3 : t == 0; }))
      QFAIL(qPrintable(QString("FT4 tones of message %1").arg(n)));
  }
}

void TestFt8Tx::gfsk_pulse_values()
{
  // BT 1: the pulse peaks just below 1 at the centre, is 0.5 at half a symbol on either side, and
  // is nearly zero one symbol away; BT 2 is sharper and reaches 1.
  QVERIFY(std::fabs(gfsk_pulse(1.0f, 0.0f) - 0.999839f) < 1e-6f);
  QVERIFY(std::fabs(gfsk_pulse(1.0f, 0.5f) - 0.5f) < 1e-6f);
  QVERIFY(std::fabs(gfsk_pulse(1.0f, -0.5f) - 0.5f) < 1e-6f);
  QVERIFY(std::fabs(gfsk_pulse(1.0f, 1.0f) - 0.000081f) < 1e-6f);
  QVERIFY(std::fabs(gfsk_pulse(1.0f, -1.0f) - 0.000081f) < 1e-6f);
  QVERIFY(std::fabs(gfsk_pulse(2.0f, 0.0f) - 1.0f) < 1e-6f);
}

void TestFt8Tx::waveform_lengths_and_ramps_data()
{
  QTest::addColumn<int>("nsym");
  QTest::addColumn<int>("nsps");
  QTest::addColumn<int>("nwave");
  QTest::addColumn<int>("nramp");
  QTest::addColumn<int>("rampdown_end");
  // nwave is 79*7680 for FT8 and (103+2)*nsps for FT4 and FT2; FT8 ramps over 7680/8 = 960
  // samples, the others over one symbol.
  QTest::newRow("FT8") << 79 << 7680 << 606720 << 960 << 606720;
  QTest::newRow("FT4") << 103 << 2304 << 241920 << 2304 << 241920;
  QTest::newRow("FT2") << 103 << 1152 << 120960 << 1152 << 120960;
}

void TestFt8Tx::waveform_lengths_and_ramps()
{
  QFETCH(int, nsym);
  QFETCH(int, nsps);
  QFETCH(int, nwave);
  QFETCH(int, nramp);
  QFETCH(int, rampdown_end);
  std::vector<int> tones(static_cast<std::size_t>(nsym), 2);
  const float f0 = 1500.0f;
  {
    // foxcom is shared and guarded by foxcom_mutex. The 7.0 fill reveals writes past nwave, and
    // the lock is released before generating because foxcom is written under the same lock.
    std::lock_guard<std::mutex> lock(foxcom_mutex());
    std::fill(foxcom, foxcom + kova::foxcom_size, 7.0f);
  }
  if (nsym == 79)
    gen_ft8wave(tones.data(), nsym, nsps, 2.0f, 48000.0f, f0, nullptr, foxcom, 0, nwave);
  else
    gen_ft4wave(tones.data(), nsym, nsps, 48000.0f, f0, nullptr, foxcom, 0, nwave);

  std::lock_guard<std::mutex> lock(foxcom_mutex());
  // Written as !(... <= 1) so that NaN samples also fail.
  for (int k = 0; k < nwave; ++k)
    if (!(std::fabs(foxcom[k]) <= 1.0f))
      QFAIL(qPrintable(QString("sample %1 is %2").arg(k).arg(foxcom[k])));
  if (nwave < kova::foxcom_size)
    QCOMPARE(foxcom[nwave], 7.0f);
  // The phase starts at 0 and the ramp weight at sample 0 is 0.
  QCOMPARE(foxcom[0], 0.0f);

  // The ramps are the raised-cosine envelope of a unit sine: every sample lies
  // within it, and its peaks reach it.
  const double fs = 48000.0;
  // Frequency of tone 2, used to size the peak search below.
  const double f = f0 + 2 * fs / nsps;
  auto envelope_holds = [&](int start, bool up) {
    double peak_ratio = 0.0;
    for (int i = 0; i < nramp; ++i) {
      // The same raised-cosine envelope as plain_waveform, i.e. (1 -/+ cos(pi*i/nramp))/2.
      const double e =
          up ? (1 - std::cos(M_PI * i / nramp)) / 2 : (1 + std::cos(M_PI * i / nramp)) / 2;
      const float s = foxcom[start + i];
      if (std::fabs(s) > e + 1e-3)
        return false;
      // The peak ratio is taken only where the envelope exceeds 0.2, so tiny envelope values
      // cannot inflate it.
      if (e > 0.2)
        peak_ratio = std::max(peak_ratio, std::fabs(s) / e);
    }
    // Some sample must reach 99% of the envelope, so a ramp that stays well under it fails.
    return peak_ratio > 0.99;
  };
  QVERIFY(envelope_holds(0, true));
  QVERIFY(envelope_holds(rampdown_end - nramp, false));
  QVERIFY(std::fabs(foxcom[rampdown_end - 1]) < 0.01f);
  // Between the ramps the amplitude is whole.
  float peak = 0.0f;
  // Searches two periods of tone 2 after the ramp; for FT8, f = 1512.5 Hz and fs/f is about 31.7,
  // so the window is 64 samples.
  for (int k = nramp; k < nramp + 2 * int(fs / f) + 2; ++k)
    peak = std::max(peak, std::fabs(foxcom[k]));
  QVERIFY(peak > 0.99f);
}

void TestFt8Tx::constant_tone_frequency_data()
{
  QTest::addColumn<int>("nsym");
  QTest::addColumn<int>("nsps");
  QTest::addColumn<int>("tone");
  // FT8 has tones 0..7; FT4 and FT2 have tones 0..3.
  for (int t : {0, 3, 7})
    QTest::newRow(qPrintable(QString("FT8 tone %1").arg(t))) << 79 << 7680 << t;
  for (int t : {0, 1, 3}) {
    QTest::newRow(qPrintable(QString("FT4 tone %1").arg(t))) << 103 << 2304 << t;
    QTest::newRow(qPrintable(QString("FT2 tone %1").arg(t))) << 103 << 1152 << t;
  }
}

void TestFt8Tx::constant_tone_frequency()
{
  QFETCH(int, nsym);
  QFETCH(int, nsps);
  QFETCH(int, tone);
  const float f0 = 1234.0f;
  const double fs = 48000.0;
  const double spacing = fs / nsps;
  std::vector<int> tones(static_cast<std::size_t>(nsym), tone);
  // 606720 samples hold the longest output of any row.
  std::vector<float> wave(606720);
  if (nsym == 79)
    gen_ft8wave(tones.data(), nsym, nsps, 2.0f, 48000.0f, f0, nullptr, wave.data(), 0, nsym * nsps);
  else
    gen_ft4wave(tones.data(), nsym, nsps, 48000.0f, f0, nullptr, wave.data(), 0, (nsym + 2) * nsps);

  // A block in the middle, away from the ramps, an exact number of symbols.
  const int n = 40 * nsps;
  const float *x = wave.data() + 20 * nsps;
  // The neighbouring tones lie at ±spacing. With n = 40*nsps the bin width is fs/n = spacing/40,
  // so even the half-spacing offsets are 20 bins away.
  const double expected = f0 + tone * spacing;
  const double at = power_at(x, n, expected, fs);
  for (double off : {-spacing, -spacing / 2, spacing / 2, spacing})
    QVERIFY2(power_at(x, n, expected + off, fs) < at * 1e-3,
             qPrintable(QString("offset %1 Hz").arg(off)));
  // And the power is that of a unit sine (n^2/4).
  QVERIFY(std::fabs(at / (double(n) * n / 4) - 1.0) < 0.01);
}

void TestFt8Tx::ft8_symbol_length_change()
{
  // The pulse table follows the symbol length and sample rate, not only BT:
  // FT8 at 12 kHz right after FT8 at 48 kHz still keys its tones in place.
  std::vector<int> tones(79, 5);
  // Sized for the 48 kHz run; the 12 kHz run then overwrites its first 79*1920 samples.
  std::vector<float> wave(79 * 7680);
  gen_ft8wave(tones.data(), 79, 7680, 2.0f, 48000.0f, 1000.0f, nullptr, wave.data(), 0, 79 * 7680);
  gen_ft8wave(tones.data(), 79, 1920, 2.0f, 12000.0f, 1000.0f, nullptr, wave.data(), 0, 79 * 1920);
  const int n = 40 * 1920;
  const float *x = wave.data() + 20 * 1920;
  // At 12 kHz the spacing is 12000/1920 = 6.25 Hz, so tone 5 lies at 1031.25 Hz.
  const double at = power_at(x, n, 1000.0 + 5 * 6.25, 12000.0);
  QVERIFY(std::fabs(at / (double(n) * n / 4) - 1.0) < 0.01);
}

void TestFt8Tx::waveform_matches_plain_synthesis_data()
{
  QTest::addColumn<int>("nsps");
  QTest::addColumn<float>("f0");
  QTest::addColumn<int>("nwave");
  QTest::newRow("FT8 1500 Hz") << 7680 << 1500.0f << 606720;
  QTest::newRow("FT8 200 Hz") << 7680 << 200.0f << 606720;
  // 80*7680 asks for one symbol more than the message holds, so the plain synthesis runs on
  // carrier alone at the end.
  QTest::newRow("FT8 2950 Hz, longest output") << 7680 << 2950.0f << 80 * 7680;
  QTest::newRow("FT4 1000 Hz") << 2304 << 1000.0f << 241920;
  // 250000 is more than (103+2)*2304 = 241920.
  QTest::newRow("FT4 longest output") << 2304 << 1000.0f << 250000;
  QTest::newRow("FT2 2500 Hz") << 1152 << 2500.0f << 120960;
}

void TestFt8Tx::waveform_matches_plain_synthesis()
{
  QFETCH(int, nsps);
  QFETCH(float, f0);
  QFETCH(int, nwave);
  // nsps 7680 marks the FT8 rows; 2304 and 1152 use the FT4 generator.
  const bool ft8 = nsps == 7680;
  std::string echo;
  int8_t bits[77];
  std::vector<int> tones(ft8 ? 79 : 103);
  if (ft8) {
    int i3, n3;
    QVERIFY(genft8("0A1AA 0B2BB R-05", i3, n3, 0, echo, bits, tones.data()));
  } else {
    QVERIFY(genft4("0A1AA 0B2BB R-05", 0, 0, echo, bits, tones.data()));
  }
  const int nsym = static_cast<int>(tones.size());
  // BT is 2 for FT8 and 1 for FT4 and FT2.
  const std::vector<float> expected =
      plain_waveform(tones, nsps, ft8 ? 2.0f : 1.0f, f0, nwave, ft8);

  // Into a buffer of the caller's, and into foxcom, which is written under
  // the players' lock.
  std::vector<float> wave(static_cast<std::size_t>(nwave) + 1, 9.0f);
  std::vector<float *> outputs {wave.data()};
  // foxcom is used only when nwave fits its size.
  if (nwave <= kova::foxcom_size)
    outputs.push_back(foxcom);
  for (float *out : outputs) {
    if (ft8)
      gen_ft8wave(tones.data(), nsym, nsps, 2.0f, 48000.0f, f0, nullptr, out, 0, nwave);
    else
      gen_ft4wave(tones.data(), nsym, nsps, 48000.0f, f0, nullptr, out, 0, nwave);
    // Held while reading, so foxcom is compared under the lock it is written under.
    std::lock_guard<std::mutex> lock(foxcom_mutex());
    double worst = 0.0;
    int at = 0;
    for (int k = 0; k < nwave; ++k) {
      const double d = std::fabs(double(out[k]) - double(expected[static_cast<std::size_t>(k)]));
      // !(d <= worst) also records NaN differences.
      if (!(d <= worst)) {
        worst = d;
        at = k;
      }
    }
    // 1e-5 tolerance, since the float operation order matches the library's.
    QVERIFY2(worst < 1e-5, qPrintable(QString("sample %1 differs by %2").arg(at).arg(worst)));
  }
  QCOMPARE(wave[static_cast<std::size_t>(nwave)], 9.0f);
}

QTEST_APPLESS_MAIN(TestFt8Tx)
#include "tst_ft8tx.moc"

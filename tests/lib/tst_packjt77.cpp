// SPDX-License-Identifier: GPL-3.0-or-later
// The 77-bit message format: field codes, packing, unpacking of every message
// type, the placeholders of bits that make no sense, and a round trip over
// generated messages.

#include "lib/ft8v2/genft8.h"
#include "lib/ft8v2/packjt77.h"
#include "lib/ft8v2/packjt77_state.h"
#include "tests/support/text.h"

#include <QtTest>

#include <random>
#include <string>

using namespace packjt77;

using namespace test_support;

namespace
{
  // Strips trailing blanks only, so leading blanks stay. An empty or all-blank string gives an
  // empty string, because find_last_not_of then returns npos; "  AB  " becomes "  AB".
  std::string trimmed(const std::string &s)
  {
    std::size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
  }

  // Reads width characters starting at the 1-based position pos, most significant first. Any
  // character other than '1' counts as 0, and there is no bounds check. For example,
  // field("0101...", 1, 4) is 5.
  long long field(const std::string &c77, int pos, int width)
  {
    long long v = 0;
    for (int i = 0; i < width; ++i)
      v = v * 2 + (c77[static_cast<std::size_t>(pos - 1 + i)] == '1' ? 1 : 0);
    return v;
  }

  // Writes the low width bits of value, most significant first, and drops any higher bits: bits(5,
  // 4) is "0101" and bits(18, 4) is "0010".
  std::string bits(long long value, int width)
  {
    std::string s(static_cast<std::size_t>(width), '0');
    for (int i = 0; i < width; ++i)
      if ((value >> (width - 1 - i)) & 1)
        s[static_cast<std::size_t>(i)] = '1';
    return s;
  }

  // A standard message (type 1 or 2) from its fields.
  std::string standard_bits(long long n28a, int ipa, long long n28b, int ipb, int ir, int value,
                            int i3)
  {
    // The widths add up to 77 (28+1+28+1+1+15+3). The ir bit lands at position 59 and the 15-bit
    // value starts at position 60, the positions type_fields reads with field().
    return bits(n28a, 28) + bits(ipa, 1) + bits(n28b, 28) + bits(ipb, 1) + bits(ir, 1) +
           bits(value, 15) + bits(i3, 3);
  }

  // i3 and n3 go into pack77 as well as out of it: setting them first asks for a particular form
  // (0 and 6 below), so -1 means no request.
  struct Packed
  {
    int i3 = -1, n3 = -1;
    std::string c77;
  };

  // Passes ntx through unchanged. The round trip uses 1 for it and every other call uses 0.
  Packed pack(const std::string &msg, int ntx = 0)
  {
    Packed p;
    pack77(msg, p.i3, p.n3, p.c77, ntx);
    return p;
  }

  // unpack77 writes ok, and the text comes back without its trailing blanks.
  // own_call_and_known_hashes shows nrx 1 naming the own call from its hash, where nrx 0 with slot
  // 27 does not.
  std::string unpack(const std::string &c77, bool &ok, int nrx = 0, int slot = 25)
  {
    std::string msg;
    unpack77(c77, nrx, msg, ok, slot);
    return trimmed(msg);
  }

  // pack28 is given the word padded to 13 characters, the width every call here uses.
  int n28_of(const std::string &word)
  {
    std::string w = pad(word, 13);
    int n28 = -1;
    pack28(w, n28, 0);
    return n28;
  }

  // A hashed call packs as NTOKENS plus its 22-bit hash, and "<>" packs as NTOKENS itself.
  // Standard calls therefore start at NTOKENS + 4194304 = 6257896, which is the "00" value in
  // unpack28_quirks.
  constexpr int NTOKENS = 2063592;
}

// Every slot without _data checks packjt77 against fixed bits or texts. Several of them write the
// shared tables() directly.
class TestPackjt77 : public QObject
{
  Q_OBJECT

private slots:
  // Qt runs init before every test function, so each one starts from reset_tables() instead of
  // from hashes an earlier function saved.
  void init() { reset_tables(); }

  // Each _data function supplies rows to the function of the same name without the suffix.
  void pack28_values_data();
  void pack28_values();
  void pack28_hashes();
  void unpack28_quirks();
  void grid_decoders();
  void free_text();
  void pack_messages_data();
  void pack_messages();
  void type_fields();
  void unpack_placeholders_data();
  void unpack_placeholders();
  void own_call_and_known_hashes();
  void eu_vhf_without_own_call();
  void round_trip_generated_messages();
  void unpack_survives_any_bits();
  void stdmsg_tells_structured_messages();
};

// Rows give a word, its expected 28-bit value, and the text unpack28 must give back. The values
// run from the tokens (0 to 2) through the CQ forms to standard calls.
void TestPackjt77::pack28_values_data()
{
  QTest::addColumn<QString>("word");
  QTest::addColumn<int>("n28");
  QTest::addColumn<QString>("back");
  QTest::newRow("DE") << "DE" << 0 << "DE";
  QTest::newRow("QRZ") << "QRZ" << 1 << "QRZ";
  QTest::newRow("CQ") << "CQ" << 2 << "CQ";
  // A CQ with a three-digit number gets its own small value, below the lettered CQ forms that
  // start further up.
  QTest::newRow("CQ_007") << "CQ_007" << 10 << "CQ_007";
  QTest::newRow("CQ_DX") << "CQ_DX" << 1135 << "CQ_DX";
  QTest::newRow("CQ_TEST") << "CQ_TEST" << 398841 << "CQ_TEST";
  QTest::newRow("CQ_ZZZZ") << "CQ_ZZZZ" << 532443 << "CQ_ZZZZ";
  QTest::newRow("0A1AA") << "0A1AA" << 15332515 << "0A1AA";
  QTest::newRow("0B2BB") << "0B2BB" << 15549784 << "0B2BB";
  QTest::newRow("0C3CCC") << "0C3CCC" << 15767056 << "0C3CCC";
  QTest::newRow("Q1AA leading blank") << "Q1AA" << 11395915 << "Q1AA";
}

// Checks both directions for each row. unpack28 must also report ok.
void TestPackjt77::pack28_values()
{
  QFETCH(QString, word);
  QFETCH(int, n28);
  QFETCH(QString, back);
  QCOMPARE(n28_of(word.toStdString()), n28);
  std::string c13;
  bool ok = false;
  unpack28(n28, c13, ok, 25);
  QVERIFY(ok);
  QCOMPARE(QString::fromStdString(trimmed(c13)), back);
}

void TestPackjt77::pack28_hashes()
{
  std::string w = pad("<0E/0A1AA>", 13);
  int n28 = 0;
  pack28(w, n28, 0);
  QCOMPARE(n28, NTOKENS + ihashcall(pad("0E/0A1AA", 13), 22));
  QCOMPARE(QString::fromStdString(w), QString("0E/0A1AA     "));
  QCOMPARE(n28_of("<>"), NTOKENS);
  // These words have no standard form, so they take the hash path even without brackets.
  for (const char *nonstandard : {"0A1AAAA", "0AB1CD", "1ABC", "CQ_ABCDE"}) {
    const int v = n28_of(nonstandard);
    QCOMPARE(v, NTOKENS + ihashcall(pad(nonstandard, 13), 22));
  }
  // Callsign hashes of the protocol, as other stations compute them.
  QCOMPARE(ihashcall(pad("0A1AAAA", 13), 12), 2651);
  QCOMPARE(ihashcall(pad("0B2BB", 13), 12), 3101);
  QCOMPARE(ihashcall(std::string(13, ' '), 22), 0);
}

// Values in the call range that spell no valid call come back as "QU1RK" with ok false. Values
// that read as "<...>" keep ok true.
void TestPackjt77::unpack28_quirks()
{
  std::string c13;
  bool ok = true;
  unpack28(6257896, c13, ok, 25);  // "00": two leading digits
  QVERIFY(!ok);
  QCOMPARE(QString::fromStdString(trimmed(c13)), QString("QU1RK"));
  // " A1 A ": a blank inside the letters part.
  unpack28(6257896 + 196830 * 10 + 19683 * 1 + 27 * 1, c13, ok, 25);
  QVERIFY(!ok);
  QCOMPARE(QString::fromStdString(trimmed(c13)), QString("QU1RK"));
  // One past CQ_ZZZZ (532443) and below NTOKENS, this value still reads as a hash placeholder with
  // ok true.
  unpack28(532444, c13, ok, 25);
  QVERIFY(ok);
  QCOMPARE(QString::fromStdString(trimmed(c13)), QString("<...>"));
  unpack28(NTOKENS + 12345, c13, ok, 25);
  QCOMPARE(QString::fromStdString(trimmed(c13)), QString("<...>"));
  unpack28((1 << 28) - 1, c13, ok, 25);  // the largest field value must stay inside the alphabets
  QCOMPARE(c13.size(), std::size_t(13));
}

// 32400 = 18·18·10·10 four-character locators and 18662400 = 32400·24·24 six-character ones, so
// 32399 is RR99 and 18662399 is RR99XX. Values outside a decoder's range give ok false.
void TestPackjt77::grid_decoders()
{
  std::string g = "xxxxxx";
  bool ok = false;
  to_grid(624, g, ok);
  QVERIFY(ok);
  QCOMPARE(QString::fromStdString(g), QString("AA00  "));
  to_grid6(18662399, g, ok);
  QVERIFY(ok);
  QCOMPARE(QString::fromStdString(g), QString("RR99XX"));
  g = "keep";
  // A failed decode leaves the output string exactly as it was.
  to_grid6(18662400, g, ok);
  QVERIFY(!ok);
  QCOMPARE(QString::fromStdString(g), QString("keep"));
  to_grid4(32399, g, ok);
  QVERIFY(ok);
  QCOMPARE(QString::fromStdString(g), QString("RR99"));
  to_grid4(32400, g, ok);
  QVERIFY(!ok);
  to_grid4(-1, g, ok);
  QVERIFY(!ok);
  to_grid(20250000, g, ok);
  QVERIFY(!ok);
}

// Free text is 13 characters in 71 bits and comes back right-aligned in 13 places.
void TestPackjt77::free_text()
{
  std::string c71, c13;
  packtext77("TNX FB QSO 73", c71);
  QCOMPARE(c71.size(), std::size_t(71));
  unpacktext77(c71, c13);
  QCOMPARE(QString::fromStdString(c13), QString("TNX FB QSO 73"));
  // '#' is outside the text alphabet and comes back as a blank, so "A#B" reads as "A B" behind ten
  // blanks.
  packtext77("A#B", c71);
  unpacktext77(c71, c13);
  QCOMPARE(QString::fromStdString(c13), QString("          A B"));
  // All-zero bits decode to 13 blanks, not to an empty string.
  unpacktext77(std::string(71, '0'), c13);
  QCOMPARE(QString::fromStdString(c13), QString(13, ' '));
  // The largest 13-character text still fits the 71 bits.
  packtext77("?????????????", c71);
  unpacktext77(c71, c13);
  QCOMPARE(QString::fromStdString(c13), QString("?????????????"));
}

// Each row holds a message, the "i3.n3" it packs as, its text after unpacking, and whether
// unpack77 reports ok.
void TestPackjt77::pack_messages_data()
{
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("echo");
  QTest::addColumn<bool>("success");
  // Row names must be unique per data function, so each case carries a name of its own.
  auto row = [](const char *name, const char *msg, const char *type, const char *echo, bool ok) {
    QTest::newRow(name) << msg << type << echo << ok;
  };
  row("cq", "CQ 0A1AA FN42", "1.0", "CQ 0A1AA FN42", true);
  row("lower case, blanks", "cq  dx   0a1aa fn42", "1.0", "CQ DX 0A1AA FN42", true);
  row("cq test", "CQ TEST 0A1AA FN42", "1.0", "CQ TEST 0A1AA FN42", true);
  row("cq number", "CQ 123 0A1AA FN42", "1.0", "CQ 123 0A1AA FN42", true);
  row("two calls", "0A1AA 0B2BB", "1.0", "0A1AA 0B2BB", true);
  row("RRR", "0A1AA 0B2BB RRR", "1.0", "0A1AA 0B2BB RRR", true);
  row("RR73 is a grid", "0A1AA 0B2BB RR73", "1.0", "0A1AA 0B2BB RR73", true);
  row("73", "0A1AA 0B2BB 73", "1.0", "0A1AA 0B2BB 73", true);
  row("report", "0A1AA 0B2BB -05", "1.0", "0A1AA 0B2BB -05", true);
  row("R report", "0A1AA 0B2BB R-05", "1.0", "0A1AA 0B2BB R-05", true);
  row("R grid", "0A1AA 0B2BB R FN42", "1.0", "0A1AA 0B2BB R FN42", true);
  row("R then report", "0A1AA 0B2BB R -05", "1.0", "0A1AA 0B2BB -05", true);
  // A report outside the range still packs as type 1.0 and reads back as -50, as the row records.
  row("report +51", "0A1AA 0B2BB +51", "1.0", "0A1AA 0B2BB -50", true);
  row("portable", "0A1AA/P 0B2BB FN42", "2.0", "0A1AA/P 0B2BB FN42", true);
  // In type 2 both suffix bits read as /P, so /R on the first call comes back as /P.
  row("both suffixes", "0A1AA/R 0B2BB/P FN42", "2.0", "0A1AA/P 0B2BB/P FN42", true);
  row("rover", "0A1AA/R 0B2BB FN42", "1.0", "0A1AA/R 0B2BB FN42", true);
  row("prefix dropped", "0E/0A1AA 0B2BB FN42", "1.0", "0A1AA 0B2BB FN42", true);
  row("telemetry", "123456789ABCDEF012", "0.5", "123456789ABCDEF012", false);
  // Eighteen hex digits starting with 9 do not fit as telemetry. The message falls back to free
  // text and keeps only its first 13 characters.
  row("telemetry too large", "923456789ABCDEF012", "0.0", "923456789ABCD", true);
  row("short telemetry", "7FF", "0.5", "7FF", false);
  row("empty", "", "0.5", "", false);
  row("free text", "TNX FB QSO 73 GL", "0.0", "TNX FB QSO 73", true);
  row("cq nonstandard", "CQ 0A1AAAA", "4.0", "CQ 0A1AAAA", true);
  row("cq too short for type 4", "CQ 0AB", "0.0", "CQ 0AB", true);
  row("nonstandard unbracketed", "0A1AAAA 0B2BB", "0.0", "0A1AAAA 0B2BB", true);
  // The DXpedition report keeps only even values from -30 to +32: +5 reads as +04, -31 as -30 and
  // 40 as +32.
  row("dxpedition", "0A1AA RR73; 0B2BB <0C3CCC> -08", "0.1", "0A1AA RR73; 0B2BB <...> -08", true);
  row("dxpedition +5", "0A1AA RR73; 0B2BB <0C3CCC> +5", "0.1", "0A1AA RR73; 0B2BB <...> +04", true);
  row("dxpedition -31", "0A1AA RR73; 0B2BB <0C3CCC> -31", "0.1", "0A1AA RR73; 0B2BB <...> -30",
      true);
  row("dxpedition 40", "0A1AA RR73; 0B2BB <0C3CCC> 40", "0.1", "0A1AA RR73; 0B2BB <...> +32", true);
  // Counts up to 16 give n3 3 and counts from 17 give n3 4. A count of 33 fits neither and falls
  // back to free text.
  row("field day", "0A1AA 0B2BB 16A EMA", "0.3", "0A1AA 0B2BB 16A EMA", true);
  row("field day R", "0A1AA 0B2BB R 9A EMA", "0.3", "0A1AA 0B2BB R 9A EMA", true);
  row("field day 17", "0A1AA 0B2BB 17B EMA", "0.4", "0A1AA 0B2BB 17B EMA", true);
  row("field day 33", "0A1AA 0B2BB 33A EMA", "0.0", "0A1AA 0B2BB 3", true);
  // RTTY contest messages read back with ok false, so the success column is false even though the
  // text matches.
  row("rtty state", "0A1AA 0B2BB 579 NY", "3.0", "0A1AA 0B2BB 579 NY", false);
  row("rtty serial", "TU; 0A1AA 0B2BB R 559 0013", "3.0", "TU; 0A1AA 0B2BB R 559 0013", false);
  row("rtty negative", "0A1AA 0B2BB -05 NY", "0.0", "0A1AA 0B2BB -", true);
  row("eu vhf", "<0A1AA> <0B2BB> 570123 IO91NP", "5.0", "<...> <...> 570123 IO91NP", true);
  row("wspr", "0A1AA FN42 37", "0.6", "0A1AA FN42 37", true);
  // WSPR power reads back as a value from the list in the round trip: 5 dBm becomes 7 and 99
  // becomes 60.
  row("wspr 5 dBm", "0A1AA FN42 5", "0.6", "0A1AA FN42 7", true);
  row("wspr 99 dBm", "0A1AA FN42 99", "0.6", "0A1AA FN42 60", true);
  row("wspr suffix", "0A1AA/P 37", "0.6", "0A1AA/P 37", true);
  row("wspr prefix", "0E/0A1AA 37", "0.6", "E/0A1AA 37", true);
  // Three digits after the slash take another suffix form, which reads back as "AN".
  row("wspr 3-digit suffix", "0A1AA/123 37", "0.6", "0A1AA/AN 37", true);
  row("wspr 3-digit power", "0A1AA FN42 037", "0.0", "0A1AA FN42 03", true);
}

// Packs the message, checks the type and the length of 77, then unpacks the bits and compares text
// and ok.
void TestPackjt77::pack_messages()
{
  QFETCH(QString, message);
  QFETCH(QString, type);
  QFETCH(QString, echo);
  QFETCH(bool, success);
  Packed p = pack(message.toStdString());
  QCOMPARE(QString("%1.%2").arg(p.i3).arg(p.n3), type);
  QCOMPARE(p.c77.size(), std::size_t(77));
  // ok starts at the opposite of the expected value, so the comparison proves unpack77 wrote it.
  bool ok = !success;
  QCOMPARE(QString::fromStdString(unpack(p.c77, ok)), echo);
  QCOMPARE(ok, success);
}

// Reads individual fields out of packed bits with field(), using the 1-based positions of each
// message type.
void TestPackjt77::type_fields()
{
  Packed p = pack("CQ 0A1AA FN42");
  QCOMPARE(
      QString::fromStdString(p.c77),
      QString("00000000000000000000000000100000011101001111101001010001100010100001100110001"));
  // With two calls the 15-bit value at position 60 holds the closing word: none gives 32401, RRR
  // 32402, 73 32404. RR73 is packed as a locator.
  QCOMPARE(field(pack("0A1AA 0B2BB").c77, 60, 15), 32401LL);
  QCOMPARE(field(pack("0A1AA 0B2BB RRR").c77, 60, 15), 32402LL);
  QCOMPARE(field(pack("0A1AA 0B2BB RR73").c77, 60, 15), 32373LL);
  QCOMPARE(field(pack("0A1AA 0B2BB 73").c77, 60, 15), 32404LL);
  QCOMPARE(field(pack("0A1AA 0B2BB -05").c77, 60, 15), 32430LL);
  // "R-05" sets the ir bit at position 59. The value field then holds the same report as "-05".
  QCOMPARE(field(pack("0A1AA 0B2BB R-05").c77, 59, 1), 1LL);
  QCOMPARE(field(pack("0A1AA 0B2BB -60").c77, 60, 15), 32375LL);
  // "CQ ABCDE" is joined to CQ_ABCDE and packed as NTOKENS plus its 22-bit hash in the first call
  // field.
  QCOMPARE(field(pack("CQ ABCDE 0A1AA FN42").c77, 1, 28),
           NTOKENS + ihashcall(pad("CQ_ABCDE", 13), 22) * 1LL);
  // A report that overflows the 15-bit field makes the bits unsendable.
  p = pack("0A1AA 0B2BB +400");
  // A '*' in the bits marks a field that overflowed, and genft8 then returns false.
  QVERIFY(p.c77.find('*') != std::string::npos);
  int8_t msgbits[77];
  int tones[79];
  std::string echo;
  int i3, n3;
  QVERIFY(!genft8("0A1AA 0B2BB +400", i3, n3, 0, echo, msgbits, tones));

  p = pack("CQ 0A1AAAA");
  QCOMPARE(field(p.c77, 1, 12), 2651LL);
  QCOMPARE(field(p.c77, 13, 58), 3887313409LL);
  QCOMPARE(field(p.c77, 71, 4), 1LL);  // order 0, code 0, CQ 1
  p = pack("0E/0A1AA <0B2BB>");
  QCOMPARE(p.i3, 4);
  QCOMPARE(field(p.c77, 1, 12), 3101LL);
  QCOMPARE(field(p.c77, 13, 58), 162514021613LL);
  QCOMPARE(field(p.c77, 71, 1), 1LL);
  // The same two calls in the other order give the same hash and call fields; only bit 71 changes
  // to 0.
  p = pack("0B2BB 0E/0A1AA");
  QCOMPARE(field(p.c77, 1, 12), 3101LL);
  QCOMPARE(field(p.c77, 13, 58), 162514021613LL);
  QCOMPARE(field(p.c77, 71, 1), 0LL);
  p = pack("0A1AAAA <0B2BB>");
  QCOMPARE(p.i3, 4);
  QCOMPARE(field(p.c77, 71, 1), 1LL);
  // Bits 72 and 73 hold the closing word, and 599 is not one of the closing words.
  p = pack("0E/0A1AA <0B2BB> 599");
  QCOMPARE(field(p.c77, 72, 2), 0LL);  // an unknown closing word is dropped

  // The 5-bit report is (r + 30) / 2, so -08 gives 22 / 2 = 11. The 10-bit hash of the bracketed
  // call sits at position 57.
  p = pack("0A1AA RR73; 0B2BB <0C3CCC> -08");
  QCOMPARE(field(p.c77, 67, 5), 11LL);
  QCOMPARE(field(p.c77, 57, 10), static_cast<long long>(ihashcall(pad("0C3CCC", 13), 10)));
  // A 4-bit count minus one (16 gives 15), a 3-bit class letter (A gives 0) and a 7-bit section
  // code (EMA gives 11).
  p = pack("0A1AA 0B2BB 16A EMA");
  QCOMPARE(field(p.c77, 58, 4), 15LL);
  QCOMPARE(field(p.c77, 62, 3), 0LL);
  QCOMPARE(field(p.c77, 65, 7), 11LL);
  // For n3 4 the count field holds count minus 17, so 17 gives 0. Class B gives 1.
  p = pack("0A1AA 0B2BB 17B EMA");
  QCOMPARE(field(p.c77, 58, 4), 0LL);
  QCOMPARE(field(p.c77, 62, 3), 1LL);
  // Class J would need the value 9, which does not fit in 3 bits, so the pack marks an overflow.
  QVERIFY(pack("0A1AA 0B2BB 16J EMA").c77.find('*') != std::string::npos);
  // The 3-bit field holds the middle report digit minus 2 (7 gives 5, and 5 gives 3 below). The
  // 13-bit field holds either the state code or the serial number.
  p = pack("0A1AA 0B2BB 579 NY");
  QCOMPARE(field(p.c77, 59, 3), 5LL);
  QCOMPARE(field(p.c77, 62, 13), 8032LL);
  p = pack("TU; 0A1AA 0B2BB R 559 0013");
  QCOMPARE(field(p.c77, 1, 1), 1LL);
  QCOMPARE(field(p.c77, 58, 1), 1LL);
  QCOMPARE(field(p.c77, 59, 3), 3LL);
  QCOMPARE(field(p.c77, 62, 13), 13LL);
  // The report 57 packs as 57 - 52 = 5, the serial as 123 in 11 bits, and the six-character
  // locator in 25 bits.
  p = pack("<0A1AA> <0B2BB> 570123 IO91NP");
  QCOMPARE(field(p.c77, 36, 3), 5LL);
  QCOMPARE(field(p.c77, 39, 11), 123LL);
  QCOMPARE(field(p.c77, 50, 25), 9153543LL);
  // Serial 5000 does not fit in 11 bits and is held at the largest value, 2047.
  QCOMPARE(field(pack("<0A1AA> <0B2BB> 575000 IO91NP").c77, 39, 11), 2047LL);
  // Call in 28 bits and FN42 in 15 bits, the same 10342 the standard rows use. The power 37 packs
  // as 11, its index in the dBm list of the round trip.
  p = pack("0A1AA FN42 37");
  QCOMPARE(field(p.c77, 1, 28), 15332515LL);
  QCOMPARE(field(p.c77, 29, 15), 10342LL);
  QCOMPARE(field(p.c77, 44, 5), 11LL);
  QCOMPARE(field(pack("0A1AA/P 37").c77, 29, 16), 46681LL);
  // The hashed-call form of type 0.6 only on request.
  p.i3 = 0;
  p.n3 = 6;
  pack77("<0E/0A1AA> FN42NP", p.i3, p.n3, p.c77, 0);
  QCOMPARE(QString("%1.%2").arg(p.i3).arg(p.n3), QString("0.6"));
  // The requested form holds the 22-bit hash of the call at position 1 and a 3-bit value of 2 at
  // position 48. It reads back as "<...>" with ok true.
  QCOMPARE(field(p.c77, 1, 22), static_cast<long long>(ihashcall(pad("0E/0A1AA", 13), 22)));
  QCOMPARE(field(p.c77, 48, 3), 2LL);
  bool ok = false;
  QCOMPARE(QString::fromStdString(unpack(p.c77, ok)), QString("<...> FN42NP"));
  QVERIFY(ok);
  // Without the request the same text packs as type 4 instead.
  QCOMPARE(pack("<0E/0A1AA> FN42NP").i3, 4);
  QCOMPARE(field(pack("0E/0A1AA 37").c77, 29, 16), 14LL);
}

// Bit patterns that make no valid message, paired with the placeholder text and ok value they must
// give.
void TestPackjt77::unpack_placeholders_data()
{
  QTest::addColumn<QString>("c77");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("success");
  // These are the 28-bit values of 0A1AA and 0B2BB from pack28_values_data.
  const long long a = 15332515, b = 15549784;
  auto std1 = [](long long x, int ipa, long long y, int ipb, int ir, int v, int i3) {
    return QString::fromStdString(standard_bits(x, ipa, y, ipb, ir, v, i3));
  };
  // All-zero bits give an empty text. A marked, short or non-binary string gives "failed unpack".
  QTest::newRow("all zeros") << QString(77, '0') << "" << false;
  QTest::newRow("overflow mark") << QString(76, '0') + "*"
                                 << "failed unpack" << false;
  QTest::newRow("short") << QString(76, '1') << "failed unpack" << false;
  QTest::newRow("letters") << QString(77, 'x') << "failed unpack" << false;
  // Telemetry always reads back with ok false, here with the leading zeros gone.
  QTest::newRow("telemetry 7FF") << QString::fromStdString(bits(0, 23) + bits(0, 24) +
                                                           bits(2047, 24) + "101000")
                                 << "7FF" << false;
  // An unknown hash still counts as a good message in type 1, but adding /R to it or putting it
  // after CQ does not.
  QTest::newRow("unknown hash") << std1(NTOKENS + 1, 0, b, 0, 0, 10342, 1) << "<...> 0B2BB FN42"
                                << true;
  QTest::newRow("unknown hash, /R")
      << std1(NTOKENS + 1, 0, b, 1, 0, 10342, 1) << "<...> 0B2BB/R FN42" << false;
  QTest::newRow("cq hashed") << std1(2, 0, NTOKENS + 1, 0, 0, 10342, 1) << "CQ <...> FN42" << false;
  QTest::newRow("cq R grid") << std1(2, 0, a, 0, 1, 10342, 1) << "CQ 0A1AA R FN42" << false;
  QTest::newRow("RRR") << std1(a, 0, b, 0, 0, 32402, 1) << "0A1AA 0B2BB RRR" << true;
  QTest::newRow("RR73") << std1(a, 0, b, 0, 0, 32403, 1) << "0A1AA 0B2BB RR73" << true;
  QTest::newRow("-50") << std1(a, 0, b, 0, 0, 32486, 1) << "0A1AA 0B2BB -50" << true;
  // Values from 32400 upward that are not tokens or reports read back as text but with ok false.
  // 32400 itself is one past the last locator, so no third word is shown.
  QTest::newRow("k above 105") << std1(a, 0, b, 0, 0, 32506, 1) << "0A1AA 0B2BB -30" << false;
  QTest::newRow("largest value") << std1(a, 0, b, 0, 0, 32767, 1) << "0A1AA 0B2BB 231" << false;
  QTest::newRow("no valid grid") << std1(a, 0, b, 0, 0, 32400, 1) << "0A1AA 0B2BB" << false;
  QTest::newRow("type 2 suffixes")
      << std1(a, 1, b, 1, 0, 10342, 2) << "0A1AA/P 0B2BB/P FN42" << true;
  QTest::newRow("type 1 suffixes")
      << std1(a, 1, b, 1, 0, 10342, 1) << "0A1AA/R 0B2BB/R FN42" << true;
  QTest::newRow("quirk") << std1(6257896, 0, b, 0, 0, 10342, 1) << "QU1RK 0B2BB FN42" << false;
  QTest::newRow("type 0.2") << QString(71, '0') + "010000"
                            << "" << false;
  QTest::newRow("type 0.7") << QString(71, '1') + "111000"
                            << "" << false;
  QTest::newRow("type 6") << QString(74, '1') + "110"
                          << "" << false;
  QTest::newRow("type 7") << QString(77, '1') << "" << false;
  // Section 0 and a CQ in a field day message still give text, marked not ok.
  QTest::newRow("field day section 0")
      << QString::fromStdString(bits(a, 28) + bits(b, 28) + "0" + bits(15, 4) + bits(0, 3) +
                                bits(0, 7) + "011000")
      << "0A1AA 0B2BB 16A AB" << false;
  QTest::newRow("field day CQ") << QString::fromStdString(bits(2, 28) + bits(b, 28) + "0" +
                                                          bits(0, 4) + bits(0, 3) + bits(11, 7) +
                                                          "011000")
                                << "CQ 0B2BB 1A EMA" << false;
  // 18662400 is one past the last six-character locator, so the EU VHF message reads as empty.
  QTest::newRow("eu vhf bad grid")
      << QString::fromStdString(bits(1, 12) + bits(1, 22) + "0" + bits(5, 3) + bits(1, 11) +
                                bits(18662400, 25) + "101")
      << "" << false;
  QTest::newRow("wspr bad suffix")
      << QString::fromStdString(bits(a, 28) + bits(46656 + 12960, 16) + bits(11, 5) + "1" +
                                std::string(21, '0') + "110000")
      << "" << false;
  // 32400 is again one past the last locator, so the locator is left out and the power kept.
  QTest::newRow("wspr bad grid") << QString::fromStdString(bits(a, 28) + bits(32400, 15) +
                                                           bits(11, 5) + "00" +
                                                           std::string(21, '0') + "110000")
                                 << "0A1AA 37" << false;
  QTest::newRow("type 4 implausible")
      << QString::fromStdString(bits(1, 12) + bits(1, 58) + "0" + "00" + "0" + "100") << "<...> 0"
      << false;
}

// Unpacks every row with nrx 1 and slot 1.
void TestPackjt77::unpack_placeholders()
{
  QFETCH(QString, c77);
  QFETCH(QString, text);
  QFETCH(bool, success);
  // Starting ok at the opposite of the expected value proves unpack77 set it.
  bool ok = !success;
  const std::string msg = unpack(c77.toStdString(), ok, 1, 1);
  QCOMPARE(QString::fromStdString(msg), text);
  QCOMPARE(ok, success);
}

// Fills the own-call entries of the shared tables by hand. reset_tables in init clears them again
// for the next function.
void TestPackjt77::own_call_and_known_hashes()
{
  Tables &t = tables();
  // A received message naming the own call by its hash shows the own call even
  // when no table knows the hash.
  t.mycall13 = pad("0E/0A1AA", 13);
  t.mycall13_set = true;
  t.hashmy22 = ihashcall(t.mycall13, 22);
  t.hashmy12 = ihashcall(t.mycall13, 12);
  // The first call field is NTOKENS plus the own 22-bit hash, so only the own-call check can name
  // it.
  const std::string c77 = standard_bits(NTOKENS + t.hashmy22, 0, 15549784, 0, 0, 10342, 1);
  bool ok = false;
  QCOMPARE(QString::fromStdString(unpack(c77, ok, 1, 1)), QString("<0E/0A1AA> 0B2BB FN42"));
  QVERIFY(ok);
  // The same bits echoed by an encoder do not know the own call.
  QCOMPARE(QString::fromStdString(unpack(c77, ok, 0, 27)), QString("<...> 0B2BB FN42"));

  // Type 4, order 0, hash of the own call.
  std::string bits4 = pack("0B2BB 0E/0A1AA").c77;
  // Overwrites the 12-bit hash field with the own call's hash, so both positions name the own
  // call.
  bits4.replace(0, 12, bits(t.hashmy12, 12));
  QCOMPARE(QString::fromStdString(unpack(bits4, ok, 1, 2)), QString("<0E/0A1AA> 0E/0A1AA"));

  // An encoder echo finds a hashed call it is about to send in the transmit
  // tables, and 0B2BB once it was heard.
  int i3, n3;
  std::string echo;
  int8_t msgbits[77];
  int tones[79];
  // With ntx 1 genft8 finds the hashed call in the transmit tables, so the echo names 0B2BB in
  // brackets.
  QVERIFY(genft8("0B2BB 0E/0A1AA", i3, n3, 1, echo, msgbits, tones));
  QCOMPARE(QString::fromStdString(trimmed(echo)), QString("<0B2BB> 0E/0A1AA"));
  int h10, h12, h22;
  // Saves 0B2BB's hashes, after which a receive-side unpack resolves the hash to the call.
  save_hash_mycall(pad("0B2BB", 13), h10, h12, h22);
  const std::string rx = pack("0B2BB 0E/0A1AA").c77;
  QCOMPARE(QString::fromStdString(unpack(rx, ok, 1, 3)), QString("<0B2BB> 0E/0A1AA"));
  QVERIFY(ok);
}

// The generator is seeded, so the same call is found on every run. The QVERIFY fails if none turns
// up in 200000 tries.
void TestPackjt77::eu_vhf_without_own_call()
{
  // No own call entered: a call whose 12-bit hash happens to be 0 must still
  // read as itself, not as an empty own call "<>".
  std::mt19937 rng(7);
  std::string call;
  for (int tries = 0; tries < 200000; ++tries) {
    std::string c = "0A1";
    for (int k = 0; k < 3; ++k)
      c += static_cast<char>('A' + rng() % 26);
    if (ihashcall(pad(c, 13), 12) == 0) {
      call = c;
      break;
    }
  }
  // If the search finds no call, the rest of the function cannot run.
  QVERIFY(!call.empty());
  int i3, n3;
  std::string echo;
  int8_t msgbits[77];
  int tones[79];
  QVERIFY(genft8("<" + call + "> <0B2BB> 570123 IO91NP", i3, n3, 1, echo, msgbits, tones));
  QCOMPARE(QString::fromStdString(trimmed(echo)),
           QString::fromStdString("<" + call + "> <0B2BB> 570123 IO91NP"));
}

namespace
{
  // The fixed seed makes every generated message the same on each run.
  struct Generator
  {
    std::mt19937 rng {20261212};
    // Returns a value from 0 to n-1 using the modulo of the raw draw.
    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    char letter() { return static_cast<char>('A' + pick(26)); }
    char digit() { return static_cast<char>('0' + pick(10)); }
    // An optional letter or digit, then a letter, a digit and one to three letters. A leading Q
    // becomes K, so no generated call starts with Q.
    std::string standard_call()
    {
      std::string c;
      if (pick(2))
        c += pick(2) ? letter() : digit();
      c += letter();
      c += digit();
      const int n = 1 + pick(3);
      for (int i = 0; i < n; ++i)
        c += letter();
      if (c[0] == 'Q')
        c[0] = 'K';
      return c;
    }
    // Both field letters come from A to R (18 letters), and the subsquare letters from A to X
    // (24).
    std::string grid4()
    {
      return {static_cast<char>('A' + pick(18)), static_cast<char>('A' + pick(18)), digit(),
              digit()};
    }
    std::string grid6()
    {
      return grid4() + static_cast<char>('A' + pick(24)) + static_cast<char>('A' + pick(24));
    }
    // Formats with a sign and two digits: -5 gives "-05" and 0 gives "+00".
    std::string report(int lo, int hi)
    {
      const int r = lo + pick(hi - lo + 1);
      char buf[16];
      std::snprintf(buf, sizeof buf, "%c%02d", r < 0 ? '-' : '+', r < 0 ? -r : r);
      return buf;
    }
    // A letter and one or two more characters, then "/" and a standard call. The draw repeats
    // until the result is at most 11 characters long.
    std::string compound()
    {
      for (;;) {
        std::string prefix;
        prefix += letter();
        const int n = 1 + pick(2);
        for (int i = 0; i < n; ++i)
          prefix += pick(2) ? letter() : digit();
        std::string c = prefix + "/" + standard_call();
        if (c.size() <= 11)
          return c;
      }
    }
  };
}

// Generates 5000 messages of ten kinds and checks each comes back as sent. Kind = n % 10 gives
// every kind 500 turns.
void TestPackjt77::round_trip_generated_messages()
{
  Generator g;
  static const char *sections[] = {"EMA", "AB", "WWA", "DX", "PE", "SCV", "NFL"};
  static const char *mults[] = {"NY", "PEI", "NWT", "DC", "AL"};
  int counts[10] = {};
  for (int n = 0; n < 5000; ++n) {
    const int kind = n % 10;
    std::string msg;
    bool sendable = true;
    int hint_i3 = -1, hint_n3 = -1;
    const std::string c1 = g.standard_call(), c2 = g.standard_call();
    switch (kind) {
    case 0: {
      // Type 1 or 2 forms with a tail picked from six endings, /P a quarter of the time, and CQ a
      // fifth of the time.
      const int form = g.pick(6);
      const std::string s1 = g.pick(4) == 0 ? c1 + "/P" : c1;
      const std::string tail[] = {
          g.grid4(), "R " + g.grid4(), g.report(-50, 50), "R" + g.report(-50, 50), "RRR", "73"};
      msg = s1 + " " + c2 + " " + tail[form];
      if (g.pick(5) == 0)
        msg = "CQ " + c2 + " " + g.grid4();
      break;
    }
    case 1: {
      // Thirteen characters from a 41-character alphabet.
      static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-./?";
      msg = "";
      // Blanks go only at positions 1 to 11 and never twice in a row, so the text has no blank at
      // either end and no double blank.
      for (int i = 0; i < 13; ++i)
        msg +=
            (i > 0 && i < 12 && g.pick(5) == 0 && msg.back() != ' ') ? ' ' : alphabet[g.pick(41)];
      // One randomly chosen position is always forced to '?'.
      msg[static_cast<std::size_t>(g.pick(13))] = '?';
      break;
    }
    case 2: {
      // Type 4 forms: CQ with a compound call, or a compound call paired with a bracketed standard
      // call in either order.
      const std::string cc = g.compound();
      const int form = g.pick(3);
      if (form == 0)
        msg = "CQ " + cc;
      else if (form == 1)
        msg = "<" + c1 + "> " + cc + (g.pick(2) ? " RR73" : "");
      else
        msg = cc + " <" + c1 + "> " + (g.pick(2) ? "RRR" : "73");
      break;
    }
    case 3: {
      // Only even reports from -30 to +32 exist in this message.
      const int r = 2 * g.pick(32) - 30;
      msg = c1 + " RR73; " + c2 + " <" + g.standard_call() + "> " + g.report(r, r);
      break;
    }
    case 4: {
      // Counts 1 to 32 and classes A to H cover both n3 3 and n3 4.
      const int count = 1 + g.pick(32);
      msg = c1 + " " + c2 + (g.pick(2) ? " R " : " ") + std::to_string(count) +
            static_cast<char>('A' + g.pick(8)) + " " + sections[g.pick(7)];
      break;
    }
    case 5: {
      // Either a state from the list or a serial from 0001 to 7999. The report's middle digit runs
      // from 2 to 9, the range the 3-bit field holds.
      std::string exch;
      if (g.pick(2))
        exch = mults[g.pick(5)];
      else {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04d", 1 + g.pick(7999));
        exch = buf;
      }
      msg = (g.pick(2) ? "TU; " : "") + c1 + " " + c2 + (g.pick(2) ? " R " : " ") + "5" +
            static_cast<char>('2' + g.pick(8)) + "9 " + exch;
      // RTTY messages read back with ok false, so they take the pack-and-unpack path instead of
      // genft8.
      sendable = false;
      break;
    }
    case 6: {
      char exch[8];
      // A report from 52 to 59 and a serial from 0 to 2047, the range of the 11-bit field.
      std::snprintf(exch, sizeof exch, "%d%04d", 52 + g.pick(8), g.pick(2048));
      // A serial of 0000 is turned into 0001.
      if (std::string(exch).substr(2) == "0000")
        exch[5] = '1';
      // Two calls with one 12-bit hash share a table entry, and the echo
      // would name the second call twice, as a receiver would.
      std::string other = c2;
      while (ihashcall(pad(c1, 13), 12) == ihashcall(pad(other, 13), 12))
        other = g.standard_call();
      msg = "<" + c1 + "> <" + other + ">" + (g.pick(2) ? " R " : " ") + exch + " " + g.grid6();
      break;
    }
    case 7: {
      // The powers the WSPR form gives back unchanged, as the 37-to-11 index in type_fields shows.
      const int dbm[] = {0, 3, 7, 10, 13, 17, 20, 23, 27, 30, 33, 37, 40, 43, 47, 50, 53, 57, 60};
      if (g.pick(2))
        msg = c1 + " " + g.grid4() + " " + std::to_string(dbm[g.pick(19)]);
      else
        // A "/" at position 4 or earlier reads as the end of a prefix, so the
        // suffix form needs a call of four characters or more.
        msg = (c1.size() >= 4 ? c1 : c1 + "X") + "/" +
              (g.pick(2) ? std::string(1, g.letter()) : std::string("P")) + " " +
              std::to_string(dbm[g.pick(19)]);
      break;
    }
    case 8: {
      // Telemetry reads back but never counts as a good message.
      static const char hex[] = "0123456789ABCDEF";
      // The first digit is never 0. With 18 digits it is at most 7, since a leading 9 made the row
      // "telemetry too large" fall back to free text.
      const int len = 1 + g.pick(18);
      msg = std::string(1, hex[1 + g.pick(len == 18 ? 7 : 15)]);
      for (int i = 1; i < len; ++i)
        msg += hex[g.pick(16)];
      // DE would read as a token, so it is changed to DF.
      if (msg == "DE")  // the token DE, not a number
        msg = "DF";
      sendable = false;
      break;
    }
    case 9:
      // The hashed-call form of type 0.6, which only a hint asks for.
      msg = "<" + c1 + "> " + (g.pick(2) ? g.grid6() : g.grid4());
      hint_i3 = 0;
      hint_n3 = 6;
      break;
    }
    // Messages with a requested form go through pack77 with that request. Sendable ones go through
    // genft8. The rest must read back with ok false.
    int i3 = -1, n3 = -1;
    std::string echo;
    int8_t msgbits[77];
    int tones[79];
    if (hint_i3 >= 0) {
      Packed p;
      p.i3 = hint_i3;
      p.n3 = hint_n3;
      pack77(msg, p.i3, p.n3, p.c77, 1);
      bool ok = false;
      // The request must survive packing, and the text must come back exactly with ok true.
      if (p.i3 != 0 || p.n3 != 6 || unpack(p.c77, ok, 0, 26) != msg || !ok)
        QFAIL(qPrintable(QString("kind %1: \"%2\"").arg(kind).arg(QString::fromStdString(msg))));
    } else if (sendable) {
      const bool good = genft8(msg, i3, n3, 1, echo, msgbits, tones);
      if (!good || trimmed(echo) != msg)
        QFAIL(qPrintable(
            QString("kind %1: \"%2\" came back as \"%3\"")
                .arg(kind)
                .arg(QString::fromStdString(msg), QString::fromStdString(trimmed(echo)))));
    } else {
      Packed p = pack(msg, 1);
      bool ok = true;
      // ok starts true, so a false result proves unpack77 cleared it.
      if (unpack(p.c77, ok, 0, 26) != msg || ok)
        QFAIL(qPrintable(QString("kind %1: \"%2\"").arg(kind).arg(QString::fromStdString(msg))));
    }
    // QFAIL leaves the function, so each count reaches 500 only if every message of that kind
    // passed.
    ++counts[kind];
  }
  for (int c : counts)
    QCOMPARE(c, 500);
}

// Fills the tables with 300 generated calls and sets an own call, then unpacks 100000 random
// inputs.
void TestPackjt77::unpack_survives_any_bits()
{
  // Bits from the air: any 77 characters, with tables holding calls and an own
  // call entered, in every slot. Run under the sanitizers this is the
  // out-of-bounds check; here it must simply finish with 37-character texts.
  Generator g;
  Tables &t = tables();
  t.mycall13 = pad("0E/0A1AA", 13);
  t.mycall13_set = true;
  t.hashmy12 = ihashcall(t.mycall13, 12);
  for (int i = 0; i < 300; ++i) {
    int h10, h12, h22;
    save_hash_mycall(pad(i % 2 ? g.compound() : g.standard_call(), 13), h10, h12, h22);
  }
  std::mt19937 rng(99);
  // The array is "01*x " plus an explicit '\0', and rng() % 6 picks from those six.
  const char chars[] = "01*x \0";
  for (int n = 0; n < 100000; ++n) {
    std::string c77(77, '0');
    const bool clean = n % 10 != 0;
    // Nine strings in ten hold only 0 and 1. Every tenth mixes in '*', 'x', blanks and NUL
    // characters.
    for (char &c : c77)
      c = clean ? static_cast<char>('0' + (rng() & 1)) : chars[rng() % 6];
    // Every 97th string is cut or grown to 0 to 89 characters.
    if (n % 97 == 0)
      c77.resize(rng() % 90);
    std::string msg;
    bool ok = false;
    // nrx is 0 or 1 and the slot runs from 1 to 27.
    unpack77(c77, static_cast<int>(rng() % 2), msg, ok, 1 + static_cast<int>(rng() % 27));
    // Whatever the input, the text stays exactly 37 characters long.
    QCOMPARE(msg.size(), std::size_t(37));
  }
}

// stdmsg is true for structured messages and for the empty string, and false for free text.
void TestPackjt77::stdmsg_tells_structured_messages()
{
  QVERIFY(stdmsg("CQ 0A1AA FN42"));
  QVERIFY(stdmsg(""));
  QVERIFY(!stdmsg("TNX FB QSO 73 GL"));
  QVERIFY(stdmsg("0A1AA RR73; 0B2BB <0C3CCC> -08"));
  // Asking must not leave the calls in the transmit tables.
  std::string c13;
  // A slot-26 lookup of the 12-bit hash of 0C3CCC must still give "<...>" after the stdmsg call.
  hash12(ihashcall(pad("0C3CCC", 13), 12), c13, 26);
  QCOMPARE(QString::fromStdString(trimmed(c13)), QString("<...>"));
}

// No QApplication is created. The moc output is included because the Q_OBJECT class lives in this
// .cpp file.
QTEST_APPLESS_MAIN(TestPackjt77)
#include "tst_packjt77.moc"

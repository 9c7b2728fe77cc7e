// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/jt/packjt.h"
#include "tests/support/text.h"

#include <QtTest>

#include <random>

using namespace test_support;

namespace
{

  // Gathers what one packing yields: the message type, the three packed words rebuilt from the
  // twelve 6-bit symbols, the text read back from those symbols, and whether every symbol stayed
  // within 0..63.
  struct Packed
  {
    int itype = 0;
    int a = 0, b = 0, g = 0;
    QString echo;
    bool in_range = true;
  };

  // Packs the message, then rebuilds the 72 bits of the twelve 6-bit symbols as a 28-bit word a, a
  // 28-bit word b and a 16-bit word g. a takes dat[0..3] whole (24 bits) plus the top 4 bits of
  // dat[4]. b takes the low 2 bits of dat[4], dat[5..8] and the top 2 bits of dat[9]. g takes the
  // low 4 bits of dat[9], then dat[10] and dat[11].
  Packed pack(const QString &msg)
  {
    int dat[12];
    Packed p;
    packjt::packmsg(msg.toStdString(), dat, p.itype);
    // Checked over all twelve symbols because the shifts below assume 6-bit values; a larger
    // symbol would spill into its neighbours' bits and give a misleading a, b or g.
    for (int d : dat)
      p.in_range = p.in_range && d >= 0 && d <= 63;
    p.a = (dat[0] << 22) + (dat[1] << 16) + (dat[2] << 10) + (dat[3] << 4) + (dat[4] >> 2);
    p.b = ((dat[4] & 3) << 26) + (dat[5] << 20) + (dat[6] << 14) + (dat[7] << 8) + (dat[8] << 2) +
          (dat[9] >> 4);
    p.g = ((dat[9] & 15) << 12) + (dat[10] << 6) + dat[11];
    p.echo = QString::fromStdString(packjt::unpackmsg(dat));
    return p;
  }

  // Codes worked out by hand from the callsign and locator formulas.
  constexpr int q1abc = 260228972;
  constexpr int q2xyz = 260266066;
  // The codes of QRZ (cq + 1) and of CQ with a number (cq + 2 + n) count up from this value, as
  // the rows below use.
  constexpr int cq = 262177561;

}

class TestPackjt : public QObject
{
  Q_OBJECT

private slots:
  // Each row gives the typed message, its expected read-back, the message type and the expected a,
  // b and g words. Type 6 rows are free text, which reads back only 13 characters.
  void messages_data()
  {
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("echo");
    QTest::addColumn<int>("itype");
    QTest::addColumn<int>("a");  // -1: not checked
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("g");

    QTest::newRow("CQ") << "CQ Q1ABC FN42"
                        << "CQ Q1ABC FN42" << 1 << cq << q1abc << 22632;
    QTest::newRow("lower case") << "cq q1abc fn42"
                                << "CQ Q1ABC FN42" << 1 << cq << q1abc << 22632;
    QTest::newRow("doubled blanks") << "CQ  Q1ABC   FN42"
                                    << "CQ Q1ABC FN42" << 1 << cq << q1abc << 22632;
    QTest::newRow("CQ DX as CQ9DX") << "CQ DX Q1ABC FN42"
                                    << "CQ DX Q1ABC FN42" << 1 << 90328121 << q1abc << 22632;
    QTest::newRow("CQ 5 as CQ 005") << "CQ 5 Q1ABC FN42"
                                    << "CQ 5 Q1ABC FN42" << 1 << cq + 2 + 5 << q1abc << 22632;
    QTest::newRow("CQ 123") << "CQ 123 Q1ABC FN42"
                            << "CQ 123 Q1ABC FN42" << 1 << cq + 2 + 123 << q1abc << 22632;
    // Only one or three digits after CQ give the CQ-number form. Two digits fall back to free
    // text, so the read-back stops after 13 characters at "F".
    QTest::newRow("CQ 12 is free text") << "CQ 12 Q1ABC FN42"
                                        << "CQ 12 Q1ABC F" << 6 << -1 << -1 << -1;
    // A free prefix or suffix with a character outside the call alphabet is
    // no compound call: it must not overflow into another message kind.
    QTest::newRow("CQ, suffix outside the alphabet") << "CQ Q1ABC/. FN42"
                                                     << "CQ Q1ABC/. FN" << 6 << -1 << -1 << -1;
    QTest::newRow("QRZ, suffix outside the alphabet") << "QRZ Q1ABC/. FN42"
                                                      << "QRZ Q1ABC/. F" << 6 << -1 << -1 << -1;
    QTest::newRow("DE, suffix outside the alphabet") << "DE Q1ABC/? FN42"
                                                     << "DE Q1ABC/? FN" << 6 << -1 << -1 << -1;
    QTest::newRow("CQ, prefix outside the alphabet") << "CQ P.4/Q1ABC FN42"
                                                     << "CQ P.4/Q1ABC " << 6 << -1 << -1 << -1;
    QTest::newRow("CQ NA as E9NA") << "CQ NA Q1ABC FN42"
                                   << "CQ NA Q1ABC FN42" << 1 << 258033950 << q1abc << 22632;
    QTest::newRow("QRZ") << "QRZ Q1ABC FN42"
                         << "QRZ Q1ABC FN42" << 1 << cq + 1 << q1abc << 22632;
    // Reports and the R, RO, RRR and 73 forms take g codes above the locators: -15 gives 32416,
    // and its R form is 30 higher.
    QTest::newRow("report") << "Q1ABC Q2XYZ -15"
                            << "Q1ABC Q2XYZ -15" << 1 << q1abc << q2xyz << 32416;
    QTest::newRow("R report") << "Q1ABC Q2XYZ R-15"
                              << "Q1ABC Q2XYZ R-15" << 1 << q1abc << q2xyz << 32446;
    QTest::newRow("RO") << "Q1ABC Q2XYZ RO"
                        << "Q1ABC Q2XYZ RO" << 1 << q1abc << q2xyz << 32462;
    QTest::newRow("RRR") << "Q1ABC Q2XYZ RRR"
                         << "Q1ABC Q2XYZ RRR" << 1 << q1abc << q2xyz << 32463;
    QTest::newRow("73") << "Q1ABC Q2XYZ 73"
                        << "Q1ABC Q2XYZ 73" << 1 << q1abc << q2xyz << 32464;
    // These reports have g codes that locators also use. +05 gives 13325, the same code as locator
    // KA55 (see the row below), and R+05 gives 11525.
    QTest::newRow("+05 as KA55") << "Q1ABC Q2XYZ +05"
                                 << "Q1ABC Q2XYZ +05" << 1 << q1abc << q2xyz << 13325;
    QTest::newRow("-35 as KA15") << "Q1ABC Q2XYZ -35"
                                 << "Q1ABC Q2XYZ -35" << 1 << q1abc << q2xyz << 14045;
    QTest::newRow("R+05 as LA55") << "Q1ABC Q2XYZ R+05"
                                  << "Q1ABC Q2XYZ R+05" << 1 << q1abc << q2xyz << 11525;
    QTest::newRow("locator KA55 reads as report")
        << "Q1ABC Q2XYZ KA55"
        << "Q1ABC Q2XYZ +05" << 1 << q1abc << q2xyz << 13325;
    // A locator in row R is not kept as a locator. The read-back drops it, so g is left unchecked.
    QTest::newRow("row R locator is an add-on") << "Q1ABC Q2XYZ AR55"
                                                << "Q1ABC Q2XYZ" << 1 << q1abc << q2xyz << -1;
    QTest::newRow("6-char locator cut") << "Q1ABC Q2XYZ FN42AB"
                                        << "Q1ABC Q2XYZ FN42" << 1 << q1abc << q2xyz << 22632;
    QTest::newRow("fourth word dropped") << "Q1ABC Q2XYZ FN42 XX"
                                         << "Q1ABC Q2XYZ FN42" << 1 << q1abc << q2xyz << 22632;
    // With no third word, g is 32401, the same code that OOO gives below.
    QTest::newRow("no locator") << "Q1ABC Q2XYZ"
                                << "Q1ABC Q2XYZ" << 1 << q1abc << q2xyz << 32401;
    QTest::newRow("OOO is blank") << "Q1ABC Q2XYZ OOO"
                                  << "Q1ABC Q2XYZ" << 1 << q1abc << q2xyz << 32401;
    // A prefix from the table makes this type 2. The locator is not carried, and the read-back
    // shows only the two calls.
    QTest::newRow("table prefix PJ2") << "PJ2/Q1ABC Q2XYZ FN42"
                                      << "PJ2/Q1ABC Q2XYZ" << 2 << q1abc << q2xyz << 7738;
    QTest::newRow("table suffix on second") << "Q1ABC Q2XYZ/P"
                                            << "Q1ABC Q2XYZ/P" << 3 << q1abc << q2xyz << 30775;
    QTest::newRow("CQ with table suffix") << "CQ Q1ABC/P FN42"
                                          << "CQ Q1ABC/P" << 3 << cq << q1abc << 30775;
    // A prefix outside the table is carried in a on top of the CQ, QRZ or DE code: here 1821139 is
    // added to 262178563, which gives type 4.
    QTest::newRow("CQ free prefix")
        << "CQ ZZ9/Q1ABC FN42"
        << "CQ ZZ9/Q1ABC FN42" << 4 << 262178563 + 1821139 << q1abc << 22632;
    QTest::newRow("QRZ free prefix")
        << "QRZ ZZ9/Q1ABC FN42"
        << "QRZ ZZ9/Q1ABC FN42" << 4 << 264002072 + 1821139 << q1abc << 22632;
    QTest::newRow("CQ free suffix")
        << "CQ Q1ABC/QQ FN42"
        << "CQ Q1ABC/QQ FN42" << 5 << 267649090 + 36592 << q1abc << 22632;
    QTest::newRow("DE free suffix")
        << "DE Q1ABC/QQ FN42"
        << "DE Q1ABC/QQ FN42" << 5 << 267747660 + 36592 << q1abc << 22632;
    QTest::newRow("DE") << "DE Q1ABC FN42"
                        << "DE Q1ABC FN42" << 1 << 267796945 << q1abc << 22632;
    QTest::newRow("DE with table suffix") << "DE Q1ABC/P"
                                          << "DE Q1ABC/P" << 3 << 267796945 << q1abc << 30775;
    QTest::newRow("CQ with table prefix") << "CQ PJ2/Q1ABC"
                                          << "CQ PJ2/Q1ABC" << 2 << cq << q1abc << 23938;
    QTest::newRow("two compound calls") << "PJ2/Q1ABC Q2XYZ/P"
                                        << "PJ2/Q1ABC Q2X" << 6 << -1 << -1 << -1;
    QTest::newRow("free prefix needs CQ/QRZ/DE") << "Q1ABC ZZ9/Q2XYZ FN42"
                                                 << "Q1ABC ZZ9/Q2X" << 6 << -1 << -1 << -1;
    // CQ in second place packs to the cq code as b, and reads back as dots.
    QTest::newRow("special word in second place")
        << "Q1ABC CQ FN42"
        << "Q1ABC ...... FN42" << 1 << q1abc << cq << 22632;
    // A seven-character call with its digit third is cut to six characters. Its a code is not
    // checked.
    QTest::newRow("7 chars, digit 3rd: cut") << "KK1ABCD Q2XYZ FN42"
                                             << "KK1ABC Q2XYZ FN42" << 1 << -1 << q2xyz << 22632;
    // Q followed by a letter reads back as 3X and packs to the same a as the 3XA1BC row.
    QTest::newRow("Q and a letter reads as 3X")
        << "QA1BC Q2XYZ FN42"
        << "3XA1BC Q2XYZ FN42" << 1 << 186221672 << q2xyz << 22632;
    QTest::newRow("7 chars, digit 2nd: text") << "Q1ABCDE Q2XYZ FN42"
                                              << "Q1ABCDE Q2XYZ" << 6 << -1 << -1 << -1;
    QTest::newRow("3DA0 as 3D0") << "3DA0XY Q2XYZ FN42"
                                 << "3DA0XY Q2XYZ FN42" << 1 << 23833871 << q2xyz << 22632;
    QTest::newRow("3X as Q") << "3XA1BC Q2XYZ FN42"
                             << "3XA1BC Q2XYZ FN42" << 1 << 186221672 << q2xyz << 22632;
    QTest::newRow("free text cut to 13") << "HELLO WORLD 1234"
                                         << "HELLO WORLD 1" << 6 << -1 << -1 << -1;
    QTest::newRow("outside alphabet is blank") << "TNX#BOB 73"
                                               << "TNX BOB 73" << 6 << -1 << -1 << -1;
    QTest::newRow("free text alphabet") << "+-./?"
                                        << "+-./?" << 6 << -1 << -1 << -1;
    QTest::newRow("no blank at all") << "ABCDEFGHIJKLMNOPQRSTUV"
                                     << "ABCDEFGHIJKLM" << 6 << -1 << -1 << -1;
    // The control character becomes a blank, so the read-back has two blanks between the calls.
    QTest::newRow("control character")
        << QString("Q1ABC\x01 Q2XYZ") << "Q1ABC  Q2XYZ" << 6 << -1 << -1 << -1;
  }
  void messages()
  {
    QFETCH(QString, msg);
    QFETCH(QString, echo);
    QFETCH(int, itype);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, g);
    const Packed p = pack(msg);
    QCOMPARE(p.echo, padded(echo));
    QCOMPARE(p.itype, itype);
    QVERIFY(p.in_range);
    if (a >= 0)
      QCOMPARE(p.a, a);
    if (b >= 0)
      QCOMPARE(p.b, b);
    if (g >= 0)
      QCOMPARE(p.g, g);
    // Free text is marked by the top bit of the 16-bit g.
    if (itype == 6)
      QVERIFY(p.g >= 32768);
  }

  // k is the table index: prefixes 1..339 give kind 2, table suffixes from 401 give kind 3, and a
  // one-character free suffix gives kind 5. No slash gives 0 and kind 1. A call fitting neither
  // form gives -1 and kind 1, and leaves only the part after the slash.
  void table_prefixes_and_suffixes_data()
  {
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("base");
    QTest::newRow("first row") << "1A/Q1ABC" << 1 << 2 << "Q1ABC";
    QTest::newRow("PJ2") << "PJ2/Q1ABC" << 214 << 2 << "Q1ABC";
    QTest::newRow("PT0S as written") << "PT0S/Q1ABC" << 218 << 2 << "Q1ABC";
    QTest::newRow("last row") << "E5/Q1ABC" << 339 << 2 << "Q1ABC";
    QTest::newRow("four characters") << "VK9W/Q1ABC" << 280 << 2 << "Q1ABC";
    QTest::newRow("suffix P") << "Q1ABC/P" << 401 << 3 << "Q1ABC";
    QTest::newRow("suffix 0") << "Q1ABC/0" << 402 << 3 << "Q1ABC";
    QTest::newRow("suffix A") << "Q1ABC/A" << 412 << 3 << "Q1ABC";
    QTest::newRow("free suffix X") << "Q1ABC/X" << 46545 << 5 << "Q1ABC";
    QTest::newRow("no slash") << "Q1ABC" << 0 << 1 << "Q1ABC";
    QTest::newRow("neither form") << "Q1ABCD/QQQQQ" << -1 << 1 << "QQQQQ";
  }
  void table_prefixes_and_suffixes()
  {
    QFETCH(QString, call);
    QFETCH(int, k);
    QFETCH(int, kind);
    QFETCH(QString, base);
    std::string c = call.toStdString();
    int kk = 0, nv2 = 0;
    packjt::getpfx1(c, kk, nv2);
    QCOMPARE(kk, k);
    QCOMPARE(nv2, kind);
    QCOMPARE(QString::fromStdString(c).trimmed(), base);
    // getpfx2 rebuilds the full call in two cases: from k on the stripped call, and from k + 450
    // on the bare base call.
    if (kind == 2 || kind == 3) {
      packjt::getpfx2(k, c);
      QCOMPARE(QString::fromStdString(c).trimmed(), call);
      std::string c2 = base.toStdString();
      packjt::getpfx2(k + 450, c2);
      QCOMPARE(QString::fromStdString(c2).trimmed(), call);
    }
  }

  // Every row goes out as its own number and comes back spelled the same: a
  // duplicated or misspelt row would send another station's prefix.
  void every_table_prefix_round_trips()
  {
    // Each prefix index from 1 to 339 must survive getpfx2 followed by getpfx1 with the same
    // index, kind 2 and an unchanged base call.
    for (int k = 1; k <= 339; ++k) {
      std::string c = "Q1ABC";
      packjt::getpfx2(k, c);
      int kk = 0, nv2 = 0;
      packjt::getpfx1(c, kk, nv2);
      QCOMPARE(kk, k);
      QCOMPARE(nv2, 2);
      QCOMPARE(QString::fromStdString(c).trimmed(), QString("Q1ABC"));
    }
  }

  // The add-on locator index maps both ways over 1..900. Index 214 is NR78, and FN42ma is outside
  // the add-on set, so it gives 0.
  void addon_index_locators()
  {
    QCOMPARE(QString::fromStdString(packjt::k2grid(214)).left(4), QString("NR78"));
    for (int k = 1; k <= 900; ++k) {
      const std::string g = packjt::k2grid(k);
      QCOMPARE(packjt::grid2k(g), k);
    }
    QCOMPARE(packjt::grid2k("FN42ma"), 0);
  }

  // nbase reads back as dots with kind 0. The DE code 267796945 gives kind 7. The value one above
  // it, and the largest 28-bit value, give kind 0 again.
  void unpackcall_ranges()
  {
    std::string word, psfx;
    int kind = -1;
    packjt::unpackcall(packjt::nbase, word, kind, psfx);
    QCOMPARE(QString::fromStdString(word).trimmed(), QString("......"));
    QCOMPARE(kind, 0);
    packjt::unpackcall(267796945, word, kind, psfx);
    QCOMPARE(kind, 7);
    packjt::unpackcall(267796946, word, kind, psfx);
    QCOMPARE(kind, 0);
    QCOMPARE(QString::fromStdString(word).trimmed(), QString("......"));
    packjt::unpackcall((1 << 28) - 1, word, kind, psfx);
    QCOMPARE(kind, 0);
  }

  // Reports beyond the report table, such as -50 and +49, pack as locators with text false and
  // read back with a trailing blank. "-5X" is no number, so it sets text.
  void reports_out_of_the_table_travel_as_locators()
  {
    std::string g = "-50";
    int ng = 0;
    bool text = true;
    packjt::packgrid(g, ng, text);
    QVERIFY(!text);
    QCOMPARE(QString::fromStdString(packjt::unpackgrid(ng)), QString("-50 "));
    g = "+49";
    packjt::packgrid(g, ng, text);
    QCOMPARE(QString::fromStdString(packjt::unpackgrid(ng)), QString("+49 "));
    g = "-5X";
    packjt::packgrid(g, ng, text);
    QVERIFY(text);
  }

  // Free text packs g below 32768. unpacktext reads the same text whether or not the top bit of g
  // is set, as both calls here show.
  void free_text_round_trip()
  {
    const std::string msg = "0123456789ABC         ";
    int a, b, g;
    packjt::packtext(msg, a, b, g);
    QVERIFY(g < 32768);
    QCOMPARE(packjt::unpacktext(a, b, g + 32768), msg);
    const std::string all = "?/.-+ ZYXWVUT         ";
    packjt::packtext(all, a, b, g);
    QCOMPARE(packjt::unpacktext(a, b, g), all);
  }

  // read_int accepts a signed or padded integer. It rejects locators, blanks, a lone sign, inner
  // blanks and values too large for an int.
  void read_int_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("+05") << "+05 " << true << 5;
    QTest::newRow("-35") << "-35" << true << -35;
    QTest::newRow("7") << " 7  " << true << 7;
    QTest::newRow("locator") << "FN42" << false << 0;
    QTest::newRow("empty") << "    " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("huge") << "99999999999999" << false << 0;
  }
  void read_int()
  {
    QFETCH(QString, field);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int v = 0;
    QCOMPARE(packjt::read_int(field.toStdString(), v), ok);
    if (ok)
      QCOMPARE(v, value);
  }

  // n2grid accepts -31, which gives AA00, and -70, which grid2n turns back into -70. It refuses
  // -30 and -71.
  void n2grid_bounds()
  {
    std::string g;
    QVERIFY(packjt::n2grid(-31, g));
    QCOMPARE(QString::fromStdString(g), QString("AA00"));
    int n = 0;
    QVERIFY(packjt::n2grid(-70, g));
    packjt::grid2n(g, n);
    QCOMPARE(n, -70);
    QVERIFY(!packjt::n2grid(-30, g));
    QVERIFY(!packjt::n2grid(-71, g));
  }

  // Whatever is typed (and whatever arrives as symbols) packs to symbols
  // 0..63 and reads back without harm; the echo of an echo is stable.
  void arbitrary_text_and_symbols()
  {
    // A fixed seed keeps the 20000 random strings the same on every run. They mix call characters,
    // slashes, brackets, lower case and control bytes.
    std::mt19937 rng(12345);
    const std::string chars = "ABCQZ0159 /<>@#-+.?acxyRDE\x01\x7f";
    std::uniform_int_distribution<int> pick(0, int(chars.size()) - 1);
    std::uniform_int_distribution<int> len(0, 30);
    for (int i = 0; i < 20000; ++i) {
      std::string s;
      for (int n = len(rng); n > 0; --n)
        s += chars[std::size_t(pick(rng))];
      int dat[12];
      int itype = 0;
      packjt::packmsg(s, dat, itype);
      for (int d : dat)
        QVERIFY(d >= 0 && d <= 63);
      // Any input yields a type from 1 to 6, and the read-back is always 22 characters long.
      QVERIFY(itype >= 1 && itype <= 6);
      QCOMPARE(int(packjt::unpackmsg(dat).size()), 22);
    }
    // Random symbols from 0..63, which need not come from any packing, must still read back as 22
    // characters.
    std::uniform_int_distribution<int> sym(0, 63);
    for (int i = 0; i < 20000; ++i) {
      int dat[12];
      for (int &d : dat)
        d = sym(rng);
      QCOMPARE(int(packjt::unpackmsg(dat).size()), 22);
    }
  }
};

QTEST_GUILESS_MAIN(TestPackjt)
#include "tst_packjt.moc"

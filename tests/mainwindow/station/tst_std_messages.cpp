// SPDX-License-Identifier: GPL-3.0-or-later
// The standard messages of a contact for every form of the two calls, each
// message coding and the contests, the CQ message with its directed word,
// and the predicates the messages and the sequencer share.

#include <QtTest>

#include "mainwindow/station/std_messages.h"

using std_messages::Type2;

namespace
{
  // Checks std_messages: generate builds Tx1 to Tx6 and the normalised report from both calls, the
  // report and the coding switches, and cq_message builds the CQ line. Options gathers those
  // switches with defaults for 77-bit coding, and jt() turns it into a 72-bit variant. Each
  // messages row copies the own call, the DX call, the report and its Options into an Input whose
  // grid is always FN42ab. Further slots pin report formatting, the grid, 73 and short-list
  // predicates, and the MSK144 short-message helpers together with the RRR button text. The tests
  // call these free functions directly, with no state shared between slots.
  struct Options
  {
    // True selects 77-bit message coding; jt() clears it for the 72-bit rows.
    bool messages77 {true};
    bool mskShort {false};
    bool rrr {false};
    bool hound {false};
    bool gridExchange {false};
    // Copied into Input for every row, though only the jt() rows vary it.
    Type2 type2 {Type2::fullInTx3};
  };

  // Leaves the RRR, short-message, Hound and grid-exchange switches at their defaults of off.
  Options jt(Type2 type2 = Type2::fullInTx3)
  {
    Options o;
    o.messages77 = false;
    o.type2 = type2;
    return o;
  }
}

// Lets Options serve as a QTest column type, so QFETCH can copy it out of each row.
Q_DECLARE_METATYPE(Options)

class TestStdMessages : public QObject
{
  Q_OBJECT

private slots:
  // The grid in every expected message is the four-character head of the fixed FN42ab, not a
  // per-row value.
  void messages_data()
  {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("his");
    QTest::addColumn<QString>("report");
    QTest::addColumn<Options>("options");
    QTest::addColumn<QStringList>("tx");  // Tx1 to Tx5, then the Tx6 that replaces the CQ
    // The report as generate normalises it, kept apart from the text inside the messages.
    QTest::addColumn<QString>("rpt");

    // Default options give the plain 77-bit set, ending Tx4 with RR73.
    Options const ft8;
    Options rrr;
    rrr.rrr = true;
    Options contest;
    contest.gridExchange = true;
    Options hound;
    hound.hound = true;
    Options msk;
    msk.mskShort = true;

    // Both standard: the worked example.
    QTest::newRow("worked example")
        << "K1ABC"
        << "W9XYZ"
        << "-7" << ft8 << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC -07", "W9XYZ K1ABC R-07",
                                       "W9XYZ K1ABC RR73", "W9XYZ K1ABC 73",  ""}
        << "-07";
    // The RRR switch only swaps RR73 for RRR in Tx4; a positive report gains a plus sign and a
    // zero pad.
    QTest::newRow("positive report, RRR")
        << "K1ABC"
        << "W9XYZ"
        << "12" << rrr << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC +12", "W9XYZ K1ABC R+12",
                                       "W9XYZ K1ABC RRR",  "W9XYZ K1ABC 73",  ""}
        << "+12";
    // An empty report is treated as zero and written "+00".
    QTest::newRow("empty report is +00")
        << "K1ABC"
        << "W9XYZ"
        << "" << ft8 << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC +00", "W9XYZ K1ABC R+00",
                                     "W9XYZ K1ABC RR73", "W9XYZ K1ABC 73",  ""}
        << "+00";
    // Text with no leading number also reads as zero.
    QTest::newRow("no number reads 0")
        << "K1ABC"
        << "W9XYZ"
        << "x5" << ft8 << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC +00", "W9XYZ K1ABC R+00",
                                       "W9XYZ K1ABC RR73", "W9XYZ K1ABC 73",  ""}
        << "+00";
    // With grid exchange, the grid takes the report's place in Tx2 and Tx3, with "R " before it in
    // Tx3, yet rpt still holds -07.
    QTest::newRow("grid contest") << "K1ABC"
                                  << "W9XYZ"
                                  << "-7" << contest
                                  << QStringList {"W9XYZ K1ABC FN42",   "W9XYZ K1ABC FN42",
                                                  "W9XYZ K1ABC R FN42", "W9XYZ K1ABC RR73",
                                                  "W9XYZ K1ABC 73",     ""}
                                  << "-07";
    // A /P suffix on both calls keeps the messages in their standard form.
    QTest::newRow("both /P stay standard")
        << "K1ABC/P"
        << "W9XYZ/P"
        << "-7" << ft8
        << QStringList {"W9XYZ/P K1ABC/P FN42", "W9XYZ/P K1ABC/P -07", "W9XYZ/P K1ABC/P R-07",
                        "W9XYZ/P K1ABC/P RR73", "W9XYZ/P K1ABC/P 73",  ""}
        << "-07";
    // The same holds for /R on both, with 3 padded to "+03".
    QTest::newRow("both /R stay standard")
        << "K1ABC/R"
        << "W9XYZ/R"
        << "3" << ft8
        << QStringList {"W9XYZ/R K1ABC/R FN42", "W9XYZ/R K1ABC/R +03", "W9XYZ/R K1ABC/R R+03",
                        "W9XYZ/R K1ABC/R RR73", "W9XYZ/R K1ABC/R 73",  ""}
        << "+03";
    // Compound and nonstandard calls.
    QTest::newRow("own /R, DX /P: mixed")
        << "K1ABC/R"
        << "W9XYZ/P"
        << "-7" << ft8
        << QStringList {"<W9XYZ/P> K1ABC/R",      "<W9XYZ/P> K1ABC -07",  "<W9XYZ/P> K1ABC R-07",
                        "W9XYZ/P <K1ABC/R> RR73", "W9XYZ/P <K1ABC/R> 73", ""}
        << "-07";
    // The nonstandard DX call is bracketed in Tx1 to Tx3, while the own call is bracketed in Tx4
    // and Tx5.
    QTest::newRow("DX nonstandard")
        << "K1ABC"
        << "PJ4/K1XYZ"
        << "-7" << ft8
        << QStringList {"<PJ4/K1XYZ> K1ABC FN42", "<PJ4/K1XYZ> K1ABC -07", "<PJ4/K1XYZ> K1ABC R-07",
                        "PJ4/K1XYZ <K1ABC> RR73", "PJ4/K1XYZ <K1ABC> 73",  ""}
        << "-07";
    // Tx1 carries no grid, yet keeps its trailing space.
    QTest::newRow("DX nonstandard, own /P: no grid")
        << "K1ABC/P"
        << "YW18FIFA"
        << "-7" << ft8 << QStringList {"<YW18FIFA> K1ABC/P ",     "<YW18FIFA> K1ABC/P -07",
                                       "<YW18FIFA> K1ABC/P R-07", "YW18FIFA <K1ABC/P> RR73",
                                       "YW18FIFA <K1ABC/P> 73",   ""}
        << "-07";
    // When the own call is nonstandard, the brackets move: around the DX call in Tx1, Tx4 and Tx5,
    // and around the own call in Tx2 and Tx3.
    QTest::newRow("own nonstandard")
        << "PJ4/K1ABC"
        << "W9XYZ"
        << "-7" << ft8
        << QStringList {"<W9XYZ> PJ4/K1ABC ",     "W9XYZ <PJ4/K1ABC> -07", "W9XYZ <PJ4/K1ABC> R-07",
                        "<W9XYZ> PJ4/K1ABC RR73", "<W9XYZ> PJ4/K1ABC 73",  ""}
        << "-07";
    // When both calls are nonstandard, Tx4 and Tx5 fall back to the DX base call K1XYZ and drop
    // the brackets.
    QTest::newRow("both nonstandard")
        << "YW18FIFA"
        << "PJ4/K1XYZ"
        << "-7" << ft8 << QStringList {"<PJ4/K1XYZ> YW18FIFA ",     "<PJ4/K1XYZ> YW18FIFA -07",
                                       "<PJ4/K1XYZ> YW18FIFA R-07", "K1XYZ YW18FIFA RR73",
                                       "K1XYZ YW18FIFA 73",         ""}
        << "-07";
    // Compared with the next row, Hound mode changes Tx3 alone, which gets the own base call
    // K1ABC.
    QTest::newRow("both nonstandard, Hound: base own call in Tx3")
        << "PJ4/K1ABC"
        << "YW18FIFA"
        << "-7" << hound << QStringList {"<YW18FIFA> PJ4/K1ABC ", "<YW18FIFA> PJ4/K1ABC -07",
                                         "<YW18FIFA> K1ABC R-07", "YW18FIFA K1ABC RR73",
                                         "YW18FIFA K1ABC 73",     ""}
        << "-07";
    QTest::newRow("both nonstandard, no Hound")
        << "PJ4/K1ABC"
        << "YW18FIFA"
        << "-7" << ft8 << QStringList {"<YW18FIFA> PJ4/K1ABC ",     "<YW18FIFA> PJ4/K1ABC -07",
                                       "<YW18FIFA> PJ4/K1ABC R-07", "YW18FIFA K1ABC RR73",
                                       "YW18FIFA K1ABC 73",         ""}
        << "-07";
    // With both calls compound, Tx2 and Tx3 use the own base call, and Tx4 and Tx5 bracket the own
    // full call.
    QTest::newRow("both compound")
        << "PJ4/K1ABC"
        << "VP2E/W9XYZ"
        << "-7" << ft8 << QStringList {"<VP2E/W9XYZ> PJ4/K1ABC ",   "<VP2E/W9XYZ> K1ABC -07",
                                       "<VP2E/W9XYZ> K1ABC R-07",   "VP2E/W9XYZ <PJ4/K1ABC> RR73",
                                       "VP2E/W9XYZ <PJ4/K1ABC> 73", ""}
        << "-07";
    // Grid exchange replaces the report in the compound case as well.
    QTest::newRow("both compound, grid contest")
        << "PJ4/K1ABC"
        << "VP2E/W9XYZ"
        << "-7" << contest
        << QStringList {"<VP2E/W9XYZ> PJ4/K1ABC ",   "<VP2E/W9XYZ> K1ABC FN42",
                        "<VP2E/W9XYZ> K1ABC R FN42", "VP2E/W9XYZ <PJ4/K1ABC> RR73",
                        "VP2E/W9XYZ <PJ4/K1ABC> 73", ""}
        << "-07";
    // MSK144 short messages.
    QTest::newRow("short messages, 13")
        << "K1ABC"
        << "W9XYZ"
        << "13" << msk
        << QStringList {"W9XYZ K1ABC FN42",  "W9XYZ K1ABC +13",  "<W9XYZ K1ABC> R+13",
                        "<W9XYZ K1ABC> RRR", "<W9XYZ K1ABC> 73", ""}
        << "+13";
    // In short messages, -1 is sent as +00, while rpt keeps the true -01.
    QTest::newRow("short messages, -1 is +00")
        << "K1ABC"
        << "W9XYZ"
        << "-1" << msk
        << QStringList {"W9XYZ K1ABC FN42",  "W9XYZ K1ABC +00",  "<W9XYZ K1ABC> R+00",
                        "<W9XYZ K1ABC> RRR", "<W9XYZ K1ABC> 73", ""}
        << "-01";
    // A report of -2 is sent as -03 in short messages, as the reports slot also pins.
    QTest::newRow("short messages, -2 is -03")
        << "K1ABC"
        << "W9XYZ"
        << "-2" << msk
        << QStringList {"W9XYZ K1ABC FN42",  "W9XYZ K1ABC -03",  "<W9XYZ K1ABC> R-03",
                        "<W9XYZ K1ABC> RRR", "<W9XYZ K1ABC> 73", ""}
        << "-02";
    // The 72-bit modes.
    QTest::newRow("JT65, no report")
        << "K1ABC"
        << "W9XYZ"
        << "" << jt()
        << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC FN42 OOO", "RO", "RR73", "73", ""} << "";
    // With a report, the 72-bit set matches the 77-bit one.
    QTest::newRow("JT65, report") << "K1ABC"
                                  << "W9XYZ"
                                  << "-15" << jt()
                                  << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC -15",
                                                  "W9XYZ K1ABC R-15", "W9XYZ K1ABC RR73",
                                                  "W9XYZ K1ABC 73",   ""}
                                  << "-15";
    // An own call on the short list drops the grid from Tx1, uses the base call in Tx2 to Tx5, and
    // adds a CQ with the full call as Tx6.
    QTest::newRow("JT65, own call of the prefix list")
        << "VK9X/K1ABC"
        << "W9XYZ"
        << "-15" << jt() << QStringList {"W9XYZ VK9X/K1ABC", "W9XYZ K1ABC -15", "W9XYZ K1ABC R-15",
                                         "W9XYZ K1ABC RR73", "W9XYZ K1ABC 73",  "CQ VK9X/K1ABC"}
        << "-15";
    // The own /7 call is on the list and gets a Tx6, while the DX call, off the list, shows in
    // full only in Tx5.
    QTest::newRow("JT65, own call of the suffix list, DX compound")
        << "K1ABC/7"
        << "W9XYZ/QRP"
        << "-15" << jt() << QStringList {"W9XYZ K1ABC/7",    "W9XYZ K1ABC -15", "W9XYZ K1ABC R-15",
                                         "W9XYZ K1ABC RR73", "W9XYZ/QRP 73",    "CQ K1ABC/7"}
        << "-15";
    // fullInTx3 moves the own full call into Tx3 and Tx5 behind "DE".
    QTest::newRow("JT65, own compound, full call in Tx3")
        << "K1ABC/QRP"
        << "W9XYZ"
        << "-15" << jt(Type2::fullInTx3)
        << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC -15", "DE K1ABC/QRP R-15",
                        "W9XYZ K1ABC RR73", "DE K1ABC/QRP 73", ""}
        << "-15";
    // fullInTx1 puts the own full call in Tx1 instead of Tx3.
    QTest::newRow("JT65, own compound, full call in Tx1")
        << "K1ABC/QRP"
        << "W9XYZ"
        << "-15" << jt(Type2::fullInTx1)
        << QStringList {"DE K1ABC/QRP FN42", "W9XYZ K1ABC -15", "W9XYZ K1ABC R-15",
                        "W9XYZ K1ABC RR73",  "DE K1ABC/QRP 73", ""}
        << "-15";
    // fullInTx5Only leaves every message standard except Tx5.
    QTest::newRow("JT65, both compound, full call in Tx5 only")
        << "K1ABC/QRP"
        << "W9XYZ/QRP"
        << "-15" << jt(Type2::fullInTx5Only)
        << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC -15", "W9XYZ K1ABC R-15",
                        "W9XYZ K1ABC RR73", "DE K1ABC/QRP 73", ""}
        << "-15";
    // Without a report, Tx2 sends the grid plus OOO, Tx3 shrinks to "DE <full call> R", and Tx4 is
    // a bare RR73.
    QTest::newRow("JT65, both compound, full call in Tx3")
        << "K1ABC/QRP"
        << "W9XYZ/QRP"
        << "" << jt(Type2::fullInTx3) << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC FN42 OOO",
                                                      "DE K1ABC/QRP R",   "RR73",
                                                      "W9XYZ/QRP 73",     ""}
        << "";
    // A DX call on the suffix list keeps the full call in Tx1, without a grid.
    QTest::newRow("JT65, DX of the suffix list")
        << "K1ABC"
        << "W9XYZ/P"
        << "-15" << jt() << QStringList {"W9XYZ/P K1ABC",    "W9XYZ K1ABC -15", "W9XYZ K1ABC R-15",
                                         "W9XYZ K1ABC RR73", "W9XYZ K1ABC 73",  ""}
        << "-15";
    // A DX call off both lists still shows in full, but only in Tx5.
    QTest::newRow("JT65, DX compound off the lists")
        << "K1ABC"
        << "W9XYZ/QRP"
        << "-15" << jt() << QStringList {"W9XYZ K1ABC FN42", "W9XYZ K1ABC -15", "W9XYZ K1ABC R-15",
                                         "W9XYZ K1ABC RR73", "W9XYZ/QRP 73",    ""}
        << "-15";
  }

  // The options row is copied into Input field by field, so any new Options field needs a line
  // here as well.
  void messages()
  {
    QFETCH(QString, own);
    QFETCH(QString, his);
    QFETCH(QString, report);
    QFETCH(Options, options);
    QFETCH(QStringList, tx);
    QFETCH(QString, rpt);
    std_messages::Input in;
    in.ownCall = own;
    in.hisCall = his;
    in.myGrid = QStringLiteral("FN42ab");
    in.report = report;
    in.messages77 = options.messages77;
    in.mskShort = options.mskShort;
    in.rrr = options.rrr;
    in.houndMode = options.hound;
    in.gridExchange = options.gridExchange;
    in.type2 = options.type2;
    auto const m = std_messages::generate(in);
    // All six messages are compared as one list, so a failure prints the whole set.
    QCOMPARE((QStringList {m.tx1, m.tx2, m.tx3, m.tx4, m.tx5, m.tx6}), tx);
    QCOMPARE(m.rpt, rpt);
  }

  // The word appears in wordInTx6 only when it was accepted; wordSet is false when no CQ can be
  // built at all.
  void cq_data()
  {
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("messages77");
    QTest::addColumn<bool>("noGrid");
    QTest::addColumn<QString>("tx6");
    QTest::addColumn<QString>("wordInTx6");
    QTest::addColumn<bool>("wordSet");

    // A six-character grid is cut to four in the CQ.
    QTest::newRow("plain") << "K1ABC"
                           << "FN42ab"
                           << "" << true << false << "CQ K1ABC FN42"
                           << "" << true;
    QTest::newRow("two letters") << "K1ABC"
                                 << "FN42"
                                 << "DX" << true << false << "CQ DX K1ABC FN42"
                                 << "DX" << true;
    // A two-digit word is accepted in 72-bit coding.
    QTest::newRow("two digits in JT65") << "K1ABC"
                                        << "FN42"
                                        << "91" << false << false << "CQ 91 K1ABC FN42"
                                        << "91" << true;
    QTest::newRow("four letters in FT8") << "K1ABC"
                                         << "FN42"
                                         << "TEST" << true << false << "CQ TEST K1ABC FN42"
                                         << "TEST" << true;
    // A four-letter word is dropped in 72-bit coding, but wordSet stays true because the CQ itself
    // was built.
    QTest::newRow("four letters in JT65") << "K1ABC"
                                          << "FN42"
                                          << "TEST" << false << false << "CQ K1ABC FN42"
                                          << "" << true;
    // Three characters including a digit are not accepted as a word.
    QTest::newRow("three with a digit") << "K1ABC"
                                        << "FN42"
                                        << "AB1" << true << false << "CQ K1ABC FN42"
                                        << "" << true;
    // A nonstandard own call gives a CQ with neither grid nor word.
    QTest::newRow("nonstandard own call") << "PJ4/K1ABC"
                                          << "FN42"
                                          << "DX" << true << false << "CQ PJ4/K1ABC"
                                          << "" << true;
    // A contest with no grid, an empty own call, or an empty grid each gives an empty Tx6 with
    // wordSet false.
    QTest::newRow("contest without grid") << "K1ABC"
                                          << ""
                                          << "DX" << true << true << ""
                                          << "" << false;
    QTest::newRow("no own call") << ""
                                 << "FN42"
                                 << "DX" << true << false << ""
                                 << "" << false;
    QTest::newRow("no own grid") << "K1ABC"
                                 << ""
                                 << "" << true << false << ""
                                 << "" << false;
  }

  // The braced initializer order is own call, grid, word, the 77-bit switch, then the no-grid
  // flag.
  void cq()
  {
    QFETCH(QString, own);
    QFETCH(QString, grid);
    QFETCH(QString, word);
    QFETCH(bool, messages77);
    QFETCH(bool, noGrid);
    auto const cq = std_messages::cq_message({own, grid, word, messages77, noGrid});
    QTEST(cq.tx6, "tx6");
    QTEST(cq.wordInTx6, "wordInTx6");
    QTEST(cq.wordSet, "wordSet");
  }

  // report_text always gives a sign and two digits. msk_short_report steps between fixed values,
  // and the rows pin each edge: -2 gives -3 but -1 gives 0, 1 gives 0 but 2 gives 3, and 49 gives
  // 16.
  void reports()
  {
    struct
    {
      int report;
      char const *text;
      int shortReport;
    } const rows[] = {{-30, "-30", -3}, {-3, "-03", -3}, {-2, "-02", -3}, {-1, "-01", 0},
                      {0, "+00", 0},    {1, "+01", 0},   {2, "+02", 3},   {4, "+04", 3},
                      {5, "+05", 6},    {7, "+07", 6},   {8, "+08", 10},  {11, "+11", 10},
                      {12, "+12", 13},  {14, "+14", 13}, {15, "+15", 16}, {49, "+49", 16}};
    for (auto const &row : rows) {
      QCOMPARE(std_messages::report_text(row.report), QLatin1String(row.text));
      QCOMPARE(std_messages::msk_short_report(row.report), row.shortReport);
    }
  }

  void predicates()
  {
    // No contest never lacks a grid; a contest lacks a usable one.
    QVERIFY(!std_messages::no_grid_to_exchange(false, false, QString {}));
    QVERIFY(std_messages::no_grid_to_exchange(true, true, QString {}));
    // A grid given as lowercase "fn42" counts as unusable for a contest, while "FN42AB" does not.
    QVERIFY(std_messages::no_grid_to_exchange(true, false, QStringLiteral("fn42")));
    QVERIFY(!std_messages::no_grid_to_exchange(true, true, QStringLiteral("FN42AB")));

    // The rows show that TNX, GL, TU or TKS count, as does a bare 73 with padding, but a five-word
    // line, lowercase tnx, RR73 or an empty string do not.
    struct
    {
      char const *message;
      bool is73;
    } const messages[] = {{"TNX 73 GL", true},
                          {"GL TNX", true},
                          {"K1ABC W9XYZ 73", true},
                          {"W9XYZ K1ABC TU", true},
                          {"A B C D 73", false},
                          {"W9XYZ K1ABC tnx", false},
                          {"W9XYZ K1ABC RR73", false},
                          {"", false},
                          {"  73  ", true},
                          {"CQ TKS", true}};
    for (auto const &row : messages)
      QVERIFY2(std_messages::is_autoseq_73(QLatin1String(row.message)) == row.is73, row.message);

    // short_list accepts the listed prefixes such as VK9X and HK0M, and suffixes such as /P, /7
    // and /A. It rejects /QRP, /12 and HK0A, and accepts ZS8/W1AW/P but not W1AW/ZS8/P.
    struct
    {
      char const *call;
      bool listed;
    } const calls[] = {{"VK9X/K1ABC", true},  {"K1ABC/P", true},     {"K1ABC/7", true},
                       {"K1ABC/A", true},     {"K1ABC/QRP", false},  {"K1ABC/12", false},
                       {"HK0M/K1ABC", true},  {"HK0A/K1ABC", false}, {"ZS8/W1AW/P", true},
                       {"W1AW/ZS8/P", false}, {"W1AW", false},       {"3D2R", true}};
    for (auto const &row : calls)
      QVERIFY2(std_messages::short_list(QLatin1String(row.call)) == row.listed, row.call);
  }

  // sh_form only needs the text to open with an angle-bracketed head. sh_sendable also demands two
  // proper calls, single spaces, and a closing R+13, RRR, 73 or +10, with case and outer spaces
  // ignored.
  void short_message_forms()
  {
    struct
    {
      char const *text;
      bool form;
      bool sendable;
    } const rows[] = {{"<W9XYZ K1ABC> R+13", true, true},    {" <w9xyz k1abc> rrr ", true, true},
                      {"<W9XYZ K1ABC> 73", true, true},      {"<W9XYZ K1ABC> +10", true, true},
                      {"<W9XYZ K1ABC> +12", true, false},    {"<W9XYZ K1ABC> R-05", true, false},
                      {"<W9XYZ K1ABC> RR73", true, false},   {"<W9XYZ  K1ABC> 73", true, false},
                      {"<W9 K1> 73", true, false},           {"<W9XYZ K1ABC>73", true, false},
                      {"<W9XYZ> K1ABC 73", false, false},    {"W9XYZ K1ABC 73", false, false},
                      {"<W9XYZ K1ABC W1AW> 73", true, false}};
    for (auto const &row : rows) {
      QVERIFY2(msk144::sh_form(QLatin1String(row.text)) == row.form, row.text);
      QVERIFY2(msk144::sh_sendable(QLatin1String(row.text)) == row.sendable, row.text);
    }
    QCOMPARE(msk144::sh_head(QStringLiteral("W9XYZ"), QStringLiteral("K1ABC")),
             QStringLiteral("<W9XYZ K1ABC> "));
    // Short messages apply only when the switch is on, the mode is MSK144 and a DX call is
    // present. The call may be up to 11 characters, since 11 passes and 12 fails.
    QVERIFY(msk144::sh_in_effect(true, QStringLiteral("MSK144"), QStringLiteral("K1ABC"),
                                 QStringLiteral("VK9ABCDEFGH")));
    QVERIFY(!msk144::sh_in_effect(true, QStringLiteral("MSK144"), QStringLiteral("K1ABC"),
                                  QStringLiteral("VK9ABCDEFGHI")));
    QVERIFY(!msk144::sh_in_effect(false, QStringLiteral("MSK144"), QStringLiteral("K1ABC"),
                                  QStringLiteral("W9XYZ")));
    QVERIFY(!msk144::sh_in_effect(true, QStringLiteral("FT8"), QStringLiteral("K1ABC"),
                                  QStringLiteral("W9XYZ")));
    QVERIFY(
        !msk144::sh_in_effect(true, QStringLiteral("MSK144"), QStringLiteral("K1ABC"), QString {}));
  }

  // Short messages end with RRR, never RR73: the button says so before a
  // DX station is named and while both calls fit a short message.
  void rrr_button_text()
  {
    // RRR comes from the RRR switch in any mode, or from MSK144 short messages while the DX call
    // is empty or still fits.
    struct
    {
      bool rrr;
      bool shortOn;
      char const *mode;
      char const *his;
      char const *text;
    } const rows[] = {
        {false, true, "MSK144", "", "RRR"},
        {false, true, "MSK144", "W9XYZ", "RRR"},
        {false, true, "MSK144", "VK9ABCDEFGH", "RRR"},
        {false, true, "MSK144", "VK9ABCDEFGHI", "RR73"},
        {true, true, "MSK144", "VK9ABCDEFGHI", "RRR"},
        {false, false, "MSK144", "W9XYZ", "RR73"},
        {false, false, "MSK144", "", "RR73"},
        {false, true, "FT8", "", "RR73"},
        {true, false, "FT8", "W9XYZ", "RRR"},
    };
    // The DX call is the failure message, which leaves empty-call rows with a blank label.
    for (auto const &r : rows)
      QVERIFY2(msk144::rrr_button_text(r.rrr, r.shortOn, QLatin1String(r.mode),
                                       QStringLiteral("K1ABC"),
                                       QLatin1String(r.his)) == QLatin1String(r.text),
               r.his);
  }
};

// QTEST_APPLESS_MAIN runs without an application object, since these checks only call free
// functions.
QTEST_APPLESS_MAIN(TestStdMessages)
#include "tst_std_messages.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "decodes/decodedtext.h"
#include "decodes/phantom_decodes.h"
#include "decodes/verdictruns.h"
#include "tests/decodes/countries.h"
#include "tests/decodes/linemaker.h"

using namespace phantom_decodes;

// Lets the data tables carry string-list columns for QFETCH and QTEST.
Q_DECLARE_METATYPE(QList<QString>)

namespace
{
  // 14074000 Hz is below 30 MHz, so in rules that depend on the dial this frequency is the range
  // where the rover rule fires.
  constexpr Radio::Frequency hf {14074000};
  // Every call is mapped to a country through countryOf from the test countries helper; XX1ABC has
  // no country there, which the rows rely on.
  Lookup const lookup = [](QString const &call) { return countryOf(call); };
}

class TestPhantomDecodes : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void words_data();
  void words();
  void rules_data();
  void rules();
  void tags_data();
  void tags();
  void memoryLearnsRepeatedGrids();
  void memoryIgnoresHintsAndSamePeriod();
  void memoryIsBounded();
  void freshRunSkipsDiagnosticsAndNonStandard();
  void windowVerdicts_data();
  void windowVerdicts();
};

// Expected splits: the call word is the sender, the exchange is the last word, and callWords holds
// the call-like words. A directed or three-digit word after CQ is skipped, a lone "R" leaves the
// exchange empty, and a trailing "?" flag is dropped. A single word or a blank line gives no words
// at all.
void TestPhantomDecodes::words_data()
{
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("callWord");
  QTest::addColumn<QString>("exchange");
  QTest::addColumn<QStringList>("callWords");

  QTest::newRow("CQ") << "CQ DL1ABC JO62"
                      << "DL1ABC"
                      << "JO62" << QStringList {"DL1ABC"};
  QTest::newRow("directed CQ") << "CQ EU DL1ABC JO62"
                               << "DL1ABC"
                               << "JO62" << QStringList {"DL1ABC"};
  QTest::newRow("CQ three digits") << "CQ 290 DL1ABC JO62"
                                   << "DL1ABC"
                                   << "JO62" << QStringList {"DL1ABC"};
  QTest::newRow("report") << "K1ABC DL1ABC -12"
                          << "DL1ABC"
                          << "-12" << QStringList {"K1ABC", "DL1ABC"};
  QTest::newRow("R and grid") << "K1ABC DL1ABC R JO62"
                              << "DL1ABC"
                              << "JO62" << QStringList {"K1ABC", "DL1ABC"};
  QTest::newRow("lone R dropped") << "K1ABC DL1ABC R"
                                  << "DL1ABC"
                                  << "" << QStringList {"K1ABC", "DL1ABC"};
  QTest::newRow("trailing flag dropped") << "K1ABC DL1ABC JO62   ?"
                                         << "DL1ABC"
                                         << "JO62" << QStringList {"K1ABC", "DL1ABC"};
  QTest::newRow("one word") << "DL1ABC"
                            << ""
                            << "" << QStringList {};
  QTest::newRow("blank") << "   "
                         << ""
                         << "" << QStringList {};
}

void TestPhantomDecodes::words()
{
  QFETCH(QString, message);
  // parts is the split that every rule in rules uses to find the call and the exchange.
  auto const p = parts(message);
  QTEST(p.callWord, "callWord");
  QTEST(p.exchangeWord, "exchange");
  QTEST(p.callWords, "callWords");
}

// Each row gives the message, SNR and dial, and the expected reasons, grid word, rover calls,
// gridFits and noAnswer. FN42 lies outside the country of DL1ABC, so it raises reasonGrid, and
// noAnswer follows only when gridNoAnswer is on. The rover cut is strict: 29999999 Hz flags
// K1ABC/R, while 30000000 Hz and a dial of 0 do not. Portable pairs are flagged at -20 but not at
// -19, and never when one side is the own base call.
void TestPhantomDecodes::rules_data()
{
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("snr");
  QTest::addColumn<qulonglong>("dial");
  QTest::addColumn<bool>("gridNoAnswer");
  QTest::addColumn<int>("reasons");
  QTest::addColumn<QString>("gridWord");
  QTest::addColumn<QStringList>("rovers");
  QTest::addColumn<bool>("gridFits");
  QTest::addColumn<bool>("noAnswer");

  QTest::newRow("grid fits") << "CQ DL1ABC JO62" << -10 << qulonglong(hf) << true << 0 << ""
                             << QStringList {} << true << false;
  QTest::newRow("grid outside country")
      << "CQ DL1ABC FN42" << -10 << qulonglong(hf) << true << int(reasonGrid) << "FN42"
      << QStringList {} << false << true;
  QTest::newRow("grid outside, no-answer off")
      << "CQ DL1ABC FN42" << -10 << qulonglong(hf) << false << int(reasonGrid) << "FN42"
      << QStringList {} << false << false;
  QTest::newRow("hashed call judged without brackets")
      << "K1ABC <DL1ABC> FN42" << -10 << qulonglong(hf) << true << int(reasonGrid) << "FN42"
      << QStringList {} << false << true;
  QTest::newRow("placeholder is no call") << "K1ABC <...> FN42" << -10 << qulonglong(hf) << true
                                          << 0 << "" << QStringList {} << false << false;
  QTest::newRow("RR73 never judged") << "K1ABC DL1ABC RR73" << -10 << qulonglong(hf) << true << 0
                                     << "" << QStringList {} << false << false;
  QTest::newRow("AA00 never judged") << "CQ DL1ABC AA00" << -10 << qulonglong(hf) << true << 0 << ""
                                     << QStringList {} << false << false;
  QTest::newRow("lower-case grid never judged") << "CQ DL1ABC fn42" << -10 << qulonglong(hf) << true
                                                << 0 << "" << QStringList {} << false << false;
  QTest::newRow("unknown country: no grid rule, country rule")
      << "CQ XX1ABC FN42" << -10 << qulonglong(hf) << true << int(reasonWhere) << ""
      << QStringList {} << false << true;
  QTest::newRow("rover below 30 MHz")
      << "CQ K1ABC/R FN42" << -10 << qulonglong(29999999) << true << int(reasonRover) << ""
      << QStringList {"K1ABC/R"} << true << true;
  QTest::newRow("rover at 30 MHz") << "CQ K1ABC/R FN42" << -10 << qulonglong(30000000) << true << 0
                                   << "" << QStringList {} << true << false;
  QTest::newRow("rover without dial") << "CQ K1ABC/R FN42" << -10 << qulonglong(0) << true << 0
                                      << "" << QStringList {} << true << false;
  QTest::newRow("portable pair weak")
      << "DL1ABC/P DL2XYZ/P -07" << -20 << qulonglong(hf) << true << int(reasonPortable) << ""
      << QStringList {} << false << true;
  QTest::newRow("portable pair at -19") << "DL1ABC/P DL2XYZ/P -07" << -19 << qulonglong(hf) << true
                                        << 0 << "" << QStringList {} << false << false;
  QTest::newRow("portable pair with own call")
      << "DL1ABC/P DL2OWN/P -07" << -24 << qulonglong(hf) << true << 0 << "" << QStringList {}
      << false << false;
  QTest::newRow("maritime mobile looked up without /MM")
      << "K1ABC DL1ABC/MM -07" << -10 << qulonglong(hf) << true << 0 << "" << QStringList {}
      << false << false;
  QTest::newRow("first part MM stays") << "K1ABC MM/XX1ABC -07" << -10 << qulonglong(hf) << true
                                       << int(reasonWhere) << "" << QStringList {} << false << true;
}

void TestPhantomDecodes::rules()
{
  QFETCH(QString, message);
  QFETCH(int, snr);
  QFETCH(qulonglong, dial);
  // Defaults apart from the two fields set below; DL2OWN is the own call that the portable-pair
  // row expects to be exempt.
  Settings settings;
  QFETCH(bool, gridNoAnswer);
  settings.gridNoAnswer = gridNoAnswer;
  settings.ownBaseCall = QStringLiteral("DL2OWN");
  // judgeMessage on its own sees no memory, so every verdict must come back fresh and not seen
  // before.
  auto const v = judgeMessage(message, snr, dial, settings, lookup);
  QTEST(v.reasons, "reasons");
  QTEST(v.gridWord, "gridWord");
  QTEST(v.roverCalls, "rovers");
  QTEST(v.gridFits, "gridFits");
  QTEST(v.noAnswer, "noAnswer");
  QVERIFY(v.freshDecode);
  QVERIFY(!v.seenBefore);
  // Every row that raises the grid rule uses a DL call, so the entity prefix is always DL there.
  if (v.reasons & reasonGrid) {
    QCOMPARE(v.entityPrefix, QStringLiteral("DL"));
  }
}

// A tag lists its reasons in the order grid, rover, portable, where, and adds the entity prefix
// only when the grid reason is present. A grid-only verdict stops being low confidence once seen
// before, but rover or where keep it low even when seen.
void TestPhantomDecodes::tags_data()
{
  QTest::addColumn<int>("reasons");
  QTest::addColumn<bool>("seenBefore");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<bool>("lowConfidence");

  QTest::newRow("none") << 0 << true << "" << false;
  QTest::newRow("grid fresh") << int(reasonGrid) << false << "lc:grid DL" << true;
  QTest::newRow("grid seen before") << int(reasonGrid) << true << "lc:grid DL" << false;
  QTest::newRow("rover and where")
      << (reasonRover | reasonWhere) << true << "lc:rover,where" << true;
  QTest::newRow("all four") << (reasonGrid | reasonRover | reasonPortable | reasonWhere) << true
                            << "lc:grid,rover,portable,where DL" << true;
}

void TestPhantomDecodes::tags()
{
  QFETCH(int, reasons);
  QFETCH(bool, seenBefore);
  // Only reasons, seenBefore and entityPrefix are set; tag and lowConfidence are checked against
  // those alone.
  Verdict v;
  v.reasons = reasons;
  v.seenBefore = seenBefore;
  v.entityPrefix = QStringLiteral("DL");
  QTEST(tag(v), "tag");
  QTEST(lowConfidence(v), "lowConfidence");

  // A decoder line with an hhmm time comes out 35 characters long, shorter than the padding width.
  auto const hhmm = decoderLine("1200", -5, 0.1, 700, '~', "CQ DL1ABC FN42");
  QCOMPARE(hhmm.size(), 35);
  auto const shown = tagged(hhmm, v);
  if (reasons) {
    // Short lines are padded to 48 columns, then two spaces, then the tag, so the tag starts at
    // column 50.
    QCOMPARE(shown, hhmm.leftJustified(48) + QStringLiteral("  ") + tag(v));
    auto const hhmmss = ft8(QStringLiteral("CQ DL1ABC FN42"));
    // A line with hhmmss time puts the tag at column 52, two further right than the hhmm line.
    QCOMPARE(tagged(hhmmss, v).indexOf(QLatin1String("lc:")), 52);
    auto const longLine = hhmmss + QString(30, QLatin1Char('x'));
    // A line already wider than the padding is not cut; the tag simply follows after two spaces.
    QCOMPARE(tagged(longLine, v), longLine + QStringLiteral("  ") + tag(v));
  } else {
    // With no reasons the line comes back exactly as it was.
    QCOMPARE(shown, hhmm);
  }
}

// Periods run 100, 115, 130, 145, one step apart; recordFresh both updates the verdict from memory
// and stores it.
void TestPhantomDecodes::memoryLearnsRepeatedGrids()
{
  Judge judge;
  Settings settings;
  auto judgeAt = [&](QString const &message, int time) {
    auto v = judgeMessage(message, -10, hf, settings, lookup);
    judge.recordFresh(v, time, false, settings);
    return v;
  };
  auto first = judgeAt(QStringLiteral("CQ DL1ABC FN42"), 100);
  QVERIFY(!first.seenBefore);
  QVERIFY(first.noAnswer);
  QVERIFY(lowConfidence(first));

  // The same call with the same doubtful grid in a later period confirms it: seenBefore is set,
  // noAnswer is cleared, and the grid-only verdict is no longer low confidence.
  auto second = judgeAt(QStringLiteral("CQ DL1ABC FN42"), 115);
  QVERIFY(second.seenBefore);
  QVERIFY(!second.noAnswer);
  QVERIFY(!lowConfidence(second));

  // Another doubtful locator replaces the entry, not yet repeated.
  auto other = judgeAt(QStringLiteral("CQ DL1ABC FN31"), 130);
  QVERIFY(!other.seenBefore);
  // A locator inside the country removes it.
  auto fits = judgeAt(QStringLiteral("CQ DL1ABC JO62"), 145);
  QVERIFY(fits.gridFits);
  // A grid inside the country drops the call from memory entirely.
  QVERIFY(!judge.contains(QStringLiteral("DL1ABC")));
}

// A hint decode (third argument true) is neither stored nor able to confirm; a repeat in the same
// period (100 twice) does not count as a repeat.
void TestPhantomDecodes::memoryIgnoresHintsAndSamePeriod()
{
  Judge judge;
  Settings settings;
  auto v = judgeMessage(QStringLiteral("CQ DL1ABC FN42"), -10, hf, settings, lookup);
  judge.recordFresh(v, 100, true, settings);
  QVERIFY(!judge.contains(QStringLiteral("DL1ABC")));

  judge.recordFresh(v, 100, false, settings);
  auto again = judgeMessage(QStringLiteral("CQ DL1ABC FN42"), -10, hf, settings, lookup);
  judge.recordFresh(again, 100, false, settings);
  QVERIFY(!again.seenBefore);

  // A hint decode in a later period neither confirms nor is marked...
  auto hinted = judgeMessage(QStringLiteral("CQ DL1ABC FN42"), -10, hf, settings, lookup);
  judge.recordFresh(hinted, 115, true, settings);
  QVERIFY(!hinted.seenBefore);
  // ...but once a fresh decode confirmed it, hints are marked from memory.
  auto fresh = judgeMessage(QStringLiteral("CQ DL1ABC FN42"), -10, hf, settings, lookup);
  judge.recordFresh(fresh, 130, false, settings);
  QVERIFY(fresh.seenBefore);
  auto laterHint = judgeMessage(QStringLiteral("CQ DL1ABC FN42"), -10, hf, settings, lookup);
  judge.recordFresh(laterHint, 145, true, settings);
  QVERIFY(laterHint.seenBefore);
}

// Filling memory to capacity with distinct calls and then adding one more clears it, leaving only
// the new call, so size drops from capacity to 1.
void TestPhantomDecodes::memoryIsBounded()
{
  Judge judge;
  Settings settings;
  Verdict v;
  v.reasons = reasonGrid;
  v.gridWord = QStringLiteral("FN42");
  for (int i = 0; i < Judge::capacity; ++i) {
    v.callWord = QStringLiteral("DL%1AB").arg(i);
    judge.recordFresh(v, 100, false, settings);
  }
  QCOMPARE(judge.size(), Judge::capacity);
  v.callWord = QStringLiteral("DL1NEW");
  judge.recordFresh(v, 100, false, settings);
  QCOMPARE(judge.size(), 1);
  QVERIFY(judge.contains(QStringLiteral("DL1NEW")));
}

// Lines flagged 'd', ',' or '.' are skipped: no reasons are set and freshDecode stays true. A '*'
// hint is judged (reasonGrid) but marked not fresh and not stored. Only the plain decode is
// recorded, giving size 1.
void TestPhantomDecodes::freshRunSkipsDiagnosticsAndNonStandard()
{
  Judge judge;
  Settings settings;
  for (auto flag : {QChar('d'), QChar(','), QChar('.')}) {
    DecodedText d {ft8(QStringLiteral("CQ DL1ABC FN42"), -10, flag)};
    judgeFresh(d, hf, settings, lookup, judge);
    QCOMPARE(d.verdict.reasons, 0);
    QVERIFY(d.verdict.freshDecode);
  }
  DecodedText hint {ft8(QStringLiteral("CQ DL1ABC FN42"), -10, '*')};
  judgeFresh(hint, hf, settings, lookup, judge);
  QCOMPARE(hint.verdict.reasons, int(reasonGrid));
  QVERIFY(!hint.verdict.freshDecode);
  QCOMPARE(judge.size(), 0);

  DecodedText plain {ft8(QStringLiteral("CQ DL1ABC FN42"), -10)};
  judgeFresh(plain, hf, settings, lookup, judge);
  QVERIFY(plain.verdict.freshDecode);
  QCOMPARE(judge.size(), 1);
}

// windowVerdict reads lines already shown in a pane: text added after column 49 and an hhmm time
// with a '#' flag are both still parsed to reasonGrid. Judged lines come back not fresh, while a
// non-standard message yields the empty verdict, whose freshDecode is true.
void TestPhantomDecodes::windowVerdicts_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("reasons");
  QTest::addColumn<bool>("fresh");

  auto const nbsp = QString(QChar(0x00A0));
  QTest::newRow("pane line with additions")
      << ft8("CQ DL1ABC FN42").leftJustified(49) + QStringLiteral("?Germany?") << int(reasonGrid)
      << false;
  QTest::newRow("hhmm line") << decoderLine("1200", -20, 0.1, 700, '#', "CQ DL1ABC FN42")
                             << int(reasonGrid) << false;
  QTest::newRow("non-standard message gets the empty verdict")
      << ft8("TNX XX1ABC QSO") << 0 << true;
  QTest::newRow("nothing doubtful") << ft8("CQ DL1ABC JO62") << 0 << false;
}

void TestPhantomDecodes::windowVerdicts()
{
  QFETCH(QString, line);
  Judge judge;
  Settings settings;
  // windowVerdict only reads memory and never records, so the judge stays empty whatever the line.
  auto const v = windowVerdict(line, hf, settings, lookup, judge);
  QTEST(v.reasons, "reasons");
  QTEST(v.freshDecode, "fresh");
  QCOMPARE(judge.size(), 0);
}

QTEST_GUILESS_MAIN(TestPhantomDecodes)
#include "tst_phantom_decodes.moc"

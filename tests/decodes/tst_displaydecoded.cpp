// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "decodes/verdictruns.h"
#include "tests/decodes/linemaker.h"
#include "tests/decodes/panefixture.h"

namespace
{
  // Returns the background colour as Qt's lower-case "#rrggbb" name, the form every expected
  // colour in these rows is written in.
  QString bg(QTextCharFormat const &f)
  {
    return f.background().color().name();
  }
  QString fg(QTextCharFormat const &f)
  {
    return f.foreground().color().name();
  }
  // Transmitted lines in this file put their message from column 23 on, after a 23-character head,
  // so column 24 falls inside the message text and not on the blank before it.
  constexpr int messageColumn {24};  // inside the message of an hhmmss line
}

class TestDisplayDecoded : public QObject
{
  Q_OBJECT

private Q_SLOTS:
  void linesColouredAndRecorded_data();
  void linesColouredAndRecorded();
  void classification_data();
  void classification();
  void doubtfulGridMarked();
  void seenBeforeGridShowsDistance();
  void filtersAndBypass_data();
  void filtersAndBypass();
  void suppressedPhantomStillRecorded();
  void wantedCallsReported();
  void newPeriodReloadsPartner();
  void harmonicLinesArePlain();
  void unclassifiedLines_data();
  void unclassifiedLines();
  void hintMarks_data();
  void hintMarks();
  void gridMemoryIsBounded();
  void transmittedLines_data();
  void transmittedLines();
  void transmittedLinesChain();
  void notices();
};

// Each row gives a line and the DX call, then the message colours, bold, the service mark's
// background, the country column and the record left in the history. The log holds country K and
// call W9XYZ as worked, so DL1ABC is a new country (magenta, prio 26), K1ABC a new call (cyan,
// prio 7) and W9XYZ a worked one (grey, not bold, prio 0).
void TestDisplayDecoded::linesColouredAndRecorded_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("his");
  QTest::addColumn<QString>("textColour");
  QTest::addColumn<QString>("background");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<QString>("markBackground");
  QTest::addColumn<QString>("country");
  QTest::addColumn<int>("status");
  QTest::addColumn<int>("prio");

  QTest::newRow("CQ of a new country") << ft8("CQ DL1ABC JO62") << ""
                                       << "#66ff66"
                                       << "#ff00ff" << true << "#ffffff"
                                       << "Germany" << int(QsoHistory::RCQ) << 26;
  // The country name carries its own comma, so the column must be taken whole and not split at
  // commas.
  QTest::newRow("CQ of a new country whose name holds a comma")
      << ft8("CQ FT5JA LH27") << ""
      << "#66ff66"
      << "#ff00ff" << true << "#ffffff"
      << "Juan de Nova, Europa" << int(QsoHistory::RCQ) << 26;
  QTest::newRow("CQ of a new call, square in four states")
      << ft8("CQ K1ABC FN42") << ""
      << "#66ff66"
      << "#00ffff" << true << "#ffffff"
      << "United States, MA/NH/RI/CT" << int(QsoHistory::RCQ) << 7;
  // W9XYZ's locator EN52 alone does not fix its state; the licence entry WI from the test body
  // does.
  QTest::newRow("CQ of a worked call, licence state settles it")
      << ft8("CQ W9XYZ EN52") << ""
      << "#66ff66"
      << "#aaaaaa" << false << "#ffffff"
      << "United States, WI" << int(QsoHistory::RCQ) << 0;
  // A line addressed to DL2OWN is a call to us: red text and a red mark. When the caller is also
  // the DX call, the mark turns blue, as the next row shows.
  QTest::newRow("call to us") << ft8("DL2OWN K1ABC FN42") << ""
                              << "#ff6666"
                              << "#00ffff" << true << "#ff0000"
                              << "United States, MA/NH/RI/CT" << int(QsoHistory::RCALL) << 7;
  QTest::newRow("call to us from the DX station")
      << ft8("DL2OWN K1ABC FN42") << "K1ABC"
      << "#ff6666"
      << "#00ffff" << true << "#0000ff"
      << "United States, MA/NH/RI/CT" << int(QsoHistory::RCALL) << 7;
  // With no locator in the message, the country column shows the bare country and the call is
  // recorded with status NONE.
  QTest::newRow("other stations' report") << ft8("K1ABC W9XYZ -05") << ""
                                          << "#000000"
                                          << "#ffffff" << false << "#ffffff"
                                          << "United States" << int(QsoHistory::NONE) << 0;
  // The locator EM12 adds the state to the country column even though the line is only shown, not
  // highlighted.
  QTest::newRow("other stations' locator, recorded")
      << ft8("K1ABC N0ZZZ EM12") << ""
      << "#000000"
      << "#ffffff" << false << "#ffffff"
      << "United States, TX" << int(QsoHistory::NONE) << 0;
}

// The history is looked up by the call the line is about, so the test needs the same rule as the
// pane: the CQer's call first, and the sender of a directed message otherwise.
void TestDisplayDecoded::linesColouredAndRecorded()
{
  QFETCH(QString, line);
  QFETCH(QString, his);
  PaneFixture f;
  // Worked entries carry a kind prefix: a country as "dxcc:", a single call as "call:".
  f.log.worked = {QStringLiteral("dxcc:K"), QStringLiteral("call:W9XYZ")};
  // The licence state is what narrows W9XYZ's country column down to WI.
  f.log.licence = {{QStringLiteral("W9XYZ"), QStringLiteral("WI")}};
  auto const result = f.show(line, his);
  QVERIFY(result & DisplayText::shown);
  // The pane appends a mark and a country after the line, so only its first line.size() characters
  // are compared.
  QCOMPARE(f.newest().text().left(line.size()), line);
  auto const message = f.formatAt(messageColumn);
  QTEST(fg(message), "textColour");
  QTEST(bg(message), "background");
  QFETCH(bool, bold);
  // Bold is judged as any weight above Normal, because the pane may raise the weight of a font
  // that is not plain (see TestDisplayText::weights).
  QCOMPARE(message.fontWeight() > QFont::Normal, bold);
  // Without a flag column the service mark follows the message directly.
  QTEST(bg(f.formatAt(line.size())), "markBackground");
  // The country begins one column past the mark, at line.size() + 1, and runs to the end of the
  // block.
  QTEST(f.newest().text().mid(line.size() + 1), "country");

  // CQersCall leaves call empty for lines that are not a CQ; deCallAndGrid then takes the sending
  // station from a directed message.
  DecodedText d {line};
  QString call, grid, direction;
  call = d.CQersCall(grid, direction);
  if (call.isEmpty()) {
    d.deCallAndGrid(call, grid);
  }
  // A call the history has never seen must come back with status NONE and prio 0, as the report
  // rows expect.
  auto const rec = f.history.record(call);
  QTEST(int(rec.status), "status");
  QTEST(rec.prio, "prio");
}

// Each row sets the DX station's status beforehand (-1 for no DX call), the receive frequency and
// the grid-contest switch. It then checks the text colour, the mark and the status the pane keeps
// for its partner.
void TestDisplayDecoded::classification_data()
{
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("his");
  QTest::addColumn<int>("hisStatus");  // recorded for the DX station beforehand
  QTest::addColumn<int>("rx");
  QTest::addColumn<bool>("gridContest");
  QTest::addColumn<QString>("textColour");
  QTest::addColumn<QString>("mark");
  QTest::addColumn<int>("dxStatus");  // the pane's memory of the partner afterwards

  // The decode lies at 1234 Hz.
  QTest::newRow("DE far from the receive frequency")
      << "DE K1ABC FN42"
      << "K1ABC" << int(QsoHistory::RCALL) << 500 << false << "#ffff99"
      << "#ffffff" << int(QsoHistory::RCALL);
  // 1230 Hz is 4 Hz from the decode. Being near on its own is not enough: with no DX call the line
  // stays black on white, and the partner status stays 0.
  QTest::newRow("DE near, not part of the contact") << "DE K1ABC"
                                                    << "" << -1 << 1230 << false << "#000000"
                                                    << "#ffffff" << 0;
  QTest::newRow("DE near, last four are the call") << "DE K1AB"
                                                   << "" << -1 << 1230 << false << "#ff6666"
                                                   << "#ff0000" << 0;
  // A report from the DX station who already has our report moves the line into the contact, with
  // red text and a blue mark.
  QTest::newRow("DE near, report in the contact")
      << "DE K1ABC R-05"
      << "K1ABC" << int(QsoHistory::SREPORT) << 1230 << false << "#ff6666"
      << "#0000ff" << int(QsoHistory::SREPORT);
  // This row and the next send the same message. The test body checks that only the grid-contest
  // setting changes how the history reads the locator after R.
  QTest::newRow("R and a locator in a grid contest")
      << "DL2OWN K1ABC R FN42"
      << "K1ABC" << int(QsoHistory::SCALL) << 500 << true << "#ff6666"
      << "#0000ff" << int(QsoHistory::SCALL);
  QTest::newRow("R and a locator otherwise")
      << "DL2OWN K1ABC R FN42"
      << "K1ABC" << int(QsoHistory::SCALL) << 500 << false << "#ff6666"
      << "#0000ff" << int(QsoHistory::SCALL);
  // Locator and plain calls leave the partner memory as the period began.
  QTest::newRow("plain call") << "DL2OWN K1ABC"
                              << "K1ABC" << int(QsoHistory::RCQ) << 500 << false << "#ff6666"
                              << "#0000ff" << int(QsoHistory::RCQ);
  // An RR73 received while we have sent R-report moves the pane's partner memory to RRR73.
  QTest::newRow("RR73 from the DX station")
      << "DL2OWN K1ABC RR73"
      << "K1ABC" << int(QsoHistory::SRREPORT) << 500 << false << "#ff6666"
      << "#0000ff" << int(QsoHistory::RRR73);
  // With no DX call, an RR73 addressed to us still counts for the pane: a red mark, and the memory
  // moves to RRR73.
  QTest::newRow("RR73 from another station while no DX call")
      << "DL2OWN W9XYZ RR73"
      << "" << -1 << 500 << false << "#ff6666"
      << "#ff0000" << int(QsoHistory::RRR73);
  // A free-text line carries no call. At 1231 Hz, 3 Hz from the decode, it is taken as the DX
  // station's 73 while that contact is at RRR.
  QTest::newRow("free-text 73 of the DX station near")
      << "TNX BOB 73 GL"
      << "K1ABC" << int(QsoHistory::RRR) << 1231 << false << "#ff6666"
      << "#0000ff" << int(QsoHistory::R73);
  // The same free text after the contact reached FIN leaves the line plain and the memory
  // unchanged.
  QTest::newRow("free-text 73 after the end")
      << "TNX BOB 73 GL"
      << "K1ABC" << int(QsoHistory::FIN) << 1231 << false << "#000000"
      << "#ffffff" << int(QsoHistory::FIN);
}

// Contest settings go to both the pane and the history, because how a message is read depends on
// grid_exchange in each.
void TestDisplayDecoded::classification()
{
  QFETCH(QString, message);
  QFETCH(QString, his);
  QFETCH(int, hisStatus);
  QFETCH(int, rx);
  QFETCH(bool, gridContest);
  PaneFixture f;
  auto s = f.pane.displaySettings();
  s.contest.grid_exchange = gridContest;
  // New-country and new-call highlighting are turned off here, so the checked colours come from
  // the message kind alone.
  s.newDXCC = s.newCall = false;
  f.pane.setDisplaySettings(s);
  f.history.contest(s.contest);
  if (hisStatus >= 0) {
    // Bring the DX station's record to the wanted status.
    auto const k = his;
    // The lambda takes odd statuses as sent ones. Those carry report 0 and no country, continent
    // or SNR. Received ones get 10, "NA", "K" and "-10", as a decoded message would supply.
    auto record = [&](QsoHistory::Status st, quint32 t, QString const &x = {}) {
      bool const sentStatus = st % 2 == 1;
      f.history.message(k, st, sentStatus ? 0 : 10, x, {}, sentStatus ? QString {} : "NA",
                        sentStatus ? QString {} : "K", t, sentStatus ? QString {} : "-10", 1500,
                        QStringLiteral("FT8"), QsoHistory::NODOUBT, false);
    };
    // Some statuses can only be reached through the messages that lead to them, so FIN, RRR and
    // SRREPORT are built step by step. Any other status is written in one message.
    QList<QPair<QsoHistory::Status, QString>> steps;
    switch (hisStatus) {
    case QsoHistory::FIN:
      steps = {{QsoHistory::RCALL, "FN42"},
               {QsoHistory::SREPORT, "-10"},
               {QsoHistory::RRREPORT, "-05"},
               {QsoHistory::SRR73, {}},
               {QsoHistory::R73, {}}};
      break;
    case QsoHistory::RRR:
      steps = {{QsoHistory::RCALL, "FN42"},
               {QsoHistory::SREPORT, "-10"},
               {QsoHistory::RRREPORT, "-05"},
               {QsoHistory::SRR, {}},
               {QsoHistory::RRR, {}}};
      break;
    case QsoHistory::SRREPORT:
      steps = {
          {QsoHistory::SCALL, {}}, {QsoHistory::RREPORT, "-05"}, {QsoHistory::SRREPORT, "-10"}};
      break;
    default:
      steps = {{QsoHistory::Status(hisStatus), hisStatus == QsoHistory::SREPORT ? "-10" : ""}};
      break;
    }
    // Each step goes 15 s after the one before: the first at 43015, the next at 43030, and so on,
    // so every step lands in a new period.
    quint32 t = 43000;
    for (auto const &step : steps) {
      record(step.first, t += 15, step.second);
    }
    // Confirms the setup reached the wanted status, so a failure here points at the history and
    // not at the pane.
    QCOMPARE(int(f.history.record(k).status), hisStatus);
  }
  f.show(ft8(message), his, rx);
  QTEST(fg(f.formatAt(messageColumn)), "textColour");
  // The mark sits right after the line, at the line's own length.
  QTEST(bg(f.formatAt(ft8(message).size())), "mark");
  QTEST(f.pane.dxStatus(), "dxStatus");
  // Only this message has an R followed by a locator, whose meaning depends on the contest
  // setting.
  if (message == QLatin1String("DL2OWN K1ABC R FN42")) {
    // A locator after R is the contest's report; otherwise the station calls.
    QCOMPARE(f.history.record(his).status, gridContest ? QsoHistory::RRREPORT : QsoHistory::RCALL);
    QCOMPARE(f.history.record(his).grid, QStringLiteral("FN42"));
  }
}

// A real verdict is made with phantom_decodes::judgeFresh, not a hand-filled one, so the pane is
// tested against what the judge produces for FN42 sent with a German call.
void TestDisplayDecoded::doubtfulGridMarked()
{
  PaneFixture f;
  // The history's clock is set to a period time before the line comes in; 43215 is 12:00:15
  // counted in seconds.
  f.history.time(43215);
  phantom_decodes::Judge judge;
  phantom_decodes::Settings settings;
  DecodedText d {ft8("CQ DL1ABC FN42")};
  phantom_decodes::judgeFresh(d, 14074000, settings, countryOf, judge);
  f.verdict = d.verdict;
  auto const result = f.show(ft8("CQ DL1ABC FN42"));
  QVERIFY(result & DisplayText::shown);
  QVERIFY(!(result & DisplayText::beeped));
  auto const text = f.newest().text();
  // A doubtful country is shown between question marks, and such a line must not beep.
  QVERIFY(text.endsWith(QStringLiteral("?Germany?")));
  // The locator in the message and the whole country column are marked.
  auto const grid = text.indexOf(QStringLiteral("FN42"));
  // The checked columns cover the locator's first and last letters, one column past the locator,
  // and the last character of the country column.
  for (int column : {grid, grid + 3, grid + 5, text.size() - 1}) {
    QVERIFY2(f.formatAt(column).property(DisplayText::doubtProperty).toBool(),
             qPrintable(QString::number(column)));
  }
  // Two columns before the locator lie in the call, which this verdict does not mark.
  QVERIFY(!f.formatAt(grid - 2).property(DisplayText::doubtProperty).toBool());
  QVERIFY(f.formatAt(0).toolTip().contains(QStringLiteral("FN42 lies outside Germany")));
  // The doubt also goes into the history record, not just into the display.
  QVERIFY(f.history.record(QStringLiteral("DL1ABC")).doubt_flag);
}

// The distance column appears for a plain decode, and for a doubtful locator only once the verdict
// says it was seen before.
void TestDisplayDecoded::seenBeforeGridShowsDistance()
{
  PaneFixture f;
  auto s = f.pane.displaySettings();
  s.showDistance = true;
  f.pane.setDisplaySettings(s);
  // Distance stays off unless both the setting and the pane's own column switch are on.
  f.pane.distanceColumn = true;
  f.verdict.reasons = phantom_decodes::reasonGrid;
  f.verdict.callWord = QStringLiteral("DL1ABC");
  f.verdict.gridWord = QStringLiteral("FN42");
  f.show(ft8("CQ DL1ABC FN42"));
  // A first-seen doubtful locator must not show a distance worked out from it.
  QVERIFY(!f.newest().text().contains(QStringLiteral("km")));
  f.verdict.seenBefore = true;
  f.show(ft8("CQ DL1ABC FN42"));
  QVERIFY(f.newest().text().endsWith(QStringLiteral("km]")));
  QVERIFY(f.newest().text().contains(QStringLiteral("?Germany?")));
  // With an empty verdict, K1ABC's line carries a four-digit distance in brackets after the padded
  // country column.
  f.verdict = {};
  f.show(ft8("CQ K1ABC FN42"));
  QVERIFY(QRegularExpression {QStringLiteral("United States, MA/NH/RI/CT +\\[\\d{4} km\\]$")}
              .match(f.newest().text())
              .hasMatch());
}

// Each row names the single filter switched on, a line, the receive frequency and whether the line
// should reach the document.
void TestDisplayDecoded::filtersAndBypass_data()
{
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("rx");
  QTest::addColumn<bool>("shown");

  // The decode lies at 1234 Hz: 1223 Hz is 11 Hz away and hides other stations' lines, while 1224
  // Hz at 10 Hz keeps them.
  QTest::newRow("showcq hides others 11 Hz away")
      << "showcq" << ft8("K1ABC W9XYZ -05") << 1223 << false;
  QTest::newRow("showcq keeps others 10 Hz away")
      << "showcq" << ft8("K1ABC W9XYZ -05") << 1224 << true;
  QTest::newRow("showcq keeps a CQ anywhere") << "showcq" << ft8("CQ K1ABC FN42") << 500 << true;
  QTest::newRow("showcq73 keeps a 73 anywhere")
      << "showcq73" << ft8("K1ABC W9XYZ 73") << 500 << true;
  // "AFNA" lists the continents to hide. K1ABC is in NA; QQ1ABC has no continent in its record, so
  // the filter cannot hide it.
  QTest::newRow("hidden continent") << "continent" << ft8("CQ K1ABC FN42") << 500 << false;
  QTest::newRow("hidden continent, record without one")
      << "continent" << ft8("CQ QQ1ABC FN42") << 500 << true;
  QTest::newRow("country list") << "country" << ft8("CQ F1ABC JN18") << 500 << false;
  // The same list written with a blank after the comma no longer hides F1ABC.
  QTest::newRow("country list with a blank")
      << "country blank" << ft8("CQ F1ABC JN18") << 500 << true;
  // Own-continent rows: a CQ from EU, as well as NA to NA and EU to EU traffic, are hidden; only
  // EU to NA is shown.
  QTest::newRow("own continent CQ") << "own" << ft8("CQ DL1ABC JO62") << 500 << false;
  QTest::newRow("own continent EU to NA") << "own" << ft8("K1ABC DL1ABC -05") << 500 << true;
  QTest::newRow("own continent NA to NA") << "own" << ft8("K1ABC W9XYZ -05") << 500 << false;
  QTest::newRow("own continent EU to EU") << "own" << ft8("F1ABC DL1ABC -05") << 500 << false;
  // A free-text line without DL2OWN is hidden; one that names DL2OWN is kept.
  QTest::newRow("free text without our call")
      << "free" << ft8("TNX BOB 73 GL", -5, '.') << 500 << false;
  QTest::newRow("free text with our call")
      << "free" << ft8("DL2OWN TNX 73", -5, '.') << 500 << true;
  // Worked stations are hidden unless their line is addressed to us.
  QTest::newRow("worked lines hidden") << "worked" << ft8("CQ W9XYZ EN52") << 500 << false;
  QTest::newRow("worked lines to us shown") << "worked" << ft8("DL2OWN W9XYZ EN52") << 500 << true;
}

// Each setting is computed from the row's filter name, so every other filter is explicitly off.
void TestDisplayDecoded::filtersAndBypass()
{
  QFETCH(QString, filter);
  QFETCH(QString, line);
  QFETCH(int, rx);
  QFETCH(bool, shown);
  PaneFixture f;
  f.log.worked = {QStringLiteral("dxcc:K"), QStringLiteral("call:W9XYZ")};
  auto s = f.pane.displaySettings();
  s.showcq = filter == QLatin1String("showcq");
  s.showcq73 = filter == QLatin1String("showcq73");
  s.hideContinents = filter == QLatin1String("continent") ? QStringLiteral("AFNA") : QString {};
  s.enableCountryFilter = filter.startsWith(QLatin1String("country"));
  // The country list is always set; it only acts when enableCountryFilter is on.
  s.countries =
      filter == QLatin1String("country") ? QStringLiteral("DL,F") : QStringLiteral("DL, F");
  s.hideOwnContinent = filter == QLatin1String("own");
  s.hidefree = filter == QLatin1String("free");
  s.workedDontShow = filter == QLatin1String("worked");
  f.pane.setDisplaySettings(s);

  // Comparing the whole document, and not just the result flag, proves that a hidden line leaves
  // no trace in the pane.
  auto const before = f.pane.document()->toPlainText();
  auto const result = f.show(line, {}, rx);
  QCOMPARE(bool(result & DisplayText::shown), shown);
  QCOMPARE(f.pane.document()->toPlainText() != before, shown);
  if (!shown) {
    // Repeating the line with the last argument true makes it appear even though the filter still
    // holds.
    QVERIFY(f.show(line, {}, rx, {}, true) & DisplayText::shown);
    // Only the first 49 columns are compared, as far as the pane lays a line out.
    QVERIFY(f.newest().text().startsWith(line.left(49)));
  }
}

// A phantom line hidden by the setting is still counted as shown and still recorded; only the
// document stays empty.
void TestDisplayDecoded::suppressedPhantomStillRecorded()
{
  PaneFixture f;
  f.pane.hidePhantomMessages = true;
  f.verdict.reasons = phantom_decodes::reasonRover;
  f.verdict.callWord = QStringLiteral("K1ABC/R");
  f.verdict.roverCalls = QStringList {QStringLiteral("K1ABC/R")};
  auto const result = f.show(ft8("CQ K1ABC/R FN42"));
  QVERIFY(result & DisplayText::shown);
  QVERIFY(f.pane.document()->isEmpty());
  // The rover call K1ABC/R is recorded under its base call K1ABC.
  QCOMPARE(f.history.record(QStringLiteral("K1ABC")).status, QsoHistory::RCQ);
}

void TestDisplayDecoded::wantedCallsReported()
{
  PaneFixture f;
  auto s = f.pane.displaySettings();
  s.workedDontShow = true;
  f.pane.setDisplaySettings(s);
  f.log.worked = {QStringLiteral("dxcc:K"), QStringLiteral("call:W9XYZ")};
  // W9XYZ is on the wanted list. Its line is shown even though worked stations are hidden, and the
  // result carries wantedCall.
  auto result = f.show(ft8("CQ W9XYZ EN52"), {}, 500, {QStringLiteral("W9XYZ")});
  QVERIFY(result & DisplayText::wantedCall);
  QVERIFY(result & DisplayText::shown);
  // A wanted call's message is drawn in italics.
  QVERIFY(f.formatAt(messageColumn).fontItalic());
  QCOMPARE(f.history.record(QStringLiteral("W9XYZ")).prio, 4);
  // Listed by its base call, heard portable: a new call of rank 7 ranks 23.
  result = f.show(ft8("CQ W9XYZ/P EN52"), {}, 500, {QStringLiteral("W9XYZ")});
  QVERIFY(result & DisplayText::wantedCall);
  QCOMPARE(f.history.record(QStringLiteral("W9XYZ")).prio, 23);
  // A call not on the wanted list must not set the flag.
  QVERIFY(!(f.show(ft8("CQ K1ABC FN42"), {}, 500, {QStringLiteral("W9XYZ")}) &
            DisplayText::wantedCall));
}

// The pane reloads its partner from the history only when a line comes from a new period. Within
// one period, it keeps what it loaded.
void TestDisplayDecoded::newPeriodReloadsPartner()
{
  PaneFixture f;
  // The record at 43200 (12:00:00) is RCALL with FN42. The first line is in period 12:00:15, so
  // the pane loads it.
  f.history.message(QStringLiteral("K1ABC"), QsoHistory::RCALL, 10, QStringLiteral("FN42"), {},
                    QStringLiteral("NA"), QStringLiteral("K"), 43200, QStringLiteral("-10"), 1500,
                    QStringLiteral("FT8"), QsoHistory::NODOUBT, false);
  f.show(ft8("CQ F1ABC JN18", -5, QChar(), QStringLiteral("120015")), QStringLiteral("K1ABC"));
  QCOMPARE(f.pane.dxStatus(), int(QsoHistory::RCALL));
  QCOMPARE(f.pane.dxGrid(), QStringLiteral("FN42"));
  // Within the same period the pane keeps its own memory.
  f.history.message(QStringLiteral("K1ABC"), QsoHistory::SCALL, 0, {}, {}, {}, {}, 43215, {}, 1200,
                    QStringLiteral("FT8"), QsoHistory::NODOUBT, false);
  // SCALL was recorded after the pane loaded its partner, but this line is in the same period, so
  // the pane still holds RCALL.
  f.show(ft8("CQ F2ABC JN18", -5, QChar(), QStringLiteral("120015")), QStringLiteral("K1ABC"));
  QCOMPARE(f.pane.dxStatus(), int(QsoHistory::RCALL));
  // Period 12:00:30 is new, so the pane reloads and now holds SCALL.
  f.show(ft8("CQ F2ABC JN18", -5, QChar(), QStringLiteral("120030")), QStringLiteral("K1ABC"));
  QCOMPARE(f.pane.dxStatus(), int(QsoHistory::SCALL));
}

// A JT65 line marked as a second harmonic is drawn black on white at normal weight, yet its CQ is
// still recorded.
void TestDisplayDecoded::harmonicLinesArePlain()
{
  PaneFixture f;
  f.mode = QStringLiteral("JT65");
  auto const line = decoderLine("1200", -15, 0.1, 1200, '#', "CQ DL1AB JO62 2nd-h");
  f.show(line);
  auto const message = f.formatAt(22);
  QCOMPARE(bg(message), QStringLiteral("#ffffff"));
  QCOMPARE(fg(message), QStringLiteral("#000000"));
  QCOMPARE(message.fontWeight(), int(QFont::Normal));
  QCOMPARE(f.history.record(QStringLiteral("DL1AB")).status, QsoHistory::RCQ);
}

// A decoder diagnostic and a WSPR spot are shown, but neither is read as a message.
void TestDisplayDecoded::unclassifiedLines_data()
{
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("line");
  QTest::newRow("diagnostic") << "FT8"
                              << (QStringLiteral("120015  ") +
                                  QStringLiteral("audio gap detected").leftJustified(41) + "d");
  QTest::newRow("WSPR") << "WSPR-2"
                        << "1200  -21  0.3  14.097058  0  DL1ABC JO62 37";
}

void TestDisplayDecoded::unclassifiedLines()
{
  QFETCH(QString, mode);
  QFETCH(QString, line);
  PaneFixture f;
  f.mode = mode;
  QVERIFY(f.show(line) & DisplayText::shown);
  // No record at all: neither line may reach the history.
  QCOMPARE(f.history.size(), 0);
  QCOMPARE(bg(f.formatAt(2)), QStringLiteral("#ffffff"));
  QCOMPARE(fg(f.formatAt(2)), QStringLiteral("#000000"));
}

// Each row gives the decoder's flag, whether K1ABC uses LoTW and whether hint marks are hidden,
// then the character left in the mark column.
void TestDisplayDecoded::hintMarks_data()
{
  QTest::addColumn<QChar>("flag");
  QTest::addColumn<bool>("lotw");
  QTest::addColumn<bool>("hideHints");
  QTest::addColumn<QString>("mark");
  // With LoTW, a shown hint becomes a degree sign and a hidden one a bullet. Without LoTW, a
  // hidden hint becomes a blank. The pipeline flag and "?" pass through unchanged.
  QTest::newRow("hint, LoTW user") << QChar('*') << true << false << QString(QChar(0x00B0));
  QTest::newRow("hint") << QChar('*') << false << false << "*";
  QTest::newRow("hint hidden, LoTW user") << QChar('*') << true << true << QString(QChar(0x2022));
  QTest::newRow("hint hidden") << QChar('*') << false << true << " ";
  QTest::newRow("pipeline hint") << QChar(0x253C) << false << false << QString(QChar(0x253C));
  QTest::newRow("low confidence") << QChar('?') << false << false << "?";
}

void TestDisplayDecoded::hintMarks()
{
  QFETCH(QChar, flag);
  QFETCH(bool, lotw);
  QFETCH(bool, hideHints);
  PaneFixture f;
  auto s = f.pane.displaySettings();
  s.hidehintMarker = hideHints;
  f.pane.setDisplaySettings(s);
  if (lotw) {
    f.log.lotw = {QStringLiteral("K1ABC")};
  }
  // The decoder's flag is written into the line, but the pane shows the mark at column 49.
  auto const line = ft8("CQ K1ABC FN42", -12, flag);
  f.show(line);
  // The flag column is cut off; the service mark takes its place.
  QTEST(f.newest().text().mid(49, 1), "mark");
}

// 20002 lines from different calls all send EN52, and the pane's grid memory must end up holding a
// single entry.
void TestDisplayDecoded::gridMemoryIsBounded()
{
  PaneFixture f;
  auto s = f.pane.displaySettings();
  s.newGrid = true;
  s.showcq = true;  // other stations' lines stay out of the document
  f.pane.setDisplaySettings(s);
  for (int i = 0; i <= 20001; ++i) {
    f.show(ft8(QStringLiteral("K1ABC W%1XYZ EN52").arg(i)));
  }
  // One entry after 20002 distinct calls shows that the memory does not grow with every call
  // heard.
  QCOMPARE(f.pane.gridMemorySize(), 1);
}

// Each row gives the sent text and the grid-contest switch. It then gives the partner whose record
// should change, the status recorded and the message text shown.
void TestDisplayDecoded::transmittedLines_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("gridContest");
  QTest::addColumn<QString>("partner");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("shown");

  QTest::newRow("CQ") << "CQ DL2OWN JO62" << false << "" << int(QsoHistory::SCQ)
                      << "CQ DL2OWN JO62";
  QTest::newRow("report") << "K1ABC DL2OWN -12" << false << "K1ABC" << int(QsoHistory::SREPORT)
                          << "K1ABC DL2OWN -12";
  QTest::newRow("R report") << "K1ABC DL2OWN R-12" << false << "K1ABC" << int(QsoHistory::SRREPORT)
                            << "K1ABC DL2OWN R-12";
  QTest::newRow("RR73") << "K1ABC DL2OWN RR73" << false << "K1ABC" << int(QsoHistory::SRR73)
                        << "K1ABC DL2OWN RR73";
  QTest::newRow("RRR") << "K1ABC DL2OWN RRR" << false << "K1ABC" << int(QsoHistory::SRR)
                       << "K1ABC DL2OWN RRR";
  QTest::newRow("grid call in a grid contest")
      << "K1ABC DL2OWN JO62" << true << "K1ABC" << int(QsoHistory::SCALL) << "K1ABC DL2OWN JO62";
  QTest::newRow("R grid in a grid contest") << "K1ABC DL2OWN R JO62" << true << "K1ABC"
                                            << int(QsoHistory::SRREPORT) << "K1ABC DL2OWN R JO62";
  // The angle brackets and the /P are dropped for the history, so the record is kept under K1ABC,
  // while the shown line keeps the text as sent.
  QTest::newRow("brackets dropped for the history")
      << "<K1ABC/P> DL2OWN RR73" << false << "K1ABC" << int(QsoHistory::SRR73)
      << "<K1ABC/P> DL2OWN RR73";
  // The shown text stops short of the full message, because the line's message column has a fixed
  // width.
  QTest::newRow("long message cut in the line")
      << "K1ABC DL2OWN RR73 AND SOME MORE" << false << "K1ABC" << int(QsoHistory::SRR73)
      << "K1ABC DL2OWN RR73 AND SO";
  // A single word names no partner, so nothing is recorded.
  QTest::newRow("one word is not recorded")
      << "K1ABC" << false << "" << int(QsoHistory::NONE) << "K1ABC";
}

// A fixed UTC clock makes the head of the line and the recorded time predictable.
void TestDisplayDecoded::transmittedLines()
{
  QFETCH(QString, text);
  QFETCH(bool, gridContest);
  QFETCH(QString, partner);
  QFETCH(int, status);
  PaneFixture f;
  auto s = f.pane.displaySettings();
  s.contest.grid_exchange = gridContest;
  f.pane.setDisplaySettings(s);
  f.history.contest(s.contest);
  f.pane.setUtcClock([] { return QDateTime {QDate {2026, 12, 12}, QTime {12, 0, 15}, Qt::UTC}; });
  f.pane.displayTransmittedText(text, QStringLiteral("DL2OWN"), QStringLiteral("K1ABC"), {},
                                QStringLiteral("FT8"), 1200, QColor {"#ffff00"}, f.history);
  auto const line = f.newest().text();
  // The time comes from the clock, 12:00:15 becoming "120015". It is followed by Tx, the frequency
  // and the separator, 23 characters in all.
  QVERIFY(line.startsWith(QStringLiteral("120015  Tx      1200 ~ ")));
  QFETCH(QString, shown);
  QCOMPARE(line.mid(23).trimmed(), shown);
  // The Tx colour passed in colours the head of the line.
  QCOMPARE(bg(f.formatAt(2)), QStringLiteral("#ffff00"));
  // A CQ or a single word changes no partner record. A CQ instead sets the history's own status.
  if (partner.isEmpty()) {
    QCOMPARE(f.history.size(), 0);
    if (status == QsoHistory::SCQ) {
      QCOMPARE(f.history.own().status, QsoHistory::SCQ);
    }
    return;
  }
  QCOMPARE(f.pane.dxStatus(), status);
  auto const rec = f.history.record(partner);
  QCOMPARE(rec.last_tx, QsoHistory::Status(status));
  // The recorded time is the clock's time of day in seconds: 12 * 3600 + 15 = 43215.
  QCOMPARE(rec.last_time, 43215u);
}

// Sends repeated transmissions through one pane with hide_TX_messages on, moving the clock between
// sends, and counts the lines the pane keeps.
void TestDisplayDecoded::transmittedLinesChain()
{
  PaneFixture f;
  auto s = f.pane.displaySettings();
  s.hide_TX_messages = true;
  f.pane.setDisplaySettings(s);
  QTime now {12, 0, 15};
  // The lambda captures now by reference, so each send is stamped with the time the test has moved
  // it to.
  f.pane.setUtcClock([&now] { return QDateTime {QDate {2026, 12, 12}, now, Qt::UTC}; });
  auto send = [&](QString const &text) {
    f.pane.displayTransmittedText(text, QStringLiteral("DL2OWN"), QStringLiteral("K1ABC"), {},
                                  QStringLiteral("FT8"), 1200, QColor {"#ffff00"}, f.history);
  };
  send(QStringLiteral("K1ABC DL2OWN -12"));
  now = now.addSecs(1);
  // Sent one second later, R-12 replaces the -12 line instead of adding one.
  send(QStringLiteral("K1ABC DL2OWN R-12"));
  QCOMPARE(f.lines(), 1);
  QVERIFY(f.newest().text().contains(QStringLiteral("R-12")));
  now = now.addSecs(2);
  // Sent two seconds after R-12, RR73 starts a second line.
  send(QStringLiteral("K1ABC DL2OWN RR73"));
  QCOMPARE(f.lines(), 2);
  // A decoded line in between starts a new chain.
  f.show(ft8("CQ F1ABC JN18"));
  send(QStringLiteral("K1ABC DL2OWN 73"));
  // The decoded CQ is line three and the 73 line four, because a decoded line ends the chain of Tx
  // lines.
  QCOMPARE(f.lines(), 4);
  // Three streams: three lines with one time, each recorded.
  now = now.addSecs(15);
  // A message to two partners at once is split at the semicolon.
  send(QStringLiteral("K1ABC RR73; W9XYZ <DL2OWN> -07"));
  QCOMPARE(f.lines(), 6);
  // Each partner gets its own record with its own sent status: RR73 for K1ABC, a report for W9XYZ.
  QCOMPARE(f.history.record(QStringLiteral("K1ABC")).last_tx, QsoHistory::SRR73);
  QCOMPARE(f.history.record(QStringLiteral("W9XYZ")).last_tx, QsoHistory::SREPORT);
}

// Notices are stamped with the clock's hhmmss and drawn in their own colours.
void TestDisplayDecoded::notices()
{
  PaneFixture f;
  f.pane.setUtcClock([] { return QDateTime {QDate {2026, 12, 12}, QTime {23, 59, 1}, Qt::UTC}; });
  f.pane.displayContestNotice(QStringLiteral("Contest log opened"));
  // The contest notice is the time, one blank and the text, on an orange background.
  QCOMPARE(f.newest().text().trimmed(), QStringLiteral("235901 Contest log opened"));
  QCOMPARE(bg(f.formatAt(0)), QStringLiteral("#f0b23a"));
  f.pane.displayQSY(QStringLiteral("QSY 14.074"));
  // A QSY notice leaves the columns after the time blank, so its text starts further to the right.
  QVERIFY(f.newest().text().startsWith(QStringLiteral("235901            QSY")));
  // A second argument of 1 marks a verified fox in bold on green; 0 drops back to normal weight.
  f.pane.displayFoxVerification(QStringLiteral("Verified"), 1);
  QCOMPARE(bg(f.formatAt(0)), QStringLiteral("#c8fac8"));
  QCOMPARE(f.formatAt(0).fontWeight(), int(QFont::Bold));
  f.pane.displayFoxVerification(QStringLiteral("Note"), 0);
  QCOMPARE(f.formatAt(0).fontWeight(), int(QFont::Normal));
}

QTEST_MAIN(TestDisplayDecoded)
#include "tst_displaydecoded.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_DECODES_PANEFIXTURE_H
#define KOVA_TESTS_DECODES_PANEFIXTURE_H

#include <QTextBlock>
#include <QTextDocument>

#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/qsohistory.h"
#include "tests/decodes/fakelog.h"

// Highlight colours as a light colour set might have them.
inline DisplaySettings lightColours()
{
  // The own call and grid match the call that show passes and the grid given to history.owndata.
  DisplaySettings s;
  s.my_callsign = QStringLiteral("DL2OWN");
  s.my_grid = QStringLiteral("JO62");
  s.color_CQ = QStringLiteral("#66ff66");
  s.color_MyCall = QStringLiteral("#ff6666");
  s.color_StandardCall = QStringLiteral("#ffff99");
  s.color_WorkedCall = QStringLiteral("#aaaaaa");
  s.color_NewCQZ = QStringLiteral("#ff0080");
  s.color_NewCQZBand = QStringLiteral("#ff80c0");
  s.color_NewITUZ = QStringLiteral("#8000ff");
  s.color_NewITUZBand = QStringLiteral("#c080ff");
  s.color_NewDXCC = QStringLiteral("#ff00ff");
  s.color_NewDXCCBand = QStringLiteral("#cc00cc");
  s.color_NewState = QStringLiteral("#0080ff");
  s.color_NewStateBand = QStringLiteral("#80c0ff");
  s.color_NewGrid = QStringLiteral("#ffaa00");
  s.color_NewGridBand = QStringLiteral("#cc8800");
  s.color_NewPx = QStringLiteral("#a0a0ff");
  s.color_NewPxBand = QStringLiteral("#8080cc");
  s.color_NewCall = QStringLiteral("#00ffff");
  s.color_NewCallBand = QStringLiteral("#00cccc");
  // Only these options are switched on; every other option keeps its DisplaySettings default.
  s.countryName = true;
  s.newDXCC = true;
  s.newCall = true;
  s.workedColor = true;
  s.redMarker = true;
  s.blueMarker = true;
  return s;
}

// One band-activity pane with its histories and log book.
struct PaneFixture
{
  PaneFixture()
  {
    // init runs before owndata, which records the own continent, prefix and grid. The pane's
    // continent is then set to the same EU.
    history.init();
    history.owndata(QStringLiteral("EU"), QStringLiteral("DL"), QStringLiteral("JO62"), true);
    pane.setDisplaySettings(lightColours());
    pane.setMyContinent(QStringLiteral("EU"));
    pane.resize(900, 400);
  }

  // Wraps the raw line in a DecodedText that carries the current verdict. It passes the line with
  // a fixed own call and a dial frequency of 14074000.0, uses the same history object for both
  // history arguments, and returns what displayDecodedText returns.
  int show(QString const &line, QString const &his = {}, int rxFrequency = 500,
           QStringList const &wantedCalls = {}, bool bypassAll = false)
  {
    DecodedText d {line};
    d.verdict = verdict;
    return pane.displayDecodedText(&d, QStringLiteral("DL2OWN"), his, QString {}, false, log,
                                   history, history, 14074000.0, mode, false, bypassAll,
                                   rxFrequency, wantedCalls, {}, {}, {}, false, nullptr);
  }

  QTextBlock newest() const
  {
    // Steps back over empty blocks, since the document can end in one. It gives an invalid block
    // if every block is empty.
    auto block = pane.document()->lastBlock();
    while (block.isValid() && block.text().isEmpty()) {
      block = block.previous();
    }
    return block;
  }

  QTextCharFormat formatAt(int column) const
  {
    auto const block = newest();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      auto const f = it.fragment();
      // Fragment positions count from the start of the document, so the block start is subtracted
      // before comparing with the column.
      int const from = f.position() - block.position();
      if (column >= from && column < from + f.length()) {
        return f.charFormat();
      }
    }
    // A column outside every fragment gives a default format.
    return {};
  }

  // Counts newlines plus one, so an empty document still counts as one line.
  int lines() const { return pane.document()->toPlainText().count(QLatin1Char('\n')) + 1; }

  DisplayText pane;
  FakeLog log;
  QsoHistory history;
  // Tests change mode or verdict before calling show to affect the next line shown.
  QString mode {QStringLiteral("FT8")};
  phantom_decodes::Verdict verdict;
};

#endif

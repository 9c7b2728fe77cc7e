// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/displaytext.h"

#include <QApplication>

#include "contest/contest_qso.h"
#include "contest/contest_rules.h"
#include "core/radio.h"
#include "core/textrules.h"
#include "decodes/decodedtext.h"
#include "decodes/displayline.h"
#include "decodes/logbookworked.h"
#include "decodes/qsohistory.h"
#include "decodes/workedbefore.h"

// One decoded line on its way into a pane: classification, worked-before
// tiers, wanted lists and filters, annotations and the history feed.

namespace
{
  // True for a four-character word of two letters A to R followed by two digits, such as "FN42";
  // "RR73" fits that pattern too and is refused by name, as is "AA00". Lower-case letters fail the
  // range test, so "fn42" is no grid.
  bool isGridWord(QString const &word)
  {
    if (word.size() != 4 || word == QLatin1String("RR73") || word == QLatin1String("AA00")) {
      return false;
    }
    auto field = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('R'); };
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return field(word[0]) && field(word[1]) && digit(word[2]) && digit(word[3]);
  }
}

// Looked up at most once per line: the first call fills gridOfCallValue and sets gridOfCallKnown,
// later calls return the stored value even when it is empty. A grid in the message's own exchange
// wins only when the message's call word is this line's call; otherwise the grid the status
// history saw that call send is used. Needs line.statusHistory set.
QString DisplayText::gridOfCall(Line &line, DecodedText const &d)
{
  if (!line.gridOfCallKnown) {
    line.gridOfCallKnown = true;
    auto const p = phantom_decodes::parts(phantom_decodes::messageField(d.string()));
    if (phantom_decodes::bareCall(p.callWord) == line.call && isGridWord(p.exchangeWord)) {
      line.gridOfCallValue = p.exchangeWord;
    } else {
      line.gridOfCallValue = line.statusHistory->gridSentBy(line.call);
    }
  }
  return line.gridOfCallValue;
}

// Builds a Line from the arguments and passes it through classification, wanted lists and filters,
// service and doubt marks, contest points, history, country tag and distance column, then writes
// it. Returns DisplayResult bits; wanted bits are set even when the line is not written.
int DisplayText::displayDecodedText(DecodedText *decodedText, QString myBaseCall,
                                    QString hisBaseCall, QString hisGrid, bool beepGiven,
                                    WorkedBefore const &logBook, QsoHistory &history,
                                    QsoHistory &statusHistory, double dialFrequency, QString mode,
                                    bool bypassRxFilters, bool bypassAllFilters, int rxFrequency,
                                    QStringList wantedCalls, QStringList wantedPrefixes,
                                    QStringList wantedGrids, QStringList wantedCountries,
                                    bool popupEnabled, QWidget *mainWindow)
{
  auto const &s = m_settings;
  auto const &d = *decodedText;
  Line line;
  line.d = decodedText;
  line.myBaseCall = myBaseCall;
  line.hisBaseCall = hisBaseCall;
  line.hisGrid = hisGrid;
  line.log = &logBook;
  line.history = &history;
  line.statusHistory = &statusHistory;
  line.dialFrequency = dialFrequency;
  line.mode = mode;
  line.rxFrequency = rxFrequency;
  line.wantedCalls = wantedCalls;
  line.wantedPrefixes = wantedPrefixes;
  line.wantedGrids = wantedGrids;
  line.wantedCountries = wantedCountries;

  // The starting colours go through dark() like the colours written later; classification
  // overwrites them.
  line.bg = dark(QStringLiteral("#ffffff"));
  line.color = dark(QStringLiteral("#000000"));
  line.servis_color = line.color;
  // Lines with seconds keep 49 characters and others 40, while WSPR-2 keeps the whole trimmed
  // text.
  if (lines_have_seconds(mode)) {
    line.lineText = d.string().left(49);
  } else if (mode == QLatin1String("WSPR-2")) {
    line.lineText = d.string().trimmed();
  } else {
    line.lineText = d.string().left(40);
  }
  // In the combined mode the sub-mode comes from the decode itself; a decode that is neither
  // leaves matchMode empty.
  if (mode == QLatin1String("JT9+JT65")) {
    line.matchMode =
        d.isJT9() ? QStringLiteral("JT9") : (d.isJT65() ? QStringLiteral("JT65") : QString {});
  } else {
    line.matchMode = mode;
  }

  // Debug decodes and WSPR-2 lines skip classification, so their call stays empty and no
  // worked-before tiers are looked up.
  bool const classified = !(d.isDebug() || mode == QLatin1String("WSPR-2"));
  if (classified) {
    auto const t = d.timeInSeconds();
    line.time = t;
    // Only the first line of a new decode period moves the history clock and refreshes the DX
    // status, so every line of one period sees the same m_dxStatus before classification changes
    // it. A time of 0 never counts as a new period. The DX grid falls back to hisGrid when the
    // status history has none.
    if (t != 0 && t != m_lastDecodeTime) {
      m_lastDecodeTime = t;
      history.time(static_cast<quint32>(t));
      if (!hisBaseCall.isEmpty()) {
        m_dxStatus = statusHistory.status(hisBaseCall, m_dxGrid);
        if (m_dxGrid.isEmpty()) {
          m_dxGrid = hisGrid;
        }
        m_dxCall = hisBaseCall;
      }
    }
    // Harmonic notes are looked for only in modes without seconds; such lines get their colours
    // reset further down.
    line.harmonicLine =
        !lines_have_seconds(mode) && (line.lineText.contains(QLatin1String("2nd-h")) ||
                                      line.lineText.contains(QLatin1String("3rd-h")));
    classify(line, d);
    if (!line.call.isEmpty()) {
      workedTiers(line, d);
    }
  }
  // Runs for unclassified lines too, so wanted hits and filters still apply to them.
  wantedAndFilters(line, d);
  if (!line.hiddenBySecondGroup) {
    serviceMark(line, d);
  }
  doubtMarks(line, d);

  int result = 0;
  // Either bypass flag shows a line the filters hid. The popup needs the line's wish, the caller's
  // permission and a window; a beep is skipped when the caller says one was already given, and the
  // beeped bit tells it that this line sounded one.
  bool const shownLine = line.showLine || bypassRxFilters || bypassAllFilters;
  if (shownLine) {
    result |= shown;
    if (line.popupWanted && popupEnabled && mainWindow) {
      mainWindow->showNormal();
      mainWindow->raise();
      mainWindow->activateWindow();
    }
    if (line.beepWanted && !beepGiven) {
      if (m_beep)
        m_beep();
      else
        QApplication::beep();
      result |= beeped;
    }
  }
  // Done after classification so that a harmonic line loses whatever colours and inversion it
  // picked up.
  if (line.harmonicLine) {
    line.bg = dark(QStringLiteral("#ffffff"));
    line.color = dark(QStringLiteral("#000000"));
    line.inverted = false;
  }
  using namespace phantom_decodes;
  auto const &v = d.verdict;
  // Only with phantom hiding on: a rover or location reason always hides the line, a grid reason
  // only when the verdict was not seen before. A suppressed line still counts as shown and still
  // feeds the history; it is just not written.
  line.suppressed = hidePhantomMessages && ((v.reasons & (reasonRover | reasonWhere)) ||
                                            ((v.reasons & reasonGrid) && !v.seenBefore));

  contestPoints(line);
  if (shownLine) {
    historyFeed(line, d);
    // std_type 2 marks a line to me; with the red marker off it becomes plain, and with the blue
    // marker a line from the current DX call becomes type 5.
    if (line.std_type == 2) {
      if (!s.redMarker) {
        line.std_type = 0;
      } else if (s.blueMarker && !hisBaseCall.isEmpty() && line.call.contains(hisBaseCall)) {
        line.std_type = 5;
      }
    }
    // The points tag goes in front of the country column, followed by a space unless the column is
    // empty or already starts with one. Example: tag "12" and country "Italy" give "12 Italy",
    // tagWidth 3, and a country doubt starting at 0 moves to 3 so it still marks the same
    // characters.
    if (s.special_op_id != 0) {
      int const width = contest_rules::contest_points(s.special_op_id, 20400) > 9 ? 2 : 1;
      auto tag = contest_rules::contest_points_tag(line.points, width);
      if (!line.cntry.isEmpty() && !line.cntry.startsWith(QLatin1Char(' '))) {
        tag += QLatin1Char(' ');
      }
      line.cntry = tag + line.cntry;
      line.tagWidth = tag.size();
      if (line.cntryDoubtFrom >= 0) {
        line.cntryDoubtFrom += line.tagWidth;
      }
    }
    distanceField(line, d);
  }
  // Width kept for the country column: none without country names, 14 for names alone, else 12
  // with US states or 5; the points tag widens it by its own width.
  if (!s.countryName) {
    line.fieldColumns = 0;
  } else if (!s.countryPrefix) {
    line.fieldColumns = 14;
  } else {
    line.fieldColumns = s.usStates ? 12 : 5;
  }
  line.fieldColumns += line.tagWidth;

  // Written as a new line, never over the newest; any of the four wanted hits asks for the wanted
  // look.
  if (shownLine && !line.suppressed) {
    appendText(line.lineText, line.bg, line.color, line.std_type, line.servis, line.servis_color,
               line.cntry, line.forceBold, line.strikethrough, line.underline, d.isDXped(), false,
               line.wantedCallHit || line.wantedPrefixHit || line.wantedGridHit ||
                   line.wantedCountryHit,
               line.doubtful, line.cntryDoubtFrom, line.toolTip, line.field, line.fieldColumns,
               line.inverted);
    m_txLineLast = false;
  }
  if (line.wantedCallHit) {
    result |= wantedCall;
  }
  if (line.wantedPrefixHit) {
    result |= wantedPrefix;
  }
  if (line.wantedGridHit) {
    result |= wantedGrid;
  }
  if (line.wantedCountryHit) {
    result |= wantedCountry;
  }
  return result;
}

int DisplayText::displayDecodedText(DecodedText *decodedText, QString myBaseCall,
                                    QString hisBaseCall, QString hisGrid, bool beepGiven,
                                    LogBook logBook, QsoHistory &history, QsoHistory &statusHistory,
                                    double dialFrequency, QString mode, bool bypassRxFilters,
                                    bool bypassAllFilters, int rxFrequency, QStringList wantedCalls,
                                    QStringList wantedPrefixes, QStringList wantedGrids,
                                    QStringList wantedCountries, bool popupEnabled,
                                    QWidget *mainWindow)
{
  // The wrapper lives only for this call, so line.log points to it only while the line is being
  // handled.
  LogBookWorked const worked {std::move(logBook)};
  return displayDecodedText(decodedText, myBaseCall, hisBaseCall, hisGrid, beepGiven, worked,
                            history, statusHistory, dialFrequency, mode, bypassRxFilters,
                            bypassAllFilters, rxFrequency, wantedCalls, wantedPrefixes, wantedGrids,
                            wantedCountries, popupEnabled, mainWindow);
}

// Sorts a classified line into a CQ or DE line, a line addressed to my call, or any other line,
// setting call, grid, colour, QSO status and std_type.
void DisplayText::classify(Line &line, DecodedText const &d)
{
  auto const &s = m_settings;
  auto const &text = d.messageText;
  bool const gridContest = s.contest.grid_exchange;
  if (!line.hisBaseCall.isEmpty() &&
      line.lineText.contains(Radio::base_callsign(line.hisBaseCall))) {
    line.color = s.color_StandardCall;
  }
  line.call = d.CQersCall(line.grid, line.direction);
  line.firstCall = d.call();

  // The status history fills the grid as an out value; a call whose base is the DX call falls back
  // to the DX grid.
  auto gridFromHistory = [&] {
    line.statusHistory->status(line.call, line.grid);
    if (line.grid.isEmpty() && Radio::base_callsign(line.call) == line.hisBaseCall) {
      line.grid = line.hisGrid;
    }
  };

  if (!line.call.isEmpty()) {
    if (line.grid.isEmpty()) {
      gridFromHistory();
    }
    // A message not starting with "DE " is a CQ: status RCQ, std_type 1, its grid as exchange.
    if (text.left(3) != QLatin1String("DE ")) {
      line.color = s.color_CQ;
      line.exchange = line.grid;
      line.status = QsoHistory::RCQ;
      line.std_type = 1;
      return;
    }
    line.direction.clear();
    line.status = QsoHistory::NONE;
    line.std_type = 3;
    // A DE line stays std_type 3 with status NONE unless line.near(9) holds.
    if (!line.near(9)) {
      return;
    }
    line.color = s.color_MyCall;
    QString report, prefix;
    auto plain = [&] {
      line.color = dark(QStringLiteral("#000000"));
      line.status = QsoHistory::NONE;
    };
    // Checked in order, so a report beats RRR, RRR beats RR73 and RR73 beats a plain 73. Without a
    // DX call a grid or a trailing call makes this a call to me; with one, a line from another
    // station, a DX status below RCALL or a finished QSO falls back to plain.
    if (!line.grid.isEmpty() && line.grid != QLatin1String("RR73") && line.hisBaseCall.isEmpty()) {
      line.exchange = line.grid;
      line.status = QsoHistory::RCALL;
      line.std_type = 2;
    } else if (line.hisBaseCall.isEmpty() && text.right(4) == line.call) {
      line.status = QsoHistory::RCALL;
      line.std_type = 2;
    } else if (!line.call.contains(line.hisBaseCall) || m_dxStatus < QsoHistory::RCALL ||
               m_dxStatus == QsoHistory::FIN) {
      plain();
    } else if (d.report(line.myBaseCall, Radio::base_callsign(line.call), report, prefix,
                        gridContest) &&
               !report.isEmpty()) {
      line.status = prefix == QLatin1String("R") ? QsoHistory::RRREPORT : QsoHistory::RREPORT;
      line.exchange = report;
      line.std_type = 2;
    } else if (text.contains(QLatin1String(" RRR")) && m_dxStatus >= QsoHistory::RRREPORT) {
      line.status = QsoHistory::RRR;
      line.std_type = 2;
    } else if (text.contains(QLatin1String("RR73")) && m_dxStatus >= QsoHistory::RRREPORT) {
      line.status = QsoHistory::RRR73;
      line.std_type = 2;
    } else if (text.contains(QLatin1String(" 73")) && m_dxStatus >= QsoHistory::RRR &&
               m_dxStatus != QsoHistory::FIN) {
      line.status = QsoHistory::R73;
      line.std_type = 2;
    } else {
      plain();
    }
    return;
  }

  // Decided on the base of the first call, so a portable suffix on my call still counts as
  // addressed to me.
  if (!line.myBaseCall.isEmpty() && Radio::base_callsign(line.firstCall) == line.myBaseCall) {
    classifyAddressed(line, d);
    return;
  }
  classifyOther(line, d);
}

// Every line addressed to my call is std_type 2 in my-call colour, asks for a popup, and beeps
// when the setting says so.
void DisplayText::classifyAddressed(Line &line, DecodedText const &d)
{
  auto const &s = m_settings;
  auto const &text = d.messageText;
  bool const gridContest = s.contest.grid_exchange;
  line.color = s.color_MyCall;
  line.beepWanted = s.beepOnMyCall;
  line.popupWanted = true;
  line.std_type = 2;
  d.deCallAndGrid(line.call, line.grid);
  auto const words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);

  auto gridFromHistory = [&] {
    line.statusHistory->status(line.call, line.grid);
    if (line.grid.isEmpty() && Radio::base_callsign(line.call) == line.hisBaseCall) {
      line.grid = line.hisGrid;
    }
  };

  // In a grid contest "K1ABC W9XYZ R EN37" is a roger with a grid: exchange EN37, status RRREPORT,
  // and the grid taken from it if none was decoded.
  if (gridContest && !line.call.isEmpty() && words.size() == 4 && words[2] == QLatin1String("R") &&
      isGridWord(words[3])) {
    line.exchange = words[3];
    line.status = QsoHistory::RRREPORT;
    if (line.grid.isEmpty()) {
      line.grid = words[3];
    }
    return;
  }
  if (!line.grid.isEmpty()) {
    line.exchange = line.grid;
    line.status = QsoHistory::RCALL;
    return;
  }
  // A message of just two calls is a bare call to me.
  if (!line.call.isEmpty() && words.size() == 2) {
    gridFromHistory();
    line.exchange = line.grid;
    line.status = QsoHistory::RCALL;
    return;
  }
  gridFromHistory();
  QString report, prefix;
  if (!d.report(line.myBaseCall, Radio::base_callsign(line.call), report, prefix, gridContest)) {
    // An unparsed message with "73" counts as the DX station's final 73 only once the QSO reached
    // RRR and is not finished; the line's call then becomes the DX call.
    if (text.contains(QLatin1String("73")) && !line.hisBaseCall.isEmpty() &&
        m_dxStatus >= QsoHistory::RRR && m_dxStatus != QsoHistory::FIN) {
      line.call = line.hisBaseCall;
      line.status = QsoHistory::R73;
    } else {
      line.status = QsoHistory::NONE;
    }
  } else if (line.call.isEmpty()) {
    line.status = QsoHistory::NONE;
  } else if (report.isEmpty()) {
    if (text.contains(QLatin1String(" RRR"))) {
      line.status = QsoHistory::RRR;
    } else if (text.contains(QLatin1String("RR73"))) {
      line.status = QsoHistory::RRR73;
    } else if (text.contains(QLatin1String(" 73"))) {
      line.status = QsoHistory::R73;
    } else {
      line.status = QsoHistory::RCALL;
    }
  } else {
    line.status = prefix == QLatin1String("R") ? QsoHistory::RRREPORT : QsoHistory::RREPORT;
    line.exchange = report;
  }

  // Without a DX call chosen, the pane tracks the last station calling me, reloading its status
  // when that station changes; a line from the tracked or chosen station then sets m_dxStatus and
  // can borrow the tracked grid.
  if (line.call.isEmpty()) {
    return;
  }
  auto const base = Radio::base_callsign(line.call);
  if (line.hisBaseCall.isEmpty() && (m_dxCall.isEmpty() || m_dxCall != base)) {
    m_dxStatus = line.statusHistory->status(base, m_dxGrid);
    m_dxCall = base;
  }
  if ((!line.hisBaseCall.isEmpty() && line.hisBaseCall == base) ||
      (!m_dxCall.isEmpty() && m_dxCall == base)) {
    m_dxStatus = line.status;
    if (line.grid.isEmpty() && !m_dxGrid.isEmpty()) {
      line.grid = m_dxGrid;
    }
  }
}

void DisplayText::classifyOther(Line &line, DecodedText const &d)
{
  auto const &s = m_settings;
  auto const &text = d.messageText;
  d.deCallAndGrid(line.call, line.grid);
  // A 73 from the DX station near my frequency, while the QSO is past RRR and not finished.
  bool const dxFinal = !line.hisBaseCall.isEmpty() && line.near(9) &&
                       text.contains(QLatin1String("73")) && m_dxStatus >= QsoHistory::RRR &&
                       m_dxStatus != QsoHistory::FIN;
  if (line.call.isEmpty()) {
    line.std_type = 0;
    line.status = QsoHistory::NONE;
    if (dxFinal) {
      line.color = s.color_MyCall;
      line.call = line.hisBaseCall;
      m_dxStatus = line.status = QsoHistory::R73;
      line.std_type = 2;
    }
    return;
  }
  if (line.grid.isEmpty()) {
    line.statusHistory->status(line.call, line.grid);
    if (line.grid.isEmpty() && Radio::base_callsign(line.call) == line.hisBaseCall) {
      line.grid = line.hisGrid;
    }
  }
  bool const hisCall = !line.hisBaseCall.isEmpty() && line.call.contains(line.hisBaseCall);
  bool standard = true;
  // A non-standard line from the DX station only records its offset, unless it is the final 73;
  // other NonStd2 lines lose their call, while NonStd1 lines from others go on as standard.
  if (d.isNonStd1() || d.isNonStd2()) {
    if (hisCall && dxFinal) {
      line.color = s.color_MyCall;
      m_dxStatus = line.status = QsoHistory::R73;
      line.std_type = 2;
      standard = false;
    } else if (hisCall) {
      line.history->rx(line.call, d.frequencyOffset());
      line.call.clear();
      line.std_type = 0;
      line.status = QsoHistory::NONE;
      return;
    } else if (d.isNonStd2()) {
      line.call.clear();
      line.std_type = 0;
      line.status = QsoHistory::NONE;
      return;
    }
  }
  if (standard) {
    if (!line.grid.isEmpty()) {
      line.exchange = line.grid;
    }
    line.std_type = 3;
    line.status = QsoHistory::NONE;
    if (hisCall) {
      line.history->rx(line.call, d.frequencyOffset());
    }
  }
  // Runs after every branch above, so with the marker on any line holding RR73 or " 73" becomes
  // RFIN with std_type 4, even a DX final already marked R73.
  if (s.RR73Marker &&
      (text.contains(QLatin1String("RR73")) || text.contains(QLatin1String(" 73")))) {
    line.color = s.color_CQ;
    line.status = QsoHistory::RFIN;
    line.std_type = 4;
  }
}

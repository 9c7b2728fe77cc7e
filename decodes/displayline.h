// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_DISPLAYLINE_H
#define KOVA_DECODES_DISPLAYLINE_H

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "decodes/decodedtext.h"
#include "decodes/displaytext.h"
#include "decodes/workedbefore.h"

class QsoHistory;

// The working values of one decoded line, shared by the stages of
// DisplayText::displayDecodedText; made at entry and dropped at the end.
struct DisplayText::Line
{
  // Not owned. It must outlive the Line, because near() and the stages read through it.
  DecodedText const *d {nullptr};
  QString myBaseCall;
  QString hisBaseCall;
  QString hisGrid;
  // Not owned. It must be set before record() is called.
  WorkedBefore const *log {nullptr};
  QsoHistory *history {nullptr};
  QsoHistory *statusHistory {nullptr};
  double dialFrequency {0.0};
  QString mode;
  int rxFrequency {0};
  QStringList wantedCalls;
  QStringList wantedPrefixes;
  QStringList wantedGrids;
  QStringList wantedCountries;

  QString lineText;
  QString bg;
  QString color;
  int std_type {0};
  // Default is a single blank, so an untouched mark still takes up one column.
  QString servis {QStringLiteral(" ")};
  QString servis_color;
  QString cntry {QStringLiteral(" ")};
  bool forceBold {false};
  bool strikethrough {false};
  bool underline {false};
  bool inverted {false};
  QList<QPair<int, int>> doubtful;
  // -1 means no part of the country text is doubtful; otherwise it is the index where the doubtful
  // part begins.
  int cntryDoubtFrom {-1};
  QString toolTip;
  QString field;
  QString call;
  QString grid;
  QString direction;
  QString firstCall;
  QString exchange;
  int status {0};
  int prio {0};
  QString countryRecord;
  QStringList fields;
  bool lotwUser {false};
  bool harmonicLine {false};
  bool showLine {true};
  bool beepWanted {false};
  bool popupWanted {false};
  bool suppressed {false};
  int time {0};
  QString matchMode;

  int rank {0};
  bool workedStyled {false};
  bool markerPath {false};
  bool stateKnown {false};
  bool callWorkedOnBand {false};
  bool dxccNewOnBand {false};
  bool pxNewOnBand {false};

  bool wantedCallHit {false};
  bool wantedPrefixHit {false};
  bool wantedGridHit {false};
  bool wantedCountryHit {false};
  bool hiddenBySecondGroup {false};

  int points {0};
  int tagWidth {0};
  int fieldColumns {0};

  bool gridOfCallKnown {false};
  QString gridOfCallValue;

  // Distance from the receive frequency within the given limit.
  bool near(int hz) const { return qAbs(rxFrequency - d->frequencyOffset()) <= hz; }
  QString const &record()
  {
    // The lookup runs lazily and is kept; an empty answer is looked up again on the next call.
    if (countryRecord.isEmpty()) {
      countryRecord = log->getDXCC(call);
    }
    return countryRecord;
  }
};

#endif

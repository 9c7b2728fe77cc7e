// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_DECODE_PANE_H
#define KOVA_MAINWINDOW_STATION_DECODE_PANE_H

#include <QString>
#include <QStringList>

class DecodedText;
class QsoHistory;
class WorkedBefore;

// A pane of decoded lines as the decoder road writes into it: the window's
// band activity and Rx frequency panes stand behind it (DisplayTextPane in
// mainwindow/), so the road needs no widget. The pane decides how a line
// looks and whether its filters let it through; the road decides which pane
// gets which line. Called on the thread that owns the pane (the GUI thread
// for the window's panes).
class DecodePane
{
public:
  // Bits of what displayDecodedText() did with a line.
  enum Result
  {
    beeped = 1,      // the line gave the period's first-message beep
    shown = 2,       // the line was written, not filtered out
    wantedCall = 8,  // the sender is on the wanted-call list
  };

  // The station's view of one decoded line.
  struct Line
  {
    QString myBaseCall;
    QString hisBaseCall;
    QString hisGrid;  // four characters; empty in a contest
    bool beepGiven {false};
    double dialFrequency {0.0};  // Hz
    QString mode;
    bool bypassRxFilters {false};
    bool bypassAllFilters {false};
    int rxFrequency {0};  // Hz of audio
    // The line may raise the pane's window (shown normal and activated)
    // when it asks for it.
    bool popupEnabled {false};
    // The operator's wanted lists the pane marks lines by.
    QStringList wantedCalls;
    QStringList wantedPrefixes;
    QStringList wantedGrids;
    QStringList wantedCountries;
  };

  virtual ~DecodePane() = default;

  // Lines written from now until control returns to the event loop, or
  // until flushLines(), may be held and then written in one edit.
  virtual void gatherLines() = 0;
  virtual void flushLines() = 0;
  // The separator before the first line of a period.
  virtual void insertLineSpacer(QString const &text) = 0;
  // Writes one decoded line; history is the pane's own QSO history, status
  // the one that says where each QSO stands. Returns Result bits.
  virtual int displayDecodedText(DecodedText &decoded, Line const &line, WorkedBefore const &worked,
                                 QsoHistory &history, QsoHistory &status) = 0;
  virtual void displayContestNotice(QString const &text) = 0;
  virtual void displayFoxVerification(QString const &text, int result) = 0;

protected:
  DecodePane() = default;
  DecodePane(DecodePane const &) = default;
  DecodePane &operator=(DecodePane const &) = default;
};

#endif

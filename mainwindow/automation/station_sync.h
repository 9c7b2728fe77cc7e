// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUTOMATION_STATION_SYNC_H
#define KOVA_MAINWINDOW_AUTOMATION_STATION_SYNC_H

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QTimer>

#include "mainwindow/station/station_sync_rules.h"

class AllTxtLines;
class Configuration;
class KOVADateTime;
class QPushButton;
class QStatusBar;
class StationState;

// Synchronising the program clock to the stations heard on the air: the
// Sync button's band average, its Ctrl + click to one station and its right
// click, and the safe moments at which the clock is moved.
//
// Owns: the run (m_run), the book of stations heard (m_book), the offsets
// of the periods handed to the decoder (m_periodOffsets,
// m_periodOffsetDefault, m_decodePeriodIndex) and the once-a-second offer
// of a safe moment while not monitoring. Writes to StationState the
// milliseconds the clock moved since the last decode request, and clears
// the band average asked (syncArmed, which its button shows) when a sync
// ends it without a word from the button.
//
// Owns (View): the Sync button (check, enable, style, tool tip; the mode
// control shows or hides it with the FT modes' controls).
//
// Touches: the program clock's offsets; the status bar's message; of
// StationState the DX call, mode, dial, monitoring and the Tx-first choice
// (read), the dark style (read); the configuration's bands and debug-line
// choice (read). Writes ALL.TXT lines through AllTxtLines.
class StationSync : public QObject
{
public:
  struct View
  {
    QPushButton *syncButton {nullptr};
  };

  StationSync(View const &view, QStatusBar *statusBar, KOVADateTime &clock, StationState &state,
              Configuration const &config, AllTxtLines &allTxt);

  // The window's entry points.
  void request();
  void averageArmed(bool on);
  void averageResult(double averageDt);
  // A decode period closed with the band's average DT (text as the decoder
  // gives it): an armed Sync button takes an FT8 average once; a period of
  // live audio offers a safe moment.
  void periodClosed(QString const &avgDt, bool superFoxHound, bool fromFile);
  void rightClick();
  // The DX call, band or mode changed; band empty: the dial's band.
  void check(QString const &band = {});
  void logged(QString const &call);
  void moment();
  void paint();

  // A decode request was made; fresh is live audio, not a replay.
  void decodeRequested(bool fresh);
  // A decoded FT8 line of live audio: his call, its DT and the second of
  // the day of its period.
  void heard(QString const &call, double dt, int lineSeconds);

  QString const &stationSyncCall() const { return m_run.call; }
  station_sync::Run const &run() const { return m_run; }

private:
  void carryOut(station_sync::Do const &d);
  station_sync::Event context() const;
  QString bandOfDial() const;

  View const m_view;
  QStatusBar *m_statusBar;
  KOVADateTime &m_clock;
  StationState &m_state;
  Configuration const &m_config;
  AllTxtLines &m_allTxt;
  station_sync::Run m_run;
  station_sync::Book m_book;
  station_sync::PeriodOffsets m_periodOffsets;
  double m_periodOffsetDefault {0.0};
  int m_decodePeriodIndex {-1};
  QTimer m_tick;
};

#endif

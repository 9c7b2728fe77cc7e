// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_SYNC_H
#define KOVA_MAINWINDOW_STATION_SYNC_H

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QTimer>

#include "mainwindow/station/station_sync.h"

class KOVADateTime;
class QStatusBar;
class StationState;

namespace Ui
{
  class MainWindow;
}

// Synchronising the program clock to the stations heard on the air: the
// Sync button's band average, its Ctrl + click to one station and its right
// click, and the safe moments at which the clock is moved.
//
// Owns: the run (m_run), the book of stations heard (m_book), the offsets
// of the periods handed to the decoder (m_periodOffsets,
// m_periodOffsetDefault, m_decodePeriodIndex), the milliseconds moved since
// the last decode request (m_syncShiftMs) and the once-a-second offer of a
// safe moment while not monitoring.
//
// Touches: the form's syncButton (check, enable, style, tool tip); the
// program clock's offsets; the status bar's message.
//
// Asks the window: see Host.
class StationSync : public QObject
{
public:
  class Host
  {
  public:
    virtual QString bandOfDial() const = 0;
    virtual bool monitoring() const = 0;
    virtual bool txFirst() const = 0;
    virtual bool darkStyle() const = 0;
    virtual bool writeDebugLines() const = 0;
    virtual void writeToALLTXT(QString const &text) = 0;

  protected:
    ~Host() = default;
  };

  StationSync(Ui::MainWindow &ui, QStatusBar *statusBar, KOVADateTime &clock, StationState &state,
              Host &host);

  // The window's entry points.
  void request();
  void averageArmed(bool on);
  void averageResult(double averageDt);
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
  qint64 syncShiftMs() const { return m_syncShiftMs; }

  QString const &stationSyncCall() const { return m_run.call; }
  station_sync::Run const &run() const { return m_run; }

private:
  void carryOut(station_sync::Do const &d);
  station_sync::Event context() const;

  Ui::MainWindow &m_ui;
  QStatusBar *m_statusBar;
  KOVADateTime &m_clock;
  StationState &m_state;
  Host &m_host;
  station_sync::Run m_run;
  station_sync::Book m_book;
  station_sync::PeriodOffsets m_periodOffsets;
  double m_periodOffsetDefault {0.0};
  int m_decodePeriodIndex {-1};
  qint64 m_syncShiftMs {0};
  QTimer m_tick;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOGGING_CONTEST_SESSION_H
#define KOVA_MAINWINDOW_LOGGING_CONTEST_SESSION_H

#include <QObject>
#include <QPointer>
#include <QString>

#include "contest/contest_score.h"

class AllTxtLines;
class Configuration;
class ExportCabrillo;
class KOVADateTime;
class LogQSO;
class LogUpkeep;
class QLabel;
class QMessageBox;
class QSettings;
class QWidget;
class LoggingControl;
class StationState;
class WindowLook;

// The contest session log: which session's file is open, its log book (kept
// by the log book's upkeep beside the main one) and the score label in the
// status bar.
//
// Owns: the session's contest slug and log file name, whether a session was
// chosen yet, the generation that retires stale questions, the open
// "Continue this log, or start a new one?" question, and the running score
// of the contest log.
// Touches: the settings file (the last session of each contest), the
// logging dialog's contest log name, the contest log book of LogUpkeep,
// StationState's mode (read only), the program clock and the settings.
// Reads the style from StationState. Asks: AllTxtLines (write ALL.TXT),
// LoggingControl (count the contacts), WindowLook (show or hide the score's
// status field). Owns the Cabrillo export window (m_cabrillo), which
// follows the session log written now.
class ContestSession : public QObject
{
  Q_OBJECT

public:
  // Questions and warnings open window-modal on window; the score shows in
  // scoreLabel (the status bar's).
  ContestSession(QWidget &window, QLabel *scoreLabel, QSettings *settings, Configuration &config,
                 KOVADateTime &clock, StationState &state, LogUpkeep &upkeep, LogQSO *logDialog,
                 AllTxtLines &allTxt, LoggingControl &logging, WindowLook &look);

  // Opens the log of the contest the settings choose (asking which session
  // when that is in doubt); force re-reads it even when it stays the same.
  void refreshContestLog(bool force);
  void updateContestScore();
  QString sessionLog() const { return m_contestSessionLog; }
  // File > Export Cabrillo log: the export window of the main log book,
  // made once and shown again.
  void exportCabrillo();

private:
  QString chooseContestSession(QString const &slug, bool atStart);
  void askContestSession(QString const &key, QString const &slug, QString const &file,
                         QString const &alternative, int count, bool preferNew, int generation);
  void openContestLog(QString const &file, bool force);

  QWidget *m_window;
  QLabel *const m_scoreLabel;
  QSettings *m_settings;
  Configuration *const m_config;
  KOVADateTime *m_clock;
  StationState &m_state;
  LogUpkeep *const m_logUpkeep;
  LogQSO *m_logDlg;
  AllTxtLines &m_allTxt;
  LoggingControl &m_logging;
  WindowLook &m_look;
  QString m_contestSessionSlug;
  QString m_contestSessionLog;
  bool m_contestSessionChosen {false};
  int m_contestSessionGeneration {0};
  QPointer<QMessageBox> m_contestQuestion;
  QPointer<ExportCabrillo> m_cabrillo;
  // Kept between logged QSOs: a long contest log is not scored whole again.
  contest_score::Running m_score;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOGGING_LOGGING_CONTROL_H
#define KOVA_MAINWINDOW_LOGGING_LOGGING_CONTROL_H

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "core/radio.h"
#include "logbook/logbook.h"
#include "logbook/logged_contact.h"
#include "logbook/logsetup.h"

class AllTxtLines;
class Configuration;
class DisplayText;
class EQSL;
class KOVADateTime;
class LogQSO;
class LogUpkeep;
class MessageClient;
class QAction;
class QNetworkAccessManager;
class QAbstractButton;
class QLabel;
class QMainWindow;
class QSettings;
class QsoHistory;
class StationState;
class StationSync;
class WantedControl;
class WindowLook;
class WorkedBefore;

// Logging a contact: preparing the logging dialog, spreading a logged
// contact through the window, the log book's upkeep, the contact counts, the
// country lookup and the log files.
//
// Owns: the log book's upkeep (LogUpkeep, a child) and the eQSL uploader
// (a child); the logging dialog (a child of the window, so that it closes
// and goes with it); the Log QSO and clear-DX timers; the time of the last
// logged contact; what the log button reads of the contact under way (auto
// log pending, sequence start, reports sent and received, DX name).
// Owns the Log QSO button of its View, and shows the contact count, the
// last logged call and the date in the status bar's labels (the window's,
// given in the View). Reads (View) the distance label (the DX
// fields'), and gives the two decode panes (the decoder session's) the own
// continent.
// Touches: StationState's mode, Tx mode, period, dial, Rx and Tx audio
// frequencies, transmitting, Auto Tx, AutoSeq, monitoring, DX call and grid
// and the MSK144 period (read),
// the call logged last (written); the settings,
// the program clock and the window's status bar. Asks WantedControl to
// clear a logged station from the wanted fields, the look for the DX call
// entry's colour and the last-logged label, StationSync for its logged
// hook, AllTxtLines for ALL.TXT; is given the decode road's QSO history
// and worked-before lookup, and the companions' client for the logged
// contact. Reads StationState's note that the DX grid came from CALL3.TXT
// and the grid's points. Tells the contest session (contestLogBookChanged,
// contestContactLogged) when its log is to be read again and when its
// score changed, and by its signals when Wait and Call and Wait and Reply
// end at a log and when the DX station is to be cleared; the window wires
// those to the automation and the reply.
class LoggingControl : public QObject
{
  Q_OBJECT

public:
  struct View
  {
    // The DX fields' distance text, logged as shown.
    QLabel const *distance {nullptr};
    DisplayText *bandActivity {nullptr};
    DisplayText *rxFrequency {nullptr};
    QAbstractButton *logQSOButton {nullptr};
    // The status bar's contact count, last logged call and date.
    QLabel *qsoCount {nullptr};
    QLabel *lastLogged {nullptr};
    QLabel *date {nullptr};
  };

  // The concerns it asks.
  struct Concerns
  {
    WantedControl &wanted;
    WindowLook &look;
    StationSync &stationSync;
    AllTxtLines &allTxt;
    // The decode road's, which outlive it.
    QsoHistory *history;
    WorkedBefore *worked;
  };

  // The logging dialog and the log book follow the per-user data location.
  LoggingControl(QMainWindow &window, View const &view, QSettings *settings, Configuration &config,
                 KOVADateTime &clock, StationState &state, QNetworkAccessManager *network,
                 Concerns const &concerns);
  // A new DX call keeps the station it was entered for.
  void stopClearDxTimer() { m_logClearDXTimer.stop(); }
  ~LoggingControl() override;

  // Reads the data files and the log book the first time.
  void start();
  // The companions' client a logged contact goes to, once they are made.
  void setMessageClient(MessageClient *client);

  // The main log book and the QSO history follow the settings that shape
  // them: a changed own call, grid, filter switch, filter start or naming
  // reloads both; the strict directional-CQ switch alone only reaches the
  // QSO history. Nothing is reloaded in WSPR: the first call outside it
  // catches up.
  void enableDxccEntity();
  // The own call's continent as the log book's country data gives it (empty
  // until it is read).
  QString const &ownContinent() const { return m_ownContinent; }

  LogQSO *logDialog() const { return m_logDlg; }
  LogUpkeep &upkeep() const { return *m_logUpkeep; }

  // The log button: prepares the logging dialog for the DX call.
  void logQSO();
  // The logging dialog's contact, once the main log holds it.
  void acceptQSO2(LoggedContact const &contact);
  void countQSOs();
  void dataFilesUpdated();
  void initLogIfNeeded();
  // The sequencer's share: the log entry made at the first 73 (the dialog
  // opens once the current slot has finished), the QSO's start as the
  // sequencer found it, and when the last contact was logged.
  void logAtFirst73();
  void setQsoStartTime(QDateTime const &start) { m_autoSeqTime = start; }
  // The report the DX station sent, as the decodes and the picks deliver
  // it; the log button reads it.
  void setRptRcvd(QString const &report) { m_rptRcvd = report; }
  // When the last contact was logged (StationState keeps it); invalid
  // before the first.
  QDateTime lastLoggedTime() const;
  // A band change: the contact logged last moves that far into the past.
  void moveLastLoggedBack(qint64 seconds);

  // The decode panes' copy of the main log book, and its refresh whenever
  // that log book learns a contact or is re-read.
  LogBook paneLogBook() const;
  void refreshPaneLogBook();

  // Country of a call from the log book in use, and the same lookup as the
  // settings' own-station check asks it.
  QString dxccOf(QString const &call) const;
  QString settingsCountryOf(QString const &call) const;
  // The log book in use holds country data to look calls up in.
  bool countryDataLoaded() const;
  // The call (without "<" ">") belongs to no country the log book in use
  // knows.
  bool countryUnknown(QString const &bareCall) const;

  // The File menu's log files.
  void eraseAllTxt();
  void eraseLog();
  void openLog();

signals:
  // The contest session's log is to be read again with the log book's
  // country data (forced).
  void contestLogBookChanged();
  // A contact went to the contest log: the score again.
  void contestContactLogged();
  // The log button prepares a contact: Wait and Call and Wait and Reply
  // end.
  void loggingStarted();
  // The delay after a log that the settings ask for is over: the DX
  // station is to be cleared.
  void clearDxDue();
  // A Fox's contact with the DX station was logged: it is to be cleared at
  // once, for the reason ALL.TXT's debug lines give.
  void dxToClear(QString const &reason);

private:
  // Hand-offs of a logged contact to the companion programs and to eQSL.
  void contactToCompanions(LoggedContact const &contact);
  void contactToEqsl(LoggedContact const &contact, QString const &band);
  void sendToSecondUdpServer(QByteArray const &record);
  // The contest session's log book while a contest is on, else the main one.
  const LogBook &logBookInUse() const;
  // The settings the main log book is read with, as they stand now.
  log_setup::Settings logSettingsNow() const;
  // The own call's continent and prefix, to the decode panes and the QSO
  // history.
  void publishOwnData();

  QsoHistory *roadHistory() const;
  // The contest session's log book read again.
  void refreshContestLog();

  QMainWindow *m_window;
  View const m_view;
  Concerns const m_concerns;
  Configuration *m_config;
  KOVADateTime *m_clock;
  StationState &m_state;
  // Its own, made with it.
  LogUpkeep *const m_logUpkeep;
  LogQSO *m_logDlg {nullptr};
  EQSL *m_eqsl {nullptr};
  QTimer m_logQSOTimer;
  QTimer m_logClearDXTimer;
  // Kept by the sequencer, the band logic and the DX fields' handling; the
  // log button reads them.
  bool m_autoLogPending {false};
  QDateTime m_autoSeqTime;
  QString m_rptSent;
  QString m_rptRcvd;
  QString m_dxName;
  // The settings of the last load of the main log book, and whether there
  // was one.
  bool m_logLoaded {false};
  log_setup::Settings m_logSettings;
  QString m_ownContinent;
  QString m_ownPrefix;
  QPointer<MessageClient> m_messageClient;
};

#endif

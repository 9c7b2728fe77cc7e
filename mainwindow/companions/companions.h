// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_COMPANIONS_COMPANIONS_H
#define KOVA_MAINWINDOW_COMPANIONS_COMPANIONS_H

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "decodes/phantom_decodes.h"
#include "mainwindow/station/decode_road.h"

class AllTxtLines;
class Configuration;
class DisplayText;
class FoxVerifier;
class KOVADateTime;
class MessageClient;
class PSK_Reporter;
class QAbstractButton;
class QGroupBox;
class QMainWindow;
class QMessageBox;
class QNetworkAccessManager;
class StationState;
class TxHalt;
class WSPRNet;
class WideGraph;

// The station's ties to programs and services beyond it: the companion
// programs over UDP (their requests and the Status, Decode and WSPRDecode
// messages), PSK Reporter spots, the WSPR decoder's spots and their upload to
// WSPRnet, and the Fox verifier.
//
// Owns: the companion client (m_messageClient), PSK Reporter
// (m_pskReporter) and the band its station record is for (m_pskBand),
// WSPRnet (m_wsprNet) and its upload timer and busy flag (m_uploadTimer,
// m_wsprUploadBusy), the WSPR period's spot count and separator flag
// (m_wsprDecodeCount, m_wsprBlankPending), the Fox verifier (m_foxVerifier)
// and its bookkeeping (m_replayFoxAsked, m_foxNotes,
// m_foxOutcome, the time its hold ends on the program clock and the timer
// that looks for it, m_foxOutcomeUntil, m_foxHoldTimer), the status file "vuvid_status.txt" in
// the temporary directory and its failure box (m_statusFileBoxOpen), and the
// client's network error box (m_networkErrorBox). The
// client, WSPRnet and the verifier are children of the window, as they
// always were: they go with it, after PSK Reporter, whose last report still
// leaves through the client's socket.
//
// Touches: the panes of its View (the decoder session's); the window's
// status bar; of StationState it reads the dial, mode, Tx mode, Rx
// and Tx audio frequencies, the report, Tx enabled, transmitting, the DX call
// and grid, the Tx-first choice, the message tab and the options the WSPR
// controls and the Fox verification action show (spots naming the own
// call left out, spots uploaded, the power, the Tx percentage, the Fox
// verified online), and writes the Tx audio frequency (a companion's request); a
// change of the frequencies or the report sends the Status; the settings and
// the program clock.
//
// Halts through TxHalt; writes ALL.TXT through AllTxtLines. Tells by its
// signals, which the window wires: a CQ word for the CQ word's entries,
// Enable Tx to be switched and the
// watchdog reset (the keying's), the free text sent and CQ called (the
// messages'), the other TX period taken (the mode control's), Wait and Reply held (the automation's),
// the period's decode closed (the receive path's), the reception map to
// follow the station, and what a SuperFox signature and the verifier's
// verdicts mean to the Hound. Reads through the Readings it is given the
// watchdog's state, the waterfall's span, the period's dial and the
// replayed file, and the doubt of a line shown in a pane; of StationState
// also whether the decoder is busy and whether TCI carries the audio (PSK
// Reporter's program description).
class Companions : public QObject
{
  Q_OBJECT

public:
  // What it reads of the rest of the window: the watchdog tripped, the
  // waterfall (null before it is made), the dial the period's samples were taken on (0 for none), the
  // recording being replayed, and the doubt of a line already shown in a
  // pane, judged afresh.
  struct Readings
  {
    std::function<bool()> watchdogTripped;
    std::function<WideGraph const *()> waterfall;
    std::function<quint64()> decodeDialFreq;
    std::function<QString()> replayPath;
    std::function<phantom_decodes::Verdict(QString const &line)> windowVerdict;
  };

  // The panes it reads and shows in; both are the decoder session's.
  struct View
  {
    DisplayText *decodedTextBrowser;
    DisplayText *decodedTextBrowser2;
  };

  // Makes the companion client and wires the companions' requests.
  Companions(QMainWindow &window, View const &view, StationState &state, Configuration &config,
             KOVADateTime &clock, QDir const &dataDir, AllTxtLines &allTxt, TxHalt &halt,
             Readings const &readings);
  ~Companions() override;

  // WSPRnet and the Fox verifier on the network access manager (none
  // without one), the upload timer and the report box's Status messages.
  void setupNetwork(QNetworkAccessManager *network, QStringList const &foxUrls);

  MessageClient *messageClient() const { return m_messageClient; }

  // The Status message; forced, it goes out even when nothing changed
  // since the last one.
  void statusUpdate(bool force = false);
  // The Status message and the status file: after a change of the dial,
  // the mode, the transmit mode, the DX call or the report.
  void statusChanged();

  // Decodes on their way out.
  void foxDecoded(DecodeRoad::FoxCode const &fox);
  void decodeToNetwork(DecodeRoad::Outcome const &out);
  void postDecode(bool isNew, QString const &line, bool doubtful);
  void postWSPRDecode(bool isNew, QStringList fields);
  // A companion's Replay: every decode of the band activity pane again,
  // each with its doubt, then the Status.
  void replayDecodes();
  void pskSetLocal(QString const &band);
  // What PSK Reporter has queued goes out now.
  void pskSendReport();
  void askFoxCode(QByteArray const &line, QString const &call, QString const &code);
  void foxVerification(QString const &call, QDateTime const &slotUtc, int hz, int outcome,
                       int trouble, QString const &detail, QString const &server);

  // The latest Fox verification shown on the Hound button: 0 none, 1
  // verified, 2 invalid.
  int foxOutcome() const { return m_foxOutcome; }

  // One line of the WSPR decoder; true at the end of its period.
  bool wsprSpotLine(QString const &line);
  void uploadSpots();

signals:
  // A companion asks Enable Tx switched as its button does.
  void enableTxToClick(bool on);
  // A companion sends the free text (message 5 or 8), calls CQ (on the
  // first message tab or the second) or takes the other TX period, as the
  // operator's click of that button does.
  void freeTextToSend(int number);
  void cqToSend(int tab);
  // A companion's CQ word, to be entered in the CQ word's entry of the
  // message tab (0 or 1) as the operator would, before the CQ it may send.
  void cqWordToEnter(int tab, QString const &word);
  void txPeriodToTake(bool first);
  // A companion at work counts as the operator being there.
  void watchdogToReset();
  // A companion halted the transmission: Wait and Reply holds.
  void waitReplyToHold();
  // The WSPR period's decode is over: its recording is kept or deleted
  // (whether anything was decoded).
  void periodDecodeToClose(bool decoded);
  // A Status update went out: the reception map follows the station.
  void statusSent();
  // A SuperFox signature was decoded (its frequency, whether it was
  // replayed, the dial): the SuperFox gate counts it.
  void superFoxDecoded(int hz, bool replayed, quint64 dialHz);
  // A live Fox line is to be verified: its call and slot.
  void foxHeard(QString const &call, QString const &slot);
  // The verifier's verdict on a Fox line.
  void foxVerdict(QString const &call, QString const &slot, bool verified);
  // The latest verification said invalid, or no longer says so.
  void foxInvalidShown(bool invalid);

private:
  void companionHaltTx(bool enableTxOnly);
  void companionFreeText(QString const &text, bool send);
  void companionSetTxDeltaFreq(unsigned df);
  void companionTriggerCQ(QString const &direction, bool periodGiven, bool period, bool send);
  void companionError(QString const &text);
  // A companion at work counts as the operator being there.
  void resetWatchdog();
  QString pskProgramDescription() const;
  void statusFileFailed(QString const &why);
  void wsprPeriodEnd();
  // The transmit slot of a Fox line live: its time of day on the program
  // clock's day; invalid when the line's first six characters are no time.
  QDateTime liveFoxSlot(QByteArray const &line) const;
  void setFoxOutcome(int outcome);

  QMainWindow &m_window;
  View const m_view;
  StationState &m_state;
  Configuration *const m_config;
  KOVADateTime *const m_clock;
  // The program's data folder: WSPR_history.txt and the spots file.
  QDir const m_dataDir;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;
  Readings const m_readings;

  MessageClient *m_messageClient {nullptr};
  std::unique_ptr<PSK_Reporter> m_pskReporter;
  WSPRNet *m_wsprNet {nullptr};
  FoxVerifier *m_foxVerifier {nullptr};
  QString m_pskBand;
  QSet<QString> m_replayFoxAsked;
  QHash<QString, qint64> m_foxNotes;
  int m_foxOutcome {0};
  qint64 m_foxOutcomeUntil {0};
  QTimer m_foxHoldTimer;
  QTimer m_uploadTimer;
  int m_wsprDecodeCount {0};
  bool m_wsprBlankPending {true};
  bool m_wsprUploadBusy {false};
  bool m_statusFileBoxOpen {false};
  // The network error box while it is open.
  QPointer<QMessageBox> m_networkErrorBox;
};

#endif

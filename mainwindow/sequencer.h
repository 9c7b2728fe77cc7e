// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_SEQUENCER_H
#define KOVA_MAINWINDOW_SEQUENCER_H

#include <QDateTime>
#include <QObject>
#include <QString>

#include "contest/contest_report.h"
#include "mainwindow/station/autoseq.h"
#include "mainwindow/station/rx_step.h"

class AllTxtLines;
class Configuration;
class DisplayText;
class KOVADateTime;
class QAction;
class QCheckBox;
class QPushButton;
class QsoHistory;
class StationState;
class TxHalt;
struct WindowConcerns;

// The automatic sequencer on the window: at each period end (and where a
// decode or the tick asks) it runs the period's decisions over the QSO
// history and carries them out on the DX call and grid, the message buttons, the
// frequencies, logging and halting; it shows the messages sent.
//
// Owns: the partner's status from the last run, the other-period search
// pause, the once-per-period guard and the run deferred to the next Tx
// start, the time of the last decode of fresh samples, the Hound's calling
// frequency and the contest partners ignored.
//
// Touches: the widgets of its View (the Rx pane it writes, the rest read); of
// StationState the DX call and grid, the audio frequencies, the report,
// AutoSeq, the Tx lock and Enable Tx (read); the decoder session's history,
// logging's last QSO, the transmit concern's watchdog and Tx mode,
// the transmit messages, the Filter (receive path) and Wait and Call
// (through WindowConcerns). Halts through TxHalt.
class Sequencer : public QObject
{
public:
  // The form's widgets it reads and writes.
  struct View
  {
    QAction *callFirst {nullptr};
    QAction *callMid {nullptr};
    QAction *callEnd {nullptr};
    QAction *singleShot {nullptr};
    QAction *txFrequencyJumps {nullptr};
    QAction *autoFilter {nullptr};
    QAction *callPriorityAndSearchCQ {nullptr};
    QAction *reportMessagePriority {nullptr};
    QAction *maxDistance {nullptr};
    QAction *callWorkedB4 {nullptr};
    QAction *answerWorkedB4 {nullptr};
    QAction *callHigherNewCall {nullptr};
    QAction *callsignToClipboard {nullptr};
    QPushButton *decode {nullptr};
    QPushButton *filter {nullptr};
    // The Rx-frequency pane, which shows the messages sent.
    DisplayText *rxPane {nullptr};
  };

  Sequencer(View const &view, StationState &state, Configuration &config, KOVADateTime &clock,
            AllTxtLines &allTxt, TxHalt &halt, WindowConcerns const &concerns);

  int status() const { return m_status; }
  bool ranThisPeriod() const { return m_ranThisPeriod; }
  // A contest partner dropped mid-period: the run may come again.
  void allowRunAgain() { m_ranThisPeriod = false; }

  // A decode request: one not made by the Decode button opens a new period
  // for the sequencer; fresh samples date the period it decodes.
  void decodeRequested(bool freshSamples);
  // A new period without a decode request (MSK144).
  void periodStarts();
  // A decode line's per-decode decision (rx_step::on_decode), with the
  // line's audio frequency.
  void decodeDecision(int decision, int audioFrequency);
  // The decoder's end of a period, the own Tx period's skipped decode and
  // the end of an MSK144 period.
  void periodEnd(autoseq_step::Event event);
  // The tick about to key a transmission: true when the sequencer ran (the
  // message or Enable Tx may have changed).
  bool txStarting(bool txWanted);
  // A transmission started: the first 73 logs, a CQ from AutoSeq forgets
  // the DX station, a Hound's call keeps its frequency.
  void transmissionStarted(bool first73, int qsoStepBefore, int ntx);
  // A message going out under AutoSeq or with the sent messages shown: a
  // hand-edited one switches AutoSeq off, and the Rx-frequency pane shows it.
  void showSentMessage(QString const &sent);

  // The contest partners whose reports are not answered (a contest report
  // filter's catch), until the activity or the mode changes.
  ContestIgnore &contestIgnore() { return m_contestIgnore; }

  // Ends the QSO's transmissions; Skip Tx1's counter end drops the partner.
  void autoStopTx(QString const &reason);
  // The hooks where the sequence may be extended.
  void endOfQsoStopTx(QString const &reason) { autoStopTx(reason); }
  bool replyOtherOverridesCounters() const;
  bool haltTxWhenFrequencyTaken(int audioFrequency) const;

  // One run at a period end.
  void process_Auto();

private:
  autoseq_step::RunInputs runInputs() const;
  int callMode() const;
  QString currentReport() const;
  void carryOut(autoseq_step::RunPlan const &plan);
  void selectMessage(int n, bool genMsg);
  // Message n selected as its Tx button selects it.
  void chooseMessage(int n, int qsoProgress, int decoderTxMessage);
  // The Filter button switched on as its click does.
  void filterOn();
  // The peers' share, each with the fallback the window had while the peer
  // is missing.
  QsoHistory *roadHistory() const;
  int guardFreqHz() const;
  rx_step::ReplyFlags replyFlags() const;
  int qsoProgress() const;
  qint64 lastLoggedMs() const;
  // Enable Tx, a transmission, a permitted period or push-to-talk.
  bool txActive() const;
  void logAtFirst73();

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;
  WindowConcerns const &m_concerns;

  int m_status {0};
  int m_cqSearchPause {0};
  bool m_ranThisPeriod {false};
  bool m_pending {false};
  bool m_fromDecode {false};
  bool m_running {false};
  qint64 m_lastDecodeMs {0};
  int m_houndTxFreq {0};
  ContestIgnore m_contestIgnore;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUTOMATION_SEQUENCER_H
#define KOVA_MAINWINDOW_AUTOMATION_SEQUENCER_H

#include <QDateTime>
#include <QObject>
#include <QString>

#include "contest/contest_report.h"
#include "mainwindow/station/autoseq.h"
#include "mainwindow/station/rx_step.h"

class AllTxtLines;
class Configuration;
class DecodeRoad;
class DisplayText;
class KOVADateTime;
class QsoHistory;
class StationState;
class TxHalt;

// The automatic sequencer on the window: at each period end (and where a
// decode or the tick asks) it runs the period's decisions over the QSO
// history and carries them out on the DX call and grid, the message buttons, the
// frequencies, logging and halting; it shows the messages sent.
//
// Owns: the other-period search pause, the run deferred to the next Tx
// start, the time of the last decode of fresh samples and the Hound's
// calling frequency.
//
// Touches: the Rx pane of its View (written); of StationState the DX call
// and grid, the audio frequencies, the report, AutoSeq, the Tx lock, Enable
// Tx, the QSO step, the last contact logged, the call mode, a decode the
// operator asked for, whether the keying's transmit machine is active and
// the automation's options its menu ticks and the Filter show (read). Writes the partner's status from the last run and the
// once-per-period guard to StationState, where the decode road reads them. Reads the decode road's QSO history and reply flags, given
// at construction, with the contest partners ignored (the window's).
// Halts through TxHalt. Everything it asks of the others it asks by its
// signals, which the window wires:
// the keying's watchdog and Tx mode, the transmit messages, the Filter,
// Wait and Call, the DX station cleared, and the logging.
class Sequencer : public QObject
{
  Q_OBJECT

public:
  // The form's widget it writes.
  struct View
  {
    // The Rx-frequency pane, which shows the messages sent.
    DisplayText *rxPane {nullptr};
  };

  // The road and its history belong to the decoder session, the partners
  // ignored to the window; all outlive the sequencer.
  Sequencer(View const &view, StationState &state, Configuration &config, KOVADateTime &clock,
            AllTxtLines &allTxt, TxHalt &halt, DecodeRoad &road, QsoHistory &history,
            ContestIgnore &contestIgnore);

  // A contest partner dropped mid-period: the run may come again.
  void allowRunAgain() { setRanThisPeriod(false); }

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

signals:
  // A message is to be chosen as its Tx button chooses it: the message, the
  // QSO step it stands for and the number the decoder is told.
  void messageToChoose(int n, int qsoProgress, int decoderTxMessage);
  // The standard messages are to be made as the Gen Std Msgs button makes
  // them, with the report now in force.
  void standardMessagesToGenerate();
  // A hand-edited message going out: AutoSeq goes off.
  void autoSeqOffForEdit();
  // The Filter is to be switched on as its click does.
  void filterToSwitchOn();
  // The Tx submode (JT9+JT65) is to be chosen as its button does.
  void txModeToChoose(QString const &mode);
  // The operator counts as present: the Tx watchdog starts over.
  void watchdogToReset();
  // Wait and Call's partner was given up (reason for ALL.TXT).
  void waitCallToGiveUp(QString const &reason);
  // The DX station is to be cleared as Clear DX does, the messages with it.
  void dxToClear(QString const &reason);
  // The DX entries are to be emptied for a CQ AutoSeq sends.
  void dxToClearForCq(QString const &reason);
  // The contact is to be logged at the first 73.
  void logAtFirst73();
  // The contact's start, for the log.
  void qsoStarted(QDateTime const &start);

private:
  autoseq_step::RunInputs runInputs() const;
  int callMode() const;
  QString currentReport() const;
  void carryOut(autoseq_step::RunPlan const &plan);
  void selectMessage(int n, bool genMsg);
  // Message n selected as its Tx button selects it.
  void chooseMessage(int n, int qsoProgress, int decoderTxMessage);
  // Enable Tx, a transmission, a permitted period or push-to-talk.
  bool txActive() const;
  void setStatus(int status);
  void setRanThisPeriod(bool ran);

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;
  DecodeRoad &m_road;
  QsoHistory &m_history;
  ContestIgnore &m_contestIgnore;

  int m_cqSearchPause {0};
  bool m_pending {false};
  bool m_fromDecode {false};
  bool m_running {false};
  qint64 m_lastDecodeMs {0};
  int m_houndTxFreq {0};
};

#endif

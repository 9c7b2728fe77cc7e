// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_SEQUENCER_H
#define KOVA_MAINWINDOW_SEQUENCER_H

#include <QDateTime>
#include <QObject>
#include <QString>

#include "mainwindow/station/autoseq.h"
#include "mainwindow/station/rx_step.h"

class Configuration;
class ContestIgnore;
class KOVADateTime;
class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QsoHistory;
class StationState;
struct WindowConcerns;

// The automatic sequencer on the window: at each period end (and where a
// decode or the tick asks) it runs the period's decisions over the QSO
// history and carries them out on the DX entries, the message buttons, the
// frequencies, logging and halting.
//
// Owns: the partner's status from the last run, the other-period search
// pause, the once-per-period guard and the run deferred to the next Tx
// start, the time of the last decode of fresh samples and the Hound's
// calling frequency.
//
// Touches: the widgets of its View (the DX entries it writes, the rest read
// only); of StationState the Rx and Tx audio frequencies, the report,
// AutoSeq, the Tx lock and Enable Tx (read), which the controls show, the
// Tx-first choice, the message tab and the call logged last (read); the
// decoder session's QSO history and decode road, logging's last QSO, the
// transmit concern's halting and watchdog, Wait and Call, and the reply
// concern's clearing of the DX station and its CALL3.TXT grid mark (through
// WindowConcerns).
//
// Asks the window: see Host.
class Sequencer : public QObject
{
public:
  class Host
  {
  public:
    // The standard messages made again for the DX call with this report.
    virtual void sequencerMessages(QString const &report) = 0;
    // Selects message n as its Tx button does.
    virtual void sequencerSelect(int n, int qsoProgress, int decoderTxMessage) = 0;
    // The Filter button switched on as its click does.
    virtual void sequencerFilterOn() = 0;
    virtual ContestIgnore &contestIgnore() = 0;
    // The Tx mode of JT9+JT65 chosen for the new partner.
    virtual void sequencerTxMode(QString const &mode) = 0;

  protected:
    ~Host() = default;
  };

  // The form's widgets it reads and writes.
  struct View
  {
    QAction *callFirst {nullptr};
    QAction *callMid {nullptr};
    QAction *callEnd {nullptr};
    QAction *singleShot {nullptr};
    QAction *houndMode {nullptr};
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
    QCheckBox *skipTx1 {nullptr};
    QLineEdit *dxCall {nullptr};
    QLineEdit *dxGrid {nullptr};
  };

  Sequencer(View const &view, StationState &state, Configuration &config, KOVADateTime &clock,
            WindowConcerns const &concerns, Host &host);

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
  // The peers' share, each with the fallback the window had while the peer
  // is missing.
  void haltTx(QString const &reason);
  QsoHistory *roadHistory() const;
  int guardFreqHz() const;
  rx_step::ReplyFlags replyFlags() const;
  int qsoProgress() const;
  qint64 lastLoggedMs() const;
  // Enable Tx, a transmission, a permitted period or push-to-talk.
  bool txActive() const;
  void logAtFirst73();
  void writeToALLTXT(QString const &text);

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  KOVADateTime &m_clock;
  WindowConcerns const &m_concerns;
  Host &m_host;

  int m_status {0};
  int m_cqSearchPause {0};
  bool m_ranThisPeriod {false};
  bool m_pending {false};
  bool m_fromDecode {false};
  bool m_running {false};
  qint64 m_lastDecodeMs {0};
  int m_houndTxFreq {0};
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_TX_CYCLE_H
#define KOVA_MAINWINDOW_STATION_TX_CYCLE_H

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/tx_encode.h"
#include "mainwindow/station/tx_step.h"

// The transmit side of the 100 ms cycle tick as a state machine: the window
// reads its widgets and the program clock into Inputs, calls tick() and
// carries out the Actions in their order. Kept apart from the window so the
// keying decisions can be stepped through pinned times without a radio or
// sound card.
namespace tx_cycle
{
  struct Inputs
  {
    qint64 nowMs {0};          // program clock, ms since the epoch
    double clockOffset {0.0};  // program clock offset, s (written into ALL.TXT)
    QString mode {QStringLiteral("FT8")};
    QString modeTx {QStringLiteral("FT8")};
    double period {15.0};
    bool txFirst {false};
    bool txEnabled {false};
    bool tune {false};
    bool stopRequested {false};
    bool reencode {false};
    quint64 dialHz {0};
    int txHz {1500};
    int rxHz {1500};
    int xit {0};
    bool txFrequencyJumps {false};
    tx_step::SubBand subBand;
    int ntx {1};
    tx_step::TxFields fields;
    QString myCall;
    QString hisCall;
    bool houndMode {false};
    // A SuperFox Hound's DX call is no Fox the verification service
    // confirmed lately: the transmission to him must not start.
    bool superFoxNotHeard {false};
    int qsoStep {0};
    bool writeDebug {false};
    alltxt::TxRecord flags;  // the switch marks of the debug lines
    // The decode request outstanding, for the hang recovery.
    bool decoderBusy {false};
    qint64 decodeStartMs {0};
    // WSPR: the share of periods to transmit in (0 to 100), Tx Next pressed,
    // and the last period's decode finished.
    int wsprPercent {0};
    QString myGrid;
    int wsprDbm {37};
    bool wsprTxNext {false};
    bool wsprDecodeDone {true};
    // The window's plan for the period it was last asked to plan
    // (Actions::wsprPlanNext): whether the station transmits in it.
    bool wsprTxScheduled {false};
    // The CW identifier of the own call in keying elements (0: none), sent
    // after the first 73 to a station and every idIntervalMin minutes, in
    // the modes without seconds in their lines.
    int cwIdElements {0};
    bool idAfter73 {false};
    int idIntervalMin {0};
    QString lastLoggedCall;
    // What a transmission's start does beside sending: the Filter it may
    // switch off (switchFilterOff 0 never, 1 at the own sign-off, 2 at the
    // CQ after it; rrrOrShort: RRR or an MSK144 short message stands for
    // RR73, which then signs off nothing), Enable Tx ended after a 73 sent
    // by hand, and the message button marked.
    bool filterOn {false};
    int switchFilterOff {0};
    bool rrrOrShort {false};
    bool autoSeq {false};
    bool disableTxAfter73 {false};
    bool colourTxButtons {false};
  };

  struct GuardWarning
  {
    QString text;
    QString informative;
  };

  struct Actions
  {
    bool pttOn {false};                        // key the transmitter: a transmission starts
    bool stopTx {false};                       // end the transmission and release it
    QString haltReason;                        // haltTx(reason): Enable Tx goes off
    QString statusMessage;                     // status-bar notice, shown for 10 s
    bool disableTx {false};                    // a guard switched Enable Tx off
    bool tuneRefused {false};                  // the guard refused the tune: Tune goes off
    std::optional<GuardWarning> guardWarning;  // shown after the tick, once per frequency
    QStringList allTxtLines;                   // appended to ALL.TXT, in order
    QString lastTx;                            // "LastTx: " label text when a message was prepared
    bool newSecond {false};                    // the once-per-second jobs are due
    bool wsprTxNextTaken {false};              // Tx Next was used for this period
    // WSPR: plan the coming period now (its band and whether it transmits),
    // once a period, after the own transmission and the receive data.
    bool wsprPlanNext {false};
    // WSPR: a transmission has filled its period; the history records it.
    bool wsprTransmitted {false};
    // WSPR: the period's decision was taken at its start (a band hop's tune
    // before it is over).
    bool wsprPeriodDecided {false};
    bool decodeRecovered {false};   // a hung decode was given up: re-create ".lock"
    bool first73 {false};           // the transmission starting is the first 73 to the DX call
    bool retransmitted {false};     // a transmission under way took a changed message
    bool filterOff {false};         // the transmission starting switches the Filter off
    bool disableTxAfter73 {false};  // the 73 going out by hand ends Enable Tx
    // Mark the button of the message going out; a changed message's button
    // takes the mark from the one before.
    bool colourTxButton {false};
    bool resetTxButtons {false};
  };

  // The QSO step a transmission of message ntx stands for: Tx1 to Tx5 their
  // own, the CQ (Tx6) none; the generated and free texts leave it as it was.
  int qso_step_of(int ntx, int current);

  // Whether a transmission starting at that QSO step switches the Filter
  // off: the own 73, or RR73 where nothing stands for it, when the choice
  // is 1; the CQ that follows a contact when it is 2.
  bool filter_off_at_start(bool filterOn, int switchFilterOff, int qsoStep, bool rrrOrShort);

  // Called once just before a transmission would start, with a copy of the
  // tick's inputs; true when it changed the station and filled the copy
  // again (the transmission then goes by the copy).
  using TxStarting = std::function<bool(Inputs &)>;

  class Cycle
  {
  public:
    Actions tick(Inputs const &in, TxStarting const &txStarting = {});
    // The audio of the transmission keyed is about to start. A message
    // encoded for another mode or Tx mode than the inputs' (one switched
    // after the keying) is encoded again for theirs, as a re-encode of the
    // tick reports it; one that cannot be sent in it halts the
    // transmission, which the next tick releases.
    Actions audioStarting(Inputs const &in);

    bool transmitting() const { return m_transmitting; }
    bool txWanted() const { return m_txWanted; }
    bool txOk() const { return m_btxok; }
    int ptt() const { return m_iptt; }
    QString currentMessage() const { return m_currentMessage; }
    QString msgSent() const { return m_msgSent; }
    // Keying elements of the CW identifier to send after the message (the
    // first element of the shared identifier array).
    int cwElements() const { return m_cwElements; }

  private:
    // Prepares and encodes the message; false when the start is halted.
    bool prepare(Inputs const &in, Actions &a);
    // Whether the message just prepared sends the CW identifier after it.
    void chooseCwId(Inputs const &in, int second);
    // Whether the message just prepared is a 73 of the contact.
    bool sends73(Inputs const &in) const;
    // Encodes the message of a transmission under way again; false when it
    // cannot be sent.
    bool retransmit(Inputs const &in, Actions &a);
    // What ALL.TXT records of the message just prepared going out.
    alltxt::TxRecord txRecord(Inputs const &in) const;

    int m_iptt {0};
    int m_iptt0 {0};
    bool m_btxok {false};
    bool m_btxok0 {false};
    bool m_txWanted {false};
    bool m_transmitting {false};
    bool m_haltedThisWindow {false};
    quint64 m_onAirFreq0 {0};
    int m_lastSecond {-1};
    int m_wsprChoice {0};  // this WSPR period: -1 transmit, 1 receive, 0 undecided
    // The period the choice to transmit was made for: a transmission never
    // runs on into another one.
    qint64 m_wsprChoicePeriod {-1};
    int m_wsprMsgType {0};  // alternates the two forms of a compound call's message
    // The WSPR period (ms since the epoch / period length) the window last
    // planned; a plan made for another period is not used.
    qint64 m_wsprPlanned {-1};
    int m_cwElements {0};
    bool m_first73 {false};
    int m_lastCwIdSecond {0};
    QString m_currentMessage;
    QString m_lastMessage;
    int m_msgType {0};
    int m_lastMsgType {0};
    QString m_msgSent;
    // The mode and Tx mode of the last message encoded (empty for a tune).
    QString m_encodedMode;
    QString m_encodedModeTx;
  };
}

#endif

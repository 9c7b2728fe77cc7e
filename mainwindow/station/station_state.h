// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_STATION_STATE_H
#define KOVA_MAINWINDOW_STATION_STATION_STATE_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "rig/transceiver.h"

// The values several of the window's concerns read and write, kept once so
// that a control, the cycle tick and a companion program can never disagree
// about them. A value that a control shows or a concern follows has a change
// signal, which its setter emits only when the value changes, so a control
// that writes here and shows the signal back does not loop; the values read
// only where they are needed (the mode to transmit, the symbol length, the
// transmit period's index, the data to decode, the MSK144 period, the
// message tab, RRR, the replayed data, the save mode, the CQ word, the time
// of the last dial change, the contact's progress, the SWR halt, the
// push-to-talk the tick asked for, the DX grid from a 3-character call and
// its points, the time of the last contact logged, the sequencer's partner
// status and run, the sync's clock shift, SuperFox reception, the DX call
// entry's colour, the decoder's message number and activity, the pending
// return of Enable Tx, TCI audio, a hop or the program's own change of band
// under way (and the two together, programBandChange), the WSPR period's plan, the keying's activity, its message sent
// and own transmission's mark, Enable Tx off in a QSO, the late start, the
// Tx period forced, the wanted lists) have none.
//
// Who writes, who listens:
//   mode, modeTx, period  the settings at start-up and the mode menus; the
//                         tick sets modeTx and period for the period it
//                         starts. Read by the tick, the receive path, the
//                         decoder session and the companions' status.
//   dialFrequency         the rig's reported state. Read by the tick,
//                         logging, spots and the companions.
//   rigReport             the rig's last report (all zero before the
//                         first), kept where the rig's reports enter the
//                         window; rigReported tells of each one, with the
//                         report before it, also of one that repeats it. A
//                         failed rig is closed (rigClosed): its report is no
//                         longer on line, and the first of the next rig
//                         brings one on line again. The keying listens
//                         first, then the dial.
//   shownDial             the dial, from the rig's report, the window's
//                         dial and the wheel (band_change::shown_dial). The
//                         dial label shows it.
//   dialChangeSecs        the dial, as the rig's dial moves (its ALL.TXT
//                         header): the program clock's seconds. Read by the
//                         decoder session: the pane's separator names the
//                         band only once the dial has settled.
//   rxFrequency,          the Rx and Tx spin boxes (which show them back),
//   txFrequency           the waterfall's clicks, a companion's reply and
//                         the tick's follow-Rx. Read by the tick, keying,
//                         logging, spots and the companions.
//   txEnabled,            the Enable Tx and Tune buttons, the keying and its
//   transmitting, tuning  halts. Read by the tick and the companions.
//   keyed                 the keying: push-to-talk asked of the rig and not
//                         yet released, from the keying to the release
//                         after the transmission's audio. The dial listens:
//                         a band change it held back is carried out once
//                         the rig is released.
//   dxCall, dxGrid        the DX call and grid entries (which show them
//                         back) and the settings. Read by the tick, logging,
//                         the companions and the waterfall's markers.
//   selectedMessage       the message radio buttons of both tabs (which show
//                         it back) and the automation. The tick sends the
//                         message with this number.
//   message(n)            the transmit messages, numbered as Message: the
//                         message concern's bindings of the message fields
//                         (which show them back), the message generator,
//                         the sequencer, a companion's free text, the
//                         settings and the key for a new free text. Read by
//                         the tick (the message it sends), the sequencer,
//                         the reply and MSK144 short-message paths and the
//                         test signals.
//   chosenRow,            the message each tab shows chosen even while the
//   chosenQuick           other tab's is the selected one: the last of its
//                         own selected. Follow selectedMessage; read where
//                         a step keeps or moves the operator's choice.
//   txLock                the lock button and its menu action (which show
//                         it back) and the settings. Read by the audio
//                         frequencies, the sequencer, Hound reception and
//                         the JT9+JT65 submode.
//   autoSeq, autoTx       their buttons (which show them back), the
//                         settings, the mode and activity switches and the
//                         message editing. Read by the tick, the sequencer,
//                         logging, the companions and the buttons' looks.
//   report                the report spin box (which shows it back), a
//                         reply to a decode and the sequencer. Read by the
//                         messages, the companions and the status file.
//   txFirst               the TX period button (which shows it back), the
//                         keys, a reply to a decode, Wait and Call and the
//                         settings. Read by the tick, the messages, the
//                         sequencer, the companions, Hound operation and
//                         the clock's sync.
//   monitoring            the receive control as the receiver starts and
//                         pauses. Read by the tick, the dial, the settings'
//                         acceptance, MSK144 and the clock's sync.
//   symbolSamples,        the receive control for the mode's periods; the
//   dataAvailable         tick's symbol length and the decoder's "there is
//                         something to decode".
//   txPeriodIndex         the tick, for the period it transmits in; the
//                         receive path skips the background pass there.
//   msk144Period          the MSK144 period menu and the band's stored
//                         period. Read by the tick, the receive path, the
//                         dial, logging and the clock's colours.
//   lastLoggedCall        logging, cleared by a new own call and by a band
//                         change. Read by the tick, the decodes, the
//                         sequencer; the last-logged label follows it.
//   messageTab            the message tab last shown (0 or 1). Read by the
//                         messages, the sequencer, the companions and the
//                         look.
//   rrr                   the RRR boxes of both tabs and the settings. Read
//                         by the messages, the tick and the companions.
//   diskData              the receive path: the samples come from a
//                         recording being replayed, not from the sound
//                         card. Read by the tick, the decoder session,
//                         MSK144, the companions and the spots, which treat
//                         a replayed period apart from a live one.
//   skipTx1               the Skip Tx1 boxes of both tabs (which show it
//                         back), the settings, a contest's rules, Hound
//                         operation and a compound DX call. Read by the
//                         messages, the reply, the sequencer, keying and
//                         the decoder's request.
//   houndMode             the Hound action and button (which show it back)
//                         and the settings; the mode, a contest, a refused
//                         split and a band change end it. Hound operation
//                         listens; read by the messages, the reply, the
//                         sequencer, keying, logging, the decoder, the
//                         automation, band hopping and the companions.
//   autoSeqLevel          the look, from the call priority and its CQ
//                         search (-1 until it first has); the AutoSeq
//                         button shows it. Read by the transmit line of
//                         ALL.TXT.
//   txFrequencyMovable    keying: held while a transmission may not move in
//                         frequency. The Tx spin box shows it as its
//                         enabled state; read by the waterfall's clicks,
//                         the reply, the audio frequencies' buttons and the
//                         companions' Tx offset.
//   saveMode              the receive control, from the settings and the
//                         Save menu: 0 no recording kept, 1 the periods
//                         with a decode, 2 every period. Read by the receive
//                         path and MSK144 as they save a period's audio.
//   darkStyle             the look, from the settings at start-up, its menu
//                         action and an accepted settings dialog. Read by
//                         every concern that colours a control of its own;
//                         the look re-applies the window's sheets on its
//                         change.
//   qsoProgress           the automation: the sequencer's step, as a
//                         chosen message, a transmission and Halt Tx set
//                         it. Read by transmitting and by the look, which
//                         marks the quick-call button of the step.
//   swrHalted             keying: set when a high SWR halted the
//                         transmission, cleared at the next push-to-talk
//                         and when the power readings go off. The look
//                         keeps the SWR that halted in view while it is on.
//   pttRequested          keying: the tick has asked the rig for
//                         push-to-talk for a transmission (also before it
//                         is under way), until the tick ends it. Read by
//                         the mode switches, which halt a transmission
//                         under way when the activity changes.
//   dxGridFromCall3,      the DX grid entry's handling: whether the grid
//   dxGridPoints          shown was looked up in CALL3.TXT (cleared by any
//                         change of the grid) and the contest points of its
//                         distance. Read by logging, which logs no grid
//                         from CALL3.TXT, and by the sequencer.
//   lastLoggedMs          logging: when the last contact was logged (0 for
//                         none), moved into the past by a band change. Read
//                         by the sequencer.
//   partnerStatus,        the sequencer: the partner's status from its last
//   sequencerRanThisPeriod run and whether it ran in this period. Read by
//                         the decode road's per-decode decision.
//   syncShiftMs           the clock's sync: how far it moved the program
//                         clock since the last decode request. Read by the
//                         decoder session for the period's lag.
//   superFoxActive        Hound operation: SuperFox reception is in effect
//                         (Hound mode, the SuperFox action, FT8). Read by
//                         the reply, which leaves the Rx frequency on the
//                         Fox as it clears the DX station.
//   superFoxRxFreq        Hound operation: the receive frequency SuperFox
//                         reception holds while it is in effect (the Fox
//                         as last decoded, or the stored start). Read by
//                         the audio frequencies, which pin the Rx
//                         frequency to it.
//   dxCallEntryColour     the look, as the DX call entry's colour is set (a
//                         reply, a logged contact). Read where the
//                         messages are rebuilt and the colour is kept.
//   decoderTxMessage      the automation, as a message is chosen, and the
//                         keying, as a transmission starts and ends: the
//                         message number the decoder is told (0 for none).
//                         Read by the keying, the decoder's request and
//                         the reply.
//   txAgainPending        the automation: the return of Enable Tx after a
//                         settings change's pause waits, from its timer's
//                         start to its timeout or stop. Read by the keying.
//   tciAudio              the audio chain, from the settings: the rig's TCI
//                         connection carries the audio. Read by the keying.
//   decoderBusy,          the decoder session: the decoder works on a
//   decodeStartMs         period, and when its request went out (program
//                         clock, 0 for none). Read by the keying, which
//                         gives up a hung decode.
//   bandHopping           band hopping: its schedule runs, from the
//                         operator's start to its stop for any reason; its
//                         button shows it. Read by the dial, which stops it
//                         when the rig comes back on another band, and by
//                         Wait and Call, which does not run while it is on.
//   wsprHopping           WSPR band hopping on: its group box (which shows
//                         it back) and the settings. Read by the WSPR
//                         periods and the companions' WSPR uploads.
//   manualDecode          the Decode button (which shows it back): the
//                         operator asked for the period to be decoded
//                         again, until the decoder or a WSPR period's end
//                         releases it. Read by the decoder session, the
//                         sequencer and Wait and Call.
//   callMode              the automation, from its call-mode actions as
//                         their checks stand: 0 none, 1 first, 2 middle,
//                         3 end of the period. Read by the decoder's
//                         request, the sequencer, the look and the mode
//                         control's priority search.
//   hopInProgress         band hopping, while a hop moves the station.
//   programQsy            the band control: the program itself changes band
//                         or frequency now (a settings change, a hold of
//                         the dial). Both read by the keying, whose Halt Tx
//                         does not stop hopping then, and, as
//                         programBandChange, by the dial and the receive
//                         path: a move of either is not the operator's.
//   wsprTxScheduled,      the WSPR control, as it plans the coming period:
//   wsprTunePeriod        whether it transmits, and whether a hop's tune
//                         runs until it begins (cleared as the keying ends
//                         it). Read by the keying.
//   txActive              keying: its transmit machine permits transmitting
//                         this period or has asked for push-to-talk, as each
//                         tick and each start of the audio leave it. Read by
//                         the sequencer.
//   msgSent               keying: the message its transmit machine last
//                         sent, as each tick and each start of the audio
//                         leave it. Read by the decoder's request.
//   txRecently,           keying: its own transmission's mark, set ten
//   lastTxMarkMs          seconds into a period sent, cleared two minutes
//                         later (program clock). Read by the decode request.
//   txOffDuringDxQso      keying: Enable Tx went off while the message sent
//                         was to the DX call; cleared by Enable Tx on and
//                         once a decode request has used it. Read by the
//                         decoder's request.
//   lateStartDs           the receive control: how late in its period the
//                         receiver started, in tenths of a second. Read by
//                         the decoder's request.
//   txPeriodForced        the mode control, while it sets the Tx period
//                         itself. Read by the reply.
//   wantedList(n)         the wanted fields, as each one's text is taken:
//                         the lists of wanted calls, countries, prefixes
//                         and grids. Read by the decode road, which marks
//                         the decodes by them.
//   The automation's and the keying's options, as their menu ticks show them:
//   singleShot, txFrequencyJumps, autoFilter, callPriorityAndSearchCq,
//   reportMessagePriority, maxDistance, callWorkedB4, answerWorkedB4,
//   callHigherNewCall, callsignToClipboard, filterOn
//                         Single shot QSO, the Hound's Tx frequency jumps,
//                         the automatic filter, call priority with the CQ
//                         search, report priority, the longest distance,
//                         calling and answering stations worked before,
//                         calling above new calls, the call picked to the
//                         clipboard and the Filter on: each its menu action
//                         (the Filter its button), which shows it back; the
//                         stored settings tick them, Hound operation the
//                         frequency jumps and the receive control the
//                         Filter. Read by the sequencer's runs, the keying's
//                         tick, the look (the AutoSeq button and level) and
//                         the decoder's request.
//   shownBand             the dial, as its band combo shows the band (the
//                         out-of-band mark outside any). Read by the keying,
//                         which keeps the output power per band; it has no
//                         change signal, as nothing follows its changes.
//   wsprPowerDbm          the WSPR power combo (which shows it back): the
//                         power chosen, in dBm. Read by the keying, which
//                         puts it in the WSPR message.
//
// The decode road's and the companions' options, as their controls show them.
//   syncArmed             the Sync button (the station sync, its owner,
//                         clears it as the clock moves): the band average
//                         is asked of the next FT8 request.
//   swlMode,              the SWL button and the FT8 early start action:
//   ft8EarlyStart         read by the decode lag's label.
//   bypassRxFilters,      the decode road's menu options (Misc): the text
//   bypassAllFilters,     filters bypassed on the Rx frequency or
//   myCallRxfWindow,      everywhere, lines with the own or a wanted call
//   wantedCallRxfWindow,  to the Rx frequency pane, the window raised on a
//   mainWindowPopup       beep. Read by the decode road.
//   verifyFoxOnline       the Fox verification action: read by the decode
//                         road and the companions' verifier.
//   candidateThinning,    the candidate list and DT centre spin boxes (the
//   dtCenter              mode control's): read by the decode request.
//   noOwnCallWspr,        the WSPR controls: spots naming the own call
//   uploadWsprSpots,      left out, the spots uploaded, the power (the
//   txPowerText,          combo box's text, "37 dBm  5 W") and the Tx
//   txPercent             percentage. Read by the companions' WSPR spots
//                         and uploads and the look.
//   spotText              the spot comment entry: read by Hound mode, whose
//                         "#H" comment its label follows.
//
// Besides the values, one event: modeSwitched, which ModeControl sends once a
// switch of the mode has put the mode, its transmit submode and its period
// in place, also when the switch applies the mode in force again (the rig
// came on line, the settings were accepted). The concerns that set
// themselves up for a mode listen to it rather than to modeChanged, which a
// switch sends half way and a switch to the same mode not at all. A
// restored switch applies the mode as stored (at start) or again (the rig
// came back): the operator's own choices that a chosen mode may change,
// AutoSeq among them, stay.
class StationState : public QObject
{
  Q_OBJECT

public:
  // The numbers of the selectable transmit messages: Tx1 to Tx6 on the
  // first tab, the generated message and the free text on the second.
  enum Message
  {
    FirstMessage = 1,
    GeneratedMessage = 7,
    FreeTextMessage = 8
  };

  explicit StationState(QObject *parent = nullptr);

  QString mode() const { return m_mode; }
  QString modeTx() const { return m_modeTx; }
  double period() const { return m_period; }                 // seconds
  quint64 dialFrequency() const { return m_dialFrequency; }  // Hz
  Transceiver::TransceiverState const &rigReport() const { return m_rigReport; }
  quint64 shownDial() const { return m_shownDial; }  // Hz
  qint64 dialChangeSecs() const { return m_dialChangeSecs; }
  int rxFrequency() const { return m_rxFrequency; }  // audio Hz
  int txFrequency() const { return m_txFrequency; }  // audio Hz
  bool txEnabled() const { return m_txEnabled; }
  bool transmitting() const { return m_transmitting; }
  bool tuning() const { return m_tuning; }
  bool keyed() const { return m_keyed; }
  QString dxCall() const { return m_dxCall; }
  QString dxGrid() const { return m_dxGrid; }
  int selectedMessage() const { return m_selectedMessage; }
  bool txLock() const { return m_txLock; }
  bool autoSeq() const { return m_autoSeq; }
  bool autoTx() const { return m_autoTx; }
  int report() const { return m_report; }  // dB
  bool txFirst() const { return m_txFirst; }
  bool monitoring() const { return m_monitoring; }
  int symbolSamples() const { return m_symbolSamples; }
  int txPeriodIndex() const { return m_txPeriodIndex; }
  bool dataAvailable() const { return m_dataAvailable; }
  int msk144Period() const { return m_msk144Period; }  // seconds
  QString lastLoggedCall() const { return m_lastLoggedCall; }
  int messageTab() const { return m_messageTab; }
  bool rrr() const { return m_rrr; }
  bool diskData() const { return m_diskData; }
  int saveMode() const { return m_saveMode; }
  bool darkStyle() const { return m_darkStyle; }
  bool skipTx1() const { return m_skipTx1; }
  bool houndMode() const { return m_houndMode; }
  int autoSeqLevel() const { return m_autoSeqLevel; }
  bool txFrequencyMovable() const { return m_txFrequencyMovable; }
  int qsoProgress() const { return m_qsoProgress; }
  bool swrHalted() const { return m_swrHalted; }
  bool pttRequested() const { return m_pttRequested; }
  bool dxGridFromCall3() const { return m_dxGridFromCall3; }
  int dxGridPoints() const { return m_dxGridPoints; }
  qint64 lastLoggedMs() const { return m_lastLoggedMs; }  // program clock, 0 for none
  int partnerStatus() const { return m_partnerStatus; }
  bool sequencerRanThisPeriod() const { return m_sequencerRanThisPeriod; }
  qint64 syncShiftMs() const { return m_syncShiftMs; }
  bool superFoxActive() const { return m_superFoxActive; }
  int superFoxRxFreq() const { return m_superFoxRxFreq; }
  QString dxCallEntryColour() const { return m_dxCallEntryColour; }
  int decoderTxMessage() const { return m_decoderTxMessage; }
  bool txAgainPending() const { return m_txAgainPending; }
  bool tciAudio() const { return m_tciAudio; }
  bool decoderBusy() const { return m_decoderBusy; }
  qint64 decodeStartMs() const { return m_decodeStartMs; }  // program clock, 0 for none
  bool bandHopping() const { return m_bandHopping; }
  bool wsprHopping() const { return m_wsprHopping; }
  bool manualDecode() const { return m_manualDecode; }
  int callMode() const { return m_callMode; }
  bool hopInProgress() const { return m_hopInProgress; }
  bool programQsy() const { return m_programQsy; }
  // A hop or the program's own change of band or dial under way.
  bool programBandChange() const { return m_hopInProgress || m_programQsy; }
  bool wsprTxScheduled() const { return m_wsprTxScheduled; }
  bool wsprTunePeriod() const { return m_wsprTunePeriod; }
  bool txActive() const { return m_txActive; }
  QString msgSent() const { return m_msgSent; }
  bool txRecently() const { return m_txRecently; }
  qint64 lastTxMarkMs() const { return m_lastTxMarkMs; }  // program clock
  bool txOffDuringDxQso() const { return m_txOffDuringDxQso; }
  int lateStartDs() const { return m_lateStartDs; }  // tenths of a second
  bool txPeriodForced() const { return m_txPeriodForced; }
  // The decode road's and the companions' options, as their controls show them.
  bool syncArmed() const { return m_syncArmed; }
  bool swlMode() const { return m_swlMode; }
  bool bypassRxFilters() const { return m_bypassRxFilters; }
  bool bypassAllFilters() const { return m_bypassAllFilters; }
  bool myCallRxfWindow() const { return m_myCallRxfWindow; }
  bool wantedCallRxfWindow() const { return m_wantedCallRxfWindow; }
  bool mainWindowPopup() const { return m_mainWindowPopup; }
  bool verifyFoxOnline() const { return m_verifyFoxOnline; }
  bool ft8EarlyStart() const { return m_ft8EarlyStart; }
  int candidateThinning() const { return m_candidateThinning; }  // percent
  double dtCenter() const { return m_dtCenter; }                 // seconds
  bool noOwnCallWspr() const { return m_noOwnCallWspr; }
  bool uploadWsprSpots() const { return m_uploadWsprSpots; }
  QString txPowerText() const { return m_txPowerText; }
  int txPercent() const { return m_txPercent; }
  QString spotText() const { return m_spotText; }
  // The automation's and the keying's options, as their menu ticks show them.
  bool singleShot() const { return m_singleShot; }
  bool txFrequencyJumps() const { return m_txFrequencyJumps; }
  bool autoFilter() const { return m_autoFilter; }
  bool callPriorityAndSearchCq() const { return m_callPriorityAndSearchCq; }
  bool reportMessagePriority() const { return m_reportMessagePriority; }
  bool maxDistance() const { return m_maxDistance; }
  bool callWorkedB4() const { return m_callWorkedB4; }
  bool answerWorkedB4() const { return m_answerWorkedB4; }
  bool callHigherNewCall() const { return m_callHigherNewCall; }
  bool callsignToClipboard() const { return m_callsignToClipboard; }
  bool filterOn() const { return m_filterOn; }
  QString shownBand() const { return m_shownBand; }
  int wsprPowerDbm() const { return m_wsprPowerDbm; }

  void setMode(QString const &mode);
  void setModeTx(QString const &mode);
  void setPeriod(double seconds);
  void setDialFrequency(quint64 hz);
  void setRigReport(Transceiver::TransceiverState const &report);
  void rigClosed();
  void setShownDial(quint64 hz);
  void setDialChangeSecs(qint64 secs);
  void setRxFrequency(int hz);
  void setTxFrequency(int hz);
  void setTxEnabled(bool on);
  void setTransmitting(bool on);
  void setTuning(bool on);
  void setKeyed(bool on);
  void setDxCall(QString const &call);
  void setDxGrid(QString const &grid);
  // A number outside 1 to 8 names no message and is refused: the tick would
  // otherwise send nothing while a control still shows a message selected.
  bool setSelectedMessage(int number);
  void setTxLock(bool on);
  void setAutoSeq(bool on);
  void setAutoTx(bool on);
  void setReport(int db);
  void setTxFirst(bool first);
  void setMonitoring(bool on);
  void setSymbolSamples(int samples);
  void setTxPeriodIndex(int index);
  void setDataAvailable(bool on);
  void setMsk144Period(int seconds);
  void setLastLoggedCall(QString const &call);
  void setMessageTab(int tab);
  void setRrr(bool on);
  void setDiskData(bool on);
  void setSaveMode(int mode);
  void setDarkStyle(bool on);
  void setSkipTx1(bool on);
  void setHoundMode(bool on);
  void setAutoSeqLevel(int level);
  void setTxFrequencyMovable(bool on);
  void setQsoProgress(int step);
  void setSwrHalted(bool on);
  void setPttRequested(bool on);
  void setDxGridFromCall3(bool on);
  void setDxGridPoints(int points);
  void setLastLoggedMs(qint64 ms);
  void setPartnerStatus(int status);
  void setSequencerRanThisPeriod(bool ran);
  void setSyncShiftMs(qint64 ms);
  void setSuperFoxActive(bool on);
  void setSuperFoxRxFreq(int hz);
  void setDxCallEntryColour(QString const &colour);
  void setDecoderTxMessage(int n);
  void setTxAgainPending(bool on);
  void setTciAudio(bool on);
  void setDecoderBusy(bool on);
  void setDecodeStartMs(qint64 ms);
  void setBandHopping(bool on);
  void setWsprHopping(bool on);
  void setManualDecode(bool on);
  void setCallMode(int mode);
  void setHopInProgress(bool on);
  void setProgramQsy(bool on);
  void setWsprTxScheduled(bool on);
  void setWsprTunePeriod(bool on);
  void setTxActive(bool on);
  void setMsgSent(QString const &message);
  void setTxRecently(bool on);
  void setLastTxMarkMs(qint64 ms);
  void setTxOffDuringDxQso(bool on);
  void setLateStartDs(int ds);
  void setTxPeriodForced(bool on);
  // The decode road's and the companions' options, as their controls show them.
  void setSyncArmed(bool on);
  void setSwlMode(bool on);
  void setBypassRxFilters(bool on);
  void setBypassAllFilters(bool on);
  void setMyCallRxfWindow(bool on);
  void setWantedCallRxfWindow(bool on);
  void setMainWindowPopup(bool on);
  void setVerifyFoxOnline(bool on);
  void setFt8EarlyStart(bool on);
  void setCandidateThinning(int percent);
  void setDtCenter(double seconds);
  void setNoOwnCallWspr(bool on);
  void setUploadWsprSpots(bool on);
  void setTxPowerText(QString const &text);
  void setTxPercent(int percent);
  void setSpotText(QString const &text);
  // The automation's and the keying's options, as their menu ticks show them.
  void setSingleShot(bool on);
  void setTxFrequencyJumps(bool on);
  void setAutoFilter(bool on);
  void setCallPriorityAndSearchCq(bool on);
  void setReportMessagePriority(bool on);
  void setMaxDistance(bool on);
  void setCallWorkedB4(bool on);
  void setAnswerWorkedB4(bool on);
  void setCallHigherNewCall(bool on);
  void setCallsignToClipboard(bool on);
  void setFilterOn(bool on);
  void setShownBand(QString const &band);
  void setWsprPowerDbm(int dbm);

  // The transmit messages, numbered as Message (1 to 8). A number outside
  // them holds no text and is refused.
  QString message(int number) const;
  bool setMessage(int number, QString const &text);
  // Tx1 to Tx6 on the first tab; the generated message or the free text on
  // the second.
  int chosenRow() const { return m_chosenRow; }
  int chosenQuick() const { return m_chosenQuick; }

  // The wanted lists, numbered as WantedList. A number outside them holds
  // no list and is refused.
  enum WantedList
  {
    WantedCalls,
    WantedCountries,
    WantedPrefixes,
    WantedGrids,
    WantedLists
  };
  QStringList wantedList(int number) const;
  bool setWantedList(int number, QStringList const &entries);

  // The word of the CQ message ("CQ DX ..."), empty for a plain CQ.
  QString cqWord() const { return m_cqWord; }
  void setCqWord(QString const &word);

  // The switch of the mode is complete: sends modeSwitched.
  void completeModeSwitch(bool restored);

signals:
  void modeChanged(QString const &mode);
  void periodChanged(double seconds);
  void dialFrequencyChanged(quint64 hz);
  void rigReported(Transceiver::TransceiverState const &report,
                   Transceiver::TransceiverState const &before);
  void shownDialChanged(quint64 hz);
  void rxFrequencyChanged(int hz);
  void txFrequencyChanged(int hz);
  void txEnabledChanged(bool on);
  void transmittingChanged(bool on);
  void tuningChanged(bool on);
  void keyedChanged(bool on);
  void dxCallChanged(QString const &call);
  void dxGridChanged(QString const &grid);
  void selectedMessageChanged(int number);
  void messageChanged(int number, QString const &text);
  void txLockChanged(bool on);
  void autoSeqChanged(bool on);
  void autoTxChanged(bool on);
  void reportChanged(int db);
  void txFirstChanged(bool first);
  void monitoringChanged(bool on);
  void lastLoggedCallChanged(QString const &call);
  void darkStyleChanged(bool on);
  void skipTx1Changed(bool on);
  void houndModeChanged(bool on);
  void autoSeqLevelChanged(int level);
  void txFrequencyMovableChanged(bool on);
  void bandHoppingChanged(bool on);
  void wsprHoppingChanged(bool on);
  void manualDecodeChanged(bool on);
  void callModeChanged(int mode);
  // Every switch of the mode, to another or to the same: the mode's values
  // are in place.
  void modeSwitched(QString const &mode, bool restored);
  // The decode road's and the companions' options, as their controls show them.
  void syncArmedChanged(bool on);
  void swlModeChanged(bool on);
  void bypassRxFiltersChanged(bool on);
  void bypassAllFiltersChanged(bool on);
  void myCallRxfWindowChanged(bool on);
  void wantedCallRxfWindowChanged(bool on);
  void mainWindowPopupChanged(bool on);
  void verifyFoxOnlineChanged(bool on);
  void ft8EarlyStartChanged(bool on);
  void candidateThinningChanged(int percent);
  void dtCenterChanged(double seconds);
  void noOwnCallWsprChanged(bool on);
  void uploadWsprSpotsChanged(bool on);
  void txPowerTextChanged(QString const &text);
  void txPercentChanged(int percent);
  void spotTextChanged(QString const &text);
  // The automation's and the keying's options, as their menu ticks show them.
  void singleShotChanged(bool on);
  void txFrequencyJumpsChanged(bool on);
  void autoFilterChanged(bool on);
  void callPriorityAndSearchCqChanged(bool on);
  void reportMessagePriorityChanged(bool on);
  void maxDistanceChanged(bool on);
  void callWorkedB4Changed(bool on);
  void answerWorkedB4Changed(bool on);
  void callHigherNewCallChanged(bool on);
  void callsignToClipboardChanged(bool on);
  void filterOnChanged(bool on);
  void wsprPowerDbmChanged(int dbm);

private:
  QString m_mode {QStringLiteral("FT8")};
  QString m_modeTx {QStringLiteral("FT8")};
  double m_period {15.0};
  quint64 m_dialFrequency {0};
  Transceiver::TransceiverState m_rigReport;
  quint64 m_shownDial {0};
  qint64 m_dialChangeSecs {0};
  int m_rxFrequency {1500};
  int m_txFrequency {1500};
  bool m_txEnabled {false};
  bool m_transmitting {false};
  bool m_tuning {false};
  bool m_keyed {false};
  QString m_dxCall;
  QString m_dxGrid;
  int m_selectedMessage {1};
  QString m_messages[FreeTextMessage];
  int m_chosenRow {1};
  int m_chosenQuick {GeneratedMessage};
  bool m_txLock {false};
  bool m_autoSeq {false};
  bool m_autoTx {false};
  int m_report {-15};
  bool m_txFirst {true};
  bool m_monitoring {false};
  int m_symbolSamples {6912};
  int m_txPeriodIndex {-1};
  bool m_dataAvailable {false};
  int m_msk144Period {15};
  QString m_lastLoggedCall;
  int m_messageTab {0};
  bool m_rrr {false};
  bool m_diskData {false};
  int m_saveMode {0};
  bool m_darkStyle {false};
  bool m_skipTx1 {false};
  bool m_houndMode {false};
  int m_autoSeqLevel {-1};
  bool m_txFrequencyMovable {true};
  int m_qsoProgress {0};
  bool m_swrHalted {false};
  bool m_pttRequested {false};
  bool m_dxGridFromCall3 {false};
  int m_dxGridPoints {0};
  qint64 m_lastLoggedMs {0};
  int m_partnerStatus {0};
  bool m_sequencerRanThisPeriod {false};
  qint64 m_syncShiftMs {0};
  bool m_superFoxActive {false};
  int m_superFoxRxFreq {750};
  QString m_dxCallEntryColour;
  QString m_cqWord;
  int m_decoderTxMessage {0};
  bool m_txAgainPending {false};
  bool m_tciAudio {false};
  bool m_decoderBusy {false};
  qint64 m_decodeStartMs {0};
  bool m_bandHopping {false};
  bool m_wsprHopping {false};
  bool m_manualDecode {false};
  int m_callMode {0};
  bool m_hopInProgress {false};
  bool m_programQsy {false};
  bool m_wsprTxScheduled {false};
  bool m_wsprTunePeriod {false};
  bool m_txActive {false};
  QString m_msgSent;
  bool m_txRecently {false};
  qint64 m_lastTxMarkMs {0};
  bool m_txOffDuringDxQso {false};
  int m_lateStartDs {0};
  bool m_txPeriodForced {false};
  QStringList m_wantedLists[WantedLists];
  // The decode road's and the companions' options, as their controls show them.
  // As the form shows them before the settings are read.
  bool m_syncArmed {false};
  bool m_swlMode {false};
  bool m_bypassRxFilters {false};
  bool m_bypassAllFilters {false};
  bool m_myCallRxfWindow {true};
  bool m_wantedCallRxfWindow {false};
  bool m_mainWindowPopup {false};
  bool m_verifyFoxOnline {true};
  bool m_ft8EarlyStart {false};
  int m_candidateThinning {100};
  double m_dtCenter {0.0};
  bool m_noOwnCallWspr {false};
  bool m_uploadWsprSpots {false};
  QString m_txPowerText;
  int m_txPercent {0};
  QString m_spotText;
  // The automation's and the keying's options, as their menu ticks show them.
  bool m_singleShot {false};
  bool m_txFrequencyJumps {false};
  bool m_autoFilter {false};
  bool m_callPriorityAndSearchCq {false};
  bool m_reportMessagePriority {false};
  bool m_maxDistance {false};
  bool m_callWorkedB4 {false};
  bool m_answerWorkedB4 {false};
  bool m_callHigherNewCall {false};
  bool m_callsignToClipboard {false};
  bool m_filterOn {false};
  QString m_shownBand;
  int m_wsprPowerDbm {37};
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_TRANSMIT_CONTROL_H
#define KOVA_MAINWINDOW_CYCLE_TRANSMIT_CONTROL_H

#include <memory>
#include <optional>
#include <utility>

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "audio/audiodevice.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/station/tx_cycle.h"
#include "mainwindow/station/tx_keying.h"
#include "mainwindow/station/tx_watchdog.h"
#include "rig/transceiver.h"

class AllTxtLines;
class Configuration;
class DisplayText;
class KOVADateTime;
class Modulator;
class QAbstractButton;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class SignalMeter;
class SoundOutput;
class StationState;

// Transmitting on the window: keying (push-to-talk asked of the rig, the
// modulator started once the rig reports it keyed, the audio stopped and
// push-to-talk released after it), Halt Tx, Enable Tx, Tune and the radio's
// antenna tuner, the transmit watchdog, the split and XIT frequencies, the
// rig's reports, and the 100 ms tick's transmit machine. Every step runs on
// the window's thread; the modulator and the sound output live in the audio
// thread and are reached through queued signals.
//
// Owns: the tick's transmit machine (m_txCycle) and the requests it reads
// (m_stopTxRequested, m_reencodeTx); the keying timers m_ptt1Timer,
// m_txStopTimer, m_tuneTimer, m_tuneHaltTimer and m_atuTuneClock; the rig's
// failures (m_rigOk, m_rigFailedOnce, m_heldFailure, m_mayBeKeyed,
// m_failureShown, m_swrBoxOpen); the SWR halt is StationState's (swrHalted),
// set and cleared here;
// the wait for the rig's answer to push-to-talk (m_pttAnswerTimer,
// m_pttAwaited, m_pttAwaitedOn, m_pttWaitShown); the keying flags
// (m_tx_when_ready, m_haltByProgram, m_tuneLastChecked, m_modulatorIdle,
// m_resumeMonitorAfterTx, m_transmitAudioWired); the power slider's memory
// (m_pwrKnown, m_storePwr, m_savedTxPower); the split (m_XIT, m_txDialFreq,
// m_myPrefix); m_toneSpacing; the watchdog (m_watchdog, m_txEndSec) and its minute clock (m_minuteTimer);
// Enable Tx ended after a 73 sent by hand (m_enableTxOffTimer). The own
// transmission's mark, the contact Enable Tx off left, the machine's
// activity and its message sent are StationState's (txRecently,
// lastTxMarkMs, txOffDuringDxQso, txActive, msgSent), written here.
//
// Owns the widgets of its View that it wires: Enable Tx, Halt Tx, Tune and
// the power slider (it handles their clicks), the Tx mode button, Tx Next,
// the Tx% box and the signal meter. Greys while sending RxFreqSpinBox,
// pbR2T, pbT2R, pbTxLock and menuMode (their values are StationState's) and
// holds StationState's Tx frequency still, which the Tx spin box shows;
// writes its own lines to the decoded pane. Of
// StationState the mode,
// Tx mode, period (written by applyModePeriod), dial, Rx and Tx frequencies
// (a change of Tx reaches the modulator), Tx enabled, transmitting, keyed (written), tuning,
// AutoSeq and its level, Auto Tx, Skip Tx1, Hound mode, the Tx lock,
// whether the Tx frequency may move (written), the sequencer's step
// (written), the push-to-talk asked (written), DX call and the selected
// message, the
// transmit period's index (written), monitoring, the symbol length, the
// Tx-first and RRR choices, the MSK144 period, the call logged last, TCI
// audio, the decoder's activity, the pending return of Enable Tx, a hop or
// the program's own change of band under way, the WSPR period's plan, the
// band the dial shows, the WSPR power and the Hound's frequency-jumps and
// single-shot options (read), the message number the decoder is told (written), the rig's reports (listened to); the window's common settings (the power memories, the filter
// options, the 160 m crossband); the
// settings and the rig through Configuration; the modulator and the sound
// output through its signals; the program clock; the shared CW identifier
// (icw).
//
// Writes ALL.TXT through AllTxtLines.
//
// Asks by its signals, which the window wires: the receiver paused and
// resumed for a transmission; the companions' status; the automation's Wait
// and Call, Enable Tx face and its return after a settings change's pause
// dropped; the sequencer's step at a transmission's start and the message it shows sent; band hopping stopped by Enable Tx,
// Halt Tx and Tune; the receive path's late start and Filter; the decoder
// session's recovery from a hung decode and the partner Halt Tx drops from
// its history; the settings dialog a rig failure offers; WSPR's history,
// its hop's tune period and the next period's plan; the replay's next file;
// the waterfall's WSPR mark and Tx submode; the spot line at a new submode;
// the look's status bar fields (the Tx status and its colour, the last Tx,
// the watchdog, the period's progress) and the message buttons' marks.
// What it must know of them it asks by its question signals, each answered
// through its reference arguments where it is emitted; one nobody answers
// leaves the answer as given (the peer is not there).
class TransmitControl : public QObject
{
  Q_OBJECT

public:
  // The widgets transmitting owns, and those it reads or greys.
  struct View
  {
    QPushButton *enableTxButton;
    QPushButton *stopTxButton;
    QPushButton *tuneButton;
    QSlider *outAttenuation;
    QPushButton *pbTxMode;
    QPushButton *pbTxNext;
    QSpinBox *sbTxPercent;
    SignalMeter *signal_meter_widget;
    DisplayText *decodedTextBrowser;
    // Greyed while sending.
    QSpinBox *RxFreqSpinBox;
    QPushButton *pbR2T;
    QPushButton *pbT2R;
    QPushButton *pbTxLock;
    QMenu *menuMode;
  };

  TransmitControl(View const &view, QMainWindow &window, StationState &state, Configuration &config,
                  KOVADateTime &clock, QDir const &dataDir, Modulator *modulator,
                  SoundOutput *soundOutput, window_settings::Common &common, AllTxtLines &allTxt);
  ~TransmitControl() override;

  // The own call keyed into the shared CW identifier (icw), once for each
  // call the settings give.
  void setCwIdCall(QString const &call);
  // The 100 ms tick's transmit side; true when a new second began.
  bool tick();
  void startTx2();
  void stopTx();
  void stopTx2();
  void transmit(double dBSNR);
  void transmitDisplay(bool transmitting);
  void haltTx(QString const &reason);
  void haltTxTuneTimer();
  void escapeHalt();
  void writeHaltTxEvent(QString const &reason, bool transmitting);
  void on_enableTxButton_clicked(bool checked);
  void enableTx_mode(bool on);
  void enableTxButton_off();
  void on_stopTxButton_clicked();
  void on_tuneButton_clicked(bool checked);
  // Enable Tx, Halt Tx and Tune as their buttons work them: switching one on
  // (Halt Tx: pressing it outside a hop of the program's own) also ends band
  // hopping.
  // Enable Tx switched on or off as a press of its button switches it (the
  // radio's antenna tuner hold included), also at another concern's word;
  // the button shows the state.
  void enableTxClicked(bool checked);
  void stopTxClicked();
  // Tune on or off, as its button does, also at another concern's word; the
  // button shows the state.
  void tuneClicked(bool checked);
  void on_outAttenuation_valueChanged(int value);
  // The slider takes the level saved at the last exit, when it still stands
  // where the form put it and has no level of this run yet; either way its
  // level counts as known from then on.
  void takeSavedTxPower();
  // The slider's level of this run, once known, else none.
  std::optional<int> txPowerKnown() const;
  // With the power memory on and not tuning: the level remembered for the
  // band in the current mode moves the slider, or the slider's known level
  // is remembered for them.
  void bandTxPower(QString const &band);
  void atuTune();
  void stop_tuning();
  void applyModePeriod();

  void txwatchdog(bool triggered);
  void update_watchdog_label();
  void on_the_minute();
  // The watchdog's minute clock: its first minute ends in ms, on the
  // minute of the wall clock; it keeps to the minute from then on.
  void startMinuteTimer(int ms);
  bool watchdogTripped() const { return m_watchdog.tripped; }
  // The operator aids restart the watchdog when they switch Enable Tx on.
  void resetWatchdog();
  // The message the tick would send now, and whether a changed one waits
  // to be re-encoded.
  QString txMessageNow() const;
  bool reencodePending() const { return m_reencodeTx; }
  // A message chosen while sending replaces the one on the air at the next
  // tick.
  void reencodeIfTransmitting();
  // Enable Tx went off while the message on the air was to the DX call: the
  // contact is still his, though nothing is sent. Cleared by Enable Tx on
  // and by the decode request that reads it.
  bool txOffDuringDxQso() const;
  void clearTxOffDuringDxQso();
  // The tick has asked the rig for push-to-talk (also before the
  // transmission itself is under way).
  bool pttRequested() const { return m_txCycle && m_txCycle->ptt() == 1; }
  // Push-to-talk asked of the rig and not yet released: from the keying
  // to the release after the transmission's audio (StationState's keyed).
  bool pttKeyed() const;
  // No step of a transmission waits for its time (the audio start, the
  // release, the end of a tune, Enable Tx's end after a 73 or its return
  // after a settings change's pause) and the rig has answered the last
  // push-to-talk command: what the rig reports now stays.
  bool keyingSettled() const;

  void handle_transceiver_failure(QString const &reason);
  void swrHalt(unsigned swr);
  void setRig();
  void setXIT(int txFreq, quint64 dial = 0);
  // The split offset of the transmit audio frequency (Hz).
  int xit() const { return m_XIT; }
  // The modulator takes the transmit audio frequency again (after the
  // audio came back from the TCI radio).
  void sendTransmitFrequency();
  // The transmit audio frequency (Hz) moved: less the XIT offset, to the
  // TCI radio's modulator with TCI audio, else to the sound card's.
  void sendTxAudioFrequency(int hz);
  // WSPR's Tx% box shows a share of periods that will not be sent while
  // Enable Tx is off (again after a change of style).
  void showTxPercentState();
  // A new mode sends with its own tone spacing, not with one a JT9 or T10
  // transmission left behind.
  void resetToneSpacing() { m_toneSpacing = 0.0; }
  // The JT9+JT65 transmit submode button.
  void on_pbTxMode_clicked();
  // The Tx mode of JT9+JT65 the sequencer chose for a new partner.
  void chooseTxMode(QString const &mode);
  void rigOpen();
  void rigFailure(QString const &reason, QString const &details);
  void transceiverModulatorStop(bool quick);
  // Transmission is allowed in this period, or push-to-talk is on.
  bool txActive() const;
  // The rig's last report (all zero before the first), StationState's.
  Transceiver::TransceiverState const &rigState() const;

signals:
  // To the modulator and the sound output in the audio thread.
  void sendMessage(unsigned symbolsLength, double framesPerSymbol, double frequency,
                   double toneSpacing, SoundOutput *stream, AudioDevice::Channel channel,
                   bool synchronize, double dBSNR, double TRperiod);
  void transmitFrequency(double frequency);
  void tune(bool on);
  void outAttenuationChanged(double dB);
  void endTransmitMessage(bool quick);

  // The receiver is paused for a transmission (false) and resumes after it.
  void monitorToSwitch(bool on);
  // The companions' Status is to be sent again.
  void statusToUpdate();
  // The Tx submode button was pressed: the companions' status file and the
  // spot line carry the new submode.
  void txSubmodeFlipped();
  // The waterfall shows this Tx submode.
  void txSubmodeShown(QString const &mode);
  // The waterfall marks a period this station sent in WSPR.
  void wsprPeriodSent();
  // WSPR: a line of WSPR_history.txt (count -1 for a transmission); the
  // hop's tune period is over; the next period is to be planned.
  void wsprHistoryToWrite(quint64 dial, int count);
  void wsprTunePeriodEnded();
  void wsprPlanDue();
  // The tick's place for the replay's next file, when a decode asked for it.
  void replayNextMayOpen();
  // The status bar: the Tx status colour set, and shown (the period bar
  // restyled with it) when it changes; the Tx status text; the last Tx; the
  // watchdog's text (its field hidden while empty); the period's progress
  // in seconds.
  void txStatusColourToSet(QString const &colour);
  void txStatusColourShown(QString const &colour);
  void txStatusShown(QString const &text);
  void lastTxShown(QString const &text);
  void watchdogShown(QString const &text);
  void periodProgressShown(int seconds);
  // The button of the message going out is marked; a changed message's
  // button takes the mark over (moved).
  void txMessageButtonToMark(bool moved);
  // Enable Tx is switched on or off (and was on or not before): Wait and
  // Call and Wait and Reply follow.
  void enableTxSwitching(bool on, bool wasOn);
  // A transmission ended: a run of Wait and Call counts it.
  void transmissionStopped();
  // Wait and Call ends, for this reason.
  void waitCallToEnd(QString const &reason);
  // Enable Tx's face (its Wait states) is to be painted again.
  void enableTxFaceToRefresh();
  // The return of Enable Tx after a settings change's pause is dropped.
  void txAgainToDrop();
  // A transmission started: its first 73, the QSO step before it and the
  // message sent; then the message shown as sent (also after a re-encode).
  void transmissionStarted(bool first73, int qsoStepBefore, int ntx);
  void sentMessageShown(QString const &sent);
  // Band hopping stops, for this reason.
  void hoppingToStop(QString const &reason);
  // The receiver's next start is placed in its period: -1 after Halt Tx,
  // -2 after Tune.
  void lateStartToAdjust(int marker);
  // The Filter is switched, as by its button.
  void filterToSet(bool on);
  // A hung decode is given up: the decoder session starts afresh.
  void decodeToRecover();
  // Halt Tx drops the partner from the decodes' QSO history.
  void partnerToForget(QString const &call);
  // The operator chose to reconfigure the radio after a rig failure.
  void radioSettingsAsked();

  // The questions: each is answered through its reference arguments.
  // Whether the Hound's call to that Fox is held back while SuperFox
  // reception has not heard it.
  void superFoxHoldAsked(QString const &hisCall, bool transmitting, bool &held) const;
  // The waterfall's lowest frequency shown (Hz), where there is one.
  void waterfallLowEdgeAsked(std::optional<int> &hz) const;
  // Halt Tx was pressed, or the SWR halted as its press does: the halt is
  // done, and what only the operator's own halt holds may follow.
  void haltTxPressed();
  // A transmission is about to start: the sequencer may take its step;
  // changed says whether it ran (the station is then read again).
  void txStartingAsked(bool &changed);

private:
  // The transmit signals to the audio thread's objects, as bits.
  enum
  {
    tx_audio_message = 1,
    tx_audio_frequency = 2,
    tx_audio_tune = 4,
    tx_audio_attenuation = 8,
    tx_audio_all = 15
  };
  void wireTransmitAudio(int wanted);
  tx_cycle::Inputs cycleInputs() const;
  // What the transmit machine leaves after a tick or the start of the
  // audio, into StationState: whether it is active and the message sent.
  void cycleToState();
  // Each report of the rig, with the one before it.
  void handle_transceiver_update(Transceiver::TransceiverState const &state,
                                 Transceiver::TransceiverState const &previous);
  void keyTransmitter();
  // Each step still due from a transmission is kept, dropped or carried
  // out at once as the event asks (tx_keying::pending_fate).
  void settlePending(tx_keying::TxEvent event);
  // Push-to-talk on or off sent to the rig, whose answer is awaited.
  void askPtt(bool on);
  void pttAnswered();
  // The once-a-second status: the period's progress and the Tx/Rx label.
  void showSecond();
  void logWsprTransmission();
  // Just before the audio starts: the message keyed is encoded again when
  // the mode or Tx mode changed since; false when it cannot be sent, and the
  // transmission is halted.
  bool encodeForModeInForce();
  // The "LastTx" label shows the message prepared (none: left as it is).
  void showLastTx(QString const &text);
  // The sequencer shows the message now on the air after a re-encode.
  void showRetransmitted();
  void releaseWithoutAudio(QString const &why);
  // What the end of a transmission leaves besides the release: the WSPR
  // mark, the last message sent and the controls given back.
  void txEnded();
  void audioOutputFailed(QString const &message);
  void rememberTunePower(bool on);
  // Enable Tx on or off; a press of its button (pressed) is held off while
  // the radio's antenna tuner works after a right click on Tune.
  void switchEnableTx(bool checked, bool pressed);
  // Enable Tx goes off: the contact on the air is noted, and what was
  // waiting to go out is dropped.
  void txDisabled();
  // Asks the operator about a failed rig once the window is shown and no
  // dialog is open over it.
  void showHeldFailure();
  // The answer of the question signal.
  bool superFoxTxHeld(QString const &hisCall, bool transmitting) const;

  View const m_view;
  QMainWindow &m_window;
  StationState &m_state;
  Configuration *m_config;
  KOVADateTime *m_clock;
  QDir m_dataDir;
  Modulator *m_modulator;
  SoundOutput *m_soundOutput;
  // The window's stored choices (the power memories, the filter options,
  // the 160 m crossband).
  window_settings::Common &m_common;
  AllTxtLines &m_allTxt;

  std::unique_ptr<tx_cycle::Cycle> m_txCycle;
  bool m_stopTxRequested {false};
  bool m_reencodeTx {false};
  QTimer m_ptt1Timer;
  QTimer m_minuteTimer;
  QTimer m_txStopTimer;
  QTimer m_tuneTimer;
  QTimer m_tuneHaltTimer;
  // A 73 sent by hand ends Enable Tx just after its transmission began.
  QTimer m_enableTxOffTimer;
  // Push-to-talk on or off was asked for and the rig has not answered yet:
  // after a moment the operator is told that the transmitter may already
  // be, or may still be, keyed.
  QTimer m_pttAnswerTimer;
  bool m_pttAwaited {false};
  bool m_pttAwaitedOn {false};
  bool m_pttWaitShown {false};
  QElapsedTimer m_atuTuneClock;
  bool m_rigOk {false};
  bool m_rigFailedOnce {false};
  // A failure the operator has not been asked about yet (reason, details).
  std::optional<std::pair<QString, QString>> m_heldFailure;
  // A failure said the transmitter may still be keyed, and no report of
  // the rig since has shown it released.
  bool m_mayBeKeyed {false};
  // The failure text the status bar shows until the rig answers again.
  QString m_failureShown;
  bool m_tx_when_ready {false};
  bool m_haltByProgram {false};
  bool m_swrBoxOpen {false};
  bool m_tuneLastChecked {false};
  bool m_pwrKnown {false};  // the slider's level is the operator's and may be remembered
  bool m_storePwr {true};   // false while the program moves the slider
  int m_savedTxPower {-1};  // the slider's level when a tune started
  bool m_modulatorIdle {true};
  bool m_resumeMonitorAfterTx {false};  // the transmission paused the receiver
  int m_transmitAudioWired {0};
  int m_XIT {0};
  // The keying units of the own call's CW identifier.
  int m_icwCount {0};
  quint64 m_txDialFreq {0};
  QString m_myPrefix;  // the own DXCC prefix, for the 160 m crossband
  double m_toneSpacing {0.0};
  tx_watchdog::State m_watchdog;
  qint64 m_txEndSec {0};  // program-clock seconds at the end of the last transmission
};

#endif

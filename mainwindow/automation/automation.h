// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUTOMATION_AUTOMATION_H
#define KOVA_MAINWINDOW_AUTOMATION_AUTOMATION_H

#include <functional>

#include <QObject>
#include <QString>
#include <QTimer>

#include "mainwindow/station/wait_call.h"

class AllTxtLines;
class Configuration;
class KOVADateTime;
class QAction;
class QPushButton;
class StationState;
class TxHalt;

namespace window_settings
{
  struct Common;
}

// What the station does on its own once the operator has let it: the QSO
// sequencer's step, Wait and Call (waiting for a chance to call a station,
// calling, listening for the answer) and Wait and Reply (answering a station
// within its window).
//
// Writes the sequencer's step, the message number the decoder is told,
// whether the return of Enable Tx waits and the call mode its actions show
// to StationState (qsoProgress, decoderTxMessage, txAgainPending,
// callMode). Owns: the Wait and Call run and the flag set
// while the run itself switches Enable Tx (m_waitCall, m_waitCallActing)
// with its listening timer (m_waitCallListenTimer), and Wait and Reply's
// window and held call (m_waitReplyTimer, m_waitReplyCall). The
// sequencer's choices, the Wait and Call line and the AutoSeq and
// DXpedition menus' options belong here too: it wires its View's actions
// and buttons itself.
//
// Touches: the widgets of its View; of StationState Enable Tx,
// transmitting, AutoSeq, the DX call, the mode, the period, band hopping on
// and a decode the operator asked for (read).
// Halts through TxHalt; writes ALL.TXT through AllTxtLines.
//
// Owns too the settings-change pause's resume timer (m_txAgainTimer).
//
// Tells by its signals, which the window wires: Enable Tx to be switched as
// its button does, the watchdog reset, the TX period adopted, a line
// answered as a double click on it answers it, the Wait and Call and Wait
// and Reply states for Enable Tx's face (it computes them, the look paints
// them), the Wait and Call line and its tip, and the status bar's message.
// Reads through the Keying it is given the message that would go out,
// push-to-talk asked and a re-encoding pending. The menus' effects on other concerns are the window's (MenuEffects).
class Automation : public QObject
{
  Q_OBJECT

public:
  // The widgets it owns: the AutoSeq and DXpedition menus' actions and the
  // buttons that mirror them.
  struct View
  {
    QAction *callNone {nullptr};
    QAction *callFirst {nullptr};
    QAction *callMid {nullptr};
    QAction *callEnd {nullptr};
    QAction *answerWorkedB4 {nullptr};
    QAction *callPriorityAndSearchCQ {nullptr};
    QAction *maxDistance {nullptr};
    QAction *reportMessagePriority {nullptr};
    QAction *singleShot {nullptr};
    QAction *autoFilter {nullptr};
    QAction *filterOffAtSending73 {nullptr};
    QAction *filterOffAtGetting73 {nullptr};
    QAction *houndMode {nullptr};
    QAction *superFoxMode {nullptr};
    QAction *waitAndCall {nullptr};
    QPushButton *autoSeq {nullptr};
    QPushButton *singleQso {nullptr};
    QPushButton *answerB4 {nullptr};
    QPushButton *hound {nullptr};
    QPushButton *enableTx {nullptr};
  };

  // What the station's runs read of the keying: the message that would go
  // out now, push-to-talk asked, and the transmit message changed and going
  // out re-encoded at the next tick.
  struct Keying
  {
    std::function<QString()> txMessageNow;
    std::function<bool()> pttRequested;
    std::function<bool()> reencodePending;
  };

  Automation(View const &view, StationState &state, AllTxtLines &allTxt, TxHalt &halt,
             Keying const &keying, Configuration const &config);

  // What the menus' handlers have the rest of the window do, each in its
  // place among them: the AutoSeq label and button's look follow, Hound and
  // SuperFox operation follow their switches, Wait and Call is armed or
  // ended, and the message buttons take AutoSeq's click.
  struct MenuEffects
  {
    std::function<void()> autoSeqLabel;
    std::function<void()> autoSeqLook;
    std::function<void(bool on)> houndToggled;
    std::function<void(bool on)> superFoxToggled;
    std::function<void(bool on)> waitAndCall;
    std::function<void(bool on)> autoSeqClicked;
  };

  // The menus' and buttons' handlers, in both windows, connected with the
  // form before anything else connects to its widgets, so that they run
  // first. The configuration is null in the form-only window.
  static void wireMenus(View const &view, StationState &state, MenuEffects const &effects,
                        window_settings::Common &common, Configuration const *config,
                        QObject *context);

  // The state the look and transmitting read.
  int qsoProgress() const;
  // The number of the message handed to the decoder with each request.
  int decoderTxMessage() const;
  // A message chosen by the operator: the QSO step it stands for and the
  // number the decoder is told.
  void messageChosen(int qsoProgress, int decoderTxMessage);
  // As a transmission and Halt Tx set them.
  void setQsoProgress(int step);
  void setDecoderTxMessage(int n);
  // Enable Tx's own face again, unless the pause after the settings holds
  // it.
  void restoreEnableTxFace();
  // Enable Tx shows the Wait and Call and Wait and Reply states as they are
  // now.
  void setEnableTxButtonStyle();

signals:
  // Enable Tx is to be switched as its button's click switches it.
  void enableTxToClick(bool on);
  // The transmit watchdog starts over: a run counts as the operator.
  void watchdogToReset();
  // The TX period is to be adopted (first or second).
  void txFirstToAdopt(bool txFirst);
  // A decoded line is to be answered as a double click on it answers it.
  void lineToPick(QString const &line);
  // Enable Tx is to show whether Wait and Reply would answer now and the
  // Wait and Call state.
  void enableTxWaitsToShow(bool waitReplyArmed, int waitCallState);
  // The Wait and Call line (empty when idle), with the action's tool tip.
  void waitCallLineToShow(QString const &text, QString const &toolTip);
  // Enable Tx's tool tip is to name the Wait and Call state.
  void enableTxTipToShow(QString const &text);
  // A message for the status bar, shown for so many ms.
  void statusMessageToShow(QString const &text, int ms);

private:
  bool houndModeOn() const;

  View const m_view;
  StationState &m_state;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;
  Keying const m_keying;
  Configuration const &m_config;

  // Wait and Call and Wait and Reply (automation_wait.cpp).
public:
  // The station window's: the program clock the runs time themselves by.
  // The runs wait for nothing before.
  void startWaiting(KOVADateTime &clock);
  // The Wait and Call state (wait_call::State) and whether Wait and Reply
  // would answer now: the Enable Tx button shows both.
  int waitCallState() const { return m_waitCall.state; }
  bool waitReplyArmed() const;

  // Wait and Call's occurrences, each stepped through the machine and
  // carried out.
  void waitCallArm();
  void waitCallAnswer(QString const &message, unsigned int seconds, bool toUs, bool fromHim,
                      bool stale);
  void waitCallLine(QString const &message, unsigned int seconds, bool toUs, bool fromHim,
                    bool stale);
  void waitCallCounted();
  void waitCallCheck(QString const &band);
  void waitCallGivenUp(QString const &reason);
  void waitCallEnd(QString const &reason, bool keep = false);
  // Enable Tx is switched to on; wasOn is its state before.
  void enableTxToggled(bool on, bool wasOn);
  wait_call::Do waitCallDo(wait_call::Do const &d);
  void waitCallShow();

  // Wait and Reply: a line of the DX station to us, the end of its window,
  // and the hold when the operator halts (which ends Wait and Call too).
  void waitReplyLine(QString const &message, unsigned int seconds, bool toUs, bool fromHim,
                     bool stale);
  void waitReplyTimeout();
  void waitReplyHold();
  void stopWaitReplyTimer();
  // The DX call changed: a held call other than it is forgotten.
  void dxCallChanged(QString const &call);
  int waitReplyRemainingMs() const;

  // Holds transmitting while a settings change is taken over (true) and
  // resumes it (false), keeping Wait and Call's and Wait and Reply's state
  // across the pause.
  void settingsOkPause(bool pause);
  // The settings' OK resumes the pause a little later, unless a run calls
  // the resume off meanwhile; TxAgain() is the resume.
  void startTxAgainTimer();
  bool txAgainPending() const;
  // A halt in the pause: the transmission it held does not come back.
  void dropTxAgain();
  void TxAgain();

private:
  // The message that would go out now; a transmission under way or
  // push-to-talk asked for; the transmit message changed and goes out
  // re-encoded at the next tick.
  QString txMessageNow() const;
  bool keyedNow() const;
  bool reencodePending() const;
  // The context a run depends on; the band of the dial when band is empty.
  wait_call::Arm waitCallNow(QString const &band) const;
  // A decoded line as the window knows it now (Decode button, replay,
  // Hound mode, the line's period).
  wait_call::Line waitCallLineOf(QString const &message, unsigned int seconds, bool toUs,
                                 bool fromHim, bool stale) const;
  void resetTxWatchdog();
  void clickEnableTx(bool on);
  // Event-log lines, written only with the debug records on.
  void writeDebugLine(QString const &text);

  // Set once the station window starts the runs.
  bool m_waiting {false};
  KOVADateTime *m_clock {nullptr};
  wait_call::Run m_waitCall;
  // Set while Wait and Call itself switches Enable Tx.
  bool m_waitCallActing {false};
  QTimer m_waitCallListenTimer;
  QTimer m_waitReplyTimer;
  // The DX call for which the operator halted: Wait and Reply waits for
  // another call or for Enable Tx switched on again.
  QString m_waitReplyCall;
  QTimer m_txAgainTimer;
};

#endif

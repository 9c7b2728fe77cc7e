// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUTOMATION_H
#define KOVA_MAINWINDOW_AUTOMATION_H

#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;

namespace Ui
{
  class MainWindow;
}

// What the station does on its own once the operator has let it: the QSO
// sequencer's step, Wait and Call (waiting for a chance to call a station,
// calling, listening for the answer) and Wait and Reply (answering a station
// within its window).
//
// Owns: the sequencer's step (m_qsoProgress) and the message number the
// decoder is told (m_decoderTxMsg), the Wait and Call run state
// and the flag set while the run itself switches Enable Tx
// (m_waitCallState, m_waitCallActing) with its listening timer
// (m_waitCallListenTimer), and Wait and Reply's arming and window
// (m_waitReplyArmed, m_waitReplyTimer). The sequencer's choices, the wanted
// lists, the Wait and Call line and the AutoSeq menu's options belong here
// too.
//
// Touches: the form's enableTxButton and actionWait_and_Call; the Wait and
// Call label of the status bar (through the Host).
//
// Asks the window: see Host.
//
// No Q_OBJECT: it has no signals or slots of its own.
class Automation : public QObject
{
public:
  class Host
  {
  public:
    // Calls into the other concerns.
    virtual void haltTx(QString const &reason) = 0;
    // Enable Tx as its button's click does.
    virtual void enableTxClicked(bool checked) = 0;
    virtual void setEnableTxButtonStyle() = 0;
    // What the other concerns own.
    virtual QLabel *waitCallLabel() const = 0;
    // The settings-change pause is still to be resumed by its timer.
    virtual bool txAgainPending() const = 0;

  protected:
    ~Host() = default;
  };

  Automation(Ui::MainWindow &ui, Host &host);

  // The state the look and transmitting read.
  int qsoProgress() const { return m_qsoProgress; }
  // The number of the message handed to the decoder with each request.
  int decoderTxMessage() const { return m_decoderTxMsg; }
  // A message chosen by the operator: the QSO step it stands for and the
  // number the decoder is told.
  void messageChosen(int qsoProgress, int decoderTxMessage);
  // As a transmission and Halt Tx set them.
  void setQsoProgress(int step) { m_qsoProgress = step; }
  void setDecoderTxMessage(int n) { m_decoderTxMsg = n; }
  int waitCallState() const { return m_waitCallState; }
  bool waitReplyArmed() const { return m_waitReplyArmed; }

  // Holds transmitting while a settings change is taken over (true) and
  // resumes it (false), keeping Wait and Call's and Wait and Reply's state
  // across the pause.
  void settingsOkPause(bool pause);
  // Holds Wait and Reply and ends Wait and Call when the operator or a
  // companion program halts.
  void waitReplyHold();
  void waitCallEnd(QString const &reason);
  void waitCallShow();
  void stopWaitReplyTimer();

private:
  Ui::MainWindow *const ui;
  Host &m_host;

  int m_qsoProgress {0};
  int m_decoderTxMsg {0};
  int m_waitCallState {0};
  bool m_waitReplyArmed {false};
  // Set while Wait and Call itself switches Enable Tx.
  bool m_waitCallActing {false};
  QTimer m_waitReplyTimer;
  QTimer m_waitCallListenTimer;
};

#endif

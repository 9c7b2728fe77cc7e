// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_CYCLE_TX_MESSAGES_H
#define KOVA_MAINWINDOW_CYCLE_TX_MESSAGES_H

#include <array>
#include <functional>

#include <QObject>
#include <QString>

#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/station/tx_check.h"

class AllTxtLines;
class Configuration;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class StationState;
class TxHalt;

// The widgets the message concern shows and sets: the eight message
// fields, which show the station state's messages and write the
// operator's edits back to it, and the buttons and entries around them.
struct TxMessagesView
{
  // Tx1 to Tx6, the generated message and the free text, numbered as the
  // station state's messages.
  QLineEdit *tx1 {};
  QLineEdit *tx2 {};
  QLineEdit *tx3 {};
  QLineEdit *tx4 {};
  QComboBox *tx5 {};
  QLineEdit *tx6 {};
  QLineEdit *genMsg {};
  QComboBox *freeTextMsg {};
  // The first tab's radio buttons, Tx1 to Tx6.
  std::array<QRadioButton *, 6> rows {};
  // The rows' Tx buttons, Tx1 to Tx6.
  std::array<QAbstractButton *, 6> txb {};
  QAbstractButton *genStdMsgs {};
  // The second tab's free-text radio button (its click is the window's).
  QAbstractButton const *rbFreeText {};
  QAbstractButton *pbCallCQ {};
  QAbstractButton *pbAnswerCQ {};
  QAbstractButton *pbAnswerCaller {};
  QAbstractButton *pbSendReport {};
  QAbstractButton *pbSendRRR {};
  QAbstractButton *pbSend73 {};
  QLabel *labAz {};
  QLabel *labDist {};
  QLineEdit *spotLineEdit {};
  QCheckBox *skipTx1 {};
  QCheckBox *skipGrid {};
  QCheckBox *rrrCheckBox {};
  QCheckBox *rrr1CheckBox {};
  QAbstractButton *autoTxButton {};
  QAbstractButton *autoSeqButton {};
  QAbstractButton *enableTxButton {};
};

// The transmit messages of both message tabs: the standard messages Tx1 to
// Tx6 and their verdict colours, the message and QSO-control buttons, the
// report, RRR and Skip Tx1 choices, Auto Tx and AutoSeq, and the Enable Tx
// tool tip.
//
// Owns: the report of the standard messages (m_rpt), the call forms they
// were built for, the Tx-first choice they were built with, the CQ word Tx6
// carries, whether Tx5 and the free text hold hand-edited texts and which of
// their entries was chosen last, whether AutoSeq was switched off for a
// hand-edited message, and the Enable Tx button's own tool tip.
//
// Binds: the eight message fields to the station state's messages, both
// ways. Every program write of a message goes through the state, which the
// fields show; an operator's edit is written to the state as it is typed.
//
// Touches: the widgets of its view (TxMessagesView); of StationState the
// mode, the DX call, the messages and the selected message, the RRR choice
// (its boxes write it), the Tx-first choice and the message tab (read).
//
// Follows: the state's switch of the mode (AutoSeq on for a chosen mode
// that sequences by itself, a CQ word's message in the new kind) and its
// Auto Tx; the window wires to it the settings' new own call, the mode
// control's contest events (Skip Tx1 and Tx1's row by the contest's rules)
// and taken TX period, and MSK144's change of the short messages' form.
//
// Halts through TxHalt a contest message without the station's grid and
// has AllTxtLines write its debug lines to ALL.TXT. Tells by its signals,
// which the window wires: the QSO step a chosen message stands for and the
// number the decoder is told (the automation's), that a message chosen
// while transmitting go out encoded again (the keying's), the Enable Tx
// face and the AutoSeq, DX call and CQ word looks, that the companions send
// the Status and the status file, that a spot comment carrying the report
// be shown again, and that the DX entries be emptied for a CQ or a new
// period. Reads through the Readings it is given whether the keying is
// active and the last CQ word edit's direction; of StationState the number
// the decoder is told and the DX call entry's colour.
class TxMessages : public QObject
{
  Q_OBJECT

public:
  // What it reads of the rest of the window: push-to-talk asked or a
  // transmission keyed, and whether the last edit of the CQ word was in the
  // first direction.
  struct Readings
  {
    std::function<bool()> keyingActive;
    std::function<bool()> cqEditDirection1;
  };

  TxMessages(TxMessagesView const &view, StationState &state, Configuration &config,
             window_settings::Common &common, Readings const &readings, AllTxtLines &allTxt,
             TxHalt &halt);
  // The fields show the state's messages and write the operator's edits
  // back from here on; called once its signals are wired.
  void bindMessages();

  void genStdMsgs(QString const &rpt);
  void genCQMsg();
  void msgtype(QString const &text, QLineEdit *field);
  bool noGridToExchange() const;
  bool mskShInEffect() const;
  // MSK144's short messages came into or out of effect: the standard
  // messages made again in their form, keeping the contact's step and the
  // operator's choice of message.
  void remakeForShortForm();
  // The Send RRR button names the contact's last report as it will go.
  void mskShLabel();

  QString rpt() const { return m_rpt; }
  bool stdMsgsTxFirst() const { return m_stdMsgsTxFirst; }
  void setStdMsgsTxFirst(bool first) { m_stdMsgsTxFirst = first; }
  bool tx5Edited() const { return m_tx5Edited; }
  bool freeTextEdited() const { return m_freeTextEdited; }
  // AutoSeq went off because a hand-edited message is being sent.
  bool autoSeqOffByEdit() const { return m_autoSeqOffByEdit; }
  void setAutoSeqOffByEdit(bool on) { m_autoSeqOffByEdit = on; }

  // The directed-CQ word: taken, and its messages chosen again.
  void takeCqWord(QString const &word, bool typed);
  void selectCqAgain(bool secondTabFirst);

  // The message fields' slots.
  void editingFinished(QLineEdit *field);
  void tx5TextChanged(QString const &text);
  void tx5IndexChanged(int index);
  void freeTextChanged(QString const &text);
  void freeTextIndexChanged(int index);

  // The buttons' slots.
  void cqClicked();
  void callCq();
  // A companion sends the free text (message 5 or 8) or calls CQ (on the
  // first message tab or the second) as the operator's click of that
  // message's button does; not while the button is disabled (a Hound's).
  void sendFreeText(int number);
  void sendCq(int tab);
  void answerCq();
  // The message that answers a station calling us: the report, or in a
  // contest that exchanges grids the R and grid message.
  void answerCaller();
  // The Answer caller button's message, chosen by the pick rules, and its
  // number (2 or 3).
  void answerCaller(QString const &message, int n);
  void sendReport();
  void sendRrr();
  void send73();
  void genMsgChosen(bool checked);
  void freeTextChosen(bool checked);
  void reportChanged(int report);
  void rrrChanged(bool firstTab, bool on);
  // RRR chosen by the program as by the first tab's box: the same effects
  // in the same order, the box showing the choice.
  void chooseRrr(bool on);
  // Skip Tx1 was switched (the state holds it): the message chosen moves
  // between Tx1 and Tx2 with it.
  void skipTx1Chosen(bool on);
  void toggle_skipTx1();
  // A contest took the controls: Skip Tx1 as its rules ask; it gave them
  // back: Skip Tx1 as parked. Each as the operator's click sets it.
  void contestTookControls();
  void contestGaveBackControls();
  // The contest lock applied: the Skip Tx1 boxes and Tx1's row as the
  // contest's rules leave them.
  void followContestLock(bool lock);
  // The settings hold a new own call: Skip Tx1 as the call allows it, and
  // the messages made again.
  void ownCallChanged(QString const &call, QString const &before);
  void autoTxClicked(bool on);
  void autoSeqClicked(bool on);
  // A hand-edited Tx5 or free text is going out: AutoSeq goes off so that
  // the sequencer does not replace it, and the CQ button brings it back.
  void autoSeqOffForEdit();
  // The message rows as AutoSeq leaves them to the operator or not.
  void showAutoSeq(bool on);
  void enableTxTip(QString const &state);
  // A TX period was taken (ModeControl's event).
  void txPeriodTaken(bool first);
  // A row's Tx button, and whoever selects as it does: that message chosen, with the QSO step it stands for
  // and the number the decoder is told.
  void choose(int n, int qsoProgress, int decoderTxMessage);

signals:
  // A message was chosen: the QSO step it stands for and the number the
  // decoder is told.
  void messageChosen(int qsoProgress, int decoderTxMessage);
  // The message chosen goes out encoded again if a transmission is on.
  void messageToReencode();
  // Enable Tx's own face again, unless the settings' pause holds it.
  void enableTxFaceToRestore();
  // The AutoSeq button's look follows AutoSeq.
  void autoSeqLookToFollow(bool on);
  // The DX call entry's colour is to be set.
  void dxCallEntryToColour(QString const &colour);
  // The CQ word is to be shown as the state holds it.
  void cqWordToShow();
  // The DX station is no longer the spotted one: its marks go.
  void dxCallMarksToForget();
  // The spot comment carries the report: its label is to follow it again.
  void spotToFollow(QString const &comment);
  // What the companions' Status and the status file tell changed.
  void statusChanged();
  // The DX entries are to be emptied (the reason for the debug record):
  // messages made for the other period, and a CQ.
  void dxToClear(QString const &reason);
  void dxToClearForCq(QString const &reason);

private:
  // The form's buttons and fields, each to its handler.
  void connectView();
  // Enable Tx on, the transmitter keyed, or push-to-talk asked for.
  bool txActive() const;
  // The state's number of a message field, 0 for none.
  int messageNumber(QLineEdit const *field) const;
  void clearContactMessages();
  void selectQuick(QString const &message, int qsoStep, int decoderTxMessage);
  void styleAutoTxButton(bool on, bool autoSeq);
  // Skip Tx1 set as the operator's click sets it, with the message chosen
  // moving along.
  void chooseSkipTx1(bool on);
  // Each switch of the mode: AutoSeq on for a chosen mode that asks for it;
  // between modes of 77-bit and older messages, a CQ word's message made
  // again in the new kind.
  void followModeSwitch(QString const &mode, bool restored);
  QString contestName() const;

  TxMessagesView const m_view;
  StationState &m_state;
  Configuration &m_config;
  window_settings::Common &m_common;
  Readings const m_readings;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;

  QString m_rpt;
  bool m_myCallStd {false};
  bool m_stdMsgsTxFirst {false};
  bool m_autoSeqOffByEdit {false};
  // The kind of messages of the last QSO mode switched to; the first switch,
  // at start, counts from FT8, the mode a new state holds.
  bool m_cqWords77 {true};
  QString m_cqWordInTx6;
  bool m_cqWordInTx6Set {false};
  bool m_tx5Edited {false};
  bool m_freeTextEdited {false};
  int m_tx5Index {-1};
  int m_freeTextIndex {-1};
  QString m_enableTxBaseTip;
  bool m_enableTxBaseTipTaken {false};
};

// Shows a transmit-message verdict in the widget's tool tip, below the tool
// tip the widget had before its first verdict.
void showTxCheck(QWidget *widget, tx_check::Result const &result);

#endif

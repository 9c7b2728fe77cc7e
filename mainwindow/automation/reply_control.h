// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUTOMATION_REPLY_CONTROL_H
#define KOVA_MAINWINDOW_AUTOMATION_REPLY_CONTROL_H

#include <optional>

#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

#include "logbook/call3file.h"
#include "logbook/logbook.h"

class AllTxtLines;
class Configuration;
class ContestIgnore;
class DecodedText;
class DisplayText;
class LogBook;
class MessageClient;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;
class QsoHistory;
class StationState;
class TxHalt;

namespace window_settings
{
  struct Common;
}

// The reply to a picked decode and the DX station's entries: a double click
// on a line of either decode pane, a companion program's Reply and the line
// Wait and Call hands over are answered here (the rules of what is answered
// and how are pick_step's); the DX call and grid entries, Lookup, Add and
// Clear DX, and the messages rebuilt for a changed own grid.
//
// Owns: the DX call and grid entries and the Lookup, Add and Clear DX
// buttons of its View; whether the line being answered was picked by the
// program (m_pickByProgram); whether the entries are writing the state
// themselves (m_dxEntryTaking, which the state's binding to them reads) or
// are being shown a value another concern wrote (m_dxCallShowing,
// m_dxGridShowing, which that binding raises); the DX station's name from
// the log, whether its call has a slash; whether the DX grid came from
// CALL3.TXT and its contest points;
// the CALL3.TXT index the reception map's grid lookups read; the own grid
// the messages were last built with; whether the own call is a compound
// one.
//
// Touches: the other widgets of its View (the decode panes it reads the
// picked line from, the spot line, the Rx spin box's enabled state, the
// Skip Tx1 boxes' enabled state, the wanted call field, Tx5 and the free
// text's entries, the azimuth and distance labels); whether the filter is
// on, of the settings record; of StationState the mode, Tx mode, period,
// dial, audio frequencies and whether the Tx one may move, Tx lock,
// transmitting, Enable Tx, AutoSeq, Auto Tx, Skip Tx1, Hound mode, DX call
// and grid, report and the messages.
//
// Reads StationState's QSO step, SuperFox reception, the DX call entry's
// colour, the message number the decoder is told and whether the mode
// control sets the Tx period itself, the decode road's QSO history (given at
// start) and the contest partners ignored (the window's, which a new
// partner leaves). Writes ALL.TXT through AllTxtLines and halts through
// TxHalt. Asks by its signals, which the window wires, what the others do
// for it: the mode's Tx period switch for a picked decode's period, the
// keying (watchdog, Enable Tx for a quick call, a new encoding, the Tx
// submode), the automation's step and Enable Tx face, the transmit
// messages, the look's DX call colour and marks, the received report and
// the delayed Clear DX, the Filter, the spot label and the picked line
// shown in the Rx-frequency pane. Tells by its signals what the
// companions' Status follows.
//
// Asks the window (see Host) for the decode panes' log book.
class ReplyControl : public QObject
{
  Q_OBJECT

public:
  // What the reply reads of the rest of the window.
  struct Readings
  {
    // The decode panes' copy of the main log book.
    LogBook logBook;
  };

  class Host
  {
  public:
    virtual Readings replyReadings() const = 0;

  protected:
    ~Host() = default;
  };

  // The form's widgets: the first five are this concern's, the others it
  // reads or sets on their owners' behalf.
  struct View
  {
    QLineEdit *dxCall {nullptr};
    QLineEdit *dxGrid {nullptr};
    QAbstractButton *lookup {nullptr};
    QAbstractButton *add {nullptr};
    QAbstractButton *clearDx {nullptr};

    DisplayText *rxPane {nullptr};
    DisplayText *bandPane {nullptr};
    QLineEdit *spotLine {nullptr};
    QSpinBox *rxFrequency {nullptr};
    QCheckBox *skipTx1 {nullptr};
    QCheckBox *skipGrid {nullptr};
    QLineEdit *wantedCall {nullptr};
    QComboBox *tx5 {nullptr};
    QComboBox *freeText {nullptr};
    QLabel *azimuth {nullptr};
    QLabel *distance {nullptr};
  };

  // Connects the entries and the buttons; made with the form, before the
  // settings are read into the state the entries show.
  ReplyControl(View const &view, StationState &state, Configuration &config,
               window_settings::Common const &common, QDir const &dataDir, AllTxtLines &allTxt,
               TxHalt &halt, ContestIgnore &contestIgnore, QWidget &window, Host &host);

  // The panes' double clicks and the companions' Reply, once the
  // companions and the decode road's QSO history (which outlives the
  // reply) are in place; the own grid the messages are built with.
  void start(MessageClient &client, QsoHistory &history);

  // Answers the decode line of messages that ends at position as the
  // operator's double click on it does.
  void processMessage(QString const &messages, int position, bool alt, bool ctrl);
  // The same for one line the program itself picked (Wait and Call).
  void pickLine(QString const &line);
  // Empties the DX entries only; a reason goes to ALL.TXT (debug records).
  void clearDXfields(QString const &reason);
  // Empties the DX entries, the messages to the station and moves the
  // receive frequency to the transmit one; a reason goes to ALL.TXT.
  void clearDX(QString const &reason);
  // Clear DX's right button: the station also leaves the QSO history, or
  // with Ctrl is put on its black list.
  void eraseDx(bool blacklist);
  // The logging's delayed Clear DX after a contact was logged.
  void logClearDX();
  // The CQ button empties the DX entries.
  void clearDxForCq(QString const &reason);
  // The settings changed the own grid's square: the messages follow it.
  void ownGridChanged(QString const &before);
  // The messages rebuilt for a new own grid, keeping the selection and the
  // typed messages that do not carry the old square.
  void regenerateForGrid();
  // The DX grid entry's consequences again (distance, points, status).
  void reapplyDxGrid();
  // The own call, whose compound form forbids skipping the calls' exchange
  // with a compound DX call.
  void ownCallChanged(QString const &call);
  // The grid of a call from the log, else CALL3.TXT; empty when neither
  // knows one.
  QString localGridOf(QString const &call);
  // The DX grid from CALL3.TXT.
  void lookup();
  // The DX call's page at QRZ.com in the browser.
  void lookupDxCallOnQrz();

  // Set while the DX entries take over their own texts: the shared state
  // then must not write them back.
  bool const &entryTaking() const { return m_dxEntryTaking; }
  // Raised by the state's binding while an entry is shown a value another
  // concern wrote into the state.
  bool &dxCallShowing() { return m_dxCallShowing; }
  bool &dxGridShowing() { return m_dxGridShowing; }

signals:
  // The DX call the entry shows was taken, with its name and macros.
  void dxCallTaken();
  // The DX grid the entry shows was taken or cleared.
  void dxGridTaken();
  // The messages were rebuilt for a new own grid.
  void messagesRebuiltForGrid();
  // A companion's Reply names the DX station: its Status goes out even
  // where nothing changed.
  void replyNamesDxCall();
  // A pick counts as the operator being there: the Tx watchdog starts over.
  void watchdogToReset();
  // A message is to be chosen as its Tx button chooses it: the message, the
  // QSO step it stands for and the number the decoder is told.
  void messageToChoose(int n, int qsoProgress, int decoderTxMessage);
  // The standard messages are to be made for a report.
  void standardMessagesFor(QString const &report);
  // The DX call changed: the MSK144 short message label and the Enable Tx
  // face follow it, the delayed Clear DX is off and the marks go.
  void dxCallMovedOn();
  void clearDxTimerToStop();
  void dxCallMarksToForget();
  // The DX call entry is to take a colour.
  void dxCallEntryColourToSet(QString const &colour);
  // The Tx period button is to show the period a pick switched to.
  void txPeriodToTake(bool first);
  // The Tx submode (JT9+JT65) is to be chosen as its button does.
  void txModeToChoose(QString const &mode);
  // The spot comment is to be followed by its label.
  void spotToFollow(QString const &comment);
  // A picked line the program chose is to be shown in the Rx-frequency
  // pane, with the doubt it had.
  void pickedLineToShow(QString const &line);
  // The report the DX station sent, for the log.
  void reportReceived(QString const &report);
  // After a pick: the Filter on, the message encoded again, Enable Tx on.
  void filterToSwitchOn();
  void reencodeToAsk();
  void enableTxToClick();
  // The automation's step and the decoder's message number, set again.
  void qsoStepToSet(int step);
  void messageChosenAgain(int qsoProgress, int decoderTxMessage);

private:
  void dxCallChanged(QString const &text);
  void dxGridChanged(QString const &text);
  void addToCall3();
  void doubleClickOnCall(bool alt, bool ctrl);
  void doubleClickOnCall2(bool alt, bool ctrl);
  // The steps of answering a picked line, in the order processMessage
  // takes them. An ALL.TXT note where the debug records are on.
  void noteDebug(QString const &text);
  // The own period switched to answer the line; whether it was.
  bool followPeriod(DecodedText const &decoded, bool isTx, bool superFoxHound);
  // Alt+Ctrl: the sender joins the wanted calls instead of being answered.
  void addToWantedCalls(QString const &deCall, QString const &hisCall, QString const &mode);
  // The line's report becomes the one sent, and the messages carry it.
  void takeReportOf(DecodedText const &decoded);
  // The Tx submode the line sets in JT9+JT65: whether it changed; none
  // where the line is not to be answered.
  std::optional<bool> followSubmode(DecodedText const &decoded);
  // The Tx and Rx frequencies to the line's, and a line the program picked
  // shown in the Rx-frequency pane; false where the Tx frequency may not
  // move now, which ends the pick.
  bool followFrequencies(DecodedText const &decoded, QString const &line, bool isTx, bool ctrl,
                         bool moveTx);
  // The sender as the DX station (isNew: taken anew) and its grid.
  void takeStation(QString const &deCall, QString const &deGrid, bool isNew);
  // The message answering the line selected, and a report it carries to
  // the log.
  void answerPicked(DecodedText const &decoded, QStringList const &words, bool gridExchange,
                    QString const &deCall, bool fromPartner, bool partnerChanged);
  // The filter, the keying and the spot after the answer.
  void followUpPick(QString const &deCall, bool alt, bool autoSeq, bool keepPeriod);
  void replyToUDP(QTime time, qint32 snr, float dt, quint32 df, QString const &mode,
                  QString const &message);
  // The text of message 1 to 6 as its field shows it.
  QString txMessageText(int n) const;
  // Selects message n as the Tx buttons do, with the QSO step it stands for
  // and the number the decoder is told.
  void selectTxMessage(int n, int qsoProgress, int decoderTxMessage);
  // Selects message n as the pick does: on the second tab through the
  // generated message.
  void pickTxMessage(int n);
  // The standard messages for a report.
  void pickMessages(QString const &report);
  QString ownBaseCall() const;
  void setDxCallEntryColour(QString const &colour);
  // The decode panes' copy of the main log book.
  LogBook paneLogBook() const;

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  window_settings::Common const &m_common;
  QDir const m_dataDir;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;
  ContestIgnore &m_contestIgnore;
  QWidget &m_window;
  Host &m_host;
  // The decode road's history, from the start on (the picks come after it).
  QsoHistory *m_history {nullptr};

  bool m_pickByProgram {false};
  bool m_dxEntryTaking {false};
  bool m_dxCallShowing {false};
  bool m_dxGridShowing {false};
  QString m_hisName;
  bool m_hisCallHasSlash {false};
  QString m_myGridBefore;
  call3_file::Index m_call3Index;
  bool m_call3IndexRead {false};
  bool m_ownCallCompound {false};
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_AUTOMATION_HOUND_CONTROL_H
#define KOVA_MAINWINDOW_AUTOMATION_HOUND_CONTROL_H

#include <optional>

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QString>

#include "mainwindow/cycle/window_settings.h"

class AllTxtLines;
class Configuration;
class KOVADateTime;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class StationState;
class WideGraph;

// The decisions of Hound and SuperFox operation, apart from the window.
namespace hound_rules
{
  // A rig that can jump the Hound's transmit frequency: a rig is configured
  // and the dial is off the standard FT8 frequencies, where a Fox never
  // works split.
  bool jumps_possible(quint64 dialHz, QString const &rigName);
  // Hound mode would move the transmit frequency without the rig's split.
  bool split_missing(bool splitMode, quint64 dialHz, QString const &rigName);
  // Whether the Hound jumps its transmit frequency once Hound mode is on.
  bool use_jumps(bool hound, bool splitMode, quint64 dialHz, QString const &rigName);

  // The SuperFox gate: a Fox counts as heard when the verification service
  // confirmed a signature of his decoded at most five minutes ago, and,
  // while not transmitting, the dial has stayed within 50 Hz of where the
  // SuperFox search last began.
  struct Gate
  {
    qint64 confirmedAtMs {-1};  // the decode the service confirmed, -1 none
    qint64 nowMs {0};
    bool checkDial {false};
    quint64 dialHz {0};
    quint64 resetDialHz {0};
  };
  bool heard_recently(Gate const &gate);

  // The dial left the place where the SuperFox search began: a Fox heard
  // there may not be the one on this frequency.
  bool dial_moved(quint64 dialHz, quint64 resetDialHz);

  // A period the SuperFox sends in, by its time stamp hhmmss: the first
  // half of each half minute.
  bool superfox_period(int utcTime);

  // The audio frequency a request searches for the SuperFox signal: where
  // it was last decoded, tried again every other request from the third
  // on at the configured frequency in case the Fox moved back.
  int superfox_search_freq(int requestsSinceDecoded, int followHz, int configuredHz);

  // "QPushButton {...}" of the Hound button: green in Hound mode, red while
  // the last Fox verification said invalid, grey outside Hound mode.
  QString button_style(bool hound, int foxOutcome, bool dark);
}

// Working a DXpedition as a Hound, and SuperFox reception: the Hound action
// and button, the check that the rig can jump its transmit frequency, the
// message controls a Hound does without, the transmit period and receive
// frequency that SuperFox reception takes over and gives back, and the gate
// that lets a SuperFox Hound transmit only to a Fox the verification service
// confirmed.
//
// Owns: Hound mode's own state (m_houndParkedSkipTx1), SuperFox reception
// in effect and the receive frequency it holds (StationState's
// superFoxActive and superFoxRxFreq, which it alone writes) and
// what it saved (m_savedTxFirst,
// m_txFirstSaved, m_savedRxFreq, m_rxFreqSaved), the SuperFox search
// (m_followFreq, m_replayFreq, m_requests, m_resetDial,
// m_superFoxPeriod) and the
// Foxes heard (m_heardPending: signatures decoded and asked about;
// m_foxVerifiedAt: the ones the service confirmed).
//
// Owns the Hound button and the SuperFox and TX frequency jumps actions; the
// Hound action shows StationState's Hound mode, which this follows. Sets, for Hound operation, the TX period button (ModeControl's),
// the skip boxes and the message controls a Hound does not use
// (TxMessages'), and the SuperFox receive frequency on the Rx spin box
// (AudioFrequencyControl's). Touches the window's SuperFox and Lock Tx
// settings; of StationState the dial, mode, transmitting, the Tx-first
// choice, the Rx and Tx frequencies, the Tx lock, Hound mode, Skip Tx1, the
// spot text and the dark style; the waterfall. Writes ALL.TXT
// through AllTxtLines; its button's colour follows the companions' latest
// Fox verification, which they hand over, and the style. Asks by its
// signals, which the window wires, that the Tx period be set with the
// SuperFox lock lifted, that a message be chosen, that the operator's
// decoding preset be parked and that the spot label follow a "#H" comment.
class HoundControl : public QObject
{
  Q_OBJECT

public:
  // The widgets it owns, then those of other owners it sets or reads.
  struct View
  {
    // Its own.
    QPushButton *HoundButton;
    QAction *actionSuperFox_mode;
    QAction *actionUse_TX_frequency_jumps;
    // Set for Hound operation, owned by ModeControl (the TX period button)
    // and TxMessages (the skip boxes' enabled state and the message
    // controls).
    QPushButton *TxMinuteButton;
    QCheckBox *skipTx1;
    QCheckBox *skipGrid;
    QLineEdit *tx1;
    QLineEdit *tx2;
    QPushButton *txb2;
    QLineEdit *tx4;
    QPushButton *txb4;
    QComboBox *tx5;
    QPushButton *txb5;
    QLineEdit *tx6;
    QPushButton *txb6;
    QLineEdit *genMsg;
    QRadioButton *txrb1;
    QRadioButton *txrb2;
    QPushButton *pbCallCQ;
    QPushButton *pbAnswerCaller;
    QPushButton *pbSendRRR;
    QPushButton *pbSend73;
    QComboBox *freeTextMsg;
    QRadioButton *rbFreeText;
    // The SuperFox receive frequency, owned by AudioFrequencyControl.
    QSpinBox *RxFreqSpinBox;
  };

  // The waterfall's Hound filter and Tx lock follow it; the waterfall
  // outlives it.
  HoundControl(QWidget &window, View const &view, StationState &state, Configuration &config,
               window_settings::Common &common, KOVADateTime &clock, AllTxtLines &allTxt,
               WideGraph &waterfall);

  // Hound mode changed in the state; the SuperFox action's toggle.
  void houndToggled(bool on);
  void superFoxToggled(bool on);
  // The rig-control check of Hound mode; false when Hound mode is refused
  // (the action is unchecked again).
  bool houndTxControl(bool on, bool updateJumps);
  bool houndSplitMissing() const;
  void applySuperFoxMode();
  void setHoundButtonStyle();
  // The latest Fox verification said invalid (or no longer says so): the
  // button turns red in Hound mode.
  void showFoxInvalid(bool invalid);
  void setHoundAppearance(bool hound);
  void superFoxSearchReset();
  // The dial moved: a new band starts the search again, and the rig check
  // and SuperFox reception follow the new dial.
  void dialChanged(quint64 hz);

  // A SuperFox signature naming a Fox, decoded live now in the slot, and the
  // service's verdict on it. Only a confirmed signature opens the gate.
  void foxHeard(QString const &bareCall, QString const &slotKey);
  void foxVerdict(QString const &bareCall, QString const &slotKey, bool verified);
  bool superFoxHeardRecently(QString const &call, bool checkDial) const;
  // The transmission to the DX call must not start: SuperFox mode, Hound
  // mode and FT8, a DX call, and no confirmed Fox by that call.
  bool superFoxTxHeld(QString const &hisCall, bool transmitting) const;

  // The receive frequency a decode request hands the decoder for the
  // period stamped utcTime: in a SuperFox period of a SuperFox Hound, where
  // the Fox's signal is searched for; none otherwise (the station's own
  // receive frequency then).
  std::optional<int> requestRxFreq(int utcTime, bool replay);
  // The SuperFox signal was decoded at hz (0 or less: at no frequency the
  // line tells) in a request made on requestDialHz; live, the receive
  // frequency follows it.
  void superFoxDecoded(int hz, bool replay, quint64 requestDialHz);
  // A recording is opened: its search starts at the configured frequency.
  void recordingOpened();
  // The period of the latest decode request is one the SuperFox sends in.
  bool superFoxPeriod() const { return m_superFoxPeriod; }

  bool superFoxActive() const;

signals:
  // The Tx period (first or second) is to be set, the SuperFox lock of the
  // TX period button lifted.
  void txPeriodToForce(bool first);
  // A Tx message is to be chosen as its button does: the message, the QSO
  // step and the decoder's message number.
  void messageToChoose(int n, int qsoProgress, int decoderTxMessage);
  // The operator's FT8 decoding preset is parked under Default while
  // SuperFox reception runs (true) and given back (false).
  void decodePresetToPark(bool park);
  // The spot comment names the Hound's operation: its label follows.
  void spotToFollow(QString const &comment);

private:
  QWidget &m_window;
  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  window_settings::Common &m_common;
  KOVADateTime &m_clock;
  AllTxtLines &m_allTxt;
  WideGraph &m_waterfall;

  bool m_foxInvalid {false};
  bool m_useTxFrequencyJumps {false};
  bool m_houndParkedSkipTx1 {false};
  bool m_savedTxFirst {false};
  bool m_txFirstSaved {false};
  int m_savedRxFreq {0};
  bool m_rxFreqSaved {false};
  int m_followFreq {750};
  int m_replayFreq {750};
  int m_requests {0};
  quint64 m_resetDial {0};
  bool m_superFoxPeriod {false};
  QString m_band;
  QHash<QString, qint64> m_heardPending;
  QHash<QString, qint64> m_foxVerifiedAt;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BANDS_MODE_CONTROL_H
#define KOVA_MAINWINDOW_BANDS_MODE_CONTROL_H

#include <QObject>
#include <QString>

#include "mainwindow/station/mode_table.h"

class AllTxtLines;
class Configuration;
class DisplayText;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class QsoHistory;
class StationState;
class TxHalt;

namespace window_settings
{
  struct Common;
}

// Switching the operating mode: the mode's name, transmit submode and
// period in the station state, the controls only some modes show and the
// decode pane headers; the TX period button; the window between its QSO and
// WSPR layouts; and what a change of the special operating activity parks,
// selects and restores.
//
// Owns: the mode of the previous switch (the rig's FT4 mark), the RRR box's
// automatic clearing, the WSPR layout mark, the activity last refreshed; the
// Hint button, which shows the window's hint setting and whose click sets it.
//
// Owns the widgets of the first part of its View: the controls stack and
// its QSO and WSPR pages, the DX controls, the Tx-mode, hint and TX period
// buttons, the candidate and DT centre spin boxes, the RRR boxes, the
// contest label and the contest options the activity locks, label_7 and
// the Rx pane's header. Shows, hides, enables or parks the widgets of its
// second part, which other concerns own. Touches StationState's mode, mode
// Tx, period, the MSK144 period, the Tx-first choice (the TX period button
// shows it), Hound mode and Auto Tx, the call mode (read), and whether it sets the Tx period
// itself (txPeriodForced, written); the window's common settings (the
// parked contest states, the MSK144 periods, hint); the rig's FT4 mark and
// split.
//
// Connects its own TX period and Hint buttons, and the Mode menu's family: the chosen
// entry runs its row's switch.
//
// Each switch ends with StationState's modeSwitched, once the mode, its
// transmit submode and period are in the state: whoever sets itself up for
// a mode listens to it in its own code (the receive path and the waterfall,
// the audio chain, the tone spacing, the decoder session, MSK144, the
// transmit messages' AutoSeq and CQ, the companions, the look, the QSO
// count, the decode menus, the dial's working frequency, Enable Tx's face).
// Leaving WSPR-2 drops its recording in the receive control, which follows
// modeChanged. What the special activity and the TX period button mean to
// others goes out by its signals, which the window wires.
//
// Asks by its signals, which the window wires, for the Tx-mode button's
// press (JT9 and JT65 change places), for Enable Tx off as MSK144 or WSPR
// takes over and for RRR chosen off and back (StationState's rrr tells the
// choice in force); halts through TxHalt when a change of the activity finds
// Enable Tx on, a transmission under way or push-to-talk asked
// (StationState's pttRequested); writes ALL.TXT through AllTxtLines.
class ModeControl : public QObject
{
  Q_OBJECT

public:
  // The widgets it owns, then those of other owners it shows, hides or
  // locks.
  struct View
  {
    // Its own: the controls only some modes show, the mode's headers and
    // buttons, and the contest options the activity locks.
    QStackedWidget *controls_stack_widget;
    QWidget *QSO_controls_widget;
    QWidget *WSPR_controls_widget;
    QWidget *DX_controls_widget;
    QHBoxLayout *horizontalLayout_2;
    QVBoxLayout *verticalLayout_2;
    QLabel *labelContest;
    QLabel *label_7;
    QLabel *decodedTextLabel2;
    QPushButton *logQSOButton;
    QPushButton *pbTxMode;
    QPushButton *hintButton;
    QPushButton *TxMinuteButton;
    QSpinBox *candListSpinBox;
    QDoubleSpinBox *DTCenterSpinBox;
    QCheckBox *rrrCheckBox;
    QCheckBox *rrr1CheckBox;
    QAction *actionHide_FT_contest_messages;
    QAction *actionAnswerWorkedB4;
    QAction *actionAutoFilter;
    QAction *actionCallPriorityAndSearchCQ;
    QAction *actionMaxDistance;
    QAction *actionReport_message_priority;
    // Shown, hidden, enabled or parked by the mode switch and the activity;
    // each is owned by the concern that works it (see their headers).
    QPushButton *AGCcButton;
    QPushButton *AnsB4Button;
    QPushButton *AutoSeqButton;
    QPushButton *AutoTxButton;
    QPushButton *ClearDxButton;
    QPushButton *DecodeButton;
    QPushButton *HoundButton;
    QSpinBox *TxFreqSpinBox;
    QSpinBox *WSPRfreqSpinBox;
    QAction *actionEnable_hound_mode;
    QAction *actionSingleShot;
    QAction *actionSuperFox_mode;
    QAction *actionUse_TX_frequency_jumps;
    QComboBox *bandComboBox;
    QPushButton *bypassButton;
    QCheckBox *cbMenus;
    DisplayText *decodedTextBrowser2;
    QLabel *decodedTextLabel;
    QLineEdit *directionLineEdit;
    QPushButton *filterButton;
    QLabel *label_6;
    QMenu *menuMode;
    QPushButton *singleQSOButton;
    QPushButton *swlButton;
    QPushButton *syncButton;
  };

  ModeControl(View const &view, StationState &state, Configuration &config,
              window_settings::Common &common, AllTxtLines &allTxt, TxHalt &halt);

  // The switch of the mode of that name, as its menu entry runs it; false
  // for a name no row has, or MSK144 while it is not enabled.
  bool run(QString const &name);
  // The switch of that name, or FT8's where that fails.
  void runOrFt8(QString const &name);
  // The menu entry of a mode's row; null for a name no row has.
  QAction *modeAction(QString const &mode) const;
  // MSK144 only while it is enabled in the options.
  bool modeOffered(QString const &name) const;
  // Whether a switch to that mode may run now: offered and its entry
  // enabled. A name no mode has switches nothing, and counts as available.
  bool available(QString const &name) const;

  // The switch to the mode the settings held, at start: the stored AutoSeq
  // choice stays.
  void restore(QString const &name);
  // The mode in force applied again (the rig came on line): the operator's
  // AutoSeq choice stays, as at start.
  void reapply(QString const &name);
  void setMinButton();
  // The program's own choice of the transmit period (Wait and Call), unless
  // the Hound's period is the SuperFox's to set.
  void adoptTxFirst(bool txFirst);
  void refreshSpecialOp(bool initial);

  // The TX period button's click, with its lock in FT8 SuperFox Hound
  // operation lifted: the program changes the period itself.
  void forceTxPeriod(bool first);
  // The period of a decode the operator picked, taken as the TX period
  // button's click takes it; WSPR, whose button is greyed, has no period to
  // take.
  void takeTxPeriod(bool first);
  // A companion's request of the other period, taken as the TX period
  // button's click takes it; not while the button is greyed.
  void txPeriodAsked(bool first);

signals:
  // The special operating activity was read again from the settings: at
  // start and after they were accepted.
  void activityRefreshed();
  // Another special operating activity holds, its controls set: a contact
  // under way belongs to the old one.
  void activityChanged();
  // A TX period was taken: by the TX period button, from a picked decode or
  // by Hound operation.
  void txPeriodTaken(bool first);
  // A contest took the controls as it parked them (Auto Tx on, its own
  // priorities; Skip Tx1 as its rules ask), and gave them back as parked.
  void contestTookControls();
  void contestGaveBackControls();
  // The contest lock applied, at every refresh of the activity: on while a
  // contest holds the controls.
  void contestLockApplied(bool lock);
  // The Tx-mode button's press is asked for: JT9 and JT65 change places.
  void txSubmodeToFlip();
  // Enable Tx is to be switched as by its button (off as MSK144 or WSPR
  // takes over).
  void enableTxToSwitch(bool on);
  // RRR is to be chosen on or off as by the first tab's box: FT4 and FT2
  // and a contest send RR73, and the choice comes back after them.
  void rrrToChoose(bool on);

private:
  void switchToWspr();
  void commonActions();
  // Hint decoding on, as the Hint button shows.
  void hintOn();
  void txMinuteClicked(bool checked);
  void WSPR_config(bool wspr);
  // Every mode entry enabled as offered; under a contest lock only FT8, and
  // FT4 unless the contest is FT8 only.
  void modeEntriesEnable(bool contestLock);
  // The QSO modes' switch by their row; false where the mode stays (MSK144
  // while not enabled, or a name no row has).
  bool switchTo(QString const &name);
  void msk144();
  // The rig told when FT4 begins or ends.
  void markRigFt4();
  void houndOff();
  void checkAction(QString const &mode);
  // The Tx-mode button pressed: JT9 and JT65 change places.
  void flipTxSubmode();
  void parkContestState();
  void forceContestControls();
  void applyContestLock(bool lock);

  View const m_view;
  StationState &m_state;
  Configuration &m_config;
  window_settings::Common &m_common;
  AllTxtLines &m_allTxt;
  TxHalt &m_halt;
  QString m_lastMode;
  bool m_rrrAutoCleared {false};
  bool m_wsprLayout {false};
  bool m_restoring {false};
  int m_specialOp {-1};
};

#endif

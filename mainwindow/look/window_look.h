// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_WINDOW_LOOK_H
#define KOVA_MAINWINDOW_LOOK_WINDOW_LOOK_H

#include <array>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class AllTxtLines;
class Configuration;
class CqWordEntry;
class DisplayText;
class HelpTextWindow;
class KOVADateTime;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QStatusBar;
class QToolButton;
class QWidget;
class StationState;
class UpdateChecker;

namespace window_settings
{
  struct Common;
}

// The window's look: the colours of its controls in the light and the dark
// style, the clock, the Language menu, the Help menu's windows and the
// update indication in the menu bar's corner.
//
// Owns: the dark-style action and its switch (the choice itself is
// StationState's, which the look writes and follows), the colours last shown (rig lamp, band label,
// Tx status; the DX call entry's is StationState's, which the look alone
// writes), the last SWR shown, the CQ word's 77-bit
// flag, whether the Tx message buttons are coloured, the clock's pending
// restyle, the automation's marks the styles read (DX call
// hidden or spotted, the contest excluding the CQ search), the update button
// and checker, its pulse and check timers, the three help windows, and the
// status bar's labels and period progress (whose texts the concerns that
// report through them set).
//
// Owns (View, "own" part): the UTC clock label, the Tx message columns'
// header labels, the SWR label, the DX-call spot button (its marks, colour
// and caption), the dark-style and update-check actions, and the Language
// and Help menus' actions (the Help menu's in the View, the languages found
// by name in the window).
//
// Colours, for their owners (View, "coloured" part), whose checked state,
// text and enabling stay theirs: the Tx message buttons and entries, the
// quick message buttons, AutoSeq (and its caption), Auto Tx, Enable Tx,
// Tune, the check buttons of the control column, the mode and band button
// rows, the rig lamp, the band label, the DX call entry, the CQ direction
// entries (and the CQ button's caption), the Tx minute button (its WSPR
// caption), the WSPR upload box, the band combo box's out-of-band colour
// and the decode panes (their display settings, cleared at a style
// change). It gives the entry fields their alphabets. Reads: AutoSeq, Auto
// Tx, Enable Tx, the WSPR upload box, the decode label's format.
// StationState's mode, selected message, the call mode, Single shot and the
// call priority's CQ search, transmitting, the message tab, the call logged last and the MSK144 period
// (read); the waterfall; the settings' language and update-check choices;
// the configuration's dark style (read and stored) and its logging and spot
// choices (read); the program clock (read).
//
// Asks: CqWordEntry (whether the CQ word is being typed). Reads
// StationState's QSO progress (the quick-call button it marks) and SWR halt
// (which keeps the SWR that halted in view); the automation hands it the
// Wait and Reply and Wait and Call states Enable Tx shows. It calls no
// other concern. The other concerns that colour their own widgets follow
// StationState's dark style themselves, the maps among them.
class WindowLook : public QObject
{
  // The texts keep the window's translation context.
  Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
  struct View
  {
    // Its own.
    QLabel *clock {nullptr};
    std::array<QLabel *, 3> messageHeaders {};
    QLabel *swr {nullptr};
    QPushButton *spotDxCall {nullptr};
    // The generated messages' tabs beside them.
    QTabWidget *messageTabs {nullptr};
    QAction *darkStyle {nullptr};
    QAction *checkForUpdates {nullptr};
    // The Help menu's windows and pages.
    QAction *about {nullptr};
    QAction *keyboardShortcuts {nullptr};
    QAction *mouseCommands {nullptr};
    QAction *addOnPrefixes {nullptr};
    QAction *copyrightNotice {nullptr};
    QAction *webSite {nullptr};
    // Coloured for their owners.
    std::array<QLineEdit *, 4> messageEntries {};  // Tx1, Tx3, Tx4, Tx6
    QLineEdit *reportEntry {nullptr};              // Tx2
    QComboBox *freeMessage {nullptr};              // Tx5
    QComboBox *quickFreeMessage {nullptr};
    std::array<QPushButton *, 6> messageButtons {};
    std::array<QPushButton *, 6> quickButtons {};
    QPushButton *autoSeq {nullptr};
    QPushButton *autoTx {nullptr};
    QPushButton *enableTx {nullptr};
    QPushButton *tune {nullptr};
    QPushButton *decode {nullptr};
    // Green while checked.
    std::array<QPushButton *, 8> checkButtons {};
    std::array<QWidget *, 2> buttonRows {};
    QPushButton *rigLamp {nullptr};
    QLabel *bandLabel {nullptr};
    QLineEdit *dxCall {nullptr};
    QLineEdit *dxGrid {nullptr};
    std::array<QLineEdit *, 2> cqDirections {};
    QPushButton *txMinute {nullptr};
    // Styled only: whether spots are uploaded is the state's option.
    QCheckBox *wsprUpload {nullptr};
    QComboBox *bandCombo {nullptr};
    QLabel *decodeLabel {nullptr};
    std::array<DisplayText *, 2> panes {};
    // The Rx-frequency pane's header, fitted to its text with decodeLabel.
    QLabel *rxDecodeLabel {nullptr};
  };

  // The configuration and the clock are absent in the form-only window.
  WindowLook(QMainWindow &window, View const &view, StationState &state, Configuration *config,
             KOVADateTime *clock, window_settings::Common &common, AllTxtLines &allTxt,
             CqWordEntry const &cqWordEntry);
  ~WindowLook() override;

  QString txStatusColour() const { return m_txStatusColour; }

  // Start-up: the stored style, the validators and the Language menu.
  void setup();
  void setupUpdates(QNetworkAccessManager *network);
  // The status bar's labels and the period's progress, in their order.
  void createStatusBar(QStatusBar &bar);
  // The status bar's fields, for the concerns that write them (null until
  // the bar is made, and in the form-only window).
  QLabel *txStatusLabel() const { return m_txStatusLabel; }
  QLabel *modeLabel() const { return m_modeLabel; }
  QLabel *lastTxLabel() const { return m_lastTxLabel; }
  QLabel *watchdogLabel() const { return m_watchdogLabel; }
  QLabel *waitCallLabel() const { return m_waitCallLabel; }
  QProgressBar *periodProgress() const { return m_periodProgress; }
  QLabel *lastLoggedLabel() const { return m_lastLoggedLabel; }
  QLabel *dateLabel() const { return m_dateLabel; }
  QLabel *qsoCountLabel() const { return m_qsoCountLabel; }
  QLabel *contestScoreLabel() const { return m_contestScoreLabel; }
  // A passing message on the status bar for ms milliseconds.
  void showStatusMessage(QString const &text, int ms);
  // The keying's fields of the status bar: the Tx status colour when it
  // changes (the period bar restyled with it: a style sheet re-polishes the
  // label), the Tx status text, the last Tx, the watchdog's text (its field
  // hidden while empty) and the period's progress in seconds.
  void showTxStatusColour(QString const &colour);
  void showTxStatus(QString const &text);
  void showLastTx(QString const &text);
  void showWatchdog(QString const &text);
  void showPeriodProgress(int seconds);
  // A field of the status bar shown or hidden. While a message is shown
  // the bar's fields stay hidden, since the message is drawn where they
  // are: one shown meanwhile appears as the message goes.
  void showStatusField(QWidget *field, bool shown);
  // The Wait and Call label with that text and tool tip; hidden when the
  // text is empty.
  void showWaitCallLabel(QString const &text, QString const &toolTip);
  // Both decode panes copy the display settings they render new lines with.
  void configurePanes();
  // What an accepted settings dialog changes of the look: the panes' display
  // settings and, when it changed, the style.
  void settingsAccepted();

  void styleChanged();
  // The support button's cup, light or dark, whichever shows on the menu
  // bar as it is drawn now.
  void setSupportCup();
  void trimDarkPadding(bool dark);
  void setAutoSeqButtonStyle(bool on);
  // The AutoSeq level in the state, from the call priority and its CQ
  // search; the button's text shows it.
  void setAutoSeqLabel();
  // The contest lock applied: a call priority that searches the CQs shows
  // its level again, which a contest may suspend.
  void followContestLock();
  // Enable Tx shows whether Wait and Reply would answer now and the Wait
  // and Call state (wait_call::State) besides its own switch; the
  // automation reckons both and hands them over whenever they may have
  // changed (none in the form-only window).
  void showEnableTxWaits(bool waitReplyArmed, int waitCallState);
  void setEnableTxButtonStyle();
  void setSpotButtonStyle();
  // The DX call hidden from the cluster's spots (a right click) and
  // spotted; the button is restyled.
  void setDxCallMarks(bool hidden, bool spotted);
  // The DX-cluster took the spot of the DX call.
  void showDxCallSpotted();
  // Another DX call: neither hidden nor spotted, the button's caption back.
  void forgetDxCallMarks();
  bool dxCallSpotted() const { return m_dxCallSpotted; }
  QString dxCallEntryColour() const;
  // The DX-cluster spot choice changed in the settings: the button shows
  // the choice, no longer a spot of the DX call.
  void spotChoiceChanged();
  // Power reading went off: the SWR shown goes (the window clears the
  // halt latch first).
  void forgetSwr();
  // Each decode pane's header exactly as high as its text.
  void fitDecodeLabels();
  void resetTxMsgBtnColor();
  void setTxMsgBtnColor();
  // The button of the message going out is marked (a changed message's
  // button takes the mark from the one before) until the receiver starts
  // again.
  void markTxMessageButton(bool moved);
  void receiverStarted();
  void setRigLamp(QString const &colour);
  void setBandLabelColour(QString const &colour);
  void setModeLabelStyle(QString const &mode);
  void setLastLogdLabel();
  void setTxStatusColour(QString const &colour);
  void setProgressBarStyle();
  void swrLabel(unsigned swr);
  void setDxCallEntryColour(QString const &colour);
  void showCqWord();
  void setClockStyle(bool force);
  // The clock, its date and colours when the second changed.
  void tickClock(bool newSecond);

  void set_language(QString const &code);

  static QString addOnPrefixesText();
  void showAbout();
  void showKeyboardShortcuts();
  void showMouseCommands();
  void showAddOnPrefixes();
  void showCopyrightNotice();
  // Closing the window: the help windows go with it, or they would keep the
  // program running with no main window.
  void closeHelpWindows();

  double updatePulsePhase() const;
  void paintUpdateIcon(double intensity);
  void showUpdateNewer(QString const &latest, QString const &changes, QString const &url);
  void checkForUpdates();

protected:
  // The status bar's message, when wider than the bar, drawn ending in an
  // ellipsis instead of cut off mid-word.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The operator switched View > Use dark style.
  void darkStyleTriggered();
  // The style changed to dark (or back), whoever changed it: the panes take
  // the new colours, are cleared and the window is restyled.
  void followDarkStyle();
  void setupValidators();
  void setupLanguageMenu();
  int callPriority() const;
  void showAutoSeqLevel(int level);
  // Each switch of the mode: the mode label, the band label and the clock,
  // the period bar, the QSO count's colour and the AutoSeq button's look.
  void followModeSwitch(QString const &mode);

  QMainWindow &m_window;
  View const m_view;
  StationState &m_state;
  Configuration *m_config;
  KOVADateTime *m_clock;
  window_settings::Common &m_common;
  AllTxtLines &m_allTxt;
  CqWordEntry const &m_cqWordEntry;

  QString m_rigLampColour;
  QString m_bandLabelColour;
  QString m_txStatusColour;
  unsigned m_lastSwr {0};
  bool m_cqWordIs77 {true};
  bool m_clockStylePending {true};
  bool m_txMsgBtnsColoured {false};
  // The waits Enable Tx shows, as the automation last handed them over.
  bool m_waitReplyArmed {false};
  int m_waitCallState {0};
  // What the styles show of the automation's state.
  bool m_dxCallHidden {false};
  bool m_dxCallSpotted {false};
  bool m_contestExcludesSearch {false};
  QToolButton *m_updateButton {nullptr};
  UpdateChecker *m_updateChecker {nullptr};
  QTimer m_updatePulseTimer;
  QElapsedTimer m_updatePulseClock;
  QTimer m_updateCheckTimer;
  std::unique_ptr<HelpTextWindow> m_helpShortcuts;
  std::unique_ptr<HelpTextWindow> m_helpMouse;
  std::unique_ptr<HelpTextWindow> m_helpShortList;
  QLabel *m_txStatusLabel {nullptr};
  QLabel *m_modeLabel {nullptr};
  QLabel *m_lastTxLabel {nullptr};
  QLabel *m_watchdogLabel {nullptr};
  QLabel *m_waitCallLabel {nullptr};
  QProgressBar *m_periodProgress {nullptr};
  QLabel *m_lastLoggedLabel {nullptr};
  QLabel *m_dateLabel {nullptr};
  QLabel *m_qsoCountLabel {nullptr};
  QLabel *m_contestScoreLabel {nullptr};
  QStatusBar *m_statusBar {nullptr};
};

#endif

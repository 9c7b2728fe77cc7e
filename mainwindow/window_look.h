// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_WINDOW_LOOK_H
#define KOVA_MAINWINDOW_WINDOW_LOOK_H

#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class Configuration;
class HelpTextWindow;
class KOVADateTime;
class QLabel;
class QMainWindow;
class QNetworkAccessManager;
class QProgressBar;
class QToolButton;
class StationState;
class UpdateChecker;
class WideGraph;

namespace Ui
{
  class MainWindow;
}

namespace window_settings
{
  struct Common;
}

// The window's look: the colours of its controls in the light and the dark
// style, the clock, the Language menu, the Help menu's windows and the
// update indication in the menu bar's corner.
//
// Owns: the dark-style choice, the colours last shown (rig lamp, band label,
// DX call entry, Tx status), the last SWR shown, the CQ word's 77-bit
// flag, whether the Tx message buttons are coloured, the clock's pending
// restyle, the automation's marks the styles read (DX call
// hidden or spotted, the contest excluding the CQ search), the update button
// and checker, its pulse and check timers, and the three help windows.
//
// Touches: the form's buttons, labels and entries it colours (tx5, tx1..tx6,
// txb1..txb6, pbCallCQ..pbSend73, AutoSeqButton, AutoTxButton,
// enableTxButton, pbSpotDXCall, readFreq, label_4/6/9/10, SWRlabel,
// dxCallEntry, directionLineEdit, direction1LineEdit, labUTC,
// TxMinuteButton, the quick buttons, the band combo box's edit,
// cbUploadWSPR_Spots), the decode panes decodedTextBrowser(2) (their display
// settings, cleared at a style change), the validators of the entry
// fields, the Language and Help actions, actionUse_dark_style and
// actionCheck_for_updates; StationState's mode, selected message and
// transmitting (read); the settings' language and update-check choices; the
// configuration's dark style (read and stored) and its logging and spot
// choices (read); the program clock (read).
//
// Asks the window: the message tab, the QSO progress, the last logged call,
// the MSK144 period, the Wait and Reply and Wait and Call states, the CQ
// word and whether it is being typed, the status bar's labels, the decode
// label's refresh, the waterfall window, the SWR halt latch and the Tx%
// box's restyle.
class WindowLook : public QObject
{
  // The texts keep the window's translation context.
  Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
  class Host
  {
  public:
    virtual int messageTab() const = 0;
    virtual int qsoProgress() const = 0;
    virtual QString lastLoggedCall() const = 0;
    virtual int msk144Period() const = 0;
    virtual int waitCallState() const = 0;
    virtual bool waitReplyArmed() const = 0;
    virtual QString cqWord() const = 0;
    virtual bool cqWordTimerActive() const = 0;
    virtual QLabel *txStatusLabel() const = 0;
    virtual QLabel *modeLabel() const = 0;
    virtual QLabel *lastLoggedLabel() const = 0;
    virtual QLabel *dateLabel() const = 0;
    virtual QLabel *qsoCountLabel() const = 0;
    virtual QProgressBar *periodProgress() const = 0;
    virtual void updateDecodeLabel() = 0;
    virtual void updateTimingLamps() = 0;
    // The Hound button's colours are the Hound concern's.
    virtual void restyleHoundButton() = 0;
    virtual void restyleTxLock() = 0;
    // WSPR's Tx% box is the transmit concern's.
    virtual void restyleTxPercent() = 0;
    // A transmission was halted for a high SWR, and the rig has not keyed
    // again since (the transmit concern's latch).
    virtual bool swrHalted() const = 0;
    virtual WideGraph *wideGraph() const = 0;
    // The decoding submenus take the tints of the style.
    virtual void setDecodeMenuColours() = 0;

  protected:
    ~Host() = default;
  };

  // The configuration and the clock are absent in the form-only window.
  WindowLook(QMainWindow &window, Ui::MainWindow &ui, StationState &state, Configuration *config,
             KOVADateTime *clock, window_settings::Common &common, Host &host);
  ~WindowLook() override;

  bool darkStyle() const { return m_darkStyle; }
  QString txStatusColour() const { return m_txStatusColour; }

  // Start-up: the stored style, the validators and the Language menu.
  void setup();
  void setupUpdates(QNetworkAccessManager *network);
  // The operator switched View > Use dark style.
  void darkStyleTriggered();
  // The style changed to dark (or back) in the settings: the panes take the
  // new colours, are cleared and the window is restyled.
  void darkStyleChanged(bool dark);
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
  void setAutoSeqLabel();
  void setEnableTxButtonStyle();
  void setSpotButtonStyle();
  // The DX call hidden from the cluster's spots (a right click) and
  // spotted; the button is restyled.
  void setDxCallMarks(bool hidden, bool spotted);
  bool dxCallSpotted() const { return m_dxCallSpotted; }
  QString dxCallEntryColour() const { return m_dxCallEntryColour; }
  // The DX-cluster spot choice changed in the settings: the button shows
  // the choice, no longer a spot of the DX call.
  void spotChoiceChanged();
  // Power reading went off: the SWR shown goes (the window clears the
  // halt latch first).
  void forgetSwr();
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

private:
  void setupValidators();
  void setupLanguageMenu();
  int callPriority() const;

  QMainWindow &m_window;
  Ui::MainWindow *ui;
  StationState &m_state;
  Configuration *m_config;
  KOVADateTime *m_clock;
  window_settings::Common &m_common;
  Host &m_host;

  bool m_darkStyle {false};
  QString m_rigLampColour;
  QString m_bandLabelColour;
  QString m_dxCallEntryColour;
  QString m_txStatusColour;
  unsigned m_lastSwr {0};
  bool m_cqWordIs77 {true};
  bool m_clockStylePending {true};
  bool m_txMsgBtnsColoured {false};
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
};

#endif

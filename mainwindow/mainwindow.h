// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_MAINWINDOW_H
#define KOVA_MAINWINDOW_MAINWINDOW_H

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QMainWindow>
#include <QPointer>
#include <QProcessEnvironment>
#include <QSet>
#include <QTimer>

#include "contest/contest_report.h"
#include "decodes/qsohistory.h"
#include "decodes/workedbefore.h"
#include "lib/dec_data.h"
#include "logbook/call3file.h"
#include "mainwindow/automation/automation.h"
#include "mainwindow/automation/cq_word_entry.h"
#include "mainwindow/automation/hound_control.h"
#include "mainwindow/automation/reply_control.h"
#include "mainwindow/automation/sequencer.h"
#include "mainwindow/automation/station_sync.h"
#include "mainwindow/bands/band_control.h"
#include "mainwindow/bands/band_hopping.h"
#include "mainwindow/bands/dial_control.h"
#include "mainwindow/bands/mode_buttons.h"
#include "mainwindow/bands/mode_control.h"
#include "mainwindow/bands/wspr_control.h"
#include "mainwindow/companions/companions.h"
#include "mainwindow/companions/reception_map_control.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/cycle/audio_chain.h"
#include "mainwindow/cycle/audio_frequency_control.h"
#include "mainwindow/cycle/decode_menus.h"
#include "mainwindow/cycle/decoder_session.h"
#include "mainwindow/cycle/display_text_pane.h"
#include "mainwindow/cycle/file_menu.h"
#include "mainwindow/cycle/msk144_control.h"
#include "mainwindow/cycle/receive_control.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/cycle/tx_halt.h"
#include "mainwindow/cycle/tx_messages.h"
#include "mainwindow/cycle/window_settings.h"
#include "mainwindow/logging/contest_session.h"
#include "mainwindow/logging/logging_control.h"
#include "mainwindow/look/window_layout.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/settings_acceptance.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/decode_presets.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/decoder_output.h"
#include "mainwindow/station/receive_path.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/tx_cycle.h"
#include "mainwindow/station/tx_watchdog.h"
#include "mainwindow/station/wanted_fields.h"
#include "maps/heardlog.h"
#include "rig/transceiver.h"

class Configuration;
class KOVADateTime;
class LogBook;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class DecodedText;
class DxSpotter;
class WantedControl;
class QMouseEvent;
class QMessageBox;
class QProgressBar;
class QNetworkAccessManager;
class ReceptionMap;
class QSettings;
class QSharedMemory;
struct StoreServices;
class WideGraph;
class FastGraph;

namespace Ui
{
  class MainWindow;
}

// The station's main window. Its form (mainwindow.ui) holds every control,
// action and menu under the object names the rest of the program uses; the
// slots below are wired to them by name when the form is set up, so a slot's
// name is its contract with the form. The slot bodies live in one file per
// concern, named after the section that declares them.
class MainWindow : public QMainWindow,
                   private ReceiveControl::Host,
                   private DecoderSession::Host,
                   private BandHopping::Host,
                   private ReplyControl::Host
{
  Q_OBJECT

public:
  // The form and its menus' handlers, without the station behind it (for the
  // form's own tests).
  explicit MainWindow(QWidget *parent = nullptr);
  // The station window: settings, the decoder's shared block (created and
  // zeroed by start-up), the input down-sampling factor (4, or 1), the
  // network access manager and the process environment. Starts the worker
  // threads and the decoder; throws std::runtime_error when the decoder is
  // not this build's or the window could not be set up.
  MainWindow(bool multiInstance, QSettings *settings, QSharedMemory *sharedMemory,
             unsigned downSampleFactor, QNetworkAccessManager *network,
             QProcessEnvironment const &env, QWidget *parent = nullptr);
  ~MainWindow() override;

  // Stand-ins for the system around the settings (the temporary folder's
  // probe, audio devices, secrets), set before a station window is made;
  // the program leaves it empty and the window uses the real things.
  static std::function<void(StoreServices &)> &storeServicesStandIns();

  // Non-zero once a decoder failure has ended the run: the program's exit
  // status must say so.
  int failureStatus() const;
  // Writes every setting to the file; the failure to show, empty when saved.
  QString saveSettings();
  // After the window has closed: waits for the rig to release push-to-talk
  // and close its link; the text to show when the transmitter may still be
  // keyed, empty when it was released.
  QString releaseRig();

  // Gives the power and SWR labels the sample texts of their widest values
  // while power reading is on, so the column keeps one width whatever the rig
  // reports; empties them when it is off. Cheap when nothing changed.
  void reservePowerColumn(bool powerReading);

  // What the decode panes colour worked-before calls by: a copy of the
  // window's log book, kept in step with it.
  WorkedBefore const *paneWorkedBefore() const;

private slots:
  // The ...Chosen handlers take the triggered member of one menu family, whose
  // data is the value it stands for (mainwindow_action_families.cpp).

  // File > Settings (mainwindow_files.cpp)
  void on_actionSettings_triggered();

  // View menu's windows, style and Language menu (mainwindow_view.cpp,
  // mainwindow_appearance.cpp, mainwindow_language.cpp)
  void on_actionWide_Waterfall_triggered();
  void on_actionReception_map_triggered();
  void on_actionFast_Graph_triggered();
  void languageChosen(QAction *action);

  // AutoSeq menu options (the menus and their buttons are Automation's)
  void switchFilterOffChosen(QAction *action);

  // Receiving and decoding controls (mainwindow_receive.cpp)
  void on_stopButton_clicked();
  void on_EraseButton_clicked();
  void on_swlButton_clicked(bool checked);
  void on_bypassButton_clicked(bool checked);
  void on_candListSpinBox_valueChanged(int value);
  void on_S_meter_button_clicked(bool checked);

  // Transmitting and audio frequency controls (mainwindow_transmit.cpp)
  void on_rptSpinBox_valueChanged(int value);

  // Message rows, generated and free-text messages (mainwindow_messages.cpp)
  void on_rbGenMsg_clicked(bool checked);
  void on_rbFreeText_clicked(bool checked);

  // The spot line (mainwindow_dx.cpp)
  void on_spotLineEdit_textChanged(const QString &text);
  void on_propLineEdit_textChanged(const QString &text);

  // WSPR controls (mainwindow_wspr.cpp)
  void on_WSPRfreqSpinBox_valueChanged(int value);

private:
  // Station shell: construction, decoder, closing and teardown, the window's
  // settings (mainwindow.cpp, mainwindow_decoder.cpp, mainwindow_shutdown.cpp,
  // mainwindow_settings.cpp).
signals:
  void finished();

public slots:
  // The band or the mode changes: a Tx-background pass of the decoder that
  // runs, or is still to follow a changed period, is asked to stop.
  void abortTxBackground(QString const &reason, quint64 dialFreq, QString const &mode);

protected:
  void closeEvent(QCloseEvent *event) override;
  // The window's own keys (mainwindow_keys.cpp).
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  // Tells the operator of a folder the settings could not make and stops
  // the start (a runtime_error); offers a retry where one may help.
  void reportFolderFailure();
  // Takes the concern objects down, each out of the record first.
  void dropConcerns();
  void setupStationState();
  void bindStationState();
  // Band hopping's button, made with the dial after the form's controls.
  void bindBandHopping();
  void setupTimers();
  void completeControls();
  void showSecretStoreNotice();
  void showSecretStoreBox(QString const &notice);
  void readSettings();
  void writeSettings();
  void applyCommonSettings(window_settings::Common const &values);
  window_settings::Common collectCommonSettings() const;
  void setChecked(char const *objectName, bool checked) override;
  void flipTxSubmode();
  bool isChecked(char const *objectName) const;
  // The receive and transmit cycle's entry points, carried out by the
  // concern objects.
  void guiUpdate();
  void transceiverOffline();
  void updateTimingLamps();

  bool m_stationWindow {false};
  bool m_multiInstance {false};
  QSettings *m_settings {nullptr};
  QSharedMemory *m_sharedMemory {nullptr};
  QProcessEnvironment m_env;
  KOVADateTime *m_clock {nullptr};  // lives as long as the process
  // ALL.TXT's one writer, handed to every concern that writes there; the
  // station opens the file as it builds the decoder session.
  AllTxt m_allTxt {*this, m_clock};
  // Halting the transmission, asked for by every concern that must; the
  // transmit control halts.
  TxHalt m_txHalt;
  // The contest partners whose reports are not answered: the sequencer
  // fills it, the decode road and the reply read and trim it, a change of
  // the activity empties it.
  ContestIgnore m_contestIgnore;
  QDir m_dataDir;
  bool m_valid {true};
  QString m_appDir;
  std::unique_ptr<Configuration> m_config;
  // The audio objects and the worker threads: here, so that a start that
  // fails stops the threads after the concerns are gone, as the teardown does.
  std::unique_ptr<AudioChain> m_audio;
  QTimer m_guiTimer;
  window_settings::Common m_common;
  // The values the concerns share; the controls show it and write to it.
  StationState m_state;

  // The receive, decode and transmit cycle: the tick's transmit side, the
  // decoder's output road and ALL.TXT (mainwindow_cycle.cpp).
private:
  void setupCycle();

private:
  // The decoder session: the decoder processes, the decode requests, the
  // decode-status label, the decoder's output road and ALL.TXT
  // (mainwindow_decoder.cpp; the work in decoder_session.cpp).
private:
  // What the session asks of the rest of the window.
  void endRunOnDecoderFailure() override;
  DecoderSession::RequestReadings decodeRequestReadings(int utcTime, bool diskData) override;
  DecoderSession::RoadReadings decodeRoadReadings() const override;
  // What the session tells the other concerns: the decode headers from the
  // start, the rest once they are made.
  void wireDecoderLook();
  void wireDecoder();
  // The session's state for the other concerns (false in a window without
  // the station).
  bool decoderBusy() const;

  std::unique_ptr<DecoderSession> m_decoderSession;

  // The live receive path: audio stream control, the waterfall, the period
  // hand-over to the decoder, replay feed and the period recordings
  // (mainwindow_receive.cpp, mainwindow_replay.cpp, mainwindow_files.cpp).
public slots:
  void dataSink(qint64 frames);
  void monitor(bool on);

public:
  // The audio objects and their threads, for the window's tests.
  AudioChain *audioChain() const { return m_audio.get(); }
  // The waterfall window, for whoever needs its frequency range.
  WideGraph *wideGraph() const { return m_wideGraph.get(); }

private:
  void setupReceive();
  // Who hears the receive path's events.
  void wireReceive();
  void periodDecodeClosed(bool decoded);
  // What the receive path asks of the rest of the window.

  std::unique_ptr<WideGraph> m_wideGraph;
  std::unique_ptr<ReceiveControl> m_receive;

  // Keying the transmitter, the rig's reports and the transmit watchdog
  // (mainwindow_transmit.cpp, mainwindow_rig.cpp, mainwindow_watchdog.cpp);
  // the work is TransmitControl's.
public slots:
  // Trips (true) or resets (false) the transmit watchdog; a reset also
  // redraws its label.
  void txwatchdog(bool triggered);
  void escapeHalt();
  // The dial label: the frequency the rig reports, coloured by its distance
  // from the nearest working frequency. After each rig report and each
  // second of the tick.
  void displayDialFrequency();

public:
  // The settings, for whoever drives the window from outside: tests watch
  // the rig's reports through it.
  Configuration *configuration() const { return m_config.get(); }
  // Enable Tx went off while the message on the air was to the DX call; the
  // decode request reads and clears it.
  bool txOffDuringDxQso() const;
  // The QSO history the decodes, the sent messages and the sequencer share
  // (null before the decoder session); tests read a partner's record.
  QsoHistory const *qsoHistory() const { return roadHistory(); }

private:
  void setupKeying();
  // What the keying asks of the concerns made after it, once they are all
  // in place.
  void wireTransmit();
  void setupRigReports();
  // Who hears what a move of the dial asks.
  void wireDial();

  // What transmitting reads and asks of the rest of the window.
  int qsoProgress() const;

  std::unique_ptr<TransmitControl> m_transmit;

  // Look of the window: style sheets, clock, status bar, language, help,
  // update indication and view options, carried out by WindowLook and
  // WindowLayout (mainwindow_appearance.cpp, mainwindow_language.cpp,
  // mainwindow_layout.cpp).
public:
  // The look and the arrangement, for whoever drives the window from
  // outside.
  WindowLook *look() const { return m_look.get(); }
  WindowLayout *windowLayout() const { return m_layout.get(); }
  // The reception map takes the colours of a style that changed.
  // The operations that show the window's state in colours, for the
  // concerns that ask the window for them.
  void setAutoSeqButtonStyle(bool on);
  void setBandLabelColour(QString const &colour);
  void setTxStatusColour(QString const &colour);
  void setDxCallEntryColour(QString const &colour);
  // The one program clock the window reads (tests pin it).
  KOVADateTime *programClock() const { return m_clock; }
  // The values the concerns share (tests and companions read and set them).
  StationState &stationState() { return m_state; }
  // When the filter goes off by itself: 0 never, 1 at the own 73, 2 at the
  // partner's 73.
  int switchFilterOff() const;
  // The decoded-text font for both panes and their header labels.
  void setDecodedTextFont(QFont const &font);

private:
  // Made with the form, in both windows: the settings read and the slots
  // wired by name use them before the look is set up.
  void createLook();
  void setupLook();
  void setupHandlers();
  // Joins each family of like menu actions into a group with one handler.
  void setupActionFamilies();
  // Binds the menu actions that show the options of the window's table to
  // the record (mainwindow_settings.cpp).
  void bindOptions();
  // A SuperFox Hound in FT8 does not choose its own period.
  bool houndPeriodLocked() const;
  // The style the colours are shown in (View > Use dark style).

  std::unique_ptr<WindowLook> m_look;
  std::unique_ptr<WindowLayout> m_layout;
  qint64 m_eraseTime {0};

  // The window's event filter on every widget it holds, at any depth, and
  // what it serves (mainwindow_events.cpp).
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool syncButtonCtrlClick(QObject *watched, QEvent *event);

protected:
  void childEvent(QChildEvent *event) override;

private:
  void add_child_to_event_filter(QObject *object);
  void remove_child_from_event_filter(QObject *object);
  // A mouse press, a key press or the window's activation: the transmit
  // watchdog starts again.
  void operatorPresent();
  // The operator dragged the band activity pane sideways: new decodes keep
  // that position.
  void ScrollBarPosition(int position);

  // Off while the window is torn down: its members go before its widgets.
  bool m_eventFilterOn {true};

  // Logging a contact: the logging dialog, what a logged contact changes in
  // the window, the log book's upkeep, the contact counts and the log files
  // (LoggingControl; the forwards and what it asks of the window are in
  // mainwindow_logging.cpp).
private:
  void setupLogging(QNetworkAccessManager *network);
  void countQSOs();

  // Country of a call from the log book in use, and the same lookup handed
  // to the settings.
public:
  QString dxccOf(QString const &call) const;
  // No country the log book in use knows holds the call; PSK Reporter gets
  // no spot of such a call.
  bool countryUnknown(QString const &call) const;
  // The doubt rules' switches as the settings hold them now, with the own
  // base call; the country rule only while the log book in use has country
  // data.
  phantom_decodes::Settings phantomDecodeSettings() const;
  // The doubt verdict of a line as a pane shows it, judged at the current
  // dial against what the fresh decodes have taught; nothing is learnt.
  phantom_decodes::Verdict windowVerdict(QString const &line) const;

private:
  void setupCountryLookup();
  // Both decode panes take their display settings; the band activity pane
  // alone carries the distance column.
  void setupDecodePanes();
  // The waterfall's frequency, filter and key signals.
  void setupWaterfallGlue();

private:
  void initLogIfNeeded();
  // The decode panes' copy of the main log book.
  LogBook paneLogBook() const;

public:
  // The station sync concern, for the window's tests.
  StationSync *stationSync() const { return m_stationSync.get(); }
  // The transmit concern, for the window's tests.
  TransmitControl *transmitControl() const { return m_transmit.get(); }
  // The sequencer's steps and Wait and Call, for the window's tests.
  Automation *automation() const { return m_automation.get(); }
  // Hound and SuperFox operation (hound_control.h), for the window's tests.
  HoundControl *houndControl() const { return m_hound.get(); }
  // The wanted-station fields and the spot line, for the window's tests.
  WantedControl *wantedControl() const { return m_wanted.get(); }

private:
  // Hound and SuperFox (mainwindow_hound.cpp): what they ask of the window.
  void setupHound();
  std::unique_ptr<HoundControl> m_hound;

  // The audio Rx/Tx frequencies and the Tx lock (AudioFrequencyControl;
  // mainwindow_audio_freq.cpp): what they ask of the window.
  void setupAudioFrequencies();
  std::unique_ptr<AudioFrequencyControl> m_audioFreq;

public:
  // MSK144 decoded while its period runs (Msk144Control;
  // mainwindow_msk144.cpp).
  Msk144Control *msk144() const { return m_msk.get(); }

private:
  void setupMsk144();
  // Its events to the concerns made after it.
  void connectMsk144();
  // The period of the "MSK144 decoding" menu and of the dial's band.
  void mskApplyPeriod();
  void mskBandPeriod(QString const &band);
  std::unique_ptr<Msk144Control> m_msk;
  std::unique_ptr<FastGraph> m_fastGraph;
  // The contest session log, its log book and the score label
  // (ContestSession; mainwindow_contest.cpp).
  void refreshContestLog(bool force);

  // What logging and the contest session ask of the window.
  QsoHistory *roadHistory() const;

public:
  // Logging, for whoever drives the window from outside.
  LoggingControl *loggingControl() const { return m_logging.get(); }

private:
  std::unique_ptr<LoggingControl> m_logging;
  // Uses the log book's upkeep and the logging dialog of m_logging: goes first.
  std::unique_ptr<ContestSession> m_contest;
  // The station the clock is synchronised to.
  std::unique_ptr<StationSync> m_stationSync;

  // The settings dialog from the File menu and its OK carried into the
  // window (SettingsAcceptance; who hears its stages is wired in
  // mainwindow_settings_dialog.cpp).
private:
  void setupSettingsAcceptance();
  void refreshSpecialOp(bool initial);

  std::unique_ptr<SettingsAcceptance> m_settingsAcceptance;

  // Companion programs over UDP and the requests they make (carried out by
  // Companions) and the settings-change pause (mainwindow_companion.cpp).
private:
  void setupCompanion();
  // Who hears the companions' events, once all of them are made.
  void wireCompanions();
  // What the companions ask of the rest of the window.

public:
  // Watches a background save of a period's recording as the receive path's
  // own saves are watched: a failure's description is shown once it ends.
  void watchWavSave(QFuture<QString> const &save);

private:
  // The automation: the sequencer's step, Wait and Call and Wait and Reply
  // and the AutoSeq and DXpedition menus (Automation), and the CQ word's
  // entries (CqWordEntry); mainwindow_automation.cpp. Made with the form,
  // before anything else connects to their widgets.
  void setupAutomation();

  // The automatic sequencer (Sequencer; what it asks of the window is in
  // mainwindow_sequencer.cpp).
  void setupSequencer();
  // What the sequencer asks of the other concerns, once they are made.
  void wireSequencer();

  std::unique_ptr<Sequencer> m_sequencer;

  std::unique_ptr<CqWordEntry> m_cqWordEntry;
  std::unique_ptr<Automation> m_automation;
  // The band and dial logic's state (BandControl; mainwindow_bands.cpp).
  std::unique_ptr<BandControl> m_bands;

  // The dial: the rig's reports, band changes, the dial label and the
  // band buttons (DialControl; the forwards and what it asks of the window
  // are in mainwindow_bands.cpp).
public:
  // The band scheduler's entry: its mode and dial; a bad entry is skipped.
  void set_scheduler(QString const &entry, bool mixed);
  DialControl *dial() const { return m_dial.get(); }

private:
  void setupDial();

  std::unique_ptr<DialControl> m_dial;

  // FT8, FT4 and FT2 band hopping (BandHopping; mainwindow_bands.cpp).
public:
  BandHopping *bandHopping() const { return m_hopping.get(); }

private:
  void showStatusMessage(QString const &text, int ms) override;

  std::unique_ptr<BandHopping> m_hopping;

  // The WSPR periods: their plan, band hopping's moves and the history
  // (WsprControl; mainwindow_wspr.cpp).
public:
  WsprControl *wsprControl() const { return m_wspr.get(); }

private:
  void setupWspr();
  // The band scheduler's slot due this second, if any (once a second).
  void bandSchedulerTick();

  std::unique_ptr<WsprControl> m_wspr;

  // Decodes to the network: the companion programs' Decode messages, PSK
  // Reporter spots, WSPR spots and their upload, the Fox verifier and the
  // contest report filter's consequences (mainwindow_network.cpp).
private:
  void setupNetwork(QNetworkAccessManager *network);
  // The DX-cluster spot of the DX station (dx_spotter.cpp); a child of the
  // window.
  DxSpotter *m_dxSpotter {nullptr};
  // The wanted-station fields and the spot line (wanted_control.h), and
  // what a spot comment is expanded from.
  std::unique_ptr<WantedControl> m_wanted;

  // The reception map and the stations decoded here that it draws.
  std::unique_ptr<ReceptionMapControl> m_receptionMaps;
  // The companion programs, PSK Reporter, WSPRnet and the Fox verifier.
  // Its PSK Reporter must go before the companion client, a child of the
  // window, whose socket sends what is still queued when the window ends.
  std::unique_ptr<Companions> m_companions;

  // The transmit messages: the standard messages, their checks and
  // colours, the message and QSO-control buttons (TxMessages; the forwards
  // and what it asks of the window are in mainwindow_messages.cpp).
public:
  // Tx1 to Tx5 (and Tx6) for the DX call, with a decimal report or none.
  void genStdMsgs(QString const &rpt);
  void enableTxTip(QString const &state);
  // The report last put into the standard messages, and the Tx-first
  // choice they were built with.
  QString rpt() const;

private:
  void setupTxMessages();
  // Who hears the transmit messages' events.
  void wireTxMessages();
  // What the transmit messages ask of the window.

  std::unique_ptr<TxMessages> m_txMessages;
  // Mode switching: the mode table, the two shared steps of every switch,
  // the TX period button, the WSPR layout and the special operating
  // activity (ModeControl; the forwards and what it asks of the window are
  // in mainwindow_modes.cpp).
public:
  // Switches to the mode of that name as its menu action does; false for a
  // name no row has, or MSK144 while it is not enabled.
  bool runModeSlot(QString const &name);

private:
  void setupModes();
  // Its events to the concerns made after it.
  void connectModeEvents();

  std::unique_ptr<ModeControl> m_modes;

public:
  // The mode buttons and their preset pop-ups (ModeButtons;
  // mainwindow_modes.cpp).
  ModeButtons *modeButtons() const { return m_modeButtons.get(); }

private:
  void buildModeButtons();
  std::unique_ptr<ModeButtons> m_modeButtons;
  // The Decode menu, its presets and the MSK144 option menus, in both
  // windows (mainwindow_action_families.cpp).
  std::unique_ptr<DecodeMenus> m_decodeMenus;
  // The reply to a picked decode (a double click on a pane line, a
  // companion's Reply, Wait and Call) and the DX station's entries
  // (ReplyControl; what it asks of the window is in mainwindow_reply.cpp).
public:
  ReplyControl *replyControl() const { return m_reply.get(); }
  // The main log book, the QSO history and the own station's country follow
  // the settings that shape them.
  void enable_DXCC_entity();
  // The own call's continent as the country data gives it.
  QString ownContinent() const;

protected:
  void mousePressEvent(QMouseEvent *event) override;

private:
  void setupReply();
  // What the reply asks of the concerns made after it, and its start.
  void wireReply();
  ReplyControl::Readings replyReadings() const override;

  qint64 m_lastEraseRightClickMs {-1000000};
  // The automation's runs, made with the station, and who hears their
  // events (mainwindow_automation.cpp).
  void setupWait();

  std::unique_ptr<ReplyControl> m_reply;

  // The File menu and the replay of recordings (FileMenu;
  // mainwindow_files.cpp), in both windows.
public:
  FileMenu *fileMenu() const { return m_fileMenu.get(); }

private:
  void setupFileMenu();
  // In the station window, once the concerns it asks are made.
  void wireFileMenu();
  std::unique_ptr<FileMenu> m_fileMenu;
  std::unique_ptr<Ui::MainWindow> ui;
};

#endif

#ifndef KOVA_MAINWINDOW_MAINWINDOW_H
#define KOVA_MAINWINDOW_MAINWINDOW_H

#include <memory>
#include <optional>
#include <vector>

#include <QAudioDeviceInfo>
#include <QDateTime>
#include <QDir>
#include <QFutureWatcher>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QMainWindow>
#include <QPointer>
#include <QProcessEnvironment>
#include <QSet>
#include <QTimer>

#include "audio/audiodevice.h"
#include "contest/contest_report.h"
#include "decodes/qsohistory.h"
#include "maps/heardlog.h"
#include "decodes/workedbefore.h"
#include "audio/audiodevice.h"
#include "mainwindow/contest_session.h"
#include "mainwindow/display_text_pane.h"
#include "mainwindow/logging_control.h"
#include "mainwindow/station/alltxt.h"
#include "mainwindow/station/decode_request.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/decoder_output.h"
#include "mainwindow/station/receive_path.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/station/tx_cycle.h"
#include "mainwindow/station/tx_watchdog.h"
#include "mainwindow/window_settings.h"
#include "mainwindow/worker_threads.h"
#include "rig/transceiver.h"
#include "lib/dec_data.h"

class AltLayout;
class FoxVerifier;
class PSK_Reporter;
class WSPRNet;
class HelpTextWindow;
class Configuration;
class Detector;
class FlagFiles;
class KOVADateTime;
class LogBook;
class MessageClient;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QToolButton;
class UpdateChecker;
class Modulator;
class NonInheritingProcess;
class QNetworkAccessManager;
class QSettings;
class QSharedMemory;
class SoundInput;
class SoundOutput;
class SubprocessReports;
class WideGraph;
struct SymspecState;
struct WsprState;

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
                   private LoggingControl::Host,
                   private ContestSession::Host
{
  Q_OBJECT

public:
  // The form alone, without the station behind it (for the form's own tests).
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

  // Non-zero once a decoder failure has ended the run: the program's exit
  // status must say so.
  int failureStatus() const;
  // Writes every setting to the file; the failure to show, empty when saved.
  QString saveSettings();

  // Gives the power and SWR labels the sample texts of their widest values
  // while power reading is on, so the column keeps one width whatever the rig
  // reports; empties them when it is off. Cheap when nothing changed.
  void reservePowerColumn(bool powerReading);

  // What the decode panes colour worked-before calls by: a copy of the
  // window's log book, kept in step with it.
  WorkedBefore const *paneWorkedBefore() const { return m_roadWorked.get(); }

private slots:
  // File and Save menus (mainwindow_files.cpp)
  void on_actionOpen_triggered();
  void on_actionOpen_next_in_directory_triggered();
  void on_actionDecode_remaining_files_in_directory_triggered();
  void on_actionConvert_bit_depth_triggered();
  void on_actionDelete_all_wav_files_in_SaveDir_triggered();
  void on_actionErase_ALL_TXT_triggered();
  void on_actionErase_vuvid_log_adi_triggered();
  void on_actionOpen_vuvid_log_adi_triggered();
  void on_actionOpen_log_directory_triggered();
  void on_actionExport_Cabrillo_log_triggered();
  void on_actionSettings_triggered();
  void on_actionNone_triggered();
  void on_actionSave_decoded_triggered();
  void on_actionSave_all_triggered();

  // View, Language and Help menus and the show/hide check boxes (mainwindow_view.cpp)
  void on_actionWide_Waterfall_triggered();
  void on_actionReception_map_triggered();
  void on_actionMode_buttons_toggled(bool checked);
  void on_actionBand_buttons_toggled(bool checked);
  void on_actionBand_mode_buttons_toggled(bool checked);
  void on_actionFast_Graph_triggered();
  void on_actionAlternative_layout_toggled(bool checked);
  void on_actionNarrow_controls_toggled(bool checked);
  void on_actionUse_dark_style_triggered();
  void on_actionEnglish_triggered();
  void on_actionSpanish_triggered();
  void on_actionPortuguese_BR_triggered();
  void on_actionPortuguese_triggered();
  void on_actionFrench_triggered();
  void on_actionGerman_triggered();
  void on_actionItalian_triggered();
  void on_actionCroatian_triggered();
  void on_actionJapanese_triggered();
  void on_actionRussian_triggered();
  void on_actionEstonian_triggered();
  void on_actionCatalan_triggered();
  void on_actionDanish_triggered();
  void on_actionLatvian_triggered();
  void on_actionHungarian_triggered();
  void on_actionDutch_triggered();
  void on_actionPolish_triggered();
  void on_actionSwedish_triggered();
  void on_actionChinese_simplified_triggered();
  void on_actionChinese_traditional_triggered();
  void on_actionKorean_triggered();
  void on_actionKOVA_Web_Site_triggered();
  void on_actionKeyboard_shortcuts_triggered();
  void on_actionSpecial_mouse_commands_triggered();
  void on_actionShort_list_of_add_on_prefixes_and_suffixes_triggered();
  void on_actionCopyright_Notice_triggered();
  void on_actionCheck_for_updates_triggered();
  void on_actionAbout_triggered();
  void on_cbMenus_toggled(bool checked);
  void on_cbShowWanted_toggled(bool checked);
  void on_cbShowSpot_toggled(bool checked);

  // Mode menu (mainwindow_modes.cpp)
  void on_actionFT8_triggered();
  void on_actionFT4_triggered();
  void on_actionFT2_triggered();
  void on_actionJT65_triggered();
  void on_actionJT9_JT65_triggered();
  void on_actionJT9_triggered();
  void on_actionT10_triggered();
  void on_actionMSK144_triggered();
  void on_actionWSPR_2_triggered();

  // Decode menu: decoder threads, bandwidth, presets and expert options (mainwindow_decoder_options.cpp)
  void on_actionMTAuto_triggered();
  void on_actionMT1_triggered();
  void on_actionMT2_triggered();
  void on_actionMT3_triggered();
  void on_actionMT4_triggered();
  void on_actionMT5_triggered();
  void on_actionMT6_triggered();
  void on_actionMT7_triggered();
  void on_actionMT8_triggered();
  void on_actionMT9_triggered();
  void on_actionMT10_triggered();
  void on_actionMT11_triggered();
  void on_actionMT12_triggered();
  void on_actionMT13_triggered();
  void on_actionMT14_triggered();
  void on_actionMT15_triggered();
  void on_actionMT16_triggered();
  void on_actionMT17_triggered();
  void on_actionMT18_triggered();
  void on_actionMT19_triggered();
  void on_actionMT20_triggered();
  void on_actionMT21_triggered();
  void on_actionMT22_triggered();
  void on_actionMT23_triggered();
  void on_actionMT24_triggered();
  void on_actionFT8PresetDefault_triggered();
  void on_actionFT8PresetMaxEfficiency_triggered();
  void on_actionFT8PresetMaxDecodes_triggered();
  void on_actionFT8PresetPipelineLight_triggered();
  void on_actionFT8PresetPipeline_triggered();
  void on_actionFT8PresetPipelineFull_triggered();
  void on_actionFT8PresetPipelineRun_triggered();
  void on_actionDecFT8cycles3_triggered();
  void on_actionDecFT8cycles4_triggered();
  void on_actionDecFT8cycles5_triggered();
  void on_actionDecFT8cycles6_triggered();
  void on_actionDecFT8cycles7_triggered();
  void on_actionDecFT8cycles8_triggered();
  void on_actionDecFT8cycles9_triggered();
  void on_actionDecFT8SWLcycles3_triggered();
  void on_actionDecFT8SWLcycles4_triggered();
  void on_actionDecFT8SWLcycles5_triggered();
  void on_actionDecFT8SWLcycles6_triggered();
  void on_actionDecFT8SWLcycles7_triggered();
  void on_actionDecFT8SWLcycles8_triggered();
  void on_actionDecFT8SWLcycles9_triggered();
  void on_actionRXfLow_triggered();
  void on_actionRXfMedium_triggered();
  void on_actionRXfHigh_triggered();
  void on_actionFT8SensMin_toggled(bool checked);
  void on_actionlowFT8thresholds_toggled(bool checked);
  void on_actionFT8subpass_toggled(bool checked);
  void on_actionFT8DeepOSD_toggled(bool checked);
  void on_actionFT8TwoSlicings_toggled(bool checked);
  void on_actionFT8AltPass_toggled(bool checked);
  void on_actionFT8EnsembleOff_triggered();
  void on_actionFT8EnsembleAuto_triggered();
  void on_actionFT8EnsembleBudget_triggered();
  void on_actionFT8Ensemble1_triggered();
  void on_actionFT8Ensemble2_triggered();
  void on_actionFT8Ensemble3_triggered();
  void on_actionFT8Ensemble4_triggered();
  void on_actionFT8Ensemble5_triggered();
  void on_actionFT8BgEnabled_toggled(bool checked);
  void on_actionFT8BgSWL_toggled(bool checked);
  void on_actionBgCycles3_triggered();
  void on_actionBgCycles4_triggered();
  void on_actionBgCycles5_triggered();
  void on_actionBgCycles6_triggered();
  void on_actionBgCycles7_triggered();
  void on_actionBgCycles8_triggered();
  void on_actionBgCycles9_triggered();
  void on_actionBgSWLcycles3_triggered();
  void on_actionBgSWLcycles4_triggered();
  void on_actionBgSWLcycles5_triggered();
  void on_actionBgSWLcycles6_triggered();
  void on_actionBgSWLcycles7_triggered();
  void on_actionBgSWLcycles8_triggered();
  void on_actionBgSWLcycles9_triggered();
  void on_actionBgRXfLow_triggered();
  void on_actionBgRXfMedium_triggered();
  void on_actionBgRXfHigh_triggered();
  void on_actionBgSensMin_triggered();
  void on_actionBgSensLow_triggered();
  void on_actionBgSensSubpass_triggered();
  void on_actionFT8BgDeepOSD_toggled(bool checked);
  void on_actionFT8BgTwoSlicings_toggled(bool checked);
  void on_actionFT8BgAltPass_toggled(bool checked);
  void on_actionFT8BgClassic_toggled(bool checked);
  void on_actionFT8BgOff_triggered();
  void on_actionFT8BgAuto_triggered();
  void on_actionFT8Bg1_triggered();
  void on_actionFT8Bg2_triggered();
  void on_actionFT8Bg3_triggered();
  void on_actionFT8Bg4_triggered();
  void on_actionFT8Bg5_triggered();
  void on_actionFT8EarlyStart_toggled(bool checked);
  void on_actionFT8WidebandDXCallSearch_toggled(bool checked);
  void on_actionFT4PresetFast_triggered();
  void on_actionFT4PresetDefault_triggered();
  void on_actionFT4PresetBestPower_triggered();
  void on_actionFT4PresetRecommended_triggered();
  void on_actionFT4PresetMaxDecodes_triggered();
  void on_actionFT4PresetMaxEffort_triggered();
  void on_actionFT4fast_triggered();
  void on_actionFT4medium_triggered();
  void on_actionFT4deep_triggered();
  void on_actionFT4AltPass_toggled(bool checked);
  void on_actionFT4DeepOSD_toggled(bool checked);
  void on_actionFT4TwoSlicings_toggled(bool checked);
  void on_actionFT4EnsembleOff_triggered();
  void on_actionFT4EnsembleAuto_triggered();
  void on_actionFT4EnsembleBudget_triggered();
  void on_actionFT4Ensemble1_triggered();
  void on_actionFT4Ensemble2_triggered();
  void on_actionFT4Ensemble3_triggered();
  void on_actionFT4Ensemble4_triggered();
  void on_actionFT4Ensemble5_triggered();
  void on_actionFT4Ensemble6_triggered();
  void on_actionFT4SensStd_triggered();
  void on_actionFT4SensLow_triggered();
  void on_actionFT4RXfLow_triggered();
  void on_actionFT4RXfMedium_triggered();
  void on_actionFT4RXfHigh_triggered();
  void on_actionFT4BgFast_triggered();
  void on_actionFT4BgMedium_triggered();
  void on_actionFT4BgDeep_triggered();
  void on_actionFT4BgEnsembleOff_triggered();
  void on_actionFT4BgEnsembleAuto_triggered();
  void on_actionFT4BgEnsemble1_triggered();
  void on_actionFT4BgEnsemble2_triggered();
  void on_actionFT4BgEnsemble3_triggered();
  void on_actionFT4BgEnsemble4_triggered();
  void on_actionFT4BgEnsemble5_triggered();
  void on_actionFT4BgEnsemble6_triggered();
  void on_actionFT4BgSensStd_triggered();
  void on_actionFT4BgSensLow_triggered();
  void on_actionFT4BgRXfLow_triggered();
  void on_actionFT4BgRXfMedium_triggered();
  void on_actionFT4BgRXfHigh_triggered();
  void on_actionFT4BgEnabled_toggled(bool checked);
  void on_actionFT4BgAltPass_toggled(bool checked);
  void on_actionFT4BgDeepOSD_toggled(bool checked);
  void on_actionFT4BgTwoSlicings_toggled(bool checked);
  void on_actionFT4BgResidual_toggled(bool checked);
  void on_actionFT2PresetFast_triggered();
  void on_actionFT2PresetDefault_triggered();
  void on_actionFT2PresetRecommended_triggered();
  void on_actionFT2PresetMaxEffort_triggered();
  void on_actionFT2EnsembleOff_triggered();
  void on_actionFT2EnsembleAuto_triggered();
  void on_actionFT2EnsembleBudget_triggered();
  void on_actionFT2BgEnsembleOff_triggered();
  void on_actionFT2BgEnsemble3_triggered();
  void on_actionFT2BgEnsemble6_triggered();
  void on_actionFT2BgEnsembleAuto_triggered();
  void on_actionFT2BgEnabled_toggled(bool checked);
  void on_actionQuickDecode_triggered();
  void on_actionMediumDecode_triggered();
  void on_actionDeepestDecode_triggered();

  // AutoSeq and DXpedition menus, sequencing buttons and wanted lists (mainwindow_automation.cpp)
  void on_actionCallNone_toggled(bool checked);
  void on_actionCallFirst_toggled(bool checked);
  void on_actionCallMid_toggled(bool checked);
  void on_actionCallEnd_toggled(bool checked);
  void on_actionAnswerWorkedB4_toggled(bool checked);
  void on_actionCallPriorityAndSearchCQ_toggled(bool checked);
  void on_actionCallWorkedB4_toggled(bool checked);
  void on_actionCallHigherNewCall_toggled(bool checked);
  void on_actionReport_message_priority_toggled(bool checked);
  void on_actionMaxDistance_toggled(bool checked);
  void on_actionSingleShot_toggled(bool checked);
  void on_actionAutoFilter_toggled(bool checked);
  void on_actionSwitch_Filter_OFF_at_sending_73_triggered();
  void on_actionSwitch_Filter_OFF_at_getting_73_triggered();
  void on_actionEnable_hound_mode_toggled(bool checked);
  void on_actionUse_TX_frequency_jumps_triggered();
  void on_actionSuperFox_mode_toggled(bool checked);
  void on_actionVerify_Fox_online_toggled(bool checked);
  void on_actionWait_and_Call_toggled(bool checked);
  void on_AutoSeqButton_clicked(bool checked);
  void on_AutoTxButton_clicked(bool checked);
  void on_singleQSOButton_clicked(bool checked);
  void on_AnsB4Button_clicked(bool checked);
  void on_HoundButton_clicked(bool checked);
  void on_wantedCall_textChanged(const QString &text);
  void on_wantedPrefix_textChanged(const QString &text);
  void on_wantedGrid_textChanged(const QString &text);
  void on_wantedCountry_textChanged(const QString &text);

  // Misc menu: text filters, windows, UDP replies and tool tips (mainwindow_misc_options.cpp)
  void on_actionBypass_text_filters_on_RX_frequency_toggled(bool checked);
  void on_actionBypass_all_text_filters_toggled(bool checked);
  void on_actionHide_clear_phantom_messages_toggled(bool checked);
  void on_actionShow_messages_decoded_from_harmonics_toggled(bool checked);
  void on_actionMyCallRXFwindow_toggled(bool checked);
  void on_actionWantedCallRXFwindow_toggled(bool checked);
  void on_actionEnable_main_window_popup_toggled(bool checked);
  void on_actionAutoErase_toggled(bool checked);
  void on_actionEraseWindowsAtBandChange_toggled(bool checked);
  void on_actionAcceptUDPCQ_triggered();
  void on_actionAcceptUDPCQ73_triggered();
  void on_actionAcceptUDPAny_triggered();
  void on_actionDisableTx73_toggled(bool checked);
  void on_actionShow_tooltips_main_window_toggled(bool checked);
  void on_actionColor_Tx_message_buttons_toggled(bool checked);
  void on_actionCallsign_to_clipboard_toggled(bool checked);
  void on_actionCrossband_160m_HL_toggled(bool checked);

  // Receiving and decoding controls (mainwindow_receive.cpp)
  void on_monitorButton_clicked(bool checked);
  void on_stopButton_clicked();
  void on_DecodeButton_clicked(bool checked);
  void on_EraseButton_clicked();
  void on_hintButton_clicked(bool checked);
  void on_swlButton_clicked(bool checked);
  void on_AGCcButton_clicked(bool checked);
  void on_filterButton_clicked(bool checked);
  void on_bypassButton_clicked(bool checked);
  void on_candListSpinBox_valueChanged(int value);
  void on_S_meter_button_clicked(bool checked);

  // Transmitting and audio frequency controls (mainwindow_transmit.cpp)
  void on_enableTxButton_clicked(bool checked);
  void on_stopTxButton_clicked();
  void on_tuneButton_clicked(bool checked);
  void on_TxMinuteButton_clicked(bool checked);
  void on_outAttenuation_valueChanged(int value);
  void on_pbTxLock_clicked(bool checked);
  void on_pbTxMode_clicked();
  void on_TxFreqSpinBox_valueChanged(int value);
  void on_RxFreqSpinBox_valueChanged(int value);
  void on_pbR2T_clicked();
  void on_pbT2R_clicked();
  void on_rptSpinBox_valueChanged(int value);

  // Message rows, generated and free-text messages (mainwindow_messages.cpp)
  void on_genStdMsgsPushButton_clicked();
  void on_direction1LineEdit_textChanged(const QString &text);
  void on_direction1LineEdit_editingFinished();
  void on_rrr1CheckBox_stateChanged(int state);
  void on_skipTx1_clicked(bool checked);
  void on_tx1_editingFinished();
  void on_tx2_editingFinished();
  void on_tx3_editingFinished();
  void on_tx4_editingFinished();
  void on_tx5_currentIndexChanged(int index);
  void on_tx5_currentTextChanged(const QString &text);
  void on_tx6_editingFinished();
  void on_txb1_clicked();
  void on_txb2_clicked();
  void on_txb3_clicked();
  void on_txb4_clicked();
  void on_txb5_clicked();
  void on_txb6_clicked();
  void on_directionLineEdit_textChanged(const QString &text);
  void on_directionLineEdit_editingFinished();
  void on_rrrCheckBox_stateChanged(int state);
  void on_skipGrid_clicked(bool checked);
  void on_pbCallCQ_clicked();
  void on_pbAnswerCQ_clicked();
  void on_pbAnswerCaller_clicked();
  void on_pbSendReport_clicked();
  void on_pbSendRRR_clicked();
  void on_pbSend73_clicked();
  void on_rbGenMsg_clicked(bool checked);
  void on_freeTextMsg_currentIndexChanged(int index);
  void on_freeTextMsg_currentTextChanged(const QString &text);
  void on_rbFreeText_clicked(bool checked);

  // DX call, grid, look-up, logging and spotting (mainwindow_dx.cpp)
  void on_dxCallEntry_textChanged(const QString &text);
  void on_dxGridEntry_textChanged(const QString &text);
  void on_lookupButton_clicked();
  void on_addButton_clicked();
  void on_ClearDxButton_clicked();
  void on_logQSOButton_clicked();
  void on_pbSpotDXCall_clicked();
  void on_spotLineEdit_textChanged(const QString &text);
  void on_propLineEdit_textChanged(const QString &text);

  // Band choice and dial frequency (mainwindow_bands.cpp)
  void on_bandComboBox_currentIndexChanged(int index);
  void on_bandComboBox_activated(int index);
  void on_readFreq_clicked();

  // WSPR controls (mainwindow_wspr.cpp)
  void on_WSPRfreqSpinBox_valueChanged(int value);
  void on_sbTxPercent_valueChanged(int value);
  void on_cbUploadWSPR_Spots_toggled(bool checked);
  void on_pbTxNext_clicked(bool checked);
  void on_TxPowerComboBox_currentIndexChanged(const QString &text);

private:
  // Station shell: construction, decoder, closing and teardown, the window's
  // settings (mainwindow.cpp, mainwindow_decoder.cpp, mainwindow_shutdown.cpp,
  // mainwindow_settings.cpp).
signals:
  void endTransmitMessage(bool quick);
  void finished();

public slots:
  // The band or the mode changes: a Tx-background pass of the decoder that
  // runs, or is still to follow a changed period, is asked to stop.
  void abortTxBackground(QString const &reason, quint64 dialFreq, QString const &mode);

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void setupAudio();
  void setupStationState();
  void setupTimers();
  void completeControls();
  void showSecretStoreNotice();
  void check_decoder_identity(QString const &path);
  void wireSubprocesses();
  void startDecoder();
  void readSettings();
  void writeSettings();
  void applyCommonSettings(window_settings::Common const &values);
  window_settings::Common collectCommonSettings() const;
  void setChecked(char const *objectName, bool checked);
  bool isChecked(char const *objectName) const;
  // Seams for the receive and transmit cycle, the automation and the rig
  // bridge, which later parts of the program fill in.
  void guiUpdate();
  void on_the_minute();
  void readFromStdout();
  void p1ReadFromStdout();
  void clearDX(QString const &reason) override;
  void killFile();
  void transceiverOffline();
  void transceiverModulatorStop(bool quick);
  void writeToALLTXT(QString const &text) override;
  bool backgroundFollows(QString const &mode) const;
  void updateDecodeLabel();
  void fitDecodeLabels();

  bool m_stationWindow {false};
  bool m_multiInstance {false};
  QSettings *m_settings {nullptr};
  QSharedMemory *m_sharedMemory {nullptr};
  unsigned m_downSampleFactor {4};
  QProcessEnvironment m_env;
  KOVADateTime *m_clock {nullptr};  // lives as long as the process
  QDir m_dataDir;
  bool m_valid {true};
  QString m_appDir;
  std::unique_ptr<Configuration> m_config;
  // Audio objects live in the "Audio" thread and are deleted there.
  Detector *m_detector {nullptr};
  SoundInput *m_soundInput {nullptr};
  Modulator *m_modulator {nullptr};
  SoundOutput *m_soundOutput {nullptr};
  WorkerThread m_audioThread {nullptr, {5000, "Audio"}};
  // Owns the audio objects until the audio thread runs (a start-up that
  // fails before then must not leak them); the thread deletes them after.
  ThreadBoundObjects m_audioObjects;
  WorkerThread m_msk144Thread {nullptr, {5000, "MSK144 decoder"}};
  int m_rxAudioBufferFrames {-1};
  int m_txAudioBufferFrames {-1};
  std::unique_ptr<NonInheritingProcess> m_decoderProcess;
  std::unique_ptr<NonInheritingProcess> m_wsprDecoderProcess;
  std::unique_ptr<NonInheritingProcess> m_userHardwareProcess;
  std::unique_ptr<FlagFiles> m_flags;
  SubprocessReports *m_reports {nullptr};
  QTimer m_guiTimer;
  QTimer m_minuteTimer;
  window_settings::Common m_common;
  // The values the concerns share; the controls show it and write to it.
  StationState m_state;
  QString m_cqWord;
  bool m_pendingBandChange {false};
  bool m_tciAudio {false};
  bool m_txFirst {true};
  bool m_rrr {false};
  QByteArray m_savedGeometry;
  QString m_mruDir;
  QString m_convertMruDir;
  QString m_convertOutMruDir;
  // The decode request and the decode-status label (kept by the cycle).
  quint64 m_decodeRequestDial {0};
  QString m_decodeRequestMode;
  bool m_mainPassRunning {false};
  bool m_backgroundPending {false};
  bool m_backgroundDone {false};
  bool m_bgAbortRequested {false};
  bool m_bgCutShortLabel {false};
  int m_decodeCount {0};
  int m_mainPassCount {0};
  QString m_decodeLabelPrefix;
  QString m_decodeAvgDt;
  QString m_decodeLagLabel;
  QString m_decodeLag;
  bool m_darkStyle {false};
  int m_icwCount {0};
  bool m_ownCallCompound {false};

  // The receive, decode and transmit cycle: the tick's transmit side, the
  // decoder's output road and ALL.TXT (mainwindow_cycle.cpp).
private:
  void setupCycle();
  tx_cycle::Inputs cycleInputs() const;
  DecodeRoad::Station roadStation() const;
  void appendToAllTxt(QStringList const &lines);
  void showAllTxtFailure(alltxt::Writer::Result const &result);
  void decode();
  void startWsprDecoder(std::optional<double> dialMHz, QString const &wavPath);
  void wsprDecoderEnded();
  void writeHaltTxEvent(QString const &reason, bool transmitting);

public:
  // Opens a recording for replay, as File > Open does once its dialog has
  // given the path: the samples are loaded and handed to the decoder.
  void openRecording(QString const &path);

private:
  std::unique_ptr<tx_cycle::Cycle> m_txCycle;
  std::unique_ptr<alltxt::Writer> m_allTxt;
  alltxt::Counters m_automationCounters;
  std::unique_ptr<decoder_output::LineBuffer> m_decoderLines;
  std::unique_ptr<QsoHistory> m_roadHistory;
  std::unique_ptr<QsoHistory> m_roadHistory2;
  std::unique_ptr<WorkedBefore> m_roadWorked;
  // The two decoded-text panes of the form, as the road writes into them.
  std::unique_ptr<DisplayTextPane> m_roadBandPane;
  std::unique_ptr<DisplayTextPane> m_roadRxPane;
  std::unique_ptr<DecodeRoad> m_decodeRoad;
  bool m_stopTxRequested {false};
  bool m_reencodeTx {false};
  bool m_decoderBusy {false};
  qint64 m_decodeStartMs {0};
  QString m_replayPath;
  bool m_diskData {false};
  bool m_decodeAllFiles {false};
  bool m_openNext {false};
  int m_decodeBandwidth {0};

  // The live receive path: audio stream control, the waterfall, the period
  // hand-over to the decoder, replay feed and the period recordings
  // (mainwindow_receive.cpp, mainwindow_replay.cpp, mainwindow_files.cpp).
signals:
  void initializeAudioOutputStream(QAudioDeviceInfo device, unsigned channels,
                                   unsigned framesPerBuffer);
  void startAudioInputStream(QAudioDeviceInfo const &device, int downSampleFactor,
                             AudioDevice *sink, unsigned framesPerBuffer,
                             AudioDevice::Channel channel);
  void suspendAudioInputStream();
  void resumeAudioInputStream();
  void FFTSize(unsigned blockSize);

public slots:
  void dataSink(qint64 frames);
  void diskDat();
  void freezeDecode(int n);
  void tci_mod_active(bool on);
  void showSoundInError(QString const &message);
  void showSoundOutError(QString const &message);
  void monitor(bool on);

public:
  // The waterfall window, for whoever needs its frequency range.
  WideGraph *wideGraph() const { return m_wideGraph.get(); }
  // The mode's period, step sizes and stop step into the audio path and the
  // waterfall; called at start-up and by whatever switches the mode.
  void applyReceiveMode();

private:
  void setupReceive();
  void chooseSaveMode(int mode);
  decode_request::Options decoderOptions() const;
  void setStopHSym();
  void saveRecording(qint64 nowMs);
  void periodDecodeClosed(bool decoded);
  void removeOldSavedFiles();
  void read_wav_file(QString const &path);
  void showAudioError(QString const &text, QString const &message);

  std::unique_ptr<WideGraph> m_wideGraph;
  std::unique_ptr<SymspecState> m_symspec;
  std::unique_ptr<WsprState> m_wsprState;
  std::vector<float> m_spectrum;
  receive_path::PeriodWatch m_periodWatch;
  int m_ihsym {0};
  int m_stopHSym {49};
  unsigned m_FFTSize {kova::default_block_size};
  int m_lateStartDs {0};
  int m_lateStartAdjust {0};
  qint64 m_monitorStartMs {0};
  bool m_audioLossMarked {false};
  bool m_dataAvailable {false};
  bool m_wsprDecodeDone {false};
  bool m_modeChanged {false};
  bool m_periodDecoded {false};
  bool m_tciModActive {false};
  int m_txPeriodIndex {-1};
  quint64 m_decodeDialFreq {0};
  int m_saveMode {0};
  QString m_fnameWE;
  QString m_keepFileName;
  QTimer m_killFileTimer;
  QFutureWatcher<QString> m_saveWavWatcher;
  // The replay reader; its result is the lines it has for ALL.TXT.
  QFutureWatcher<QStringList> m_readWavWatcher;

  // Keying the transmitter, the rig's reports and the transmit watchdog
  // (mainwindow_transmit.cpp, mainwindow_rig.cpp, mainwindow_watchdog.cpp).
signals:
  // To the modulator in the audio thread.
  void sendMessage(unsigned symbolsLength, double framesPerSymbol, double frequency,
                   double toneSpacing, SoundOutput *stream, AudioDevice::Channel channel,
                   bool synchronize, double dBSNR, double TRperiod);
  void transmitFrequency(double frequency);
  void tune(bool on);
  void outAttenuationChanged(double dB);

public slots:
  // Trips (true) or resets (false) the transmit watchdog; a reset also
  // redraws its label.
  void txwatchdog(bool triggered);
  // Stops the transmission as Halt Tx does, with the reason (ending in a
  // blank) as the Halt Tx event line.
  void haltTx(QString const &reason);
  void escapeHalt();
  // Sets Enable Tx as its button does.
  void enableTx_mode(bool on);
  void enableTxButton_off();
  void handle_transceiver_update(Transceiver::TransceiverState const &state);
  void handle_transceiver_failure(QString const &reason);
  // Works out the split offset for the Tx audio frequency and tells the rig
  // and the modulator; dial 0 means the current dial.
  void setXIT(int txFreq, quint64 dial = 0);
  void setRig();

public:
  // The settings, for whoever drives the window from outside: tests watch
  // the rig's reports through it.
  Configuration *configuration() const { return m_config.get(); }

private:
  void setupKeying();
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
  void setupRigReports();
  void applyModePeriod();
  void keyTransmitter();
  void startTx2();
  void logWsprTransmission();
  void transmit(double dBSNR);
  void stopTx();
  void stopTx2();
  void transmitDisplay(bool transmitting);
  void releaseWithoutAudio(QString const &why);
  void audioOutputFailed(QString const &message);
  void haltTxTuneTimer();
  void stop_tuning();
  void rememberTunePower(bool on);
  void atuTune();
  void swrHalt(unsigned swr);
  void rigOpen();
  void rigFailure(QString const &reason, QString const &details);
  void update_watchdog_label();

  QTimer m_ptt1Timer;
  QTimer m_txStopTimer;
  QTimer m_tuneTimer;
  QTimer m_tuneHaltTimer;
  QElapsedTimer m_atuTuneClock;
  Transceiver::TransceiverState m_rigState;
  bool m_rigOk {false};
  bool m_rigFailedOnce {false};
  bool m_tx_when_ready {false};
  bool m_haltByProgram {false};
  bool m_swrHalted {false};
  bool m_swrBoxOpen {false};
  bool m_tuneLastChecked {false};
  bool m_pwrKnown {false};   // the slider's level is the operator's and may be remembered
  bool m_storePwr {true};    // false while the program moves the slider
  int m_savedTxPower {-1};   // the slider's level when a tune started
  bool m_modulatorIdle {true};
  bool m_resumeMonitorAfterTx {false};  // the transmission paused the receiver
  int m_transmitAudioWired {0};
  bool m_monitoring {false};
  int m_XIT {0};
  quint64 m_txDialFreq {0};
  qint64 m_dialChangeSecs {0};
  QString m_myPrefix;  // the own DXCC prefix, for the 160 m crossband
  int m_symbolSamples {6912};
  double m_toneSpacing {0.0};
  tx_watchdog::State m_watchdog;
  qint64 m_txEndSec {0};  // program-clock seconds at the end of the last transmission

  // Look of the window: style sheets, clock, status bar, language and view
  // options (mainwindow_appearance.cpp, mainwindow_clock.cpp,
  // mainwindow_language.cpp, mainwindow_layout.cpp).
public:
  // The operations that show the window's state in colours; whoever changes
  // that state calls them, and styleChanged() calls them all again after a
  // light/dark change.
  void styleChanged();
  void setAutoSeqButtonStyle(bool on);
  void setAutoSeqLabel();
  void setEnableTxButtonStyle();
  void setSpotButtonStyle();
  void resetTxMsgBtnColor();
  void setTxMsgBtnColor();
  void setRigLamp(QString const &colour);
  void setBandLabelColour(QString const &colour);
  void setModeLabelStyle(QString const &mode);
  void setLastLogdLabel() override;
  void setTxStatusColour(QString const &colour);
  void setProgressBarStyle();
  void swrLabel(unsigned swr);
  void setDxCallEntryColour(QString const &colour) override;
  void showCqWord();
  void setClockStyle(bool force);
  // The 100 ms tick's share of the look: the clock, its date and colours
  // when the second changed, and the one late geometry restore.
  void tickLook(bool newSecond);
  // The one program clock the window reads (tests pin it).
  KOVADateTime *programClock() const { return m_clock; }
  // The values the concerns share (tests and companions read and set them).
  StationState &stationState() { return m_state; }
  void set_language(QString const &code);
  void dynamicButtonsInit();
  // The window's widgets that the narrow-controls switch changes.
  void applyNarrowControls(bool narrow);
  // Shows the alternative arrangement of the controls or the designed one;
  // false when the form is not built or the alternative is refused.
  bool applyAlternativeLayout(bool on);
  bool altLayoutShown() const;
  // When the filter goes off by itself: 0 never, 1 at the own 73, 2 at the
  // partner's 73.
  int switchFilterOff() const;
  // The Help menu's list of the add-on prefixes and suffixes.
  static QString addOnPrefixesText();
  // The update indication: the pulse's phase now, the icon at a phase and
  // the dialog of an open check that found a newer version.
  double updatePulsePhase() const;
  void paintUpdateIcon(double intensity);
  // The decoded-text font for both panes and their header labels.
  void setDecodedTextFont(QFont const &font);
  void showUpdateNewer(QString const &latest, QString const &changes, QString const &url);

private:
  void setupLook();
  void setupUpdates(QNetworkAccessManager *network);
  void setupHandlers();
  void hideMenus(bool hide);
  bool uiBuilt() const;
  void saveLayoutWindow(bool alt);
  // The settings key of the arrangement shown for a key of the designed one
  // ("geometry", "geometryMinHint", "vertSplitter").
  QString layoutKey(char const *designed) const;
  void restoreLayoutWindow(bool alt, QSize const &hint);
  void restoreMainGeometry();
  // At the first show: label minimums wide enough for their texts and, on a
  // first start, a window large enough for every control it shows.
  void fitFirstSize();
  void rememberSplitRatio();
  void keepSplitRatio();
  void applyButtonRows();
  void applyPaneFloor();
  void setupValidators();
  void setupLanguageMenu();
  void createStatusBar();
  int messageTab() const;
  int callPriority() const;

  QString m_rigLampColour;
  QString m_bandLabelColour;
  QString m_dxCallEntryColour;
  QString m_txStatusColour;
  QString m_lastLoggedCall;
  unsigned m_lastSwr {0};
  bool m_swrHaltLatched {false};
  bool m_cqWordIs77 {true};
  bool m_clockStylePending {true};
  int m_geometryTicks {2};
  bool m_txMsgBtnsColoured {false};
  int m_msk144Period {15};
  int m_qsoProgress {0};
  // State of the automation that arrives with it; the styles read it here.
  int m_waitCallState {0};
  bool m_waitReplyArmed {false};
  bool m_dxCallHidden {false};
  bool m_dxCallSpotted {false};
  bool m_contestExcludesSearch {false};
  qint64 m_eraseTime {0};
  int m_designedMinWidth {0};
  std::unique_ptr<AltLayout> m_altLayout;
  QToolButton *m_updateButton {nullptr};
  UpdateChecker *m_updateChecker {nullptr};
  QTimer m_updatePulseTimer;
  QElapsedTimer m_updatePulseClock;
  QTimer m_updateCheckTimer;
  std::unique_ptr<HelpTextWindow> m_helpShortcuts;
  std::unique_ptr<HelpTextWindow> m_helpMouse;
  std::unique_ptr<HelpTextWindow> m_helpShortList;
  QByteArray m_layoutGeometry;
  QSize m_layoutMinHint {-1, -1};
  double m_splitRatio {0};
  bool m_settingSplit {false};
  bool m_firstShowDone {false};
  // No geometry stored yet: the window opens at the form's size.
  bool m_firstStart {false};
  int m_scrollPosition {0};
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

  // Logging a contact: the logging dialog, what a logged contact changes in
  // the window, the log book's upkeep, the contact counts and the log files
  // (LoggingControl; the forwards and what it asks of the window are in
  // mainwindow_logging.cpp).
private:
  void setupLogging(QNetworkAccessManager *network);
  void acceptQSO2(QDateTime const &QSO_date_off, QString const &call, QString const &grid,
                  quint64 dial_freq, QString const &mode, QString const &rpt_sent,
                  QString const &rpt_received, QString const &tx_power, QString const &comments,
                  QString const &name, QDateTime const &QSO_date_on, QString const &eqslcomments,
                  QString const &prop_mode, QString const &satellite, QString const &sat_mode,
                  QString const &freq_rx, QByteArray const &myadif2);
  void countQSOs() override;

  // Country of a call from the log book in use, and the same lookup handed
  // to the settings.
 public:
  QString dxccOf(QString const &call) const;
 private:
  void setupCountryLookup();
  // The station's state to the companion programs (Status message).
  void statusUpdate();
  // The waterfall's frequency, filter and key signals.
  void setupWaterfallGlue();
 public:
  void setFreq4(int rx, int tx);
  void setRxFreq4(int rx);
  void filter_on();
  void toggle_filter();

 private:
  void dataFilesUpdated();
  void initLogIfNeeded();
  // The decode panes' copy of the main log book.
  LogBook paneLogBook() const;

  // Hooks of the automation around logging: it keeps this state, logging
  // reads and ends it.
  void stationSyncLogged(QString const &call) override;
  // The MSK144 period end's quiet moment for a log re-read.
  void mskSequencerPeriodEnd();
  // The contest session log, its log book and the score label
  // (ContestSession; mainwindow_contest.cpp).
  void refreshContestLog(bool force) override;
  void updateContestScore() override;

  // What logging and the contest session ask of the window.
  void stopWaitReplyTimer() override;
  void setLastLoggedCall(QString const &call) override;
  MessageClient *messageClient() const override;
  QsoHistory *roadHistory() const override;
  WorkedBefore *roadWorked() const override;
  int msk144Period() const override;
  bool dxGridFromCall3() const override;
  int dxGridPoints() const override;
  QString rptRcvd() const override;
  QLabel *qsoCountLabel() const override;
  QLabel *lastLoggedLabel() const override;
  QLabel *dateLabel() const override;
  QLabel *contestScoreLabel() const override;
  bool darkStyle() const override;

  std::unique_ptr<LoggingControl> m_logging;
  // Uses the log book's upkeep and the logging dialog of m_logging: goes first.
  std::unique_ptr<ContestSession> m_contest;
  // The DX grid came from CALL3.TXT: such a grid is not logged.
  bool m_dxGridFromCall3 {false};
  int m_dxGridPoints {0};
  // The station the clock is synchronised to; empty when none.
  QString m_stationSyncCall;
  // The report the DX station sent, as the decodes deliver it; the log
  // button reads it.
  QString m_rptRcvd;

  // Companion programs over UDP and the requests they make, the decode
  // bandwidth choice and the settings-change pause (mainwindow_companion.cpp).
private:
  void setupCompanion();
  void setupBandwidthActions();
  void companionHaltTx(bool enableTxOnly);
  void companionFreeText(QString const &text, bool send);
  void companionSetTxDeltaFreq(unsigned df);
  void companionTriggerCQ(QString const &direction, bool periodGiven, bool period, bool send);
  void companionError(QString const &text);

private slots:
  // Holds transmitting while a settings change is taken over (true) and
  // resumes it (false); the settings acceptance starts the Tx-again timer,
  // whose timeout resumes through TxAgain().
  void settingsOkPause(bool pause);
  void TxAgain();

public:
  // Watches a background save of a period's recording as the receive path's
  // own saves are watched: a failure's description is shown once it ends.
  void watchWavSave(QFuture<QString> const &save);

private slots:
  // Refreshes the decoder-preset lamp after any change of a decoder option.
  void refreshDecodePreset();

private:
  void setupAutomationTimers();
  void wireDecoderMenus();
  // Holds Wait and Reply and ends Wait and Call when the operator or a
  // companion program halts.
  void waitReplyHold();
  void waitCallEnd(QString const &reason) override;
  void waitCallShow();
  void cqWordChanged(QLineEdit *field, QString const &text);
  void takeCqWord(bool typed);

  MessageClient *m_messageClient {nullptr};
  QActionGroup *m_bandwidthActions {nullptr};
  QTimer m_txAgainTimer;
  QTimer m_waitReplyTimer;
  QTimer m_waitCallListenTimer;
  QTimer m_cqWordTimer;
  // Set while Wait and Call itself switches Enable Tx.
  bool m_waitCallActing {false};
  bool m_cqWordSyncing {false};
  int m_messageTab {0};
  // Marks the next band change as the operator's; the band logic reads and
  // clears it.
  bool m_operatorBandChange {false};
  QLineEdit *m_cqWordEdit {nullptr};

  // Decodes to the network: the companion programs' Decode messages, PSK
  // Reporter spots, WSPR spots and their upload, the Fox verifier and the
  // contest report filter's consequences (mainwindow_network.cpp,
  // mainwindow_spots.cpp).
private:
  void setupNetwork(QNetworkAccessManager *network);
  void networkStation(DecodeRoad::Station &station) const;
  void distributeDecode(DecodeRoad::Outcome const &out);
  // The decode label's lag and average offset and the band label's clock
  // warning at the end of a decoded period.
  void closeDecodedPeriod(decoder_output::DecodeFinished const &finished);
  void postDecode(bool isNew, QString const &line, bool doubtful);
  void postWSPRDecode(bool isNew, QStringList fields);
  QString pskProgramDescription() const;
  void pskSetLocal(QString const &band);
  void contestReportAbort(QString const &sender);
  void askFoxCode(QByteArray const &line, QString const &call, QString const &code);
  void foxVerification(QString const &call, QDateTime const &slotUtc, int hz, int outcome,
                       int trouble, QString const &detail, QString const &server);
  // One line of the WSPR decoder; true at the end of its period.
  bool wsprSpotLine(QString const &line);
  void wsprPeriodEnd();
  void uploadSpots();

  // A member, not a child: it must go before the companion client, whose
  // socket sends what is still queued when the window ends.
  std::unique_ptr<PSK_Reporter> m_pskReporter;
  WSPRNet *m_wsprNet {nullptr};
  FoxVerifier *m_foxVerifier {nullptr};
  QString m_pskBand;
  ContestIgnore m_contestIgnore;
  // The stations decoded here, for the reception map.
  reception_spots::HeardLog m_heardLog;
  QHash<QString, qint64> m_foxVerifiedAt;
  QSet<QString> m_replayFoxAsked;
  QHash<QString, qint64> m_foxNotes;
  int m_foxOutcome {0};
  int m_foxOutcomeSerial {0};
  QTimer m_uploadTimer;
  int m_wsprDecodeCount {0};
  bool m_wsprBlankPending {true};
  bool m_wsprUploadBusy {false};

  std::unique_ptr<Ui::MainWindow> ui;
};

#endif

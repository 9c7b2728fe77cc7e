#ifndef KOVA_SETTINGS_CONFIGURATION_IMPL_H
#define KOVA_SETTINGS_CONFIGURATION_IMPL_H

#include <array>
#include <memory>

#include <QAudioDeviceInfo>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include "audio/audiodevice.h"
#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/stationlist.h"
#include "rig/transceiverfactory.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/services.h"

class QNetworkAccessManager;
class QSettings;
class QStringListModel;
class QThread;
class Bands;
class SecretStore;
class TempDirectory;

// The settings dialog object: holder of every live setting, of the staged
// copies the dialog edits, of the tables, the directories and the rig thread;
// it reads the settings file once when built and writes it back.
//
// The dialog's form joins later; until then the few places where reading
// touches the form leave what the form shall show in m_formState, and
// bind_form() is where the form will take it.
class Configuration::impl final : public QDialog
{
  Q_OBJECT

public:
  impl(Configuration *self, QNetworkAccessManager *, QSettings *, QWidget *parent,
       StoreServices const &);
  ~impl() override;

  void read_settings();
  void write_settings();
  // Closing the dialog keeps its place for the next start.
  void done(int result) override;
  void set_dark_style(bool on);

  // Worked-before tiers and their options, in table order.
  enum Tier
  {
    grid,
    call,
    cqz,
    ituz,
    dxcc,
    state,
    px,
    tier_count
  };
  enum TierOption
  {
    plain,
    band,
    band_mode,
    beep,
    option_count
  };

  // The operator's own options that a contest activity overrides: 37 flags
  // at fixed places, then the four sequencer limits.
  struct SpecialOpSettings
  {
    std::array<bool, 37> flags {};
    std::array<int, 4> limits {{4, 4, 5, 4}};
  };

  // What reading the settings decided about widgets of the dialog's form.
  struct FormState
  {
    bool eqsl_send_enabled {true};
    // Per schedule slot 1-5 (index 0-4).
    std::array<bool, 5> sched_minute_enabled {{true, true, true, true, true}};
    std::array<bool, 5> sched_band_enabled {{true, true, true, true, true}};
    std::array<bool, 5> sched_mix_enabled {{true, true, true, true, true}};
    std::array<bool, 5> sched_mix_checked {};
    std::array<bool, 5> sched_hour_enabled {{true, true, true, true, true}};
    QString cq_color_button_text;
    bool placed {false};  // "window/geometry" restored
  };

  QColor live_color(char const *key) const;  // dark twin while dark style is on
  void set_own_settings(SpecialOpSettings const &);
  void force_counters();
  static QString tier_key(QString const &key, bool own);
  void on_RR73_marker_check_box_clicked(bool on);
  void set_application_font(QFont const &);

  // The place where the dialog's form takes what reading decided.
  void bind_form() {}

  Configuration *m_self;
  QNetworkAccessManager *m_networkManager;
  QSettings *m_settings;
  StoreServices m_services;
  std::shared_ptr<AudioDeviceSource> m_audioDevices;
  std::shared_ptr<SecretStore> m_secrets;
  std::unique_ptr<TempDirectory> m_tempDirectory;
  FormState m_formState;

  QDir m_docDir;
  QDir m_dataDir;
  QDir m_tempDir;
  QDir m_defaultSaveDirectory;
  QDir m_saveDirectory;

  // Tables
  Bands *m_bands;
  FrequencyList_v2 *m_frequencies;
  FrequencyList_v2 *m_contestFrequencies;
  StationList *m_stations;
  QStringListModel *m_macros;
  QMap<int, FrequencyList_v2::FrequencyItems> m_contestLists;
  IARURegions::Region m_region {IARURegions::ALL};

  // Rig
  std::unique_ptr<TransceiverFactory> m_transceiverFactory;
  QThread *m_rigThread {nullptr};
  TransceiverFactory::ParameterPack m_rigParams;
  bool m_rigIsDummy {false};
  bool m_isTci {false};
  bool m_rigActive {false};
  int m_currentPortType {0};
  Configuration::DataMode m_dataMode {Configuration::data_mode_none};
  double m_frequencyCalibrationIntercept {0.};
  double m_frequencyCalibrationSlopePpm {0.};
  bool m_doSnr {false};
  bool m_doPwr {false};
  bool m_rigPower {false};
  bool m_rigPowerOff {false};
  bool m_rigPttShare {false};
  bool m_tciAudio {false};
  bool m_pwrBandTxMemory {true};
  bool m_pwrBandTuneMemory {true};

  // Audio
  AudioDeviceEntry m_audioInputDevice;
  AudioDeviceEntry m_audioOutputDevice;
  bool m_defaultAudioInputDeviceSelected {false};
  bool m_defaultAudioOutputDeviceSelected {false};
  AudioDevice::Channel m_audioInputChannel {AudioDevice::Mono};
  AudioDevice::Channel m_audioOutputChannel {AudioDevice::Mono};
  bool m_restartSoundInputDevice {false};
  bool m_restartSoundOutputDevice {false};
  bool m_restartTci {false};

  // Station
  QString m_myCallsign;
  QString m_myGrid;

  // Decoding and sequencing
  int m_ntrials {3};
  int m_ntrials10 {1};
  int m_ntrialsrxf10 {1};
  int m_npreampass {4};
  int m_aggressive {1};
  int m_harmonicsdepth {0};
  int m_ntopfreq65 {2700};
  int m_nsingdecatt {1};
  bool m_fmaskact {false};
  bool m_decodeAt52s {false};
  std::array<bool, 4> m_counterSwitch {{true, true, true, true}};
  std::array<int, 4> m_counterLimit {{4, 4, 5, 4}};
  bool m_strictdirCQ {false};
  bool m_halttxreplyother {false};
  bool m_waitAndReply {false};
  Configuration::Type2MsgGen m_type2MsgGen {Configuration::type_2_msg_3_full};

  // Transmission and monitoring
  int m_idInterval {0};
  bool m_idAfter73 {false};
  double m_txDelay {0.1};
  bool m_txQSYAllowed {false};
  int m_watchdog {6};
  int m_tunetimer {30};
  bool TX_messages_ {true};
  bool m_hideTXMessages {false};
  bool m_checkSWR {false};
  bool m_monitorOffAtStartup {false};
  bool m_monitorLastUsed {false};

  // Appearance
  bool m_useDarkStyle {true};
  QFont m_applicationFont;
  QFont m_nextApplicationFont;
  QFont m_decodedTextFont;
  QFont m_nextDecodedTextFont;
  QVector<QColor> m_liveColors;  // in colour slot order
  QVector<QColor> m_stagedColors;
  QMap<int, QVector<QColor>> m_colorSets;

  // Decoded-line display
  bool m_insertBlank {true};
  bool m_countryName {true};
  bool m_countryPrefix {false};
  bool m_countryNameTranslated {false};
  bool m_showDistance {false};
  bool m_showAzimuth {false};
  bool m_usStates {true};
  bool m_miles {false};
  bool m_scroll {false};
  bool m_txtColor {false};
  bool m_workedColor {false};
  bool m_workedStriked {false};
  bool m_workedUnderlined {true};
  bool m_workedDontShow {false};
  bool m_newPotential {false};
  bool m_stagedTxtColor {false};
  bool m_stagedWorkedColor {false};
  bool m_stagedWorkedStriked {false};
  bool m_stagedWorkedUnderlined {true};
  bool m_stagedWorkedDontShow {false};
  bool m_stagedNewPotential {false};
  bool m_otherMessagesMarker {true};
  bool RR73Marker_ {true};
  bool m_redMarker {true};
  bool m_blueMarker {false};
  bool m_hidehintMarker {false};
  bool m_beepOnMyCall {false};
  bool m_beepOnFirstMsg {false};
  bool m_clearDX {true};
  bool m_clearDXExit {true};

  // Filters
  bool m_hidefree {false};
  bool m_hide2ndHash {false};
  bool m_hideOwnContinent {false};
  bool m_showcq {false};
  bool m_showcqrrr73 {false};
  bool m_showcq73 {false};
  bool m_enableContent {false};
  QString m_content;
  bool m_enableCountryFilter {false};
  QString m_countries;
  bool m_enableCallsignFilter {false};
  QString m_callsigns;
  bool m_hideAfrica {false};
  bool m_hideAntarctica {false};
  bool m_hideAsia {false};
  bool m_hideEurope {false};
  bool m_hideOceania {false};
  bool m_hideNAmerica {false};
  bool m_hideSAmerica {false};
  QString m_timeFrom;
  bool m_callNotif {false};
  bool m_gridNotif {false};
  // GridMark, GridNoAnswer, RoverMark, RoverNoAnswer, PortableMark, WhereMark
  std::array<bool, 6> m_phantom {{true, true, true, true, true, true}};

  // Worked-before tiers; the beeps have no staged copy.
  std::array<std::array<bool, option_count>, tier_count> m_tierLive {};
  std::array<std::array<bool, option_count>, tier_count> m_tierStaged {};

  // Special activity
  int m_specialOpId {0};
  bool m_savedOwnValid {false};
  SpecialOpSettings m_savedOwnSettings;

  // Network and reporting
  QString m_udpServerName;
  quint16 m_udpServerPort {2237};
  QString m_udp2ServerName;
  quint16 m_udp2ServerPort {2333};
  QString m_tcpServerName;
  quint16 m_tcpServerPort {52001};
  bool m_acceptUdpRequests {false};
  bool m_enableUdp1AdifSending {true};
  bool m_enableUdp2Broadcast {false};
  bool m_enableTcpConnection {false};
  bool m_udpWindowToFront {false};
  bool m_udpWindowRestore {false};
  bool m_filterUDP {false};
  bool m_preventSpottingFalse {false};
  bool m_spotToPskReporter {true};
  bool m_spotToDxsummit {false};
  QString m_eqslUsername;
  QString m_eqslPasswd;
  QString m_eqslNickname;
  bool m_sendToEqsl {false};
  // The password as the keychain holds it; written only when it changed.
  QString m_storedEqslPasswd;
  bool m_legacyClearEqslPasswd {false};
  // "EQSLSend" was on but the keychain could not be asked for the password.
  bool m_eqslSendUnknown {false};
  QString m_secretStoreNotice;
  bool m_secretStoreNoticeGiven {false};

  // Logging
  bool m_writeDecoded {true};
  bool m_writeDecodedDebug {false};
  bool m_promptToLog {false};
  bool m_autolog {true};
  bool m_logAsRTTY {false};
  bool m_reportInComments {true};
  bool m_distanceInComments {true};

  // Band schedule, slots 1-5 at index 0-4
  bool m_usesched {false};
  std::array<QString, 5> m_schedHh;
  std::array<QString, 5> m_schedMm;
  std::array<QString, 5> m_schedBand;
  std::array<bool, 5> m_schedMix {};

private:
  void keep_copy_of_damaged_file();
  void read_colors(int generation);
  void read_fonts();
  void read_audio_devices();
  void read_eqsl();
  void read_schedule();
  void read_frequencies();
  void read_tiers();
  void read_special_activity();
  void read_saved_own_settings();
  void resolve_special_activity();
  void read_rig();
  void write_rig();
  void write_lists();
  void write_eqsl_passwd();
  void note_secret_store_unavailable();

  void write_own_colors();
  void write_contest_colors();
  void read_contest_colors();
};

#endif

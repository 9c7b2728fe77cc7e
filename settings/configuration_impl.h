#ifndef KOVA_SETTINGS_CONFIGURATION_IMPL_H
#define KOVA_SETTINGS_CONFIGURATION_IMPL_H

#include <array>
#include <functional>
#include <memory>

#include <QAudioDeviceInfo>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QSet>
#include <QString>
#include <QVector>

#include "audio/audiodevice.h"
#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/radio.h"
#include "core/stationlist.h"
#include "rig/transceiver.h"
#include "rig/transceiverfactory.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/services.h"

class KOVADateTime;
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
  Configuration::WriteResult write_settings();
  // Flushes what was set to the file and checks that it got there; a failure
  // is kept in m_lastWriteError as well.
  Configuration::WriteResult sync_settings();
  // Closing the dialog keeps its place for the next start.
  void done(int result) override;
  Configuration::WriteResult set_dark_style(bool on);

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

  // The rig connection (configuration_rig.cpp). The rig object lives in the
  // rig thread and is reached only through the queued signals below.
  TransceiverFactory::ParameterPack gather_rig_data() const;
  // True when a rig is open afterwards. Unless forced, an open rig with the
  // same parameters is kept as it is.
  bool open_rig(bool force = false);
  void close_rig();
  // open_rig, and the operator's notice when it failed; whether a rig is open.
  bool have_rig();

  // The wanted rig state: each command edits it and sends all of it.
  void set_cached_mode();
  void send_cached_state();
  // Marks the rig wanted online with the data-mode's mode.
  void prologue();
  Radio::Frequency apply_calibration(Radio::Frequency) const;
  Radio::Frequency remove_calibration(Radio::Frequency) const;
  // Dial frequency to rig frequency through the offset and the calibration.
  Radio::Frequency to_rig(Radio::Frequency dial, Radio::FrequencyDelta offset) const;
  Radio::Frequency to_dial(Radio::Frequency rig, Radio::FrequencyDelta offset) const;

  void transceiver_frequency(Radio::Frequency);
  void transceiver_tx_frequency(Radio::Frequency);
  void transceiver_mode(Transceiver::MODE);
  void transceiver_ptt(bool);
  void transceiver_ft4_mode(bool);
  void transceiver_audio(bool);
  void transceiver_tune(bool);
  void transceiver_period(double);
  void transceiver_blocksize(int);
  void transceiver_modulator_start(unsigned symbolslength, double framespersymbol,
                                   double trfrequency, double tonespacing, bool synchronize,
                                   double dbsnr, double trperiod);
  void transceiver_modulator_stop(bool quick);
  void transceiver_spread(double);
  void transceiver_nsym(int);
  void transceiver_trfrequency(double);
  void transceiver_txvolume(double);
  void sync_transceiver(bool force_signal, bool enforce_mode_and_split);

  void handle_transceiver_update(Transceiver::TransceiverState const &, unsigned sequence_number);
  void handle_transceiver_failure(QString const &reason);
  void handle_transceiver_tciframeswritten(qint64);
  void handle_transceiver_tci_mod_active(bool);

  Q_SIGNAL void set_transceiver(Transceiver::TransceiverState const &, unsigned sequence_number);
  Q_SIGNAL void start_transceiver(unsigned sequence_number, KOVADateTime *);
  Q_SIGNAL void stop_transceiver();

  // The members that hold settings start value-initialised ({}): the
  // constructor's read_settings() gives each its stored value or its default,
  // and a default stands in one place only, the key's row in store_keys or
  // the key's own rule in the reader.
  Configuration *m_self;
  QNetworkAccessManager *m_networkManager;
  QSettings *m_settings;
  StoreServices m_services;
  std::shared_ptr<AudioDeviceSource> m_audioDevices;
  std::shared_ptr<SecretStore> m_secrets;
  std::unique_ptr<TempDirectory> m_tempDirectory;
  FormState m_formState;
  QString m_lastWriteError;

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
  IARURegions::Region m_region {};

  // Rig
  std::unique_ptr<TransceiverFactory> m_transceiverFactory;
  QThread *m_rigThread {nullptr};
  std::function<QString(QString const &)> m_countryLookup;
  TransceiverFactory::ParameterPack m_rigParams;
  bool m_rigIsDummy {false};
  bool m_isTci {false};
  bool m_rigActive {false};
  // The rig bridge: the wanted state, the number of the latest start or set
  // (never reset, so answers of an earlier rig never match), and the
  // transverter offsets the latest frequencies were sent with.
  Transceiver::TransceiverState m_cachedRigState;
  unsigned m_transceiverCommandNumber {0};
  Radio::FrequencyDelta m_currentOffset {0};
  Radio::FrequencyDelta m_currentTxOffset {0};
  TransceiverFactory::ParameterPack m_openedRigParams;
  bool m_rigChanged {false};
  int m_rigResolution {0};
  QList<QMetaObject::Connection> m_rigConnections;
  KOVADateTime *m_kovatime {nullptr};
  int m_currentPortType {0};
  Configuration::DataMode m_dataMode {};
  double m_frequencyCalibrationIntercept {};
  double m_frequencyCalibrationSlopePpm {};
  bool m_doSnr {};
  bool m_doPwr {};
  bool m_rigPower {};
  bool m_rigPowerOff {};
  bool m_rigPttShare {};
  bool m_tciAudio {};
  bool m_pwrBandTxMemory {};
  bool m_pwrBandTuneMemory {};

  // Audio
  AudioDeviceEntry m_audioInputDevice;
  AudioDeviceEntry m_audioOutputDevice;
  bool m_defaultAudioInputDeviceSelected {false};
  bool m_defaultAudioOutputDeviceSelected {false};
  AudioDevice::Channel m_audioInputChannel {};
  AudioDevice::Channel m_audioOutputChannel {};
  bool m_restartSoundInputDevice {false};
  bool m_restartSoundOutputDevice {false};
  bool m_restartTci {false};

  // Station
  QString m_myCallsign;
  QString m_myGrid;

  // Decoding and sequencing
  int m_ntrials {};
  int m_ntrials10 {};
  int m_ntrialsrxf10 {};
  int m_npreampass {};
  int m_aggressive {};
  int m_harmonicsdepth {};
  int m_ntopfreq65 {};
  int m_nsingdecatt {};
  bool m_fmaskact {};
  bool m_decodeAt52s {};
  std::array<bool, 4> m_counterSwitch {};
  std::array<int, 4> m_counterLimit {};
  bool m_strictdirCQ {};
  bool m_halttxreplyother {};
  bool m_waitAndReply {};
  Configuration::Type2MsgGen m_type2MsgGen {};

  // Transmission and monitoring
  int m_idInterval {};
  bool m_idAfter73 {};
  double m_txDelay {};
  bool m_txQSYAllowed {};
  int m_watchdog {};
  int m_tunetimer {};
  bool m_txMessages {};
  bool m_hideTXMessages {};
  bool m_checkSWR {};
  bool m_monitorOffAtStartup {};
  bool m_monitorLastUsed {};

  // Appearance
  bool m_useDarkStyle {};
  QFont m_applicationFont;
  QFont m_nextApplicationFont;
  QFont m_decodedTextFont;
  QFont m_nextDecodedTextFont;
  QVector<QColor> m_liveColors;  // in colour slot order
  QVector<QColor> m_stagedColors;
  QMap<int, QVector<QColor>> m_colorSets;

  // Decoded-line display
  bool m_insertBlank {};
  bool m_countryName {};
  bool m_countryPrefix {};
  bool m_countryNameTranslated {};
  bool m_showDistance {};
  bool m_showAzimuth {};
  bool m_usStates {};
  bool m_miles {};
  bool m_scroll {};
  bool m_txtColor {};
  bool m_workedColor {};
  bool m_workedStriked {};
  bool m_workedUnderlined {};
  bool m_workedDontShow {};
  bool m_newPotential {};
  bool m_stagedTxtColor {};
  bool m_stagedWorkedColor {};
  bool m_stagedWorkedStriked {};
  bool m_stagedWorkedUnderlined {};
  bool m_stagedWorkedDontShow {};
  bool m_stagedNewPotential {};
  bool m_otherMessagesMarker {};
  bool m_rr73Marker {};
  bool m_redMarker {};
  bool m_blueMarker {};
  bool m_hidehintMarker {};
  bool m_beepOnMyCall {};
  bool m_beepOnFirstMsg {};
  bool m_clearDX {};
  bool m_clearDXExit {};

  // Filters
  bool m_hidefree {};
  bool m_hide2ndHash {};
  bool m_hideOwnContinent {};
  bool m_showcq {};
  bool m_showcqrrr73 {};
  bool m_showcq73 {};
  bool m_enableContent {};
  QString m_content;
  bool m_enableCountryFilter {};
  QString m_countries;
  bool m_enableCallsignFilter {};
  QString m_callsigns;
  bool m_hideAfrica {};
  bool m_hideAntarctica {};
  bool m_hideAsia {};
  bool m_hideEurope {};
  bool m_hideOceania {};
  bool m_hideNAmerica {};
  bool m_hideSAmerica {};
  QString m_timeFrom;
  bool m_callNotif {};
  bool m_gridNotif {};
  // GridMark, GridNoAnswer, RoverMark, RoverNoAnswer, PortableMark, WhereMark
  std::array<bool, 6> m_phantom {};

  // Worked-before tiers; the beeps have no staged copy.
  std::array<std::array<bool, option_count>, tier_count> m_tierLive {};
  std::array<std::array<bool, option_count>, tier_count> m_tierStaged {};

  // Special activity
  int m_specialOpId {};
  bool m_savedOwnValid {};
  SpecialOpSettings m_savedOwnSettings;

  // Network and reporting
  QString m_udpServerName;
  quint16 m_udpServerPort {};
  QString m_udp2ServerName;
  quint16 m_udp2ServerPort {};
  QString m_tcpServerName;
  quint16 m_tcpServerPort {};
  bool m_acceptUdpRequests {};
  bool m_enableUdp1AdifSending {};
  bool m_enableUdp2Broadcast {};
  bool m_enableTcpConnection {};
  bool m_udpWindowToFront {};
  bool m_udpWindowRestore {};
  bool m_filterUDP {};
  bool m_preventSpottingFalse {};
  bool m_spotToPskReporter {};
  bool m_spotToDxsummit {};
  QString m_pskReporterHost;
  QString m_wsprnetUrl;
  QString m_eqslUrl;
  QString m_eqslUsername;
  QString m_eqslPasswd;
  QString m_eqslNickname;
  bool m_sendToEqsl {};
  // The password as the keychain holds it; written only when it changed.
  QString m_storedEqslPasswd;
  bool m_legacyClearEqslPasswd {false};
  // "EQSLSend" was on but the keychain could not be asked for the password.
  bool m_eqslSendUnknown {false};
  QString m_secretStoreNotice;
  bool m_secretStoreNoticeGiven {false};

  // Logging
  bool m_writeDecoded {};
  bool m_writeDecodedDebug {};
  bool m_promptToLog {};
  bool m_autolog {};
  bool m_logAsRTTY {};
  bool m_reportInComments {};
  bool m_distanceInComments {};

  // Band schedule, slots 1-5 at index 0-4
  bool m_usesched {};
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

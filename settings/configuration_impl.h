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
// touches the form leave what the form shall show in form_state_, and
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

  Configuration *self_;
  QNetworkAccessManager *network_manager_;
  QSettings *settings_;
  StoreServices services_;
  std::shared_ptr<AudioDeviceSource> audio_devices_;
  std::shared_ptr<SecretStore> secrets_;
  std::unique_ptr<TempDirectory> temp_directory_;
  FormState form_state_;

  QDir doc_dir_;
  QDir data_dir_;
  QDir temp_dir_;
  QDir default_save_directory_;
  QDir save_directory_;

  // Tables
  Bands *bands_;
  FrequencyList_v2 *frequencies_;
  FrequencyList_v2 *contest_frequencies_;
  StationList *stations_;
  QStringListModel *macros_;
  QMap<int, FrequencyList_v2::FrequencyItems> contest_lists_;
  IARURegions::Region region_ {IARURegions::ALL};

  // Rig
  std::unique_ptr<TransceiverFactory> transceiver_factory_;
  QThread *rig_thread_ {nullptr};
  TransceiverFactory::ParameterPack rig_params_;
  bool rig_is_dummy_ {false};
  bool is_tci_ {false};
  bool rig_active_ {false};
  int current_port_type_ {0};
  Configuration::DataMode data_mode_ {Configuration::data_mode_none};
  double frequency_calibration_intercept_ {0.};
  double frequency_calibration_slope_ppm_ {0.};
  bool do_snr_ {false};
  bool do_pwr_ {false};
  bool rig_power_ {false};
  bool rig_power_off_ {false};
  bool rig_ptt_share_ {false};
  bool tci_audio_ {false};
  bool pwrBandTxMemory_ {true};
  bool pwrBandTuneMemory_ {true};

  // Audio
  AudioDeviceEntry audio_input_device_;
  AudioDeviceEntry audio_output_device_;
  bool default_audio_input_device_selected_ {false};
  bool default_audio_output_device_selected_ {false};
  AudioDevice::Channel audio_input_channel_ {AudioDevice::Mono};
  AudioDevice::Channel audio_output_channel_ {AudioDevice::Mono};
  bool restart_sound_input_device_ {false};
  bool restart_sound_output_device_ {false};
  bool restart_tci_ {false};

  // Station
  QString my_callsign_;
  QString my_grid_;

  // Decoding and sequencing
  int ntrials_ {3};
  int ntrials10_ {1};
  int ntrialsrxf10_ {1};
  int npreampass_ {4};
  int aggressive_ {1};
  int harmonicsdepth_ {0};
  int ntopfreq65_ {2700};
  int nsingdecatt_ {1};
  bool fmaskact_ {false};
  bool decode_at_52s_ {false};
  std::array<bool, 4> counter_switch_ {{true, true, true, true}};
  std::array<int, 4> counter_limit_ {{4, 4, 5, 4}};
  bool strictdirCQ_ {false};
  bool halttxreplyother_ {false};
  bool wait_and_reply_ {false};
  Configuration::Type2MsgGen type_2_msg_gen_ {Configuration::type_2_msg_3_full};

  // Transmission and monitoring
  int id_interval_ {0};
  bool id_after_73_ {false};
  double txDelay_ {0.1};
  bool tx_QSY_allowed_ {false};
  int watchdog_ {6};
  int tunetimer_ {30};
  bool TX_messages_ {true};
  bool hide_TX_messages_ {false};
  bool check_SWR_ {false};
  bool monitor_off_at_startup_ {false};
  bool monitor_last_used_ {false};

  // Appearance
  bool use_dark_style_ {true};
  QFont application_font_;
  QFont next_application_font_;
  QFont decoded_text_font_;
  QFont next_decoded_text_font_;
  QVector<QColor> live_colors_;  // in colour slot order
  QVector<QColor> staged_colors_;
  QMap<int, QVector<QColor>> color_sets_;

  // Decoded-line display
  bool insert_blank_ {true};
  bool countryName_ {true};
  bool countryPrefix_ {false};
  bool countryNameTranslated_ {false};
  bool showDistance_ {false};
  bool showAzimuth_ {false};
  bool usStates_ {true};
  bool miles_ {false};
  bool scroll_ {false};
  bool txtColor_ {false};
  bool workedColor_ {false};
  bool workedStriked_ {false};
  bool workedUnderlined_ {true};
  bool workedDontShow_ {false};
  bool newPotential_ {false};
  bool staged_txtColor_ {false};
  bool staged_workedColor_ {false};
  bool staged_workedStriked_ {false};
  bool staged_workedUnderlined_ {true};
  bool staged_workedDontShow_ {false};
  bool staged_newPotential_ {false};
  bool otherMessagesMarker_ {true};
  bool RR73Marker_ {true};
  bool redMarker_ {true};
  bool blueMarker_ {false};
  bool hidehintMarker_ {false};
  bool beepOnMyCall_ {false};
  bool beepOnFirstMsg_ {false};
  bool clear_DX_ {true};
  bool clear_DX_exit_ {true};

  // Filters
  bool hidefree_ {false};
  bool hide2ndHash_ {false};
  bool hideOwnContinent_ {false};
  bool showcq_ {false};
  bool showcqrrr73_ {false};
  bool showcq73_ {false};
  bool enableContent_ {false};
  QString content_;
  bool enableCountryFilter_ {false};
  QString countries_;
  bool enableCallsignFilter_ {false};
  QString callsigns_;
  bool hideAfrica_ {false};
  bool hideAntarctica_ {false};
  bool hideAsia_ {false};
  bool hideEurope_ {false};
  bool hideOceania_ {false};
  bool hideNAmerica_ {false};
  bool hideSAmerica_ {false};
  QString timeFrom_;
  bool callNotif_ {false};
  bool gridNotif_ {false};
  // GridMark, GridNoAnswer, RoverMark, RoverNoAnswer, PortableMark, WhereMark
  std::array<bool, 6> phantom_ {{true, true, true, true, true, true}};

  // Worked-before tiers; the beeps have no staged copy.
  std::array<std::array<bool, option_count>, tier_count> tier_live_ {};
  std::array<std::array<bool, option_count>, tier_count> tier_staged_ {};

  // Special activity
  int special_op_id_ {0};
  bool saved_own_valid_ {false};
  SpecialOpSettings saved_own_settings_;

  // Network and reporting
  QString udp_server_name_;
  quint16 udp_server_port_ {2237};
  QString udp2_server_name_;
  quint16 udp2_server_port_ {2333};
  QString tcp_server_name_;
  quint16 tcp_server_port_ {52001};
  bool accept_udp_requests_ {false};
  bool enable_udp1_adif_sending_ {true};
  bool enable_udp2_broadcast_ {false};
  bool enable_tcp_connection_ {false};
  bool udpWindowToFront_ {false};
  bool udpWindowRestore_ {false};
  bool filterUDP_ {false};
  bool prevent_spotting_false_ {false};
  bool spot_to_psk_reporter_ {true};
  bool spot_to_dxsummit_ {false};
  QString eqsl_username_;
  QString eqsl_passwd_;
  QString eqsl_nickname_;
  bool send_to_eqsl_ {false};
  // The password as the keychain holds it; written only when it changed.
  QString stored_eqsl_passwd_;
  bool legacy_clear_eqsl_passwd_ {false};
  // "EQSLSend" was on but the keychain could not be asked for the password.
  bool eqsl_send_unknown_ {false};
  QString secret_store_notice_;
  bool secret_store_notice_given_ {false};

  // Logging
  bool write_decoded_ {true};
  bool write_decoded_debug_ {false};
  bool prompt_to_log_ {false};
  bool autolog_ {true};
  bool log_as_RTTY_ {false};
  bool report_in_comments_ {true};
  bool distance_in_comments_ {true};

  // Band schedule, slots 1-5 at index 0-4
  bool usesched_ {false};
  std::array<QString, 5> sched_hh_;
  std::array<QString, 5> sched_mm_;
  std::array<QString, 5> sched_band_;
  std::array<bool, 5> sched_mix_ {};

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

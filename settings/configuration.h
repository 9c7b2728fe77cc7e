// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_CONFIGURATION_H
#define KOVA_SETTINGS_CONFIGURATION_H

#include <array>
#include <functional>
#include <memory>

#include <QAudioDeviceInfo>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "audio/audiodevice.h"
#include "core/iaruregions.h"
#include "core/radio.h"
#include "lib/dec_data.h"
#include "rig/transceiver.h"
#include "settings/setting_table.h"

class KOVADateTime;
class QNetworkAccessManager;
class QSettings;
class QStringListModel;
class QWidget;
class Bands;
class FrequencyList_v2;
class StationList;
struct StoreServices;
namespace contest_rules
{
  struct Rules;
}

// The operator's settings, as every other part of the program reads them.
//
// A thin facade over the settings dialog object (Configuration::impl), which
// holds the live values, reads them from the settings file once when it is
// built and writes them back on OK, on a change of the dark style and when it
// is destroyed. The dialog's form is built at its first opening. Accessors
// are cheap and may be called for every decoded line.
// GUI thread only.
class Configuration final : public QObject
{
  Q_OBJECT

public:
  using port_type = quint16;

  enum DataMode
  {
    data_mode_none,
    data_mode_USB,
    data_mode_data
  };
  Q_ENUM(DataMode)
  enum Type2MsgGen
  {
    type_2_msg_1_full,
    type_2_msg_3_full,
    type_2_msg_5_only
  };
  Q_ENUM(Type2MsgGen)
  // Stored as an integer; 1-4 are never in force.
  enum SpecialOperatingActivity
  {
    NONE = 0,
    WW_DIGI = 5,
    ARRL_DIGI = 6,
    YBDXPI_FT8 = 7,
    FT_CHALLENGE = 8
  };

  // The outcome of writing the settings file: ok, or what failed.
  struct WriteResult
  {
    QString error;  // empty when every value reached the file

    bool ok() const { return error.isEmpty(); }
  };

  Configuration(QNetworkAccessManager *, QSettings *, QWidget *parent = nullptr);
  // Tests hand in stand-ins for the audio devices, the keychain, the temporary
  // location and the rig thread's stop.
  Configuration(QNetworkAccessManager *, QSettings *, QWidget *parent, StoreServices const &);
  ~Configuration() override;

  int exec();
  // Builds the dialog's form while the event loop is idle, in stages, so
  // that the first opening only fills and shows it; the window asks for
  // this once it stands. The longest stage so far, in milliseconds.
  void prepare_dialog();
  double longest_preparing_stage_ms() const;

  QDir doc_dir() const;
  QDir data_dir() const;
  QDir temp_dir() const;
  QDir save_directory() const;

  // Files this instance creates in temp_dir(); only these are removed when
  // the settings go away, since other instances share the directory.
  void track_temp_file(QString const &file_name);

  // The oldest message for the operator about where secrets are kept, taken
  // out as it is given (empty when there is nothing to say). A keychain
  // answers late: secret_store_notice() tells that one is waiting.
  QString take_secret_store_notice();

  // The settings that are one value under one key, and the views into the
  // live tables (tiers, counters, marks, colours, schedule): one accessor
  // each, e.g. `int ntrials() const;`, produced from the rows of
  // settings/setting_table.h. The highlight colours give the dark twin while
  // the dark style is on.
  KOVA_CONFIGURATION_SETTINGS(KOVA_SETTING_DECLARE)
  KOVA_CONFIGURATION_VIEWS(KOVA_SETTING_VIEW_DECLARE)

  // Settings with a rule of their own.
  QString my_grid() const;       // first 8 characters, upper case
  QString my_grid_full() const;  // first 10 characters, upper case
  Type2MsgGen type_2_msg_gen() const;
  QStringListModel *macros();
  QStringListModel const *macros() const;
  double txDelay() const;          // seconds
  bool monitor_last_used() const;  // true while the rig is "None"
  bool useDarkStyle() const;
  QFont decoded_text_font() const;
  bool otherMessagesMarker() const;
  QString hideContinents() const;  // e.g. "AFEUNA"
  QString timeFrom() const;
  bool newGridUserChoice() const;
  bool anyNewTierChosen() const;

  // Special activity
  SpecialOperatingActivity special_op_id() const;
  contest_rules::Rules contest() const;
  QString special_op_name() const;          // e.g. "WW-Digi"; empty without an activity
  QString special_op_cq_direction() const;  // what the own CQ carries, e.g. "WW"
  int special_op_points(int km) const;      // points of a contact over that distance

  // Radio
  QString rig_name() const;
  bool is_dummy_rig() const;
  bool is_tci() const;
  bool split_mode() const;
  bool split_emulated() const;
  bool rig_power_off() const;
  bool is_transceiver_online() const;
  int current_port_type() const;

  // Audio
  QAudioDeviceInfo const &audio_input_device() const;
  QAudioDeviceInfo const &audio_output_device() const;
  AudioDevice::Channel audio_input_channel() const;
  AudioDevice::Channel audio_output_channel() const;
  bool restart_audio_input() const;
  bool restart_audio_output() const;
  bool restart_tci() const;

  // Network companions and reporting
  bool valid_udp2() const;
  bool spot_to_psk_reporter() const;  // only while a rig is online
  QString eqsl_passwd() const;
  bool send_to_eqsl() const;
  // The services' addresses: PSK Reporter's upload host, and the scheme and
  // host of WSPRnet, of eQSL and of the DX-cluster spotting service. A blank
  // setting reads as the service's own.
  QString psk_reporter_host() const;
  QString wsprnet_url() const;
  QString eqsl_url() const;
  QString dx_spot_url() const;

  // Tables
  IARURegions::Region region() const;
  Bands *bands();
  Bands const *bands() const;
  StationList *stations();
  StationList const *stations() const;
  FrequencyList_v2 *base_frequencies();
  FrequencyList_v2 const *base_frequencies() const;
  // The contest list while a special activity is in force, else the working list.
  FrequencyList_v2 *frequencies();
  FrequencyList_v2 const *frequencies() const;

  // Stores the switch and writes every setting when it changes.
  WriteResult set_dark_style(bool on);
  // The main window's size limits of narrow controls, applied to every
  // window of the program now and whenever the font or the style changes.
  void set_size_limits_fitter(std::function<void(QWidget *)>);

  // Hides the station's decodes: adds the call as a whole entry to the
  // callsign filter list (a list that was empty also switches the filter on).
  // Live at once; it reaches the file with the next write.
  void add_callsign_hideFilter(QString const &callsign);

  // The six doubtful-decode switches, in the order of their accessors (grid
  // mark, grid no-answer, rover mark, rover no-answer, portable mark, where
  // mark). Live at once: the next decoded line is judged by them; they reach
  // the file with the next write.
  void set_phantom_decode_switches(std::array<bool, 6> const &switches);

  // The program clock the rig is started with; the window's clock lives as
  // long as the settings.
  void set_kovatime(KOVADateTime *);

  // The country record of a call ("" while no country data is loaded). The
  // window hands in the lookup of its log book in use, so the own-station
  // check sees the same countries as the decode panes.
  void set_country_lookup(std::function<QString(QString const &)>);
  QString country_of(QString const &call) const;

  // The rig connection. Opens the stored rig unless one is active; true when
  // a rig is active afterwards. A failure to open reaches the window as
  // transceiver_failure.
  bool transceiver_online();
  void transceiver_offline();
  // Closes the rig for good as the program ends, waiting for its stop (and
  // the rig thread) up to the stop timeout; gives what the operator must be
  // told when the transmitter may still be keyed, empty when it was released.
  QString transceiver_shut_down();
  // The rig's frequency resolution code from its last start.
  int transceiver_resolution() const;

public Q_SLOTS:
  // Commands to the rig. Each edits the wanted rig state and sends it to the
  // rig thread with the next sequence number, most only when what they set
  // changed. Every command but the split ones marks the rig wanted online,
  // and all but transceiver_mode take the mode from the data-mode setting
  // (a mode set directly lasts until the next command). Frequencies are
  // the dial frequencies the operator sees: the band's transverter offset
  // and the calibration are added on the way out and taken off the rig's
  // answers. Without an open rig the commands only edit the wanted state.
  void transceiver_frequency(Radio::Frequency);
  // 0 ends split; ignored unless split is set up.
  void transceiver_tx_frequency(Radio::Frequency = 0);
  void transceiver_mode(Transceiver::MODE);
  // Sent on every call, repeated or not: the window waits for the rig's
  // answer with ptt set before it starts its audio.
  void transceiver_ptt(bool = true);
  void transceiver_ft4_mode(bool = false);
  void transceiver_audio(bool = false);
  void transceiver_tune(bool = false);
  void transceiver_period(double = 15.0);
  void transceiver_blocksize(int = kova::default_block_size);
  // The rig link's own modulator (TCI); a start while it runs and a stop
  // while it is stopped send nothing.
  void transceiver_modulator_start(unsigned symbolslength = 79, double framespersymbol = 1920.0,
                                   double trfrequency = 1500.0, double tonespacing = -3.0,
                                   bool synchronize = true, double dbsnr = 99.0,
                                   double trperiod = 60.0);
  void transceiver_modulator_stop(bool quick = false);
  void transceiver_spread(double = 0.0);
  void transceiver_nsym(int = 79);
  void transceiver_trfrequency(double = 1500.0);
  void transceiver_txvolume(double = 0.0);
  // Ends a split the rig was left in, unless enforce_mode_and_split.
  void sync_transceiver(bool force_signal = false, bool enforce_mode_and_split = false);

public:
  // Writes every setting and waits until the file has them. The program
  // calls this before it ends and shows a failure; the destructor writes once
  // more as a last resort and can only log one.
  WriteResult write_settings();
  // The failure of the latest write, including the ones made while the
  // settings were read (the converted colours); empty when it succeeded.
  QString settings_write_error() const;
  // Why no temporary directory could be had; empty when temp_dir() is usable.
  QString temp_dir_error() const;
  // A folder the program cannot work without that could not be made or
  // used: what to tell the operator and why the start stops; both empty
  // when every folder is in place. When a retry may help (another program
  // holds the temporary folder), retry_folders() tests again.
  QString folder_failure_message() const;
  QString folder_failure_reason() const;
  bool folder_failure_may_retry() const;
  void retry_folders();

Q_SIGNALS:
  void decoded_text_font_changed(QFont);
  void udp_server_changed(QString udp_server);
  void udp_server_port_changed(port_type server_port);
  void tcp_server_changed(QString tcp_server);
  void tcp_server_port_changed(port_type server_port);
  void data_files_updated() const;
  // The rig's answer to the newest command, with dial frequencies (offset
  // and calibration taken off; a transmit frequency of 0 stays 0).
  void transceiver_update(Transceiver::TransceiverState) const;
  void transceiver_TCIframesWritten(qint64) const;
  void transceiver_TCImodActive(bool) const;
  // The rig failed or could not be opened; it is closed already. Queued to
  // the window's thread, never a box from here.
  void transceiver_failure(QString reason) const;
  // A message waits in take_secret_store_notice().
  void secret_store_notice() const;

public:
  class impl;
  // For tests that look at what the settings dialog's form will be given;
  // the form is built first, as the dialog's first opening builds it.
  impl const *implementation() const;

private:
  std::unique_ptr<impl> m_;
};

#endif

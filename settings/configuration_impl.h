// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_CONFIGURATION_IMPL_H
#define KOVA_SETTINGS_CONFIGURATION_IMPL_H

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QAudioDeviceInfo>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include "audio/audiodevice.h"
#include "core/frequencylist.h"
#include "core/iaruregions.h"
#include "core/radio.h"
#include "core/stationlist.h"
#include "rig/rig_link.h"
#include "rig/transceiver.h"
#include "rig/transceiverfactory.h"
#include "settings/audiodevices.h"
#include "settings/configuration.h"
#include "settings/configuration_macros.h"
#include "settings/data_files.h"
#include "settings/secretstore.h"
#include "settings/services.h"
#include "settings/station_rules.h"

class QAction;
class QComboBox;
class QLabel;
class QMessageBox;
class QNetworkAccessManager;
class QAbstractButton;
class QSettings;
class QStringListModel;
class QSortFilterProxyModel;
class QTableView;
class Bands;
class FrequencyDialog;
class StationDialog;
class TempDirectory;
class Ui_configuration_dialog;

// The settings dialog object: holder of every live setting, of the staged
// copies the dialog edits, of the tables, the directories and the rig thread;
// it reads the settings file once when built and writes it back.
//
// The dialog's form (some 400 controls) is built when it is first needed,
// not with the settings: the live values never depend on it. The few places
// where reading touches the form leave what the form shows in m_formState;
// bind_form() is where the form takes it.
class Configuration::impl final : public QDialog
{
  Q_OBJECT

public:
  impl(Configuration *self, QNetworkAccessManager *, QSettings *, QWidget *parent,
       StoreServices const &);
  ~impl() override;

  // Builds the form and fills it from the live settings, the first time only.
  void ensure_form();
  // Builds the form a stage at a time, each when the event loop has nothing
  // else to do, then styles its pages one by one, so that the first opening
  // only fills and shows it. An opening before the end builds the rest at
  // once.
  void prepare_form();
  // The longest stage of prepare_form() so far, in milliseconds.
  double longest_preparing_stage_ms() const { return m_longestStageMs; }

  // Fills the form from the live settings, fits it to the screen and runs
  // the dialog modally.
  int exec() override;
  // Cancel: the form and every staged copy go back to the live settings,
  // and the rig to running or not as it was at the opening.
  void reject() override;

  // A folder the program cannot do without, that could not be made or
  // used: what the operator is told, and why the start stops.
  struct FolderFailure
  {
    enum Kind
    {
      none,
      temp_make,    // the temporary folder cannot be made or entered
      temp_use,     // it is there but takes no file (Retry may help)
      data_folder,  // the per-user data folder cannot be made
      save_folder,  // "save" cannot be made or entered
      samples_folder
    };
    Kind kind {none};
    QString message;
    QString reason;
  };
  FolderFailure const &folder_failure() const { return m_folderFailure; }
  // Tests the temporary folder again, after the operator asked to retry.
  void retest_temp_dir();

  // Validators, button numbers and first states the form takes once.
  void wire_form();
  // Sets every control and staged copy from the live settings.
  void initialize_models();
  // The Tx macros page: its list view, editor and action once; the staged
  // list from the live one at every fill; the live list from the staged
  // one at OK, only when they differ.
  void setup_macros();
  void stage_macros();
  void commit_macros();
  // Removes the list's selected rows; false when none is selected.
  bool delete_selected_macros();
  // OK: the edits become the live settings, and the settings file takes them.
  void accept() override;
  // The controls' values become the live settings, where the operator
  // changed them since the form was filled.
  void commit_form();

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
    QString cq_color_button_text;
    bool placed {false};  // "window/geometry" restored
  };

  QColor live_color(char const *key) const;  // dark twin while dark style is on
  void set_own_settings(SpecialOpSettings const &);
  void force_counters();
  static QString tier_key(QString const &key, bool own);
  void on_RR73_marker_check_box_clicked(bool on);
  void set_application_font(QFont const &);
  // Every window of the program takes the main window's size limits again.
  void fit_size_limits();

  // The place where the dialog's form takes what reading decided.
  void bind_form();

  // The fill and OK in pieces, each kept with the page it belongs to. The
  // fill and OK call them in a fixed order (initialize_models, accept).
  //
  // What OK takes of the live settings before it commits anything: the
  // activity and the own options it may have to save.
  struct Snapshot
  {
    int special_op {};
    SpecialOpSettings own;
  };
  // configuration_radio.cpp: the Radio and Audio pages.
  bool validate();
  // The audio devices in force, from the system's lists, which are kept
  // for the form; once, from the constructor.
  void list_audio_devices();
  // The kind of CAT port of the rig the Radio page will show.
  int stored_rig_port_type() const;
  // Audio device and channel lists, the rig list.
  void setup_radio();
  void fill_port_list();
  void fill_rig();
  void fill_rig_invariants();
  // The rig parameters and the audio devices and channels become live.
  void commit_rig(TransceiverFactory::ParameterPack const &gathered);
  void commit_audio();
  // configuration_tiers.cpp: worked-before tiers and the special activity.
  Snapshot take_snapshot() const;
  // The tier boxes' wiring.
  void setup_tiers();
  void fill_tiers();
  void commit_tiers();
  void commit_special_activity(Snapshot const &before);
  // configuration_samples.cpp: the colour samples and the colour sets.
  // The contrast marker on the samples.
  void setup_samples();
  void fill_colours();
  // Shows or hides the samples from the staged options.
  void refresh_samples();
  // One triple of samples (CQ, own call, other standard message): the
  // third only while other standard messages are highlighted.
  void show_samples(QLabel *first, QLabel *second, QLabel *third, bool on);
  // The worked-call boxes and samples from the staged options.
  void refresh_worked_options();
  // Files the staged colours under the activity shown and shows another's.
  void show_colors_of(int activity);
  void commit_colours();
  void commit_colour_sets();
  // Notifications page: the samples, the colour pickers and the worked
  // options. The 38 colours in slot order, live and staged; stage_colors
  // takes a vector (invalid colours where it is short).
  QVector<QColor> live_colors() const;
  QVector<QColor> staged_colors() const;
  void stage_colors(QVector<QColor> const &);
  // OK takes the worked-before options and the inverse flag as staged:
  // what the operator did not touch stays as stored.
  void commit_worked_options();
  // What the contrast marker measures the samples against, and tells.
  QColor contrast_backdrop() const;
  QString contrast_tip(double ratio) const;
  // The 49 samples from the staged colours and options.
  void restyle_samples();
  void restyle_worked_samples();
  void pick_colour(char const *light_key, QString const &title);
  // configuration_lists.cpp: frequencies, contest frequencies, stations
  // and the region.
  void setup_lists();
  void fill_lists();
  // Files the staged contest list under the activity shown and shows
  // another's.
  void show_contest_frequencies(int activity);
  void commit_lists();
  // The Frequencies page's and the Contest page's tables (lists page):
  // their context-menu handlers, all on the staged lists.
  void insert_frequency();
  void delete_frequencies();
  void mark_default_frequencies(QTableView *view, FrequencyList_v2 *list, bool on);
  void load_frequencies();
  void merge_frequencies();
  void save_frequencies();
  void reset_frequencies();
  void insert_contest_frequency();
  void delete_contest_frequencies();
  void load_contest_frequencies();
  void merge_contest_frequencies();
  void save_contest_frequencies();
  void reset_contest_frequencies();
  void set_contest_default_frequencies();
  void insert_station();
  void delete_stations();
  // The rows of a working-frequency file; none, after telling the
  // operator why, when it cannot be read or is not such a file.
  FrequencyList_v2::FrequencyItems read_frequencies_file(QString const &path);
  // Tells the operator when the file could not be written.
  bool write_frequencies_file(QString const &path, FrequencyList_v2::FrequencyItems const &);
  // configuration_station.cpp: own station, data files, schedule, country
  // names and the small options of the General, Reporting and Filters pages.
  bool own_station_confirmed();
  // The data-file downloads and the country-name boxes' first state.
  void setup_station();
  void fill_station();
  void fill_schedule();
  void fill_general();
  void commit_schedule();
  void commit_general();

  // The rig connection (configuration_rig.cpp, through the RigLink m_rig).
  // The parameters in force, the poll word with the option bits of the
  // settings in force: what the link opens.
  TransceiverFactory::ParameterPack live_rig_data() const;
  // What the link reads from the settings in force.
  RigLink::Setup rig_setup() const;
  // Builds the link and starts the rig thread; once, at the end of the
  // constructor.
  void start_rig_link();
  // True when a rig is open afterwards. Unless forced, an open rig with the
  // same parameters is kept as it is.
  bool open_rig(bool force = false);
  void close_rig();
  // open_rig, and the operator's notice when it failed; whether a rig is open.
  bool have_rig();
  // The rig failed or could not be made (the link has closed it): a box over
  // the dialog while it is shown, else the window's notice.
  void handle_transceiver_failure(QString const &reason);

  // The members that hold settings start value-initialised ({}): the
  // constructor's read_settings() gives each its stored value or its default,
  // and a default stands in one place only, the key's row in
  // settings/setting_table.h or the key's own rule in the reader.
  //
  // The settings of the table's rows, one member each.
  KOVA_CONFIGURATION_SETTINGS(KOVA_SETTING_MEMBER)

  Configuration *m_self;
  std::unique_ptr<Ui_configuration_dialog> ui;  // null until the form is built
  // How far the form is built: ui is set from `made` on, all its controls
  // there; the form is whole from `whole` on.
  enum class FormStage
  {
    none,
    made,
    scrolled,
    wired,
    filled,
    whole
  };
  FormStage m_formStage {FormStage::none};
  // Builds the next stage; true once the form is whole.
  bool build_form_stage();
  void prepare_next_stage();
  bool m_preparing {false};
  int m_pagesPolished {0};
  double m_longestStageMs {0.0};
  QNetworkAccessManager *m_networkManager;
  QSettings *m_settings;
  StoreServices m_services;
  std::shared_ptr<AudioDeviceSource> m_audioDevices;
  std::shared_ptr<SecretStore> m_secrets;
  std::unique_ptr<TempDirectory> m_tempDirectory;
  FormState m_formState;
  QString m_lastWriteError;
  FolderFailure m_folderFailure;
  std::function<void(QWidget *)> m_sizeLimitsFitter;
  // What the form showed when it was filled, by control name.
  QHash<QString, QVariant> m_shownValues;

  // Kept from the form as built: the contest colours' caption template and
  // the folded tool tips the own-station check puts back.
  QString m_contestColorsLabelText;
  QString m_callsignToolTip;
  QString m_gridToolTip;

  // One opening of the dialog.
  bool m_hasGeometry {false};
  // The font or the style changed since the dialog was given its place.
  bool m_refitDialog {false};
  bool m_rigActiveAtOpen {false};
  bool m_rigReopened {false};
  TransceiverFactory::ParameterPack m_openedRigParams;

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
  std::unique_ptr<RearrangableMacrosModel> m_stagedMacros;
  QAction *m_deleteMacroAction {};
  QMap<int, FrequencyList_v2::FrequencyItems> m_contestLists;
  IARURegions::Region m_region {};

  // The lists page: the models its tables edit and the dialogs and menu
  // actions of the tables, all living as long as the dialog.
  IARURegions *m_regions {};
  Modes *m_modes {};
  QSortFilterProxyModel *m_contestModes {};
  FrequencyList_v2 *m_stagedFrequencies {};
  FrequencyList_v2 *m_stagedContestFrequencies {};
  QMap<int, FrequencyList_v2::FrequencyItems> m_stagedContestLists;
  int m_shownContestActivity {5};
  StationList *m_stagedStations {};
  FrequencyDialog *m_frequencyDialog {};
  FrequencyDialog *m_contestFrequencyDialog {};
  StationDialog *m_stationDialog {};
  // Each table's context menu in order: delete, insert, load, save, merge,
  // reset, mark and unmark default (the stations: delete and insert).
  struct FrequencyActions
  {
    QAction *remove {};
    QAction *insert {};
    QAction *load {};
    QAction *save {};
    QAction *merge {};
    QAction *reset {};
    QAction *mark_default {};
    QAction *unmark_default {};
  };
  FrequencyActions m_frequencyActions;
  FrequencyActions m_contestFrequencyActions;
  QAction *m_deleteStationsAction {};
  QAction *m_insertStationAction {};

  // Rig; the rig table outlives the link that builds its rigs.
  std::unique_ptr<TransceiverFactory> m_transceiverFactory;
  std::unique_ptr<RigLink> m_rig;
  std::function<QString(QString const &)> m_countryLookup;
  TransceiverFactory::ParameterPack m_rigParams;
  bool m_rigIsDummy {false};
  bool m_isTci {false};
  int m_currentPortType {0};
  Configuration::DataMode m_dataMode {};
  double m_frequencyCalibrationIntercept {};
  double m_frequencyCalibrationSlopePpm {};
  bool m_rigPowerOff {};

  // Audio
  AudioDeviceEntry m_audioInputDevice;
  AudioDeviceEntry m_audioOutputDevice;
  bool m_defaultAudioInputDeviceSelected {false};
  bool m_defaultAudioOutputDeviceSelected {false};
  AudioDevice::Channel m_audioInputChannel {};
  AudioDevice::Channel m_audioOutputChannel {};
  bool m_restartSoundInputDevice {false};
  bool m_restartSoundOutputDevice {false};

  // Station
  QString m_myGrid;

  // Decoding and sequencing
  std::array<bool, 4> m_counterSwitch {};
  std::array<int, 4> m_counterLimit {};
  Configuration::Type2MsgGen m_type2MsgGen {};

  // Transmission and monitoring
  double m_txDelay {};

  // Appearance
  bool m_useDarkStyle {};
  QFont m_applicationFont;
  QFont m_nextApplicationFont;
  QFont m_decodedTextFont;
  QFont m_nextDecodedTextFont;
  QVector<QColor> m_liveColors;  // in colour slot order
  QVector<QColor> m_stagedColors;
  QMap<int, QVector<QColor>> m_colorSets;
  // Notifications page: the colour sets as the dialog edits them, the
  // activity whose set the samples show, and the sample labels (the 48 in
  // sample_styles order, and the six of each tier in tier order).
  QMap<int, QVector<QColor>> m_stagedColorSets;
  int m_shownColorActivity {};
  std::vector<QLabel *> m_sampleLabels;
  std::array<std::array<QLabel *, 6>, tier_count> m_tierSampleLabels {};

  // Decoded-line display
  bool m_stagedTxtColor {};
  bool m_stagedWorkedColor {};
  bool m_stagedWorkedStriked {};
  bool m_stagedWorkedUnderlined {};
  bool m_stagedWorkedDontShow {};
  bool m_stagedNewPotential {};
  bool m_otherMessagesMarker {};

  // Filters
  QString m_timeFrom;
  // GridMark, GridNoAnswer, RoverMark, RoverNoAnswer, PortableMark, WhereMark
  std::array<bool, 6> m_phantom {};

  // Worked-before tiers; the beeps have no staged copy.
  std::array<std::array<bool, option_count>, tier_count> m_tierLive {};
  std::array<std::array<bool, option_count>, tier_count> m_tierStaged {};

  // Special activity
  int m_specialOpId {};
  SpecialOpSettings m_savedOwnSettings;

  // Network and reporting
  QString m_eqslPasswd;
  bool m_sendToEqsl {};
  // The password as the keychain holds it; written only when it changed.
  QString m_storedEqslPasswd;
  bool m_legacyClearEqslPasswd {false};
  // "EQSLSend" was on but the keychain could not be asked for the password.
  bool m_eqslSendUnknown {false};
  // The password the keychain was last asked to keep.
  std::optional<QString> m_eqslPasswdAsked;
  // Keychain requests not yet answered, by number.
  QSet<int> m_secretRequests;
  int m_lastSecretRequest {0};
  // Messages for the operator about the keychain not yet taken.
  QStringList m_secretStoreNotices;

  // Band schedule, slots 1-5 at index 0-4
  std::array<QString, 5> m_schedHh;
  std::array<QString, 5> m_schedMm;
  std::array<QString, 5> m_schedBand;
  std::array<bool, 5> m_schedMix {};

  // The Radio and Audio pages (configuration_radio.cpp).
  //
  // The rig parameters as the Radio page shows them; a control the
  // operator left alone gives the value in force, also one it cannot show.
  TransceiverFactory::ParameterPack gather_rig_data() const;
  // OK's rig decision: parameters equal to those in force leave the rig
  // alone, others open a rig with them; false when it cannot be opened.
  bool open_gathered_rig(TransceiverFactory::ParameterPack const &gathered);
  void message_box_critical(QString const &text, QString const &detail = {});
  void enumerate_rigs();
  void select_stored_rig();
  void set_rig_invariants();
  void fill_port_combo_box(QComboBox *);
  // Lists the devices of one direction; whether the device follows the
  // system's default.
  bool load_audio_devices(QAudio::Mode, QComboBox *, AudioDeviceEntry *device);
  void update_audio_channels(QComboBox const *device_box, int index, QComboBox *channel_box,
                             bool allow_both);
  void commit_audio_device(QAudio::Mode, QComboBox const *, AudioDeviceEntry &device,
                           bool &follows_default);
  void select_live_audio();
  QList<SerialPortEntry> serial_ports() const;

  // What the fill left in the controls whose stored value they may not be
  // able to show.
  struct RadioShown
  {
    QString baud;
    int poll {-1};
    QString cat_port;
    qint32 port_type {-1};
    double tx_delay {-1.};
    bool rig_power_off {false};
    double calibration_intercept {0.};
    double calibration_slope_ppm {0.};
  };
  RadioShown m_radioShown;
  // Opening a rig for OK: these parameters instead of those in force.
  std::optional<TransceiverFactory::ParameterPack> m_pendingRigParams;
  // The rig chosen on the Radio page is a TCI client.
  bool m_formTci {false};
  // The device lists hold only the TCI radio's audio.
  bool m_audioListedTci {false};
  // The device lists made at the start, until the form takes them.
  std::unique_ptr<QComboBox> m_listedInputDevices;
  std::unique_ptr<QComboBox> m_listedOutputDevices;
  // The devices and channels the window's audio streams were last asked to
  // run on: each stream is restarted only when what is in force differs.
  struct AudioStreams
  {
    QString input;
    QString output;
    int input_channel {-1};
    int output_channel {-1};
  };
  AudioStreams m_audioStreams;
  // Sets the restart flags; window_told: the window acts on them now.
  void note_audio_restarts(bool window_told);

  // The station page (configuration_station.cpp): own call and grid, the
  // country names' US states, the band schedule while the dialog is open.
  own_station::Verdict own_verdict() const;
  QString own_call_doubt(own_station::Verdict const &) const;
  QString own_grid_doubt(own_station::Verdict const &) const;
  void refresh_own_marks();
  // The schedule as the open dialog holds it; the live one changes at OK.
  band_schedule::Schedule live_schedule() const;
  void show_schedule(bool filling);
  void schedule_chosen(int slot, band_schedule::Field, int index);
  bool m_stagedUsStates {true};
  band_schedule::Schedule m_stagedSchedule;
  QObject *m_watchedScheduleEntries {};
  bool m_scheduleSwitchOpen {false};

  // The data files (configuration_downloads.cpp): which copy of each is in
  // use, and the downloads that replace them.
  enum DataFileIndex
  {
    cty_file,
    lotw_file,
    license_file,
    call3_list,
    data_file_count
  };
  // Once, from the constructor: the four downloads, when the program
  // around the settings provides them.
  void setup_downloads();
  void update_data_file_labels();
  void start_data_file_download(int which);
  void data_file_downloaded(int which, QString const &filename);
  void data_file_download_failed(QString const &file_name, DataFileDownload::Failure,
                                 QString const &detail);
  std::array<std::unique_ptr<DataFileDownload>, data_file_count> m_dataFileDownloads;
  data_file_dates::Cache m_dataFileDates;

private Q_SLOTS:
  void on_cty_download_push_button_clicked(bool);
  void on_lotw_download_push_button_clicked(bool);
  void on_license_download_push_button_clicked(bool);
  void on_call3_download_push_button_clicked(bool);

private Q_SLOTS:
  // The own call in capitals; the grid's field and square in capitals, its
  // subsquare and extension in small letters, as the field is typed.
  void on_callsign_line_edit_textChanged(QString const &);
  void on_grid_line_edit_textChanged(QString const &);
  void on_phantomDecodeGridMark_check_box_toggled(bool);
  void on_callNotif_check_box_clicked(bool);
  void on_redMarker_check_box_clicked(bool);
  void on_eqsluser_edit_textEdited(QString const &);
  void on_eqslpasswd_edit_textEdited(QString const &);
  void on_eqslnick_edit_textEdited(QString const &);
  void on_phantomDecodeRoverMark_check_box_toggled(bool);
  void on_font_push_button_clicked();
  void on_decoded_text_font_push_button_clicked();
  // The Tx macros page.
  void on_add_macro_line_edit_editingFinished();
  void on_add_macro_push_button_clicked(bool);
  void on_delete_macro_push_button_clicked(bool);
  void delete_macro();
  // The Radio and Audio pages.
  void on_rig_combo_box_currentIndexChanged(int);
  void on_output_power_check_box_toggled(bool);
  void on_refresh_push_button_clicked();
  void on_tci_audio_check_box_clicked(bool);

  // The station page: General, Reporting, Filters and Scheduler handlers.
  void on_callsign_line_edit_editingFinished();
  void on_grid_line_edit_editingFinished();
  void on_countryName_check_box_clicked(bool);
  void on_usStates_check_box_clicked(bool);
  void on_autolog_check_box_clicked(bool);
  void on_prompt_to_log_check_box_clicked(bool);
  void on_write_decoded_check_box_clicked(bool);
  void on_write_decoded_debug_check_box_clicked(bool);
  void on_content_line_edit_textChanged(QString const &);
  void on_countries_line_edit_textChanged(QString const &);
  void on_callsigns_line_edit_textChanged(QString const &);
  void on_countries_clear_push_button_clicked();
  void on_callsigns_clear_push_button_clicked();
  void on_content_reset_push_button_clicked();
  void on_ShowCQ_check_box_clicked(bool);
  void on_ShowCQRRR73_check_box_clicked(bool);
  void on_ShowCQ73_check_box_clicked(bool);
  void on_save_path_select_push_button_clicked(bool);

private:
  void show_eqsl_box();
  void show_dependent(QAbstractButton *box, bool on, bool master);
  void make_folders();
  void test_temp_dir();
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
  void apply_eqsl_send_rule(bool stored_send);
  // A keychain request starts: unanswered after the services' patience,
  // slow_notice is told. Returns the request's number for its end.
  int begin_secret_request(QString const &slow_notice);
  void end_secret_request(int request);
  void note_secret_store_problem(SecretStore::Result);
  void add_secret_store_notice(QString const &notice);

  void write_own_colors();
  void write_contest_colors();
  void read_contest_colors();

  // configuration_tiers.cpp: the tier boxes, the staged activity and the
  // operator's own options while the dialog is open.
public:
  // The record of the live options a contest activity overrides.
  SpecialOpSettings own_settings() const;
  // The staged tier options take the live ones (before the samples read them).
  void stage_tiers();
  // A tier's plain box: its other boxes follow it.
  void cascade(int tier, bool on);
  // A per band, per mode or beep box the operator clicked.
  void tier_row_clicked(int tier, int option, bool on);
  // Imposes and locks what the staged contest fixes, or unlocks.
  void apply_special_op_lock(bool lock);
  QAbstractButton *tier_box(int tier, int option) const;

  int m_stagedSpecialOp {};
  SpecialOpSettings m_stagedOwnSettings;
  std::array<std::array<QAbstractButton *, option_count>, tier_count> m_tierBoxes {};

private Q_SLOTS:
  void on_rbSpecialOpNone_toggled(bool);
  void on_rbSpecialOpWWDigi_toggled(bool);
  void on_rbSpecialOpARRLDigi_toggled(bool);
  void on_rbSpecialOpYBDXPI_toggled(bool);
  void on_rbSpecialOpFTChallenge_toggled(bool);

private:
  void choose_contest(int activity);

private Q_SLOTS:
  // Notifications page: colour pickers, the worked-before options and the
  // two switches that exclude each other.
  void on_pbCQmsg_clicked();
  void on_pbMyCall_clicked();
  void on_pbStandardCall_clicked();
  void on_pbTxMsg_clicked();
  void on_pbWorkedCall_clicked();
  void on_pbNewCQZ_clicked();
  void on_pbNewCQZBand_clicked();
  void on_pbNewITUZ_clicked();
  void on_pbNewITUZBand_clicked();
  void on_pbNewDXCC_clicked();
  void on_pbNewDXCCBand_clicked();
  void on_pbNewState_clicked();
  void on_pbNewStateBand_clicked();
  void on_pbNewGrid_clicked();
  void on_pbNewGridBand_clicked();
  void on_pbNewPx_clicked();
  void on_pbNewPxBand_clicked();
  void on_pbNewCall_clicked();
  void on_pbNewCallBand_clicked();
  void on_pbDefaultColors_clicked();
  void on_txtColor_check_box_clicked(bool);
  void on_workedColor_check_box_clicked(bool);
  void on_workedStriked_check_box_clicked(bool);
  void on_workedUnderlined_check_box_clicked(bool);
  void on_workedDontShow_check_box_clicked(bool);
  void on_newPotential_check_box_clicked(bool);
  void on_otherMessagesMarker_check_box_clicked(bool);

  // The rig bridge's part of the Radio page (configuration_rig.cpp): the
  // Test CAT and Test PTT buttons.
public:
  // The rig parameters a test button opened a rig with: in force for the
  // rig while the dialog is open; OK makes the form's live, Cancel drops
  // them.
  std::optional<TransceiverFactory::ParameterPack> m_testedRigParams;
  // The rig's last word on PTT, for the test button of a form built later.
  bool m_rigPtt {false};
  // The box that says the rig cannot be opened, while it is shown.
  QPointer<QMessageBox> m_rigOpenFailureBox;
  // Opens the rig with the Radio page's parameters, which are in force
  // from then on when it opens.
  bool open_form_rig(bool force);
  // Cancel: the rig parameters of the opening, the rig open or not as then.
  void restore_rig();
  // The test buttons follow each answer of the rig and its closing.
  void show_rig_answer(Transceiver::TransceiverState const &);
  void show_rig_closing(bool active);

private Q_SLOTS:
  void on_test_CAT_push_button_clicked();
  void on_test_PTT_push_button_clicked(bool checked);
};

#endif

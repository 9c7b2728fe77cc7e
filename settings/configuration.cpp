// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/configuration.h"

#include <QStringListModel>

#include "contest/contest_rules.h"
#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/service_addresses.h"
#include "core/stationlist.h"
#include "rig/rig_link.h"
#include "settings/configuration_impl.h"
#include "settings/store_keys.h"
#include "settings/tempdir.h"

// Delegates to the full constructor with a default-constructed StoreServices, so the dialog object
// is built with the same services it is given in normal running.
Configuration::Configuration(QNetworkAccessManager *network_manager, QSettings *settings,
                             QWidget *parent)
  : Configuration {network_manager, settings, parent, StoreServices {}}
{}

// The QObject gets no parent, so its lifetime is left to whoever owns it. The widget parent and
// `this` go to impl, which reads the settings file while it is built. So every accessor below can
// use m_ from the moment construction ends.
Configuration::Configuration(QNetworkAccessManager *network_manager, QSettings *settings,
                             QWidget *parent, StoreServices const &services)
  : QObject {nullptr}
  , m_ {std::make_unique<impl>(this, network_manager, settings, parent, services)}
{}

// Defaulted here, where impl is a complete type, because std::unique_ptr<impl> cannot destroy an
// incomplete type. Destroying m_ runs impl's destructor, which the header says writes the settings
// once more.
Configuration::~Configuration() = default;

Configuration::impl const *Configuration::implementation() const
{
  // Builds the form before handing the object out, so a test sees exactly what the dialog's first
  // opening would fill in.
  m_->ensure_form();
  return m_.get();
}

// The accessors of the setting table's rows and views.
#define KOVA_SETTING_DEFINE_forward(kind, accessor, member)                                        \
  KOVA_SETTING_TYPE(kind) Configuration::accessor() const                                          \
  {                                                                                                \
    return m_->member;                                                                             \
  }
// Rows marked own get their accessor written by hand further down, so this expands to nothing.
#define KOVA_SETTING_DEFINE_own(kind, accessor, member)
// Rows marked none have no public accessor at all.
#define KOVA_SETTING_DEFINE_none(kind, accessor, member)
// Token-pastes the row's access column onto KOVA_SETTING_DEFINE_, choosing one of the three
// expansions above. Every other column of the row is ignored here.
#define KOVA_SETTING_DEFINE(kind, access, accessor, member, key, default_value, low, high,         \
                            fallback, control, reader)                                             \
  KOVA_SETTING_DEFINE_##access(kind, accessor, member)
// A view returns an expression evaluated on impl, such as an element of a live table, rather than
// a plain member.
#define KOVA_SETTING_VIEW_DEFINE(type, accessor, expression, reader)                               \
  type Configuration::accessor() const                                                             \
  {                                                                                                \
    return m_->expression;                                                                         \
  }

// Each expansion defines one const accessor per forward row and one per view. This must match the
// declarations the header produces from the same tables.
KOVA_CONFIGURATION_SETTINGS(KOVA_SETTING_DEFINE)
KOVA_CONFIGURATION_VIEWS(KOVA_SETTING_VIEW_DEFINE)

void Configuration::set_phantom_decode_switches(std::array<bool, 6> const &switches)
{
  // Replaces all six switches at once without writing the file. The next accessor call already
  // returns the new values.
  m_->m_phantom = switches;
}

int Configuration::exec()
{
  return m_->exec();
}

void Configuration::prepare_dialog()
{
  m_->prepare_form();
}

double Configuration::longest_preparing_stage_ms() const
{
  return m_->longest_preparing_stage_ms();
}

QDir Configuration::doc_dir() const
{
  return m_->m_docDir;
}

QDir Configuration::data_dir() const
{
  return m_->m_dataDir;
}

QDir Configuration::temp_dir() const
{
  return m_->m_tempDir;
}

QDir Configuration::save_directory() const
{
  return m_->m_saveDirectory;
}

void Configuration::track_temp_file(QString const &file_name)
{
  m_->m_tempDirectory->track(file_name);
}

QString Configuration::take_secret_store_notice()
{
  // The notices are handled first in, first out. An empty queue gives an empty text rather than
  // failing in takeFirst.
  if (m_->m_secretStoreNotices.isEmpty())
    return {};
  return m_->m_secretStoreNotices.takeFirst();
}

QString Configuration::my_grid() const
{
  // QString::left returns the whole string when it is shorter than 8. For example, "jo65ha12kl"
  // gives "JO65HA12" and "io91" gives "IO91".
  return m_->m_myGrid.left(8).toUpper();
}

QString Configuration::my_grid_full() const
{
  return m_->m_myGrid.left(10).toUpper();
}

Configuration::Type2MsgGen Configuration::type_2_msg_gen() const
{
  return m_->m_type2MsgGen;
}

QStringListModel *Configuration::macros()
{
  return m_->m_macros;
}

QStringListModel const *Configuration::macros() const
{
  return m_->m_macros;
}

bool Configuration::monitor_last_used() const
{
  // With the dummy rig this is true whatever the stored switch says.
  return m_->m_rigIsDummy || m_->m_monitorLastUsed;
}

bool Configuration::useDarkStyle() const
{
  return m_->m_useDarkStyle;
}

QFont Configuration::decoded_text_font() const
{
  return m_->m_decodedTextFont;
}

QString Configuration::hideContinents() const
{
  QString result;
  // Walks the continent table in its stored order. Each impl flag is reached through a pointer to
  // member, and the code of each set flag is appended; none set gives an empty text.
  for (auto const &continent : store_keys::continents)
    if (m_.get()->*continent.member)
      result += QLatin1String(continent.code);
  return result;
}

bool Configuration::newGridUserChoice() const
{
  // While m_savedOwnValid holds, the answer is flag 0 of the saved own settings. Otherwise it is
  // the live newGrid() value.
  return m_->m_savedOwnValid ? m_->m_savedOwnSettings.flags[0] : newGrid();
}

bool Configuration::anyNewTierChosen() const
{
  // The tiers are checked from left to right, and the first one chosen ends the check.
  return newCQZ() || newITUZ() || newDXCC() || newState() || newGridUserChoice() || newPx() ||
         newCall();
}

Configuration::SpecialOperatingActivity Configuration::special_op_id() const
{
  // The stored integer is cast unchecked, so the value range is whatever impl holds.
  return static_cast<SpecialOperatingActivity>(m_->m_specialOpId);
}

contest_rules::Rules Configuration::contest() const
{
  return contest_rules::contest_rules_of(m_->m_specialOpId);
}

QString Configuration::special_op_name() const
{
  return contest_rules::special_op_name(m_->m_specialOpId);
}

QString Configuration::special_op_cq_direction() const
{
  return contest_rules::special_op_cq_direction(m_->m_specialOpId);
}

int Configuration::special_op_points(int km) const
{
  return contest_rules::contest_points(m_->m_specialOpId, km);
}

QString Configuration::rig_name() const
{
  return m_->m_rigParams.rig_name;
}

bool Configuration::is_dummy_rig() const
{
  return m_->m_rigIsDummy;
}

bool Configuration::is_tci() const
{
  return m_->m_isTci;
}

bool Configuration::split_mode() const
{
  // The dummy rig never reports split, whatever split mode is stored. Any mode other than
  // split_mode_none counts, including emulated.
  return !m_->m_rigIsDummy && m_->m_rigParams.split_mode != TransceiverFactory::split_mode_none;
}

bool Configuration::split_emulated() const
{
  return !m_->m_rigIsDummy && m_->m_rigParams.split_mode == TransceiverFactory::split_mode_emulate;
}

bool Configuration::is_transceiver_online() const
{
  return m_->m_rig->active();
}

int Configuration::current_port_type() const
{
  return m_->m_currentPortType;
}

QAudioDeviceInfo const &Configuration::audio_input_device() const
{
  return m_->m_audioInputDevice.info;
}

QAudioDeviceInfo const &Configuration::audio_output_device() const
{
  return m_->m_audioOutputDevice.info;
}

AudioDevice::Channel Configuration::audio_input_channel() const
{
  return m_->m_audioInputChannel;
}

AudioDevice::Channel Configuration::audio_output_channel() const
{
  return m_->m_audioOutputChannel;
}

bool Configuration::restart_audio_input() const
{
  return m_->m_restartSoundInputDevice;
}

bool Configuration::restart_audio_output() const
{
  return m_->m_restartSoundOutputDevice;
}

bool Configuration::restart_tci() const
{
  return m_->m_rig->restart_tci();
}

bool Configuration::valid_udp2() const
{
  // Trimming makes a blank name, such as "  ", count as no server. A port of 0 also makes the
  // second server invalid.
  return !m_->m_udp2ServerName.trimmed().isEmpty() && m_->m_udp2ServerPort != 0;
}

bool Configuration::spot_to_psk_reporter() const
{
  // Spotting requires both the stored switch and a rig that is active right now.
  return m_->m_rig->active() && m_->m_spotToPskReporter;
}

IARURegions::Region Configuration::region() const
{
  return m_->m_region;
}

Bands *Configuration::bands()
{
  return m_->m_bands;
}

Bands const *Configuration::bands() const
{
  return m_->m_bands;
}

StationList *Configuration::stations()
{
  return m_->m_stations;
}

StationList const *Configuration::stations() const
{
  return m_->m_stations;
}

FrequencyList_v2 *Configuration::base_frequencies()
{
  return m_->m_frequencies;
}

FrequencyList_v2 const *Configuration::base_frequencies() const
{
  return m_->m_frequencies;
}

FrequencyList_v2 *Configuration::frequencies()
{
  // Any nonzero activity id selects the contest list. For example, an id of 5 gives
  // m_contestFrequencies, and 0 gives the working list.
  return m_->m_specialOpId ? m_->m_contestFrequencies : m_->m_frequencies;
}

FrequencyList_v2 const *Configuration::frequencies() const
{
  return m_->m_specialOpId ? m_->m_contestFrequencies : m_->m_frequencies;
}

Configuration::WriteResult Configuration::set_dark_style(bool on)
{
  return m_->set_dark_style(on);
}

Configuration::WriteResult Configuration::write_settings()
{
  return m_->write_settings();
}

QString Configuration::settings_write_error() const
{
  return m_->m_lastWriteError;
}

QString Configuration::temp_dir_error() const
{
  return m_->m_tempDirectory->error();
}

void Configuration::set_size_limits_fitter(std::function<void(QWidget *)> fitter)
{
  m_->m_sizeLimitsFitter = std::move(fitter);
}

QString Configuration::folder_failure_message() const
{
  return m_->folder_failure().message;
}

QString Configuration::folder_failure_reason() const
{
  return m_->folder_failure().reason;
}

bool Configuration::folder_failure_may_retry() const
{
  // Only a temp_use failure may be retried; any other failure kind gives false.
  return m_->folder_failure().kind == impl::FolderFailure::temp_use;
}

void Configuration::retry_folders()
{
  // Tests the temporary directory again. folder_failure() then reflects the new outcome.
  m_->retest_temp_dir();
}

double Configuration::txDelay() const
{
  return m_->m_txDelay;
}

bool Configuration::otherMessagesMarker() const
{
  return m_->m_otherMessagesMarker;
}

QString Configuration::timeFrom() const
{
  return m_->m_timeFrom;
}

bool Configuration::rig_power_off() const
{
  return m_->m_rigPowerOff;
}

QString Configuration::eqsl_passwd() const
{
  return m_->m_eqslPasswd;
}

bool Configuration::send_to_eqsl() const
{
  return m_->m_sendToEqsl;
}

namespace
{
  QString address_or(QString const &stored, char const *service)
  {
    // Trims the stored text so that surrounding spaces neither reach the caller nor hide a blank
    // setting.
    auto const address = stored.trimmed();
    // An empty result falls back to the service's own address. For example, " " gives the built-in
    // value, and " host.example " gives "host.example".
    return address.isEmpty() ? QString::fromLatin1(service) : address;
  }
}

QString Configuration::psk_reporter_host() const
{
  return address_or(m_->m_pskReporterHost, service_addresses::psk_reporter_host);
}

QString Configuration::wsprnet_url() const
{
  return address_or(m_->m_wsprnetUrl, service_addresses::wsprnet_base_url);
}

QString Configuration::eqsl_url() const
{
  return address_or(m_->m_eqslUrl, service_addresses::eqsl_base_url);
}

QString Configuration::dx_spot_url() const
{
  return address_or(m_->m_dxSpotUrl, service_addresses::dx_spot_base_url);
}

void Configuration::set_country_lookup(std::function<QString(QString const &)> lookup)
{
  m_->m_countryLookup = std::move(lookup);
}

QString Configuration::country_of(QString const &call) const
{
  // Until set_country_lookup has been given a callable, every call reads as having no country
  // record.
  return m_->m_countryLookup ? m_->m_countryLookup(call) : QString {};
}

// Reading every live setting from the settings file, once per dialog object.
// The order of the steps matters where a later key's default or rule uses an
// earlier value.

#include "settings/configuration_impl.h"

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QSettings>
#include <QStringListModel>

#include "core/bands.h"
#include "settings/colours.h"
#include "settings/contest_frequencies.h"
#include "settings/contest_profile.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/setting_values.h"
#include "settings/store_keys.h"
#include "settings/tiers.h"

using namespace store_keys;

namespace
{
  QString const eqsl_passwd_key {QStringLiteral("EQSLPasswd")};

  QStringList const default_macros {QStringLiteral("@ TNX 73"), QStringLiteral("TU ^ 73"),
                                    QStringLiteral("@ &"), QStringLiteral("@ #"),
                                    QStringLiteral("@ R#")};

  // An enumeration held in the file: a value of its own meta-type has been
  // checked by its stream reader already; anything else is converted, and
  // what is not an enumerator below limit becomes failed.
  template <typename E>
  E stored_enum(QVariant const &stored, E missing, E failed, int limit)
  {
    if (!stored.isValid())
      return missing;
    int value {-1};
    if (stored.userType() == qMetaTypeId<E>())
      value = static_cast<int>(stored.value<E>());
    else {
      auto const meta = QMetaEnum::fromType<E>();
      bool ok {false};
      auto const text = stored.toString().trimmed();
      value = meta.keyToValue(text.toLatin1().constData(), &ok);
      if (!ok)
        value = text.toInt(&ok);
      if (!ok || !meta.valueToKey(value))
        value = -1;
    }
    return value >= 0 && value < limit ? static_cast<E>(value) : failed;
  }

  // A list key that is there but cannot be read at all: the defaults stand in
  // for it, and the next write would replace what the operator had.
  bool holds_unreadable_list(QSettings const &settings)
  {
    for (auto const *key : {"FrequenciesForModes", "ContestFrequencies", "ContestFrequencies6",
                            "ContestFrequencies7", "ContestFrequencies8"}) {
      auto const path = QStringLiteral("Configuration/") + QLatin1String(key);
      auto const value = settings.value(path);
      if (settings.contains(path) &&
          !(value.isValid() && value.canConvert<FrequencyList_v2::FrequencyItems>()))
        return true;
    }
    auto const path = QStringLiteral("Configuration/stations");
    auto const value = settings.value(path);
    return settings.contains(path) &&
           !(value.isValid() && value.canConvert<StationList::Stations>());
  }

  // Enumerator count bounds (one past the largest value).
  template <typename E>
  int enum_limit()
  {
    auto const meta = QMetaEnum::fromType<E>();
    int limit {0};
    for (int i = 0; i < meta.keyCount(); ++i)
      limit = std::max(limit, meta.value(i) + 1);
    return limit;
  }
}

QString Configuration::impl::tier_key(QString const &key, bool own)
{
  return own ? contest_profile::own_key(key) : key;
}

void Configuration::impl::read_settings()
{
  // The kind of file decides where the colours come from.
  auto const generation = contest_profile::origin(*settings_);
  keep_copy_of_damaged_file();
  auto const legacy_ww_digi =
      settings_->value(QStringLiteral("Common/WWDigiContest"), false).toBool();
  settings_->beginGroup(QStringLiteral("Configuration"));
  auto const stored = [this](char const *key) { return settings_->value(QLatin1String(key)); };

  auto const geometry = settings_->value(QStringLiteral("window/geometry")).toByteArray();
  form_state_.placed = !geometry.isEmpty() && restoreGeometry(geometry);
  my_grid_ = stored("MyGrid").toString().left(10);
  timeFrom_ = setting_values::log_filter_time(stored("timeFromLogFiltering"));

  read_colors(generation);
  read_fonts();

  // The keys without a rule of their own; "RigPower_off" defaults to
  // "RigPower".
  for (auto const &row : bool_keys) {
    auto const key = tier_key(QLatin1String(row.key), row.flags & own);
    auto const value = settings_->value(key);
    this->*row.member = row.flags & strict ? setting_values::strict_bool(value, row.default_value)
                                           : (value.isValid() ? value.toBool() : row.default_value);
  }
  for (auto const &row : int_keys)
    this->*row.member =
        setting_values::ranged_int(stored(row.key), row.default_value, row.low, row.high);
  for (auto const &row : text_keys)
    this->*row.member =
        settings_->value(QLatin1String(row.key), QString::fromLatin1(row.default_value)).toString();
  for (int i = 0; i < tiers::counter_count; ++i) {
    auto const &row = tiers::counters[i];
    counter_switch_[i] = settings_->value(QLatin1String(row.switch_key), true).toBool();
    counter_limit_[i] = setting_values::ranged_int(stored(row.limit_key), row.default_limit,
                                                   tiers::limit_min, tiers::limit_max);
  }
  txDelay_ = setting_values::tx_delay_seconds(stored("TxDelayInt"));
  udp_server_port_ = setting_values::port(stored("UDPServerPort"), 2237);
  udp2_server_port_ = setting_values::port(stored("UDP2ServerPort"), 2333);
  tcp_server_port_ = setting_values::port(stored("TCPServerPort"), 52001);
  rig_power_off_ = settings_->value(QStringLiteral("RigPower_off"), rig_power_).toBool();

  save_directory_.setPath(
      settings_->value(QStringLiteral("SaveDir"), default_save_directory_.absolutePath())
          .toString());

  read_audio_devices();

  type_2_msg_gen_ =
      stored_enum(stored("Type2MsgGen"), Configuration::type_2_msg_3_full,
                  Configuration::type_2_msg_1_full, enum_limit<Configuration::Type2MsgGen>());
  read_eqsl();

  read_schedule();

  auto const macros = settings_->value(QStringLiteral("Macros"), default_macros).toStringList();
  macros_->setStringList(macros);
  region_ =
      stored_enum(stored("Region"), IARURegions::ALL, IARURegions::ALL, IARURegions::SENTINAL);

  read_frequencies();

  read_rig();
  staged_txtColor_ = txtColor_;
  staged_workedColor_ = workedColor_;
  staged_workedStriked_ = workedStriked_;
  staged_workedUnderlined_ = workedUnderlined_;
  staged_workedDontShow_ = workedDontShow_;
  staged_newPotential_ = newPotential_;

  // The tiers' defaults depend on "newDXCC" being present at all.
  read_tiers();

  // A missing activity may come from the older edition's contest switch.
  read_special_activity();
  if (special_op_id_ < 0)
    special_op_id_ = legacy_ww_digi ? 5 : 0;

  otherMessagesMarker_ =
      settings_->value(QStringLiteral("OtherStandardMessagesMarker"), true).toBool() &&
      !newPotential_;
  on_RR73_marker_check_box_clicked(RR73Marker_);

  // Saved options that are missing take the live values read above.
  read_saved_own_settings();
  resolve_special_activity();

  // The false-decode marks under their newer key, else the older one.
  for (int i = 0; i < 6; ++i) {
    auto const name = QLatin1String(phantom_options[i]);
    auto const value =
        settings_->value(contest_profile::own_key(QStringLiteral("FalseDecode") + name));
    phantom_[i] =
        value.isValid()
            ? value.toBool()
            : settings_
                  ->value(contest_profile::own_key(QStringLiteral("PhantomDecode") + name), true)
                  .toBool();
  }
  frequency_calibration_intercept_ =
      settings_->value(QStringLiteral("CalibrationIntercept"), 0.).toDouble();
  frequency_calibration_slope_ppm_ =
      settings_->value(QStringLiteral("CalibrationSlopePPM"), 0.).toDouble();

  settings_->endGroup();
  bind_form();
}

void Configuration::impl::keep_copy_of_damaged_file()
{
  // The settings library decodes the file when it is first asked, and writes
  // back only what it decoded: a list damaged in the file would be replaced
  // by its readable part at the next write. Keep the file as it was.
  static int damaged_lists_copied {0};
  auto const newly_damaged = stored_lists::damaged_count() > damaged_lists_copied;
  if (!newly_damaged && !holds_unreadable_list(*settings_))
    return;
  damaged_lists_copied = stored_lists::damaged_count();
  QFileInfo const info {settings_->fileName()};
  auto const copy = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                    QStringLiteral("_damaged_") +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                    QStringLiteral(".ini");
  QString error;
  if (contest_profile::copy_settings_file(info.absoluteFilePath(), copy, &error))
    qWarning("The settings file holds a damaged list; the file as it was is kept as \"%s\"",
             qPrintable(copy));
  else
    qWarning("The settings file holds a damaged list and could not be kept: %s", qPrintable(error));
}

void Configuration::impl::read_colors(int generation)
{
  color_sets_.clear();
  live_colors_ = highlight_colors::read_slots(*settings_, generation);
  staged_colors_ = live_colors_;
  use_dark_style_ = highlight_colors::read_dark_style(*settings_, generation);
  if (generation != contest_profile::own) {
    highlight_colors::write_own_colors(*settings_, color_sets_, live_colors_, use_dark_style_);
    settings_->sync();
  }
}

void Configuration::impl::read_fonts()
{
  if (next_application_font_.fromString(
          settings_->value(QStringLiteral("Font"), application_font_.toString()).toString()) &&
      (next_application_font_ != application_font_ || use_dark_style_)) {
    application_font_ = next_application_font_;
    set_application_font(application_font_);
  }
  QFont font;
  if (font.fromString(
          settings_->value(QStringLiteral("DecodedTextFont"), QStringLiteral("Courier, 10"))
              .toString()) &&
      font != decoded_text_font_) {
    decoded_text_font_ = font;
    next_decoded_text_font_ = font;
    Q_EMIT self_->decoded_text_font_changed(decoded_text_font_);
  } else
    next_decoded_text_font_ = decoded_text_font_;
}

void Configuration::impl::read_audio_devices()
{
  auto const read = [this](QAudio::Mode mode, QString const &key, AudioDeviceEntry &device,
                           bool &default_selected) {
    auto const name = settings_->value(key).toString();
    auto const default_device = audio_devices_->default_device(mode);
    if (name == default_device.name) {
      device = default_device;
      default_selected = true;
      return;
    }
    default_selected = false;
    auto const available = audio_devices_->devices(mode);
    for (auto entry = available.crbegin(); entry != available.crend(); ++entry) {
      if (entry->name == name) {
        device = *entry;
        return;
      }
    }
  };
  read(QAudio::AudioInput, QStringLiteral("SoundInName"), audio_input_device_,
       default_audio_input_device_selected_);
  read(QAudio::AudioOutput, QStringLiteral("SoundOutName"), audio_output_device_,
       default_audio_output_device_selected_);
  audio_input_channel_ = AudioDevice::fromString(
      settings_->value(QStringLiteral("AudioInputChannel"), QStringLiteral("Mono")).toString());
  audio_output_channel_ = AudioDevice::fromString(
      settings_->value(QStringLiteral("AudioOutputChannel"), QStringLiteral("Mono")).toString());
}

void Configuration::impl::read_eqsl()
{
  // Older editions kept the password in the settings file; it moves to the
  // keychain, and stays where it is only while no keychain can take it.
  auto clear = settings_->value(eqsl_passwd_key);
  QString from_store;
  auto const found = secrets_->read(eqsl_passwd_key, &from_store);
  if (clear.isValid() && clear.toString().isEmpty()) {
    // An older edition writes the key back empty when it found none in the
    // file; that must not wipe the password the keychain holds.
    settings_->remove(eqsl_passwd_key);
    clear = QVariant {};
  }
  if (clear.isValid()) {
    eqsl_passwd_ = clear.toString();
    if (secrets_->write(eqsl_passwd_key, eqsl_passwd_) == SecretStore::Result::ok) {
      settings_->remove(eqsl_passwd_key);
      stored_eqsl_passwd_ = eqsl_passwd_;
    } else {
      legacy_clear_eqsl_passwd_ = true;
      stored_eqsl_passwd_ = eqsl_passwd_;
      if (!eqsl_passwd_.isEmpty())
        note_secret_store_unavailable();
    }
  } else if (found == SecretStore::Result::ok) {
    eqsl_passwd_ = from_store;
    stored_eqsl_passwd_ = from_store;
  }

  auto const stored_send = settings_->value(QStringLiteral("EQSLSend"), false).toBool();
  // A keychain that cannot be asked this session says nothing about the
  // password the operator keeps there: sending stays off for now, but the
  // choice in the file must survive until the keychain answers again.
  eqsl_send_unknown_ = found == SecretStore::Result::unavailable && !clear.isValid() && stored_send;
  if (eqsl_send_unknown_ && !eqsl_username_.isEmpty() && !eqsl_nickname_.isEmpty())
    note_secret_store_unavailable();
  if (eqsl_username_.isEmpty() || eqsl_passwd_.isEmpty() || eqsl_nickname_.isEmpty()) {
    send_to_eqsl_ = false;
    form_state_.eqsl_send_enabled = false;
  } else {
    send_to_eqsl_ = stored_send;
    form_state_.eqsl_send_enabled = true;
  }
}

void Configuration::impl::read_schedule()
{
  for (int slot = 0; slot < 5; ++slot) {
    auto const n = QString::number(slot + 1);
    sched_hh_[slot] = settings_->value(QStringLiteral("Sched_hh_") + n).toString();
    sched_mm_[slot] = settings_->value(QStringLiteral("Sched_mm_") + n).toString();
    sched_band_[slot] = settings_->value(QStringLiteral("Sched_band_") + n).toString();
    sched_mix_[slot] = settings_->value(QStringLiteral("Sched_mix_") + n, false).toBool();
    form_state_.sched_mix_checked[slot] = sched_mix_[slot];
  }
  // A slot counts only when the one before it is complete.
  for (int slot = 0; slot < 5; ++slot) {
    if (sched_hh_[slot].isEmpty()) {
      sched_mm_[slot].clear();
      form_state_.sched_minute_enabled[slot] = false;
    }
    if (sched_mm_[slot].isEmpty()) {
      sched_band_[slot].clear();
      form_state_.sched_band_enabled[slot] = false;
    }
    if (sched_band_[slot].isEmpty()) {
      form_state_.sched_mix_enabled[slot] = false;
      form_state_.sched_mix_checked[slot] = false;
      if (slot < 4) {
        sched_hh_[slot + 1].clear();
        form_state_.sched_hour_enabled[slot + 1] = false;
      }
    }
  }
}

void Configuration::impl::read_frequencies()
{
  auto const key = QStringLiteral("FrequenciesForModes");
  auto const stored = settings_->value(key);
  if (stored.isValid() && stored.canConvert<FrequencyList_v2::FrequencyItems>()) {
    frequencies_->frequency_list(stored.value<FrequencyList_v2::FrequencyItems>());
    if (stored_lists::was_damaged(stored)) {
      // The rows after the damage are lost to us: the built-in rows
      // stand in for them.
      FrequencyList_v2 defaults {bands_};
      defaults.reset_to_defaults();
      frequencies_->frequency_list_merge(defaults.frequency_list());
    }
    for (auto const &seed : {std::make_pair(Modes::FT2, "FT2FrequenciesSeeded"),
                             std::make_pair(Modes::MSK144, "MSK144FrequenciesSeeded")}) {
      if (!settings_->value(QLatin1String(seed.second), false).toBool()) {
        auto copy = frequencies_->frequency_list();
        if (FrequencyList_v2::seed_rows(copy, seed.first))
          frequencies_->frequency_list(copy);
        settings_->setValue(QLatin1String(seed.second), true);
      }
    }
    auto copy = frequencies_->frequency_list();
    auto const ft2 = FrequencyList_v2::restore_rows(copy, Modes::FT2);
    auto const msk144 = FrequencyList_v2::restore_rows(copy, Modes::MSK144);
    if (ft2 || msk144)
      frequencies_->frequency_list(copy);
  } else
    frequencies_->reset_to_defaults();

  // Contest lists: stored, built in, or the FT8 and FT4 working rows.
  contest_lists_.clear();
  for (int activity = 5; activity <= 8; ++activity) {
    auto const list_key = contest_frequencies::contest_frequencies_key(activity);
    auto const value = settings_->value(list_key);
    FrequencyList_v2::FrequencyItems list;
    if (value.isValid() && value.canConvert<FrequencyList_v2::FrequencyItems>())
      list = value.value<FrequencyList_v2::FrequencyItems>();
    auto const damaged = value.isValid() && stored_lists::was_damaged(value);
    if (!value.isValid() || !value.canConvert<FrequencyList_v2::FrequencyItems>() ||
        (damaged && list.isEmpty())) {
      list = contest_frequencies::contest_default_frequencies(activity);
      if (list.isEmpty())
        list = contest_frequencies::ft_only(frequencies_->frequency_list(), false);
    }
    contest_lists_.insert(activity, list);
  }

  auto const stations = settings_->value(QStringLiteral("stations"));
  auto const station_list = stations.value<StationList::Stations>();
  stations_->station_list(station_list);
}

void Configuration::impl::read_rig()
{
  auto const stored = [this](char const *key) { return settings_->value(QLatin1String(key)); };
  using TF = TransceiverFactory;
  rig_params_.rig_name =
      settings_->value(QStringLiteral("Rig"), QString::fromLatin1(TF::basic_transceiver_name_))
          .toString();
  rig_is_dummy_ = rig_params_.rig_name == QLatin1String(TF::basic_transceiver_name_);
  is_tci_ = rig_params_.rig_name.startsWith(QLatin1String("TCI Cli"));
  rig_params_.serial_port = stored("CATSerialPort").toString();
  rig_params_.network_port = stored("CATNetworkPort").toString();
  rig_params_.usb_port = stored("CATUSBPort").toString();
  rig_params_.tci_port = stored("CATTCIPort").toString();
  rig_params_.baud = settings_->value(QStringLiteral("CATSerialRate"), 4800).toInt();
  // A value that is no enumerator would reach the serial port set-up; the
  // setting's default is the only safe reading of a damaged entry.
  rig_params_.data_bits = stored_enum(stored("CATDataBits"), TF::default_data_bits,
                                      TF::default_data_bits, enum_limit<TF::DataBits>());
  rig_params_.stop_bits = stored_enum(stored("CATStopBits"), TF::default_stop_bits,
                                      TF::default_stop_bits, enum_limit<TF::StopBits>());
  rig_params_.handshake = stored_enum(stored("CATHandshake"), TF::handshake_default,
                                      TF::handshake_default, enum_limit<TF::Handshake>());
  rig_params_.force_dtr = settings_->value(QStringLiteral("CATForceDTR"), false).toBool();
  rig_params_.dtr_high = settings_->value(QStringLiteral("DTR"), false).toBool();
  rig_params_.force_rts = settings_->value(QStringLiteral("CATForceRTS"), false).toBool();
  rig_params_.rts_high = settings_->value(QStringLiteral("RTS"), false).toBool();
  rig_params_.ptt_type = stored_enum(stored("PTTMethod"), TF::PTT_method_VOX, TF::PTT_method_VOX,
                                     enum_limit<TF::PTTMethod>());
  rig_params_.audio_source =
      stored_enum(stored("TXAudioSource"), TF::TX_audio_source_front, TF::TX_audio_source_front,
                  enum_limit<TF::TXAudioSource>());
  rig_params_.split_mode = stored_enum(stored("SplitMode"), TF::split_mode_none,
                                       TF::split_mode_none, enum_limit<TF::SplitMode>());
  rig_params_.ptt_port = stored("PTTport").toString();
  rig_params_.poll_interval =
      static_cast<quint32>(setting_values::ranged_int(stored("Polling"), 1, 0, 999));
  data_mode_ = stored_enum(stored("DataMode"), Configuration::data_mode_none,
                           Configuration::data_mode_none, enum_limit<Configuration::DataMode>());
}

void Configuration::impl::read_tiers()
{
  auto const has_newDXCC = settings_->contains(QStringLiteral("newDXCC"));
  for (int t = 0; t < tiers::tier_count; ++t) {
    for (int o = 0; o < tiers::option_count; ++o) {
      auto const &row = tiers::table[t].options[o];
      auto const value = settings_
                             ->value(tier_key(QLatin1String(row.key), row.own_group),
                                     tiers::default_value(row.default_rule, has_newDXCC))
                             .toBool();
      tier_live_[t][o] = value;
      if (row.staged)
        tier_staged_[t][o] = value;
    }
  }
}

void Configuration::impl::read_special_activity()
{
  auto const value = settings_->value(QStringLiteral("SpecialOpActivity"), -1).toInt();
  special_op_id_ = value > 8 ? 0 : value;
  settings_->remove(QStringLiteral("SpecialOpGridSaved"));
}

void Configuration::impl::read_saved_own_settings()
{
  // A saved option that is missing keeps the operator's live value.
  auto const read_flag = [this](int slot, QString const &key, bool live) {
    auto const value = settings_->value(key);
    saved_own_settings_.flags[slot] = value.isValid() ? value.toBool() : live;
  };
  for (int t = 0; t < tiers::tier_count; ++t)
    for (int o = 0; o < tiers::option_count; ++o) {
      auto const &row = tiers::table[t].options[o];
      if (row.saved_slot >= 0)
        read_flag(row.saved_slot, tier_key(QLatin1String(row.saved_key), row.own_group),
                  tier_live_[t][o]);
    }
  for (auto const &row : tiers::other_saved_options) {
    auto const member = bool_member(row.key);
    read_flag(row.saved_slot, QLatin1String(row.saved_key), member ? this->*member : false);
  }
  for (int i = 0; i < tiers::counter_count; ++i) {
    auto const &row = tiers::counters[i];
    read_flag(row.saved_switch_slot, contest_profile::own_key(QLatin1String(row.saved_switch_key)),
              counter_switch_[i]);
    auto const limit =
        settings_->value(contest_profile::own_key(QLatin1String(row.saved_limit_key)));
    saved_own_settings_.limits[i] =
        limit.isValid() && tiers::limit_in_range(limit.toInt()) ? limit.toInt() : counter_limit_[i];
  }
}

void Configuration::impl::resolve_special_activity()
{
  if (special_op_id_ >= 5 && special_op_id_ <= 8) {
    if (saved_own_valid_)
      force_counters();
  } else if (special_op_id_ >= 1 && special_op_id_ <= 4) {
    special_op_id_ = 0;
    if (saved_own_valid_) {
      set_own_settings(saved_own_settings_);
      saved_own_valid_ = false;
    }
  }
  auto const shown = special_op_id_ >= 5 && special_op_id_ <= 8 ? special_op_id_ : 5;
  contest_frequencies_->frequency_list(contest_lists_.value(shown));
  read_contest_colors();
}

void Configuration::impl::read_contest_colors()
{
  color_sets_ = highlight_colors::read_contest_colors(*settings_, live_colors_);
  staged_colors_ = highlight_colors::set_of(color_sets_, special_op_id_);
  live_colors_ = staged_colors_;
}

// Writing every live setting back to the settings file.

#include "settings/configuration_impl.h"

#include <QSettings>
#include <QStringListModel>

#include "settings/colours.h"
#include "settings/contest_frequencies.h"
#include "settings/contest_profile.h"
#include "settings/secretstore.h"
#include "settings/setting_values.h"
#include "settings/store_keys.h"
#include "settings/tiers.h"

using namespace store_keys;

namespace
{
  QString channel_text(AudioDevice::Channel channel)
  {
    switch (channel) {
    case AudioDevice::Mono:
      return QStringLiteral("Mono");
    case AudioDevice::Left:
      return QStringLiteral("Left");
    case AudioDevice::Right:
      return QStringLiteral("Right");
    default:
      return QStringLiteral("Both");
    }
  }
}

void Configuration::impl::write_settings()
{
  settings_->beginGroup(QStringLiteral("Configuration"));
  auto const set = [this](char const *key, QVariant const &value) {
    settings_->setValue(QLatin1String(key), value);
  };

  set("MyCall", my_callsign_);
  set("MyGrid", my_grid_);
  set("timeFromLogFiltering", timeFrom_);
  for (auto const &row : bool_keys)
    settings_->setValue(tier_key(QLatin1String(row.key), row.flags & own), this->*row.member);
  for (auto const &row : int_keys)
    set(row.key, this->*row.member);
  for (auto const &row : text_keys)
    set(row.key, this->*row.member);
  for (int i = 0; i < tiers::counter_count; ++i) {
    set(tiers::counters[i].switch_key, counter_switch_[i]);
    set(tiers::counters[i].limit_key, counter_limit_[i]);
  }
  set("TxDelayInt", setting_values::tx_delay_millis(txDelay_));
  set("RigPower_off", rig_power_off_);
  set("OtherStandardMessagesMarker", otherMessagesMarker_);
  // Until a password is known again, the stored choice is kept as it was.
  set("EQSLSend", eqsl_send_unknown_ && eqsl_passwd_.isEmpty() ? true : send_to_eqsl_);
  write_eqsl_passwd();

  set("UDPServerPort", udp_server_port_);
  set("UDP2ServerPort", udp2_server_port_);
  set("TCPServerPort", tcp_server_port_);

  // Own colours and the contest sets go between the filters and the fonts.
  highlight_colors::write_own_colors(*settings_, color_sets_, live_colors_, use_dark_style_);
  highlight_colors::write_contest_colors(*settings_, color_sets_);
  set("Font", application_font_.toString());
  set("DecodedTextFont", decoded_text_font_.toString());

  set("SaveDir", save_directory_.absolutePath());
  set("SoundInName", default_audio_input_device_selected_
                         ? audio_devices_->default_device(QAudio::AudioInput).name
                         : audio_input_device_.name);
  set("SoundOutName", default_audio_output_device_selected_
                          ? audio_devices_->default_device(QAudio::AudioOutput).name
                          : audio_output_device_.name);
  set("AudioInputChannel", channel_text(audio_input_channel_));
  set("AudioOutputChannel", channel_text(audio_output_channel_));

  set("Type2MsgGen", QVariant::fromValue(type_2_msg_gen_));
  set("Region", QVariant::fromValue(region_));
  set("Macros", macros_->stringList());
  for (int slot = 0; slot < 5; ++slot) {
    auto const n = QString::number(slot + 1);
    settings_->setValue(QStringLiteral("Sched_hh_") + n, sched_hh_[slot]);
    settings_->setValue(QStringLiteral("Sched_mm_") + n, sched_mm_[slot]);
    settings_->setValue(QStringLiteral("Sched_band_") + n, sched_band_[slot]);
    settings_->setValue(QStringLiteral("Sched_mix_") + n, sched_mix_[slot]);
  }

  for (int t = 0; t < tiers::tier_count; ++t)
    for (int o = 0; o < tiers::option_count; ++o) {
      auto const &row = tiers::table[t].options[o];
      settings_->setValue(tier_key(QLatin1String(row.key), row.own_group), tier_live_[t][o]);
    }
  set("SpecialOpActivity", special_op_id_);
  for (int t = 0; t < tiers::tier_count; ++t)
    for (auto const &row : tiers::table[t].options)
      if (row.saved_slot >= 0)
        settings_->setValue(tier_key(QLatin1String(row.saved_key), row.own_group),
                            saved_own_settings_.flags[row.saved_slot]);
  for (auto const &row : tiers::other_saved_options)
    set(row.saved_key, saved_own_settings_.flags[row.saved_slot]);
  for (int i = 0; i < tiers::counter_count; ++i) {
    auto const &row = tiers::counters[i];
    settings_->setValue(contest_profile::own_key(QLatin1String(row.saved_switch_key)),
                        saved_own_settings_.flags[row.saved_switch_slot]);
    settings_->setValue(contest_profile::own_key(QLatin1String(row.saved_limit_key)),
                        saved_own_settings_.limits[i]);
  }

  for (int i = 0; i < 6; ++i) {
    auto const name = QLatin1String(phantom_options[i]);
    settings_->setValue(contest_profile::own_key(QStringLiteral("PhantomDecode") + name),
                        phantom_[i]);
    settings_->setValue(contest_profile::own_key(QStringLiteral("FalseDecode") + name),
                        phantom_[i]);
  }
  set("CalibrationIntercept", frequency_calibration_intercept_);
  set("CalibrationSlopePPM", frequency_calibration_slope_ppm_);

  write_rig();
  write_lists();
  settings_->endGroup();
}

void Configuration::impl::write_rig()
{
  auto const set = [this](char const *key, QVariant const &value) {
    settings_->setValue(QLatin1String(key), value);
  };
  set("Rig", rig_params_.rig_name);
  set("CATSerialPort", rig_params_.serial_port);
  set("CATNetworkPort", rig_params_.network_port);
  set("CATUSBPort", rig_params_.usb_port);
  set("CATTCIPort", rig_params_.tci_port);
  set("CATSerialRate", rig_params_.baud);
  set("CATDataBits", QVariant::fromValue(rig_params_.data_bits));
  set("CATStopBits", QVariant::fromValue(rig_params_.stop_bits));
  set("CATHandshake", QVariant::fromValue(rig_params_.handshake));
  set("CATForceDTR", rig_params_.force_dtr);
  set("DTR", rig_params_.dtr_high);
  set("CATForceRTS", rig_params_.force_rts);
  set("RTS", rig_params_.rts_high);
  set("PTTMethod", QVariant::fromValue(rig_params_.ptt_type));
  set("TXAudioSource", QVariant::fromValue(rig_params_.audio_source));
  set("SplitMode", QVariant::fromValue(rig_params_.split_mode));
  set("PTTport", rig_params_.ptt_port);
  set("Polling", static_cast<int>(rig_params_.poll_interval & 0x7fff));
  set("DataMode", QVariant::fromValue(data_mode_));
}

void Configuration::impl::write_lists()
{
  settings_->setValue(QStringLiteral("FrequenciesForModes"),
                      QVariant::fromValue(frequencies_->frequency_list()));
  settings_->setValue(QStringLiteral("stations"), QVariant::fromValue(stations_->station_list()));

  auto const shown = special_op_id_ >= 5 && special_op_id_ <= 8 ? special_op_id_ : 5;
  contest_lists_.insert(shown, contest_frequencies_->frequency_list());
  for (int activity = 5; activity <= 8; ++activity)
    settings_->setValue(contest_frequencies::contest_frequencies_key(activity),
                        QVariant::fromValue(contest_lists_.value(activity)));
}

void Configuration::impl::write_eqsl_passwd()
{
  // Never into the settings file: the keychain, or this session only.
  if (eqsl_passwd_ == stored_eqsl_passwd_)
    return;
  auto const result = secrets_->write(QStringLiteral("EQSLPasswd"), eqsl_passwd_);
  if (legacy_clear_eqsl_passwd_) {
    // The clear copy an older edition left is out of date now.
    settings_->remove(QStringLiteral("EQSLPasswd"));
    legacy_clear_eqsl_passwd_ = false;
  }
  if (result == SecretStore::Result::ok)
    stored_eqsl_passwd_ = eqsl_passwd_;
  else if (!eqsl_passwd_.isEmpty())
    note_secret_store_unavailable();
}

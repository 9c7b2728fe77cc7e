// SPDX-License-Identifier: GPL-3.0-or-later
// Writing every live setting back to the settings file.

#include "settings/configuration_impl.h"

#include <QDir>
#include <QSettings>
#include <QStringListModel>

#include "settings/colours.h"
#include "settings/contest_frequencies.h"
#include "settings/contest_profile.h"
#include "settings/secretstore.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "settings/store_keys.h"
#include "settings/tiers.h"

using namespace store_keys;

namespace
{
  // Any channel other than Mono, Left or Right is written as "Both".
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

// Flushes through settings_file::sync and turns the status into a message that names the file with
// native separators.
Configuration::WriteResult Configuration::impl::sync_settings()
{
  Configuration::WriteResult result;
  switch (settings_file::sync(*m_settings)) {
  case QSettings::NoError:
    break;
  case QSettings::FormatError:
    result.error = tr("The settings file \"%1\" is damaged; the settings were not saved.")
                       .arg(QDir::toNativeSeparators(m_settings->fileName()));
    break;
  default:
    result.error = tr("The settings file \"%1\" could not be written; the settings were not "
                      "saved. Check that its folder is writable and the disk is not full.")
                       .arg(QDir::toNativeSeparators(m_settings->fileName()));
    break;
  }
  // Stored on every call, so a successful sync clears any earlier error.
  m_lastWriteError = result.error;
  return result;
}

// Writes all members under Configuration, then the rig and the lists, closes the group and syncs
// once. The returned result is that sync's.
Configuration::WriteResult Configuration::impl::write_settings()
{
  m_settings->beginGroup(QStringLiteral("Configuration"));
  auto const set = [this](char const *key, QVariant const &value) {
    m_settings->setValue(QLatin1String(key), value);
  };

  set(setting_keys::my_grid.key, m_myGrid);
  set(setting_keys::time_from.key, m_timeFrom);
  // Uses the same own-group key choice as the read loop, so each row reads back from the key it
  // was written to.
  for (auto const &row : bool_keys)
    m_settings->setValue(tier_key(QLatin1String(row.key), row.flags & own), this->*row.member);
  for (auto const &row : int_keys)
    set(row.key, this->*row.member);
  for (auto const &row : text_keys)
    set(row.key, this->*row.member);
  for (int i = 0; i < tiers::counter_count; ++i) {
    set(tiers::counters[i].switch_key, m_counterSwitch[i]);
    set(tiers::counters[i].limit_key, m_counterLimit[i]);
  }
  set(setting_keys::tx_delay.key, setting_values::tx_delay_millis(m_txDelay));
  set(setting_keys::rig_power_off.key, m_rigPowerOff);
  set(setting_keys::other_messages_marker.key, m_otherMessagesMarker);
  // Until a password is known again, the stored choice is kept as it was.
  set(setting_keys::eqsl_send.key,
      m_eqslSendUnknown && m_eqslPasswd.isEmpty() ? true : m_sendToEqsl);
  // The send choice written above is true while unknown with no password only because
  // m_eqslSendUnknown comes from a stored true, so the file keeps its value. The password itself
  // goes only to the keychain.
  write_eqsl_passwd();

  for (auto const &row : port_keys)
    set(row.key, this->*row.member);

  // Own colours and the contest sets go between the filters and the fonts.
  highlight_colors::write_own_colors(*m_settings, m_colorSets, m_liveColors, m_useDarkStyle);
  // The contest colour sets are written after the own colours, with the same m_colorSets that
  // read_contest_colors filled.
  highlight_colors::write_contest_colors(*m_settings, m_colorSets);
  set(setting_keys::font.key, m_applicationFont.toString());
  set(setting_keys::decoded_text_font.key, m_decodedTextFont.toString());

  set(setting_keys::save_dir.key, m_saveDirectory.absolutePath());
  set(setting_keys::sound_in_name.key, m_defaultAudioInputDeviceSelected
                                           ? m_audioDevices->default_device(QAudio::AudioInput).name
                                           : m_audioInputDevice.name);
  set(setting_keys::sound_out_name.key,
      m_defaultAudioOutputDeviceSelected ? m_audioDevices->default_device(QAudio::AudioOutput).name
                                         : m_audioOutputDevice.name);
  set(setting_keys::audio_input_channel.key, channel_text(m_audioInputChannel));
  set(setting_keys::audio_output_channel.key, channel_text(m_audioOutputChannel));

  set(setting_keys::type_2_msg_gen.key, QVariant::fromValue(m_type2MsgGen));
  set(setting_keys::region.key, QVariant::fromValue(m_region));
  set(setting_keys::macros.key, m_macros->stringList());
  // All five slots are written, including any that read_schedule emptied, so the cleared values
  // persist.
  for (int slot = 0; slot < 5; ++slot) {
    auto const n = QString::number(slot + 1);
    m_settings->setValue(QStringLiteral("Sched_hh_") + n, m_schedHh[slot]);
    m_settings->setValue(QStringLiteral("Sched_mm_") + n, m_schedMm[slot]);
    m_settings->setValue(QStringLiteral("Sched_band_") + n, m_schedBand[slot]);
    m_settings->setValue(QStringLiteral("Sched_mix_") + n, m_schedMix[slot]);
  }

  // The live tier values, the activity and then the saved own settings go to the same keys that
  // read_tiers and read_saved_own_settings read.
  for (int t = 0; t < tiers::tier_count; ++t)
    for (int o = 0; o < tiers::option_count; ++o) {
      auto const &row = tiers::table[t].options[o];
      m_settings->setValue(tier_key(QLatin1String(row.key), row.own_group), m_tierLive[t][o]);
    }
  set(setting_keys::special_op_activity.key, m_specialOpId);
  for (int t = 0; t < tiers::tier_count; ++t)
    for (auto const &row : tiers::table[t].options)
      if (row.saved_slot >= 0)
        m_settings->setValue(tier_key(QLatin1String(row.saved_key), row.own_group),
                             m_savedOwnSettings.flags[row.saved_slot]);
  for (auto const &row : tiers::other_saved_options)
    set(row.saved_key, m_savedOwnSettings.flags[row.saved_slot]);
  for (int i = 0; i < tiers::counter_count; ++i) {
    auto const &row = tiers::counters[i];
    m_settings->setValue(contest_profile::own_key(QLatin1String(row.saved_switch_key)),
                         m_savedOwnSettings.flags[row.saved_switch_slot]);
    m_settings->setValue(contest_profile::own_key(QLatin1String(row.saved_limit_key)),
                         m_savedOwnSettings.limits[i]);
  }

  // Both keys get the same value, so whichever key is read back gives it.
  for (int i = 0; i < 6; ++i) {
    auto const name = QLatin1String(phantom_options[i]);
    m_settings->setValue(contest_profile::own_key(QStringLiteral("PhantomDecode") + name),
                         m_phantom[i]);
    m_settings->setValue(contest_profile::own_key(QStringLiteral("FalseDecode") + name),
                         m_phantom[i]);
  }
  set(setting_keys::calibration_intercept.key, m_frequencyCalibrationIntercept);
  set(setting_keys::calibration_slope_ppm.key, m_frequencyCalibrationSlopePpm);

  // The rig and the lists are written while Configuration is still open, before the group is
  // closed and the file synced.
  write_rig();
  write_lists();
  m_settings->endGroup();
  return sync_settings();
}

void Configuration::impl::write_rig()
{
  // The enums are stored with QVariant::fromValue, the form stored_enum accepts directly. The poll
  // interval is masked to 15 bits, matching read_rig.
  auto const set = [this](char const *key, QVariant const &value) {
    m_settings->setValue(QLatin1String(key), value);
  };
  set(setting_keys::rig.key, m_rigParams.rig_name);
  set(setting_keys::cat_serial_port.key, m_rigParams.serial_port);
  set(setting_keys::cat_network_port.key, m_rigParams.network_port);
  set(setting_keys::cat_usb_port.key, m_rigParams.usb_port);
  set(setting_keys::cat_tci_port.key, m_rigParams.tci_port);
  set(setting_keys::cat_serial_rate.key, m_rigParams.baud);
  set(setting_keys::cat_data_bits.key, QVariant::fromValue(m_rigParams.data_bits));
  set(setting_keys::cat_stop_bits.key, QVariant::fromValue(m_rigParams.stop_bits));
  set(setting_keys::cat_handshake.key, QVariant::fromValue(m_rigParams.handshake));
  set(setting_keys::cat_force_dtr.key, m_rigParams.force_dtr);
  set(setting_keys::dtr.key, m_rigParams.dtr_high);
  set(setting_keys::cat_force_rts.key, m_rigParams.force_rts);
  set(setting_keys::rts.key, m_rigParams.rts_high);
  set(setting_keys::ptt_method.key, QVariant::fromValue(m_rigParams.ptt_type));
  set(setting_keys::tx_audio_source.key, QVariant::fromValue(m_rigParams.audio_source));
  set(setting_keys::split_mode.key, QVariant::fromValue(m_rigParams.split_mode));
  set(setting_keys::ptt_port.key, m_rigParams.ptt_port);
  set(setting_keys::polling.key, static_cast<int>(m_rigParams.poll_interval & 0x7fff));
  set(setting_keys::data_mode.key, QVariant::fromValue(m_dataMode));
}

void Configuration::impl::write_lists()
{
  m_settings->setValue(QStringLiteral("FrequenciesForModes"),
                       QVariant::fromValue(m_frequencies->frequency_list()));
  m_settings->setValue(QStringLiteral("stations"), QVariant::fromValue(m_stations->station_list()));

  // The shown contest model is saved under its activity before all four lists are written, so
  // edits to it are kept. The other lists are written as held.
  auto const shown = m_specialOpId >= 5 && m_specialOpId <= 8 ? m_specialOpId : 5;
  m_contestLists.insert(shown, m_contestFrequencies->frequency_list());
  for (int activity = 5; activity <= 8; ++activity)
    m_settings->setValue(contest_frequencies::contest_frequencies_key(activity),
                         QVariant::fromValue(m_contestLists.value(activity)));
}

void Configuration::impl::write_eqsl_passwd()
{
  // Never into the settings file: the keychain, or this session only.
  // Once asked, the keychain is not asked again for the same password: it
  // has it, is still asking the operator, or was refused (the operator has
  // been told), and a prompt at every later write would only come back.
  if (m_eqslPasswd == m_storedEqslPasswd || m_eqslPasswdAsked == m_eqslPasswd)
    return;
  // The clear copy is removed relative to the Configuration group that write_settings has open.
  if (m_legacyClearEqslPasswd) {
    // The clear copy an older edition left is out of date now.
    m_settings->remove(QLatin1String(setting_keys::eqsl_passwd.key));
    m_legacyClearEqslPasswd = false;
  }
  auto const value = m_eqslPasswd;
  // Recorded before the keychain answers, so a later write with the same password does not ask
  // again, even while the first request is still waiting.
  m_eqslPasswdAsked = value;
  auto const request = begin_secret_request(
      tr("The desktop keychain has not answered. The eQSL password is kept for this session; "
         "it is there at the next start only if the keychain takes it later."));
  m_secrets->write(QLatin1String(setting_keys::eqsl_passwd.key), value, this,
                   [this, value, request](SecretStore::Result result) {
                     end_secret_request(request);
                     // Only a confirmed write updates m_storedEqslPasswd. A failure is reported
                     // only for a non-empty value.
                     if (result == SecretStore::Result::ok)
                       m_storedEqslPasswd = value;
                     else if (!value.isEmpty())
                       note_secret_store_problem(result);
                   });
}

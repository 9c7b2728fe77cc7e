// SPDX-License-Identifier: GPL-3.0-or-later
// Reading every live setting from the settings file, once per dialog object.
// The order of the steps matters where a later key's default or rule uses an
// earlier value.

#include "settings/configuration_impl.h"

#include <algorithm>

#include <QDateTime>
#include <QMetaEnum>
#include <QSettings>
#include <QStringListModel>

#include "core/bands.h"
#include "settings/colours.h"
#include "settings/contest_frequencies.h"
#include "settings/contest_profile.h"
#include "settings/logging.h"
#include "settings/metatypes.h"
#include "settings/secretstore.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "settings/store_keys.h"
#include "settings/tiers.h"

using namespace store_keys;

namespace
{
  // One name serves for the settings entry and for the keychain entry, so the clear copy and the
  // keychain copy of the eQSL password share a key.
  QString const eqsl_passwd_key {QLatin1String(setting_keys::eqsl_passwd.key)};

  // Runs change with the settings at their top level, then puts back the
  // groups the caller was in: a keychain's answer may come while a reader
  // is inside a group, or long after.
  template <typename Change>
  void at_top_level(QSettings &settings, Change change)
  {
    // Collects the open group path one level at a time. For "Configuration/Sub", the first pass
    // ends "Configuration/Sub", finds the outer group "Configuration" and prepends "Sub". The
    // second pass ends "Configuration", finds no outer group and prepends the whole name, which
    // gives ["Configuration", "Sub"].
    QStringList left;
    while (!settings.group().isEmpty()) {
      auto const full = settings.group();
      settings.endGroup();
      auto const outer = settings.group();
      // The outer prefix and its slash are cut off, so each entry is a single level relative to
      // its parent, which is what beginGroup expects when the groups are reopened in order.
      left.prepend(outer.isEmpty() ? full : full.mid(outer.size() + 1));
    }
    // Runs with no group open, so any key used inside change is a full path from the top of the
    // file.
    change();
    // Reopened outermost first, which leaves the caller in exactly the group it was in before.
    for (auto const &group : left)
      settings.beginGroup(group);
  }

  // Used as the macro list only when the macros key is absent from the file.
  QStringList const default_macros {QStringLiteral("@ TNX 73"), QStringLiteral("TU ^ 73"),
                                    QStringLiteral("@ &"), QStringLiteral("@ #"),
                                    QStringLiteral("@ R#")};

  // An enumeration held in the file: a value of its own meta-type has been
  // checked by its stream reader already; anything else is converted, and
  // what is not an enumerator below limit becomes failed.
  template <typename E>
  E stored_enum(QVariant const &stored, E missing, E failed, int limit)
  {
    // A missing key gives missing, which may differ from failed: the type-2 message setting takes
    // one default when the key is absent and another when the entry cannot be read.
    if (!stored.isValid())
      return missing;
    int value {-1};
    // A value already of the enum's meta-type skips the text parsing but must still pass the range
    // test at the end.
    if (stored.userType() == qMetaTypeId<E>())
      value = static_cast<int>(stored.value<E>());
    else {
      auto const meta = QMetaEnum::fromType<E>();
      bool ok {false};
      auto const text = stored.toString().trimmed();
      // The text is tried first as an enumerator name, then as a number. "2" fails as a name and
      // converts to 2, and it is kept only if 2 names an enumerator.
      value = meta.keyToValue(text.toLatin1().constData(), &ok);
      if (!ok)
        value = text.toInt(&ok);
      if (!ok || !meta.valueToKey(value))
        value = -1;
    }
    // Negative values, including -1 from a failed parse, and any value at or above limit all give
    // failed.
    return value >= 0 && value < limit ? static_cast<E>(value) : failed;
  }

  // Enumerator count bounds (one past the largest value).
  template <typename E>
  int enum_limit()
  {
    // With enumerators 0, 1 and 3 the limit is 4, because the largest value decides it, not the
    // number of keys.
    auto const meta = QMetaEnum::fromType<E>();
    int limit {0};
    for (int i = 0; i < meta.keyCount(); ++i)
      limit = std::max(limit, meta.value(i) + 1);
    return limit;
  }
}

QString Configuration::impl::tier_key(QString const &key, bool own)
{
  // Own-group keys are rewritten by contest_profile::own_key. Other keys are used as given,
  // relative to whatever group is open.
  return own ? contest_profile::own_key(key) : key;
}

// Reads every setting into members while the Configuration group is open, then binds the form.
// Steps that feed later defaults come first: the bool keys before the rig power-off default, the
// tiers and counters before the saved own settings, the main frequency list before the contest
// lists, and the special activity before the contest colours.
void Configuration::impl::read_settings()
{
  // The kind of file decides where the colours come from.
  auto const generation = contest_profile::origin(*m_settings);
  // Called before read_colors can write and sync the file, so any copy of a damaged file is made
  // from the file as it was loaded.
  keep_copy_of_damaged_file();
  // Read before the Configuration group is opened, because its key is a path from the top. It only
  // matters when no activity is stored.
  auto const legacy_ww_digi =
      m_settings->value(QStringLiteral("Common/WWDigiContest"), false).toBool();
  m_settings->beginGroup(QStringLiteral("Configuration"));
  auto const stored = [this](char const *key) { return m_settings->value(QLatin1String(key)); };

  auto const geometry = m_settings->value(QStringLiteral("window/geometry")).toByteArray();
  // The geometry is restored only when it is present. placed stays false for a missing value or
  // one that restoreGeometry rejects.
  m_formState.placed = !geometry.isEmpty() && restoreGeometry(geometry);
  // The grid is cut to at most ten characters, whatever the file holds.
  m_myGrid = stored(setting_keys::my_grid.key).toString().left(10);
  m_timeFrom = setting_values::log_filter_time(stored(setting_keys::time_from.key));

  // read_colors sets m_useDarkStyle, and read_fonts checks that value, so the colours must be read
  // first.
  read_colors(generation);
  read_fonts();

  // The keys without a rule of their own; "RigPower_off" defaults to
  // "RigPower".
  for (auto const &row : bool_keys) {
    // Each row may live under its own-group key. Rows flagged strict go through strict_bool. Other
    // rows take toBool of any valid value, or the row default when the key is missing.
    auto const key = tier_key(QLatin1String(row.key), row.flags & own);
    auto const value = m_settings->value(key);
    this->*row.member = row.flags & strict ? setting_values::strict_bool(value, row.default_value)
                                           : (value.isValid() ? value.toBool() : row.default_value);
  }
  // Each integer is checked by ranged_int against the row's low and high bounds, with the row
  // default as the fallback.
  for (auto const &row : int_keys)
    this->*row.member =
        setting_values::ranged_int(stored(row.key), row.default_value, row.low, row.high);
  for (auto const &row : text_keys)
    this->*row.member =
        m_settings->value(QLatin1String(row.key), QString::fromLatin1(row.default_value))
            .toString();
  // Each counter has a switch, on by default, and a limit checked against tiers::limit_min and
  // tiers::limit_max.
  for (int i = 0; i < tiers::counter_count; ++i) {
    auto const &row = tiers::counters[i];
    m_counterSwitch[i] = m_settings->value(QLatin1String(row.switch_key), true).toBool();
    m_counterLimit[i] = setting_values::ranged_int(stored(row.limit_key), row.default_limit,
                                                   tiers::limit_min, tiers::limit_max);
  }
  // Read through tx_delay_seconds and written back through tx_delay_millis in write_settings. Both
  // helpers must agree on the stored unit.
  m_txDelay = setting_values::tx_delay_seconds(stored(setting_keys::tx_delay.key));
  for (auto const &row : port_keys)
    this->*row.member = setting_values::port(stored(row.key), row.default_value);
  // The default here is whatever m_rigPower holds at this point, so m_rigPower must be read before
  // this line.
  m_rigPowerOff =
      m_settings->value(QLatin1String(setting_keys::rig_power_off.key), m_rigPower).toBool();

  // A missing save directory falls back to the absolute path of the default directory.
  m_saveDirectory.setPath(
      m_settings
          ->value(QLatin1String(setting_keys::save_dir.key), m_defaultSaveDirectory.absolutePath())
          .toString());

  read_audio_devices();

  // A missing entry gives type_2_msg_3_full, but an entry that cannot be read or is out of range
  // gives type_2_msg_1_full.
  m_type2MsgGen =
      stored_enum(stored(setting_keys::type_2_msg_gen.key), Configuration::type_2_msg_3_full,
                  Configuration::type_2_msg_1_full, enum_limit<Configuration::Type2MsgGen>());
  // read_eqsl decides from m_eqslUsername and m_eqslNickname, so both must already hold their
  // stored values.
  read_eqsl();

  read_schedule();

  auto const macros =
      m_settings->value(QLatin1String(setting_keys::macros.key), default_macros).toStringList();
  // The model's contents are replaced wholesale by the stored or default list.
  m_macros->setStringList(macros);
  // Both a missing entry and a damaged one give ALL. SENTINAL is the exclusive bound, so it can
  // never be the result.
  m_region = stored_enum(stored(setting_keys::region.key), IARURegions::ALL, IARURegions::ALL,
                         IARURegions::SENTINAL);

  // Fills m_contestLists for activities 5 to 8. resolve_special_activity later looks a list up
  // there, so this must run first.
  read_frequencies();

  read_rig();
  // The staged copies start equal to the values just read.
  m_stagedTxtColor = m_txtColor;
  m_stagedWorkedColor = m_workedColor;
  m_stagedWorkedStriked = m_workedStriked;
  m_stagedWorkedUnderlined = m_workedUnderlined;
  m_stagedWorkedDontShow = m_workedDontShow;
  m_stagedNewPotential = m_newPotential;

  // The tiers' defaults depend on "newDXCC" being present at all.
  read_tiers();

  // A missing activity may come from the older edition's contest switch.
  read_special_activity();
  // -1 means no activity was stored, and any other negative value is treated the same. A set
  // WWDigiContest switch then maps to activity 5; otherwise the activity is 0.
  if (m_specialOpId < 0)
    m_specialOpId = legacy_ww_digi ? 5 : 0;

  // A stored true is overridden to false whenever m_newPotential is on.
  m_otherMessagesMarker =
      m_settings->value(QLatin1String(setting_keys::other_messages_marker.key), true).toBool() &&
      !m_newPotential;
  // Passes the marker value read from the file through the check box handler, as a click would.
  on_RR73_marker_check_box_clicked(m_rr73Marker);

  // Saved options that are missing take the live values read above.
  read_saved_own_settings();
  // Runs after the saved own settings are read, because for activities 1 to 4 it restores them.
  resolve_special_activity();

  // The false-decode marks under their newer key, else the older one.
  for (int i = 0; i < 6; ++i) {
    // For each of the six options the FalseDecode key wins when present. Otherwise the
    // PhantomDecode key is used, and true is the default when neither key exists.
    auto const name = QLatin1String(phantom_options[i]);
    auto const value =
        m_settings->value(contest_profile::own_key(QStringLiteral("FalseDecode") + name));
    m_phantom[i] =
        value.isValid()
            ? value.toBool()
            : m_settings
                  ->value(contest_profile::own_key(QStringLiteral("PhantomDecode") + name), true)
                  .toBool();
  }
  // When absent, the calibration defaults to intercept 0 and slope 0 ppm.
  m_frequencyCalibrationIntercept =
      m_settings->value(QLatin1String(setting_keys::calibration_intercept.key), 0.).toDouble();
  m_frequencyCalibrationSlopePpm =
      m_settings->value(QLatin1String(setting_keys::calibration_slope_ppm.key), 0.).toDouble();

  // The group is closed before bind_form, so bind_form runs at the top level.
  m_settings->endGroup();
  bind_form();
}

void Configuration::impl::keep_copy_of_damaged_file()
{
  // keep_damaged_copy is given the current time. Nothing is logged unless a copy was needed.
  auto const kept = settings_file::keep_damaged_copy(*m_settings, QDateTime::currentDateTime());
  if (!kept.needed)
    return;
  // An empty error means the copy was made and path names it. Otherwise only the error is logged,
  // and reading goes on either way.
  if (kept.error.isEmpty())
    qCWarning(lcSettings,
              "The settings file holds a damaged entry; the file as it was is kept as \"%s\"",
              qPrintable(kept.path));
  else
    qCWarning(lcSettings, "The settings file holds a damaged entry and could not be kept: %s",
              qPrintable(kept.error));
}

void Configuration::impl::read_colors(int generation)
{
  // Emptied here so that read_contest_colors can rebuild the contest sets later. Until then
  // m_colorSets is empty when it is passed to write_own_colors below.
  m_colorSets.clear();
  m_liveColors = highlight_colors::read_slots(*m_settings, generation);
  m_stagedColors = m_liveColors;
  m_useDarkStyle = highlight_colors::read_dark_style(*m_settings, generation);
  // For a file of any other kind, the colours are written back at once in the own layout and the
  // file is synced, so the next read finds them there.
  if (generation != contest_profile::own) {
    highlight_colors::write_own_colors(*m_settings, m_colorSets, m_liveColors, m_useDarkStyle);
    // A failure here is kept for settings_write_error(); reading goes on.
    auto const written = sync_settings();
    if (!written.ok())
      qCWarning(lcSettings, "%s", qPrintable(written.error));
  }
}

void Configuration::impl::read_fonts()
{
  // The stored font, which defaults to the current one, is applied only when it parses and either
  // differs from the current font or dark style is on. Dark style re-applies the font even when it
  // is unchanged.
  if (m_nextApplicationFont.fromString(
          m_settings->value(QLatin1String(setting_keys::font.key), m_applicationFont.toString())
              .toString()) &&
      (m_nextApplicationFont != m_applicationFont || m_useDarkStyle)) {
    m_applicationFont = m_nextApplicationFont;
    set_application_font(m_applicationFont);
  }
  QFont font;
  // The decoded-text font defaults to "Courier, 10". Only a parsed font that differs emits
  // decoded_text_font_changed. Otherwise the pending font is reset to the current one.
  if (font.fromString(m_settings
                          ->value(QLatin1String(setting_keys::decoded_text_font.key),
                                  QStringLiteral("Courier, 10"))
                          .toString()) &&
      font != m_decodedTextFont) {
    m_decodedTextFont = font;
    m_nextDecodedTextFont = font;
    Q_EMIT m_self->decoded_text_font_changed(m_decodedTextFont);
  } else
    m_nextDecodedTextFont = m_decodedTextFont;
}

void Configuration::impl::read_audio_devices()
{
  // Resolves the stored name for one direction: first against the system default device, then
  // against the available devices.
  auto const read = [this](QAudio::Mode mode, QString const &key, AudioDeviceEntry &device,
                           bool &default_selected) {
    auto const name = m_settings->value(key).toString();
    auto const default_device = m_audioDevices->default_device(mode);
    // A name equal to the default device's name marks the default as selected. write_settings then
    // stores whatever the default device is called at that time.
    if (name == default_device.name) {
      device = default_device;
      default_selected = true;
      return;
    }
    default_selected = false;
    auto const available = m_audioDevices->devices(mode);
    // The list is searched from the end, so when names repeat the last listed device wins.
    for (auto entry = available.crbegin(); entry != available.crend(); ++entry) {
      if (entry->name == name) {
        device = *entry;
        return;
      }
    }
    // Kept by name, without a device: the lists decide what stands in.
    device = AudioDeviceEntry {name, {}, {}};
  };
  read(QAudio::AudioInput, QLatin1String(setting_keys::sound_in_name.key), m_audioInputDevice,
       m_defaultAudioInputDeviceSelected);
  read(QAudio::AudioOutput, QLatin1String(setting_keys::sound_out_name.key), m_audioOutputDevice,
       m_defaultAudioOutputDeviceSelected);
  // Both channels default to "Mono" and are parsed by AudioDevice::fromString. channel_text in the
  // writer produces the same words.
  m_audioInputChannel = AudioDevice::fromString(
      m_settings
          ->value(QLatin1String(setting_keys::audio_input_channel.key), QStringLiteral("Mono"))
          .toString());
  m_audioOutputChannel = AudioDevice::fromString(
      m_settings
          ->value(QLatin1String(setting_keys::audio_output_channel.key), QStringLiteral("Mono"))
          .toString());
}

void Configuration::impl::read_eqsl()
{
  // The stored send choice takes effect only through apply_eqsl_send_rule, which needs the user
  // name, password and nickname all set.
  auto const stored_send =
      m_settings->value(QLatin1String(setting_keys::eqsl_send.key), false).toBool();
  // Older editions kept the password in the settings file; it moves to the
  // keychain, and stays where it is only while no keychain can take it.
  auto clear = m_settings->value(eqsl_passwd_key);
  if (clear.isValid() && clear.toString().isEmpty()) {
    // An older edition writes the key back empty when it found none in the
    // file; that must not wipe the password the keychain holds.
    m_settings->remove(eqsl_passwd_key);
    clear = QVariant {};
  }
  // A clear password is used at once, recorded as the stored one and handed to the keychain. The
  // keychain is not read on this path.
  if (clear.isValid()) {
    m_eqslPasswd = clear.toString();
    m_storedEqslPasswd = m_eqslPasswd;
    m_legacyClearEqslPasswd = true;
    apply_eqsl_send_rule(stored_send);
    // Captured by value so the callback can tell whether the password changed before the keychain
    // answered.
    auto const moving = m_eqslPasswd;
    auto const request = begin_secret_request(
        tr("The desktop keychain has not yet taken the eQSL password; it stays in the settings "
           "file until the keychain takes it."));
    m_secrets->write(eqsl_passwd_key, moving, this,
                     [this, moving, request](SecretStore::Result result) {
                       end_secret_request(request);
                       if (result == SecretStore::Result::ok) {
                         // The clear copy is removed only if it is still flagged and the password
                         // is unchanged. When a new password is written, write_eqsl_passwd removes
                         // the copy and clears the flag itself.
                         if (m_legacyClearEqslPasswd && m_eqslPasswd == moving) {
                           // The answer may arrive while another group is open, hence at_top_level
                           // and the full "Configuration/" path.
                           at_top_level(*m_settings, [this] {
                             m_settings->remove(QStringLiteral("Configuration/") + eqsl_passwd_key);
                           });
                           m_legacyClearEqslPasswd = false;
                         }
                       } else if (!moving.isEmpty()) {
                         // A failure is reported only for a non-empty password.
                         note_secret_store_problem(result);
                       }
                     });
    return;
  }

  // The keychain is asked only for an eQSL account that is set up: asking
  // starts the desktop's keyring (and may make it ask the operator to unlock
  // it), which nobody without an account needs.
  if (m_eqslUsername.isEmpty() && m_eqslNickname.isEmpty()) {
    apply_eqsl_send_rule(stored_send);
    return;
  }
  // Until the keychain answers, nothing goes to eQSL, and the choice in the
  // file stays as it is.
  m_eqslSendUnknown = stored_send;
  // With no password known yet, this turns sending off and disables the form control.
  apply_eqsl_send_rule(stored_send);
  auto const request =
      begin_secret_request(tr("The desktop keychain has not yet given the eQSL password; nothing "
                              "is sent to eQSL until it does."));
  m_secrets->read(eqsl_passwd_key, this,
                  [this, stored_send, request](SecretStore::Result result, QString const &value) {
                    end_secret_request(request);
                    // ok and not_found both count as an answer. The value is taken only if no
                    // password was entered meanwhile, and then the rule is applied again with the
                    // stored choice.
                    if (result == SecretStore::Result::ok ||
                        result == SecretStore::Result::not_found) {
                      // A password the operator entered meanwhile is the newer one.
                      if (m_eqslPasswd.isEmpty()) {
                        m_eqslPasswd = value;
                        m_storedEqslPasswd = value;
                      }
                      m_eqslSendUnknown = false;
                      apply_eqsl_send_rule(stored_send);
                      return;
                    }
                    // A keychain that cannot be asked this session says nothing about
                    // the password the operator keeps there: sending stays off for now,
                    // but the choice in the file must survive until the keychain answers
                    // again.
                    if (m_eqslSendUnknown && !m_eqslUsername.isEmpty() && !m_eqslNickname.isEmpty())
                      note_secret_store_problem(result);
                  });
}

void Configuration::impl::apply_eqsl_send_rule(bool stored_send)
{
  // Sending needs all three of user name, password and nickname. If any is empty, both the send
  // flag and the form's control are off, whatever stored_send says.
  if (m_eqslUsername.isEmpty() || m_eqslPasswd.isEmpty() || m_eqslNickname.isEmpty()) {
    m_sendToEqsl = false;
    m_formState.eqsl_send_enabled = false;
  } else {
    m_sendToEqsl = stored_send;
    m_formState.eqsl_send_enabled = true;
  }
}

void Configuration::impl::read_schedule()
{
  // Five slots, whose keys are numbered 1 to 5. Mix defaults to false and is never cleared by the
  // chain below.
  for (int slot = 0; slot < 5; ++slot) {
    auto const n = QString::number(slot + 1);
    m_schedHh[slot] = m_settings->value(QStringLiteral("Sched_hh_") + n).toString();
    m_schedMm[slot] = m_settings->value(QStringLiteral("Sched_mm_") + n).toString();
    m_schedBand[slot] = m_settings->value(QStringLiteral("Sched_band_") + n).toString();
    m_schedMix[slot] = m_settings->value(QStringLiteral("Sched_mix_") + n, false).toBool();
  }
  // A slot counts only when the one before it is complete.
  for (int slot = 0; slot < 5; ++slot) {
    // Example: slot 1 has hour "12", minute "" and band "20m". The empty minute clears the band,
    // the empty band clears slot 2's hour, and that cascade empties every later slot.
    if (m_schedHh[slot].isEmpty())
      m_schedMm[slot].clear();
    if (m_schedMm[slot].isEmpty())
      m_schedBand[slot].clear();
    if (m_schedBand[slot].isEmpty() && slot < 4)
      m_schedHh[slot + 1].clear();
  }
}

void Configuration::impl::read_frequencies()
{
  auto const key = QStringLiteral("FrequenciesForModes");
  auto const stored = m_settings->value(key);
  // A stored list that converts is loaded. A missing or unconvertible entry falls back to the
  // built-in defaults.
  if (stored.isValid() && stored.canConvert<FrequencyList_v2::FrequencyItems>()) {
    m_frequencies->frequency_list(stored.value<FrequencyList_v2::FrequencyItems>());
    // For a damaged list, the built-in rows are merged into what was read rather than replacing
    // it.
    if (stored_lists::was_damaged(stored)) {
      // The rows after the damage are lost to us: the built-in rows
      // stand in for them.
      FrequencyList_v2 defaults {m_bands};
      defaults.reset_to_defaults();
      m_frequencies->frequency_list_merge(defaults.frequency_list());
    }
    // Each mode's flag key makes seeding happen once per file. The flag is set even when seed_rows
    // added nothing, and it is set here while reading.
    for (auto const &seed : {std::make_pair(Modes::FT2, "FT2FrequenciesSeeded"),
                             std::make_pair(Modes::MSK144, "MSK144FrequenciesSeeded")}) {
      if (!m_settings->value(QLatin1String(seed.second), false).toBool()) {
        auto copy = m_frequencies->frequency_list();
        if (FrequencyList_v2::seed_rows(copy, seed.first))
          m_frequencies->frequency_list(copy);
        m_settings->setValue(QLatin1String(seed.second), true);
      }
    }
    // restore_rows runs on every read. The model is replaced only if either mode changed the copy.
    auto copy = m_frequencies->frequency_list();
    auto const ft2 = FrequencyList_v2::restore_rows(copy, Modes::FT2);
    auto const msk144 = FrequencyList_v2::restore_rows(copy, Modes::MSK144);
    if (ft2 || msk144)
      m_frequencies->frequency_list(copy);
  } else
    m_frequencies->reset_to_defaults();

  // Contest lists: stored, built in, or the FT8 and FT4 working rows.
  m_contestLists.clear();
  // Each activity from 5 to 8 gets an entry, so any later lookup in that range finds a list.
  for (int activity = 5; activity <= 8; ++activity) {
    auto const list_key = contest_frequencies::contest_frequencies_key(activity);
    auto const value = m_settings->value(list_key);
    FrequencyList_v2::FrequencyItems list;
    if (value.isValid() && value.canConvert<FrequencyList_v2::FrequencyItems>())
      list = value.value<FrequencyList_v2::FrequencyItems>();
    auto const damaged = value.isValid() && stored_lists::was_damaged(value);
    // Falls back when the entry is missing, cannot be converted, or is damaged with no rows
    // recovered. A damaged list that still has rows is kept as read.
    if (!value.isValid() || !value.canConvert<FrequencyList_v2::FrequencyItems>() ||
        (damaged && list.isEmpty())) {
      list = contest_frequencies::contest_default_frequencies(activity);
      // Uses the main list, so the main list must already be loaded above.
      if (list.isEmpty())
        list = contest_frequencies::ft_only(m_frequencies->frequency_list(), false);
    }
    m_contestLists.insert(activity, list);
  }

  auto const stations = m_settings->value(QStringLiteral("stations"));
  // An absent key gives an invalid variant, whose value is an empty station list.
  auto const station_list = stations.value<StationList::Stations>();
  m_stations->station_list(station_list);
}

void Configuration::impl::read_rig()
{
  // Keys are relative to the Configuration group, which read_settings still has open.
  auto const stored = [this](char const *key) { return m_settings->value(QLatin1String(key)); };
  using TF = TransceiverFactory;
  m_rigParams.rig_name = m_settings
                             ->value(QLatin1String(setting_keys::rig.key),
                                     QString::fromLatin1(TF::basic_transceiver_name_))
                             .toString();
  // The rig counts as dummy when its name equals the basic transceiver's name, which is also the
  // default.
  m_rigIsDummy = m_rigParams.rig_name == QLatin1String(TF::basic_transceiver_name_);
  m_isTci = m_rigParams.rig_name.startsWith(QLatin1String("TCI Cli"));
  m_rigParams.serial_port = stored(setting_keys::cat_serial_port.key).toString();
  m_rigParams.network_port = stored(setting_keys::cat_network_port.key).toString();
  m_rigParams.usb_port = stored(setting_keys::cat_usb_port.key).toString();
  m_rigParams.tci_port = stored(setting_keys::cat_tci_port.key).toString();
  // The baud rate defaults to 4800 and is not range-checked.
  m_rigParams.baud =
      m_settings->value(QLatin1String(setting_keys::cat_serial_rate.key), 4800).toInt();
  // A value that is no enumerator would reach the serial port set-up; the
  // setting's default is the only safe reading of a damaged entry.
  m_rigParams.data_bits =
      stored_enum(stored(setting_keys::cat_data_bits.key), TF::default_data_bits,
                  TF::default_data_bits, enum_limit<TF::DataBits>());
  m_rigParams.stop_bits =
      stored_enum(stored(setting_keys::cat_stop_bits.key), TF::default_stop_bits,
                  TF::default_stop_bits, enum_limit<TF::StopBits>());
  m_rigParams.handshake =
      stored_enum(stored(setting_keys::cat_handshake.key), TF::handshake_default,
                  TF::handshake_default, enum_limit<TF::Handshake>());
  m_rigParams.force_dtr =
      m_settings->value(QLatin1String(setting_keys::cat_force_dtr.key), false).toBool();
  m_rigParams.dtr_high = m_settings->value(QLatin1String(setting_keys::dtr.key), false).toBool();
  m_rigParams.force_rts =
      m_settings->value(QLatin1String(setting_keys::cat_force_rts.key), false).toBool();
  m_rigParams.rts_high = m_settings->value(QLatin1String(setting_keys::rts.key), false).toBool();
  m_rigParams.ptt_type = stored_enum(stored(setting_keys::ptt_method.key), TF::PTT_method_VOX,
                                     TF::PTT_method_VOX, enum_limit<TF::PTTMethod>());
  m_rigParams.audio_source =
      stored_enum(stored(setting_keys::tx_audio_source.key), TF::TX_audio_source_front,
                  TF::TX_audio_source_front, enum_limit<TF::TXAudioSource>());
  m_rigParams.split_mode = stored_enum(stored(setting_keys::split_mode.key), TF::split_mode_none,
                                       TF::split_mode_none, enum_limit<TF::SplitMode>());
  m_rigParams.ptt_port = stored(setting_keys::ptt_port.key).toString();
  // The interval is the low 15 bits of the word; an older edition may have
  // stored the option bits above it.
  bool is_number {false};
  // Example: a stored 32773 (0x8005) keeps 5 seconds. 1500 exceeds 999 and, like a non-number,
  // gives 1.
  auto const poll_word = stored(setting_keys::polling.key).toUInt(&is_number);
  auto const poll_seconds = poll_word & 0x7fffu;
  m_rigParams.poll_interval = is_number && poll_seconds <= 999 ? poll_seconds : 1u;
  m_dataMode = stored_enum(stored(setting_keys::data_mode.key), Configuration::data_mode_none,
                           Configuration::data_mode_none, enum_limit<Configuration::DataMode>());
}

void Configuration::impl::read_tiers()
{
  // Checked within the Configuration group. Whether the key is present, not its value, feeds each
  // default_rule.
  auto const has_newDXCC = m_settings->contains(QStringLiteral("newDXCC"));
  for (int t = 0; t < tiers::tier_count; ++t) {
    for (int o = 0; o < tiers::option_count; ++o) {
      auto const &row = tiers::table[t].options[o];
      auto const value = m_settings
                             ->value(tier_key(QLatin1String(row.key), row.own_group),
                                     tiers::default_value(row.default_rule, has_newDXCC))
                             .toBool();
      // Every option gets a live value. Only rows marked staged also reset the staged copy.
      m_tierLive[t][o] = value;
      if (row.staged)
        m_tierStaged[t][o] = value;
    }
  }
}

void Configuration::impl::read_special_activity()
{
  auto const value =
      m_settings->value(QLatin1String(setting_keys::special_op_activity.key), -1).toInt();
  // Any value above 8, such as 12, becomes 0. Negative values, including the -1 for a missing key,
  // are left for read_settings to settle.
  m_specialOpId = value > 8 ? 0 : value;
  // The SpecialOpGridSaved key is removed on every read.
  m_settings->remove(QStringLiteral("SpecialOpGridSaved"));
}

void Configuration::impl::read_saved_own_settings()
{
  // A saved option that is missing keeps the operator's live value.
  auto const read_flag = [this](int slot, QString const &key, bool live) {
    auto const value = m_settings->value(key);
    m_savedOwnSettings.flags[slot] = value.isValid() ? value.toBool() : live;
  };
  for (int t = 0; t < tiers::tier_count; ++t)
    for (int o = 0; o < tiers::option_count; ++o) {
      auto const &row = tiers::table[t].options[o];
      // Only options with a non-negative saved slot take part. Their fallback is the live tier
      // value set by read_tiers.
      if (row.saved_slot >= 0)
        read_flag(row.saved_slot, tier_key(QLatin1String(row.saved_key), row.own_group),
                  m_tierLive[t][o]);
    }
  for (auto const &row : tiers::other_saved_options) {
    // A saved option with no bool member falls back to false when its key is missing.
    auto const member = bool_member(row.key);
    read_flag(row.saved_slot, QLatin1String(row.saved_key), member ? this->*member : false);
  }
  for (int i = 0; i < tiers::counter_count; ++i) {
    auto const &row = tiers::counters[i];
    read_flag(row.saved_switch_slot, contest_profile::own_key(QLatin1String(row.saved_switch_key)),
              m_counterSwitch[i]);
    auto const limit =
        m_settings->value(contest_profile::own_key(QLatin1String(row.saved_limit_key)));
    // A saved limit is kept only if it is present and in range. Otherwise the live counter limit
    // stands.
    m_savedOwnSettings.limits[i] =
        limit.isValid() && tiers::limit_in_range(limit.toInt()) ? limit.toInt() : m_counterLimit[i];
  }
}

void Configuration::impl::resolve_special_activity()
{
  // Activities 5 to 8 keep their number, and force_counters runs when a valid saved set exists.
  // Activities 1 to 4 become 0 and restore the saved own settings once, after which that set is no
  // longer valid.
  if (m_specialOpId >= 5 && m_specialOpId <= 8) {
    if (m_savedOwnValid)
      force_counters();
  } else if (m_specialOpId >= 1 && m_specialOpId <= 4) {
    m_specialOpId = 0;
    if (m_savedOwnValid) {
      set_own_settings(m_savedOwnSettings);
      m_savedOwnValid = false;
    }
  }
  // With no contest activity the model shows activity 5's list. write_lists uses the same choice
  // when it stores edits back.
  auto const shown = m_specialOpId >= 5 && m_specialOpId <= 8 ? m_specialOpId : 5;
  m_contestFrequencies->frequency_list(m_contestLists.value(shown));
  // Runs last, once m_specialOpId is final, because the colour set chosen depends on it.
  read_contest_colors();
}

void Configuration::impl::read_contest_colors()
{
  // The contest sets are read with the live colours as their base. The set for the current
  // activity then becomes both the staged and the live colours.
  m_colorSets = highlight_colors::read_contest_colors(*m_settings, m_liveColors);
  m_stagedColors = highlight_colors::set_of(m_colorSets, m_specialOpId);
  m_liveColors = m_stagedColors;
}

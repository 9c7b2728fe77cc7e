// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/configuration_impl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStringListModel>

#include "core/bands.h"
#include "settings/colours.h"
#include "settings/logging.h"
#include "settings/secretstore.h"
#include "settings/store_keys.h"
#include "settings/tempdir.h"
#include "settings/tiers.h"

namespace
{
  QString temp_root(StoreServices const &services)
  {
    return services.temp_root.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::TempLocation)
               : services.temp_root;
  }
}

Configuration::impl::impl(Configuration *self, QNetworkAccessManager *network_manager,
                          QSettings *settings, QWidget *parent, StoreServices const &services)
  : QDialog {parent}
  , m_self {self}
  , m_networkManager {network_manager}
  , m_settings {settings}
  , m_services {services}
  , m_audioDevices {services.audio_devices ? services.audio_devices
                                           : std::make_shared<SystemAudioDevices>()}
  , m_secrets {services.secrets ? services.secrets
                                : std::shared_ptr<SecretStore> {make_keychain_store(
                                      QCoreApplication::applicationName())}}
  , m_tempDirectory {std::make_unique<TempDirectory>(temp_root(services))}
  , m_bands {new Bands {this}}
  , m_frequencies {new FrequencyList_v2 {m_bands, this}}
  , m_contestFrequencies {new FrequencyList_v2 {m_bands, this}}
  , m_stations {new StationList {m_bands, this}}
  , m_macros {new QStringListModel {this}}
  , m_liveColors {highlight_colors::recommended_set()}
  , m_stagedColors {m_liveColors}
{
  // On Linux the "bundle" is the installation prefix around the executable.
  auto const app_dir = QCoreApplication::applicationDirPath();
  m_docDir.setPath(app_dir + QStringLiteral("/../share/doc/kova"));
  m_dataDir.setPath(app_dir + QStringLiteral("/../share/kova"));
  // The failure is the caller's to show (temp_dir_error()); the log keeps it too.
  if (m_tempDirectory->path().isEmpty())
    qCWarning(lcSettings, "%s", qPrintable(m_tempDirectory->error()));
  m_tempDir.setPath(m_tempDirectory->path());

  auto const data_location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  m_defaultSaveDirectory.setPath(data_location + QStringLiteral("/save"));
  if (!m_defaultSaveDirectory.exists())
    m_defaultSaveDirectory.mkpath(QStringLiteral("."));
  m_saveDirectory = m_defaultSaveDirectory;

  m_applicationFont = QApplication::font();
  m_nextApplicationFont = m_applicationFont;
  m_nextDecodedTextFont = m_decodedTextFont;

  read_settings();
  start_rig_link();
}

Configuration::impl::~impl()
{
  // The rig is stopped and its thread has ended (or was abandoned) before
  // the file is written.
  m_rig->shut_down();

  auto const written = write_settings();
  if (!written.ok())
    qCWarning(lcSettings, "%s", qPrintable(written.error));
  m_tempDirectory->remove_tracked();
}

void Configuration::impl::done(int result)
{
  m_settings->beginGroup(QStringLiteral("Configuration"));
  m_settings->setValue(QStringLiteral("window/geometry"), saveGeometry());
  QDialog::done(result);
  m_settings->endGroup();
}

QColor Configuration::impl::live_color(char const *key) const
{
  auto const slot = highlight_colors::slot_of(key, m_useDarkStyle);
  return slot >= 0 && slot < m_liveColors.size() ? m_liveColors[slot] : QColor {};
}

void Configuration::impl::set_own_settings(SpecialOpSettings const &saved)
{
  for (int t = 0; t < tiers::tier_count; ++t)
    for (int o = 0; o < tiers::option_count; ++o) {
      auto const slot = tiers::table[t].options[o].saved_slot;
      if (slot >= 0)
        m_tierLive[t][o] = saved.flags[slot];
    }
  for (auto const &row : tiers::other_saved_options)
    if (auto const member = store_keys::bool_member(row.key))
      this->*member = saved.flags[row.saved_slot];
  for (int i = 0; i < tiers::counter_count; ++i) {
    m_counterSwitch[i] = saved.flags[tiers::counters[i].saved_switch_slot];
    m_counterLimit[i] = saved.limits[i];
  }
}

void Configuration::impl::force_counters()
{
  for (int i = 0; i < tiers::counter_count; ++i) {
    m_counterSwitch[i] = true;
    m_counterLimit[i] = tiers::counters[i].default_limit;
  }
}

void Configuration::impl::on_RR73_marker_check_box_clicked(bool on)
{
  m_formState.cq_color_button_text = on ? tr("CQ/73 in message") : tr("CQ in message");
}

void Configuration::impl::set_application_font(QFont const &font)
{
  // The style sheets that carry the font join with the appearance pages.
  m_applicationFont = font;
  if (qobject_cast<QApplication *>(QCoreApplication::instance()))
    QApplication::setFont(font);
}

Configuration::WriteResult Configuration::impl::set_dark_style(bool on)
{
  if (on == m_useDarkStyle)
    return {};
  m_useDarkStyle = on;
  set_application_font(m_applicationFont);
  return write_settings();
}

void Configuration::impl::note_secret_store_unavailable()
{
  if (m_secretStoreNoticeGiven || !m_secretStoreNotice.isEmpty())
    return;
  m_secretStoreNotice =
      tr("No desktop keychain is available to keep the eQSL password. "
         "It is kept for this session only and must be entered again at the next start.");
}

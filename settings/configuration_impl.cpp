#include "settings/configuration_impl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStringListModel>
#include <QThread>

#include "core/bands.h"
#include "settings/colours.h"
#include "settings/secretstore.h"
#include "settings/store_keys.h"
#include "settings/tempdir.h"
#include "settings/thread_shutdown.h"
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
  , self_ {self}
  , network_manager_ {network_manager}
  , settings_ {settings}
  , services_ {services}
  , audio_devices_ {services.audio_devices ? services.audio_devices
                                           : std::make_shared<SystemAudioDevices>()}
  , secrets_ {services.secrets ? services.secrets
                               : std::shared_ptr<SecretStore> {make_keychain_store(
                                     QCoreApplication::applicationName())}}
  , temp_directory_ {std::make_unique<TempDirectory>(temp_root(services))}
  , bands_ {new Bands {this}}
  , frequencies_ {new FrequencyList_v2 {bands_, this}}
  , contest_frequencies_ {new FrequencyList_v2 {bands_, this}}
  , stations_ {new StationList {bands_, this}}
  , macros_ {new QStringListModel {this}}
  , transceiver_factory_ {std::make_unique<TransceiverFactory>()}
  , live_colors_ {highlight_colors::recommended_set()}
  , staged_colors_ {live_colors_}
{
  // On Linux the "bundle" is the installation prefix around the executable.
  auto const app_dir = QCoreApplication::applicationDirPath();
  doc_dir_.setPath(app_dir + QStringLiteral("/../share/doc/kova"));
  data_dir_.setPath(app_dir + QStringLiteral("/../share/kova"));
  if (temp_directory_->path().isEmpty())
    qWarning("%s", qPrintable(temp_directory_->error()));
  temp_dir_.setPath(temp_directory_->path());

  auto const data_location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  default_save_directory_.setPath(data_location + QStringLiteral("/save"));
  if (!default_save_directory_.exists())
    default_save_directory_.mkpath(QStringLiteral("."));
  save_directory_ = default_save_directory_;

  application_font_ = QApplication::font();
  next_application_font_ = application_font_;
  next_decoded_text_font_ = decoded_text_font_;

  read_settings();

  rig_thread_ = new QThread;
  rig_thread_->setObjectName(QStringLiteral("Rig control"));
  rig_thread_->start();
  if (services_.rig_thread_started)
    services_.rig_thread_started(rig_thread_);
}

Configuration::impl::~impl()
{
  if (thread_shutdown::quit_and_wait(rig_thread_, services_.rig_stop_timeout_ms, "Rig control"))
    delete rig_thread_;
  else
    // The abandoned thread may still use the Hamlib back ends; keep them
    // registered, and leave the QThread alive since it is still running.
    transceiver_factory_->set_unregister_on_destruction(false);
  rig_thread_ = nullptr;

  write_settings();
  temp_directory_->remove_tracked();
}

void Configuration::impl::done(int result)
{
  settings_->beginGroup(QStringLiteral("Configuration"));
  settings_->setValue(QStringLiteral("window/geometry"), saveGeometry());
  QDialog::done(result);
  settings_->endGroup();
}

QColor Configuration::impl::live_color(char const *key) const
{
  auto const slot = highlight_colors::slot_of(key, use_dark_style_);
  return slot >= 0 && slot < live_colors_.size() ? live_colors_[slot] : QColor {};
}

void Configuration::impl::set_own_settings(SpecialOpSettings const &saved)
{
  for (int t = 0; t < tiers::tier_count; ++t)
    for (int o = 0; o < tiers::option_count; ++o) {
      auto const slot = tiers::table[t].options[o].saved_slot;
      if (slot >= 0)
        tier_live_[t][o] = saved.flags[slot];
    }
  for (auto const &row : tiers::other_saved_options)
    if (auto const member = store_keys::bool_member(row.key))
      this->*member = saved.flags[row.saved_slot];
  for (int i = 0; i < tiers::counter_count; ++i) {
    counter_switch_[i] = saved.flags[tiers::counters[i].saved_switch_slot];
    counter_limit_[i] = saved.limits[i];
  }
}

void Configuration::impl::force_counters()
{
  for (int i = 0; i < tiers::counter_count; ++i) {
    counter_switch_[i] = true;
    counter_limit_[i] = tiers::counters[i].default_limit;
  }
}

void Configuration::impl::on_RR73_marker_check_box_clicked(bool on)
{
  form_state_.cq_color_button_text = on ? tr("CQ/73 in message") : tr("CQ in message");
}

void Configuration::impl::set_application_font(QFont const &font)
{
  // The style sheets that carry the font join with the appearance pages.
  application_font_ = font;
  if (qobject_cast<QApplication *>(QCoreApplication::instance()))
    QApplication::setFont(font);
}

void Configuration::impl::set_dark_style(bool on)
{
  if (on == use_dark_style_)
    return;
  use_dark_style_ = on;
  set_application_font(application_font_);
  write_settings();
}

void Configuration::impl::note_secret_store_unavailable()
{
  if (secret_store_notice_given_ || !secret_store_notice_.isEmpty())
    return;
  secret_store_notice_ =
      tr("No desktop keychain is available to keep the eQSL password. "
         "It is kept for this session only and must be entered again at the next start.");
}

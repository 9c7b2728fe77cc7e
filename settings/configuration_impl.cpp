// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/configuration_impl.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTemporaryFile>
#include <QTimer>

#include "core/bands.h"
#include "core/fontstyle.h"
#include "core/tooltips.h"
#include "settings/colours.h"
#include "settings/logging.h"
#include "settings/resources.h"
#include "settings/secretstore.h"
#include "settings/settingsfit.h"
#include "settings/store_keys.h"
#include "settings/tempdir.h"
#include "settings/tiers.h"
#include "ui_configuration.h"

namespace
{
  // Between two stages of building the form while the window is idle.
  constexpr int prepare_pause_ms = 20;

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
  // The form's name, which it gives the dialog, before the form is built.
  setObjectName(QStringLiteral("configuration_dialog"));

  // On Linux the "bundle" is the installation prefix around the executable.
  auto const app_dir = QCoreApplication::applicationDirPath();
  m_docDir.setPath(app_dir + QStringLiteral("/../share/doc/kova"));
  m_dataDir.setPath(app_dir + QStringLiteral("/../share/kova"));

  make_folders();

  m_applicationFont = QApplication::font();
  m_nextApplicationFont = m_applicationFont;
  m_nextDecodedTextFont = m_decodedTextFont;

  read_settings();
  m_hasGeometry = m_formState.placed;
  setup_downloads();
  m_frequencies->sort(FrequencyList_v2::frequency_column, Qt::AscendingOrder);
  m_stations->sort(StationList::band_column, Qt::AscendingOrder);
  list_audio_devices();
  m_transceiverFactory = std::make_unique<TransceiverFactory>();
  m_currentPortType = stored_rig_port_type();
  // Listing the devices is no change of device.
  m_restartSoundInputDevice = false;
  m_restartSoundOutputDevice = false;
  start_rig_link();
}

void Configuration::impl::ensure_form()
{
  while (!build_form_stage()) {
  }
}

bool Configuration::impl::build_form_stage()
{
  switch (m_formStage) {
  case FormStage::none: {
    ui = std::make_unique<Ui_configuration_dialog>();
    // The form sets the dialog's size: a place restored from the settings
    // file stands.
    auto const placed = m_formState.placed ? saveGeometry() : QByteArray {};
    // The form's pictures live in this library's resources.
    settings_resources();
    ui->setupUi(this);
    if (!placed.isEmpty())
      restoreGeometry(placed);
    m_contestColorsLabelText = ui->labContestColors->text();
    m_formStage = FormStage::made;
    return false;
  }
  case FormStage::made:
    // Before the pages go into their scroll areas, which measure them: a
    // combo box keeps the width it was measured at.
    ui->rig_combo_box->setMinimumContentsLength(16);
    settings_fit::scroll_pages(ui->configuration_tabs);
    m_formStage = FormStage::scrolled;
    return false;
  case FormStage::scrolled:
    wrap_tooltips(this, 64);
    setup_samples();
    m_callsignToolTip = ui->callsign_line_edit->toolTip();
    setup_tiers();
    m_gridToolTip = ui->grid_line_edit->toolTip();
    ui->configuration_dialog_button_box->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    ui->configuration_dialog_button_box->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
    ui->useDarkStyle_check_box->setChecked(m_useDarkStyle);
    ui->test_PTT_push_button->setChecked(m_rigPtt);
    for (auto *port : {ui->udp_server_port_spin_box, ui->tcp_server_port_spin_box,
                       ui->udp2_server_port_spin_box})
      port->setRange(1, 65535);
    wire_form();
    setup_station();
    setup_macros();
    setup_lists();
    setup_radio();
    m_formStage = FormStage::wired;
    return false;
  case FormStage::wired:
    // The Radio page is set up for the stored rig's kind of port as it is
    // filled: the fill finds the kind in force again.
    m_currentPortType = 0;
    initialize_models();
    m_formStage = FormStage::filled;
    return false;
  case FormStage::filled:
    // The main window's size limits reach the controls, as every other
    // window's.
    if (m_sizeLimitsFitter)
      m_sizeLimitsFitter(this);
    m_formStage = FormStage::whole;
    return true;
  case FormStage::whole:
    break;
  }
  return true;
}

void Configuration::impl::prepare_form()
{
  if (m_preparing)
    return;
  m_preparing = true;
  QTimer::singleShot(prepare_pause_ms, this, &impl::prepare_next_stage);
}

void Configuration::impl::prepare_next_stage()
{
  // Opened meanwhile: the opening built what was left and styled the form.
  if (isVisible())
    return;
  QElapsedTimer stage;
  stage.start();
  bool more = true;
  if (m_formStage != FormStage::whole) {
    build_form_stage();
  } else if (m_pagesPolished < ui->configuration_tabs->count()) {
    // Styled under the program's style sheet now, one page a stage, rather
    // than all at once when the dialog first shows.
    ui->configuration_tabs->widget(m_pagesPolished++)->ensurePolished();
  } else {
    ensurePolished();
    more = false;
  }
  m_longestStageMs = std::max(m_longestStageMs, static_cast<double>(stage.nsecsElapsed()) / 1e6);
  // A pause between the stages lets the window's own timers and events
  // through.
  if (more)
    QTimer::singleShot(prepare_pause_ms, this, &impl::prepare_next_stage);
}

void Configuration::impl::make_folders()
{
  using Failure = FolderFailure;
  auto const fail = [this](Failure::Kind kind, QString const &message, char const *reason) {
    m_folderFailure = {kind, message, QString::fromLatin1(reason)};
    qCWarning(lcSettings, "%s", qPrintable(message));
  };

  // The temporary folder: the decoder's flag files live there.
  if (m_tempDirectory->path().isEmpty()) {
    qCWarning(lcSettings, "%s", qPrintable(m_tempDirectory->error()));
    return fail(Failure::temp_make,
                tr("Create temporary directory error: ") +
                    QDir {temp_root(m_services)}.absolutePath(),
                "Failed to create a temporary directory");
  }
  m_tempDir.setPath(m_tempDirectory->path());
  test_temp_dir();
  if (m_folderFailure.kind != Failure::none)
    return;

  auto const data_location = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  QDir data {data_location};
  if (!data.mkpath(QStringLiteral(".")))
    return fail(Failure::data_folder, tr("Create data directory error: ") + data.absolutePath(),
                "Failed to create data directory");

  auto const cannot_create = [this](QString const &path) {
    return tr("Cannot create directory") + QStringLiteral(" \"") + path + QStringLiteral("\".");
  };
  m_defaultSaveDirectory = data;
  if (!m_defaultSaveDirectory.mkpath(QStringLiteral("save")) ||
      !m_defaultSaveDirectory.cd(QStringLiteral("save")))
    return fail(Failure::save_folder, cannot_create(data.absoluteFilePath(QStringLiteral("save"))),
                "Failed to create save directory");
  if (!m_defaultSaveDirectory.mkpath(QStringLiteral("samples")))
    return fail(Failure::samples_folder,
                cannot_create(m_defaultSaveDirectory.absoluteFilePath(QStringLiteral("samples"))),
                "Failed to create save directory");
  m_saveDirectory = m_defaultSaveDirectory;

  // Sample recordings that come with the program; the operator's own files
  // of the same name are never replaced.
  QDir destination {m_defaultSaveDirectory};
  destination.cd(QStringLiteral("samples"));
  QDir source {QStringLiteral(":/samples")};
  source.cd(QStringLiteral("save"));
  source.cd(QStringLiteral("samples"));
  for (auto const &file :
       source.entryInfoList({QStringLiteral("*.wav")}, QDir::Files | QDir::Readable)) {
    if (!destination.exists(file.fileName()))
      QFile::copy(file.absoluteFilePath(), destination.absoluteFilePath(file.fileName()));
  }
}

void Configuration::impl::test_temp_dir()
{
  if (m_tempDir.isReadable()) {
    if (m_services.temp_folder_takes_file) {
      if (m_services.temp_folder_takes_file(m_tempDir.absolutePath()))
        return;
    } else {
      QTemporaryFile probe {m_tempDir.absoluteFilePath(QStringLiteral("test"))};
      if (probe.open())
        return;
    }
  }
  m_folderFailure = {
      FolderFailure::temp_use,
      tr("Create temporary directory error:\n%1\nAnother application may be locking the directory")
          .arg(m_tempDir.absolutePath()),
      QStringLiteral("Failed to create a usable temporary directory")};
  qCWarning(lcSettings, "%s", qPrintable(m_folderFailure.message));
}

void Configuration::impl::retest_temp_dir()
{
  if (m_folderFailure.kind != FolderFailure::temp_use)
    return;
  // The same steps as at the start, from the temporary folder on: it is
  // tested once more, and the later folders follow only when it passes.
  m_folderFailure = {};
  make_folders();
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

int Configuration::impl::exec()
{
  // A form built for this opening already shows the values in force; filling
  // it again would list the serial ports and fill every page once more.
  bool const built_now = m_formStage != FormStage::whole;
  ensure_form();
  m_rigActiveAtOpen = m_rig->active();
  m_openedRigParams = m_rigParams;
  m_rigReopened = false;
  if (!built_now)
    initialize_models();
  settings_fit::fit_dialog(this, ui->configuration_tabs, m_hasGeometry, m_refitDialog);
  settings_fit::widen_popups(this, m_useDarkStyle);
  m_hasGeometry = true;
  m_refitDialog = false;
  return QDialog::exec();
}

void Configuration::impl::reject()
{
  ensure_form();
  on_RR73_marker_check_box_clicked(m_rr73Marker);
  initialize_models();
  // A font chosen in this opening goes with the rest of its edits.
  m_nextApplicationFont = m_applicationFont;
  m_nextDecodedTextFont = m_decodedTextFont;
  restore_rig();
  QDialog::reject();
}

void Configuration::impl::accept()
{
  ensure_form();
  // Checks first: a refusal leaves the dialog open with every edit, and
  // nothing live changed.
  if (!validate() || !own_station_confirmed())
    return;
  auto const before = take_snapshot();
  auto const rig = gather_rig_data();
  if (!open_gathered_rig(rig))
    return;

  // The window's place is kept with the rest; from here on nothing stops OK.
  QDialog::accept();

  if (m_nextApplicationFont != m_applicationFont ||
      ui->useDarkStyle_check_box->isChecked() != m_useDarkStyle) {
    m_useDarkStyle = ui->useDarkStyle_check_box->isChecked();
    set_application_font(m_nextApplicationFont);
  }
  if (m_nextDecodedTextFont != m_decodedTextFont) {
    m_decodedTextFont = m_nextDecodedTextFont;
    Q_EMIT m_self->decoded_text_font_changed(m_decodedTextFont);
  }
  commit_colours();
  commit_rig(rig);
  commit_audio();

  auto const udp_server = m_udpServerName;
  auto const udp_port = m_udpServerPort;
  auto const tcp_server = m_tcpServerName;
  auto const tcp_port = m_tcpServerPort;
  commit_form();
  commit_worked_options();
  commit_schedule();
  commit_general();
  commit_tiers();
  commit_special_activity(before);
  commit_colour_sets();
  if (m_udpServerName != udp_server)
    Q_EMIT m_self->udp_server_changed(m_udpServerName);
  if (m_udpServerPort != udp_port)
    Q_EMIT m_self->udp_server_port_changed(m_udpServerPort);
  if (m_tcpServerName != tcp_server)
    Q_EMIT m_self->tcp_server_changed(m_tcpServerName);
  if (m_tcpServerPort != tcp_port)
    Q_EMIT m_self->tcp_server_port_changed(m_tcpServerPort);
  commit_macros();
  commit_lists();

  auto const written = write_settings();
  if (!written.ok()) {
    qCWarning(lcSettings, "%s", qPrintable(written.error));
    // Told from the window's own event loop: the dialog has closed.
    QMetaObject::invokeMethod(
        this,
        [this, error = written.error] {
          QMessageBox::warning(parentWidget(), tr("Settings"),
                               tr("The settings could not be saved: %1").arg(error));
        },
        Qt::QueuedConnection);
  }
}

void Configuration::impl::on_font_push_button_clicked()
{
  m_nextApplicationFont = QFontDialog::getFont(nullptr, m_nextApplicationFont, this);
}

void Configuration::impl::on_decoded_text_font_push_button_clicked()
{
  m_nextDecodedTextFont =
      QFontDialog::getFont(nullptr, m_decodedTextFont, this, tr("KOVA Decoded Text Font Chooser"),
                           QFontDialog::MonospacedFonts);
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
  m_applicationFont = font;
  // A place the dialog was given in another font or style: its width no
  // longer holds its pages and tabs, nor its height its pages.
  m_refitDialog = m_hasGeometry;
  if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
    return;
  auto const sheet = qApp->styleSheet();
  auto const font_rule = QStringLiteral("* { font-family:");
  QString base;
  auto const load_dark = [this, &base] {
    settings_resources();
    QFile dark {QStringLiteral(":/qdarkstyle/dark/darkstyle.qss")};
    if (dark.open(QFile::ReadOnly | QFile::Text)) {
      base = QString::fromUtf8(dark.readAll());
    } else {
      // Without its sheet the dark style would be dark colours on light
      // fields: the light style is the honest fallback.
      m_useDarkStyle = false;
      if (ui)
        ui->useDarkStyle_check_box->setChecked(false);
    }
  };
  if (sheet.startsWith(QLatin1String("file:///"))) {
    // Qt's own -stylesheet option leaves the file's name here; its content
    // becomes the base and counts as the dark style.
    QFile file {QString {sheet}.remove(QStringLiteral("file:///"))};
    if (file.open(QFile::ReadOnly | QFile::Text)) {
      auto content = file.readAll();
      if (auto const nul = content.indexOf('\0'); nul >= 0)
        content.truncate(nul);
      base = QString::fromUtf8(content);
      m_useDarkStyle = true;
      if (ui)
        ui->useDarkStyle_check_box->setChecked(true);
    } else {
      // Ignored as if not given: an empty base under the dark flag would
      // put the dark colours on light fields.
      qCWarning(lcSettings, "The style sheet %s cannot be read: %s", qPrintable(file.fileName()),
                qPrintable(file.errorString()));
      if (m_useDarkStyle)
        load_dark();
    }
  } else if (m_useDarkStyle) {
    // The sheet composed last time: the base before the old font rule is
    // kept as it is, without reading it again. In the light style any
    // earlier base, the dark sheet or a file's, is dropped.
    auto const at = sheet.indexOf(font_rule);
    if (at > 0)
      base = sheet.left(at);
    else
      load_dark();
  }
  qApp->setStyleSheet(base + QStringLiteral("* {") + font_as_stylesheet(font) +
                      QStringLiteral("}"));
  // The dialog's pages scroll on the tab's own background in either style.
  // The dark sheet paints every disabled widget inside a scroll area in the
  // page's colour, which leaves a disabled button a bare label on a page:
  // buttons keep their face, and disabled text is dimmed well below the
  // enabled text so that a disabled control reads as one. The light
  // style's tabs are padded so widely that on a screen 1,024 pixels wide
  // the last ones would sit behind the tab bar's scroll arrows; the dark
  // sheet's tabs are narrow already. The dark sheet leaves a group a few
  // fixed pixels above its frame, where its controls, painted on the page's
  // colour, hide most of a title in a larger font: the room grows with the
  // group's font.
  setStyleSheet(m_useDarkStyle
                    ? QStringLiteral("QScrollArea[settingsPage=\"true\"] { border: none; "
                                     "padding: 0px; background-color: transparent; }"
                                     "QScrollArea[settingsPage=\"true\"] QPushButton:disabled, "
                                     "QScrollArea[settingsPage=\"true\"] QToolButton:disabled "
                                     "{ background-color: #455364; }"
                                     "QScrollArea[settingsPage=\"true\"] QWidget:disabled "
                                     "{ color: #6c7a89; }"
                                     "QGroupBox { margin-top: 0.6em; padding-top: 0.6em; }")
                    : QStringLiteral("QTabWidget#configuration_tabs > QTabBar::tab "
                                     "{ padding: 6px 6px; }"));
  fit_size_limits();
}

void Configuration::impl::fit_size_limits()
{
  if (!m_sizeLimitsFitter)
    return;
  for (auto *window : QApplication::topLevelWidgets()) {
    m_sizeLimitsFitter(window);
    window->updateGeometry();
  }
}

Configuration::WriteResult Configuration::impl::set_dark_style(bool on)
{
  if (on == m_useDarkStyle)
    return {};
  m_useDarkStyle = on;
  set_application_font(m_applicationFont);
  return write_settings();
}

int Configuration::impl::begin_secret_request(QString const &slow_notice)
{
  auto const request = ++m_lastSecretRequest;
  m_secretRequests.insert(request);
  QTimer::singleShot(m_services.secret_patience_ms, this, [this, request, slow_notice] {
    if (m_secretRequests.contains(request))
      add_secret_store_notice(slow_notice);
  });
  return request;
}

void Configuration::impl::end_secret_request(int request)
{
  m_secretRequests.remove(request);
}

void Configuration::impl::note_secret_store_problem(SecretStore::Result)
{
  // The keychain's libraries tell a prompt the operator cancelled from a
  // keychain that failed only now and then: one text for both.
  add_secret_store_notice(
      tr("No desktop keychain is available to keep the eQSL password, or it did not take it. "
         "It is kept for this session only and must be entered again at the next start."));
}

void Configuration::impl::add_secret_store_notice(QString const &notice)
{
  // Every failure is told, also one like an earlier one: each time, a
  // password the operator gave is kept no longer than this session. Only a
  // message still waiting to be shown is not queued twice.
  if (m_secretStoreNotices.contains(notice))
    return;
  m_secretStoreNotices << notice;
  Q_EMIT m_self->secret_store_notice();
}

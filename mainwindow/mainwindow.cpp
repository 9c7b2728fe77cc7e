// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mainwindow.h"

#include <cmath>
#include <fftw3.h>
#include <stdexcept>

#include <QCoreApplication>
#include <QSettings>
#include <QSharedMemory>
#include <QSignalBlocker>
#include <QStandardPaths>

#include "audio/soundinput.h"
#include "core/helptextwindow.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "core/version.h"
#include "lib/dsp/symspec.h"
#include "lib/dsp/wspr_downsample.h"
#include "lib/ft8v2/genft8.h"
#include "lib/txdata.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/companions/data_file_service.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/look/style/alt_layout.h"
#include "mainwindow/look/style/narrow_controls.h"
#include "mainwindow/look/style/reserved_label.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/station/subprocess_reports.h"
#include "maps/reception_map.h"
#include "network/psk_reporter.h"
#include "rig/hamlibtransceiver.h"
#include "settings/configuration.h"
#include "settings/services.h"
#include "ui_mainwindow.h"
#include "widgets/fastgraph.h"
#include "widgets/widegraph.h"

namespace
{
  // The program clock outlives the window: objects of a worker thread that
  // had to be left running may still read it.
  KOVADateTime *program_clock()
  {
    static KOVADateTime *clock = new KOVADateTime;
    return clock;
  }

  // The WSPR power choices: -30 dBm (1 uW) to 60 dBm (1 kW) in thirds of ten dB.
  QStringList wspr_power_items()
  {
    static char const *const names[] = {
        "1 uW", "2 uW", "5 uW",  "10 uW", "20 uW", "50 uW",  "100 uW", "200 uW", "500 uW", "1 mW",
        "2 mW", "5 mW", "10 mW", "20 mW", "50 mW", "100 mW", "200 mW", "500 mW", "1 W",    "2 W",
        "5 W",  "10 W", "20 W",  "50 W",  "100 W", "200 W",  "500 W",  "1 kW"};
    QStringList items;
    for (int i = 0; i < 28; ++i) {
      auto const dBm = static_cast<int>(std::lround(i * 10.0 / 3.0 - 30.0));
      items << QString::asprintf("%d dBm  ", dBm) + QLatin1String(names[i]);
    }
    return items;
  }

  QString wisdom_file(QDir const &data_dir)
  {
    return QDir::toNativeSeparators(data_dir.absoluteFilePath(QStringLiteral("vuvid_wisdom.dat")));
  }

}

std::function<void(StoreServices &)> &MainWindow::storeServicesStandIns()
{
  static std::function<void(StoreServices &)> standIns;
  return standIns;
}

MainWindow::MainWindow(QWidget *parent)
  : QMainWindow(parent)
  , ui(new Ui::MainWindow)
{
  ui->setupUi(this);
  setupAutomation();
  createLook();
  setupActionFamilies();
  setupFileMenu();
}

MainWindow::MainWindow(bool multiInstance, QSettings *settings, QSharedMemory *sharedMemory,
                       unsigned downSampleFactor, QNetworkAccessManager *network,
                       QProcessEnvironment const &env, QWidget *parent)
  : QMainWindow(parent)
  , m_stationWindow {true}
  , m_multiInstance {multiInstance}
  , m_settings {settings}
  , m_sharedMemory {sharedMemory}
  , m_env {env}
  , m_clock {program_clock()}
  , m_dataDir {QStandardPaths::writableLocation(QStandardPaths::DataLocation)}
  , m_appDir {QCoreApplication::applicationDirPath()}
  , ui(new Ui::MainWindow)
{
  m_dataDir.mkpath(QStringLiteral("."));
  // Members and owned objects, in the order the teardown relies on.
  StoreServices services;
  services.data_files = network_data_files();
  if (auto const &standIns = storeServicesStandIns())
    standIns(services);
  m_config = std::make_unique<Configuration>(network, settings, this, services);
  m_config->set_size_limits_fitter(&KOVA::fit_size_limits);
  // Before anything reads the call list: a copy an earlier release put here
  // gives way to the installed one, which also starts a folder without any.
  // One file read and at most one copy, done here on the GUI thread like
  // every other use of the file, so that no Add can run while it is replaced.
  call3_file::refresh(m_dataDir, m_config->data_dir());
  // The decoder's flag files live in the temporary directory and the
  // recordings in the save folder: no start without them.
  reportFolderFailure();
  m_audio = std::make_unique<AudioChain>(m_state, *m_config, m_clock, downSampleFactor);

  // The form.
  ui->setupUi(this);
  {
    QSignalBlocker quiet {ui->TxPowerComboBox};
    ui->TxPowerComboBox->addItems(wspr_power_items());
  }
  setupReply();
  // Before the automation and the look: the options they follow on a tick
  // of their actions are in the state by then.
  setupStationState();
  setupAutomation();
  createLook();
  setupAudioFrequencies();
  setupActionFamilies();
  setupFileMenu();
  m_decodeMenus->markPresetEntries();
  buildModeButtons();

  m_audio->setTciAudio(m_config->tci_audio() && m_config->is_tci());
  connect(ui->actionExit, &QAction::triggered, this, &QMainWindow::close);
  m_audio->setup(m_env);
  connect(this, &MainWindow::finished, m_audio->soundInput(), &SoundInput::stop);

  // The MSK144 decoder's thread runs from here on, as the teardown expects.
  m_audio->startMsk144Thread();
  setupMsk144();

  setupCycle();
  // After the transmit side, which a switch asks for the Tx submode and
  // Enable Tx.
  setupModes();
  setupCountryLookup();
  setupDecodePanes();
  setupTimers();
  setWindowTitle(program_title(revision()));

  ui->labAz->setStyleSheet(QStringLiteral("border: 0px;"));
  ui->labDist->setStyleSheet(QStringLiteral("border: 0px;"));

  readSettings();
  m_transmit->applyModePeriod();
  setupLook();
  setupLogging(network);
  setupSequencer();
  m_look->setupUpdates(network);
  setupHandlers();
  setupTxMessages();
  setupReceive();
  setupWaterfallGlue();
  setupNetwork(network);
  wireReply();
  m_logging->setMessageClient(m_companions->messageClient());
  setupHound();
  wireCompanions();
  // The dial it was left on and the band combo (DialControl).
  setupDial();
  // After the dial: a hop picks its band through the band combo's owner.
  setupWspr();
  setupSettingsAcceptance();
  wireTransmit();
  // Every concern the File menu, the decoder session and the sequencer ask
  // is made by now.
  wireFileMenu();
  wireDecoder();
  wireSequencer();
  connectModeEvents();
  connectMsk144();
  // The restored mode and dial are the first state the companions and the
  // status file learn of.
  if (m_companions)
    m_companions->statusChanged();

  // The activity in force and the stored mode, switched to as its menu
  // action does, with the operator's own AutoSeq choice kept.
  refreshSpecialOp(true);
  m_modes->restore(m_state.mode());

  // The rig answers from here on: its dial reports reach the window before
  // the first period is decoded. A rig that cannot be reached says so once
  // no dialog of the operator's is open. With no rig of its own ("None")
  // the stand-in rig starts where the station is rather than on a band of
  // its own choosing.
  HamlibTransceiver::seed_dummy_frequency(static_cast<double>(m_state.dialFrequency()));
  m_config->transceiver_online();

  // Start-up completion: the decoder first, so that a foreign one stops the
  // start before anything else runs.
  m_decoderSession->check_decoder_identity(decoder_launch::program_path(m_appDir, "zaruvu9"));
  m_audio->startAudioThread();
  m_decoderSession->startDecoder();
  fftwf_import_wisdom_from_filename(wisdom_file(m_dataDir).toLocal8Bit().constData());
  m_audio->startSoundCard();
  m_transmit->startMinuteTimer(decoder_launch::first_minute_interval_ms(
      m_clock->currentDateTimeUtc2().toLocalTime().time()));
  completeControls();
  monitor(!m_config->monitor_off_at_startup());
  // Reception map: open again when it was open at the last exit.
  if (ReceptionMap::wasOpen(m_settings))
    m_receptionMaps->open();

  // The keychain answers when it likes (its prompt may wait for the
  // operator): what it says is shown as it comes, never waited for.
  connect(m_config.get(), &Configuration::secret_store_notice, this,
          &MainWindow::showSecretStoreNotice, Qt::QueuedConnection);
  QTimer::singleShot(0, this, &MainWindow::showSecretStoreNotice);
  if (!m_valid || m_decoderSession->decoderFailed())
    throw std::runtime_error {"Fatal initialization exception"};
}

MainWindow::~MainWindow()
{
  // The members go before the widgets: no event may reach the filter then.
  m_eventFilterOn = false;
  remove_child_from_event_filter(this);
  if (!m_stationWindow) {
    dropConcerns();
    return;
  }
  // A window destroyed without being closed still lets its decoder end
  // cleanly rather than killing it.
  if (m_decoderSession)
    m_decoderSession->stopIfRunning();
  // The MSK144 decoder first, then the FFT wisdom, then the audio thread;
  // the objects living in the threads are deleted there as they finish.
  if (m_audio)
    m_audio->stopMsk144Thread();
  fftwf_export_wisdom_to_filename(wisdom_file(m_dataDir).toLocal8Bit().constData());
  fftwf_forget_wisdom();
  fftwf_cleanup();
  if (m_audio)
    m_audio->stopAudioThread();
  dropConcerns();
}

void MainWindow::dropConcerns()
{
  // In the order the members would go, the last made first.
  m_decodeMenus.reset();
  m_reply.reset();
  m_fileMenu.reset();
  m_modeButtons.reset();
  m_modes.reset();
  m_txMessages.reset();
  m_companions.reset();
  m_wanted.reset();
  m_wspr.reset();
  m_hopping.reset();
  m_dial.reset();
  m_bands.reset();
  m_automation.reset();
  m_sequencer.reset();
  m_settingsAcceptance.reset();
  m_stationSync.reset();
  m_contest.reset();
  m_logging.reset();
  m_msk.reset();
  m_audioFreq.reset();
  m_hound.reset();
  m_layout.reset();
  m_look.reset();
  // The look asks it whether the CQ word is being typed.
  m_cqWordEntry.reset();
  m_transmit.reset();
  m_receive.reset();
  m_decoderSession.reset();
  // Declared before the concerns: it goes after them.
  m_audio.reset();
  // Last: the decode road fills its heard log until the decoder session
  // goes.
  m_receptionMaps.reset();
  // The two graph windows go with the members, after every concern.
}

int MainWindow::failureStatus() const
{
  return m_decoderSession && m_decoderSession->decoderFailed() ? 1 : 0;
}

void MainWindow::reservePowerColumn(bool powerReading)
{
  pwr_column::reserve(ui->PWRlabel, ui->SWRlabel, powerReading, tr("Pwr<br>%1 W"));
}

void MainWindow::setupStationState()
{
  // The controls that show the shared values, each bound to its own.
  bindStationState();

  // The selected message: Tx1 to Tx6 by their radio buttons, the generated
  // message and the free text by theirs on the second tab.
  QRadioButton *const messageButtons[] = {ui->txrb1, ui->txrb2, ui->txrb3,    ui->txrb4,
                                          ui->txrb5, ui->txrb6, ui->rbGenMsg, ui->rbFreeText};
  // The six rows' group numbers its buttons as their messages.
  for (int number = 1; number <= 6; ++number)
    ui->buttonGroup->setId(messageButtons[number - 1], number);
  // A click selects even a button already checked: the two tabs' buttons
  // are separate groups, so each keeps one checked while the other's is the
  // selected message.
  for (int number = StationState::FirstMessage; number <= StationState::FreeTextMessage; ++number) {
    auto const select = [this, number](bool on) {
      if (on)
        m_state.setSelectedMessage(number);
    };
    connect(messageButtons[number - 1], &QAbstractButton::toggled, this, select);
    connect(messageButtons[number - 1], &QAbstractButton::clicked, this, select);
  }
  connect(&m_state, &StationState::selectedMessageChanged, this, [this](int number) {
    QRadioButton *const buttons[] = {ui->txrb1, ui->txrb2, ui->txrb3,    ui->txrb4,
                                     ui->txrb5, ui->txrb6, ui->rbGenMsg, ui->rbFreeText};
    buttons[number - 1]->setChecked(true);
  });
}

void MainWindow::setupTimers()
{
  m_guiTimer.setInterval(100);
  connect(&m_guiTimer, &QTimer::timeout, this, &MainWindow::guiUpdate);
  m_guiTimer.start();
}

void MainWindow::completeControls()
{
  // The dial label's room and first text, before the window's first size.
  displayDialFrequency();
  // The CW identifier of the own call, keyed once for the whole run.
  QString const call = m_config->my_callsign();
  m_transmit->setCwIdCall(call);

  // WSPR controls.
  ui->sbTxPercent->setValue(m_common.txPercent);
  ui->TxPowerComboBox->setCurrentIndex(static_cast<int>((m_common.dBm + 30.0) * 0.3 + 0.2));
  ui->cbUploadWSPR_Spots->setChecked(m_common.uploadSpots);
  m_transmit->showTxPercentState();

  m_reply->ownCallChanged(m_config->my_callsign());
  m_state.setSelectedMessage(6);
  m_state.setMessage(StationState::GeneratedMessage, m_state.message(6));
  m_state.setSelectedMessage(StationState::GeneratedMessage);
  // The message selected at start: the CQ of the tab in use. Chosen after
  // both tabs' buttons are set, since checking a button selects its message
  // and the tick sends the selected one.
  if (ui->tabWidget->currentIndex() == 1)
    m_state.setSelectedMessage(StationState::GeneratedMessage);
  else
    m_state.setSelectedMessage(6);
  // Run each check box's handler for the unchecked state.
  for (auto *box : {ui->cbMenus, ui->cbShowWanted}) {
    if (!box->isChecked()) {
      box->setChecked(true);
      box->setChecked(false);
    }
  }
  m_wanted->setupSpotRow();

  // The shared tone array starts with a valid FT8 message in it.
  int i3 = 0;
  int n3 = 0;
  std::string sent;
  int8_t bits[77];
  genft8(QStringLiteral("CQ QQ1QQQ KO85").leftJustified(37, QLatin1Char(' ')).toStdString(), i3, n3,
         1, sent, bits, itone);
}

void MainWindow::showSecretStoreNotice()
{
  for (auto notice = m_config->take_secret_store_notice(); !notice.isEmpty();
       notice = m_config->take_secret_store_notice())
    showSecretStoreBox(notice);
}

void MainWindow::showSecretStoreBox(QString const &notice)
{
  auto *box = new KOVAMessageBox {this};
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(QMessageBox::Information);
  box->setText(notice);
  box->setStandardButtons(QMessageBox::Ok);
  box->translate_buttons();
  box->open();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/settings_acceptance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "contest/contest_rules.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "core/textrules.h"
#include "mainwindow/all_txt.h"
#include "mainwindow/audio_chain.h"
#include "mainwindow/automation.h"
#include "mainwindow/band_control.h"
#include "mainwindow/companions.h"
#include "mainwindow/decode_menus.h"
#include "mainwindow/dial_control.h"
#include "mainwindow/mode_control.h"
#include "mainwindow/receive_control.h"
#include "mainwindow/reply_control.h"
#include "mainwindow/reservedlabel.h"
#include "mainwindow/station/settings_change.h"
#include "mainwindow/station/station_state.h"
#include "mainwindow/transmit_control.h"
#include "mainwindow/tx_messages.h"
#include "mainwindow/wanted_control.h"
#include "mainwindow/window_look.h"
#include "mainwindow/window_settings.h"
#include "mainwindow/window_style.h"
#include "settings/configuration.h"
#include "widgets/widegraph.h"

SettingsAcceptance::SettingsAcceptance(View const &view, StationState &state, Configuration &config,
                                       KOVADateTime &clock, window_settings::Common &common,
                                       BandControl &bands, Concerns const &concerns, Host &host)
  : m_view {view}
  , m_state {state}
  , m_config {config}
  , m_clock {clock}
  , m_common {common}
  , m_bands {bands}
  , m_concerns {concerns}
  , m_host {host}
  , m_strictDirCQ {config.strictdirCQ()}
  , m_myCallStd {std_call::standard(config.my_callsign())}
  , m_baseCall {Radio::base_callsign(config.my_callsign())}
{}

void SettingsAcceptance::run()
{
  takeValuesBefore();
  if (m_config.exec() != QDialog::Accepted)
    return;
  // The band and dial changes below are the program's own: band hopping
  // must not take them for the operator's.
  bool const programQsy = m_bands.programQsy();
  m_bands.setProgramQsy(true);
  if (m_config.write_decoded_debug())
    m_concerns.allTxt.writeToALLTXT(QStringLiteral("Configuration settings change accepted"));
  applyPanesAndStyle();
  applyOwnCall();
  if (settings_change::grid_square_changed(m_myGridBefore, m_config.my_grid()))
    m_concerns.reply.ownGridChanged(m_myGridBefore);
  m_concerns.reply.reapplyDxGrid();
  m_host.ownLocatorChanged();
  m_host.enable_DXCC_entity();
  if (m_config.spot_to_psk_reporter())
    m_concerns.companions.pskSetLocal(m_view.bandCombo->currentText());
  applyAudio();
  applyRigAndMode();
  applyStatusWidgets();
  m_bands.setProgramQsy(programQsy);
}

void SettingsAcceptance::windowShown()
{
  if (m_dialogPrepared)
    return;
  m_dialogPrepared = true;
  QTimer::singleShot(prepareDelayMs, &m_config, [config = &m_config] { config->prepare_dialog(); });
}

void SettingsAcceptance::takeValuesBefore()
{
  m_strictDirCQ = m_config.strictdirCQ();
  m_concerns.decodeMenus.setDecodeMenuColours();
  m_myCallBefore = m_config.my_callsign();
  m_myGridBefore = m_config.my_grid();
  m_callNotifBefore = m_config.callNotif();
  m_gridNotifBefore = m_config.gridNotif();
  m_countryNameTranslatedBefore = m_config.countryNameTranslated();
  m_timeFromBefore = m_config.timeFrom();
  m_spotToDxClusterBefore = m_config.spot_to_dxsummit();
}

void SettingsAcceptance::applyPanesAndStyle()
{
  m_concerns.look.configurePanes();
  m_concerns.modes.refreshSpecialOp(false);
  if (m_config.useDarkStyle() != m_state.darkStyle()) {
    m_state.setDarkStyle(m_config.useDarkStyle());
    if (m_config.write_decoded_debug())
      m_concerns.allTxt.writeToALLTXT(
          QStringLiteral("Both windows cleared, triggered by dark style change"));
  }
}

void SettingsAcceptance::applyOwnCall()
{
  QString const call = m_config.my_callsign();
  auto const rules = m_config.contest();
  auto const change = settings_change::own_call(m_myCallBefore, call, m_view.skipTx1->isEnabled(),
                                                rules.force_skip_tx1 || rules.forbid_skip_tx1);
  if (!change.changed)
    return;
  m_myCallStd = change.standard;
  if (!call.isEmpty())
    m_concerns.messages.toggle_skipTx1();
  switch (change.skipBoxes) {
  case settings_change::SkipBoxes::off_and_disable:
    m_state.setSkipTx1(false);
    m_view.skipTx1->setEnabled(false);
    m_view.skipGrid->setEnabled(false);
    break;
  case settings_change::SkipBoxes::enable:
    m_view.skipTx1->setEnabled(true);
    m_view.skipGrid->setEnabled(true);
    break;
  case settings_change::SkipBoxes::leave:
    break;
  }
  m_baseCall = Radio::base_callsign(call);
  m_view.generateMessages->click();
  // A contact logged under the old call is no reason to hold back the same
  // call under the new one.
  m_lastLoggedTime =
      m_clock.currentDateTimeUtc2().addSecs(-7 * static_cast<qint64>(m_state.period()));
  m_state.setLastLoggedCall(QString {});
  m_host.ownCallChanged(call);
}

void SettingsAcceptance::pauseForNewStreams()
{
  m_concerns.automation.settingsOkPause(true);
  m_view.enableTx->setStyleSheet(window_style::settings_pause_sheet(m_state.darkStyle()));
  m_concerns.automation.startTxAgainTimer();
}

void SettingsAcceptance::applyAudio()
{
  settings_change::AudioInputs in;
  in.monitoring = m_state.monitoring();
  in.tciAudio = m_concerns.audio.tciAudio();
  in.tciAudioNow = m_config.tci_audio() && m_config.is_tci();
  in.restartTci = m_config.restart_tci();
  in.restartInput = m_config.restart_audio_input();
  in.restartOutput = m_config.restart_audio_output();
  in.inputDevice = !m_config.audio_input_device().isNull();
  in.outputDevice = !m_config.audio_output_device().isNull();
  in.txBusy = (m_state.transmitting() || m_concerns.transmit.pttRequested());
  auto const steps = settings_change::audio(in);

  if (steps.monitorOff && m_concerns.receive)
    m_concerns.receive->monitorButtonClicked(false);
  if (steps.tciPath) {
    if (steps.pauseTx)
      pauseForNewStreams();
    m_config.transceiver_period(120.0);
    m_config.transceiver_trfrequency(m_state.txFrequency() - m_concerns.transmit.xit());
    m_config.transceiver_period(m_state.period());
  } else {
    if (steps.startInput)
      m_concerns.audio.startAudioInput();
    if (steps.startOutput)
      m_concerns.audio.startAudioOutput();
    if (steps.pauseTx)
      pauseForNewStreams();
    if (steps.backToSoundCard)
      m_concerns.audio.soundCardTakesOver();
  }
  m_concerns.audio.setTciAudio(in.tciAudioNow);
  if (steps.monitorOnAgain && !m_state.monitoring() && m_concerns.receive)
    m_concerns.receive->monitorButtonClicked(true);
}

void SettingsAcceptance::applyRigAndMode()
{
  m_concerns.dial.displayDialFrequency();
  m_concerns.modes.runOrFt8(m_state.mode());
  m_config.transceiver_online();
  if (auto *graph = m_concerns.wideGraph)
    graph->setTopJT65(m_config.ntopfreq65());
  m_concerns.transmit.setXIT(m_state.txFrequency(), 0);
  m_concerns.transmit.update_watchdog_label();
  if (!m_concerns.automation.txAgainPending())
    m_concerns.look.setEnableTxButtonStyle();
  m_concerns.automation.waitCallCheck(QString {});
}

void SettingsAcceptance::applyStatusWidgets()
{
  if (settings_change::spot_button_restyle(m_state.mode(), m_spotToDxClusterBefore,
                                           m_config.spot_to_dxsummit()))
    m_concerns.look.spotChoiceChanged();
  bool const snr = m_config.do_snr();
  if (!snr)
    m_view.sMeter->setText(QCoreApplication::translate("QMainWindow", "S meter"));
  m_view.sMeter->setEnabled(snr);
  if (!m_config.do_pwr()) {
    m_view.powerLabel->setText(QCoreApplication::translate("MainWindow", "Pwr"));
    m_concerns.transmit.forgetSwrHalt();
    m_concerns.look.forgetSwr();
  }
  pwr_column::reserve(m_view.powerLabel, m_view.swrLabel, m_config.do_pwr(),
                      QCoreApplication::translate("MainWindow", "Pwr<br>%1 W"));
  m_concerns.wanted.respot();
  // Shown, not chosen: the dial already is on this band.
  if (auto const *bands = m_config.bands()) {
    QSignalBlocker quiet {m_view.bandCombo};
    m_view.bandCombo->setCurrentText(bands->find(m_state.dialFrequency()));
  }
}

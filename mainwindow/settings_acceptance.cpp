// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/settings_acceptance.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "core/bands.h"
#include "mainwindow/bands/band_control.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/look/style/reserved_label.h"
#include "mainwindow/look/style/window_style.h"
#include "mainwindow/station/settings_change.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"
#include "widgets/widegraph.h"

SettingsAcceptance::SettingsAcceptance(View const &view, StationState &state, Configuration &config,
                                       BandControl &bands, Parts const &parts)
  : m_view {view}
  , m_state {state}
  , m_config {config}
  , m_bands {bands}
  , m_parts {parts}
{}

// The order of steps matters: the old values are taken before the dialog opens, and each stage's
// signals go out before the next stage starts. Rejecting the dialog returns before any change,
// signal or ALL.TXT line.
void SettingsAcceptance::run()
{
  // This must come before exec(), because once the dialog is accepted the configuration already
  // holds the new call, grid and spot choice, and nothing would be left to compare against.
  takeValuesBefore();
  if (m_config.exec() != QDialog::Accepted)
    return;
  // The band and dial changes below are the program's own: band hopping
  // must not take them for the operator's.
  bool const programQsy = m_bands.programQsy();
  // The earlier program-QSY mark is saved and put back at the end. A run that starts while the
  // mark is already set therefore leaves it set.
  m_bands.setProgramQsy(true);
  if (m_config.write_decoded_debug())
    m_parts.allTxt.writeToALLTXT(QStringLiteral("Configuration settings change accepted"));
  emit accepted();
  applyStyle();
  applyOwnCall();
  if (settings_change::grid_square_changed(m_myGridBefore, m_config.my_grid()))
    emit ownGridChanged(m_myGridBefore);
  applyAudio();
  emit audioPathSet();
  applyRig();
  applyStatusWidgets();
  emit applied();
  m_bands.setProgramQsy(programQsy);
}

void SettingsAcceptance::windowShown()
{
  if (m_dialogPrepared)
    return;
  m_dialogPrepared = true;
  // The timer's context is the configuration, so Qt drops the call if the configuration is
  // destroyed before the delay runs out. The flag above is set first, so a second show cannot
  // queue a second preparation.
  QTimer::singleShot(prepareDelayMs, &m_config, [config = &m_config] { config->prepare_dialog(); });
}

void SettingsAcceptance::takeValuesBefore()
{
  m_myCallBefore = m_config.my_callsign();
  m_myGridBefore = m_config.my_grid();
  m_spotToDxClusterBefore = m_config.spot_to_dxsummit();
}

void SettingsAcceptance::applyStyle()
{
  // Only a real difference from the station's current style is written and logged. Accepting the
  // dialog with the same style does nothing here.
  if (m_config.useDarkStyle() != m_state.darkStyle()) {
    m_state.setDarkStyle(m_config.useDarkStyle());
    if (m_config.write_decoded_debug())
      m_parts.allTxt.writeToALLTXT(
          QStringLiteral("Both windows cleared, triggered by dark style change"));
  }
}

void SettingsAcceptance::applyOwnCall()
{
  QString const call = m_config.my_callsign();
  // An unchanged call sends no signal and keeps the last logged call.
  if (call == m_myCallBefore)
    return;
  emit ownCallChanged(call, m_myCallBefore);
  // A contact logged under the old call is no reason to hold back the same
  // call under the new one.
  m_state.setLastLoggedCall(QString {});
}

void SettingsAcceptance::pauseForNewStreams()
{
  emit txToPause();
  // This reads the station's dark style, which applyStyle has already updated earlier in run().
  // The pause colour therefore matches the style just accepted.
  m_view.enableTx->setStyleSheet(window_style::settings_pause_sheet(m_state.darkStyle()));
}

void SettingsAcceptance::applyAudio()
{
  settings_change::AudioInputs in;
  in.monitoring = m_state.monitoring();
  in.tciAudio = m_parts.readings.tciAudio();
  in.tciAudioNow = m_config.tci_audio() && m_config.is_tci();
  in.restartTci = m_config.restart_tci();
  in.restartInput = m_config.restart_audio_input();
  in.restartOutput = m_config.restart_audio_output();
  in.inputDevice = !m_config.audio_input_device().isNull();
  in.outputDevice = !m_config.audio_output_device().isNull();
  // Tx counts as busy when the station is transmitting or when push-to-talk has only been asked
  // for so far.
  in.txBusy = (m_state.transmitting() || m_parts.readings.pttRequested());
  // The settings_change::audio rule turns these inputs into the steps below. This method only
  // carries the steps out, in a fixed order.
  auto const steps = settings_change::audio(in);

  if (steps.monitorOff)
    emit monitorToSet(false);
  if (steps.tciPath) {
    if (steps.pauseTx)
      pauseForNewStreams();
    // The transceiver's Tx audio frequency is the station's Tx frequency less the XIT in force,
    // for example 1500 Hz with an XIT of 100 Hz gives 1400 Hz. The last call puts the station's
    // own period back.
    m_config.transceiver_period(120.0);
    m_config.transceiver_trfrequency(m_state.txFrequency() - m_parts.readings.xit());
    m_config.transceiver_period(m_state.period());
  } else {
    if (steps.startInput)
      emit audioInputToStart();
    if (steps.startOutput)
      emit audioOutputToStart();
    if (steps.pauseTx)
      pauseForNewStreams();
    if (steps.backToSoundCard)
      emit soundCardToTakeOver();
  }
  // This is sent on every accepted run, on both paths, so the audio chain follows the current TCI
  // choice even when it did not change.
  emit tciAudioToSet(in.tciAudioNow);
  // Monitoring is read again here rather than taken from the inputs, so Monitor is only asked on
  // when it is off at this point.
  if (steps.monitorOnAgain && !m_state.monitoring())
    emit monitorToSet(true);
}

void SettingsAcceptance::applyRig()
{
  // The rig is asked on line only after the audioPathSet listeners have applied the dial and mode
  // again.
  m_config.transceiver_online();
  m_parts.wideGraph.setTopJT65(m_config.ntopfreq65());
}

void SettingsAcceptance::applyStatusWidgets()
{
  if (settings_change::spot_button_restyle(m_state.mode(), m_spotToDxClusterBefore,
                                           m_config.spot_to_dxsummit()))
    emit spotChoiceChanged();
  bool const snr = m_config.do_snr();
  // With S-meter readings off, the button goes back to its plain caption and is disabled. With
  // readings on, it is only enabled and keeps its text.
  if (!snr)
    m_view.sMeter->setText(QCoreApplication::translate("QMainWindow", "S meter"));
  m_view.sMeter->setEnabled(snr);
  if (!m_config.do_pwr()) {
    m_view.powerLabel->setText(QCoreApplication::translate("MainWindow", "Pwr"));
    emit powerReadingsOff();
  }
  // The width is reserved whether or not power is read, so the call runs every time with the
  // current do_pwr choice.
  pwr_column::reserve(m_view.powerLabel, m_view.swrLabel, m_config.do_pwr(),
                      QCoreApplication::translate("MainWindow", "Pwr<br>%1 W"));
  // Shown, not chosen: the dial already is on this band.
  if (auto const *bands = m_config.bands()) {
    // The blocker keeps the combo box from signalling a band change while it only shows the band
    // found for the current dial frequency.
    QSignalBlocker quiet {m_view.bandCombo};
    m_view.bandCombo->setCurrentText(bands->find(m_state.dialFrequency()));
  }
}

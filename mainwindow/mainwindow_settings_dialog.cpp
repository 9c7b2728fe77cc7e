// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's OK carried into the window: what SettingsAcceptance
// asks of the window's other concerns.

#include <string_view>

#include <QAction>
#include <QActionGroup>

#include "audio/detector.h"
#include "audio/modulator.h"
#include "core/version.h"
#include "lib/morse.h"
#include "lib/txdata.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/receive_control.h"
#include "maps/reception_map.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupSettingsAcceptance()
{
  // Built once every concern it asks is.
  if (!m_config || !m_clock || !m_bands)
    return;
  SettingsAcceptance::Host &host = *this;
  m_settingsAcceptance = std::make_unique<SettingsAcceptance>(
      SettingsAcceptance::View {ui->skipTx1, ui->skipGrid, ui->genStdMsgsPushButton,
                                ui->enableTxButton, ui->S_meter_button, ui->PWRlabel,
                                ui->bandComboBox, ui->SWRlabel},
      m_state, *m_config, *m_clock, m_common, *m_bands,
      SettingsAcceptance::Concerns {*m_look, *m_modes, *m_dial, *m_transmit, *m_decoderSession,
                                    *m_txMessages, *m_automation, *m_companions, *m_wanted},
      host);
  m_concerns.settingsAcceptance = m_settingsAcceptance.get();
}

void MainWindow::refreshSpecialOp(bool initial)
{
  if (m_modes)
    m_modes->refreshSpecialOp(initial);
}

void MainWindow::ownCallChanged(QString const &call)
{
  auto const latin = call.toLatin1();
  m_icwCount =
      morse(std::string_view {latin.constData(), static_cast<std::size_t>(latin.size())}, icw);
  m_ownCallCompound = !call.isEmpty() && call.contains(QLatin1Char('/'));
}

void MainWindow::reapplyDxGrid()
{
  on_dxGridEntry_textChanged(m_state.dxGrid());
  // An open reception map draws the own station and its distances from the
  // own locator, which may have changed to the last character.
  if (m_receptionMaps)
    m_receptionMaps->followOwnLocator();
}

void MainWindow::monitorButtonClicked(bool on)
{
  if (m_receive)
    m_receive->monitorButtonClicked(on);
}

void MainWindow::setTciAudio(bool on)
{
  m_tciAudio = on;
}

void MainWindow::startTxAgainTimer()
{
  m_txAgainTimer.start();
}

void MainWindow::startAudioInput()
{
  emit startAudioInputStream(m_config->audio_input_device(), static_cast<int>(m_downSampleFactor),
                             m_detector, static_cast<unsigned>(m_rxAudioBufferFrames),
                             m_config->audio_input_channel());
}

void MainWindow::startAudioOutput()
{
  emit initializeAudioOutputStream(m_config->audio_output_device(),
                                   m_config->audio_output_channel() == AudioDevice::Mono ? 1u : 2u,
                                   static_cast<unsigned>(m_txAudioBufferFrames));
}

void MainWindow::soundCardTakesOver()
{
  if (m_transmit)
    m_transmit->sendTransmitFrequency();
  // Atomic stores: the audio thread reads the period while it works.
  m_modulator->m_period = m_state.period();
  m_detector->m_period = m_state.period();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window: the transmitter down, the rig off line, the window's
// settings saved, the decoder told to end.

#include <QCloseEvent>
#include <QSharedMemory>

#include "core/noninheritingprocess.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/station/subprocess_reports.h"
#include "rig/transceiverbase.h"
#include "settings/configuration.h"

// A window without a station only closes its help windows. Otherwise the order matters: reports
// are quieted before the decoder stops, transmission ends through TCI or the audio chain, the rig
// goes offline before settings are written, and m_valid is cleared before finished is emitted.
void MainWindow::closeEvent(QCloseEvent *event)
{
  if (!m_stationWindow) {
    m_look->closeHelpWindows();
    QMainWindow::closeEvent(event);
    return;
  }
  // From here on a decoder that ends is no failure.
  m_decoderSession->quietReports();
  if (m_config->clear_DX_exit() && m_reply)
    m_reply->clearDX(QString {});
  if (m_state.transmitting() || m_state.tuning() || m_transmit->pttRequested()) {
    if (m_audio->tciAudio())
      m_transmit->transceiverModulatorStop(true);
    else
      emit m_audio->endTransmitMessage(true);
  }
  transceiverOffline();
  writeSettings();
  m_guiTimer.stop();
  m_look->closeHelpWindows();
  m_receive->killFile();
  m_sharedMemory->detach();
  m_decoderSession->stopDecoder();
  m_valid = false;
  emit finished();
  QMainWindow::closeEvent(event);
}

QString MainWindow::saveSettings()
{
  // Empty when there is no configuration, else the error text write_settings returns.
  return m_config ? m_config->write_settings().error : QString {};
}

void MainWindow::transceiverOffline()
{
  m_config->transceiver_offline();
}

QString MainWindow::releaseRig()
{
  if (!m_config)
    return {};
  // An empty result means nothing was left keyed, and nothing is reported.
  auto const keyed = m_config->transceiver_shut_down();
  if (keyed.isEmpty())
    return {};
  return TransceiverBase::joined(tr("Push-to-talk could not be released as KOVA closed"), keyed);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Keying the transmitter on the window: TransmitControl's set-up with the
// widgets it owns, which it wires itself; Halt Tx under the window's own
// names; and what TransmitControl reads and asks of the window.

#include <memory>

#include "core/kovadatetime.h"
#include "core/noninheritingprocess.h"
#include "decodes/qsohistory.h"
#include "mainwindow/audio_chain.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/receive_control.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/transmit_control.h"
#include "mainwindow/window_look.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupKeying()
{
  TransmitControl::Host &host = *this;
  TransmitControl::View const view {ui->enableTxButton,
                                    ui->stopTxButton,
                                    ui->tuneButton,
                                    ui->outAttenuation,
                                    ui->pbTxMode,
                                    ui->pbTxNext,
                                    ui->sbTxPercent,
                                    ui->signal_meter_widget,
                                    ui->decodedTextBrowser,
                                    ui->RxFreqSpinBox,
                                    ui->pbR2T,
                                    ui->pbT2R,
                                    ui->pbTxLock,
                                    ui->menuMode,
                                    ui->TxPowerComboBox,
                                    ui->bandComboBox,
                                    ui->actionUse_TX_frequency_jumps,
                                    ui->actionSingleShot};
  m_transmit = std::make_unique<TransmitControl>(
      view, *this, m_state, *m_config, *m_clock, m_dataDir, m_audio->modulator(),
      m_audio->soundOutput(), m_common, m_allTxt, m_concerns, host);
  m_concerns.transmit = m_transmit.get();
  // Every halt asked for from here on stops the transmission.
  connect(&m_txHalt, &TxHalt::asked, m_transmit.get(), &TransmitControl::haltTx);
  connect(m_transmit.get(), &TransmitControl::endTransmitMessage, m_audio.get(),
          &AudioChain::endTransmitMessage);
  connect(m_audio.get(), &AudioChain::soundCardTookOver, m_transmit.get(),
          &TransmitControl::sendTransmitFrequency);
  connect(&m_state, &StationState::darkStyleChanged, m_transmit.get(),
          &TransmitControl::showTxPercentState);
}

void MainWindow::escapeHalt()
{
  if (m_transmit)
    m_transmit->escapeHalt();
  if (m_automation)
    m_automation->waitReplyHold();
}

void MainWindow::flipTxSubmode()
{
  m_transmit->on_pbTxMode_clicked();
}

void MainWindow::on_rptSpinBox_valueChanged(int value)
{
  // This handler is wired before the box's binding: the messages and the
  // status they send read the state, which must hold the new report first.
  m_state.setReport(value);
  if (m_txMessages)
    m_txMessages->reportChanged(value);
}

// What transmitting reads and asks of the rest of the window.

bool MainWindow::txOffDuringDxQso() const
{
  return m_transmit && m_transmit->txOffDuringDxQso();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Keying the transmitter on the window: the controls and the window's own
// names for the keying steps, each a call into TransmitControl, which owns
// the work; and what TransmitControl reads and asks of the window.

#include <memory>

#include "core/kovadatetime.h"
#include "core/noninheritingprocess.h"
#include "decodes/qsohistory.h"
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
  m_transmit = std::make_unique<TransmitControl>(*ui, *this, m_state, *m_config, *m_clock,
                                                 m_dataDir, m_modulator, m_soundOutput, host);
  m_concerns.transmit = m_transmit.get();
  connect(m_transmit.get(), &TransmitControl::endTransmitMessage, this,
          &MainWindow::endTransmitMessage);
}

void MainWindow::startTx2()
{
  m_transmit->startTx2();
}

void MainWindow::transmit(double dBSNR)
{
  m_transmit->transmit(dBSNR);
}

void MainWindow::stopTx()
{
  m_transmit->stopTx();
}

void MainWindow::stopTx2()
{
  m_transmit->stopTx2();
}

void MainWindow::transmitDisplay(bool transmitting)
{
  m_transmit->transmitDisplay(transmitting);
}

void MainWindow::haltTx(QString const &reason)
{
  if (m_transmit)
    m_transmit->haltTx(reason);
}

void MainWindow::haltTxTuneTimer()
{
  m_transmit->haltTxTuneTimer();
}

void MainWindow::escapeHalt()
{
  if (m_transmit)
    m_transmit->escapeHalt();
  waitReplyHold();
}

void MainWindow::on_enableTxButton_clicked(bool checked)
{
  if (checked)
    stopHopping(tr("Enable Tx is on"));
  if (m_transmit)
    m_transmit->on_enableTxButton_clicked(checked);
}

void MainWindow::enableTx_mode(bool on)
{
  if (m_transmit)
    m_transmit->enableTx_mode(on);
}

void MainWindow::enableTxButton_off()
{
  if (m_transmit)
    m_transmit->enableTxButton_off();
}

void MainWindow::on_stopTxButton_clicked()
{
  if (!hopInProgress())
    stopHopping(tr("Halt Tx was pressed"));
  if (m_transmit)
    m_transmit->on_stopTxButton_clicked();
}

void MainWindow::on_tuneButton_clicked(bool checked)
{
  if (checked)
    stopHopping(tr("Tune is on"));
  if (m_transmit)
    m_transmit->on_tuneButton_clicked(checked);
}

void MainWindow::atuTune()
{
  m_transmit->atuTune();
}

void MainWindow::stop_tuning()
{
  m_transmit->stop_tuning();
}

void MainWindow::on_TxMinuteButton_clicked(bool checked)
{
  if (m_modes)
    m_modes->txMinuteClicked(checked);
}

void MainWindow::on_outAttenuation_valueChanged(int value)
{
  if (m_transmit)
    m_transmit->on_outAttenuation_valueChanged(value);
}

void MainWindow::on_pbTxMode_clicked()
{
  m_transmit->on_pbTxMode_clicked();
}

void MainWindow::flipTxSubmode()
{
  on_pbTxMode_clicked();
}

void MainWindow::txSubmodeChanged()
{
  statusChanged();
  on_spotLineEdit_textChanged(ui->spotLineEdit->text());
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

QString MainWindow::txStatusColour() const
{
  return m_look->txStatusColour();
}

QLabel *MainWindow::lastTxLabel() const
{
  return m_lastTxLabel;
}

QLabel *MainWindow::watchdogLabel() const
{
  return m_watchdogLabel;
}

void MainWindow::openSettings()
{
  on_actionSettings_triggered();
}

void MainWindow::openNextIfAsked()
{
  if (m_openNext) {
    m_openNext = false;
    on_actionOpen_next_in_directory_triggered();
  }
}

void MainWindow::decoderRecovered()
{
  if (m_decoderSession)
    m_decoderSession->decodeRecovered();
}

void MainWindow::setTxPeriodIndex(int index)
{
  m_txPeriodIndex = index;
}

QObject *MainWindow::currentSender() const
{
  return sender();
}

int MainWindow::icwCount() const
{
  return m_icwCount;
}

window_settings::Common &MainWindow::common()
{
  return m_common;
}

QTimer &MainWindow::minuteTimer()
{
  return m_minuteTimer;
}

void MainWindow::txSwitchesFilterOff()
{
  ui->filterButton->setChecked(false);
  if (m_receive)
    m_receive->filterButtonClicked(false);
}

bool MainWindow::rrrOrShort() const
{
  return m_rrr || mskShInEffect();
}

void MainWindow::markTxMessageButton(bool moved)
{
  m_look->markTxMessageButton(moved);
}

void MainWindow::forgetQsoPartner(QString const &call)
{
  if (QsoHistory *history = roadHistory())
    history->remove(call);
}

bool MainWindow::txOffDuringDxQso() const
{
  return m_transmit && m_transmit->txOffDuringDxQso();
}

void MainWindow::clearTxOffDuringDxQso()
{
  if (m_transmit)
    m_transmit->clearTxOffDuringDxQso();
}

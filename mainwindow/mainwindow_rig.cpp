// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the rig: its reports go to TransmitControl, which
// keeps the rig's state and pushes the dial and split frequencies to it.

#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/transmit_control.h"
#include "settings/configuration.h"

void MainWindow::setupRigReports()
{
  m_config->set_kovatime(m_clock);
  connect(m_config.get(), &Configuration::transceiver_update, m_transmit.get(),
          &TransmitControl::handle_transceiver_update);
  connect(m_config.get(), &Configuration::transceiver_failure, m_transmit.get(),
          &TransmitControl::handle_transceiver_failure);
}

void MainWindow::handle_transceiver_update(Transceiver::TransceiverState const &state)
{
  if (m_transmit)
    m_transmit->handle_transceiver_update(state);
}

void MainWindow::handle_transceiver_failure(QString const &reason)
{
  if (m_transmit)
    m_transmit->handle_transceiver_failure(reason);
}

void MainWindow::swrHalt(unsigned swr)
{
  m_transmit->swrHalt(swr);
}

void MainWindow::setRig()
{
  if (m_transmit)
    m_transmit->setRig();
}

void MainWindow::setXIT(int txFreq, quint64 dial)
{
  if (m_transmit)
    m_transmit->setXIT(txFreq, dial);
}

void MainWindow::rigOpen()
{
  m_transmit->rigOpen();
}

void MainWindow::rigFailure(QString const &reason, QString const &details)
{
  m_transmit->rigFailure(reason, details);
}

void MainWindow::transceiverModulatorStop(bool quick)
{
  m_transmit->transceiverModulatorStop(quick);
}

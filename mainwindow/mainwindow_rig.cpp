// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the rig: its reports go to TransmitControl, which
// keys the rig and pushes the split frequencies to it, and to DialControl,
// which follows its dial, shows it and alone tells the companions and the
// decoder of a move.

#include "mainwindow/mainwindow.h"
#include "mainwindow/transmit_control.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupRigReports()
{
  m_config->set_kovatime(m_clock);
  m_dial = std::make_unique<DialControl>(*ui, m_state, *m_config, *m_clock,
                                         static_cast<DialControl::Host &>(*this));
  connect(m_config.get(), &Configuration::transceiver_update, m_transmit.get(),
          &TransmitControl::handle_transceiver_update);
  connect(m_config.get(), &Configuration::transceiver_update, m_dial.get(),
          &DialControl::rigUpdate);
  connect(m_config.get(), &Configuration::transceiver_failure, m_dial.get(),
          &DialControl::rigFailure);
  connect(m_config.get(), &Configuration::transceiver_failure, m_transmit.get(),
          &TransmitControl::handle_transceiver_failure);
}

void MainWindow::handle_transceiver_update(Transceiver::TransceiverState const &state)
{
  if (m_transmit)
    m_transmit->handle_transceiver_update(state);
  if (m_dial)
    m_dial->rigUpdate(state);
}

void MainWindow::handle_transceiver_failure(QString const &reason)
{
  if (m_dial)
    m_dial->rigFailure(reason);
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
  if (m_dial)
    m_dial->rigOpen();
}

void MainWindow::rigFailure(QString const &reason, QString const &details)
{
  m_transmit->rigFailure(reason, details);
}

void MainWindow::transceiverModulatorStop(bool quick)
{
  m_transmit->transceiverModulatorStop(quick);
}

void MainWindow::displayDialFrequency()
{
  if (m_dial)
    m_dial->displayDialFrequency();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the rig: its reports go to TransmitControl, which
// keeps the rig's state and pushes the dial and split frequencies to it; the
// dial label shows what the rig reports.

#include <QLabel>
#include <QLocale>

#include "core/frequencylist.h"
#include "core/kovadatetime.h"
#include "core/radio.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/transmit_control.h"
#include "mainwindow/window_style.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupRigReports()
{
  m_config->set_kovatime(m_clock);
  connect(m_config.get(), &Configuration::transceiver_update, m_transmit.get(),
          &TransmitControl::handle_transceiver_update);
  connect(m_config.get(), &Configuration::transceiver_update, this,
          &MainWindow::displayDialFrequency);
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

void MainWindow::displayDialFrequency()
{
  if (!m_transmit)
    return;
  // While the split rig transmits, its transmit VFO is the dial on the air.
  auto const &rig = m_transmit->rigState();
  quint64 f =
      rig.ptt && rig.split == 2 && rig.tx_frequency != 0 ? rig.tx_frequency : rig.rx_frequency;
  if (f == 0)
    f = m_state.dialFrequency();
  quint64 nearest = 99999999;
  if (auto const *list = m_config->frequencies())
    for (auto const &item : *list) {
      quint64 const d = item.frequency > f ? item.frequency - f : f - item.frequency;
      nearest = qMin(nearest, d);
    }
  QLabel *const label = ui->labDialFreq;
  QString const sheet = window_style::dial_sheet(nearest, darkStyle());
  if (label->styleSheet() != sheet) {
    label->setStyleSheet(sheet);
    // Room for any dial below 1 GHz in the sheet's font, so that a rig
    // moving to another band never crowds the controls beside the label.
    label->setText(Radio::pretty_frequency_MHz_string(Radio::Frequency {999999999}, QLocale {}));
    label->setMinimumWidth(qMax(label->minimumWidth(), label->QLabel::minimumSizeHint().width()));
  }
  label->setText(Radio::pretty_frequency_MHz_string(f, QLocale {}));
}

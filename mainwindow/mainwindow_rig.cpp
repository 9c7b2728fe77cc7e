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
  DialControl::View const view {ui->bandComboBox,       ui->labDialFreq,
                                ui->readFreq,           ui->S_meter_button,
                                ui->PWRlabel,           ui->bandButtonsWidget,
                                ui->bandButtonsLayout,  ui->actionEraseWindowsAtBandChange,
                                ui->actionBand_buttons, ui->actionBand_mode_buttons,
                                ui->enableTxButton,     ui->TxFreqSpinBox};
  m_dial = std::make_unique<DialControl>(view, m_state, *m_config, *m_clock, *m_decoderSession,
                                         m_allTxt, m_txHalt, m_concerns);
  m_concerns.dial = m_dial.get();
  // The Hound mode action answers its toggle as when the operator clears
  // it.
  connect(m_dial.get(), &DialControl::houndModeEnds, this, [this] { m_state.setHoundMode(false); });
  connect(m_config.get(), &Configuration::transceiver_update, m_transmit.get(),
          &TransmitControl::handle_transceiver_update);
  connect(m_config.get(), &Configuration::transceiver_update, m_dial.get(),
          &DialControl::rigUpdate);
  connect(m_config.get(), &Configuration::transceiver_failure, m_dial.get(),
          &DialControl::rigFailure);
  connect(m_config.get(), &Configuration::transceiver_failure, m_transmit.get(),
          &TransmitControl::handle_transceiver_failure);
}

void MainWindow::displayDialFrequency()
{
  if (m_dial)
    m_dial->displayDialFrequency();
}

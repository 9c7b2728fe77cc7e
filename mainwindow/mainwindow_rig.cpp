// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the rig: its reports go into the station state,
// which TransmitControl (keying the rig and pushing the split frequencies to
// it) and DialControl (following its dial, showing it and alone telling the
// companions and the decoder of a move) listen to.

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
  // The rig's reports enter the window here: the state keeps the last one
  // and tells the keying and the dial of each. A failed rig is closed, and
  // the one opened after it starts afresh: its first report brings it on
  // line again, and the mode is applied to it again (a command the failure
  // cut is not lost).
  connect(m_config.get(), &Configuration::transceiver_update, &m_state,
          &StationState::setRigReport);
  connect(m_config.get(), &Configuration::transceiver_failure, &m_state, &StationState::rigClosed);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The audio Rx/Tx frequencies and the Tx lock are AudioFrequencyControl's;
// these are the window's forwards into it and what it asks of the window.

#include "mainwindow/cycle/audio_frequency_control.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::setupAudioFrequencies()
{
  AudioFrequencyView const view {ui->RxFreqSpinBox, ui->TxFreqSpinBox, ui->WSPRfreqSpinBox,
                                 ui->pbTxLock,      ui->pbR2T,         ui->pbT2R};
  m_audioFreq = std::make_unique<AudioFrequencyControl>(view, m_state, m_common);
}

void MainWindow::on_candListSpinBox_valueChanged(int value)
{
  m_common.candidateThinning = value;
}

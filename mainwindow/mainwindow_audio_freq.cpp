// SPDX-License-Identifier: GPL-3.0-or-later
// The audio Rx/Tx frequencies and the Tx lock are AudioFrequencyControl's;
// these are the window's forwards into it and what it asks of the window.

#include "mainwindow/audio_frequency_control.h"
#include "mainwindow/hound_control.h"
#include "mainwindow/mainwindow.h"
#include "ui_mainwindow.h"

void MainWindow::setupAudioFrequencies()
{
  AudioFrequencyControl::Host &host = *this;
  AudioFrequencyView const view {ui->RxFreqSpinBox,       ui->TxFreqSpinBox,
                                 ui->WSPRfreqSpinBox,     ui->pbTxLock,
                                 ui->actionSuperFox_mode, ui->actionEnable_hound_mode};
  m_audioFreq = std::make_unique<AudioFrequencyControl>(view, m_state, m_common, host);
  m_concerns.audioFrequency = m_audioFreq.get();
}

void MainWindow::on_pbR2T_clicked()
{
  m_audioFreq->copyRxToTx();
}

void MainWindow::on_pbT2R_clicked()
{
  m_audioFreq->copyTxToRx();
}

void MainWindow::on_pbTxLock_clicked(bool checked)
{
  m_audioFreq->lockClicked(checked);
}

void MainWindow::bumpFqso(int code)
{
  m_audioFreq->bump(code);
}

void MainWindow::syncTxLock()
{
  m_audioFreq->syncTxLock();
}

void MainWindow::on_candListSpinBox_valueChanged(int value)
{
  m_common.candidateThinning = value;
}

bool MainWindow::superFoxRxPinned() const
{
  return m_hound && m_hound->superFoxActive();
}

int MainWindow::superFoxRxPinnedFreq() const
{
  return m_hound ? m_hound->superFoxRxFreq() : 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The live receive path on the window: the receiving controls and their
// hold on the audio chain's input stream, as calls into ReceiveControl,
// which owns the work.

#include "audio/detector.h"
#include "audio/soundinput.h"
#include "audio/soundoutput.h"
#include "mainwindow/cycle/audio_frequency_control.h"
#include "mainwindow/cycle/receive_control.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::setupReceive()
{
  m_wideGraph = std::make_unique<WideGraph>(m_settings, m_clock);
  connect(&m_state, &StationState::darkStyleChanged, m_wideGraph.get(), &WideGraph::setDarkStyle);
  // The waterfall marks the audio frequencies and the lock from now on.
  WideGraph *graph = m_wideGraph.get();
  AudioFrequencyControl *audioFreq = m_audioFreq.get();
  connect(audioFreq, &AudioFrequencyControl::rxMarkToShow, graph, &WideGraph::setRxFreq);
  connect(audioFreq, &AudioFrequencyControl::txMarkToShow, graph, &WideGraph::setTxFreq);
  connect(audioFreq, &AudioFrequencyControl::lockMarkToShow, graph, &WideGraph::setLockTxFreq);
  ReceiveControl::View const view {
      ui->monitorButton,   ui->signal_meter_widget, ui->label_6,
      ui->WSPRfreqSpinBox, ui->filterButton,        ui->actionRemove_after_30days,
      ui->AGCcButton,      ui->RxFreqSpinBox,       ui->DecodeButton};
  ReceiveControl::Readings const readings {
      [this] { return m_decoderSession->modeChangePending(); },
      // The Decode menu and the band choice's marks go first as the window
      // closes.
      [this] { return m_decodeMenus ? m_decodeMenus->decodeBandwidth() : 0; }};
  m_receive = std::make_unique<ReceiveControl>(
      view, *this, m_state, m_config.get(), m_clock, m_common, *m_wideGraph, m_audio->detector(),
      m_audio->soundInput(), m_audio->audioThread(), m_allTxt, readings,
      static_cast<ReceiveControl::Host &>(*this));
  ReceiveControl *receive = m_receive.get();
  wireReceive();
  connect(m_msk.get(), &Msk144Control::signalLevel, receive, &ReceiveControl::showSignalLevel);
  receive->setReplayPath(m_fileMenu->replayFolder());

  // The receive path steers the input stream through the chain's queued
  // signals.
  AudioChain *audio = m_audio.get();
  connect(receive, &ReceiveControl::suspendAudioInputStream, audio,
          &AudioChain::suspendAudioInputStream);
  connect(receive, &ReceiveControl::resumeAudioInputStream, audio,
          &AudioChain::resumeAudioInputStream);
  connect(receive, &ReceiveControl::FFTSize, audio, &AudioChain::FFTSize);
  connect(audio->soundInput(), &SoundInput::error, receive, &ReceiveControl::showSoundInError);
  connect(audio->soundOutput(), &SoundOutput::error, receive, &ReceiveControl::showSoundOutError);
  connect(audio->detector(), &Detector::framesWritten, receive, &ReceiveControl::dataSink);
  connect(m_config.get(), &Configuration::transceiver_TCIframesWritten, receive,
          &ReceiveControl::dataSink);
  connect(m_config.get(), &Configuration::transceiver_TCImodActive, receive,
          &ReceiveControl::tci_mod_active);

  connect(m_wideGraph.get(), &WideGraph::freezeDecode2, receive, &ReceiveControl::freezeDecode);
  connect(this, &MainWindow::finished, m_wideGraph.get(), &WideGraph::close);

  // The operator's switch starts MSK144 afresh; windows in flight are
  // dropped.
  connect(&m_state, &StationState::monitoringChanged, this, [this] {
    if (m_msk)
      m_msk->monitoringSwitched();
  });
  m_receive->start();
}

void MainWindow::wireReceive()
{
  ReceiveControl *receive = m_receive.get();
  DecoderSession *decoder = m_decoderSession.get();
  connect(receive, &ReceiveControl::decodeToRun, decoder, &DecoderSession::decode);
  connect(receive, &ReceiveControl::wsprDecodeToStart, decoder, &DecoderSession::startWsprDecoder);
  connect(receive, &ReceiveControl::decodeButtonToRelease, decoder,
          &DecoderSession::releaseDecodeButton);
  connect(receive, &ReceiveControl::ownTxPeriodSkipped, m_sequencer.get(),
          [this] { m_sequencer->periodEnd(autoseq_step::Event::OwnTxPeriodSkipped); });
  WindowLook *look = m_look.get();
  connect(receive, &ReceiveControl::receiverStarted, look, &WindowLook::receiverStarted);
  connect(receive, &ReceiveControl::bandLabelColourToSet, look, &WindowLook::setBandLabelColour);
  connect(receive, &ReceiveControl::replayNameToShow, look, [look](QString const &name) {
    if (QLabel *status = look->txStatusLabel())
      status->setText(QLatin1Char(' ') + name + QLatin1Char(' '));
    // Set apart from the live "Receiving" green.
    look->setTxStatusColour(QStringLiteral("#99ffff"));
  });
  connect(receive, &ReceiveControl::logToInit, m_logging.get(), &LoggingControl::initLogIfNeeded);
  connect(receive, &ReceiveControl::decodeAllFilesToSet, m_fileMenu.get(),
          &FileMenu::setDecodeAllFiles);
  connect(receive, &ReceiveControl::watchdogToReset, m_transmit.get(),
          [this] { m_transmit->txwatchdog(false); });
  connect(receive, &ReceiveControl::txSubmodeToFlip, m_transmit.get(),
          &TransmitControl::on_pbTxMode_clicked);
  connect(receive, &ReceiveControl::monitoredDialToReturn, m_dial.get(),
          &DialControl::returnToMonitoredDial);
  connect(receive, &ReceiveControl::mskSamplesToTake, m_msk.get(), &Msk144Control::sink);
  connect(receive, &ReceiveControl::mskRecordingToPlay, m_msk.get(), &Msk144Control::playRecording);
  // Band hopping hears it once it is made (setupDial).
}

void MainWindow::monitor(bool on)
{
  // The transmitter pauses the receiver: in MSK144 that ends the period,
  // not the run.
  if (m_msk)
    m_msk->beginTxPause(!on && m_state.monitoring());
  m_receive->monitor(on);
  if (m_msk)
    m_msk->endTxPause();
}

void MainWindow::dataSink(qint64 frames)
{
  m_receive->dataSink(frames);
}

void MainWindow::periodDecodeClosed(bool decoded)
{
  m_receive->periodDecodeClosed(decoded);
}

void MainWindow::watchWavSave(QFuture<QString> const &save)
{
  m_receive->watchWavSave(save);
}

void MainWindow::on_stopButton_clicked()
{
  if (m_hopping)
    m_hopping->stopHopping(tr("Monitor is off"));
  if (m_receive)
    m_receive->stopButtonClicked();
}

void MainWindow::on_swlButton_clicked(bool checked)
{
  if (m_receive)
    m_receive->swlButtonClicked(checked);
}

// The option lives in its Misc menu action; the button mirrors it.
void MainWindow::on_bypassButton_clicked(bool checked)
{
  ui->actionBypass_all_text_filters->setChecked(checked);
}

void MainWindow::on_S_meter_button_clicked(bool checked)
{
  if (m_dial)
    m_dial->showSMeter(checked);
}

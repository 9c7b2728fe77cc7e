// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the rig: its reports go into the station state,
// which TransmitControl (keying the rig and pushing the split frequencies to
// it) and DialControl (following its dial, showing it and alone telling the
// companions and the decoder of a move) listen to.

#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::setupRigReports()
{
  m_config->set_kovatime(m_clock);
  DialControl::View const view {ui->bandComboBox,       ui->labDialFreq,
                                ui->readFreq,           ui->S_meter_button,
                                ui->PWRlabel,           ui->bandButtonsWidget,
                                ui->bandButtonsLayout,  ui->actionEraseWindowsAtBandChange,
                                ui->actionBand_buttons, ui->actionBand_mode_buttons,
                                ui->enableTxButton,     ui->TxFreqSpinBox};
  // The modes and the waterfall are made later: until then neither holds
  // the dial back.
  DialControl::Readings const readings {
      [this] { return m_transmit->pttRequested(); },
      [this](QString const &mode) { return !m_modes || m_modes->available(mode); },
      [this]() -> WideGraph const * { return m_wideGraph.get(); }};
  m_dial = std::make_unique<DialControl>(view, m_state, *m_config, *m_clock, m_allTxt, m_txHalt,
                                         readings);
  wireDial();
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

void MainWindow::wireDial()
{
  DialControl *dial = m_dial.get();
  DecoderSession *decoder = m_decoderSession.get();
  connect(dial, &DialControl::txBackgroundToAbort, decoder, &DecoderSession::abortTxBackground);
  connect(dial, &DialControl::panesToErase, decoder, &DecoderSession::erasePanes);
  connect(dial, &DialControl::qsoHistoryToReset, decoder, [decoder] {
    if (auto *history = decoder->roadHistory())
      history->init();
  });
  TransmitControl *transmit = m_transmit.get();
  // As the Enable Tx button switched off does.
  connect(dial, &DialControl::enableTxToSwitchOff, transmit,
          [transmit] { transmit->on_enableTxButton_clicked(false); });
  connect(dial, &DialControl::rigToTune, transmit, &TransmitControl::setRig);
  connect(dial, &DialControl::xitToSet, transmit,
          [this, transmit] { transmit->setXIT(m_state.txFrequency(), 0); });
  connect(dial, &DialControl::bandTxPowerToApply, transmit, &TransmitControl::bandTxPower);
  connect(dial, &DialControl::savedTxPowerToTake, transmit, &TransmitControl::takeSavedTxPower);
  WindowLook *look = m_look.get();
  connect(dial, &DialControl::rigLampToSet, look, &WindowLook::setRigLamp);
  connect(dial, &DialControl::swrToShow, look, &WindowLook::swrLabel);
  connect(dial, &DialControl::dxToClear, m_reply.get(), &ReplyControl::clearDX);

  // The concerns made after the dial hear it from then on: what it asks of
  // one not yet made is not done.
  connect(dial, &DialControl::hoppingToStop, this, [this](QString const &reason) {
    if (m_hopping)
      m_hopping->stopHopping(reason);
  });
  connect(dial, &DialControl::modeToRun, this, [this](QString const &mode) {
    if (m_modes)
      m_modes->run(mode);
  });
  // The mode applied again is the program's own band change: band hopping
  // goes on.
  connect(dial, &DialControl::modeToReapply, this, [this](QString const &mode) {
    if (!m_modes)
      return;
    bool const held = m_bands && m_bands->programQsy();
    if (m_bands)
      m_bands->setProgramQsy(true);
    m_modes->reapply(mode);
    if (m_bands)
      m_bands->setProgramQsy(held);
  });
  connect(dial, &DialControl::monitorToSet, this, [this](bool on) {
    if (m_receive)
      m_receive->monitorButtonClicked(on);
  });
  // Monitoring on again after the operator had switched it off.
  connect(dial, &DialControl::monitoringToResume, this, [this] {
    if (!m_receive || !m_receive->monitorOffByUser())
      return;
    m_receive->monitor(true);
    m_receive->clearMonitorOffByUser();
  });
  connect(dial, &DialControl::pskReportToSend, this, [this] {
    if (m_companions)
      m_companions->pskSendReport();
  });
  connect(dial, &DialControl::pskLocalToSet, this, [this](QString const &band) {
    if (m_companions)
      m_companions->pskSetLocal(band);
  });
  connect(dial, &DialControl::statusChanged, this, [this] {
    if (m_companions)
      m_companions->statusChanged();
  });
  connect(dial, &DialControl::lastLoggedToMoveBack, this, [this](qint64 seconds) {
    if (m_logging)
      m_logging->moveLastLoggedBack(seconds);
  });
  connect(dial, &DialControl::rxBandToShow, this, [this](QString const &band) {
    if (m_wideGraph)
      m_wideGraph->setRxBand(band);
  });
  connect(dial, &DialControl::waterfallDialToSet, this, [this](double mhz) {
    if (m_wideGraph)
      m_wideGraph->setDialFreq(mhz);
  });
}

void MainWindow::displayDialFrequency()
{
  if (m_dial)
    m_dial->displayDialFrequency();
}

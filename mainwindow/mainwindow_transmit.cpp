// SPDX-License-Identifier: GPL-3.0-or-later
// Keying the transmitter on the window: TransmitControl's set-up with the
// widgets it owns, which it wires itself; what it asks of the concerns made
// after it, wired once they are in place; Halt Tx under the window's own
// names.

#include <memory>
#include <optional>

#include "core/kovadatetime.h"
#include "core/noninheritingprocess.h"
#include "decodes/qsohistory.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/bands/wspr_control.h"
#include "mainwindow/cycle/audio_chain.h"
#include "mainwindow/cycle/receive_control.h"
#include "mainwindow/cycle/transmit_control.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_launch.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

void MainWindow::setupKeying()
{
  TransmitControl::View const view {
      ui->enableTxButton,     ui->stopTxButton,  ui->tuneButton,  ui->outAttenuation,
      ui->pbTxMode,           ui->pbTxNext,      ui->sbTxPercent, ui->signal_meter_widget,
      ui->decodedTextBrowser, ui->RxFreqSpinBox, ui->pbR2T,       ui->pbT2R,
      ui->pbTxLock,           ui->menuMode};
  m_transmit = std::make_unique<TransmitControl>(view, *this, m_state, *m_config, *m_clock,
                                                 m_dataDir, m_audio->modulator(),
                                                 m_audio->soundOutput(), m_common, m_allTxt);
  // Every halt asked for from here on stops the transmission.
  connect(&m_txHalt, &TxHalt::asked, m_transmit.get(), &TransmitControl::haltTx);
  connect(m_transmit.get(), &TransmitControl::endTransmitMessage, m_audio.get(),
          &AudioChain::endTransmitMessage);
  connect(m_audio.get(), &AudioChain::soundCardTookOver, m_transmit.get(),
          &TransmitControl::sendTransmitFrequency);
  connect(&m_state, &StationState::darkStyleChanged, m_transmit.get(),
          &TransmitControl::showTxPercentState);
  TransmitControl *transmit = m_transmit.get();
  // The receiver pauses for a transmission and resumes after it.
  connect(transmit, &TransmitControl::monitorToSwitch, this, &MainWindow::monitor);
  // The look, made before the keying, owns the status bar's fields it
  // writes (made with the bar a little later) and the message buttons.
  WindowLook *look = m_look.get();
  connect(transmit, &TransmitControl::txStatusColourToSet, look, &WindowLook::setTxStatusColour);
  connect(transmit, &TransmitControl::txStatusColourShown, look, &WindowLook::showTxStatusColour);
  connect(transmit, &TransmitControl::txStatusShown, look, &WindowLook::showTxStatus);
  connect(transmit, &TransmitControl::lastTxShown, look, &WindowLook::showLastTx);
  connect(transmit, &TransmitControl::watchdogShown, look, &WindowLook::showWatchdog);
  connect(transmit, &TransmitControl::periodProgressShown, look, &WindowLook::showPeriodProgress);
  connect(transmit, &TransmitControl::txMessageButtonToMark, look,
          &WindowLook::markTxMessageButton);
}

void MainWindow::wireTransmit()
{
  // Every connection is direct: each effect happens where the keying asks
  // for it, in the order it asks. A peer taken down before the keying
  // takes its connections with it.
  TransmitControl *transmit = m_transmit.get();
  Companions *companions = m_companions.get();
  connect(transmit, &TransmitControl::statusToUpdate, companions,
          [companions] { companions->statusUpdate(); });
  // The status file, then the spot line, carry a new Tx submode; the
  // wanted fields go before the keying as the window closes.
  connect(transmit, &TransmitControl::txSubmodeFlipped, companions, &Companions::statusChanged);
  connect(transmit, &TransmitControl::txSubmodeFlipped, this, [this] {
    if (m_wanted)
      m_wanted->respot();
  });

  Automation *automation = m_automation.get();
  connect(transmit, &TransmitControl::enableTxSwitching, automation, &Automation::enableTxToggled);
  connect(transmit, &TransmitControl::transmissionStopped, automation,
          &Automation::waitCallCounted);
  connect(transmit, &TransmitControl::waitCallToEnd, automation,
          [automation](QString const &reason) { automation->waitCallEnd(reason); });
  connect(transmit, &TransmitControl::enableTxFaceToRefresh, automation,
          &Automation::setEnableTxButtonStyle);
  connect(transmit, &TransmitControl::txAgainToDrop, automation, &Automation::dropTxAgain);

  Sequencer *sequencer = m_sequencer.get();
  connect(transmit, &TransmitControl::txStartingAsked, sequencer,
          [sequencer](bool &changed) { changed = sequencer->txStarting(true); });
  connect(transmit, &TransmitControl::transmissionStarted, sequencer,
          &Sequencer::transmissionStarted);
  connect(transmit, &TransmitControl::sentMessageShown, sequencer, &Sequencer::showSentMessage);

  // The band control outlives band hopping.
  BandHopping *hopping = m_hopping.get();
  connect(transmit, &TransmitControl::hoppingToStop, hopping, &BandHopping::stopHopping);

  ReceiveControl *receive = m_receive.get();
  connect(transmit, &TransmitControl::lateStartToAdjust, receive,
          &ReceiveControl::setLateStartAdjust);
  connect(transmit, &TransmitControl::filterToSet, receive, &ReceiveControl::setFilter);

  DecoderSession *decoder = m_decoderSession.get();
  connect(transmit, &TransmitControl::decodeToRecover, decoder, &DecoderSession::decodeRecovered);
  connect(transmit, &TransmitControl::partnerToForget, decoder, [decoder](QString const &call) {
    if (QsoHistory *history = decoder->roadHistory())
      history->remove(call);
  });

  connect(transmit, &TransmitControl::radioSettingsAsked, m_settingsAcceptance.get(),
          &SettingsAcceptance::run);

  WsprControl *wspr = m_wspr.get();
  connect(transmit, &TransmitControl::wsprHistoryToWrite, wspr, &WsprControl::WSPR_history);
  connect(transmit, &TransmitControl::wsprTunePeriodEnded, wspr, &WsprControl::endTunePeriod);
  connect(transmit, &TransmitControl::wsprPlanDue, wspr, &WsprControl::WSPR_scheduling);

  HoundControl *hound = m_hound.get();
  connect(transmit, &TransmitControl::superFoxHoldAsked, hound,
          [hound](QString const &hisCall, bool transmitting, bool &held) {
            held = hound->superFoxTxHeld(hisCall, transmitting);
          });
  connect(transmit, &TransmitControl::replayNextMayOpen, m_fileMenu.get(),
          &FileMenu::openNextIfAsked);

  // The waterfall goes with the members, after every concern.
  WideGraph *waterfall = m_wideGraph.get();
  connect(transmit, &TransmitControl::wsprPeriodSent, waterfall, &WideGraph::setWSPRtransmitted);
  connect(transmit, &TransmitControl::txSubmodeShown, waterfall, &WideGraph::setModeTx);
  connect(transmit, &TransmitControl::waterfallLowEdgeAsked, waterfall,
          [waterfall](std::optional<int> &hz) { hz = waterfall->Fmin(); });
}

void MainWindow::escapeHalt()
{
  if (m_transmit)
    m_transmit->escapeHalt();
  if (m_automation)
    m_automation->waitReplyHold();
}

void MainWindow::flipTxSubmode()
{
  m_transmit->on_pbTxMode_clicked();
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

bool MainWindow::txOffDuringDxQso() const
{
  return m_transmit && m_transmit->txOffDuringDxQso();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The companions' object and what it asks of the window and the
// settings-change pause.

#include <QAction>
#include <QPushButton>

#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{}

// Makes the companions object only when a configuration exists. The readings are lambdas called
// later, as requests and decodes arrive, so the transmit, receive and wide-graph objects need only
// exist by then. It then links reply events to the companions' status.
void MainWindow::setupCompanion()
{
  if (!m_config)
    return;
  // The companions get both decode panes.
  Companions::View const view {ui->decodedTextBrowser, ui->decodedTextBrowser2};
  // Read as the companions' requests and the decodes come, each of these
  // made by then.
  Companions::Readings const readings {[this] { return m_transmit->watchdogTripped(); },
                                       [this]() -> WideGraph const * { return m_wideGraph.get(); },
                                       [this] { return m_receive->decodeDialFreq(); },
                                       [this] { return m_receive->replayPath(); },
                                       [this](QString const &line) { return windowVerdict(line); }};
  // wireCompanions checks this pointer, so skipping here also skips that wiring.
  m_companions = std::make_unique<Companions>(*this, view, m_state, *m_config, *m_clock, m_dataDir,
                                              m_allTxt, m_txHalt, readings);
  // What the companions' Status and the status file follow of the DX
  // station and the messages.
  auto *reply = m_reply.get();
  auto *companions = m_companions.get();
  // Taking a DX call and rebuilding the messages for a grid both count as a status change. A taken
  // grid asks for a plain status update, and naming the DX call from a reply asks for it with
  // true.
  connect(reply, &ReplyControl::dxCallTaken, companions, &Companions::statusChanged);
  connect(reply, &ReplyControl::messagesRebuiltForGrid, companions, &Companions::statusChanged);
  connect(reply, &ReplyControl::dxGridTaken, companions,
          [companions] { companions->statusUpdate(); });
  connect(reply, &ReplyControl::replyNamesDxCall, companions,
          [companions] { companions->statusUpdate(true); });
}

// Does nothing when setupCompanion made no companions. Otherwise it routes their requests to the
// transmit, message, CQ word, mode, automation, receive and hound objects, each used as a receiver
// here.
void MainWindow::wireCompanions()
{
  auto *companions = m_companions.get();
  if (!companions)
    return;
  connect(companions, &Companions::enableTxToClick, m_transmit.get(),
          &TransmitControl::enableTxClicked);
  connect(companions, &Companions::freeTextToSend, m_txMessages.get(), &TxMessages::sendFreeText);
  connect(companions, &Companions::cqWordToEnter, m_cqWordEntry.get(), &CqWordEntry::enter);
  connect(companions, &Companions::cqToSend, m_txMessages.get(), &TxMessages::sendCq);
  connect(companions, &Companions::txPeriodToTake, m_modes.get(), &ModeControl::txPeriodAsked);
  // The watchdog reset goes through txwatchdog(false) in a lambda, not through the resetWatchdog
  // slot that automation uses.
  connect(companions, &Companions::watchdogToReset, m_transmit.get(),
          [this] { m_transmit->txwatchdog(false); });
  connect(companions, &Companions::waitReplyToHold, m_automation.get(), &Automation::waitReplyHold);
  connect(companions, &Companions::periodDecodeToClose, m_receive.get(),
          &ReceiveControl::periodDecodeClosed);
  // The four fox and SuperFox signals all go to the hound control.
  connect(companions, &Companions::superFoxDecoded, m_hound.get(), &HoundControl::superFoxDecoded);
  connect(companions, &Companions::foxHeard, m_hound.get(), &HoundControl::foxHeard);
  connect(companions, &Companions::foxVerdict, m_hound.get(), &HoundControl::foxVerdict);
  connect(companions, &Companions::foxInvalidShown, m_hound.get(), &HoundControl::showFoxInvalid);
}

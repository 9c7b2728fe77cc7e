// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic sequencer on the window: its runs are Sequencer's; these
// are its view and the transmit side's hooks into it.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/cycle/receive_control.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decode_road.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

// The sequencer sees only the Rx pane. It binds to the decoder session's road and road history, so
// both must exist here. It must also be made before connectMsk144 and wireReceive connect to
// m_sequencer.
void MainWindow::setupSequencer()
{
  Sequencer::View view;
  view.rxPane = ui->decodedTextBrowser2;
  m_sequencer = std::make_unique<Sequencer>(view, m_state, *m_config, *m_clock, m_allTxt, m_txHalt,
                                            *m_decoderSession->decodeRoad(),
                                            *m_decoderSession->roadHistory(), m_contestIgnore);
}

// These connect straight to the other concerns, so this must run after TxMessages, receive,
// transmit, automation, reply and logging are made.
void MainWindow::wireSequencer()
{
  Sequencer *sequencer = m_sequencer.get();
  connect(sequencer, &Sequencer::messageToChoose, m_txMessages.get(), &TxMessages::choose);
  // The report comes from TxMessages itself each time the signal fires, not from the sequencer.
  connect(sequencer, &Sequencer::standardMessagesToGenerate, m_txMessages.get(),
          [this] { m_txMessages->genStdMsgs(m_txMessages->rpt()); });
  connect(sequencer, &Sequencer::autoSeqOffForEdit, m_txMessages.get(),
          &TxMessages::autoSeqOffForEdit);
  connect(sequencer, &Sequencer::filterToSwitchOn, m_receive.get(),
          [this] { m_receive->setFilter(true); });
  connect(sequencer, &Sequencer::txModeToChoose, m_transmit.get(), &TransmitControl::chooseTxMode);
  connect(sequencer, &Sequencer::watchdogToReset, m_transmit.get(),
          [this] { m_transmit->txwatchdog(false); });
  connect(sequencer, &Sequencer::waitCallToGiveUp, m_automation.get(),
          &Automation::waitCallGivenUp);
  connect(sequencer, &Sequencer::dxToClear, m_reply.get(), &ReplyControl::clearDX);
  connect(sequencer, &Sequencer::dxToClearForCq, m_reply.get(), &ReplyControl::clearDxForCq);
  connect(sequencer, &Sequencer::logAtFirst73, m_logging.get(), &LoggingControl::logAtFirst73);
  connect(sequencer, &Sequencer::qsoStarted, m_logging.get(), &LoggingControl::setQsoStartTime);
}

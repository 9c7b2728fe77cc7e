// SPDX-License-Identifier: GPL-3.0-or-later
// The reply to a picked decode and the DX entries on the window: the concern
// made with the form and what it asks of the window (the work is
// ReplyControl's). Also the right-button meanings of three buttons.

#include <QMouseEvent>
#include <QPushButton>

#include "core/kovadatetime.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "logbook/logbook.h"
#include "mainwindow/automation/wanted_control.h"
#include "mainwindow/companions/companions.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/decode_road.h"
#include "network/messageclient.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupReply()
{
  // Made with the form: the entries' handlers run from the first text the
  // settings put into them.
  ReplyControl::View view;
  view.dxCall = ui->dxCallEntry;
  view.dxGrid = ui->dxGridEntry;
  view.lookup = ui->lookupButton;
  view.add = ui->addButton;
  view.clearDx = ui->ClearDxButton;
  view.rxPane = ui->decodedTextBrowser2;
  view.bandPane = ui->decodedTextBrowser;
  view.spotLine = ui->spotLineEdit;
  view.rxFrequency = ui->RxFreqSpinBox;
  view.skipTx1 = ui->skipTx1;
  view.skipGrid = ui->skipGrid;
  view.wantedCall = ui->wantedCall;
  view.tx5 = ui->tx5;
  view.freeText = ui->freeTextMsg;
  view.azimuth = ui->labAz;
  view.distance = ui->labDist;
  // Binding to a Host reference picks that interface of the window. The constructor's last
  // argument is therefore the Host side, while the one before it is the window itself.
  ReplyControl::Host &host = *this;
  m_reply = std::make_unique<ReplyControl>(view, m_state, *m_config, m_common, m_dataDir, m_allTxt,
                                           m_txHalt, m_contestIgnore, *this, host);
  // The entries' handlers run from the first text the settings put into
  // them, before the concerns they tell are all made: these go to whichever
  // is there.
  ReplyControl *reply = m_reply.get();
  // The three numbers from the signal reach TxMessages::choose unchanged. While m_txMessages is
  // not yet made, the request is dropped rather than queued.
  connect(reply, &ReplyControl::messageToChoose, this,
          [this](int n, int qsoProgress, int decoderTxMessage) {
            if (m_txMessages)
              m_txMessages->choose(n, qsoProgress, decoderTxMessage);
          });
  // One signal serves two concerns, and each is skipped on its own if it does not yet exist.
  connect(reply, &ReplyControl::dxCallMovedOn, this, [this] {
    if (m_txMessages)
      m_txMessages->mskShLabel();
    if (m_automation)
      m_automation->restoreEnableTxFace();
  });
  connect(reply, &ReplyControl::dxCallEntryColourToSet, this, [this](QString const &colour) {
    if (m_look)
      m_look->setDxCallEntryColour(colour);
  });
  connect(reply, &ReplyControl::clearDxTimerToStop, this, [this] {
    if (m_logging)
      m_logging->stopClearDxTimer();
  });
  connect(reply, &ReplyControl::dxCallMarksToForget, this, [this] {
    if (m_look)
      m_look->forgetDxCallMarks();
  });
  connect(reply, &ReplyControl::spotToFollow, this, [this](QString const &comment) {
    if (m_wanted)
      m_wanted->spotTextChanged(comment);
  });
}

// Unlike setupReply, these connections go straight to the other concerns without null checks. It
// must therefore run once transmit, messages, modes, logging, receive, automation, companions and
// the decoder session all exist.
void MainWindow::wireReply()
{
  ReplyControl *reply = m_reply.get();
  // Both arguments are dereferenced here, so the companions' message client and the decoder
  // session's road history must already be there.
  reply->start(*m_companions->messageClient(), *m_decoderSession->roadHistory());
  connect(reply, &ReplyControl::watchdogToReset, m_transmit.get(),
          [this] { m_transmit->txwatchdog(false); });
  connect(reply, &ReplyControl::standardMessagesFor, m_txMessages.get(), &TxMessages::genStdMsgs);
  connect(reply, &ReplyControl::txPeriodToTake, m_modes.get(), &ModeControl::takeTxPeriod);
  connect(reply, &ReplyControl::txModeToChoose, m_transmit.get(), &TransmitControl::chooseTxMode);
  // The window judges each picked line as it arrives, and the decoder session shows the line
  // together with that verdict.
  connect(
      reply, &ReplyControl::pickedLineToShow, m_decoderSession.get(),
      [this](QString const &line) { m_decoderSession->showPickedLine(line, windowVerdict(line)); });
  connect(reply, &ReplyControl::reportReceived, m_logging.get(), &LoggingControl::setRptRcvd);
  connect(reply, &ReplyControl::filterToSwitchOn, m_receive.get(),
          [this] { m_receive->setFilter(true); });
  connect(reply, &ReplyControl::reencodeToAsk, m_transmit.get(),
          &TransmitControl::reencodeIfTransmitting);
  connect(reply, &ReplyControl::enableTxToClick, m_transmit.get(),
          [this] { m_transmit->enableTxClicked(true); });
  connect(reply, &ReplyControl::qsoStepToSet, m_automation.get(), &Automation::setQsoProgress);
  connect(reply, &ReplyControl::messageChosenAgain, m_automation.get(), &Automation::messageChosen);
}

// With no logging concern yet, the reply control gets an empty LogBook rather than nothing.
ReplyControl::Readings MainWindow::replyReadings() const
{
  ReplyControl::Readings r;
  r.logBook = m_logging ? m_logging->paneLogBook() : LogBook {};
  return r;
}

// The base handler runs first, so ordinary press handling is kept. The right button then gives a
// second meaning to whichever of three buttons has focus. Only one widget holds focus at a time,
// so at most one of the branches acts.
void MainWindow::mousePressEvent(QMouseEvent *event)
{
  QMainWindow::mousePressEvent(event);
  if (event->button() != Qt::RightButton || !m_config)
    return;
  QString const hisCall = m_state.dxCall();
  // Clearing the DX only makes sense with a DX call set. Holding Ctrl passes true to eraseDx.
  if (ui->ClearDxButton->hasFocus() && !hisCall.isEmpty() && m_reply)
    m_reply->eraseDx(event->modifiers().testFlag(Qt::ControlModifier));
  if (ui->EraseButton->hasFocus()) {
    qint64 const now = m_clock->currentMSecsSinceEpoch2();
    ui->decodedTextBrowser2->clear();
    // Outside WSPR, one right click clears the Rx pane and forgets its last line. A second click
    // within 499 ms also clears the band pane and the companions' decodes. For example, clicks at
    // 1000 and 1450 ms are 450 apart, so both panes clear; clicks at 1000 and 1600 ms are 600
    // apart, so only the Rx pane clears.
    if (!m_state.mode().startsWith(QLatin1String("WSPR"))) {
      if (auto *road = m_decoderSession ? m_decoderSession->decodeRoad() : nullptr)
        road->setLastRxPaneLine({});
      if (now - m_lastEraseRightClickMs <= 499) {
        ui->decodedTextBrowser->clear();
        if (auto *client = m_companions ? m_companions->messageClient() : nullptr)
          client->clear_decodes();
      }
    } else {
      // In WSPR modes a single right click clears both panes.
      ui->decodedTextBrowser->clear();
    }
    // The time is stored on every right click on Erase, so in a run of quick clicks each one after
    // the first counts as a second click.
    m_lastEraseRightClickMs = now;
  }
  // Only a base call of three or more characters is added to the hide filter. The DX marks are
  // then redrawn with the spotted state they already had.
  if (ui->pbSpotDXCall->hasFocus() && Radio::base_callsign(hisCall).size() >= 3) {
    m_config->add_callsign_hideFilter(Radio::base_callsign(hisCall));
    m_look->setDxCallMarks(true, m_look->dxCallSpotted());
  }
}

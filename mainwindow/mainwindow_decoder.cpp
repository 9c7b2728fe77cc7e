// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder session on the window: the names the rest of the window
// calls, handed to the session that owns the work, and what the session
// asks of the window.

#include "mainwindow/mainwindow.h"

#include "mainwindow/cycle/decoder_session.h"
#include "widgets/widegraph.h"

// Each forwarder here does nothing, or answers null or false, while there is no decoder session.
void MainWindow::abortTxBackground(QString const &reason, quint64 dialFreq, QString const &mode)
{
  if (m_decoderSession)
    m_decoderSession->abortTxBackground(reason, dialFreq, mode);
}

void MainWindow::updateTimingLamps()
{
  if (m_decoderSession)
    m_decoderSession->updateTimingLamps();
}

WorkedBefore const *MainWindow::paneWorkedBefore() const
{
  return m_decoderSession ? m_decoderSession->roadWorked() : nullptr;
}

bool MainWindow::decoderBusy() const
{
  return m_decoderSession && m_decoderSession->decoderBusy();
}

void MainWindow::endRunOnDecoderFailure()
{
  m_valid = false;
  close();
}

DecoderSession::RequestReadings MainWindow::decodeRequestReadings(int utcTime, bool diskData)
{
  DecoderSession::RequestReadings r;
  // Asked first: the request counts in the SuperFox search.
  if (m_hound)
    r.superFoxFreq = m_hound->requestRxFreq(utcTime, diskData);
  // Without the wide graph the waterfall readings keep the defaults of RequestReadings. The split
  // reading is taken from Fmin and the top from Fmax.
  if (m_wideGraph) {
    r.waterfall = true;
    r.waterfallLow = m_wideGraph->nStartFreq();
    r.waterfallHigh = m_wideGraph->Fmax();
    r.waterfallSplit = m_wideGraph->Fmin();
  }
  return r;
}

DecoderSession::RoadReadings MainWindow::decodeRoadReadings() const
{
  DecoderSession::RoadReadings r;
  // False when there is no wide graph.
  r.cqCallsOn = m_wideGraph && m_wideGraph->cqCallsOn();
  return r;
}

void MainWindow::wireDecoderLook()
{
  connect(m_decoderSession.get(), &DecoderSession::decodeLabelChanged, m_look.get(),
          &WindowLook::fitDecodeLabels);
}

// Each connection names its receiver as context, so the lambdas stop being called once their
// receiver is destroyed.
void MainWindow::wireDecoder()
{
  DecoderSession *session = m_decoderSession.get();
  // Every change of the decoder's busy state sends a status update to the companion programs.
  connect(session, &DecoderSession::busyChanged, m_companions.get(),
          [this] { m_companions->statusUpdate(); });
  connect(session, &DecoderSession::decodeRequested, m_sequencer.get(),
          &Sequencer::decodeRequested);
  connect(session, &DecoderSession::decodeRequestMade, m_stationSync.get(),
          &StationSync::decodeRequested);
  connect(session, &DecoderSession::txOffDuringDxQsoUsed, m_transmit.get(),
          &TransmitControl::clearTxOffDuringDxQso);
  connect(session, &DecoderSession::wsprLine, m_companions.get(), &Companions::wsprSpotLine);
  connect(session, &DecoderSession::replayFinished, m_fileMenu.get(), &FileMenu::replayFinished);
  connect(session, &DecoderSession::periodDecodeClosed, m_receive.get(),
          &ReceiveControl::periodDecodeClosed);
  connect(session, &DecoderSession::logToStartIfNeeded, m_logging.get(),
          &LoggingControl::initLogIfNeeded);
  // Each decode's consequences, in the order the session sends them.
  connect(session, &DecoderSession::stationHeard, m_stationSync.get(), &StationSync::heard);
  connect(session, &DecoderSession::periodClosed, m_stationSync.get(), &StationSync::periodClosed);
  connect(session, &DecoderSession::clockWarning, m_look.get(), &WindowLook::setBandLabelColour);
  connect(session, &DecoderSession::dxToClear, m_reply.get(), &ReplyControl::clearDX);
  connect(session, &DecoderSession::partnerDropped, m_sequencer.get(), &Sequencer::allowRunAgain);
  connect(session, &DecoderSession::foxDecoded, m_companions.get(), &Companions::foxDecoded);
  WideGraph *waterfall = m_wideGraph.get();
  connect(session, &DecoderSession::cqMarked, waterfall,
          [waterfall](DecodeRoad::WaterfallMark const &mark) {
            // The session's dial frequency is cast to qint64 for the waterfall.
            waterfall->addCqCall(mark.text, mark.frequency, static_cast<qint64>(mark.dialHz),
                                 mark.mode, mark.replay);
          });
  connect(session, &DecoderSession::decodeMarked, waterfall,
          [waterfall](DecodeRoad::WaterfallMark const &mark) {
            waterfall->addDecode(mark.text, mark.snr, mark.frequency, mark.time,
                                 static_cast<qint64>(mark.dialHz), mark.mode, mark.replay);
          });
  connect(session, &DecoderSession::reportReceived, m_logging.get(), &LoggingControl::setRptRcvd);
  // Wait and Reply hears the line first, then Wait and Call's answer.
  Automation *automation = m_automation.get();
  connect(session, &DecoderSession::heardBeforeDecision, automation,
          [automation](DecodeRoad::Outcome::Heard const &h) {
            automation->waitReplyLine(h.message, h.seconds, h.toMe, h.fromDx, h.stale);
            automation->waitCallAnswer(h.message, h.seconds, h.toMe, h.fromDx, h.stale);
          });
  connect(session, &DecoderSession::decodedToNetwork, m_companions.get(),
          &Companions::decodeToNetwork);
  connect(session, &DecoderSession::decodeDecision, m_sequencer.get(), &Sequencer::decodeDecision);
  // This handler runs for the separate signal that comes after decodeDecision, so Wait and Call's
  // line handler sees the line after the sequencer's decision.
  connect(session, &DecoderSession::heardAfterDecision, automation,
          [automation](DecodeRoad::Outcome::Heard const &h) {
            automation->waitCallLine(h.text, h.seconds, h.toMe, h.fromDx, h.stale);
          });
  // The end of a period's decoding reaches the sequencer as its DecodeFinished event.
  connect(session, &DecoderSession::periodDecoded, m_sequencer.get(),
          [this] { m_sequencer->periodEnd(autoseq_step::Event::DecodeFinished); });
}

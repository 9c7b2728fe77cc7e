// SPDX-License-Identifier: GPL-3.0-or-later
// MSK144 on the window: its concern and decoder thread set up, the thin
// calls into it and what it asks of the rest of the window.
#include "mainwindow/mainwindow.h"

#include "lib/msk144/msk144decoder.h"
#include "mainwindow/msk144_control.h"
#include "widgets/fastgraph.h"

void MainWindow::setupMsk144()
{
  Msk144Control::Host &host = *this;
  m_msk = std::make_unique<Msk144Control>(*ui, m_state, *m_config, *m_clock, m_common, host);
  m_fastGraph = std::make_unique<FastGraph>(m_settings);
  m_fastGraph->setClock(m_clock);
  connect(this, &MainWindow::finished, m_fastGraph.get(), &FastGraph::close);
  // The decoder lives on its own thread, which deletes it as it ends.
  auto *decoder = new Msk144Decoder;
  decoder->moveToThread(m_msk144Thread.get());
  connect(m_msk144Thread.get(), &QThread::finished, decoder, &QObject::deleteLater);
  connect(m_msk.get(), &Msk144Control::window, decoder, &Msk144Decoder::post, Qt::DirectConnection);
  connect(decoder, &Msk144Decoder::decoded, m_msk.get(), &Msk144Control::decoded);
  connect(decoder, &Msk144Decoder::periodEnd, m_msk.get(), &Msk144Control::periodEnd);
  m_msk->attach(decoder);
}

void MainWindow::mskSink(qint64 k)
{
  if (m_msk)
    m_msk->sink(k);
}

void MainWindow::mskNewRun()
{
  if (m_msk)
    m_msk->newRun();
}

void MainWindow::mskClosePeriod()
{
  if (m_msk)
    m_msk->closePeriod();
}

void MainWindow::mskPlayRecording()
{
  if (m_msk)
    m_msk->playRecording();
}

void MainWindow::mskSequencerPeriodEnd(int utc, bool replay)
{
  if (m_msk)
    m_msk->sequencerPeriodEnd(utc, replay);
}

int MainWindow::saveMode() const
{
  return m_receive ? m_receive->saveMode() : 0;
}

void MainWindow::takeDecodedLine(QByteArray const &line, quint64 dialHz, bool replay)
{
  if (m_decoderSession)
    m_decoderSession->takeRealTimeLine(line, dialHz, QStringLiteral("MSK144"), replay);
}

void MainWindow::sequencerPeriodBegin()
{
  if (m_decoderSession)
    m_decoderSession->realTimePeriodBegin();
  if (m_sequencer)
    m_sequencer->periodStarts();
}

void MainWindow::sequencerPeriodEnd()
{
  if (m_sequencer)
    m_sequencer->periodEnd(autoseq_step::Event::Msk144PeriodEnd);
}

void MainWindow::decoderPeriodFinished()
{
  if (m_decoderSession)
    m_decoderSession->realTimePeriodEnd();
}

void MainWindow::replayFinished()
{
  setOpenNext(m_decodeAllFiles);
}

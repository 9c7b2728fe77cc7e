// SPDX-License-Identifier: GPL-3.0-or-later
// MSK144 on the window: its concern and decoder thread set up, the thin
// calls into it and what it asks of the rest of the window.
#include "mainwindow/mainwindow.h"

#include "lib/msk144/msk144decoder.h"
#include "mainwindow/cycle/msk144_control.h"
#include "widgets/fastgraph.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/bands.h"
#include "mainwindow/station/mode_table.h"
#include "mainwindow/station/std_messages.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupMsk144()
{
  Msk144Control::View const view {ui->actionFast_Graph, ui->RxFreqSpinBox, ui->TxFreqSpinBox,
                                  ui->pbSendRRR};
  m_fastGraph = std::make_unique<FastGraph>(m_settings);
  m_fastGraph->setClock(m_clock);
  m_msk = std::make_unique<Msk144Control>(view, m_state, *m_config, *m_clock, m_common, m_allTxt,
                                          *m_fastGraph);
  connect(this, &MainWindow::finished, m_fastGraph.get(), &FastGraph::close);
  // The decoder lives on its own thread, which deletes it as it ends.
  auto *decoder = new Msk144Decoder;
  decoder->moveToThread(m_audio->msk144Thread());
  connect(m_audio->msk144Thread(), &QThread::finished, decoder, &QObject::deleteLater);
  connect(m_msk.get(), &Msk144Control::window, decoder, &Msk144Decoder::post, Qt::DirectConnection);
  connect(decoder, &Msk144Decoder::decoded, m_msk.get(), &Msk144Control::decoded);
  connect(decoder, &Msk144Decoder::periodEnd, m_msk.get(), &Msk144Control::periodEnd);
  m_msk->attach(decoder);
  // The period of the band the dial shows, and the RRR button's text for
  // the calls of the contact.
  connect(&m_state, &StationState::dialFrequencyChanged, this,
          [this](quint64 hz) { mskBandPeriod(m_config->bands()->find(hz)); });
  connect(&m_state, &StationState::dxCallChanged, m_msk.get(), &Msk144Control::shLabel);
  m_msk->modeState();
}

void MainWindow::connectMsk144()
{
  // Made before the concerns that take its periods and lines: wired once
  // they are all in place. A period's begin reaches the decoder session's
  // count before the sequencer.
  auto *msk = m_msk.get();
  connect(msk, &Msk144Control::periodBegins, m_decoderSession.get(),
          &DecoderSession::realTimePeriodBegin);
  connect(msk, &Msk144Control::periodBegins, m_sequencer.get(), &Sequencer::periodStarts);
  connect(msk, &Msk144Control::periodEnds, m_sequencer.get(),
          [this] { m_sequencer->periodEnd(autoseq_step::Event::Msk144PeriodEnd); });
  connect(msk, &Msk144Control::livePeriodSettled, m_logging.get(),
          &LoggingControl::initLogIfNeeded);
  connect(msk, &Msk144Control::lineDecoded, m_decoderSession.get(),
          [this](QByteArray const &line, quint64 dialHz, bool replay) {
            m_decoderSession->takeRealTimeLine(line, dialHz, QStringLiteral("MSK144"), replay);
          });
  connect(msk, &Msk144Control::periodDecoded, m_decoderSession.get(),
          &DecoderSession::realTimePeriodEnd);
  connect(msk, &Msk144Control::replayDecoded, m_fileMenu.get(), &FileMenu::replayFinished);
  connect(msk, &Msk144Control::recordingSaving, m_receive.get(), &ReceiveControl::watchWavSave);
  connect(msk, &Msk144Control::shortFormChanged, m_txMessages.get(),
          &TxMessages::remakeForShortForm);
}

void MainWindow::mskApplyPeriod()
{
  bool const keyed = m_state.transmitting() ||
                     (m_transmit && (m_transmit->pttRequested() || m_transmit->pttKeyed()));
  if (keyed && static_cast<int>(m_state.period()) != m_state.msk144Period())
    m_txHalt.haltTx(QStringLiteral("MSK144 T/R period changed "));
  m_state.setPeriod(m_state.msk144Period());
  m_transmit->applyModePeriod();
  if (m_receive)
    m_receive->applyReceiveMode();
  if (m_audio)
    m_audio->setPeriod(m_state.msk144Period());
  if (m_config->write_decoded_debug())
    m_allTxt.writeToALLTXT(QStringLiteral("MSK144 T/R period: %1 s (%2)")
                               .arg(m_state.msk144Period())
                               .arg(m_config->bands()->find(m_state.dialFrequency())));
  if (auto *bar = m_look->periodProgress()) {
    bar->setMaximum(m_state.msk144Period());
    bar->setFormat(mode_table::progress_format(m_state.msk144Period()));
  }
  m_look->setClockStyle(true);
  if (m_fastGraph)
    m_fastGraph->setTRPeriod(m_state.msk144Period());
  if (m_msk)
    m_msk->newRun();
}

void MainWindow::mskBandPeriod(QString const &band)
{
  int const period = band == QLatin1String("2m") ? m_common.msk144TrPeriod2m
                     : band == QLatin1String("6m") || band == QLatin1String("4m")
                         ? m_common.msk144TrPeriod6m
                         : m_common.msk144TrPeriod;
  if (period == m_state.msk144Period())
    return;
  m_state.setMsk144Period(period);
  m_decodeMenus->mskMenuMark();
  if (m_msk && m_msk->inMode())
    mskApplyPeriod();
}

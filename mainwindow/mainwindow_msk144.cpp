// SPDX-License-Identifier: GPL-3.0-or-later
// MSK144 on the window: its concern and decoder thread set up, the thin
// calls into it and what it asks of the rest of the window.
#include "mainwindow/mainwindow.h"

#include "lib/msk144/msk144decoder.h"
#include "mainwindow/msk144_control.h"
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
  Msk144Control::Host &host = *this;
  m_msk = std::make_unique<Msk144Control>(m_state, *m_config, *m_clock, m_common, m_concerns, host);
  m_concerns.msk144 = m_msk.get();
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
  // The period of the band the dial shows, and the RRR button's text for
  // the calls of the contact.
  connect(&m_state, &StationState::dialFrequencyChanged, this,
          [this](quint64 hz) { mskBandPeriod(m_config->bands()->find(hz)); });
  connect(&m_state, &StationState::dxCallChanged, this, [this] { mskShLabel(); });
  mskModeState();
}

void MainWindow::replayFinished()
{
  setOpenNext(m_decodeAllFiles);
}

void MainWindow::mskApplyPeriod()
{
  bool const keyed = m_state.transmitting() ||
                     (m_transmit && (m_transmit->pttRequested() || m_transmit->pttKeyed()));
  if (keyed && static_cast<int>(m_state.period()) != m_msk144Period)
    haltTx(QStringLiteral("MSK144 T/R period changed "));
  m_state.setPeriod(m_msk144Period);
  m_transmit->applyModePeriod();
  if (m_receive)
    m_receive->applyReceiveMode();
  setAudioPeriod(m_msk144Period);
  if (m_config->write_decoded_debug())
    writeToALLTXT(QStringLiteral("MSK144 T/R period: %1 s (%2)")
                      .arg(m_msk144Period)
                      .arg(m_config->bands()->find(m_state.dialFrequency())));
  if (auto *bar = m_look->periodProgress()) {
    bar->setMaximum(m_msk144Period);
    bar->setFormat(mode_table::progress_format(m_msk144Period));
  }
  m_look->setClockStyle(true);
  if (m_fastGraph)
    m_fastGraph->setTRPeriod(m_msk144Period);
  if (m_msk)
    m_msk->newRun();
}

void MainWindow::mskBandPeriod(QString const &band)
{
  int const period = band == QLatin1String("2m") ? m_common.msk144TrPeriod2m
                     : band == QLatin1String("6m") || band == QLatin1String("4m")
                         ? m_common.msk144TrPeriod6m
                         : m_common.msk144TrPeriod;
  if (period == m_msk144Period)
    return;
  m_msk144Period = period;
  mskMenuMark();
  if (m_mskInMode)
    mskApplyPeriod();
}

void MainWindow::mskModeState()
{
  QString const mode = m_state.mode();
  m_mskInMode = mode == QLatin1String("MSK144");
  mskShLabel();
  if (!mode.startsWith(QLatin1String("WSPR")) && !m_state.message(3).isEmpty() &&
      msk144::sh_form(m_state.message(3)) != mskShInEffect())
    mskShMessages();
  if (m_fastGraph) {
    if (!m_mskInMode)
      m_fastGraph->hide();
    m_fastGraph->setMode(mode);
    m_fastGraph->setTRPeriod(m_state.period());
  }
  ui->actionFast_Graph->setEnabled(m_mskInMode);
  // MSK144 receives and sends at 1,500 Hz; the operator's frequencies wait.
  if (m_mskInMode) {
    if (m_mskSavedRx < 0) {
      m_mskSavedRx = m_state.rxFrequency();
      m_mskSavedTx = m_state.txFrequency();
      ui->RxFreqSpinBox->setRange(1500, 1500);
      ui->TxFreqSpinBox->setRange(1500, 1500);
    }
  } else if (m_mskSavedRx >= 0) {
    int const rx = m_mskSavedRx;
    int const tx = m_mskSavedTx;
    m_mskSavedRx = -1;
    m_mskSavedTx = -1;
    ui->TxFreqSpinBox->setRange(100, 5000);
    ui->RxFreqSpinBox->setRange(1, 5000);
    m_state.setRxFrequency(rx);
    m_state.setTxFrequency(tx);
  }
}

void MainWindow::mskShLabel()
{
  bool const shortOn = m_common.msk144ShMsgs && m_state.mode() == QLatin1String("MSK144") &&
                       (m_state.dxCall().isEmpty() || mskShInEffect());
  ui->pbSendRRR->setText(m_rrr || shortOn ? QStringLiteral("RRR") : QStringLiteral("RR73"));
}

void MainWindow::mskShSet(bool on)
{
  if (on == m_common.msk144ShMsgs)
    return;
  m_common.msk144ShMsgs = on;
  mskShLabel();
  if (m_config->write_decoded_debug())
    writeToALLTXT(QStringLiteral("MSK144 short messages: %1")
                      .arg(on ? QStringLiteral("on") : QStringLiteral("off")));
  if (m_state.mode() == QLatin1String("MSK144"))
    mskShMessages();
}

void MainWindow::mskShMessages()
{
  if (m_state.dxCall().isEmpty() || m_state.message(1).isEmpty())
    return;
  auto const texts = [this] {
    QStringList rows;
    for (int n = 1; n <= 6; ++n)
      rows << m_state.message(n);
    return rows;
  };
  QString const gen = m_state.message(StationState::GeneratedMessage);
  int const at = gen.isEmpty() ? -1 : texts().indexOf(gen);
  int const row = m_state.chosenRow();
  int const selected = m_state.selectedMessage();
  // The generator also starts the contact over: its steps, its flags and
  // the DX call's colour are the contact's and stay as they were. Held off,
  // the AutoSeq flag cannot switch AutoSeq on meanwhile.
  int const qsoProgress = m_automation ? m_automation->qsoProgress() : 0;
  int const decoderTxMessage = m_automation ? m_automation->decoderTxMessage() : 0;
  bool const offByEdit = m_txMessages && m_txMessages->autoSeqOffByEdit();
  bool const stdMsgsTxFirst = m_txMessages && m_txMessages->stdMsgsTxFirst();
  QString const colour = m_look->dxCallEntryColour();
  if (m_txMessages)
    m_txMessages->setAutoSeqOffByEdit(false);
  genStdMsgs(rpt());
  if (m_txMessages) {
    m_txMessages->setAutoSeqOffByEdit(offByEdit);
    m_txMessages->setStdMsgsTxFirst(stdMsgsTxFirst);
  }
  if (!colour.isEmpty())
    setDxCallEntryColour(colour);
  if (m_automation) {
    m_automation->setQsoProgress(qsoProgress);
    m_automation->setDecoderTxMessage(decoderTxMessage);
  }
  // The operator's choice of message stays where it was.
  m_state.setSelectedMessage(row);
  m_state.setSelectedMessage(selected);
  m_state.setMessage(StationState::GeneratedMessage, at >= 0 ? texts().at(at) : gen);
  if (m_companions)
    m_companions->statusChanged();
}

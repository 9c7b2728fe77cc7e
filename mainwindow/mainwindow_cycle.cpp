// The cycle on the window: the 100 ms tick's transmit side, the decoder's
// output road into the panes, and ALL.TXT. The decisions live in tx_cycle
// and DecodeRoad; this file reads the widgets into them and carries out
// what they ask, never opening a box from inside the tick or the reader.

#include <QStatusBar>
#include <QTimer>

#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/noninheritingprocess.h"
#include "decodes/displaytext.h"
#include "decodes/logbookworked.h"
#include "decodes/qsohistory.h"
#include "lib/txdata.h"
#include "logbook/logbook.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/cycle_clock.h"
#include "mainwindow/station/decode_road.h"
#include "mainwindow/station/decoder_exchange.h"
#include "mainwindow/station/decoder_launch.h"
#include "mainwindow/station/tx_cycle.h"
#include "mainwindow/station/tx_keying.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupCycle()
{
  setupKeying();
  setupRigReports();
  m_allTxt = std::make_unique<alltxt::Writer>(m_dataDir);
  m_decoderLines = std::make_unique<decoder_output::LineBuffer>();
  m_roadHistory = std::make_unique<QsoHistory>();
  m_roadHistory2 = std::make_unique<QsoHistory>();
  m_roadHistory->init();
  m_roadHistory2->init();
  m_roadWorked = std::make_unique<LogBookWorked>(paneLogBook());
  m_roadBandPane = std::make_unique<DisplayTextPane>(ui->decodedTextBrowser);
  m_roadRxPane = std::make_unique<DisplayTextPane>(ui->decodedTextBrowser2);
  m_decodeRoad =
      std::make_unique<DecodeRoad>(m_roadBandPane.get(), m_roadRxPane.get(), m_roadHistory.get(),
                                   m_roadHistory2.get(), m_roadWorked.get(), m_allTxt.get());
  m_decodeRoad->setClock([this] { return m_clock->currentDateTimeUtc2(); });
  if (m_wsprDecoderProcess)
    connect(m_wsprDecoderProcess.get(), qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
            this, [this] {
              p1ReadFromStdout();
              wsprDecoderEnded();
            });
}

void MainWindow::appendToAllTxt(QStringList const &lines)
{
  if (!m_allTxt || lines.isEmpty())
    return;
  auto const result = m_allTxt->append(m_clock->currentDateTimeUtc2(), lines);
  showAllTxtFailure(result);
}

void MainWindow::showAllTxtFailure(alltxt::Writer::Result const &result)
{
  if (result.ok || !result.report)
    return;
  // Shown after the tick or the reader has finished, and once per run of
  // failures: a full disk must not stack one box per decode.
  QTimer::singleShot(0, this, [this, result] {
    if (result.opened)
      KOVAMessageBox::warning_message(
          this, QString {}, tr("File Write Error"),
          tr("Cannot write to \"%1\": %2").arg(result.fileName, result.error));
    else
      KOVAMessageBox::warning_message(
          this, QString {}, tr("File Open Error"),
          tr("Cannot open \"%1\" for append: %2").arg(result.fileName, result.error));
  });
}

void MainWindow::writeToALLTXT(QString const &text)
{
  if (!m_allTxt || !m_clock)
    return;
  QDateTime const now = m_clock->currentDateTimeUtc2();
  QStringList lines {alltxt::event_line(now, m_clock->offset_seconds, text)};
  QString const counters = alltxt::counters_line(text, m_automationCounters);
  if (!counters.isEmpty())
    lines << counters;
  showAllTxtFailure(m_allTxt->append(now, lines));
}

void MainWindow::guiUpdate()
{
  if (m_transmit)
    tickLook(m_transmit->tick());
}

DecodeRoad::Station MainWindow::roadStation() const
{
  DecodeRoad::Station st;
  st.baseCall = m_config->my_callsign();
  st.dialHz = m_state.dialFrequency();
  st.mode = m_state.mode();
  st.modeTx = m_state.modeTx();
  st.rxFrequency = m_state.rxFrequency();
  st.txEnabled = m_state.txEnabled();
  st.writeDecoded = m_config->write_decoded();
  st.writeDebug = m_config->write_decoded_debug();
  st.clockOffset = m_clock->offset_seconds;
  networkStation(st);
  return st;
}

void MainWindow::readFromStdout()
{
  if (!m_decodeRoad || !m_decoderProcess)
    return;
  m_decoderLines->append(m_decoderProcess->readAllStandardOutput());
  // One period per call: lines after a period's finish wait for the next
  // signal, so the first period is closed before the second is shown.
  while (auto line = m_decoderLines->take()) {
    auto const out = m_decodeRoad->take(*line, roadStation());
    showAllTxtFailure(out.allTxt);
    distributeDecode(out);
    if (out.followRx)
      m_state.setRxFrequency(*out.followRx);
    if (out.periodClosed) {
      if (m_flags)
        m_flags->create(decoder_exchange::lock_file);
      m_decoderBusy = false;
      m_decodeStartMs = 0;
      ui->DecodeButton->setChecked(false);
      ui->DecodeButton->setEnabled(true);
      m_openNext = m_decodeAllFiles;
      periodDecodeClosed(m_decodeRoad->periodDecoded());
      initLogIfNeeded();
      if (m_decoderLines->hasLine())
        QTimer::singleShot(0, this, &MainWindow::readFromStdout);
      return;
    }
  }
}

void MainWindow::writeHaltTxEvent(QString const &reason, bool transmitting)
{
  if (m_transmit)
    m_transmit->writeHaltTxEvent(reason, transmitting);
}

void MainWindow::applyModePeriod()
{
  m_transmit->applyModePeriod();
}

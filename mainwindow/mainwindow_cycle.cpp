// The cycle on the window: the 100 ms tick's transmit side. The decisions
// live in tx_cycle; this file reads the widgets into them and carries out
// what they ask, never opening a box from inside the tick. The decoder's
// output road and ALL.TXT are the decoder session's.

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
  m_txCycle = std::make_unique<tx_cycle::Cycle>();
  setupKeying();
  setupRigReports();
  DecoderSession::Host &decoderHost = *this;
  m_decoderSession =
      std::make_unique<DecoderSession>(*this, *ui, m_state, *m_config, *m_clock, m_dataDir,
                                       m_appDir, m_env, m_sharedMemory, decoderHost);
}

tx_cycle::Inputs MainWindow::cycleInputs() const
{
  tx_cycle::Inputs in;
  in.nowMs = m_clock->currentMSecsSinceEpoch2();
  in.clockOffset = m_clock->offset_seconds;
  in.mode = m_state.mode();
  in.modeTx = m_state.modeTx();
  in.period = m_state.period();
  in.txFirst = m_txFirst;
  in.txEnabled = m_state.txEnabled();
  in.tune = m_state.tuning();
  in.stopRequested = m_stopTxRequested;
  in.reencode = m_reencodeTx;
  in.dialHz = m_state.dialFrequency();
  in.txHz = m_state.txFrequency();
  in.rxHz = m_state.rxFrequency();
  in.xit = tx_keying::xit_hz(m_config->split_mode(), m_tciAudio, in.txHz);
  in.ntx = m_state.selectedMessage();
  in.fields.tx1 = ui->tx1->text();
  in.fields.tx2 = ui->tx2->text();
  in.fields.tx3 = ui->tx3->text();
  in.fields.tx4 = ui->tx4->text();
  in.fields.tx5 = ui->tx5->currentText();
  in.fields.tx6 = ui->tx6->text();
  in.fields.genMsg = ui->genMsg->text();
  in.fields.freeText = ui->freeTextMsg->currentText();
  in.myCall = m_config->my_callsign();
  in.qsoStep = m_qsoProgress;
  in.writeDebug = m_config->write_decoded_debug();
  in.decoderBusy = decoderBusy();
  in.decodeStartMs = decodeStartMs();
  in.hisCall = m_state.dxCall();
  in.wsprPercent = ui->sbTxPercent->value();
  in.myGrid = m_config->my_grid();
  in.wsprDbm = ui->TxPowerComboBox->currentText().section(QLatin1Char(' '), 0, 0).toInt();
  in.wsprTxNext = ui->pbTxNext->isChecked();
  // A WSPR period's decode is done once the decoder is no longer busy.
  in.wsprDecodeDone = !decoderBusy();
  in.cwIdElements = m_icwCount;
  in.idAfter73 = m_config->id_after_73();
  in.idIntervalMin = m_config->id_interval();
  in.lastLoggedCall = m_lastLoggedCall;
  return in;
}

void MainWindow::guiUpdate()
{
  if (!m_txCycle || !m_clock || !m_config)
    return;
  auto const a = m_txCycle->tick(cycleInputs());
  m_stopTxRequested = false;
  m_reencodeTx = false;
  if (icw[0] != m_txCycle->cwElements())
    icw[0] = m_txCycle->cwElements();
  if (a.wsprTxNextTaken)
    ui->pbTxNext->setChecked(false);
  if (a.pttOn)
    keyTransmitter();
  if (a.disableTx) {
    ui->enableTxButton->setChecked(false);
    on_enableTxButton_clicked(false);
  }
  if (!a.haltReason.isEmpty()) {
    haltTx(a.haltReason);
    m_stopTxRequested = false;
  }
  if (!a.statusMessage.isEmpty()) {
    QTimer::singleShot(300, this,
                       [this, text = a.statusMessage] { statusBar()->showMessage(text, 10000); });
  }
  if (a.guardWarning) {
    QTimer::singleShot(0, this, [this, w = *a.guardWarning] {
      KOVAMessageBox::warning_message(this, QString {}, w.text, w.informative);
    });
  }
  if (!a.lastTx.isEmpty() && m_lastTxLabel)
    m_lastTxLabel->setText(a.lastTx);
  if (a.decodeRecovered && m_decoderSession)
    m_decoderSession->decodeRecovered();
  appendToAllTxt(a.allTxtLines);
  if (a.pttOn) {
    // A new message resets the watchdog; the same one keeps counting.
    bool const wasTripped = m_watchdog.tripped;
    tx_watchdog::message_sent(m_watchdog, m_config->watchdog(), m_state.mode().startsWith("WSPR"),
                              m_txCycle->msgSent());
    if (wasTripped != m_watchdog.tripped || m_watchdog.idleMinutes == 0)
      update_watchdog_label();
    if (wasTripped && !m_watchdog.tripped)
      statusUpdate();
  }
  if (m_openNext) {
    m_openNext = false;
    on_actionOpen_next_in_directory_triggered();
  }
  if (a.stopTx) {
    stopTx();
  } else if (m_txCycle->transmitting() && !m_state.transmitting()) {
    m_state.setTransmitting(true);
    // The period this transmission belongs to: its own decode is skipped.
    m_txPeriodIndex =
        cycle_clock::period_index(m_clock->currentMSecsSinceEpoch2() % 86400000, m_state.period());
    if (!m_config->tx_QSY_allowed())
      ui->TxFreqSpinBox->setEnabled(false);
    transmitDisplay(true);
  }
  if (a.newSecond && m_state.tuning() && m_config->tunetimer() != 0 && m_tuneTimer.isActive())
    ui->tuneButton->setText(QString::asprintf("%.0f s", m_tuneTimer.remainingTime() / 1000.0));
  if (a.newSecond &&
      tx_watchdog::due(m_watchdog, m_config->watchdog(), m_state.transmitting(), m_state.mode().startsWith("WSPR")))
    txwatchdog(true);
  // Restyled only when the colour changes: a style sheet re-polishes the label.
  auto const statusColour = [this](QString const &colour) {
    if (m_look->txStatusColour() != colour) {
      setTxStatusColour(colour);
      setProgressBarStyle();
    }
  };
  if (a.newSecond && m_txStatusLabel && !m_watchdog.tripped) {
    if (m_state.transmitting()) {
      statusColour(QStringLiteral("#ffff33"));
      m_txStatusLabel->setText(m_state.tuning() ? tr("Tx: TUNE")
                                        : tr("Tx: ") + m_txCycle->msgSent().trimmed());
    } else if (!m_diskData) {
      // A replay keeps the recording's name in the label.
      statusColour(QStringLiteral("#00ff00"));
      m_txStatusLabel->setText(tr("Receiving "));
    }
  }
  tickLook(a.newSecond);
}

void MainWindow::writeHaltTxEvent(QString const &reason, bool transmitting)
{
  if (!m_config || !m_config->write_decoded_debug())
    return;
  QString const prefix = alltxt::prefix(m_clock->currentDateTimeUtc2(), m_clock->offset_seconds);
  appendToAllTxt({alltxt::halt_line(
      prefix, reason, transmitting, !transmitting && m_txCycle && m_txCycle->ptt(), m_state.dialFrequency(),
      m_state.modeTx(), m_txCycle ? m_txCycle->currentMessage() : QString {})});
}

void MainWindow::applyModePeriod()
{
  // The stored mode's period and transmit submode, until the mode is
  // switched from the menu.
  if (m_state.mode() == QLatin1String("FT8"))
    m_state.setPeriod(15.0);
  else if (m_state.mode() == QLatin1String("FT4"))
    m_state.setPeriod(7.5);
  else if (m_state.mode() == QLatin1String("FT2"))
    m_state.setPeriod(3.75);
  else if (m_state.mode() == QLatin1String("MSK144"))
    m_state.setPeriod(m_msk144Period);
  else if (m_state.mode().startsWith(QLatin1String("WSPR")))
    m_state.setPeriod(120.0);
  else
    m_state.setPeriod(60.0);
  if (m_state.mode() == QLatin1String("JT9+JT65"))
    m_state.setModeTx(ui->pbTxMode->text().contains(QLatin1String("JT65")) ? QStringLiteral("JT65")
                                                                    : QStringLiteral("JT9"));
  else if (m_state.mode().startsWith(QLatin1String("WSPR")))
    m_state.setModeTx(QStringLiteral("WSPR"));
  else
    m_state.setModeTx(m_state.mode());
}

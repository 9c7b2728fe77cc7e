// Keying the transmitter on the window: the tick asks the rig for
// push-to-talk, the rig's report of the keyed transmitter starts the audio
// a moment later, the end of the transmission stops the audio and releases
// push-to-talk after it. Halt Tx, Enable Tx and Tune act on the same state.
// Every step runs on the window's thread; the modulator and the sound output
// live in the audio thread and are reached through queued signals.

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QStatusBar>
#include <QTextStream>
#include <QToolTip>

#include "audio/modulator.h"
#include "audio/soundoutput.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "decodes/displaytext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/tx_keying.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"
#include "widgets/widegraph.h"

namespace
{
  bool isWspr(QString const &mode)
  {
    return mode.startsWith(QLatin1String("WSPR"));
  }
}

void MainWindow::setupKeying()
{
  m_ptt1Timer.setSingleShot(true);
  connect(&m_ptt1Timer, &QTimer::timeout, this, &MainWindow::startTx2);
  m_txStopTimer.setSingleShot(true);
  connect(&m_txStopTimer, &QTimer::timeout, this, &MainWindow::stopTx2);
  m_tuneTimer.setSingleShot(true);
  connect(&m_tuneTimer, &QTimer::timeout, this, &MainWindow::stop_tuning);
  m_tuneHaltTimer.setSingleShot(true);
  m_tuneHaltTimer.setInterval(250);
  connect(&m_tuneHaltTimer, &QTimer::timeout, this, &MainWindow::haltTxTuneTimer);
  if (!m_modulator || !m_soundOutput)
    return;
  QTimer::singleShot(0, this, [this] { wireTransmitAudio(tx_audio_all); });
  // A right click on Tune asks the radio's own antenna tuner.
  ui->tuneButton->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui->tuneButton, &QWidget::customContextMenuRequested, this, &MainWindow::atuTune);
  // The modulator's state as the window last heard it: reading it across
  // threads would race the audio thread.
  connect(m_modulator, &Modulator::stateChanged, this,
          [this](Modulator::ModulatorState s) { m_modulatorIdle = s == Modulator::Idle; });
  connect(m_soundOutput, &SoundOutput::error, this, &MainWindow::audioOutputFailed);
}

void MainWindow::wireTransmitAudio(int wanted)
{
  // Whoever sets up the audio streams may have wired these signals already
  // (the window is built by parts); a second connection would start the
  // modulator twice. So each is wired here only where nothing else did:
  // once the window is complete, or at its first use before that.
  if (!m_modulator || !m_soundOutput)
    return;
  wanted &= ~m_transmitAudioWired;
  m_transmitAudioWired |= wanted;
  auto const wire = [this, wanted](int which, auto signal, auto *receiver, auto slot) {
    if ((wanted & which) && !isSignalConnected(QMetaMethod::fromSignal(signal)))
      connect(this, signal, receiver, slot);
  };
  wire(tx_audio_message, &MainWindow::sendMessage, m_modulator, &Modulator::start);
  wire(tx_audio_frequency, &MainWindow::transmitFrequency, m_modulator, &Modulator::setFrequency);
  wire(tx_audio_tune, &MainWindow::tune, m_modulator, &Modulator::tune);
  wire(tx_audio_attenuation, &MainWindow::outAttenuationChanged, m_soundOutput,
       &SoundOutput::setAttenuation);
}

void MainWindow::keyTransmitter()
{
  setRig();
  setXIT(m_state.txFrequency(), 0);
  m_config->transceiver_ptt(true);
  m_tx_when_ready = true;
}

void MainWindow::startTx2()
{
  if (!m_state.transmitting() && !m_state.tuning())
    return;
  // No audio can go out: push-to-talk must not stay keyed on a silent
  // carrier until the window ends.
  QString refusal;
  if (!m_tciAudio && !m_modulatorIdle)
    refusal = QStringLiteral("the modulator is still active");
  else if (!m_tciAudio && m_config->audio_output_device().isNull())
    refusal = QStringLiteral("no audio output device is configured");
  if (!refusal.isEmpty()) {
    if (m_config->write_decoded_debug())
      writeToALLTXT(QStringLiteral("MainWindow::startTx2() failed to start modulator: ") + refusal);
    releaseWithoutAudio(refusal);
    return;
  }
  double const spread = tx_keying::test_spread(ui->tx5->currentText());
  if (m_tciAudio)
    m_config->transceiver_spread(spread);
  else
    m_modulator->m_fSpread = spread;
  transmit(tx_keying::test_snr(ui->tx6->text()));
  if (m_config->write_decoded_debug())
    writeToALLTXT(QStringLiteral("Modulator started"));
  ui->signal_meter_widget->setValue(0);
  if (isWspr(m_state.mode()) && !m_state.tuning())
    logWsprTransmission();
}

void MainWindow::logWsprTransmission()
{
  QDateTime const now = m_clock->currentDateTimeUtc2();
  QString const message = m_txCycle ? m_txCycle->currentMessage().trimmed() : QString {};
  QString const mhz = QString::number(m_state.dialFrequency() / 1e6, 'g', 12);
  if (m_config->TX_messages()) {
    // The period's start, as the WSPR lines of the pane give it.
    qint64 const ms = now.toMSecsSinceEpoch();
    QString const hhmm = QDateTime::fromMSecsSinceEpoch(ms - ms % 120000, Qt::UTC).toString("hhmm");
    QString const band = m_config->bands()->find(m_state.dialFrequency());
    ui->decodedTextBrowser->appendText(hhmm + QLatin1Char(' ') +
                                           (QStringLiteral(" Transmitting ") + m_state.mode() +
                                            QStringLiteral(" ----------------------- ") + band)
                                               .rightJustified(66, QLatin1Char('-')),
                                       Radio::convert_dark(QStringLiteral("#ffffff"), darkStyle()),
                                       Radio::convert_dark(QStringLiteral("#000000"), darkStyle()));
  }
  QFile file {m_dataDir.absoluteFilePath(QStringLiteral("ALL_WSPR.TXT"))};
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    // Shown after the timer's slot has finished.
    QTimer::singleShot(0, this, [this, name = file.fileName(), why = file.errorString()] {
      KOVAMessageBox::warning_message(this, QString {}, tr("File Open Error"),
                                      tr("Cannot open \"%1\" for append: %2").arg(name, why));
    });
    return;
  }
  QTextStream out {&file};
  out << now.toString(QStringLiteral("yyMMdd hhmm")) << "  Transmitting " << mhz
      << " MHz:  " << message << "  " << m_state.mode() << '\n';
}

void MainWindow::transmit(double dBSNR)
{
  auto const m = tx_keying::modulator_start(m_state.modeTx(), m_state.mode(), m_state.txFrequency(), m_XIT,
                                            m_symbolSamples, m_toneSpacing);
  if (!m.start)
    return;
  if (m_state.modeTx() == QLatin1String("JT9") || m_state.modeTx() == QLatin1String("T10"))
    m_toneSpacing = m.toneSpacing;
  if (m_tciAudio) {
    m_config->transceiver_modulator_start(m.symbols, m.framesPerSymbol, m.frequency, m.toneSpacing,
                                          true, dBSNR, m_state.period());
  } else {
    // The modulator times the start of the message against the period.
    m_modulator->m_period = m_state.period();
    wireTransmitAudio(tx_audio_message);
    emit sendMessage(m.symbols, m.framesPerSymbol, m.frequency, m.toneSpacing, m_soundOutput,
                     m_config->audio_output_channel(), true, dBSNR, static_cast<int>(m_state.period()));
  }
  m_modulatorIdle = false;
}

void MainWindow::releaseWithoutAudio(QString const &why)
{
  haltTx(QStringLiteral("Transmission halted: the audio output did not start (%1) ").arg(why));
  QTimer::singleShot(300, this, [this, why] {
    statusBar()->showMessage(tr("No transmit audio (%1): push-to-talk released").arg(why), 10000);
  });
}

void MainWindow::audioOutputFailed(QString const &message)
{
  if (m_state.transmitting() || m_state.tuning() || (m_txCycle && m_txCycle->ptt()))
    releaseWithoutAudio(message);
}

void MainWindow::stopTx()
{
  if (m_tciAudio)
    m_config->transceiver_modulator_stop(false);
  else
    emit endTransmitMessage(false);
  m_state.setTransmitting(false);
  ui->TxFreqSpinBox->setEnabled(true);
  if (!m_watchdog.tripped) {
    setTxStatusColour(QString {});
    if (m_txStatusLabel)
      m_txStatusLabel->clear();
  }
  m_txEndSec = m_clock->currentMSecsSinceEpoch2() / 1000;
  m_txStopTimer.start(m_tciAudio ? 0 : 200);
  if (m_resumeMonitorAfterTx) {
    m_resumeMonitorAfterTx = false;
    monitor(true);
  }
}

void MainWindow::stopTx2()
{
  m_config->transceiver_ptt(false);
  m_tx_when_ready = false;
  // The waterfall marks a period this station sent in WSPR.
  if (isWspr(m_state.mode()) && !m_state.tuning() && m_wideGraph)
    m_wideGraph->setWSPRtransmitted();
  if (m_lastTxLabel && m_txCycle && !m_txCycle->currentMessage().isEmpty())
    m_lastTxLabel->setText(QStringLiteral("LastTx: ") + m_txCycle->currentMessage().trimmed());
  transmitDisplay(false);
}

void MainWindow::transmitDisplay(bool transmitting)
{
  if (transmitting != m_state.transmitting())
    return;
  bool enable = true;
  if (transmitting) {
    ui->signal_meter_widget->setValue(0);
    // The receiver would hear the station's own signal: it pauses for the
    // transmission and resumes after it.
    if (m_monitoring) {
      m_resumeMonitorAfterTx = true;
      monitor(false);
    }
    if (!m_config->tx_QSY_allowed())
      enable = !m_config->split_mode();
  }
  if (ui->pbTxLock->isChecked()) {
    ui->RxFreqSpinBox->setEnabled(enable);
    ui->pbT2R->setEnabled(enable);
  }
  if (!isWspr(m_state.mode())) {
    ui->TxFreqSpinBox->setEnabled(enable);
    ui->pbR2T->setEnabled(enable);
    ui->pbTxLock->setEnabled(enable);
  }
  ui->menuMode->setEnabled(!transmitting);
  if (transmitting)
    ui->pbTxMode->setEnabled(false);
  else if (m_state.mode() == QLatin1String("JT9+JT65"))
    ui->pbTxMode->setEnabled(true);
}

void MainWindow::haltTx(QString const &reason)
{
  m_haltByProgram = true;
  writeHaltTxEvent(reason, m_state.transmitting());
  on_stopTxButton_clicked();
}

void MainWindow::haltTxTuneTimer()
{
  if (m_config->write_decoded_debug()) {
    writeToALLTXT(QStringLiteral("Halt Tx triggered: tuning stopped"));
    m_haltByProgram = true;
  }
  on_stopTxButton_clicked();
}

void MainWindow::escapeHalt()
{
  haltTx(QStringLiteral("TX halted via Escape button from widegraph "));
}

void MainWindow::on_enableTxButton_clicked(bool checked)
{
  if (checked && sender() == ui->enableTxButton && m_atuTuneClock.isValid() &&
      m_atuTuneClock.elapsed() < 6000) {
    // The radio's antenna tuner is working on the carrier it was asked for.
    ui->enableTxButton->setChecked(false);
    statusBar()->showMessage(tr("Enable Tx stays off for %1 s after a right click on Tune, while "
                                "the radio's antenna tuner works")
                                 .arg(6),
                             10000);
    if (m_config->write_decoded_debug())
      writeToALLTXT(
          QStringLiteral("Enable Tx held: a right click on Tune asked the radio's antenna tuner"));
    return;
  }
  // The tick reads it at its next run: a transmission under way finishes
  // its period, and no new one starts once it is off.
  m_state.setTxEnabled(checked);
  if (!checked && !m_state.transmitting())
    m_reencodeTx = false;
  setEnableTxButtonStyle();
}

void MainWindow::enableTx_mode(bool on)
{
  ui->enableTxButton->setChecked(on);
  on_enableTxButton_clicked(on);
}

void MainWindow::enableTxButton_off()
{
  enableTx_mode(false);
}

void MainWindow::on_stopTxButton_clicked()
{
  // Halt Tx: the transmitter is released at the next tick, and Enable Tx
  // goes off so that nothing starts again in this window.
  if (m_state.tuning())
    stop_tuning();
  m_state.setTxEnabled(false);
  ui->enableTxButton->setChecked(false);
  setEnableTxButtonStyle();
  m_stopTxRequested = true;
  if (!m_haltByProgram)
    writeHaltTxEvent(QStringLiteral("Halt Tx button clicked "), m_state.transmitting());
  else
    m_haltByProgram = false;
  m_tx_when_ready = false;
  m_reencodeTx = false;
}

void MainWindow::on_tuneButton_clicked(bool checked)
{
  // The same state twice is one press: stop_tuning's own call after a halt
  // must not start a second halt.
  if (checked == m_tuneLastChecked)
    return;
  m_tuneLastChecked = checked;
  rememberTunePower(checked);
  if (m_state.tuning()) {
    if (!m_tuneHaltTimer.isActive())
      m_tuneHaltTimer.start();
  } else {
    m_state.setTuning(true);
  }
  if (m_tciAudio) {
    m_config->transceiver_tune(checked);
  } else {
    wireTransmitAudio(tx_audio_tune);
    emit tune(checked);
  }
  if (checked && m_config->tunetimer() != 0)
    m_tuneTimer.start(m_config->tunetimer() * 1000);
}

void MainWindow::atuTune()
{
  bool const able = m_rigOk && m_rigState.online && m_rigState.tuner;
  bool const busy = m_state.transmitting() || m_state.tuning() || (m_txCycle && m_txCycle->ptt()) || m_rigState.ptt;
  if (!able) {
    statusBar()->showMessage(tr("The rig control in use cannot start the radio's antenna tuner - "
                                "a rig controlled through Hamlib that has one, or flrig, can"),
                             10000);
    return;
  }
  if (busy) {
    statusBar()->showMessage(tr("The antenna tuner is not started while transmitting or tuning"),
                             10000);
    return;
  }
  // The rig starts its tuner on the pulse.
  m_config->transceiver_tune(true);
  m_config->transceiver_tune(false);
  m_atuTuneClock.start();
  statusBar()->showMessage(tr("The radio was asked to start its antenna tuner"), 10000);
}

void MainWindow::stop_tuning()
{
  m_tuneTimer.stop();
  on_tuneButton_clicked(false);
  ui->tuneButton->setChecked(false);
  ui->tuneButton->setText(tr("&Tune"));
  m_state.setTuning(false);
}

void MainWindow::on_TxMinuteButton_clicked(bool) {}

void MainWindow::rememberTunePower(bool on)
{
  QString const key = tx_keying::power_key(ui->bandComboBox->currentText(), m_state.mode(), m_state.modeTx());
  auto &txMemory = m_common.pwrBandTxMemory;
  auto &tuneMemory = m_common.pwrBandTuneMemory;
  auto const move = [this](int value) {
    m_storePwr = false;
    ui->outAttenuation->setValue(value);
    m_storePwr = true;
  };
  if (!on || m_state.tuning()) {
    if (m_config->pwrBandTuneMemory() || m_config->pwrBandTxMemory()) {
      if (m_pwrKnown)
        tuneMemory[key] = ui->outAttenuation->value();
      if (txMemory.contains(key))
        move(txMemory.value(key).toInt());
      else if (m_savedTxPower >= 0)
        move(m_savedTxPower);
      m_savedTxPower = -1;
    }
    return;
  }
  m_savedTxPower = ui->outAttenuation->value();
  if (m_config->pwrBandTuneMemory()) {
    if (m_pwrKnown)
      txMemory[key] = ui->outAttenuation->value();
    if (tuneMemory.contains(key))
      move(tuneMemory.value(key).toInt());
  }
}

void MainWindow::on_outAttenuation_valueChanged(int value)
{
  if (m_storePwr)
    m_pwrKnown = true;
  bool const tuneGain = m_state.tuning() && m_config->pwrBandTuneMemory();
  QToolTip::showText(QCursor::pos(), tx_keying::gain_tip(value, tuneGain), ui->outAttenuation);
  if (m_storePwr) {
    QString const key = tx_keying::power_key(ui->bandComboBox->currentText(), m_state.mode(), m_state.modeTx());
    if (!m_state.tuning() && m_config->pwrBandTxMemory())
      m_common.pwrBandTxMemory[key] = value;
    else if (m_state.tuning() && m_config->pwrBandTuneMemory())
      m_common.pwrBandTuneMemory[key] = value;
  }
  double const dB = (450 - value) / 10.0;
  if (m_tciAudio) {
    m_config->transceiver_txvolume(dB);
  } else {
    wireTransmitAudio(tx_audio_attenuation);
    emit outAttenuationChanged(dB);
  }
}

void MainWindow::on_pbTxLock_clicked(bool) {}

void MainWindow::on_pbTxMode_clicked() {}

void MainWindow::on_TxFreqSpinBox_valueChanged(int value) { m_state.setTxFrequency(value); }

void MainWindow::on_RxFreqSpinBox_valueChanged(int value) { m_state.setRxFrequency(value); }

void MainWindow::on_pbR2T_clicked() {}

void MainWindow::on_pbT2R_clicked() {}

void MainWindow::on_rptSpinBox_valueChanged(int) {}

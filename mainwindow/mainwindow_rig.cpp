// The window's side of the rig: its state reports (dial frequency, the
// keyed transmitter that starts the audio, a high SWR), its failures, and
// the dial and split frequencies the window pushes to it.

#include <QPushButton>

#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/station/tx_keying.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupRigReports()
{
  m_config->set_kovatime(m_clock);
  connect(m_config.get(), &Configuration::transceiver_update, this,
          &MainWindow::handle_transceiver_update);
  connect(m_config.get(), &Configuration::transceiver_failure, this,
          &MainWindow::handle_transceiver_failure);
}

void MainWindow::handle_transceiver_update(Transceiver::TransceiverState const &state)
{
  Transceiver::TransceiverState const previous = m_rigState;
  m_rigState = state;
  m_rigOk = true;
  if (state.rx_frequency != 0 && state.rx_frequency != previous.rx_frequency) {
    m_state.setDialFrequency(state.rx_frequency);
    m_dialChangeSecs = m_clock->currentMSecsSinceEpoch2() / 1000;
  }
  if (state.ptt && !previous.ptt) {
    m_swrHalted = false;
    // Only the push-to-talk this window asked for starts the audio.
    if (m_tx_when_ready && m_txCycle && m_txCycle->ptt()) {
      m_tx_when_ready = false;
      m_ptt1Timer.start(tx_keying::ptt_delay_ms(m_state.mode(), m_config->txDelay()));
      if (m_config->write_decoded_debug())
        writeToALLTXT(QStringLiteral("ptt1Timer started"));
    }
  }
  if (state.swr != previous.swr && m_config->check_SWR() && state.swr >= 251 &&
      (m_state.transmitting() || m_state.tuning() || (m_txCycle && m_txCycle->ptt())) && !m_swrHalted)
    swrHalt(state.swr);
}

void MainWindow::handle_transceiver_failure(QString const &reason)
{
  rigFailure(tr("Rig Control Error"), reason);
}

void MainWindow::swrHalt(unsigned swr)
{
  m_swrHalted = true;
  QString const s = QString::number(swr / 100.0, 'f', 2);
  m_haltByProgram = true;
  writeHaltTxEvent(QStringLiteral("SWR ") + s + QStringLiteral(" above 2.5 "), m_state.transmitting());
  ui->stopTxButton->click();
  if (m_swrBoxOpen)
    return;
  m_swrBoxOpen = true;
  QTimer::singleShot(0, this, [this, s] {
    auto *box = new KOVAMessageBox {this};
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setText(tr("SWR %1 - above 2.5").arg(s));
    box->setInformativeText(tr("The transmission was stopped, as by Halt Tx. Check the antenna."));
    box->setStandardButtons(QMessageBox::Ok);
    box->translate_buttons();
    connect(box, &QMessageBox::finished, this, [this] { m_swrBoxOpen = false; });
    box->open();
  });
}

void MainWindow::setRig()
{
  if (m_state.transmitting() && !m_config->tx_QSY_allowed())
    return;
  if (!m_state.transmitting() && !m_monitoring && !(m_txCycle && m_txCycle->ptt()))
    return;
  if (!m_config->transceiver_online())
    return;
  if (m_state.transmitting() && m_config->split_mode())
    m_config->transceiver_tx_frequency(m_txDialFreq);
  else
    m_config->transceiver_frequency(m_state.dialFrequency());
  m_config->transceiver_ft4_mode(m_state.mode() == QLatin1String("FT4"));
}

void MainWindow::setXIT(int txFreq, quint64 dial)
{
  if (dial == 0)
    dial = m_state.dialFrequency();
  m_XIT = 0;
  if (dial != 0 && !m_state.mode().startsWith(QLatin1String("WSPR"))) {
    m_XIT = tx_keying::xit_hz(m_config->split_mode(), m_tciAudio, txFreq);
    if ((m_monitoring || m_state.transmitting()) && m_config->is_transceiver_online() &&
        m_config->split_mode()) {
      m_txDialFreq = tx_keying::tx_dial_hz(dial, m_XIT, m_common.crossband160mHL, m_myPrefix);
      m_config->transceiver_tx_frequency(m_txDialFreq);
    }
  }
  double const f = m_state.txFrequency() - m_XIT;
  if (m_tciAudio) {
    m_config->transceiver_trfrequency(f);
  } else {
    wireTransmitAudio(tx_audio_frequency);
    emit transmitFrequency(f);
  }
  if (m_state.transmitting())
    m_reencodeTx = true;
}

void MainWindow::rigOpen()
{
  m_config->transceiver_online();
}

void MainWindow::rigFailure(QString const &reason, QString const &details)
{
  // The first failure is retried quietly; only a second one in a row asks
  // the operator.
  if (!m_rigFailedOnce) {
    m_rigFailedOnce = true;
    QTimer::singleShot(0, this, &MainWindow::rigOpen);
    return;
  }
  m_rigFailedOnce = false;
  // Not run in a nested loop: the failure arrives from the rig's thread.
  auto *box = new KOVAMessageBox {this};
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(QMessageBox::Critical);
  box->setText(reason);
  box->setInformativeText(tr("Do you want to reconfigure the radio interface?"));
  box->setDetailedText(details);
  box->setStandardButtons(QMessageBox::Ok | QMessageBox::Retry | QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Ok);
  box->translate_buttons();
  connect(box, &QMessageBox::finished, this, [this](int result) {
    if (result == QMessageBox::Ok)
      QTimer::singleShot(0, this, &MainWindow::on_actionSettings_triggered);
    else if (result == QMessageBox::Cancel)
      QTimer::singleShot(0, this, &QWidget::close);
    else if (result == QMessageBox::Retry)
      QTimer::singleShot(0, this, &MainWindow::rigOpen);
  });
  box->open();
}

void MainWindow::transceiverModulatorStop(bool quick)
{
  m_config->transceiver_modulator_stop(quick);
}

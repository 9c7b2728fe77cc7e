// The transmit watchdog on the window: the minute timer counts, the tick
// trips it, a new message or the operator resets it.

#include <QLabel>

#include "core/kovadatetime.h"
#include "mainwindow/mainwindow.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  bool isWspr(QString const &mode)
  {
    return mode.startsWith(QLatin1String("WSPR"));
  }
}

void MainWindow::txwatchdog(bool triggered)
{
  bool const changed = m_watchdog.tripped != triggered;
  m_watchdog.tripped = triggered;
  if (triggered) {
    if (ui->enableTxButton->isChecked() || m_state.txEnabled()) {
      ui->enableTxButton->setChecked(false);
      on_enableTxButton_clicked(false);
    }
    setTxStatusColour(QStringLiteral("#ff8080"));
    if (m_txStatusLabel)
      m_txStatusLabel->setText(tr("Tx watchdog expired"));
  } else {
    m_watchdog.idleMinutes = 0;
    update_watchdog_label();
  }
  if (changed)
    statusUpdate();
}

void MainWindow::update_watchdog_label()
{
  if (!m_watchdogLabel || !m_config)
    return;
  QString const text = tx_watchdog::label(m_watchdog, m_config->watchdog(), isWspr(m_state.mode()));
  m_watchdogLabel->setText(text);
  m_watchdogLabel->setVisible(!text.isEmpty());
}

void MainWindow::on_the_minute()
{
  auto const rearm = tx_watchdog::rearm_minute_timer(
      m_minuteTimer.isSingleShot(),
      tx_watchdog::ms_minute_error(m_clock->currentDateTime2().time()));
  if (rearm.restart) {
    m_minuteTimer.setSingleShot(rearm.singleShot);
    m_minuteTimer.start(rearm.intervalMs);
  }
  int const limit = m_config ? m_config->watchdog() : 0;
  if (limit != 0 && !isWspr(m_state.mode())) {
    if (tx_watchdog::count_minute(m_watchdog, limit, m_state.modeTx(), m_txEndSec,
                                  m_clock->currentMSecsSinceEpoch2() / 1000))
      update_watchdog_label();
  } else {
    bool const wasTripped = m_watchdog.tripped;
    m_watchdog.tripped = false;
    m_watchdog.idleMinutes = 0;
    update_watchdog_label();
    if (wasTripped)
      statusUpdate();
  }
}

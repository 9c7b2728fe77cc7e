// SPDX-License-Identifier: GPL-3.0-or-later
// Logging a contact: the window's share is setting up LoggingControl, the
// forwards into it and what it asks of the rest of the window.
#include "mainwindow/mainwindow.h"

#include "core/bands.h"
#include "logbook/logqso.h"
#include "mainwindow/logging_control.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

void MainWindow::setupLogging(QNetworkAccessManager *network)
{
  // The hosts are private bases: the conversion happens here, where it is
  // accessible.
  LoggingControl::Host &loggingHost = *this;
  ContestSession::Host &contestHost = *this;
  StationSync::Host &syncHost = *this;
  m_stationSync =
      std::make_unique<StationSync>(StationSync::View {ui->syncButton}, statusBar(), *m_clock,
                                    m_state, *m_config, *m_look, *m_decoderSession, syncHost);
  m_concerns.stationSync = m_stationSync.get();
  m_stationSync->paint();
  m_logging = std::make_unique<LoggingControl>(
      *this,
      LoggingControl::View {ui->labDist, ui->actionEnable_hound_mode, ui->AutoTxButton,
                            ui->AutoSeqButton, ui->monitorButton, ui->decodedTextBrowser,
                            ui->decodedTextBrowser2},
      m_settings, *m_config, *m_clock, m_state, network,
      LoggingControl::Concerns {*m_wanted, *m_look, *m_stationSync, *m_decoderSession},
      loggingHost);
  m_concerns.logging = m_logging.get();
  connect(this, &MainWindow::finished, m_logging->logDialog(), &LogQSO::close);
  m_contest =
      std::make_unique<ContestSession>(*this, m_settings, *m_config, *m_clock, m_state,
                                       m_logging->upkeep(), m_logging->logDialog(), contestHost);
  m_concerns.contest = m_contest.get();
  m_logging->start();
}

LogBook MainWindow::paneLogBook() const
{
  return m_logging ? m_logging->paneLogBook() : LogBook {};
}

void MainWindow::on_logQSOButton_clicked()
{
  if (m_logging) {
    m_logging->logQSO();
  }
}

void MainWindow::acceptQSO2(const QDateTime &QSO_date_off, const QString &call, const QString &grid,
                            Radio::Frequency dial_freq, const QString &mode,
                            const QString &rpt_sent, const QString &rpt_received,
                            const QString &tx_power, const QString &comments, const QString &name,
                            const QDateTime &QSO_date_on, const QString &eqslcomments,
                            const QString &prop_mode, const QString &satellite,
                            const QString &sat_mode, const QString &freq_rx,
                            const QByteArray &myadif2)
{
  if (!m_logging) {
    return;
  }
  m_logging->acceptQSO2(QSO_date_off, call, grid, dial_freq, mode, rpt_sent, rpt_received, tx_power,
                        comments, name, QSO_date_on, eqslcomments, prop_mode, satellite, sat_mode,
                        freq_rx, myadif2);
}

void MainWindow::countQSOs()
{
  if (m_logging) {
    m_logging->countQSOs();
  }
}

void MainWindow::dataFilesUpdated()
{
  if (m_logging) {
    m_logging->dataFilesUpdated();
  }
}

void MainWindow::initLogIfNeeded()
{
  if (m_logging) {
    m_logging->initLogIfNeeded();
  }
}

void MainWindow::on_actionErase_ALL_TXT_triggered()
{
  if (m_logging) {
    m_logging->eraseAllTxt();
  }
}

void MainWindow::on_actionErase_vuvid_log_adi_triggered()
{
  if (m_logging) {
    m_logging->eraseLog();
  }
}

void MainWindow::on_actionOpen_vuvid_log_adi_triggered()
{
  if (m_logging) {
    m_logging->openLog();
  }
}

void MainWindow::stopWaitReplyTimer()
{
  if (m_automation) {
    m_automation->stopWaitReplyTimer();
  }
}

void MainWindow::setLastLoggedCall(QString const &call)
{
  m_lastLoggedCall = call;
}

MessageClient *MainWindow::messageClient() const
{
  return m_companions ? m_companions->messageClient() : nullptr;
}

QsoHistory *MainWindow::roadHistory() const
{
  return m_decoderSession ? m_decoderSession->roadHistory() : nullptr;
}

bool MainWindow::dxGridFromCall3() const
{
  return m_dxGridFromCall3;
}

int MainWindow::dxGridPoints() const
{
  return m_dxGridPoints;
}

QString MainWindow::rptRcvd() const
{
  return m_rptRcvd;
}

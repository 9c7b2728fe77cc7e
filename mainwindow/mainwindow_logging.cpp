// Logging a contact: preparing the logging dialog, spreading a logged
// contact through the window, the contact counts and the log files.
#include "mainwindow/mainwindow.h"

#include <cstdio>

#include <QDesktopServices>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QUdpSocket>
#include <QUrl>

#include "contest/contest_rules.h"
#include "core/bands.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "decodes/qsohistory.h"
#include "logbook/logqso.h"
#include "mainwindow/log_upkeep.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

namespace
{
  // Removes the first entry equal to key from a comma-separated list field;
  // true when one was found.
  bool removeWanted(QLineEdit *field, const QString &key)
  {
    QStringList entries = field->text().split(QLatin1Char(','));
    const int at = entries.indexOf(key);
    if (at < 0) {
      return false;
    }
    entries.removeAt(at);
    field->setText(entries.join(QLatin1Char(',')));
    return true;
  }
}

void MainWindow::setupLogging()
{
  // The logging dialog writes to the per-user data location; the window's
  // log book follows the same files.
  const QString dataPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir {}.mkpath(dataPath);
  m_logUpkeep = new LogUpkeep {QDir {dataPath}, this};
  m_logDlg = new LogQSO {m_settings, m_config.get(), m_clock, this};
  connect(m_logDlg, &LogQSO::acceptQSO, this, &MainWindow::acceptQSO2);
  connect(this, &MainWindow::finished, m_logDlg, &LogQSO::close);
  connect(m_config.get(), &Configuration::data_files_updated, this, &MainWindow::dataFilesUpdated);
  m_logQSOTimer.setSingleShot(true);
  connect(&m_logQSOTimer, &QTimer::timeout, this, &MainWindow::on_logQSOButton_clicked);
  m_logClearDXTimer.setSingleShot(true);
  connect(&m_logClearDXTimer, &QTimer::timeout, this, [this]() { clearDX(QString {}); });
  m_logUpkeep->dataFilesUpdated();
  initLogIfNeeded();
}

void MainWindow::on_logQSOButton_clicked()
{
  const QString dxCall = ui->dxCallEntry->text();
  if (!m_logDlg || dxCall.isEmpty()) {
    return;
  }
  const double period = m_TRperiod;
  const QDateTime now = m_clock->currentDateTimeUtc2();
  QDateTime end = now;
  if (m_config->prompt_to_log() || m_config->autolog()) {
    end = end.addSecs(log_upkeep::endAhead(m_mode, period));
  }
  m_autoSeqTime = log_upkeep::correctedStart(m_autoSeqTime, end, period);
  const bool logAtOnce = m_autoLogPending && m_config->autolog();
  const auto contest = m_config->contest();
  const QString ownGrid = m_config->my_grid();
  QString distance = ui->labDist->text();
  const QString dxGrid = ui->dxGridEntry->text();
  QString historyGrid;
  if (m_roadHistory) {
    m_roadHistory->status(dxCall, historyGrid);
  }
  const QString grid = dxGrid.isEmpty() ? historyGrid : dxGrid;
  if (grid != dxGrid) {
    distance = contest_rules::grid_distance_text(ownGrid, grid, contest.active, m_config->miles());
  }
  const int points =
      contest.grid_optional
          ? m_config->special_op_points(contest_rules::grid_distance_km(ownGrid, grid, true))
          : 0;
  if (m_config->write_decoded_debug()) {
    auto shown = [](const QString &value) { return value.isEmpty() ? QStringLiteral("-") : value; };
    writeToALLTXT(QStringLiteral("Log grid ") + dxCall + QStringLiteral(": box ") + shown(dxGrid) +
                  QStringLiteral(", history ") + shown(historyGrid) +
                  QStringLiteral(", sent by this call ") +
                  shown(m_roadHistory ? m_roadHistory->gridSentBy(dxCall) : QString {}) +
                  QStringLiteral(", logged ") + shown(grid) + QStringLiteral(", distance ") +
                  shown(distance));
  }

  quint32 startSeconds = 0;
  QString historyRcvd;
  QString historySent;
  const auto status = m_roadHistory
                          ? m_roadHistory->log_data(dxCall, startSeconds, historyRcvd, historySent)
                          : QsoHistory::NONE;
  QDateTime start = m_autoSeqTime;
  QString rptSent = m_rptSent;
  QString rptRcvd = contest.active ? QString {} : m_rptRcvd;
  if (status >= QsoHistory::RRREPORT) {
    start = log_upkeep::historyStart(now, end, startSeconds);
    if (!historyRcvd.isEmpty()) {
      rptRcvd = historyRcvd;
    }
    if (!historySent.isEmpty()) {
      rptSent = historySent;
    }
  }
  m_logDlg->initLogQSO(dxCall, grid, m_modeTx, rptSent, rptRcvd, distance, m_dxName, start, end,
                       m_dialFreq + static_cast<Radio::Frequency>(ui->TxFreqSpinBox->value()),
                       m_dialFreq + static_cast<Radio::Frequency>(ui->RxFreqSpinBox->value()),
                       logAtOnce, points);
  m_autoLogPending = false;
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
  const QString date = QSO_date_on.toString(QStringLiteral("yyyyMMdd"));
  const QString band = m_config->bands()->find(dial_freq);
  m_logUpkeep->contactLogged(call, band, mode, date, grid, name);

  LoggedContact contact {QSO_date_off, call,      grid,     dial_freq, mode,        rpt_sent,
                         rpt_received, tx_power,  comments, name,      QSO_date_on, eqslcomments,
                         prop_mode,    satellite, sat_mode, freq_rx,   myadif2};
  contactToCompanions(contact);
  sendToSecondUdpServer(myadif2);
  if (m_config->send_to_eqsl()) {
    contactToEqsl(contact, band);
  }

  setDxCallEntryColour(QStringLiteral("#7fff7f"));
  m_lastLoggedCall = call;
  m_lastLoggedTime = m_clock->currentDateTimeUtc2();
  // With Auto Tx or automatic sequencing on, the sequencer clears the DX
  // fields itself.
  if (m_config->clear_DX() && !m_logClearDXTimer.isActive() && !ui->AutoTxButton->isChecked() &&
      !ui->AutoSeqButton->isChecked()) {
    const int period = qMax(static_cast<int>(m_TRperiod), 1);
    const int secondInPeriod =
        static_cast<int>(m_lastLoggedTime.time().msecsSinceStartOfDay() / 1000) % period;
    m_logClearDXTimer.start(log_upkeep::clearDelayMs(m_TRperiod, secondInPeriod));
  }
  countQSOs();
  writeToALLTXT(QStringLiteral("QSO logged: ") + m_lastLoggedCall);
  setLastLogdLabel();

  if (ui->cbClearCallsign->isChecked()) {
    const bool fullCall =
        m_mode.startsWith(QLatin1String("FT")) || m_mode == QLatin1String("MSK144");
    removeWanted(ui->wantedCall, fullCall ? call : Radio::base_callsign(call));
  }
  if (ui->cbClearGrid->isChecked() && grid.trimmed().size() == 4) {
    removeWanted(ui->wantedGrid, grid);
  }
}

// The companion programs' logged-contact message (and, when asked, the ADIF
// record) go out here once the UDP client is part of the window.
void MainWindow::contactToCompanions(const LoggedContact &) {}

// The eQSL upload of the contact starts here once the uploader is part of
// the window.
void MainWindow::contactToEqsl(const LoggedContact &, const QString &) {}

void MainWindow::sendToSecondUdpServer(const QByteArray &record)
{
  if (!m_config->enable_udp2_broadcast() || !m_config->valid_udp2()) {
    return;
  }
  // The setting holds an address; no name is looked up for it.
  QUdpSocket socket;
  const QHostAddress address {m_config->udp2_server_name()};
  if (socket.writeDatagram(record, address, m_config->udp2_server_port()) == -1) {
    KOVAMessageBox::warning_message(this, QString {},
                                    tr("Error sending QSO ADIF data to secondary UDP server"),
                                    tr("Write returned \"%1\"").arg(socket.errorString()));
  }
}

void MainWindow::countQSOs()
{
  if (!m_qsoCountLabel || !m_logUpkeep) {
    return;
  }
  const bool contest = m_config && m_config->contest().active;
  if (m_lastLoggedLabel) {
    m_lastLoggedLabel->setVisible(!contest);
  }
  if (m_dateLabel) {
    m_dateLabel->setVisible(!contest);
  }
  // The contest log book is counted while an activity is in force once the
  // contest log is part of the window; until then the main log book.
  m_qsoCountLabel->setText(log_upkeep::countText(m_mode, m_logUpkeep->mainLogBook()));
  m_qsoCountLabel->setToolTip(contest ? m_config->special_op_name() : QString {});
}

void MainWindow::dataFilesUpdated()
{
  if (!m_logUpkeep) {
    return;
  }
  m_logUpkeep->dataFilesUpdated();
  if (!m_transmitting) {
    initLogIfNeeded();
  }
}

void MainWindow::initLogIfNeeded()
{
  if (!m_logUpkeep || !m_logUpkeep->reloadNeeded()) {
    return;
  }
  const QDateTime now = m_clock->currentDateTimeUtc2();
  std::printf("%s(%0.1f) Timing Log_init_needed\n",
              qPrintable(now.toString(QStringLiteral("hh:mm:ss.zzz"))),
              double {m_clock->offset_seconds});
  std::fflush(stdout);
  if (m_config->write_decoded_debug()) {
    writeToALLTXT(m_logUpkeep->dataFilesWereUpdated()
                      ? QStringLiteral("Log initialization is started: cty.dat or the LoTW user "
                                       "list was downloaded")
                      : QStringLiteral("Log initialization is started: vuvid_log.adi file was "
                                       "changed"));
  }
  LogUpkeep::Filter filter;
  filter.ownCall = m_config->callNotif() ? m_config->my_callsign() : QString {};
  filter.ownGrid = m_config->gridNotif() ? m_config->my_grid() : QString {};
  filter.since = m_config->timeFrom();
  filter.translateNames = m_config->countryNameTranslated();
  m_logUpkeep->initLogIfNeeded(filter);
  countQSOs();
}

void MainWindow::on_actionErase_ALL_TXT_triggered()
{
  if (!m_clock) {
    return;
  }
  const QString name = m_clock->currentDateTimeUtc2().date().toString(QStringLiteral("yyyyMM_")) +
                       QStringLiteral("ALL.TXT");
  const QDir dataDir {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
  log_upkeep::confirmAndErase(this, tr("Are you sure you want to erase file ALL.TXT ?"),
                              dataDir.absoluteFilePath(name));
}

void MainWindow::on_actionErase_vuvid_log_adi_triggered()
{
  // The watcher's notice then marks the log book for re-reading.
  if (m_logUpkeep) {
    log_upkeep::confirmAndErase(this, tr("Are you sure you want to erase your QSO LOG?"),
                                m_logUpkeep->logPath());
  }
}

void MainWindow::on_actionOpen_vuvid_log_adi_triggered()
{
  if (m_logUpkeep) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_logUpkeep->logPath()));
  }
}

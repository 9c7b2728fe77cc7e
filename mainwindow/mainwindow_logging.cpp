// SPDX-License-Identifier: GPL-3.0-or-later
// Logging a contact: the window's share is setting up LoggingControl, the
// forwards into it and what it asks of the rest of the window.
#include "mainwindow/mainwindow.h"

#include "core/bands.h"
#include "logbook/logqso.h"
#include "mainwindow/cycle/file_menu.h"
#include "mainwindow/logging/contest_session.h"
#include "mainwindow/logging/logging_control.h"
#include "settings/configuration.h"
#include "ui_mainwindow.h"

// Order matters here. StationSync is made first because LoggingControl takes it as a concern, and
// m_wanted, m_look and m_decoderSession are dereferenced, so they must already exist.
// ContestSession comes after LoggingControl because it takes its upkeep, log dialog and the
// control itself. start runs only after every connection is made.
void MainWindow::setupLogging(QNetworkAccessManager *network)
{
  m_stationSync = std::make_unique<StationSync>(StationSync::View {ui->syncButton}, statusBar(),
                                                *m_clock, m_state, *m_config, m_allTxt);
  // The sync button is painted once right away, before any change arrives.
  m_stationSync->paint();
  m_logging = std::make_unique<LoggingControl>(
      *this,
      LoggingControl::View {ui->labDist, ui->decodedTextBrowser, ui->decodedTextBrowser2,
                            ui->logQSOButton, m_look->qsoCountLabel(), m_look->lastLoggedLabel(),
                            m_look->dateLabel()},
      m_settings, *m_config, *m_clock, m_state, network,
      LoggingControl::Concerns {*m_wanted, *m_look, *m_stationSync, m_allTxt,
                                m_decoderSession->roadHistory(), m_decoderSession->roadWorked()});
  // When logging begins, the automation stops its wait-reply timer and ends Wait and Call, naming
  // "Log QSO" as the cause.
  connect(m_logging.get(), &LoggingControl::loggingStarted, this, [this] {
    if (m_automation) {
      m_automation->stopWaitReplyTimer();
      m_automation->waitCallEnd(QStringLiteral("Log QSO"));
    }
  });
  connect(m_logging.get(), &LoggingControl::clearDxDue, m_reply.get(), &ReplyControl::logClearDX);
  connect(m_logging.get(), &LoggingControl::dxToClear, m_reply.get(), &ReplyControl::clearDX);
  // The log dialog closes together with the window's finished signal.
  connect(this, &MainWindow::finished, m_logging->logDialog(), &LogQSO::close);
  m_contest = std::make_unique<ContestSession>(
      *this, m_look->contestScoreLabel(), m_settings, *m_config, *m_clock, m_state,
      m_logging->upkeep(), m_logging->logDialog(), m_allTxt, *m_logging, *m_look);
  ContestSession *contest = m_contest.get();
  // A changed contest log book reloads the contest log with true; the mode events use false.
  connect(m_logging.get(), &LoggingControl::contestLogBookChanged, contest,
          [contest] { contest->refreshContestLog(true); });
  connect(m_logging.get(), &LoggingControl::contestContactLogged, contest,
          &ContestSession::updateContestScore);
  m_logging->start();
}

LogBook MainWindow::paneLogBook() const
{
  // Before LoggingControl exists this returns an empty LogBook.
  return m_logging ? m_logging->paneLogBook() : LogBook {};
}

void MainWindow::countQSOs()
{
  if (m_logging) {
    m_logging->countQSOs();
  }
}

void MainWindow::initLogIfNeeded()
{
  if (m_logging) {
    m_logging->initLogIfNeeded();
  }
}

QsoHistory *MainWindow::roadHistory() const
{
  // Null until the decoder session exists.
  return m_decoderSession ? m_decoderSession->roadHistory() : nullptr;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The contest session log: which session's file is open, its log book and
// the score label in the status bar.
#include "mainwindow/logging/contest_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include "contest/contest_score.h"
#include "contest/contest_session.h"
#include "core/kovadatetime.h"
#include "core/kovamessagebox.h"
#include "core/radio.h"
#include "logbook/exportcabrillo.h"
#include "logbook/logqso.h"
#include "mainwindow/cycle/all_txt.h"
#include "mainwindow/logging/log_upkeep.h"
#include "mainwindow/logging/logging_control.h"
#include "mainwindow/look/window_look.h"
#include "mainwindow/station/station_state.h"
#include "settings/configuration.h"

namespace
{
  // Settings key under which the last chosen session file of one contest slug is kept, so each
  // contest remembers its own session separately.
  QString sessionKey(QString const &slug)
  {
    return QStringLiteral("Common/ZOVI_vozazed/ContestLogs/") + slug;
  }

  // Builds the filter the contest log book is read with. Own call and grid filter only while their
  // notification options are on; otherwise they stay empty, which switches that filter off.
  // translateNames keeps its default of false.
  LogUpkeep::Filter contestFilter(Configuration const &config)
  {
    LogUpkeep::Filter filter;
    filter.ownCall = config.callNotif() ? config.my_callsign() : QString {};
    filter.ownGrid = config.gridNotif() ? config.my_grid() : QString {};
    filter.since = config.timeFrom();
    return filter;
  }
}

// Parented to the window, so it is destroyed with it. Pointers that may be null (score label,
// settings, log dialog) are checked before each use.
ContestSession::ContestSession(QWidget &window, QLabel *scoreLabel, QSettings *settings,
                               Configuration &config, KOVADateTime &clock, StationState &state,
                               LogUpkeep &upkeep, LogQSO *logDialog, AllTxtLines &allTxt,
                               LoggingControl &logging, WindowLook &look)
  : QObject {&window}
  , m_window {&window}
  , m_scoreLabel {scoreLabel}
  , m_settings {settings}
  , m_config {&config}
  , m_clock {&clock}
  , m_state {state}
  , m_logUpkeep {&upkeep}
  , m_logDlg {logDialog}
  , m_allTxt {allTxt}
  , m_logging {logging}
  , m_look {look}
{
  // A re-read log book may bring country data read anew, in the same place.
  connect(&upkeep, &LogUpkeep::logBookReread, this, [this] { m_score.forget(); });
}

// A new session is chosen only when the contest slug changed or no log is open yet; otherwise the
// open log is passed on again and force alone decides whether it is re-read. The very first call
// passes atStart true, because m_contestSessionChosen is still false.
void ContestSession::refreshContestLog(bool force)
{
  const QString slug = contest_rules::contest_log_slug(m_config->special_op_id());
  QString log = m_contestSessionLog;
  if (slug != m_contestSessionSlug || m_contestSessionLog.isEmpty()) {
    // Bumped before closing the open question: done(0) emits finished at once, and its handler
    // must already see a newer generation so that it returns without acting. A deferred question
    // from the old choice is retired the same way.
    ++m_contestSessionGeneration;
    if (m_contestQuestion) {
      m_contestQuestion->done(0);
    }
    // With no contest chosen the slug is empty, and no file is chosen or read.
    log = slug.isEmpty() ? QString {} : chooseContestSession(slug, !m_contestSessionChosen);
  }
  m_contestSessionSlug = slug;
  m_contestSessionChosen = true;
  openContestLog(log, force);
}

// Counts records in every session file of this contest and lets contest_session::decide pick a
// file from today's UTC date, the last saved choice and those counts. The decided file is returned
// at once. A question or read warning, if any, comes later and can only switch to the alternative.
QString ContestSession::chooseContestSession(QString const &slug, bool atStart)
{
  const QString key = sessionKey(slug);
  const QDir &dataDir = m_logUpkeep->dataDir();
  QMap<QString, int> logs;
  QStringList trouble;
  // Unsorted is enough here, because the QMap keeps the names sorted anyway.
  const auto names = dataDir.entryList(
      {contest_session::prefix(slug) + QLatin1Char('*') + contest_session::suffix()}, QDir::Files,
      QDir::Unsorted);
  for (auto const &name : names) {
    QFile file {dataDir.absoluteFilePath(name)};
    // An unreadable file stays a candidate with the count -1, which the question shows as "?", and
    // its error joins the warning text.
    if (!file.open(QIODevice::ReadOnly)) {
      logs.insert(name, -1);
      trouble << QCoreApplication::translate("MainWindow", "Cannot read \"%1\": %2")
                     .arg(name, file.errorString());
      continue;
    }
    // Records are counted by their end tags, in any letter case. For example, 3 "<EOR>" and 2
    // "<eor>" give 5.
    logs.insert(name, static_cast<int>(file.readAll().toLower().count("<eor>")));
  }
  const QDate today = m_clock->currentDateTimeUtc2().date();
  // Without a settings object there is no last choice, and an empty text goes to decide().
  const QString last = m_settings ? m_settings->value(key).toString() : QString {};
  const auto decision = contest_session::decide(slug, today, last, logs, atStart);
  const bool asks = decision.action == contest_session::Decision::ask;
  if (asks || !trouble.isEmpty()) {
    const int generation = m_contestSessionGeneration;
    // The value is 0 when the decided file is not among the files found, for example a new
    // session's file name.
    const int count = logs.value(decision.file, 0);
    // The caller (start-up, the settings) finishes first; the question then
    // comes as a window-modal box, never from inside a timer's call stack.
    QTimer::singleShot(0, this, [=]() {
      if (generation != m_contestSessionGeneration) {
        return;
      }
      if (!trouble.isEmpty()) {
        auto *box = new KOVAMessageBox {m_window};
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setIcon(QMessageBox::Warning);
        box->setWindowTitle(QCoreApplication::translate("MainWindow", "Contest log"));
        box->setText(trouble.join(QLatin1Char('\n')));
        box->setStandardButtons(QMessageBox::Ok);
        box->open();
      }
      if (asks) {
        askContestSession(key, slug, decision.file, decision.alternative, count,
                          decision.prefer_new, generation);
      }
    });
  }
  // Stored before any answer. "Start a new log" then overwrites it with the alternative.
  if (m_settings) {
    m_settings->setValue(key, decision.file);
  }
  if (m_config->write_decoded_debug()) {
    m_allTxt.writeToALLTXT(QStringLiteral("Contest log session: ") + decision.file);
  }
  return decision.file;
}

// The date the log began is parsed from the file name; if parsing fails, the invalid QDate prints
// as an empty text. Escape counts as continuing, so closing the box keeps the current log. Only
// the "Start a new log" button switches to the alternative, which is then opened by force.
void ContestSession::askContestSession(QString const &key, QString const &slug, QString const &file,
                                       QString const &alternative, int count, bool preferNew,
                                       int generation)
{
  QDate begun;
  contest_session::parse(file, slug, &begun, nullptr);
  auto *box = new QMessageBox {m_window};
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setIcon(QMessageBox::Question);
  box->setWindowTitle(QCoreApplication::translate("MainWindow", "Contest log"));
  box->setText(QCoreApplication::translate(
                   "MainWindow",
                   "Log begun %1: %2\nQSOs in it: %3\n\nContinue this log, or start a new one?")
                   .arg(begun.toString(QStringLiteral("yyyy-MM-dd")), file,
                        count < 0 ? QStringLiteral("?") : QString::number(count)));
  auto *keep = box->addButton(QCoreApplication::translate("MainWindow", "Continue this log"),
                              QMessageBox::AcceptRole);
  auto *fresh = box->addButton(QCoreApplication::translate("MainWindow", "Start a new log"),
                               QMessageBox::RejectRole);
  box->setDefaultButton(preferNew ? fresh : keep);
  box->setEscapeButton(keep);
  // The QPointer turns null once the box deletes itself on close, which lets refreshContestLog
  // close a still-open question.
  m_contestQuestion = box;
  connect(box, &QMessageBox::finished, this, [=]() {
    // Ignored when a newer choice was made meanwhile, or when any button other than "Start a new
    // log" ended the box.
    if (generation != m_contestSessionGeneration || box->clickedButton() != fresh) {
      return;
    }
    if (m_settings) {
      m_settings->setValue(key, alternative);
    }
    if (m_config->write_decoded_debug()) {
      m_allTxt.writeToALLTXT(QStringLiteral("Contest log session: ") + alternative);
    }
    openContestLog(alternative, true);
  });
  box->open();
}

// The name always reaches the logging dialog and an open Cabrillo window. The log book is read
// anew only when the name changed or force is set, and never for an empty name. The score is
// recomputed in every case.
void ContestSession::openContestLog(QString const &file, bool force)
{
  if (m_logDlg) {
    m_logDlg->setContestLogName(file);
  }
  if (m_cabrillo)
    m_cabrillo->setRunningLog(file);
  // Compared before m_contestSessionLog is overwritten; afterwards they would always be equal.
  const bool changed = file != m_contestSessionLog;
  m_contestSessionLog = file;
  if ((changed || force) && !file.isEmpty()) {
    m_logUpkeep->openContestLog(file, contestFilter(*m_config));
    if (m_config->write_decoded_debug()) {
      m_allTxt.writeToALLTXT(QStringLiteral("Contest log: ") + file);
    }
  }
  updateContestScore();
}

// Does nothing without a score label. The status field is shown only while contest rules are
// active. The score comes from m_score, which the constructor's connection forgets whenever the
// log book is re-read.
void ContestSession::updateContestScore()
{
  QLabel *const scoreLabel = m_scoreLabel;
  if (!scoreLabel) {
    return;
  }
  const auto rules = m_config->contest();
  m_look.showStatusField(scoreLabel, rules.active);
  if (!m_state.mode().startsWith(QLatin1String("WSPR")))
    m_logging.countQSOs();
  if (!rules.active) {
    scoreLabel->clear();
    return;
  }
  scoreLabel->setStyleSheet(
      QStringLiteral("QLabel{background: %1}")
          .arg(Radio::convert_dark(QStringLiteral("#99ff99"), m_state.darkStyle())));
  // The score dereferences the contest log book's country data, so it must be set by the time a
  // contest is active.
  const LogBook &book = m_logUpkeep->contestLogBook();
  const auto score =
      m_score.score(rules, m_config->special_op_id(), book.contestQsos(), *book.countryData(),
                    m_config->my_callsign(), m_config->my_grid());
  scoreLabel->setText(contest_score::text(score));
  scoreLabel->setToolTip(
      score.multiplied
          ? QCoreApplication::translate("MainWindow", "Contest multipliers x QSO points = score")
          : QCoreApplication::translate("MainWindow", "Sum of the QSO points = score"));
}

// The window is made once, with the session log open at that moment. Closing it deletes it
// (WA_DeleteOnClose) and nulls the QPointer, so the next call builds a fresh one. Until then,
// openContestLog keeps its running log in step.
void ContestSession::exportCabrillo()
{
  if (!m_cabrillo) {
    m_cabrillo = new ExportCabrillo {m_settings, m_config, m_logUpkeep->mainLogBook().countryData(),
                                     m_contestSessionLog, m_window};
    m_cabrillo->setAttribute(Qt::WA_DeleteOnClose);
  }
  m_cabrillo->show();
  m_cabrillo->raise();
  m_cabrillo->activateWindow();
}

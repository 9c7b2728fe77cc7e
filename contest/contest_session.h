// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CONTEST_CONTEST_SESSION_H
#define KOVA_CONTEST_CONTEST_SESSION_H

#include <QDate>
#include <QMap>
#include <QString>

// Names of the per-session contest logs ("vuvid_<slug>-2025-09-27-2_log.adi")
// and the rule that picks the session to use when a contest is selected.
// Pure logic: listing and counting the files, asking the operator and
// remembering the choice are the window's business.
namespace contest_session
{
  struct Decision
  {
    enum Action
    {
      continue_log = 0,
      new_log = 1,
      ask = 2
    };
    int action {new_log};
    QString file;         // continued (continue_log, ask) or started (new_log)
    QString alternative;  // for ask: the new log offered instead
    bool prefer_new {false};
  };

  QString prefix(QString const &slug);
  QString suffix();
  // The text between prefix and suffix of a log of this contest (a year, a
  // month or a dated session), empty when the name is not one.
  QString period_of(QString const &name, QString const &slug);
  // True with the session's date and sequence number for a dated session
  // log of this contest.
  bool parse(QString const &name, QString const &slug, QDate *date, int *sequence);
  QString file_name(QString const &slug, QDate const &date, int sequence);
  // `logs` maps each log file of the contest to its QSO count (-1 when it
  // could not be read); `at_start` is the first choice of the run.
  Decision decide(QString const &slug, QDate const &today, QString const &last,
                  QMap<QString, int> const &logs, bool at_start);
}

#endif

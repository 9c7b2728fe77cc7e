// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CONTEST_CONTEST_REPORT_H
#define KOVA_CONTEST_CONTEST_REPORT_H

#include <QHash>
#include <QString>
#include <QStringList>

// Stations that answer a grid-exchange contest call with a signal report:
// recognising their messages in a decoded line, and the stations skipped
// for five minutes after one. Pure functions over texts and the skip list.

// Base calls with the program-clock time (ms) of their latest report
// message; an entry is active for 300,000 ms.
class ContestIgnore
{
public:
  static constexpr qint64 active_ms = 300000;

  void enter(QString const &baseCall, qint64 nowMs) { m_entries.insert(baseCall, nowMs); }
  void remove(QString const &baseCall) { m_entries.remove(baseCall); }
  void clear() { m_entries.clear(); }
  bool active(QString const &baseCall, qint64 nowMs) const;
  void prune(qint64 nowMs);
  QStringList calls(qint64 nowMs) const;

private:
  QHash<QString, qint64> m_entries;
};

// The message part of a decoded line (its leading columns removed).
QString contest_message_text(QString const &line);
QStringList contest_message_tokens(QString const &line);
// 3 or 4 words, not a CQ, QRZ or DE, ending in a signal report.
bool contest_report_message(QString const &line);
// The sender of a 3-word report message addressed to the own base call,
// else empty.
QString contest_report_to_me(QString const &line, QString const &myBaseCall);

namespace contest_report
{
  struct AbortPlan
  {
    QString call;
    bool drop {false};
    QString clear_reason;
    QString notice;
  };

  bool working(QString const &dxCall, QString const &sender);
  QString goes_on_notice(QString const &sender, QString const &grid);
  AbortPlan abort_plan(QString const &sender, QString const &dxCall, ContestIgnore &skip,
                       qint64 nowMs);
}

#endif

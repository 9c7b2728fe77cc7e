// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/contest_session.h"

#include <algorithm>
#include <cstdlib>

#include <QRegularExpression>

namespace
{
  // The distance counts either way from today, so a session 6 days ago or ahead is recent and one
  // 7 days away is not.
  constexpr qint64 recent_days = 6;

  struct Session
  {
    QString name;
    QDate date;
    int sequence {0};
  };

  // Sessions are ordered by date, then by sequence. Equal date and sequence are not later either
  // way.
  bool later(Session const &a, Session const &b)
  {
    return a.date > b.date || (a.date == b.date && a.sequence > b.sequence);
  }
}

namespace contest_session
{
  QString prefix(QString const &slug)
  {
    return QStringLiteral("vuvid_") + slug + QLatin1Char('-');
  }

  QString suffix()
  {
    return QStringLiteral("_log.adi");
  }

  QString period_of(QString const &name, QString const &slug)
  {
    // Accepts "2025", "2025-09", "2025-09-27" or "2025-09-27-2". A sequence must be 2 or more with
    // no leading zero, so "-1" and "-01" are rejected and sequence one exists only as the bare
    // date.
    static QRegularExpression const period {
        QStringLiteral(R"(^(\d{4})(-(0[1-9]|1[0-2])(-(\d{2})(-([2-9]|[1-9]\d+))?)?)?$)")};
    auto const head = prefix(slug);
    auto const tail = suffix();
    // The length check keeps prefix and suffix from overlapping before the middle is cut out.
    if (name.size() < head.size() + tail.size() || !name.startsWith(head) || !name.endsWith(tail)) {
      return {};
    }
    auto const text = name.mid(head.size(), name.size() - head.size() - tail.size());
    auto const match = period.match(text);
    if (!match.hasMatch()) {
      return {};
    }
    // A day is checked as a real date only when one is present, so "2025-02-30" is rejected.
    if (!match.captured(5).isEmpty() &&
        !QDate {match.captured(1).toInt(), match.captured(3).toInt(), match.captured(5).toInt()}
             .isValid()) {
      return {};
    }
    return text;
  }

  bool parse(QString const &name, QString const &slug, QDate *date, int *sequence)
  {
    auto const period = period_of(name, slug);
    // Fewer than 10 characters is a year or month log, not a dated session.
    if (period.size() < 10) {
      return false;
    }
    QDate const day {period.mid(0, 4).toInt(), period.mid(5, 2).toInt(), period.mid(8, 2).toInt()};
    if (date) {
      *date = day;
    }
    // A bare date is sequence 1; otherwise the number after the fourth dash is read, so
    // "2025-09-27-2" gives 2.
    if (sequence) {
      *sequence = period.size() == 10 ? 1 : period.mid(11).toInt();
    }
    return day.isValid();
  }

  // Sequence 1 or less gets no suffix, matching what parse() reads back.
  QString file_name(QString const &slug, QDate const &date, int sequence)
  {
    auto name = prefix(slug) + QStringLiteral("%1-%2-%3")
                                   .arg(date.year(), 4, 10, QLatin1Char('0'))
                                   .arg(date.month(), 2, 10, QLatin1Char('0'))
                                   .arg(date.day(), 2, 10, QLatin1Char('0'));
    if (sequence > 1) {
      name += QLatin1Char('-') + QString::number(sequence);
    }
    return name + suffix();
  }

  Decision decide(QString const &slug, QDate const &today, QString const &last,
                  QMap<QString, int> const &logs, bool at_start)
  {
    auto session = [&](QString const &name, Session *out) {
      out->name = name;
      return parse(name, slug, &out->date, &out->sequence);
    };
    auto recent = [&](QDate const &date) { return std::llabs(date.daysTo(today)) <= recent_days; };

    // The new name takes the highest sequence dated today, counting last even if logs lacks it,
    // plus one: with -1 and -2 today it is -3.
    int highestToday = 0;
    QStringList names = logs.keys();
    names << last;
    for (auto const &name : names) {
      Session s;
      if (session(name, &s) && s.date == today) {
        highestToday = std::max(highestToday, s.sequence);
      }
    }
    auto const fresh = file_name(slug, today, highestToday + 1);

    Session lastSession;
    const bool lastParses = session(last, &lastSession);
    const int lastCount = logs.value(last, 0);
    // At start a recent last is continued whatever its count. An old one holding QSOs, or
    // unreadable (-1), is offered against a new log with prefer_new set. An old empty one is
    // replaced.
    if (at_start && lastParses) {
      if (recent(lastSession.date)) {
        return {Decision::continue_log, last, {}, false};
      }
      if (lastCount != 0) {
        return {Decision::ask, last, fresh, true};
      }
      return {Decision::new_log, fresh, {}, false};
    }

    Session best;
    bool haveBest = false;
    // best is the latest dated log with a nonzero count, so unreadable logs (-1) take part.
    for (auto it = logs.cbegin(); it != logs.cend(); ++it) {
      Session s;
      if (it.value() != 0 && session(it.key(), &s) && (!haveBest || later(s, best))) {
        best = s;
        haveBest = true;
      }
    }
    // An empty recent last is continued when it is newer than every used log or the newest used
    // log is old. With no used log, or an old one, a new log starts; otherwise the operator
    // chooses.
    const bool lastIdle = lastParses && recent(lastSession.date) && lastCount == 0;
    const bool lastNewest = !haveBest || (lastParses && later(lastSession, best));
    const bool bestOld = haveBest && !recent(best.date);
    if (lastIdle && (lastNewest || bestOld)) {
      return {Decision::continue_log, last, {}, false};
    }
    if (!haveBest || bestOld) {
      return {Decision::new_log, fresh, {}, false};
    }
    return {Decision::ask, best.name, fresh, false};
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/contest_report.h"

#include <QRegularExpression>

#include "core/radio.h"

bool ContestIgnore::active(QString const &baseCall, qint64 nowMs) const
{
  auto const it = m_entries.constFind(baseCall);
  // An entry is active for strictly less than active_ms after its time: entered at 1,000, it is
  // active at 300,999 and not at 301,000. A time earlier than the entry gives a negative age,
  // which counts as active.
  return it != m_entries.constEnd() && nowMs - *it < active_ms;
}

void ContestIgnore::prune(qint64 nowMs)
{
  // erase returns the following iterator, so the loop steps forward itself only past kept entries;
  // it drops exactly the entries active() would call inactive.
  for (auto it = m_entries.begin(); it != m_entries.end();)
    it = nowMs - *it >= active_ms ? m_entries.erase(it) : std::next(it);
}

QStringList ContestIgnore::calls(qint64 nowMs) const
{
  QStringList out;
  for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
    if (nowMs - *it < active_ms)
      out << it.key();
  return out;
}

QString contest_message_text(QString const &line)
{
  // Leading columns: an optional 8-digit date with underscore, a 6-digit time with optional
  // fraction, the signed SNR, the time offset, the frequency and a one-character mode mark, then
  // blanks. "120000 -12  0.2 1500 ~  CQ K1ABC FN42" leaves "CQ K1ABC FN42".
  static QRegularExpression const columns {QStringLiteral(
      R"(^\s*(?:\d{8}_)?\d{6}(?:\.\d+)?\s+[-+]?\d+\s+[-+]?\d*\.?\d+\s+\d+\s+\S\s+)")};
  auto const match = columns.match(line);
  if (match.hasMatch())
    return line.mid(match.capturedEnd());
  // For lines the pattern misses, everything after the first " ~ " is taken, or the whole line
  // when there is none.
  int const tilde = line.indexOf(QLatin1String(" ~ "));
  return tilde >= 0 ? line.mid(tilde + 3) : line;
}

QStringList contest_message_tokens(QString const &line)
{
  QStringList out;
  for (QString const &word :
       contest_message_text(line).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // Words made only of punctuation are dropped, so they neither count toward the word total nor
    // become the last word.
    for (QChar const c : word) {
      if (c.isLetterOrNumber()) {
        out << word;
        break;
      }
    }
  }
  return out;
}

bool contest_report_message(QString const &line)
{
  // The last word must be exactly a sign and two digits, with an optional leading R: "-07" and
  // "R+12" match, "-7" and "RR73" do not.
  static QRegularExpression const report {QStringLiteral(R"(^R?[-+]\d\d$)")};
  QStringList const words = contest_message_tokens(line);
  if (words.size() < 3 || words.size() > 4)
    return false;
  QString const &first = words.first();
  if (first == QLatin1String("CQ") || first == QLatin1String("QRZ") || first == QLatin1String("DE"))
    return false;
  return report.match(words.last()).hasMatch();
}

QString contest_report_to_me(QString const &line, QString const &myBaseCall)
{
  if (myBaseCall.size() < 3 || !contest_report_message(line))
    return {};
  QStringList const words = contest_message_tokens(line);
  if (words.size() != 3)
    return {};
  QString first = words.at(0);
  // Angle brackets are stripped, and each slash-separated part is compared without regard to case,
  // so "<k1abc/P>" matches base call "K1ABC".
  first.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
  for (QString const &part : first.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part.compare(myBaseCall, Qt::CaseInsensitive) == 0) {
      QString sender = words.at(1);
      return sender.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    }
  }
  return {};
}

bool contest_report::working(QString const &dxCall, QString const &sender)
{
  if (dxCall.isEmpty())
    return false;
  // Both calls go through Radio::base_callsign before comparing; an empty dxCall never matches.
  return Radio::base_callsign(dxCall) == Radio::base_callsign(sender);
}

QString contest_report::goes_on_notice(QString const &sender, QString const &grid)
{
  return sender + QStringLiteral(" answers with reports, not the grid exchange - his grid ") +
         grid.left(4) + QStringLiteral(" is already known, so the QSO goes on");
}

contest_report::AbortPlan contest_report::abort_plan(QString const &sender, QString const &dxCall,
                                                     ContestIgnore &skip, qint64 nowMs)
{
  AbortPlan plan;
  plan.call = Radio::base_callsign(sender);
  // An empty base call returns a default plan: nothing entered in the skip list, no drop and no
  // texts.
  if (plan.call.isEmpty())
    return {};
  // Read before enter() refreshes the time, so the notice is set only when the call was not
  // already skipped; a repeat within five minutes just extends the skip quietly.
  bool const recent = skip.active(plan.call, nowMs);
  // Every report message restarts the five minutes.
  skip.enter(plan.call, nowMs);
  // Pruning after enter() cannot remove this call, whose age is now zero.
  skip.prune(nowMs);
  plan.drop = working(dxCall, sender);
  if (plan.drop)
    plan.clear_reason = QStringLiteral(" cleared, ") + sender +
                        QStringLiteral(" answers with a signal report - not a contest station");
  if (!recent)
    plan.notice =
        plan.drop
            ? sender + QStringLiteral(" answered with a report - not the contest exchange, QSO "
                                      "dropped, skipped 5 min")
            : sender + QStringLiteral(" is sending reports, not the grid exchange - skipped 5 min");
  return plan;
}

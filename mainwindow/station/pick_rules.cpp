// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/pick_rules.h"

#include <QRegularExpression>

#include "contest/contest_report.h"
#include "core/radio.h"

namespace
{
  // True for the bare base call or for it with a slash part before or after. With base "X", that
  // is "X", "X/P" and "P/X".
  bool addressed(QString const &word, QString const &baseCall)
  {
    return word == baseCall || word.startsWith(baseCall + QLatin1Char('/')) ||
           word.endsWith(QLatin1Char('/') + baseCall);
  }

  // The wanted-calls field never grows past this many entries.
  constexpr int wanted_limit = 20;
}

namespace pick_step
{
  // After time, SNR, DT, frequency and mode marker, index 5 is the message's first word and 6 its
  // second, so seven words is a two-word message.
  bool takes_line(bool deIsCall, QStringList const &words, QString const &baseCall)
  {
    if (deIsCall)
      return true;
    // A bare "<own call> 73" from a station whose call did not decode.
    if (words.size() != 7 || baseCall.isEmpty() || !addressed(words.at(5), baseCall))
      return false;
    // Accepted only when the second message word is exactly 73.
    return words.at(6) == QLatin1String("73");
  }

  int kind_of(QString const &text, QString const &baseCall, QString const &call,
              QStringList const &words)
  {
    // The own call must have a blank or slash on both sides, so a call at the very start or end of
    // text does not count.
    if (!baseCall.isEmpty() && (text.contains(QLatin1Char(' ') + baseCall + QLatin1Char(' ')) ||
                                text.contains(QLatin1Char('/') + baseCall + QLatin1Char(' ')) ||
                                text.contains(QLatin1Char(' ') + baseCall + QLatin1Char('/'))))
      return ToMe;
    // For a "DE" call, a line without 73 as the third message word counts as to me. Exactly three
    // message words ending in 73 is Bare73, and more is Other.
    if (call == QLatin1String("DE")) {
      if (words.size() < 8 || words.at(7) != QLatin1String("73"))
        return ToMe;
      if (words.size() == 8)
        return Bare73;
      return Other;
    }
    return Other;
  }

  int tx_to_me(QStringList const &words, bool gridExchange, bool gridOk)
  {
    // A two-word message ending in 73 answers with message 5.
    if (words.size() == 7 && words.at(6) == QLatin1String("73"))
      return 5;
    bool const third = words.size() >= 8;
    // The third message word decides. For example, with gridOk false, "R-07" gives 4 and "RR73"
    // gives 5.
    return reply_tx_to_me(gridExchange, third, third ? words.at(7) : QString {}, gridOk);
  }

  QString picked_line(QString const &messages, int position)
  {
    // position is clamped into the text, so an out-of-range click picks the first or last line.
    int const end = qBound(0, position, int(messages.size()));
    // Searching back from end - 1 finds the newline before the line. A click just after a newline
    // starts the line there.
    int const start = end > 0 ? messages.lastIndexOf(QLatin1Char('\n'), end - 1) + 1 : 0;
    int lineEnd = messages.indexOf(QLatin1Char('\n'), end);
    if (lineEnd < 0)
      lineEnd = messages.size();
    QString line = messages.mid(start, lineEnd - start);
    // Carriage returns and Unicode line and paragraph separators each become three blanks, so the
    // line holds no break.
    line.replace(QLatin1Char('\r'), QLatin1String("   "));
    line.replace(QChar::ParagraphSeparator, QLatin1String("   "));
    line.replace(QChar::LineSeparator, QLatin1String("   "));
    return line;
  }

  QString window_line(QString const &line, bool secondsInTime)
  {
    if (secondsInTime)
      return line.left(50);
    // Without seconds, the first 40 characters are kept, then five blanks, then only the character
    // at index 40.
    return line.left(40) + QLatin1String("     ") + line.mid(40, 1);
  }

  bool is_tx_line(QString const &line, bool secondsInTime)
  {
    // "Tx" follows the time: at index 8 with hhmmss and at 6 with hhmm.
    return line.mid(secondsInTime ? 8 : 6, 2) == QLatin1String("Tx");
  }

  bool odd_period(int secondsOfDay, double periodSeconds)
  {
    auto const periodMs = static_cast<qint64>(qRound64(periodSeconds * 1000.0));
    if (periodMs <= 0 || secondsOfDay < 0)
      return false;
    // Counts periods up to the end of that second. With a 15 s period, second 15 gives 15999 /
    // 15000 = 1, odd, and second 14 gives 0, even.
    return ((qint64 {secondsOfDay} * 1000 + 999) / periodMs) % 2 == 1;
  }

  QStringList pick_words(QString const &decoded)
  {
    // A CQ followed by one or two letters or three digits becomes one word; for example, " CQ DX "
    // turns into " CQ_DX ". Only the first 47 characters are read.
    static QRegularExpression const directed {QStringLiteral(" CQ ([A-Z]{1,2}|[0-9]{3,3}) ")};
    QString text = decoded.left(47);
    text.replace(directed, QStringLiteral(" CQ_\\1 "));
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }

  QString wanted_calls_with(QString const &field, QString const &entry)
  {
    if (entry.isEmpty())
      return field;
    if (field.isEmpty())
      return entry;
    // A field already holding 20 or more entries comes back unchanged, and the entry is dropped.
    if (field.split(QLatin1Char(','), Qt::SkipEmptyParts).size() >= wanted_limit)
      return field;
    QString const comma {QLatin1Char(',')};
    // Only whole entries of the comma list match. "AB" is still added beside "ABC".
    if (field == entry || field.startsWith(entry + comma) || field.endsWith(comma + entry) ||
        field.contains(comma + entry + comma))
      return field;
    return field + comma + entry;
  }

  bool contest_report_picked(QString const &line, QString const &mode)
  {
    // The message starts at index 23 for FT modes and 21 otherwise, 26 characters long. A line too
    // short for it is never a report.
    QString const message = line.mid(mode.startsWith(QLatin1String("FT")) ? 23 : 21, 26);
    return !message.isEmpty() && contest_report_message(message);
  }

  bool switches_period(bool isTx, bool txFirst, bool oddLine, bool superFoxHound, bool forcing)
  {
    // Switches only for a received line from the other period; a SuperFox Hound switches only when
    // forcing.
    return !isTx && txFirst != oddLine && (!superFoxHound || forcing);
  }

  std::optional<QString> tx_submode(QString const &mode, bool transmitting, bool isJT9, bool isJT65,
                                    QString const &modeTx)
  {
    QString const jt9 {QStringLiteral("JT9")};
    QString const jt65 {QStringLiteral("JT65")};
    // In the dual mode while not transmitting, the line's submode wins. Otherwise a line of the
    // submode not in modeTx gives no value, and any other line keeps modeTx.
    if (mode == QLatin1String("JT9+JT65") && !transmitting)
      return isJT9 ? jt9 : isJT65 ? jt65 : modeTx;
    if ((isJT9 && modeTx != jt9) || (isJT65 && modeTx != jt65))
      return std::nullopt;
    return modeTx;
  }

  bool moves_tx_frequency(bool submodeChanged, bool ctrl, bool txLock, bool superFoxHound)
  {
    // A changed submode or Ctrl always moves it; Tx lock does so only outside SuperFox Hound.
    return submodeChanged || ctrl || (txLock && !superFoxHound);
  }

  bool new_partner(QString const &deCall, QString const &dxCall)
  {
    QString const deBase = Radio::base_callsign(deCall);
    // False only when deCall equals its own base call and that base matches dxCall's. A deCall
    // that differs from its base call always counts as new.
    return !(deBase == Radio::base_callsign(dxCall) && deBase == deCall);
  }

  int answer_message(int kind, bool fromPartner, int toMe, bool skipTx1, bool hound)
  {
    // A bare 73 from the current partner gives message 5; from anyone else it falls through to 1
    // or 2.
    if (kind == Bare73 && fromPartner)
      return 5;
    if (kind == ToMe)
      return toMe;
    // Skipping Tx1 starts at message 2, except for a Hound.
    return skipTx1 && !hound ? 2 : 1;
  }

  bool filter_on_pick(int qsoStep, bool autoFilter, bool autoSeq, bool filterOn)
  {
    // Only the first two QSO steps turn the filter on, with both auto settings on and the filter
    // still off.
    return (qsoStep == 1 || qsoStep == 2) && autoFilter && autoSeq && !filterOn;
  }

  Keying keying_after_pick(bool autoTx, bool alt, bool txEnabled)
  {
    // Alt halts when transmitting is enabled and never enables it.
    if (alt)
      return txEnabled ? Keying::halt : Keying::keep;
    return autoTx && !txEnabled ? Keying::enable : Keying::keep;
  }

  bool reply_accepted(int filter, QString const &message)
  {
    static QRegularExpression const cq {QStringLiteral("^(CQ |CQDX |QRZ)")};
    // Filter 1 wants CQ, CQDX or QRZ at the start. Filter 2 also takes " 73" or " RR73" after any
    // text, which is unanchored, so it matches anywhere in the message.
    static QRegularExpression const cq73 {QStringLiteral("^(CQ |CQDX |QRZ)|(.+ 73|.+ RR73)")};
    switch (filter) {
    case 1:
      return cq.match(message).hasMatch();
    case 2:
      return cq73.match(message).hasMatch();
    default:
      return true;
    }
  }

  QString reply_line(QTime const &time, int snr, float dt, quint32 df, QString const &mode,
                     QString const &message, bool minusZero, bool wideGap)
  {
    // Modes whose marker is listed show hhmmss; for example, "~" does, while "#" shows hhmm.
    static QStringList const seconds {QStringLiteral("~"), QStringLiteral(":"), QStringLiteral(";"),
                                      QStringLiteral("&")};
    QString const clock =
        time.toString(seconds.contains(mode) ? QStringLiteral("hhmmss") : QStringLiteral("hhmm"));
    // minusZero puts a '-' before the formatted DT, so 0.0 shows "-0.0"; the field stays
    // right-justified to 4.
    QString const offset = minusZero
                               ? (QLatin1Char('-') + QString::number(dt, 'f', 1)).rightJustified(4)
                               : QString::number(dt, 'f', 1).rightJustified(4);
    // For example, 123015, -7, 0.3, 1234 and "~" give "123015  -7  0.3 1234 ~ " before the
    // message. wideGap adds a second blank before the message.
    return (wideGap ? QStringLiteral("%1 %2 %3 %4 %5  %6") : QStringLiteral("%1 %2 %3 %4 %5 %6"))
        .arg(clock, QString::number(snr).rightJustified(3), offset,
             QString::number(df).rightJustified(4), mode, message);
  }
}

int reply_tx_to_me(bool gridExchange, bool haveThird, QString const &third, bool gridOk)
{
  // Without a third word the answer is message 2.
  if (!haveThird)
    return 2;
  // A valid grid answers with 3 in a grid exchange, else with 2.
  if (gridOk)
    return gridExchange ? 3 : 2;
  bool number = false;
  int const value = third.toInt(&number);
  // RRR, RR73 or the number 73 give 5. Any other word starting with R gives 4, and the rest give
  // 3; for example, "R-07" gives 4 and "-07" gives 3.
  if (third.startsWith(QLatin1String("RRR")) || third.startsWith(QLatin1String("RR73")) ||
      (number && value == 73))
    return 5;
  if (third.startsWith(QLatin1Char('R')))
    return 4;
  return 3;
}

AnswerCaller answer_caller(bool gridExchange, QString const &tx2Text, QString const &tx3Text)
{
  // A grid exchange sends Tx3 unchanged, at step 3.
  if (gridExchange)
    return {tx3Text, 3};
  int at = tx3Text.indexOf(QLatin1String(" R-"));
  if (at < 0)
    at = tx3Text.indexOf(QLatin1String(" R+"));
  // Drops the R and keeps the three characters after it. For example, "A B R-07" becomes "A B
  // -07", taken as step 2.
  if (at >= 0)
    return {tx3Text.left(at + 1) + tx3Text.mid(at + 2, 3), 2};
  // With no R report in Tx3, Tx2 is used.
  return {tx2Text, 2};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/decodedtext.h"

#include <cmath>
#include <string>

#include <QHash>

#include "core/textrules.h"
#include "lib/ft8v2/packjt77.h"

namespace
{
  // Shared by every line; compiled once. "..." in the first word is a plain
  // three-character wildcard, as the decoder's hashed-call placeholder may be
  // followed by anything.
  QRegularExpression const &messageWords()
  {
    // Example: "CQ DX K1ABC FN42" gives word1 "CQ DX", word2 "K1ABC", word3 "FN42". For "CQ TEST
    // K1ABC FN42" the qualifier branch fails because "TE" is followed by 'S', not a blank, so
    // word1 is "CQ" and word2 is "TEST". word4 accepts only a grid or OOO.
    static QRegularExpression const pattern {QStringLiteral(
        R"(^(?:(?<word1>(?:CQ|DE|QRZ)(?:\s?DX|\s(?:[A-Z]{1,2}|\d{3}))|...|[A-Z0-9/]+)\s))"
        R"((?:(?<word2>[A-Z0-9/]+)(?:\s(?<word3>[-+A-Z0-9/]+)(?:\s(?<word4>(?:OOO|(?!RR73)[A-R]{2}[0-9]{2})))?)?)?)")};
    return pattern;
  }

  QRegularExpression const &gridPattern()
  {
    // Letters may be either case, so "fn42" counts as a grid; RR73 is excluded although it has the
    // same shape.
    static QRegularExpression const pattern {
        QStringLiteral("^(?![Rr]{2}73)[A-Ra-r]{2,2}[0-9]{2,2}$")};
    return pattern;
  }

  QRegularExpression const &callPattern()
  {
    // Unanchored, because callers test with contains(); any call-shaped run inside a word is
    // enough.
    static QRegularExpression const pattern {
        QStringLiteral("[2-9]{0,1}[A-Z]{1,2}[0-9]{1,4}[A-Z]{0,6}")};
    return pattern;
  }

  QRegularExpression const &cqCallPattern()
  {
    static QRegularExpression const pattern {QStringLiteral(
        R"(^(CQ|DE|QRZ)(\s?(?<tyyp>([A-Z]{1,4}|\d{3}))?)?\s)"
        R"((?<callsign>(([2-9]{0,1}[A-Z]{1,2}[0-9]{0,2}[/]{1}){0,1})[2-9]{0,1}[A-Z]{1,2}[0-9]{1,4}[A-Z]{0,6}([A-Z0-9/]{1,7}){0,1}))"
        R"((\s?(?<grid>[A-R]{2}[0-9]{2})?)?)")};
    return pattern;
  }

  QRegularExpression const &cqOrQrz()
  {
    // Requires the blank, so "CQDX" at the start of a message does not match.
    static QRegularExpression const pattern {QStringLiteral(R"(^(CQ|QRZ)\s)")};
    return pattern;
  }

  // Whole-field number conversion: blanks around ignored, anything else 0.
  int intField(QString const &line, int from, int length)
  {
    // A start past the end gives 0; mid() clips a length that runs past the end.
    if (from >= line.size()) {
      return 0;
    }
    bool ok = false;
    // A field that does not parse, such as blanks or letters, reads as 0, the same as a true zero.
    auto const value = line.mid(from, length).trimmed().toInt(&ok);
    return ok ? value : 0;
  }

  bool callLike(QString const &word)
  {
    // "TU73" holds "TU" followed by "73", which the call pattern accepts, so that text is excluded
    // by name.
    return word.contains(callPattern()) && !word.contains(QLatin1String("TU73")) &&
           !word.contains(QLatin1String("73GL"));
  }

  bool reportNumber(QString const &text, int &value)
  {
    bool ok = false;
    value = text.toInt(&ok);
    // The value is written even when the text is rejected. "-15" is accepted; "-55" and "50" are
    // not.
    return ok && value >= -50 && value <= 49;
  }

  bool isGridWord(QString const &word)
  {
    if (word.size() != 4 || word == QLatin1String("RR73")) {
      return false;
    }
    auto field = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('R'); };
    // The extra code-point checks matter because isDigit() also accepts non-ASCII digits.
    return field(word[0]) && field(word[1]) && word[2].isDigit() && word[3].isDigit() &&
           word[2].unicode() < 128 && word[3].unicode() < 128;
  }

  bool matchesCall(QString const &word, QString const &call)
  {
    // Also matches portable forms: "K1ABC" matches "W1/K1ABC" and "K1ABC/P".
    return word == call || word.endsWith(QLatin1Char('/') + call) ||
           word.startsWith(call + QLatin1Char('/'));
  }
}

bool lines_have_seconds(QString const &mode)
{
  return mode.startsWith(QLatin1String("FT")) || mode == QLatin1String("MSK144");
}

DecodedText::DecodedText(QString const &text, QObject *parent)
  : QObject {parent}
{
  // Whatever a pane appended after a no-break space is dropped before any column is read.
  auto const nbsp = text.indexOf(QChar(0x00A0));
  m_rawLine = nbsp < 0 ? text : text.left(nbsp);
  auto const blank = m_rawLine.indexOf(QLatin1Char(' '));
  // The first blank is at 4 for "hhmm" lines and at 6 for "hhmmss" lines. A line with no blank, or
  // a blank before column 5, gets shift 0.
  m_columnShift = (blank < 0 || blank < 5) ? 0 : 2;
  messageText = m_rawLine.mid(21 + m_columnShift).trimmed();
  if (messageText.isEmpty()) {
    return;
  }
  // Every word test reads the message as the decoder packed it: the field is
  // 24 characters, brackets only mark a hashed call, and what trails a CQ or
  // QRZ past its caller is not part of it. The flag column that follows the
  // message is thereby never taken for a word.
  messageText.truncate(24);
  messageText.remove(QLatin1Char('<'));
  messageText.remove(QLatin1Char('>'));
  auto const cr = messageText.indexOf(QLatin1Char('\r'));
  // A CR at index 0 is left in place; only a later one truncates.
  if (cr > 0) {
    messageText.truncate(cr - 1);
  }
  if (cqOrQrz().match(messageText).hasMatch()) {
    // For CQ or QRZ, the text is cut at the first blank from position 17 on, keeping that blank.
    auto const cut = messageText.indexOf(QLatin1Char(' '), 17);
    if (cut >= 0) {
      messageText.truncate(cut + 1);
    }
  }
  auto bytes = messageText.toLocal8Bit();
  // stdmsg is handed at least 37 bytes, space-padded; a longer encoding passes through at its own
  // length.
  if (bytes.size() < 37) {
    bytes.append(QByteArray(37 - bytes.size(), ' '));
  }
  standardMessage = stdmsg(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QString DecodedText::string() const
{
  // Only debug-flagged lines are rewritten; every other line is shown as received.
  if (!isDebug()) {
    return m_rawLine;
  }
  // Translated on demand: only diagnostic lines need the table.
  static char const *const known[] = {
      QT_TR_NOOP("partial loss of data"),
      QT_TR_NOOP("ALLCALL7.TXT is too short or broken?"),
      QT_TR_NOOP("ALLCALL7.TXT too long, calls skipped"),
      QT_TR_NOOP("nQSOProgress"),
      QT_TR_NOOP("input signal low rms"),
      QT_TR_NOOP("audio gap detected"),
      QT_TR_NOOP("nfqso is out of bandwidth"),
  };
  auto const s = m_columnShift;
  // The diagnostic text sits in the 41 columns from 6 plus the shift. It is translated only when
  // it equals one of the listed texts exactly; otherwise it is shown trimmed.
  auto const field = m_rawLine.mid(6 + s, 41).trimmed();
  auto shown = field;
  for (auto const *entry : known) {
    if (field == QLatin1String(entry)) {
      shown = tr(entry);
      break;
    }
  }
  return m_rawLine.left(6 + s) + shown;
}

QChar DecodedText::flag() const
{
  // The flag column is 47 plus the shift. On a shorter line the null QChar makes every flag test
  // false.
  auto const column = 47 + m_columnShift;
  return column < m_rawLine.size() ? m_rawLine.at(column) : QChar();
}

bool DecodedText::isDebug() const
{
  return flag() == QLatin1Char('d');
}
bool DecodedText::isWrong() const
{
  return flag() == QLatin1Char('?');
}
bool DecodedText::isNonStd1() const
{
  return flag() == QLatin1Char(',');
}
bool DecodedText::isNonStd2() const
{
  return flag() == QLatin1Char('.');
}
bool DecodedText::isDXped() const
{
  return flag() == QLatin1Char('1');
}

bool DecodedText::isHint() const
{
  auto const f = flag();
  // The null check keeps a short line from being tested as a marker at all.
  return !f.isNull() && isHintMarker(QString(f));
}

bool DecodedText::isPipeline() const
{
  auto const f = flag();
  return f == QLatin1Char('|') || f == QChar(0x253C);
}

bool DecodedText::isHintMarker(QString const &text)
{
  return text == QLatin1String("*") || text == QString(QChar(0x00B0)) ||
         text == QLatin1String("^") || text == QString(QChar(0x253C));
}

bool DecodedText::isEnd() const
{
  // The leading blank keeps a first word such as "RRR" from counting; isFin covers RR73 and 73.
  return messageText.contains(QLatin1String(" RRR")) || isFin();
}

bool DecodedText::isFin() const
{
  return messageText.contains(QLatin1String(" RR73")) || messageText.contains(QLatin1String(" 73"));
}

bool DecodedText::isJT65() const
{
  // indexOf finds the first '#', so an earlier '#' on the line makes this false.
  return m_rawLine.indexOf(QLatin1Char('#')) == 19 + m_columnShift;
}

bool DecodedText::isJT9() const
{
  return m_rawLine.indexOf(QLatin1Char('@')) == 19 + m_columnShift;
}

bool DecodedText::isTX() const
{
  // "Tx" counts only within the first 15 characters.
  auto const at = m_rawLine.indexOf(QLatin1String("Tx"));
  return at >= 0 && at <= 14;
}

int DecodedText::frequencyOffset() const
{
  return intField(m_rawLine, 14 + m_columnShift, 4);
}

int DecodedText::snr() const
{
  auto const blank = m_rawLine.indexOf(QLatin1Char(' '));
  // The SNR is the three columns after the first blank, so it follows the time column for both
  // time widths.
  return blank < 0 ? 0 : intField(m_rawLine, blank + 1, 3);
}

float DecodedText::dt() const
{
  auto const from = 9 + m_columnShift;
  if (from >= m_rawLine.size()) {
    return 0.f;
  }
  // The conversion also reads "nan" and "inf", which the decoder prints for a
  // time offset it could not measure; neither is a time offset.
  bool ok = false;
  auto const value = m_rawLine.mid(from, 5).trimmed().toFloat(&ok);
  // "nan" and "inf" both parse successfully, hence the finiteness check.
  return ok && std::isfinite(value) ? value : 0.f;
}

int DecodedText::timeInSeconds() const
{
  auto part = [this](int from) {
    bool ok = false;
    auto const value = m_rawLine.mid(from, 2).trimmed().toUInt(&ok);
    return ok ? static_cast<int>(value) : 0;
  };
  // "123456" with shift 2 gives 12*3600 + 34*60 + 56 = 45296; an "hhmm" line adds no seconds.
  auto seconds = part(0) * 3600 + part(2) * 60;
  if (m_columnShift == 2) {
    seconds += part(4);
  }
  return seconds;
}

QString DecodedText::report() const
{
  // The sign keeps two digits: 5 → "+05", 12 → "+12", -7 → "-07", -15 → "-15", and -60 is clamped
  // to "-50".
  auto const value = qBound(-50, snr(), 49);
  QString sign;
  if (value >= 10) {
    sign = QStringLiteral("+");
  } else if (value >= 0) {
    sign = QStringLiteral("+0");
  } else if (value >= -9) {
    sign = QStringLiteral("-0");
  } else {
    sign = QStringLiteral("-");
  }
  return sign + QString::number(qAbs(value));
}

bool DecodedText::report(QString const &firstWordCall, QString const &secondWordCall,
                         QString &report, QString &prefix, bool gridAfterR) const
{
  // Every early return hands back standardMessage unchanged, with report and prefix untouched.
  auto result = standardMessage;
  auto const words = messageText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) {
    return result;
  }
  auto const &w0 = words[0];
  if (!(w0 == QLatin1String("DE") || matchesCall(w0, firstWordCall))) {
    return result;
  }
  if (!secondWordCall.isEmpty() && (words.size() < 2 || !matchesCall(words[1], secondWordCall))) {
    return result;
  }
  QString t;
  if (words.size() >= 3) {
    t = words[2];
    // True once a third word exists, even if it turns out not to be a report.
    result = true;
  }
  int value = 0;
  // Accepted forms: "-12", "R-12", and, when gridAfterR is set, "R" followed by a grid, which is
  // then returned as the report.
  if (reportNumber(t, value)) {
    report = t;
    prefix.clear();
  } else if (t.startsWith(QLatin1Char('R')) && reportNumber(t.mid(1), value)) {
    report = t.mid(1);
    prefix = QStringLiteral("R");
  } else if (gridAfterR && t == QLatin1String("R") && words.size() > 3 && isGridWord(words[3])) {
    report = words[3];
    prefix = QStringLiteral("R");
  }
  return result;
}

QString DecodedText::call() const
{
  auto const match = messageWords().match(messageText);
  auto const word1 = match.captured(QStringLiteral("word1"));
  // The first word counts as the caller only when it is call-shaped; "CQ" is not, so a CQ gives an
  // empty string.
  return callLike(word1) ? word1 : QString {};
}

void DecodedText::deCallAndGrid(QString &call, QString &grid) const
{
  auto const match = messageWords().match(messageText);
  call = match.captured(QStringLiteral("word2"));
  grid = match.captured(QStringLiteral("word3"));
  // With "R" as the third word, the grid is read from the fourth word.
  if (grid == QLatin1String("R")) {
    grid = match.captured(QStringLiteral("word4"));
  }
  // A CQ qualifier of three or four letters and no digit, such as "TEST", has taken word2, so call
  // and grid shift one word right.
  if (match.captured(QStringLiteral("word1")) == QLatin1String("CQ") &&
      (call.size() == 3 || call.size() == 4) &&
      std::none_of(call.cbegin(), call.cend(), [](QChar c) { return c.isDigit(); })) {
    call = match.captured(QStringLiteral("word3"));
    grid = match.captured(QStringLiteral("word4"));
  }
  // A grid-shaped second word is never taken as a call.
  if (!callLike(call) || gridPattern().match(call).hasMatch()) {
    call.clear();
  }
  if (!gridPattern().match(grid).hasMatch()) {
    grid.clear();
  }
}

QString DecodedText::CQersCall(QString &grid, QString &direction) const
{
  auto const match = cqCallPattern().match(messageText);
  grid = match.captured(QStringLiteral("grid"));
  auto const word = match.captured(QStringLiteral("tyyp"));
  auto const meaning = cq_direction::meaning(word);
  direction = meaning.target;
  if (!meaning.accepted) {
    return {};
  }
  // '#', '@' or '+' in column 19 plus the shift sets allow to false for receivedWordStands.
  auto const column = 19 + m_columnShift;
  auto const mark = column < m_rawLine.size() ? m_rawLine.at(column) : QChar();
  bool const allow =
      !(mark == QLatin1Char('#') || mark == QLatin1Char('@') || mark == QLatin1Char('+'));
  if (cq_direction::receivedWordStands(messageText, word, allow)) {
    return match.captured(QStringLiteral("callsign"));
  }
  // When the word does not stand, both the direction and the call come back empty, while grid
  // keeps what was matched.
  direction.clear();
  return {};
}

QString DecodedText::wholeMessage() const
{
  // Unlike messageText, this is neither truncated to 24 characters nor stripped of brackets.
  return m_rawLine.mid(21 + m_columnShift).trimmed();
}

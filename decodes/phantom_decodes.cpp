// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/phantom_decodes.h"

#include <algorithm>

#include <QRegularExpression>

#include "core/geodata.h"

namespace phantom_decodes
{
  namespace
  {
    // ASCII only: accented or other Unicode letters count as no capital here.
    bool isCapital(QChar c)
    {
      return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    }
    bool isDigit(QChar c)
    {
      return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }

    // Exactly two letters A to R and two digits, not RR73 nor AA00.
    bool judgeableGrid(QString const &word)
    {
      // RR73 has the same letter-letter-digit-digit shape (R lies within A to R), so it must be
      // refused by name. For example, FN31 passes, while FS31 fails because S is past R.
      if (word.size() != 4 || word == QLatin1String("RR73") || word == QLatin1String("AA00")) {
        return false;
      }
      auto field = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('R'); };
      return field(word[0]) && field(word[1]) && isDigit(word[2]) && isDigit(word[3]);
    }

    // Built once and shared by every call. It matches the word after CQ, DE or QRZ when that word
    // is one to four letters or exactly three digits.
    QRegularExpression const &modifier()
    {
      static QRegularExpression const pattern {QStringLiteral("^([A-Z]{1,4}|[0-9]{3})$")};
      return pattern;
    }

    // remembered passes gridCounts false, so a repeated locator stops blocking an answer on its
    // own. Portable and where reasons always block; grid and rover block only when their switches
    // are on.
    void setNoAnswer(Verdict &verdict, Settings const &settings, bool gridCounts)
    {
      verdict.noAnswer = (gridCounts && (verdict.reasons & reasonGrid) && settings.gridNoAnswer) ||
                         ((verdict.reasons & reasonRover) && settings.roverNoAnswer) ||
                         (verdict.reasons & reasonPortable) || (verdict.reasons & reasonWhere);
    }
  }

  // Unwraps a bracketed call and maps the placeholder "..." to empty. For example, "<K1ABC>"
  // becomes "K1ABC" and "<...>" becomes "".
  QString bareCall(QString call)
  {
    if (call.startsWith(QLatin1Char('<')) && call.endsWith(QLatin1Char('>')) && call.size() >= 2) {
      call = call.mid(1, call.size() - 2);
    }
    if (call == QLatin1String("...")) {
      return {};
    }
    return call;
  }

  // Needs more than two characters, only capitals, digits and slashes, and at least one digit and
  // one letter. "K1ABC/P" passes, while "73", "-15" and "CQ" fail.
  bool callShaped(QString const &word)
  {
    auto const bare = bareCall(word);
    if (bare.size() <= 2) {
      return false;
    }
    bool digit = false;
    bool letter = false;
    for (auto c : bare) {
      if (isDigit(c)) {
        digit = true;
      } else if (isCapital(c)) {
        letter = true;
      } else if (c != QLatin1Char('/')) {
        return false;
      }
    }
    return digit && letter;
  }

  // The part before the suffix must itself look like a call. "K1ABC/R" with "/R" passes, but "/R"
  // alone leaves an empty stem and fails.
  bool signsSuffix(QString const &call, QString const &suffix)
  {
    auto const bare = bareCall(call);
    if (!bare.endsWith(suffix)) {
      return false;
    }
    return callShaped(bare.left(bare.size() - suffix.size()));
  }

  // Takes the longest slash-separated piece, and the first one wins a tie. "DL/K1ABC/P" gives
  // "K1ABC".
  QString baseOf(QString const &call)
  {
    auto const bare = bareCall(call);
    if (bare.isEmpty()) {
      return {};
    }
    QString longest;
    for (auto const &piece : bare.split(QLatin1Char('/'), Qt::KeepEmptyParts)) {
      if (piece.size() > longest.size()) {
        longest = piece;
      }
    }
    return longest;
  }

  // A first word longer than four characters moves the columns two places right, so the
  // 26-character message starts at 23 instead of 21.
  QString messageField(QString const &line)
  {
    auto const blank = line.indexOf(QLatin1Char(' '));
    auto const start = blank > 4 ? 23 : 21;
    return line.mid(start, 26).trimmed();
  }

  // Splits a message into its sending call, the calls it names and a trailing exchange. "CQ DX
  // K1ABC FN42" gives callWord K1ABC, callWords [K1ABC] and exchange FN42. "W1AW K1ABC R -10"
  // gives callWords [W1AW, K1ABC] and exchange -10.
  Parts parts(QString const &message)
  {
    Parts result;
    auto const simple = message.simplified();
    if (simple.isEmpty()) {
      return result;
    }
    auto words = simple.split(QLatin1Char(' '));
    // A one-character last word is dropped before counting, so "W1AW K1ABC R" is read as two words
    // with no exchange.
    if (words.size() >= 2 && words.last().size() == 1) {
      words.removeLast();
    }
    if (words.size() < 2) {
      return result;
    }
    // h indexes the sending call. It is the second word, or the third after a CQ, DE or QRZ that
    // is followed by a modifier and at least one more word.
    int h = 1;
    auto const &first = words.first();
    if (first == QLatin1String("CQ") || first == QLatin1String("DE") ||
        first == QLatin1String("QRZ")) {
      if (words.size() > 2 && modifier().match(words[1]).hasMatch()) {
        h = 2;
      }
    } else {
      result.callWords.append(first);
    }
    result.callWord = words[h];
    result.callWords.append(words[h]);
    int i = h + 1;
    if (i < words.size() && words[i] == QLatin1String("R")) {
      i = h + 2;
    }
    // An exchange is taken only when exactly one word remains after the call (and an optional R);
    // any longer tail leaves exchangeWord empty.
    if (i == words.size() - 1) {
      result.exchangeWord = words[i];
    }
    return result;
  }

  // Section 1 of the comma-separated record. "NA,K,..." gives "K", and a record without a comma
  // gives "".
  QString masterPrefix(QString const &record)
  {
    return record.section(QLatin1Char(','), 1, 1).trimmed();
  }

  Verdict judgeMessage(QString const &message, int snr, Radio::Frequency dialFrequency,
                       Settings const &settings, Lookup const &lookup)
  {
    Verdict verdict;
    auto const p = parts(message);
    verdict.callWord = p.callWord;
    auto const bare = bareCall(p.callWord);

    // The locator test runs only for a grid-shaped exchange, a non-empty call and a set lookup. A
    // "?" or empty prefix skips it, so neither gridFits nor reasonGrid is set.
    if (settings.gridMark && judgeableGrid(p.exchangeWord) && !bare.isEmpty() && lookup) {
      auto const prefix = masterPrefix(lookup(bare));
      if (!prefix.isEmpty() && prefix != QLatin1String("?")) {
        if (geodata::gridFitsEntity(prefix.toLatin1().constData(),
                                    p.exchangeWord.toLatin1().constData(), true, true)) {
          verdict.gridFits = true;
        } else {
          verdict.reasons |= reasonGrid;
          verdict.gridWord = p.exchangeWord;
          verdict.entityPrefix = prefix;
        }
      }
    }

    // Dial frequency 0 falls outside the range, so an unknown dial disables the rover and portable
    // marks.
    bool const shortWave = dialFrequency >= 1u && dialFrequency <= 29999999u;
    if (settings.roverMark && shortWave) {
      for (auto const &word : p.callWords) {
        if (signsSuffix(word, QStringLiteral("/R"))) {
          verdict.roverCalls.append(word);
        }
      }
      if (!verdict.roverCalls.isEmpty()) {
        verdict.reasons |= reasonRover;
      }
    }
    // Needs exactly two calls, both signing /P, at SNR -20 or lower. At -19 nothing is marked.
    if (settings.portableMark && shortWave && p.callWords.size() == 2 && snr <= -20 &&
        signsSuffix(p.callWords[0], QStringLiteral("/P")) &&
        signsSuffix(p.callWords[1], QStringLiteral("/P"))) {
      // An empty ownBaseCall never matches, so the portable mark then applies to every pair.
      bool const own =
          !settings.ownBaseCall.isEmpty() && (baseOf(p.callWords[0]) == settings.ownBaseCall ||
                                              baseOf(p.callWords[1]) == settings.ownBaseCall);
      if (!own) {
        verdict.portableCalls = p.callWords;
        verdict.reasons |= reasonPortable;
      }
    }
    if (settings.whereMark && callShaped(p.callWord) && lookup &&
        unknownCountry(p.callWord, lookup)) {
      verdict.reasons |= reasonWhere;
    }
    // Runs last, so noAnswer reflects every reason set above.
    setNoAnswer(verdict, settings, true);
    return verdict;
  }

  // Rover, portable and where always make a verdict doubtful. A grid reason alone does so only
  // until remembered() finds the locator repeated.
  bool lowConfidence(Verdict const &verdict)
  {
    if (!verdict.reasons) {
      return false;
    }
    return (verdict.reasons & (reasonRover | reasonPortable | reasonWhere)) || !verdict.seenBefore;
  }

  // Reason words come in a fixed order, and only a grid reason appends the prefix. Grid plus rover
  // with prefix DL gives "lc:grid,rover DL".
  QString tag(Verdict const &verdict)
  {
    QStringList words;
    if (verdict.reasons & reasonGrid) {
      words << QStringLiteral("grid");
    }
    if (verdict.reasons & reasonRover) {
      words << QStringLiteral("rover");
    }
    if (verdict.reasons & reasonPortable) {
      words << QStringLiteral("portable");
    }
    if (verdict.reasons & reasonWhere) {
      words << QStringLiteral("where");
    }
    if (words.isEmpty()) {
      return {};
    }
    auto result = QStringLiteral("lc:") + words.join(QLatin1Char(','));
    if (verdict.reasons & reasonGrid) {
      result += QLatin1Char(' ') + verdict.entityPrefix;
    }
    return result;
  }

  QString tagged(QString line, Verdict const &verdict)
  {
    auto const t = tag(verdict);
    if (t.isEmpty()) {
      return line;
    }
    // The same two-column shift as messageField. A short line is padded to w+1 characters, so the
    // tag starts at a fixed column.
    int const w = line.indexOf(QLatin1Char(' ')) > 4 ? 49 : 47;
    if (line.size() <= w) {
      line = line.leftJustified(w + 1, QLatin1Char(' '));
    }
    return line + QStringLiteral("  ") + t;
  }

  // Applies only when the stored locator equals this verdict's and was heard in a second period.
  // noAnswer is then recomputed without the grid reason.
  void Judge::remembered(Verdict &verdict, Settings const &settings) const
  {
    auto const it = m_seenCalls.constFind(bareCall(verdict.callWord));
    if (it == m_seenCalls.constEnd() || it->seenGrid != verdict.gridWord || !it->repeated) {
      return;
    }
    verdict.seenBefore = true;
    setNoAnswer(verdict, settings, false);
  }

  // A fitting locator erases the call's memory. A verdict without a grid reason leaves the memory
  // alone. Hint decodes never write but still read through remembered().
  void Judge::recordFresh(Verdict &verdict, int periodTime, bool hintDecode,
                          Settings const &settings)
  {
    auto const key = bareCall(verdict.callWord);
    if (key.isEmpty()) {
      return;
    }
    if (verdict.gridFits) {
      if (!hintDecode) {
        m_seenCalls.remove(key);
      }
      return;
    }
    if (!(verdict.reasons & reasonGrid)) {
      return;
    }
    if (!hintDecode) {
      auto it = m_seenCalls.find(key);
      if (it != m_seenCalls.end() && it->seenGrid == verdict.gridWord) {
        // The same locator in the same period does not count as repeated. Only a later period sets
        // repeated.
        if (it->seenTime != periodTime) {
          it->repeated = true;
        }
      } else {
        // At 4096 entries the whole table is emptied before a new key goes in, so every earlier
        // repeat is lost.
        if (m_seenCalls.size() >= capacity) {
          m_seenCalls.clear();
        }
        m_seenCalls.insert(key, Seen {verdict.gridWord, periodTime, false});
      }
    }
    remembered(verdict, settings);
  }
}

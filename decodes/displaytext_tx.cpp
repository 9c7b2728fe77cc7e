// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/displaytext.h"

#include "core/radio.h"
#include "core/textrules.h"
#include "decodes/decodedtext.h"
#include "decodes/qsohistory.h"

// Lines that do not come from the decoder: what we transmit, and notices.

namespace
{
  bool isGridWord(QString const &word)
  {
    // RR73 has to be excluded explicitly: R and R are field letters and 7 and 3 are digits, so it
    // would otherwise pass as a grid.
    if (word.size() != 4 || word == QLatin1String("RR73")) {
      return false;
    }
    auto field = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('R'); };
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return field(word[0]) && field(word[1]) && digit(word[2]) && digit(word[3]);
  }

  bool isSignOff(QString const &word)
  {
    return word == QLatin1String("73") || word == QLatin1String("TNX") ||
           word == QLatin1String("TKS") || word == QLatin1String("TU");
  }

  // Separator between the frequency column and the message text. Unlisted modes get " @ ".
  QString modeMark(QString const &mode)
  {
    if (mode == QLatin1String("FT8")) {
      return QStringLiteral(" ~ ");
    }
    if (mode == QLatin1String("FT4")) {
      return QStringLiteral(" : ");
    }
    if (mode == QLatin1String("FT2")) {
      return QStringLiteral(" ; ");
    }
    if (mode == QLatin1String("MSK144")) {
      return QStringLiteral(" & ");
    }
    if (mode == QLatin1String("JT65")) {
      return QStringLiteral(" # ");
    }
    if (mode == QLatin1String("T10")) {
      return QStringLiteral(" + ");
    }
    return QStringLiteral(" @ ");
  }
}

void DisplayText::displayTransmittedText(QString text, QString myBaseCall, QString hisBaseCall,
                                         QString skipMark, QString mode, int txFrequency,
                                         QColor color, QsoHistory &history)
{
  auto const bg = color.name();
  auto const joint = text.indexOf(QLatin1String("; "));
  if (joint > 0) {
    // "A RR73; B <F> R" becomes "A <F> RR73; B <F> R": each half a whole
    // standard message.
    auto const second = text.mid(joint + 2).section(QLatin1Char(' '), 1, 1);
    auto firstEnd = text.indexOf(QLatin1Char(' '));
    if (firstEnd < 0) {
      firstEnd = text.size();
    }
    // The first call gets the second part's shared word, and the rest of the first part is capped
    // at 32 characters.
    text = text.left(firstEnd) + QLatin1Char(' ') + second + text.mid(firstEnd, 32);
  }
  // Right-aligned to four characters, so 750 becomes " 750".
  auto const frequency = QStringLiteral("%1").arg(txFrequency, 4);
  auto const mark = modeMark(mode);
  bool const seconds = lines_have_seconds(mode);
  bool const gridContest = m_settings.contest.grid_exchange;

  // Status and direction carry over between the parts of a combined message when a part does not
  // set them.
  auto status = QsoHistory::S73;
  QString direction;
  int t = 0;
  for (auto const &part : text.split(QStringLiteral("; "), Qt::KeepEmptyParts)) {
    auto const now = m_utcNow().time();
    auto lineText = now.toString(seconds ? QStringLiteral("hhmmss") : QStringLiteral("hhmm")) +
                    QStringLiteral("  Tx      ") + frequency + mark + part.left(seconds ? 24 : 19);
    if (seconds) {
      lineText = lineText.leftJustified(49, QLatin1Char(' '));
    }
    // Seconds since midnight. For example, "123045" gives 12*3600 + 30*60 + 45 = 45045. Without
    // seconds, characters 4–5 are spaces and are skipped.
    t = lineText.left(2).toInt() * 3600 + lineText.mid(2, 2).toInt() * 60;
    if (lineText.mid(4, 2) != QLatin1String("  ")) {
      t += lineText.mid(4, 2).toInt();
    }

    // Angle brackets are removed so a bracketed call parses as a plain word.
    auto bare = part;
    bare.remove(QLatin1Char('<'));
    bare.remove(QLatin1Char('>'));
    auto const w = bare.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int const n = w.size();
    if (n >= 2) {
      auto partner = w[0];
      QString exchange;
      if (n >= 3) {
        auto const &w2 = w[2];
        // "CQ call grid" has three words. Longer CQs read "CQ direction call grid".
        if (w[0] == QLatin1String("CQ") && n == 3) {
          partner = w[1];
          exchange = w[2];
          status = QsoHistory::SCQ;
        } else if (w[0] == QLatin1String("CQ")) {
          direction = cq_direction::meaning(w[1]).target;
          partner = w[2];
          exchange = w[3];
          status = QsoHistory::SCQ;
        } else if (gridContest && n == 4 && w2 == QLatin1String("R") && isGridWord(w[3])) {
          exchange = w[3];
          direction = skipMark;
          status = QsoHistory::SRREPORT;
        } else if (w2.size() == 4) {
          if (w2 == QLatin1String("RR73")) {
            status = QsoHistory::SRR73;
          } else if (w2.startsWith(QLatin1String("R+")) || w2.startsWith(QLatin1String("R-"))) {
            exchange = w2.mid(1);
            direction = skipMark;
            status = QsoHistory::SRREPORT;
          } else {
            status = QsoHistory::SCALL;
            if (gridContest && isGridWord(w2)) {
              exchange = w2;
            }
          }
        } else if (w2.size() == 3) {
          if (w2 == QLatin1String("RRR")) {
            status = QsoHistory::SRR;
          } else if (w2.startsWith(QLatin1Char('+')) || w2.startsWith(QLatin1Char('-'))) {
            exchange = w2.left(3);
            direction = skipMark;
            status = QsoHistory::SREPORT;
          }
        } else if (isSignOff(w[0]) || isSignOff(w[1]) || isSignOff(w2) ||
                   (n == 4 && isSignOff(w[3]))) {
          partner = hisBaseCall;
          status = QsoHistory::S73;
        }
      } else if (w[0] == QLatin1String("CQ")) {
        partner = w[1];
        status = QsoHistory::SCQ;
      } else if (!myBaseCall.isEmpty() && Radio::base_callsign(w[1]) == myBaseCall &&
                 !isSignOff(w[0])) {
        status = QsoHistory::SCALL;
      } else if (isSignOff(w[0]) || isSignOff(w[1])) {
        partner = hisBaseCall;
        status = QsoHistory::S73;
      }
      m_dxStatus = status;
      history.message(partner, status, 0, exchange, direction, QString {}, QString {},
                      static_cast<quint32>(t), QString {}, txFrequency, mode, QsoHistory::NODOUBT,
                      false);
    }
    // The new line overwrites the previous Tx line when it comes 0 or 1 second after it and Tx
    // hiding is on.
    bool const overwrite = m_txLineLast && (t - m_lastTxTime == 0 || t - m_lastTxTime == 1) &&
                           m_settings.hide_TX_messages;
    auto const black = dark(QStringLiteral("#000000"));
    appendText(lineText, bg, black, 0, QStringLiteral(" "), black, QStringLiteral(" "), false,
               false, false, false, overwrite);
  }
  m_txLineLast = true;
  // Only the time of the last part is remembered for the next overwrite check.
  m_lastTxTime = t;
}

void DisplayText::displayContestNotice(QString text)
{
  auto const black = dark(QStringLiteral("#000000"));
  // A time-stamped notice on a fixed highlight background.
  appendText(m_utcNow().toString(QStringLiteral("hhmmss")) + QLatin1Char(' ') + text,
             dark(QStringLiteral("#f0b23a")), black, 0, QStringLiteral(" "), black,
             QStringLiteral(" "));
}

void DisplayText::displayFoxVerification(QString const &text, int result)
{
  QString bg = QStringLiteral("#ffffff");
  // Results 1 and 2 get their own backgrounds and set the last appendText flag. Any other result
  // shows on white.
  if (result == 1) {
    bg = QStringLiteral("#c8fac8");
  } else if (result == 2) {
    bg = QStringLiteral("#ff6e6e");
  }
  auto const black = dark(QStringLiteral("#000000"));
  appendText(text, dark(bg), black, 0, QStringLiteral(" "), black, QString {},
             result == 1 || result == 2);
}

void DisplayText::displayQSY(QString text)
{
  auto const black = dark(QStringLiteral("#000000"));
  // Twelve spaces after the time separate the stamp from the notice text.
  appendText(m_utcNow().toString(QStringLiteral("hhmmss")) + QString(12, QLatin1Char(' ')) + text,
             dark(QStringLiteral("#ff69b4")), black, 0, QStringLiteral(" "), black,
             QStringLiteral(" "));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/tx_step.h"

#include <algorithm>

namespace
{
  bool isWspr(QString const &mode)
  {
    // Any mode whose first four characters are "WSPR" counts.
    return mode.left(4) == QLatin1String("WSPR");
  }

  // A decimal report from -50 to 49, as the standard messages carry it.
  bool readsAsReport(QString const &text)
  {
    bool ok = false;
    // The number is read in base 10 only and must lie in -50..49, so "-05" passes and "50" does
    // not.
    int const value = text.toInt(&ok, 10);
    return ok && value >= -50 && value <= 49;
  }
}

QString tx_step::tx_message(int n, TxFields const &fields)
{
  switch (n) {
  case 1:
    return fields.tx1;
  case 2:
    return fields.tx2;
  case 3:
    return fields.tx3;
  case 4:
    return fields.tx4;
  case 5:
    // The " ^" marks are removed from a copy, so the fields themselves stay unchanged.
    return QString {fields.tx5}.remove(QStringLiteral(" ^"));
  case 6:
    return fields.tx6;
  case 7:
    return fields.genMsg;
  case 8:
    return QString {fields.freeText}.remove(QStringLiteral(" ^"));
  default:
    return {};
  }
}

std::pair<double, double> tx_step::tx_window(double duration, int cwIdElements, double period,
                                             bool txFirst, QString const &mode)
{
  // One CW identifier element lasts 2,560 samples at 48 kHz.
  if (cwIdElements > 0)
    duration += cwIdElements * 2560.0 / 48000.0;
  // The length is capped at one period. For example, FT8's 13.64 s with 10 CW elements (0.53 s)
  // gives 14.17 s; when not transmitting first in a 15 s period, the window is [15, 29.17).
  double const length = std::min(period, duration);
  // WSPR always starts at 0, whatever txFirst says.
  if (!txFirst && !isWspr(mode))
    return {period, period + length};
  return {0.0, length};
}

tx_step::SubBand tx_step::wspr_sub_band(quint64 f, QString const &mode)
{
  // Whole megahertz pick the band: 14097100 Hz gives 14. A band with no entry gets low 0.
  switch (f / 1000000) {
  case 1:
    return {1837930, 1838220};
  case 3:
    return {3569930, 3570220};
  case 5:
    return {5288530, 5288820};
  case 7:
    return {7039930, 7040220};
  case 10:
    // JT65's wider signal sits lower on 30 m.
    return {mode.contains(QLatin1String("JT65")) ? 10139900u : 10140030u, 10140320};
  case 14:
    return {14096930, 14097220};
  case 18:
    return {18105930, 18106220};
  case 21:
    return {21095930, 21096220};
  case 24:
    return {24925930, 24926220};
  case 28:
    return {28125930, 28126220};
  case 50:
    return {50294370, 50294620};
  case 70:
    return {70092370, 70092620};
  default:
    return {};
  }
}

int tx_step::tx_guard(quint64 f, SubBand const &band, QString const &mode, bool txFrequencyJumps,
                      int txAudioHz, bool calling)
{
  // Calling with frequency jumps on and the Tx audio below 1000 Hz refuses, wherever the dial is.
  bool const dx = txFrequencyJumps && txAudioHz < 1000 && calling;
  // Both bounds are exclusive, and low 0 leaves nothing inside.
  bool const inside = band.low != 0 && band.low < f && f < band.high;
  bool const refuse = dx || (inside && !isWspr(mode));
  // Inside the sub-band, WSPR gets 0x100 alone and any other mode gets 0x101.
  return (inside ? guard_inside_sub_band : 0) | (refuse ? guard_refuse : 0);
}

QString tx_step::halt_reason(Halt h, QString const &hisCall)
{
  switch (h) {
  case Halt::EmptyMessage:
    return QStringLiteral("Transmission of the empty message is not allowed ");
  case Halt::NoCallsign:
    return QStringLiteral("Transmission halted: user callsign is not configured ");
  case Halt::SuperFoxNotDecoded:
    return QStringLiteral("Transmission halted: SuperFox ") + hisCall +
           QStringLiteral(" has not been decoded yet ");
  case Halt::HoundCQ:
    return QStringLiteral("Transmission of CQ message is not allowed in the Hound mode ");
  case Halt::None:
    break;
  }
  return {};
}

bool tx_step::message_is_73(int type, QStringList const &words)
{
  // Types outside 0 to 7 are never a sign-off.
  if (type < 0 || type >= 8)
    return false;
  // Type 6 finds 73 anywhere inside a word, so "TNX73" matches; the other types need the whole
  // word "73" or "RR73".
  if (type == 6) {
    return std::any_of(words.begin(), words.end(),
                       [](QString const &w) { return w.contains(QLatin1String("73")); });
  }
  return words.contains(QStringLiteral("73")) || words.contains(QStringLiteral("RR73"));
}

QString tx_step::report_sent(int type, QStringList const &words, QString const &myCall,
                             QString const &myBaseCall, QString const &current)
{
  // Only types up to 5 with at least three words, the second being my call or my base call, carry
  // a report.
  if (type > 5 || words.size() < 3)
    return current;
  if (words.at(1) != myCall && words.at(1) != myBaseCall)
    return current;
  QString const third = words.at(2);
  if (readsAsReport(third))
    return third;
  // A roger report "R-12" gives "-12"; "RR73" leaves "R73" after the R, which is no report.
  if (third.startsWith(QLatin1Char('R')) && readsAsReport(third.mid(1)))
    return third.mid(1);
  return current;
}

double tx_duration_s(QString const &modeTx, QString const &mode, double period)
{
  // MSK144 fills the period less 0.25 s: a 15 s period gives 14.75, and a period of 0.25 or less
  // gives 0.
  if (modeTx == QLatin1String("MSK144"))
    return period > 0.25 ? period - 0.25 : 0.0;
  if (modeTx == QLatin1String("FT8"))
    return 13.64;
  if (modeTx == QLatin1String("FT4"))
    return 6.04;
  if (modeTx == QLatin1String("FT2"))
    return 3.02;
  if (modeTx == QLatin1String("JT65"))
    return 47.81142857142857;
  if (modeTx == QLatin1String("JT9") || modeTx == QLatin1String("T10"))
    return 49.96;
  // WSPR-2 is matched on mode, not modeTx; any other mode gives 0.
  return mode == QLatin1String("WSPR-2") ? 112.592 : 0.0;
}

bool clock_refresh_due(QString const &mode, int s)
{
  if (mode == QLatin1String("FT8"))
    return s % 15 == 0;
  if (mode == QLatin1String("MSK144"))
    return s % 5 == 0;
  // FT4 refreshes at seconds 0, 8, 15, 23, 30, 38, 45 and 53.
  if (mode == QLatin1String("FT4"))
    return s == 8 || s == 23 || s == 38 || s == 53 || s % 15 == 0;
  if (mode == QLatin1String("FT2")) {
    // FT2 refreshes at seconds 0, 4, 8 and 12 of each quarter minute, so also at 15, 19, 23, 27
    // and so on.
    int const r = s % 15;
    return r == 0 || r == 4 || r == 8 || r == 12;
  }
  // Every other mode refreshes only at the top of the minute.
  return s == 0;
}

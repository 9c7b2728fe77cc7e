// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_DECODES_LINEMAKER_H
#define KOVA_TESTS_DECODES_LINEMAKER_H

#include <QString>

// Decoder lines as the decoder lays them out: time, SNR, DT, audio
// frequency, mode character, the message in 26 columns, the flag.
inline QString decoderLine(QString const &time, int snr, double dt, int freq, QChar mode,
                           QString const &message, QChar flag = QChar())
{
  auto line = QStringLiteral("%1 %2 %3 %4 %5 ")
                  .arg(time)
                  .arg(snr, 3)
                  .arg(dt, 4, 'f', 1)
                  .arg(freq, 4)
                  .arg(mode);
  if (flag.isNull()) {
    return line + message;
  }
  return line + message.leftJustified(26, QLatin1Char(' ')) + flag;
}

inline QString ft8(QString const &message, int snr = -12, QChar flag = QChar(),
                   QString const &time = QStringLiteral("120015"), int freq = 1234)
{
  return decoderLine(time, snr, 0.3, freq, QLatin1Char('~'), message, flag);
}

#endif

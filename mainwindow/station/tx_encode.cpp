// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/tx_encode.h"

#include <algorithm>
#include <complex>
#include <mutex>
#include <string>

#include "lib/ft4/gen_ft4wave.h"
#include "lib/ft4/genft4.h"
#include "lib/ft8v2/gen_ft8wave.h"
#include "lib/ft8v2/genft8.h"
#include "lib/ft8v2/packjt77.h"
#include "lib/jt/gen65.h"
#include "lib/jt/gen9.h"
#include "lib/jt/genwspr.h"
#include "lib/msk144/msk144_codec.h"
#include "lib/txdata.h"
#include "mainwindow/station/std_messages.h"

namespace
{
  QString padded(std::string const &text)
  {
    // fromLatin1 of c_str stops at the first NUL. The true argument then cuts anything past 37
    // characters, while shorter text is padded with blanks.
    QString s = QString::fromLatin1(text.c_str());
    return s.leftJustified(37, QLatin1Char(' '), true);
  }

  bool msk144_receivable(std::string const &msg)
  {
    int i3 = -1, n3 = -1;
    std::string c77;
    std::string text;
    bool ok = false;
    // The recursive table mutex is held across both the pack and the unpack, so no other holder of
    // it runs between the two.
    std::lock_guard<std::recursive_mutex> lock(packjt77::table_mutex());
    packjt77::pack77(msg, i3, n3, c77, 1);
    packjt77::unpack77(c77, 0, text, ok, 26);
    // Receivable only when the unpack succeeds and msk144::receivable accepts the packed i3 and
    // n3.
    return ok && msk144::receivable(i3, n3);
  }

  tx_encode::Result refused()
  {
    // The shared itone array is zeroed so that a refused message leaves no tones of an earlier one
    // behind. The returned text is bad_message padded to 37.
    std::fill(std::begin(itone), std::end(itone), 0);
    return {false, QString::fromLatin1(tx_encode::bad_message).leftJustified(37, QLatin1Char(' '))};
  }
}

QByteArray tx_encode::message37(QString const &text)
{
  // Bytes of the local 8-bit encoding, cut to 37 and padded with blanks: "CQ" becomes "CQ"
  // followed by 35 blanks.
  QByteArray bytes = text.toLocal8Bit().left(37);
  while (bytes.size() < 37)
    bytes.append(' ');
  return bytes;
}

bool tx_encode::handles(QString const &modeTx, QString const &mode)
{
  // Coded modes are matched by Tx mode, and WSPR by mode, as encode's branches test them.
  return modeTx == QLatin1String("FT8") || modeTx == QLatin1String("FT4") ||
         modeTx == QLatin1String("FT2") || modeTx == QLatin1String("MSK144") ||
         modeTx == QLatin1String("JT65") || modeTx == QLatin1String("JT9") ||
         modeTx == QLatin1String("T10") || mode.startsWith(QLatin1String("WSPR"));
}

tx_encode::Result tx_encode::encode(QString const &modeTx, QString const &mode,
                                    QByteArray const &message, float f0)
{
  std::string const msg {message.constData(), static_cast<size_t>(message.size())};
  std::string sent;
  int8_t bits[77] {};
  if (modeTx == QLatin1String("FT8")) {
    int i3 = 0, n3 = 0;
    // The 1 selects the send form. The wave is 79 tones of 7680 samples at 48000 Hz, 606720
    // samples in all, written into foxcom.
    if (!genft8(msg, i3, n3, 1, sent, bits, itone))
      return refused();
    gen_ft8wave(itone, 79, 7680, 2.0f, 48000.0f, f0, nullptr, foxcom, 0, 79 * 7680);
    return {true, padded(sent)};
  }
  if (modeTx == QLatin1String("FT4") || modeTx == QLatin1String("FT2")) {
    if (!genft4(msg, 0, 1, sent, bits, itone))
      return refused();
    // FT2 symbols have half the samples of FT4's. The buffer length is 105 symbols' worth although
    // 103 tones are given, so FT4 comes to 241920 samples.
    int const nsps = modeTx == QLatin1String("FT4") ? 2304 : 1152;
    gen_ft4wave(itone, 103, nsps, 48000.0f, f0, nullptr, foxcom, 0, 105 * nsps);
    return {true, padded(sent)};
  }
  if (modeTx == QLatin1String("MSK144")) {
    // mtype starts as bad, so a generator that leaves it untouched is refused.
    int mtype = msk144::mtype_bad;
    genmsk_128_90(msg, 0, sent, itone, mtype);
    if (mtype == msk144::mtype_bad)
      return refused();
    // Text beginning with '@' is accepted once generated, skipping the short-form and
    // receivability tests below.
    if (msg.front() == '@')
      return {true, padded(sent)};
    if (mtype == msk144::mtype_short) {
      if (!msk144::sh_sendable(QString::fromLatin1(msg.c_str())))
        return refused();
      return {true, padded(sent)};
    }
    // A message the MSK144 receiver never reports (telemetry, which does
    // not even unpack, and the types it drops as false decodes) would go
    // out unheard.
    if (!msk144_receivable(msg))
      return refused();
    return {true, padded(sent)};
  }
  // The 72-bit modes take the first 22 characters and send whatever they
  // make of them: their free text covers any message.
  if (modeTx == QLatin1String("JT65") || modeTx == QLatin1String("JT9") ||
      modeTx == QLatin1String("T10")) {
    int type = 0;
    // T10 takes gen10. The generator's type is returned as the Result's third field; the other
    // branches leave it at its default.
    auto const gen = modeTx == QLatin1String("JT65")  ? gen65
                     : modeTx == QLatin1String("JT9") ? gen9
                                                      : gen10;
    gen(msg.substr(0, 22), 0, sent, itone, type);
    return {true, padded(sent), type};
  }
  if (mode.startsWith(QLatin1String("WSPR"))) {
    // WSPR packs the first 22 characters, and a failed pack is refused.
    if (!genwspr(msg.substr(0, 22), sent, itone))
      return refused();
    return {true, padded(sent)};
  }
  // Any other Tx mode is refused, which also clears the tones.
  return refused();
}

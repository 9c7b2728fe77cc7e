// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/rx_step.h"

// Returns an updated copy. dxAnsweredMe is sticky: the first DX line to me sets it and clears
// dxAnsweredOther, and after that every line returns the flags unchanged.
rx_step::ReplyFlags rx_step::reply_flags(ReplyFlags flags, bool fromDx, bool toMe,
                                         QString const &message)
{
  if (!flags.dxAnsweredMe && fromDx && toMe) {
    flags.dxAnsweredMe = true;
    flags.dxAnsweredOther = false;
    return flags;
  }
  if (flags.dxAnsweredMe || !fromDx || toMe)
    return flags;
  // A DX line to another station with "73" anywhere or a leading "CQ" marks the DX as ended.
  // Otherwise the DX answered someone else, unless it had already ended, so a later reply to
  // another station does not undo the end.
  if (message.contains(QLatin1String("73")) || message.left(2) == QLatin1String("CQ")) {
    flags.dxEnded = true;
    flags.dxAnsweredOther = false;
  } else if (!flags.dxEnded) {
    flags.dxAnsweredOther = true;
  }
  return flags;
}

bool rx_step::content_line(bool enabled, QString const &message, QString const &content)
{
  if (!enabled || !message.contains(QLatin1Char('/')))
    return false;
  for (QString const &part : content.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
    // Empty or wrongly sized entries are skipped. For "P,QRP" only "QRP" counts, so it matches a
    // message containing "/QRP" but not one with only "/P".
    if (part.size() >= 3 && part.size() <= 6 && message.contains(QLatin1Char('/') + part))
      return true;
  }
  return false;
}

bool rx_step::dx_call_73(QStringList const &words, bool txEnabled, QString const &dxBaseCall)
{
  return words.size() == 4 && !txEnabled && !dxBaseCall.isEmpty() &&
         words.at(2).contains(dxBaseCall) && words.at(3).contains(QLatin1String("73"));
}

int rx_step::on_decode(DecodeInputs const &in)
{
  if (in.toMe && !in.decodeButton) {
    if (in.fromDx) {
      // " 73" needs the space, so "RR73" sets only hasRR73, not has73.
      bool const has73 = in.message.contains(QLatin1String(" 73"));
      bool const hasRR73 = in.message.contains(QLatin1String("RR73"));
      if (!in.autoRanThisPeriod && in.autoSeq) {
        if ((!has73 && !hasRR73) || (has73 && in.qsoStatus == 8 && in.rrrOrShort) ||
            (hasRR73 && in.qsoStatus == 6) || in.callMode == 0 || in.singleShot || in.houndMode)
          return RunNow;
      }
      if (!has73 && !hasRR73)
        return Nothing;
      // A 73 or RR73 that does not run now waits for the next transmit start in call modes 0 and
      // 1.
      return in.callMode < 2 ? RunAtTxStart : Nothing;
    }
    return (in.callMode == 1 && !in.autoRanThisPeriod && in.autoSeq && in.noDxCall) ? RunNow
                                                                                    : Nothing;
  }
  // Also reached for a line to me that came from the Decode button, which is then judged like any
  // other DX line.
  if (!in.fromDx)
    return Nothing;
  QString const &m = in.message;
  if (m.startsWith(QLatin1String("CQ ")) || m.startsWith(QLatin1String("DE ")) ||
      m.startsWith(QLatin1String("QRZ ")) || m.contains(QLatin1String(" 73")) ||
      m.contains(QLatin1String(" RR73")) || m.contains(QLatin1String(" RRR")))
    return Nothing;
  return CheckFrequencyTaken;
}

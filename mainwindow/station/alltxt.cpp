// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/station/alltxt.h"

#include <QMutexLocker>
#include <QTextCodec>

#include "core/textrules.h"
#include "logbook/file_append.h"

namespace
{
  QString mark(bool on)
  {
    return on ? QStringLiteral("-On") : QStringLiteral("-Off");
  }

  QString mhz(quint64 dialHz)
  {
    // Hz are divided into MHz and printed with up to 12 significant digits, so 14074000 Hz gives
    // "14.074".
    return QString::number(dialHz / 1000000.0, 'g', 12);
  }

  QString flagsText(alltxt::TxRecord const &tx)
  {
    // The level character follows "AutoSeq" directly, giving for example "AutoSeq2-On AutoTx-Off
    // SShotQSO-Off Hound mode-Off".
    return QStringLiteral("AutoSeq") + QLatin1Char(tx.autoSeqLevel) + mark(tx.autoSeq) +
           QStringLiteral(" AutoTx") + mark(tx.autoTx) + QStringLiteral(" SShotQSO") +
           mark(tx.singleShot) + QStringLiteral(" Hound mode") + mark(tx.houndMode);
  }

  QString afText(alltxt::TxRecord const &tx)
  {
    // This gives for example "  AF TX/RX 1500/1200Hz " followed by the flags text.
    return QStringLiteral("  AF TX/RX ") + QString::number(tx.txHz) + QLatin1Char('/') +
           QString::number(tx.rxHz) + QStringLiteral("Hz ") + flagsText(tx);
  }

  QString counterText(char const *name, alltxt::Counter const &c)
  {
    // This gives for example "answerCQ-On value=3".
    return QLatin1String(name) +
           (c.on ? QStringLiteral("-On value=") : QStringLiteral("-Off value=")) +
           QString::number(c.value);
  }
}

QString alltxt::file_name(QDateTime const &utc)
{
  // The moment is converted to UTC first, so a local time near midnight at a month's turn can name
  // the other month's file.
  return utc.toUTC().toString(QStringLiteral("yyyyMM_")) + QStringLiteral("ALL.TXT");
}

QString alltxt::prefix(QDateTime const &utc, double offsetSeconds)
{
  // The offset is narrowed to float and printed with 6 significant digits, so 0.25 seconds gives
  // "(0.25)".
  return utc.toUTC().toString(QStringLiteral("yyyyMMdd_hhmmss.zzz")) + QLatin1Char('(') +
         QString::number(static_cast<float>(offsetSeconds), 'g', 6) + QLatin1Char(')');
}

QString alltxt::event_line(QDateTime const &utc, double offsetSeconds, QString const &text)
{
  return prefix(utc, offsetSeconds) + QStringLiteral("  ") + text;
}

QString alltxt::counters_line(QString const &text, Counters const &c)
{
  // Any other event text gives an empty string, which callers can test with isEmpty().
  if (!text.endsWith(QLatin1String("count reached")))
    return {};
  return QStringLiteral("Counters: ") + counterText("answerCQ", c.answerCQ) + QStringLiteral("; ") +
         counterText("answerInCall", c.answerInCall) + QStringLiteral("; ") +
         counterText("sentRReport", c.sentRReport) + QStringLiteral("; ") +
         counterText("sentRR7373", c.sentRR7373);
}

QStringList alltxt::transmitting_lines(QString const &prefix, TxRecord const &tx, bool debug)
{
  QString const tail = mhz(tx.dialHz) + QStringLiteral(" MHz + ") + QString::number(tx.txHz) +
                       QStringLiteral("Hz  ") + tx.modeTx + QStringLiteral(":  ") + tx.text;
  // Without debug records the group is the single Transmitting line.
  if (!debug)
    return {prefix + QStringLiteral("  Transmitting ") + tail};
  // The second line is indented by 19 spaces, the width of "yyyyMMdd_hhmmss.zzz", so it lines up
  // under the timestamp without its offset.
  return {prefix + QStringLiteral("  KOVA v") + tx.version + QStringLiteral(" Transmitting ") +
              tail,
          QString(19, QLatin1Char(' ')) + afText(tx),
          QStringLiteral(" Skip Tx1") + mark(tx.skipTx1) + QStringLiteral(" HaltTxReplyOther") +
              mark(tx.haltTxReplyOther)};
}

QStringList alltxt::retransmitting_lines(QString const &prefix, QString const &companionPrefix,
                                         TxRecord const &tx, bool debug)
{
  QStringList lines {prefix + QStringLiteral("  Retransmitting ") + mhz(tx.dialHz) +
                     QStringLiteral(" MHz +") + QString::number(tx.txHz) + QStringLiteral("Hz  ") +
                     tx.modeTx + QStringLiteral(":  ") + tx.text};
  // The companion line starts with its own prefix, not the Retransmitting line's.
  if (debug)
    lines << companionPrefix + afText(tx) + QStringLiteral(" Skip Tx1") + mark(tx.skipTx1);
  return lines;
}

QString alltxt::halt_line(QString const &prefix, QString const &reason, bool transmitting,
                          bool pttRequested, quint64 dialHz, QString const &modeTx,
                          QString const &message)
{
  // Transmitting is checked first, so when both flags are set the line is written with the dial,
  // mode and message.
  if (transmitting)
    return prefix + QStringLiteral("  Halt Tx triggered at TX: ") + reason + mhz(dialHz) +
           QStringLiteral(" MHz  ") + modeTx + QStringLiteral(":  ") + message;
  if (pttRequested)
    return prefix + QStringLiteral("  Halt Tx triggered at transition from RX to TX: ") + reason;
  return prefix + QStringLiteral("  Halt Tx triggered at RX: ") + reason;
}

alltxt::Writer::Writer(QDir const &dataDir)
  : m_dir {dataDir}
{}

void alltxt::Writer::setDirectory(QDir const &dataDir)
{
  QMutexLocker lock {&m_mutex};
  m_dir = dataDir;
}

alltxt::Writer::Result alltxt::Writer::append(QDateTime const &utc, QStringList const &lines)
{
  // The whole group is built, written and its failure state updated under one lock. Groups from
  // different threads therefore never interleave, and m_failing stays consistent.
  QMutexLocker lock {&m_mutex};
  Result result;
  // The name is worked out on every call, so the first write after a UTC month turns goes to the
  // new month's file.
  result.fileName = m_dir.absoluteFilePath(file_name(utc));
  QString text;
  // One record a line, and the file stays text: a NUL or separator inside a
  // record is written as a visible mark.
  for (QString const &line : lines)
    text += visible_text::marked(line) + QLatin1Char('\n');
  // In the locale's encoding, as a text stream writes; a group that does
  // not fit on the disk is cut back whole, so no line is left cut short.
  auto const written =
      file_append::append(result.fileName, QTextCodec::codecForLocale()->fromUnicode(text), false);
  if (written.ok()) {
    // A success clears the failing state, so the next failure is reported to the operator again.
    m_failing = false;
    return result;
  }
  result.ok = false;
  result.error = written.error;
  // The file counts as opened for every failure except a failure to open it.
  result.opened = written.failure != file_append::Result::Failure::open;
  // Only the first failure of a run of failures asks for a report. Later ones return report false
  // until a write succeeds.
  result.report = !m_failing;
  m_failing = true;
  return result;
}

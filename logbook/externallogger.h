// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LOGBOOK_EXTERNALLOGGER_H
#define KOVA_LOGBOOK_EXTERNALLOGGER_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include "logbook/lognotice.h"

class KOVADateTime;

// Hands each logged QSO to an external logging program listening on TCP:
// connect, send one "Log" command carrying the upper-case ADIF record, look
// at the first bytes of the reply, close. One fresh exchange per QSO, never
// retried.
//
// The exchange runs on the event loop with its own time-outs (1,000 ms for
// the connection, 1,000 ms for the reply), so a slow or silent logger never
// stalls the window. GUI thread only.
class ExternalLogger : public QObject
{
  Q_OBJECT

public:
  static constexpr int connect_timeout_ms = 1000;
  static constexpr int reply_timeout_ms = 1000;

  enum class Outcome
  {
    accepted,      // any reply that does not start with "NAK", an empty one included
    rejected,      // the reply starts with "NAK"
    noReply,       // connected, nothing arrived in time
    noConnection,  // refused, unknown host, or no connection in time
  };
  Q_ENUM(Outcome)

  // tracePath: the trace file, appended one line per event while tracing.
  ExternalLogger(const KOVADateTime *clock, QString tracePath, QObject *parent = nullptr);

  // The bytes sent for a record: "<command:3>Log <parameters:N> " and the
  // record, UTF-8. N is the number of record bytes that follow, so a
  // logger that reads N bytes gets the whole record also when it holds
  // letters outside ASCII.
  static QByteArray command(const QString &record);

  // Starts one exchange and returns at once.
  void send(const QString &host, quint16 port, bool trace, const QString &record);

signals:
  // Something for the operator (a refusal, no connection, an unwritable
  // trace file). Emitted from socket handlers: show it queued.
  void notice(const LogNotice &notice);
  // The end of an exchange, with the reply or the socket's error text.
  void finished(ExternalLogger::Outcome outcome, const QByteArray &reply);

private:
  class Exchange;
  bool traceLine(const QString &event);

  const KOVADateTime *m_clock;
  QString m_tracePath;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/externallogger.h"

#include <memory>

#include <QFile>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include "core/kovadatetime.h"

ExternalLogger::ExternalLogger(const KOVADateTime *clock, QString tracePath, QObject *parent)
  : QObject {parent}
  , m_clock {clock}
  , m_tracePath {std::move(tracePath)}
{
  // Registered so Outcome values can travel in queued signal connections.
  qRegisterMetaType<ExternalLogger::Outcome>();
}

QByteArray ExternalLogger::command(const QString &record)
{
  const QByteArray body = record.toUtf8();
  // The length is the UTF-8 byte count, not the character count. For example, record "abc" gives
  // "<command:3>Log <parameters:3> abc".
  return QByteArrayLiteral("<command:3>Log <parameters:") + QByteArray::number(body.size()) +
         QByteArrayLiteral("> ") + body;
}

bool ExternalLogger::traceLine(const QString &event)
{
  // The trace file is opened for append on each line, so nothing holds it open between lines.
  QFile file {m_tracePath};
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    emit notice({LogNotice::Kind::warning, tr(" File Open Error "),
                 tr("Cannot open \"%1\" for append: %2").arg(file.fileName(), file.errorString())});
    return false;
  }
  QTextStream out {&file};
  // Each line holds the UTC time, the clock offset in seconds in parentheses, then the event text.
  out << m_clock->currentDateTimeUtc2().toString(QStringLiteral("yyyyMMdd_hhmmss.zzz")) << '('
      << m_clock->offset_seconds << ')' << event << '\n';
  return true;
}

void ExternalLogger::send(const QString &host, quint16 port, bool trace, const QString &record)
{
  // Per exchange: the socket, one timer for both waits, and whether the
  // exchange already ended (a late signal of the socket is then ignored).
  struct State
  {
    QTcpSocket *socket {nullptr};
    QTimer *timer {nullptr};  // a child of the socket: both go together
    bool trace {false};
    bool connected {false};
    bool done {false};
  };
  auto state = std::make_shared<State>();
  state->socket = new QTcpSocket {this};
  state->timer = new QTimer {state->socket};
  state->timer->setSingleShot(true);
  // Tracing stays on for this exchange only if its first line could be written.
  state->trace = trace && traceLine(QStringLiteral(" Connecting to %1:%2").arg(host).arg(port));

  const QByteArray bytes = command(record);
  // Runs once per exchange; later calls return at once. The timer is a child of the socket, so
  // deleteLater removes both.
  auto finish = [this, state](Outcome outcome, const QByteArray &reply) {
    if (state->done) {
      return;
    }
    state->done = true;
    state->timer->stop();
    // Dropping the connections also drops the handlers' hold on this state.
    state->timer->disconnect(this);
    state->socket->disconnect(this);
    state->socket->abort();
    state->socket->deleteLater();
    emit finished(outcome, reply);
  };
  auto noConnection = [this, state, finish](const QString &error) {
    if (state->done) {
      return;
    }
    if (state->trace) {
      traceLine(QStringLiteral(" Host connection timed out"));
    }
    emit notice({LogNotice::Kind::critical, tr("TCP QSO data transfer: ") + error, {}});
    finish(Outcome::noConnection, error.toUtf8());
  };

  connect(state->socket, &QTcpSocket::connected, this, [this, state, bytes]() {
    state->connected = true;
    state->socket->write(bytes);
    if (state->trace) {
      traceLine(QStringLiteral(" Host connected, sent message: ") + QString::fromUtf8(bytes));
    }
    // The same timer now waits for the reply.
    state->timer->start(reply_timeout_ms);
  });
  connect(state->socket, &QTcpSocket::readyRead, this, [this, state, finish]() {
    if (state->done) {
      return;
    }
    const QByteArray reply = state->socket->readAll();
    if (state->trace) {
      traceLine(QStringLiteral(" Received response from host: ") + QString::fromUtf8(reply));
    }
    // A reply starting with NAK is a rejection; anything else, already in the first chunk read,
    // counts as accepted, since finish ends the exchange.
    if (reply.startsWith("NAK")) {
      // Only the text before a zero byte, as the logger means it.
      const QString text =
          QString::fromLatin1(reply.constData(), qstrnlen(reply.constData(), reply.size()));
      emit notice(
          {LogNotice::Kind::critical, text + tr(" QSO data rejected by external software"), {}});
      finish(Outcome::rejected, reply);
    } else {
      finish(Outcome::accepted, reply);
    }
  });
  auto noReply = [this, state, finish]() {
    if (state->trace) {
      traceLine(QStringLiteral(" Getting response from host is timed out"));
    }
    finish(Outcome::noReply, {});
  };
  connect(state->socket, &QTcpSocket::errorOccurred, this,
          [state, noConnection, noReply](QAbstractSocket::SocketError) {
            // Which handler runs depends on whether the connection was made before the error.
            if (state->connected) {
              // The logger hung up without a word: as good as no reply, but no
              // reason to keep waiting for one.
              noReply();
            } else {
              noConnection(state->socket->errorString());
            }
          });
  connect(state->timer, &QTimer::timeout, this, [state, noConnection, noReply]() {
    if (state->done) {
      return;
    }
    // One timer serves both waits; the connected flag tells which one ran out.
    if (state->connected) {
      noReply();
    } else {
      noConnection(tr("Socket operation timed out"));
    }
  });

  // The timer starts before connectToHost, so the connect wait covers the whole connection
  // attempt.
  state->timer->start(connect_timeout_ms);
  state->socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/network/mqttpeers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QThread>

namespace
{
  // Builds an MQTT packet: the first byte, then the body length seven bits per byte, low group
  // first, with the high bit set while more follow. For a 200-byte body: 200 & 0x7F = 72 with 0x80
  // set gives 0xC8, then 200 >> 7 = 1 gives 0x01.
  QByteArray frame(int first, QByteArray const &body)
  {
    QByteArray out(1, static_cast<char>(first));
    int length = body.size();
    do {
      int digit = length & 0x7F;
      length >>= 7;
      if (length)
        digit |= 0x80;
      out.append(static_cast<char>(digit));
    } while (length);
    return out + body;
  }

  // Two bytes, high byte first, as MQTT writes lengths and packet identifiers; only the low 16
  // bits of value are kept.
  QByteArray u16(int value)
  {
    QByteArray out;
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
    return out;
  }

  // Reads back what u16() writes; the caller must make sure two bytes exist at at.
  int u16at(QByteArray const &bytes, int at)
  {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
  }
}

int ClientPacket::id() const
{
  // The packet identifier is the first two bytes of the body; -1 stands for a body too short to
  // hold one.
  return body.size() >= 2 ? u16at(body, 0) : -1;
}

QStringList ClientPacket::filters() const
{
  QStringList out;
  // A SUBSCRIBE (type 8) follows each filter with one options byte and UNSUBSCRIBE does not, so
  // the step skips that byte only for SUBSCRIBE. Filters start after the two identifier bytes; a
  // filter cut short by the body's end is kept as far as it goes.
  bool const qosByte = (first & 0xF0) == 0x80;
  int at = 2;
  while (at + 2 <= body.size()) {
    int const n = u16at(body, at);
    out << QString::fromUtf8(body.mid(at + 2, n));
    at += 2 + n + (qosByte ? 1 : 0);
  }
  return out;
}

ScriptedBroker::ScriptedBroker()
{
  // Port 0 lets the system pick a free port, which port() reads back.
  m_server.listen(QHostAddress::LocalHost, 0);
  connect(&m_server, &QTcpServer::newConnection, this, [this] {
    // Each new connection replaces the previous one: the old socket is deleted later, and the
    // buffer, the recorded packets and their count all start over, so packets always belong to the
    // latest connection.
    while (QTcpSocket *s = m_server.nextPendingConnection()) {
      if (m_client)
        m_client->deleteLater();
      m_client = s;
      m_in.clear();
      packets.clear();
      ++connections;
      connect(s, &QTcpSocket::readyRead, this, &ScriptedBroker::onReadyRead);
    }
  });
}

void ScriptedBroker::onReadyRead()
{
  if (!m_client)
    return;
  m_in += m_client->readAll();
  // Cuts as many whole packets from the buffer as it holds. An incomplete length or body makes it
  // return and wait for more bytes, leaving them in m_in.
  for (;;) {
    if (m_in.size() < 2)
      return;
    int length = 0, shift = 0, at = 1;
    for (;;) {
      if (at >= m_in.size())
        return;
      int const digit = static_cast<unsigned char>(m_in[at++]);
      // Decodes the same seven-bit length encoding that frame() writes.
      length |= (digit & 0x7F) << shift;
      shift += 7;
      if (!(digit & 0x80))
        break;
    }
    if (m_in.size() < at + length)
      return;
    packets.append({static_cast<unsigned char>(m_in[0]), m_in.mid(at, length)});
    m_in.remove(0, at + length);
  }
}

bool ScriptedBroker::waitForClient(int ms)
{
  int const before = connections;
  // qWaitFor runs the event loop so that newConnection can fire; only connections made after this
  // call count, since the count is taken first.
  return QTest::qWaitFor([&] { return connections > before; }, ms);
}

bool ScriptedBroker::waitForPackets(int n, int ms)
{
  // packets is cleared on a reconnect, so n counts only packets of the connection current when the
  // wait ends.
  return QTest::qWaitFor([&] { return packets.size() >= n; }, ms);
}

void ScriptedBroker::write(QByteArray const &bytes)
{
  if (m_client) {
    m_client->write(bytes);
    m_client->flush();
  }
}

void ScriptedBroker::closeClient()
{
  if (m_client)
    m_client->disconnectFromHost();
}

QByteArray ScriptedBroker::connack(int code, bool session)
{
  QByteArray body;
  body.append(static_cast<char>(session ? 1 : 0));
  body.append(static_cast<char>(code));
  return frame(0x20, body);
}

QByteArray ScriptedBroker::suback(int id, QList<int> const &codes)
{
  QByteArray body = u16(id);
  for (int const code : codes)
    body.append(static_cast<char>(code));
  return frame(0x90, body);
}

QByteArray ScriptedBroker::publish(QByteArray const &topic, QByteArray const &payload, int first)
{
  return frame(first, u16(topic.size()) + topic + payload);
}

Mosquitto::Mosquitto()
{
  // Listening on port 0 yields a free port; the probe closes when the constructor returns, which
  // leaves the port free for the broker. Each start() reuses it.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  m_port = probe.serverPort();
}

Mosquitto::~Mosquitto()
{
  kill();
}

bool Mosquitto::start()
{
  QString const conf = m_dir.filePath("mosquitto.conf");
  QFile file {conf};
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n"
                            "log_dest none\n")
                 .arg(m_port)
                 .toUtf8());
  file.close();
  m_process.start(QStringLiteral("/usr/sbin/mosquitto"), {"-c", conf});
  if (!m_process.waitForStarted(5000))
    return false;
  // Ready once it accepts a connection.
  QDeadlineTimer deadline(5000);
  // waitForStarted only says the process runs. The broker counts as ready once a TCP connection to
  // it succeeds: attempts of up to 200 ms each, 20 ms apart, for at most 5 s.
  while (!deadline.hasExpired()) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, m_port);
    if (probe.waitForConnected(200))
      return true;
    QThread::msleep(20);
  }
  return false;
}

void Mosquitto::kill()
{
  if (m_process.state() != QProcess::NotRunning) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

bool Mosquitto::publish(QString const &topic, QByteArray const &payload, bool retain, bool empty)
{
  QStringList args {"-h", "127.0.0.1", "-p", QString::number(m_port), "-t", topic};
  // -n sends a zero-length message in place of -m; with -r that removes the topic's retained
  // message at the broker.
  if (empty)
    args << "-n";
  else
    args << "-m" << QString::fromUtf8(payload);
  if (retain)
    args << "-r";
  QProcess pub;
  pub.start(QStringLiteral("/usr/bin/mosquitto_pub"), args);
  // Succeeds only if mosquitto_pub finishes within 5 s with exit code 0.
  return pub.waitForFinished(5000) && pub.exitCode() == 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_NETWORK_MQTTPEERS_H
#define KOVA_TESTS_NETWORK_MQTTPEERS_H

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

// The two brokers the feed meets in tests, both on 127.0.0.1.
//
// Mosquitto: the real broker, started on a free port with a small config
// (anonymous clients, no persistence); publish() runs mosquitto_pub.
//
// ScriptedBroker: a TCP fake that records every packet the client sends
// (cut by its own reading of the framing, independent of the codec under
// test) and writes whatever raw bytes the test hands it, so it can answer
// out of turn, refuse, oversize or stay silent.

struct ClientPacket
{
  int first {0};  // the whole first byte
  QByteArray body;
  // SUBSCRIBE/UNSUBSCRIBE: identifier and filters.
  int id() const;
  QStringList filters() const;
};

class ScriptedBroker : public QObject
{
  Q_OBJECT

public:
  ScriptedBroker();
  quint16 port() const { return m_server.serverPort(); }
  bool waitForClient(int ms = 5000);
  // Waits until the client has sent n packets in all on this connection.
  bool waitForPackets(int n, int ms = 5000);
  void write(QByteArray const &bytes);
  void closeClient();
  QList<ClientPacket> packets;  // of the current connection
  int connections {0};

  // Packets the broker sends.
  static QByteArray connack(int code, bool session = false);
  static QByteArray suback(int id, QList<int> const &codes);
  static QByteArray publish(QByteArray const &topic, QByteArray const &payload, int first = 0x30);

private:
  void onReadyRead();
  QTcpServer m_server;
  QPointer<QTcpSocket> m_client;
  QByteArray m_in;
};

class Mosquitto
{
public:
  Mosquitto();
  ~Mosquitto();
  bool start();  // on port(), kept across restarts
  void kill();
  quint16 port() const { return m_port; }
  bool publish(QString const &topic, QByteArray const &payload, bool retain = false,
               bool empty = false);

private:
  QTemporaryDir m_dir;
  QProcess m_process;
  quint16 m_port {0};
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_FAKETCISERVER_H
#define KOVA_TESTS_RIG_FAKETCISERVER_H

#include <cmath>
#include <cstring>

#include <QPointer>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtEndian>

#include "rig/tciprotocol.h"
#include "tests/support/peer_thread.h"

// A TCI server on 127.0.0.1 for the tests: announces itself as a profile
// says, records every command the client sends, confirms what it is asked
// (unless told not to), streams receive audio in real time once asked and
// captures the transmit audio the client answers with.
class FakeTciServer : public QObject
{
  Q_OBJECT

public:
  struct Profile
  {
    QString protocol {"ExpertSDR3"};
    QString device {"SunSDR2PRO"};
    bool running {true};
    QString vfo_a {"7074000"};
    QString vfo_b {"7074000"};
    QString mode {"usb"};
    bool split {false};
    bool rx2 {false};
    QString drive {"50"};
    bool ready {true};
    bool confirm {true};             // echo set commands back
    bool start_on_request {true};    // "start" switches the SDR on
    float audio_value {0.25f};       // the receive audio: a constant
    bool close_after_hello {false};  // an orderly close right after the hello
    bool trx {false};                // the radio transmits; kept while no client is there
  };

  Profile profile;
  QStringList received;
  QList<QByteArray> audio_answers;
  int audio_frames_sent {0};

  FakeTciServer()
    : m_server {"fake TCI", QWebSocketServer::NonSecureMode}
  {
    connect(&m_server, &QWebSocketServer::newConnection, this, &FakeTciServer::accept);
    connect(&m_audio, &QTimer::timeout, this, &FakeTciServer::stream);
  }

  // The accepted socket is the server's to delete; it must no longer reach
  // the audio timer as it goes.
  ~FakeTciServer() override
  {
    if (m_client) {
      m_client->disconnect(this);
      delete m_client.data();
    }
  }

  bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
  QString address() const { return QString {"127.0.0.1:%1"}.arg(m_server.serverPort()); }

  void say(QString const &text)
  {
    if (m_client) {
      m_client->sendTextMessage(text);
    }
  }
  // The operator keys the radio at its own console: the server tells its
  // client unasked.
  void key_at_console()
  {
    profile.trx = true;
    say("trx:0,true;");
  }
  void send_binary(QByteArray const &frame)
  {
    if (m_client) {
      m_client->sendBinaryMessage(frame);
    }
  }
  void drop()
  {
    m_audio.stop();
    if (m_client) {
      m_client->abort();
    }
  }
  // The server's own orderly close: a close frame, then the TCP close.
  void close_link()
  {
    m_audio.stop();
    if (m_client) {
      m_client->close(QWebSocketProtocol::CloseCodeGoingAway, "server shut down");
    }
  }
  bool connected() const { return m_client; }

  static QByteArray frame(quint32 receiver, quint32 type, QVector<float> const &values,
                          quint32 length_word)
  {
    QByteArray bytes(tci::header_size + 4 * values.size(), '\0');
    tci::FrameHeader header;
    header.receiver = receiver;
    header.sample_rate = 48000;
    header.format = 3;
    header.length = length_word;
    header.type = type;
    tci::write_header(bytes.data(), header);
    std::memcpy(bytes.data() + tci::header_size, values.constData(), 4 * values.size());
    return bytes;
  }
  static QByteArray frame(quint32 receiver, quint32 type, QVector<float> const &values)
  {
    return frame(receiver, type, values, static_cast<quint32>(values.size()));
  }

  // Asks the client for transmit audio as a radio does while keyed.
  void request_tx_audio(quint32 length, quint32 receiver = 0)
  {
    QByteArray bytes(tci::header_size, '\0');
    tci::FrameHeader header;
    header.receiver = receiver;
    header.sample_rate = 48000;
    header.format = 3;
    header.length = length;
    header.type = tci::tx_audio_request;
    tci::write_header(bytes.data(), header);
    send_binary(bytes);
  }

private:
  void accept()
  {
    // The sockets the server accepts are its own to delete: the link that
    // went before goes now.
    if (m_client) {
      m_client->disconnect(this);
      m_client->deleteLater();
    }
    m_client = m_server.nextPendingConnection();
    connect(m_client, &QWebSocket::textMessageReceived, this, &FakeTciServer::handle);
    connect(m_client, &QWebSocket::binaryMessageReceived, this,
            [this](QByteArray const &bytes) { audio_answers << bytes; });
    connect(m_client, &QWebSocket::disconnected, this, [this] { m_audio.stop(); });
    auto const &p = profile;
    bool const expert = "ExpertSDR3" == p.protocol || "Thetis" == p.protocol;
    QString hello = "protocol:" + p.protocol + ",1.9;device:" + p.device + ";";
    hello += p.running ? "start;" : "stop;";
    hello += "vfo:0,0," + p.vfo_a + ";vfo:0,1," + p.vfo_b + ";";
    hello += "vfo:1,0,21074000;vfo:1,1,21074000;";
    hello += "modulation:0," + p.mode + ";modulation:1,lsb;";
    hello += QString {"split_enable:0,%1;"}.arg(p.split ? "true" : "false");
    hello += QString {"rx_enable:1,%1;"}.arg(p.rx2 ? "true" : "false");
    hello += expert ? "drive:0," + p.drive + ";" : "drive:" + p.drive + ";";
    hello += QString {"trx:0,%1;"}.arg(p.trx ? "true" : "false");
    if (p.ready) {
      hello += "ready;";
    }
    m_client->sendTextMessage(hello);
    if (p.close_after_hello) {
      close_link();
    }
  }

  void handle(QString const &message)
  {
    for (auto const &part : message.split(';', Qt::SkipEmptyParts)) {
      received << part + ';';
    }
    for (auto const &command : tci::parse_message(message)) {
      reply(command.word, command.args);
    }
  }

  void reply(QString const &word, QStringList const &args)
  {
    auto const echo = [&](QStringList const &values) { say(tci::command(word, values)); };
    if ("vfo" == word && args.size() >= 3 && profile.confirm) {
      if ("0" == args[1]) {
        bool const jump = std::fabs(args[2].toDouble() - profile.vfo_a.toDouble()) > 1e6;
        profile.vfo_a = args[2];
        echo(args);
        if (jump) {
          say("vfo:" + args[0] + ",1," + profile.vfo_b + ";");
        }
      } else {
        profile.vfo_b = args[2];
        echo(args);
      }
    } else if ("modulation" == word && args.size() >= 2 && profile.confirm) {
      profile.mode = args[1];
      echo(args);
    } else if ("trx" == word && args.size() >= 2 && profile.confirm) {
      if ("0" == args[0]) {
        profile.trx = "true" == args[1];
      }
      echo(args.mid(0, 2));
    } else if ("split_enable" == word) {
      if (args.size() >= 2 && profile.confirm) {
        profile.split = "true" == args[1];
        echo(args);
      } else if (1 == args.size()) {
        echo({args[0], profile.split ? "true" : "false"});
      }
    } else if ("rx_enable" == word && args.size() >= 2 && profile.confirm) {
      echo(args);
    } else if ("drive" == word && profile.confirm) {
      echo(args);
    } else if ("audio_start" == word && profile.confirm) {
      echo(args);
      m_audio.start(21);
    } else if ("audio_stop" == word && profile.confirm) {
      m_audio.stop();
      echo(args);
    } else if ("start" == word && profile.start_on_request) {
      say("start;");
    } else if ("stop" == word && profile.confirm) {
      say("stop;");
    } else if ("rx_smeter" == word && args.size() >= 2) {
      say("rx_smeter:" + args[0] + ",0,-93;");
    }
  }

  // One frame of 1,024 stereo frames every 21 ms: 48,000 per second.
  void stream()
  {
    QVector<float> values(2048, profile.audio_value);
    send_binary(frame(0, tci::rx_audio_stream, values));
    ++audio_frames_sent;
  }

  QWebSocketServer m_server;
  QPointer<QWebSocket> m_client;
  QTimer m_audio;
};

// The server on a thread of its own, as a radio's program is a program of
// its own: it answers within the client's waits while the test's thread is
// busy with a whole station window.
using FakeTciServerThread = PeerThread<FakeTciServer>;

#endif

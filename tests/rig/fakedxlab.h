// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_FAKEDXLAB_H
#define KOVA_TESTS_RIG_FAKEDXLAB_H

#include <cmath>
#include <functional>

#include <QLocale>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// DX Lab Suite Commander on 127.0.0.1 for the tests: reads messages by
// their tag lengths, keeps a radio's frequency, transmit frequency, split,
// mode and transmit state, applies set commands silently and answers the
// five queries; a radio that rounds, a transmit state that lags or never
// comes, and replies cut into several TCP segments can be asked for.
class FakeDxLab : public QObject
{
  Q_OBJECT

public:
  quint64 frequency {14074000};
  quint64 tx_frequency {0};
  bool split {false};
  QString mode {"USB"};
  bool tx {false};
  std::function<quint64(quint64)> rounding {[](quint64 f) { return f; }};
  int tx_lag {0};  // status queries before the radio follows; -1: never
  bool split_replies {false};
  QString frequency_override;  // the value of frequency replies
  QString mode_override;
  QString split_override;
  QString tx_override;
  QString prefix_override;  // the reply name of frequency replies
  int corrupt_reply {-1};   // this frequency reply (from 0) is misnamed
  QStringList received;

  FakeDxLab() { connect(&m_server, &QTcpServer::newConnection, this, &FakeDxLab::accept); }
  bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
  QString address() const { return QString {"127.0.0.1:%1"}.arg(m_server.serverPort()); }
  void drop()
  {
    if (m_client) {
      m_client->abort();
    }
  }

  static QString khz(quint64 f)
  {
    return QString {"%1"}.arg(QLocale {QLocale::English}.toString(f / 1e3 + 0.0001, 'f', 3), 10);
  }

private:
  void accept()
  {
    m_client = m_server.nextPendingConnection();
    connect(m_client, &QTcpSocket::readyRead, this, &FakeDxLab::read);
  }

  // One tag "<name:n>" and its n characters of value from the front of text.
  static bool take_field(QString &text, QString &name, QString &value)
  {
    if (!text.startsWith('<')) {
      return false;
    }
    int const close = text.indexOf('>');
    int const colon = text.indexOf(':');
    if (close < 0 || colon < 0 || colon > close) {
      return false;
    }
    int const length = text.mid(colon + 1, close - colon - 1).toInt();
    if (text.size() < close + 1 + length) {
      return false;
    }
    name = text.mid(1, colon - 1);
    value = text.mid(close + 1, length);
    text.remove(0, close + 1 + length);
    return true;
  }

  void read()
  {
    m_buffer += QString::fromLocal8Bit(m_client->readAll());
    for (;;) {
      auto rest = m_buffer;
      QString tag, command, parameters_tag, parameters;
      if (!take_field(rest, tag, command) || !take_field(rest, parameters_tag, parameters)) {
        return;
      }
      m_buffer = rest;
      received << "<command:" + QString::number(command.size()) + ">" + command +
                      "<parameters:" + QString::number(parameters.size()) + ">" + parameters;
      QMap<QString, QString> fields;
      QString name, value;
      while (take_field(parameters, name, value)) {
        fields[name] = value;
      }
      apply(command, fields);
    }
  }

  static quint64 from_khz(QString const &text)
  {
    return static_cast<quint64>(
        std::llround(QLocale {QLocale::English}.toDouble(text.trimmed()) * 1000));
  }

  void reply(QString const &name, QString const &value)
  {
    auto const bytes = ("<" + name + ":" + QString::number(value.size()) + ">" + value).toUtf8();
    if (split_replies && bytes.size() > 4) {
      // the reply arrives in two TCP segments, 30 ms apart
      m_client->write(bytes.left(5));
      m_client->flush();
      QPointer<QTcpSocket> client {m_client};
      auto const tail = bytes.mid(5);
      QTimer::singleShot(30, this, [client, tail] {
        if (client) {
          client->write(tail);
        }
      });
    } else {
      m_client->write(bytes);
    }
  }

  void apply(QString const &command, QMap<QString, QString> const &fields)
  {
    if ("CmdGetFreq" == command) {
      bool const corrupt = m_frequency_replies++ == corrupt_reply;
      reply(corrupt                     ? "CmdHuh"
            : prefix_override.isEmpty() ? "CmdFreq"
                                        : prefix_override,
            frequency_override.isEmpty() ? khz(frequency) : frequency_override);
    } else if ("CmdGetTXFreq" == command) {
      reply("CmdTXFreq", khz(tx_frequency));
    } else if ("CmdSendSplit" == command) {
      reply("CmdSplit", split_override.isEmpty() ? (split ? "ON" : "OFF") : split_override);
    } else if ("CmdSendMode" == command) {
      reply("CmdMode", mode_override.isEmpty() ? mode : mode_override);
    } else if ("CmdSendTx" == command) {
      if (m_tx_pending && 0 == m_tx_countdown--) {
        tx = m_tx_wanted;
        m_tx_pending = false;
      }
      reply("CmdTX", tx_override.isEmpty() ? (tx ? "ON" : "OFF") : tx_override);
    } else if ("CmdSetFreq" == command) {
      frequency = rounding(from_khz(fields.value("xcvrfreq")));
    } else if ("CmdSetFreqMode" == command) {
      frequency = rounding(from_khz(fields.value("xcvrfreq")));
      mode = fields.value("xcvrmode");
    } else if ("CmdQSXSplit" == command) {
      split = true;
      tx_frequency = from_khz(fields.value("xcvrfreq"));
    } else if ("CmdSplit" == command) {
      split = "on" == fields.value("1");
    } else if ("CmdSetMode" == command) {
      mode = fields.value("1");
    } else if ("CmdTX" == command || "CmdRX" == command) {
      bool const on = "CmdTX" == command;
      if (0 == tx_lag) {
        tx = on;
      } else if (tx_lag > 0) {
        m_tx_pending = true;
        m_tx_wanted = on;
        m_tx_countdown = tx_lag;
      }
    }
  }

  QTcpServer m_server;
  QPointer<QTcpSocket> m_client;
  QString m_buffer;
  int m_frequency_replies {0};
  bool m_tx_pending {false};
  bool m_tx_wanted {false};
  int m_tx_countdown {0};
};

#endif

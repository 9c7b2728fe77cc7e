// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_RIG_FAKEHRD_H
#define KOVA_TESTS_RIG_FAKEHRD_H

#include <functional>

#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include "rig/hrdtransceiver.h"
#include "tests/support/peer_thread.h"

// Ham Radio Deluxe on 127.0.0.1 for the tests: speaks version 5 frames or
// version 4 text (closing the link on a frame, as an old server does; with
// or without a zero byte after each answer), each answer in one piece or in
// several some time apart; keeps one radio's buttons, dropdowns and two
// VFOs, answers the driver's vocabulary and logs every command it is sent.
// Faults can be switched on once the driver has started.
class FakeHrd : public QObject
{
  Q_OBJECT

public:
  bool version4 {false};
  QString radio {"IC-7300"};
  QString radios {"1:IC-7300"};
  unsigned vfo_count {2};
  QStringList buttons;                   // names with spaces
  QMap<QString, bool> pressed;           // button state by name with spaces
  QMap<QString, QStringList> dropdowns;  // items by name
  QMap<QString, QString> chosen;         // current item by name
  QStringList dropdown_order;
  quint64 vfo_a {14074000};
  quint64 vfo_b {14074000};
  bool on_b {false};  // a one-VFO radio switched to VFO B
  std::function<quint64(quint64)> rounding {[](quint64 f) { return f; }};

  // faults
  QString ok {"OK"};
  bool bad_magic {false};
  bool one_magic_wrong {false};
  bool split_writes {false};
  bool version4_end_mark {false};  // a zero byte after each version 4 answer
  // Each answer in this many pieces, this far apart; with mark_alone the
  // zero byte is the last piece by itself.
  int pieces {1};
  int gap_ms {0};
  bool mark_alone {false};
  bool mute {false};        // answers nothing
  int endless_ms {0};       // a version 4 answer that never ends: a byte this often
  quint32 length_word {0};  // a version 5 length word other than the true one
  bool short_frame_then_close {false};
  QString frequencies_override;

  QStringList received;  // as sent, prefix included

  FakeHrd()
  {
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHrd::accept);
    connect(&m_endless, &QTimer::timeout, this, [this] {
      if (m_client) {
        m_client->write("1");
        m_client->flush();
      }
    });
  }
  bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
  QString address() const { return QString {"127.0.0.1:%1"}.arg(m_server.serverPort()); }
  // The program has closed its link (or never opened one).
  bool link_closed() const
  {
    return !m_client || m_client->state() == QAbstractSocket::UnconnectedState;
  }

  // Commands with their "[n] " prefix taken off.
  QStringList commands() const
  {
    QStringList plain;
    for (auto const &text : received) {
      plain << (text.startsWith('[') ? text.mid(text.indexOf("] ") + 2) : text);
    }
    return plain;
  }

  void add_dropdown(QString const &name, QStringList const &items, QString const &current)
  {
    dropdown_order << name;
    dropdowns[name] = items;
    chosen[name] = current;
  }

private:
  void accept()
  {
    m_client = m_server.nextPendingConnection();
    connect(m_client, &QTcpSocket::readyRead, this, &FakeHrd::read);
  }

  void read()
  {
    m_buffer += m_client->readAll();
    for (;;) {
      QString text;
      if (version4) {
        if (m_buffer.size() >= 4 && m_buffer.contains('\0')) {
          m_client->close();  // an old server does not know frames
          m_buffer.clear();
          return;
        }
        int const end = m_buffer.indexOf('\r');
        if (end < 0) {
          return;
        }
        text = QString::fromLocal8Bit(m_buffer.left(end));
        m_buffer.remove(0, end + 1);
      } else {
        if (m_buffer.size() < 16) {
          return;
        }
        auto const length = qFromLittleEndian<quint32>(m_buffer.constData());
        if (static_cast<quint32>(m_buffer.size()) < length) {
          return;
        }
        for (quint32 offset = 16; offset + 1 < length; offset += 2) {
          auto const unit = qFromLittleEndian<quint16>(m_buffer.constData() + offset);
          if (!unit) {
            break;
          }
          text += QChar {unit};
        }
        m_buffer.remove(0, static_cast<int>(length));
      }
      received << text;
      send(answer(text));
    }
  }

  void send(QString const &text)
  {
    if (mute) {
      return;
    }
    if (version4) {
      auto bytes = text.toUtf8();
      if (endless_ms) {
        m_client->write(bytes);
        m_client->flush();
        m_endless.start(endless_ms);
        return;
      }
      if (mark_alone) {
        send_in_pieces(cut(bytes, pieces - 1) << QByteArray(1, '\0'));
        return;
      }
      if (version4_end_mark) {
        bytes += '\0';
      }
      if (split_writes) {
        // two segments a moment apart: "1407", then "4000"
        m_client->write(bytes.left(bytes.size() / 2));
        m_client->flush();
        QThread::msleep(5);
        bytes = bytes.mid(bytes.size() / 2);
      }
      send_in_pieces(cut(bytes, pieces));
      return;
    }
    auto bytes = HRDTransceiver::frame(text);
    if (length_word) {
      qToLittleEndian<quint32>(length_word, bytes.data());
    }
    if (bad_magic || one_magic_wrong) {
      qToLittleEndian<quint32>(0xdeadbeef, bytes.data() + 4);
    }
    if (bad_magic) {
      qToLittleEndian<quint32>(0xdeadbeef, bytes.data() + 8);
    }
    if (short_frame_then_close) {
      m_client->write(bytes.left(10));
      m_client->flush();
      m_client->disconnectFromHost();
      return;
    }
    if (pieces > 1) {
      send_in_pieces(cut(bytes, pieces));
      return;
    }
    if (split_writes) {
      m_client->write(bytes.left(7));
      m_client->flush();
      QPointer<QTcpSocket> client {m_client};
      auto const tail = bytes.mid(7);
      QTimer::singleShot(20, this, [client, tail] {
        if (client) {
          client->write(tail);
        }
      });
      return;
    }
    m_client->write(bytes);
  }

  // bytes in up to n pieces of about equal size, none empty
  static QList<QByteArray> cut(QByteArray const &bytes, int n)
  {
    n = qBound(1, n, qMax(1, bytes.size()));
    QList<QByteArray> parts;
    for (int i = 0; i < n; ++i) {
      int const from = bytes.size() * i / n;
      parts << bytes.mid(from, bytes.size() * (i + 1) / n - from);
    }
    return parts;
  }

  // The first piece now, each further one gap_ms after the one before.
  void send_in_pieces(QList<QByteArray> const &parts)
  {
    QPointer<QTcpSocket> client {m_client};
    for (int i = 0; i < parts.size(); ++i) {
      auto const part = parts[i];
      auto write = [client, part] {
        if (client) {
          client->write(part);
          client->flush();
        }
      };
      if (0 == i || 0 == gap_ms) {
        write();
      } else {
        QTimer::singleShot(i * gap_ms, this, write);
      }
    }
  }

  static QString tilde(QString text) { return text.replace('~', ' '); }

  QString answer(QString text)
  {
    if (text.startsWith('[')) {
      text = text.mid(text.indexOf("] ") + 2);
    }
    quint64 &current = on_b ? vfo_b : vfo_a;
    if ("get context" == text) {
      return "1";
    }
    if ("get id" == text) {
      return "Fake HRD";
    }
    if ("get version" == text) {
      return "v5.24";
    }
    if ("get radios" == text) {
      return radios;
    }
    if ("get radio" == text) {
      return radio;
    }
    if ("get vfo-count" == text) {
      return QString::number(vfo_count);
    }
    if ("get buttons" == text) {
      return buttons.join(',');
    }
    if ("get dropdowns" == text) {
      return dropdown_order.join(',');
    }
    if ("get sliders" == text) {
      return "AF gain";
    }
    if (text.startsWith("get slider-range ")) {
      return "0,255,1";
    }
    if (text.startsWith("get dropdown-list {")) {
      return dropdowns.value(text.mid(19).chopped(1)).join(',');
    }
    if (text.startsWith("get dropdown-text {")) {
      auto const name = text.mid(19).chopped(1);
      return name + ": " + chosen.value(name);
    }
    if (text.startsWith("get button-select ")) {
      return pressed.value(tilde(text.mid(18))) ? "1" : "0";
    }
    if ("get frequency" == text) {
      return QString::number(current);
    }
    if ("get frequencies" == text) {
      return frequencies_override.isEmpty() ? QString::number(vfo_a) + "-" + QString::number(vfo_b)
                                            : frequencies_override;
    }
    if (text.startsWith("set frequency-hz ")) {
      current = rounding(text.mid(17).toULongLong());
      return ok;
    }
    if (text.startsWith("set frequencies-hz ")) {
      auto const parts = text.mid(19).split(' ');
      vfo_a = parts.value(0).toULongLong();
      vfo_b = parts.value(1).toULongLong();
      return ok;
    }
    if (text.startsWith("set button-select ")) {
      auto const parts = text.mid(18).split(' ');
      auto const name = tilde(parts.value(0));
      pressed[name] = "1" == parts.value(1);
      // TX A/TX B and RX A/RX B are each one switch with two positions
      static QMap<QString, QString> const other {
          {"TX A", "TX B"}, {"TX B", "TX A"}, {"RX A", "RX B"}, {"RX B", "RX A"}};
      if (pressed[name] && other.contains(name)) {
        pressed[other[name]] = false;
      }
      if ("VFO B" == name) {
        on_b = true;
      } else if ("VFO A" == name) {
        on_b = false;
      }
      return ok;
    }
    if (text.startsWith("set dropdown ")) {
      auto const parts = text.mid(13).split(' ');
      chosen[tilde(parts.value(0))] = tilde(parts.value(1));
      return ok;
    }
    return "Unknown command";
  }

  QTcpServer m_server;
  QPointer<QTcpSocket> m_client;
  QByteArray m_buffer;
  QTimer m_endless;
};

// The fake on a thread of its own, as a real server is a program of its own.
using FakeHrdThread = PeerThread<FakeHrd>;

#endif

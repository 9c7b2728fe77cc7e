// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_NETWORKMESSAGE_H
#define KOVA_NETWORK_NETWORKMESSAGE_H

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>

class QIODevice;

// The companion protocol: one message per UDP datagram, written with
// QDataStream (big-endian, floats as 8-byte doubles) at a stream version
// chosen by the message's schema. Every message starts with the header
//
//   quint32 magic 0xadbccbda | quint32 schema | quint32 type | utf8 id
//
// where utf8 is a quint32 byte count (0xFFFFFFFF for a null text) and the
// bytes. Other programs read these messages byte by byte: field order and
// wire types are fixed, and a body only ever grows at its end.
namespace NetworkMessage
{
  enum Type : quint32
  {
    Heartbeat = 0,
    Status = 1,
    Decode = 2,
    Clear = 3,
    Reply = 4,
    QSOLogged = 5,
    Close = 6,
    Replay = 7,
    HaltTx = 8,
    FreeText = 9,
    WSPRDecode = 10,
    LoggedADIF = 12,
    SetTxDeltaFreq = 50,
    TriggerCQ = 51,
    maximum_message_type_  // first type the header check refuses
  };

  constexpr quint32 magic = 0xadbccbda;
  constexpr quint32 maximum_schema = 3;

  // The data-stream version used after the header for a known schema.
  QDataStream::Version stream_version(quint32 schema);

  // A data stream positioned after a freshly written header; the caller
  // streams the body. A schema above maximum_schema is a programming error.
  class Builder : public QDataStream
  {
  public:
    Builder(QIODevice *, Type, const QString &id, quint32 schema);
    Builder(QByteArray *, Type, const QString &id, quint32 schema);

  private:
    void start(Type, const QString &id, quint32 schema);

    // Unbuffered: QDataStream's own buffering would copy every field twice.
    QBuffer m_buffer;
  };

  // Reads and checks the header of one received message and leaves the
  // stream at the first body field. Never throws: a refused header is
  // reported by header_error(), one of "Invalid message format",
  // "Unrecognized message schema" or "Unrecognized message type"; a header
  // that ends early leaves header_error() empty and the stream status at
  // ReadPastEnd.
  class Reader : public QDataStream
  {
  public:
    explicit Reader(const QByteArray &);
    explicit Reader(QIODevice *);

    quint32 schema() const { return m_schema; }
    Type type() const { return m_type; }
    QString id() const { return m_id; }
    const QString &header_error() const { return m_headerError; }

  private:
    void read_header();

    QBuffer m_buffer;

    quint32 m_schema {0};
    Type m_type {Heartbeat};
    QString m_id;
    QString m_headerError;
  };

  // Writes a text as utf8 keeping the difference between a null text
  // (count 0xFFFFFFFF) and an empty one (count 0).
  void write_text(QDataStream &, const QString &);
  // Reads a utf8 field; the text ends at the first NUL byte, a null count
  // gives a null text.
  QString read_text(QDataStream &);
  // Reads an 8-byte double into a float without overflowing the float.
  float read_float(QDataStream &);
}

namespace trigger_cq
{
  // The body of a TriggerCQ request: a direction, then none, one or two
  // booleans. One boolean is `send`; two are the period, then `send`.
  struct Request
  {
    QString direction;
    bool tx_period_given {false};
    bool tx_period {false};
    bool send {false};
  };

  // True when the direction and the booleans that follow it were read
  // without a stream error.
  bool read(QDataStream &, Request &);
}

#endif

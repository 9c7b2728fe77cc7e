// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/messagecodec.h"

#include <cstring>

#include <QtEndian>

namespace udp_message
{
  namespace
  {
    using NetworkMessage::Builder;
    using NetworkMessage::write_text;

    // QSOLogged never carries the null marker: loggers take it for a
    // missing field.
    void write_present_text(QDataStream &out, const QString &text)
    {
      // A null string becomes an empty, non-null one before write_text sees it, so each text field
      // of this message is written as an ordinary length-prefixed string.
      write_text(out, text.isNull() ? QStringLiteral("") : text);
    }

    // Writes the same bytes as a Builder for the messages without dates,
    // straight into the array: a decode goes out for every line of a busy
    // band, and the stream's device calls cost more than the message.
    class Appender
    {
    public:
      // Every encoder that uses an Appender starts with the same header: the magic value, the
      // schema, the message type as a 32-bit number, and then the id as text.
      Appender(NetworkMessage::Type type, const QString &id, quint32 schema)
      {
        // The schema only picks the stream version, which changes none of
        // the types written here; the check keeps the Builder's contract.
        NetworkMessage::stream_version(schema);
        // Reserving space up front saves reallocations while the header and the first fields are
        // appended.
        m_bytes.reserve(128);
        *this << NetworkMessage::magic << schema << static_cast<quint32>(type);
        text(id);
      }

      Appender &operator<<(quint32 v)
      {
        char b[4];
        // The most significant byte is written first, matching QDataStream's default byte order.
        // For example, 0x01020304 is appended as 01 02 03 04.
        qToBigEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
      }
      // Signed values reuse the unsigned path with the same bits, so -1 goes out as ff ff ff ff.
      Appender &operator<<(qint32 v) { return *this << static_cast<quint32>(v); }
      Appender &operator<<(quint64 v)
      {
        char b[8];
        qToBigEndian(v, b);
        m_bytes.append(b, 8);
        return *this;
      }
      Appender &operator<<(bool v)
      {
        m_bytes.append(v ? '\x01' : '\x00');
        return *this;
      }
      // Floats go out as doubles, as the stream's default precision does.
      Appender &operator<<(float v)
      {
        // The float is widened to a double, and memcpy takes its bit pattern as a 64-bit integer,
        // which is then written big-endian. For example, 0.5f becomes 3f e0 00 00 00 00 00 00.
        const double d = v;
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        return *this << bits;
      }
      Appender &operator<<(const QTime &t)
      {
        // A valid time is written as milliseconds since midnight, so 00:01:30 gives 90000. An
        // invalid time is written as 0xffffffff instead.
        return *this << (t.isValid() ? static_cast<quint32>(t.msecsSinceStartOfDay())
                                     : quint32 {0xffffffff});
      }
      Appender &text(const QString &t)
      {
        // A null string writes the length 0xffffffff with no bytes after it. An empty, non-null
        // string falls through and writes a length of zero.
        if (t.isNull()) {
          return *this << quint32 {0xffffffff};
        }
        // The length prefix counts UTF-8 bytes, not characters, so "é" is written with length 2.
        return bytes(t.toUtf8());
      }
      Appender &bytes(const QByteArray &b)
      {
        *this << static_cast<quint32>(b.size());
        m_bytes.append(b);
        return *this;
      }
      // The buffer is moved out, so take is meant to be called once, after the last field has been
      // written.
      QByteArray take() { return std::move(m_bytes); }

    private:
      QByteArray m_bytes;
    };
  }

  QByteArray adif_header()
  {
    return QByteArrayLiteral("\n<adif_ver:5>3.1.0\n<programid:4>KOVA\n<EOH>\n");
  }

  QByteArray heartbeat(const QString &id, quint32 schema, const QString &version)
  {
    // After the header, the heartbeat carries maximum_schema and then the version text.
    Appender out {NetworkMessage::Heartbeat, id, schema};
    out << NetworkMessage::maximum_schema;
    out.text(version);
    return out.take();
  }

  QByteArray status(const QString &id, quint32 schema, const Status &s)
  {
    Appender out {NetworkMessage::Status, id, schema};
    // The dial frequency is written as 64 bits, and so is the WSPR frequency below.
    out << quint64 {s.dial_frequency};
    out.text(s.mode).text(s.dx_call).text(s.report).text(s.tx_mode);
    out << s.tx_enabled << s.transmitting << s.decoding << s.rx_df << s.tx_df;
    out.text(s.de_call).text(s.de_grid.toUpper()).text(s.dx_grid);
    out << s.watchdog_timeout;
    out.text(s.sub_mode);
    out << s.fast_mode << s.tx_first;
    return out.take();
  }

  QByteArray decode(const QString &id, quint32 schema, const Decode &d)
  {
    Appender out {NetworkMessage::Decode, id, schema};
    out << d.is_new << d.time << d.snr << d.delta_time << d.delta_frequency;
    out.text(d.mode).text(d.message);
    out << d.low_confidence << d.off_air;
    return out.take();
  }

  QByteArray wspr_decode(const QString &id, quint32 schema, const WSPRDecode &d)
  {
    Appender out {NetworkMessage::WSPRDecode, id, schema};
    out << d.is_new << d.time << d.snr << d.delta_time << quint64 {d.frequency} << d.drift;
    out.text(d.callsign).text(d.grid);
    out << d.power << d.off_air;
    return out.take();
  }

  QByteArray qso_logged(const QString &id, quint32 schema, const QSOLogged &q)
  {
    QByteArray bytes;
    // QSOLogged goes through a Builder rather than an Appender because it carries QDateTime
    // fields, and Appender has no overload for them.
    Builder out {&bytes, NetworkMessage::QSOLogged, id, schema};
    out << q.time_off;
    write_present_text(out, q.dx_call);
    write_present_text(out, q.dx_grid);
    out << quint64 {q.dial_frequency};
    for (const QString *text :
         {&q.mode, &q.report_sent, &q.report_received, &q.tx_power, &q.comments, &q.name}) {
      write_present_text(out, *text);
    }
    out << q.time_on;
    write_present_text(out, q.operator_call);
    write_present_text(out, q.my_call);
    write_present_text(out, q.my_grid);
    // Older readers stop after my_grid, so the newer fields go out only as
    // far as the last one that says something.
    const QString *tail[] {&q.exchange_sent, &q.exchange_rcvd, &q.propmode,
                           &q.satellite,     &q.satmode,       &q.freq_rx};
    int used = 0;
    // used ends at one past the last non-empty tail field. For example, if exchange_sent is "599",
    // propmode is "SAT" and the rest are empty, used is 3. Then exchange_sent, an empty
    // exchange_rcvd and propmode are written. If every tail field is empty, the message ends after
    // my_grid.
    for (int i = 0; i < 6; ++i) {
      if (!tail[i]->isEmpty()) {
        used = i + 1;
      }
    }
    for (int i = 0; i < used; ++i) {
      write_present_text(out, *tail[i]);
    }
    return bytes;
  }

  QByteArray logged_adif(const QString &id, quint32 schema, const QByteArray &adif_record)
  {
    Appender out {NetworkMessage::LoggedADIF, id, schema};
    // The fixed header is joined to the record, and the two are written together as a single
    // length-prefixed byte field.
    out.bytes(adif_header() + adif_record);
    return out.take();
  }

  QByteArray header_only(NetworkMessage::Type type, const QString &id, quint32 schema)
  {
    return Appender {type, id, schema}.take();
  }

  namespace
  {
    void read_body(NetworkMessage::Reader &in, Incoming &m)
    {
      using K = Incoming::Kind;
      switch (m.type) {
      case NetworkMessage::Reply:
        m.kind = K::reply;
        in >> m.time;
        if (in.status() != QDataStream::Ok) {
          m.time = QTime {};  // the stream reads a missing time as midnight
        }
        in >> m.snr;
        m.delta_time = NetworkMessage::read_float(in);
        in >> m.delta_frequency;
        m.mode = NetworkMessage::read_text(in);
        m.message_text = NetworkMessage::read_text(in);
        in >> m.low_confidence >> m.modifiers;
        break;
      case NetworkMessage::Replay:
        m.kind = K::replay;
        break;
      case NetworkMessage::HaltTx:
        m.kind = K::halt_tx;
        in >> m.enable_tx_only;
        break;
      case NetworkMessage::FreeText:
        m.kind = K::free_text;
        m.text = NetworkMessage::read_text(in);
        // The send flag is read only if bytes remain after the text. A body that ends after the
        // text keeps send at its default of true.
        if (in.status() == QDataStream::Ok && !in.atEnd()) {
          in >> m.send;
        }
        break;
      case NetworkMessage::SetTxDeltaFreq:
        m.kind = K::set_tx_deltafreq;
        in >> m.tx_delta_frequency;
        break;
      case NetworkMessage::TriggerCQ:
        // kind becomes trigger_cq only when trigger_cq::read succeeds. Otherwise kind stays none
        // and the body is not acted on.
        if (trigger_cq::read(in, m.trigger)) {
          m.kind = K::trigger_cq;
        }
        break;
      // Any other message type is left with kind none.
      default:
        break;
      }
    }
  }

  Incoming read_incoming(const QByteArray &datagram)
  {
    Incoming m;
    NetworkMessage::Reader in {datagram};
    // The header error is checked first and yields refused. A stream that is not Ok without a
    // header error means the header ended early, and the datagram is dropped.
    if (!in.header_error().isEmpty()) {
      m.outcome = Incoming::Outcome::refused;
      m.error = in.header_error();
      return m;
    }
    if (in.status() != QDataStream::Ok) {
      m.outcome = Incoming::Outcome::dropped;
      return m;
    }
    m.schema = in.schema();
    m.type = in.type();
    m.id = in.id();
    read_body(in, m);
    // The stream status after the body decides the outcome. Corrupt data or a write failure also
    // resets kind to none, so a half-read body is not taken as a request. A read past the end
    // falls to the default case.
    switch (in.status()) {
    case QDataStream::ReadCorruptData:
      m.outcome = Incoming::Outcome::corrupt;
      m.error = QStringLiteral("Message serialization error: read corrupt data");
      m.kind = Incoming::Kind::none;
      break;
    case QDataStream::WriteFailed:
      m.outcome = Incoming::Outcome::corrupt;
      m.error = QStringLiteral("Message serialization error: write error");
      m.kind = Incoming::Kind::none;
      break;
    default:
      // A body that ends early still counts, with defaults for the rest.
      m.outcome = Incoming::Outcome::good;
      break;
    }
    return m;
  }
}

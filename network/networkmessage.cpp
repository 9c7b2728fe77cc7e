// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/networkmessage.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <QIODevice>

#include "lib/contract.h"

namespace NetworkMessage
{
  // Schemas 0 and 1 share one stream version. Any schema above maximum_schema breaks the contract.
  QDataStream::Version stream_version(quint32 schema)
  {
    switch (schema) {
    case 0:
    case 1:
      return QDataStream::Qt_5_0;
    case 2:
      return QDataStream::Qt_5_2;
    case 3:
      return QDataStream::Qt_5_4;
    default:
      contract_broken("NetworkMessage::stream_version", "unrecognized message schema");
    }
  }

  Builder::Builder(QIODevice *device, Type type, const QString &id, quint32 schema)
    : QDataStream {device}
  {
    start(type, id, schema);
  }

  Builder::Builder(QByteArray *bytes, Type type, const QString &id, quint32 schema)
    : m_buffer {bytes}
  {
    // Reserving space up front lets a message of up to 256 bytes be written without reallocating.
    bytes->reserve(256);
    // Opening the QBuffer over bytes makes every write land directly in the caller's array.
    m_buffer.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    setDevice(&m_buffer);
    start(type, id, schema);
  }

  void Builder::start(Type type, const QString &id, quint32 schema)
  {
    if (schema > maximum_schema) {
      contract_broken("NetworkMessage::Builder", "unrecognized message schema");
    }
    // The version is set before the header is written. The header bytes do not depend on it, but
    // every body field written after the header does.
    setVersion(stream_version(schema));
    *this << magic << schema << static_cast<quint32>(type);
    write_text(*this, id);
  }

  Reader::Reader(const QByteArray &datagram)
  {
    m_buffer.setData(datagram);
    m_buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setDevice(&m_buffer);
    read_header();
  }

  Reader::Reader(QIODevice *device)
    : QDataStream {device}
  {
    read_header();
  }

  void Reader::read_header()
  {
    // The header's bytes are the same at every stream version.
    quint32 magic_read {0};
    *this >> magic_read;
    // A wrong magic stops reading at once, leaving schema, type and id at their defaults.
    if (magic_read != magic) {
      m_headerError = QStringLiteral("Invalid message format");
      return;
    }
    *this >> m_schema;
    if (m_schema > maximum_schema) {
      m_headerError = QStringLiteral("Unrecognized message schema");
      return;
    }
    // From here on, every read uses the schema's version.
    setVersion(stream_version(m_schema));
    quint32 type {0};
    *this >> type;
    // The id is read before the type is checked, so even a refused type leaves the stream past the
    // whole header.
    m_id = read_text(*this);
    if (type >= maximum_message_type_) {
      m_headerError = QStringLiteral("Unrecognized message type");
      return;
    }
    m_type = static_cast<Type>(type);
  }

  void write_text(QDataStream &out, const QString &text)
  {
    // A null text is written as the count 0xFFFFFFFF with no bytes, and read_text turns that count
    // back into a null QString.
    if (text.isNull()) {
      out << quint32 {0xffffffff};
      return;
    }
    const QByteArray bytes = text.toUtf8();
    out << static_cast<quint32>(bytes.size());
    // The raw UTF-8 bytes follow the count with no terminator.
    out.writeRawData(bytes.constData(), bytes.size());
  }

  QString read_text(QDataStream &in)
  {
    quint32 count {0};
    in >> count;
    // Both a failed count read and the null marker give a null QString.
    if (in.status() != QDataStream::Ok || count == 0xffffffff) {
      return {};
    }
    // A lying count must not make us allocate more than the datagram holds.
    QIODevice *device = in.device();
    // The count is compared with what the device still holds before anything is allocated, so a
    // count of 0xFFFFFFFE in a short datagram allocates nothing.
    if (!device || count > static_cast<quint64>(device->bytesAvailable())) {
      // Consume the rest, as a short read would, so that no later field
      // is read out of the middle of this text.
      if (device) {
        in.skipRawData(static_cast<int>(device->bytesAvailable()));
      }
      in.setStatus(QDataStream::ReadPastEnd);
      return {};
    }
    QByteArray bytes {static_cast<int>(count), Qt::Uninitialized};
    if (in.readRawData(bytes.data(), bytes.size()) != bytes.size()) {
      in.setStatus(QDataStream::ReadPastEnd);
      return {};
    }
    // qstrnlen stops at the first NUL byte, so the bytes "ab\0cd" read as "ab".
    return QString::fromUtf8(bytes.constData(),
                             static_cast<int>(qstrnlen(bytes.constData(), bytes.size())));
  }

  float read_float(QDataStream &in)
  {
    double value {0.};
    in >> value;
    // A finite double beyond the float range becomes a float infinity of the same sign, so 1e40
    // gives +infinity. NaN and infinities go straight through the cast.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
      return value > 0 ? std::numeric_limits<float>::infinity()
                       : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
  }
}

namespace trigger_cq
{
  bool read(QDataStream &in, Request &request)
  {
    request.direction = NetworkMessage::read_text(in);
    if (in.status() != QDataStream::Ok) {
      return false;
    }
    request.tx_period_given = false;
    request.send = false;
    // When nothing follows the direction, both tx_period_given and send stay false.
    if (in.atEnd()) {
      return true;
    }
    bool first {false};
    in >> first;
    if (in.status() != QDataStream::Ok) {
      return false;
    }
    // A single boolean is taken as send.
    if (in.atEnd()) {
      request.send = first;
      return true;
    }
    bool second {false};
    in >> second;
    if (in.status() != QDataStream::Ok) {
      return false;
    }
    // With two booleans, the first is the period and the second is send.
    request.tx_period_given = true;
    request.tx_period = first;
    request.send = second;
    return true;
  }
}

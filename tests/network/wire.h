// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_NETWORK_WIRE_H
#define KOVA_TESTS_NETWORK_WIRE_H

#include <cstring>

#include <QByteArray>
#include <QString>
#include <QtEndian>

// A companion's own byte-level writer and reader of the UDP protocol,
// written from the field tables by hand so that the tests never check the
// program's encoder against itself.
namespace wire
{
  constexpr quint32 magic = 0xadbccbda;

  // Builds a datagram field by field. Every integer is written most significant byte first, and
  // each method returns the writer so that calls chain.
  struct Out
  {
    QByteArray bytes;

    Out &u8(quint8 v)
    {
      bytes.append(static_cast<char>(v));
      return *this;
    }
    Out &boolean(bool v) { return u8(v ? 1 : 0); }
    Out &u32(quint32 v)
    {
      for (int shift = 24; shift >= 0; shift -= 8) {
        u8(static_cast<quint8>(v >> shift));
      }
      return *this;
    }
    Out &i32(qint32 v) { return u32(static_cast<quint32>(v)); }
    Out &u64(quint64 v)
    {
      u32(static_cast<quint32>(v >> 32));
      return u32(static_cast<quint32>(v));
    }
    Out &i64(qint64 v) { return u64(static_cast<quint64>(v)); }
    // The double's IEEE bits go out as a u64; for example, 1.0 is written as 3f f0 00 00 00 00 00
    // 00.
    Out &f64(double v)
    {
      quint64 bits;
      std::memcpy(&bits, &v, sizeof bits);
      return u64(bits);
    }
    // A u32 byte count, then the bytes with no terminator; an empty array writes just four zero
    // bytes.
    Out &utf8(const QByteArray &text)
    {
      u32(static_cast<quint32>(text.size()));
      bytes += text;
      return *this;
    }
    Out &text(const QString &t) { return utf8(t.toUtf8()); }
    // The all-ones length marks null text, which In::text reads back as a null QString.
    Out &null_text() { return u32(0xffffffff); }
    Out &time_ms(quint32 msecs_since_midnight) { return u32(msecs_since_midnight); }
    // QDateTime in UTC at stream versions 15 and 16.
    Out &utc(qint64 julian_day, quint32 msecs) { return i64(julian_day).u32(msecs).u8(1); }
    Out &hex(const char *h)
    {
      bytes += QByteArray::fromHex(h);
      return *this;
    }
  };

  // Every message starts with the magic, the schema, the type and the id as length-prefixed text.
  inline Out header(quint32 type, const QString &id, quint32 schema = 2)
  {
    Out out;
    out.u32(magic).u32(schema).u32(type).text(id);
    return out;
  }

  // Reads fields back out of a received datagram; `ok` turns false on the
  // first read past the end.
  struct In
  {
    explicit In(const QByteArray &b)
      : bytes {b}
    {}

    QByteArray bytes;
    int pos {0};
    bool ok {true};

    // need never sets ok back to true, so once a read runs short, every later read returns zero or
    // empty.
    bool need(int n)
    {
      if (pos + n > bytes.size()) {
        ok = false;
      }
      return ok;
    }
    quint8 u8()
    {
      if (!need(1)) {
        return 0;
      }
      return static_cast<quint8>(bytes[pos++]);
    }
    bool boolean() { return u8() != 0; }
    quint32 u32()
    {
      if (!need(4)) {
        return 0;
      }
      const quint32 v = qFromBigEndian<quint32>(bytes.constData() + pos);
      pos += 4;
      return v;
    }
    qint32 i32() { return static_cast<qint32>(u32()); }
    // Reads the high word first; a short read yields 0 for the missing half.
    quint64 u64()
    {
      const quint64 high = u32();
      return (high << 32) | u32();
    }
    double f64()
    {
      const quint64 bits = u64();
      double v;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    // Null text for the null marker.
    QString text()
    {
      // Three cases: the marker gives a null QString, a short datagram gives null with ok false,
      // and a valid length gives the decoded text.
      const quint32 n = u32();
      if (n == 0xffffffff) {
        return {};
      }
      if (!need(static_cast<int>(n))) {
        return {};
      }
      const QString t = QString::fromUtf8(bytes.constData() + pos, static_cast<int>(n));
      pos += static_cast<int>(n);
      // Keeps zero-length text as an empty but non-null string, distinct from the null marker.
      return t.isNull() ? QStringLiteral("") : t;
    }
    // True only when every byte was consumed, so a caller can detect trailing bytes.
    bool at_end() const { return pos == bytes.size(); }
  };

  struct Header
  {
    quint32 magic {0};
    quint32 schema {0};
    quint32 type {0};
    QString id;
  };

  inline Header read_header(In &in)
  {
    Header h;
    h.magic = in.u32();
    h.schema = in.u32();
    h.type = in.u32();
    h.id = in.text();
    return h;
  }
}

#endif

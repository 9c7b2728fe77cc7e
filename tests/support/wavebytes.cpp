// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/wavebytes.h"

#include <QtEndian>

namespace test_support
{
  QByteArray le16(quint16 v)
  {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
  }

  QByteArray le32(quint32 v)
  {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
  }

  QByteArray chunk(QByteArray const &id, QByteArray const &body, qint64 claimed)
  {
    // The length field holds claimed when it is 0 or more, else the body's real size; an odd
    // body's pad byte is never counted, so a 4-byte id and a 3-byte body give length 3 and 12
    // bytes in all.
    QByteArray c = id + le32(quint32(claimed < 0 ? body.size() : claimed)) + body;
    if (body.size() % 2)
      c += '\0';
    return c;
  }

  QByteArray fmt_body(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
  {
    // Bytes per frame: 2 channels of 16 bits give 4, and the byte rate is rate times that.
    quint16 const frame = quint16(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * frame) + le16(frame) + le16(bits);
  }

  QByteArray riff(QByteArray const &chunks)
  {
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_SUPPORT_WAVEBYTES_H
#define KOVA_TESTS_SUPPORT_WAVEBYTES_H

#include <QByteArray>

// Byte builders for WAVE files written by hand in tests: little-endian
// numbers, chunks with their pad byte, the "fmt " body and the RIFF frame.
namespace test_support
{
  QByteArray le16(quint16 v);
  QByteArray le32(quint32 v);
  // A chunk with its length (or a claimed one, to build broken files) and the
  // pad byte an odd body needs.
  QByteArray chunk(QByteArray const &id, QByteArray const &body, qint64 claimed = -1);
  // The 16-byte body of a "fmt " chunk.
  QByteArray fmt_body(quint16 tag, quint16 channels, quint32 rate, quint16 bits);
  // "RIFF", the length and "WAVE" around the chunks.
  QByteArray riff(QByteArray const &chunks);
}

#endif

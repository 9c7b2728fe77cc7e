// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_TCIPROTOCOL_H
#define KOVA_RIG_TCIPROTOCOL_H

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

#include "core/radio.h"

// The wire formats of a TCI server, apart from the driver so that everything
// a server sends can be checked (and fuzzed) on its own. Nothing here trusts
// the peer: lengths are checked against the bytes that arrived, numbers
// against what a radio can have.
namespace tci
{
  // One command of a text message: "word:arg,arg,...;".
  struct Command
  {
    QString word;
    QStringList args;
  };

  // Splits a message at ";" and each part at ":" and ",", dropping empty
  // pieces; a part without ":" has its own word as its only argument.
  QList<Command> parse_message(QString const &message);

  // A command as the server expects it; no arguments gives "word;".
  QString command(QString const &word, QStringList const &args = {});

  // The 64-byte header of a binary stream frame: sixteen little-endian
  // 32-bit words of which these are read.
  constexpr int header_size {64};
  enum StreamType : quint32
  {
    iq_stream = 0,
    rx_audio_stream = 1,
    tx_audio_stream = 2,
    tx_audio_request = 3,
  };
  struct FrameHeader
  {
    quint32 receiver {0};
    quint32 sample_rate {0};
    quint32 format {0};
    quint32 length {0};  // float values in the payload, both channels counted
    quint32 type {0};
  };

  // The header of a frame, or nothing with the reason when the frame is
  // shorter than its header or its length word promises more payload than
  // arrived. A transmit-audio request carries no payload, so its length is
  // not checked against the frame.
  std::optional<FrameHeader> read_header(QByteArray const &frame, QString *why = nullptr);
  void write_header(char *frame, FrameHeader const &);

  // A decimal frequency in Hz; the fraction is dropped. Nothing for a text
  // that is no number, negative, not finite or beyond any radio (1 THz).
  std::optional<Radio::Frequency> parse_frequency(QString const &text);

  // A reading with one decimal ("12.5") in tenths (125); a whole number
  // counts as that many units. Nothing for a text that is no number.
  std::optional<int> parse_tenths(QString const &text);

  // "ws://" + server, with "localhost" for a missing host and 40001 for a
  // missing port.
  QUrl server_url(QString const &server);

  // Whether the host of the URL is this machine; every other server is
  // reached unencrypted and unauthenticated.
  bool is_loopback(QUrl const &);
}

#endif

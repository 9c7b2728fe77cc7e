// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/tciprotocol.h"

#include <cmath>
#include <cstring>

#include <QHostAddress>
#include <QLocale>
#include <QtEndian>

namespace tci
{
  // Example: "vfo:0,0,14074000;" gives word "vfo" with args "0", "0", "14074000"; a trailing or
  // doubled ";" adds no empty command.
  QList<Command> parse_message(QString const &message)
  {
    QList<Command> commands;
    auto const parts = message.split(';', Qt::SkipEmptyParts);
    for (auto const &part : parts) {
      auto const pieces = part.split(':', Qt::SkipEmptyParts);
      if (pieces.isEmpty()) {
        continue;
      }
      Command command;
      command.word = pieces.first().trimmed();
      // The arguments come from the last ":" piece, so for a bare "ready" the word is also its one
      // argument. Dropped empty pieces shift later arguments down a position.
      command.args = pieces.last().split(',', Qt::SkipEmptyParts);
      for (auto &arg : command.args) {
        arg = arg.trimmed();
      }
      commands << command;
    }
    return commands;
  }

  QString command(QString const &word, QStringList const &args)
  {
    if (args.isEmpty()) {
      return word + ';';
    }
    return word + ':' + args.join(',') + ';';
  }

  // Word n is read from byte 4n. Words 3, 4 and 7 to 15 are skipped, so an unknown use of them
  // never fails a frame.
  std::optional<FrameHeader> read_header(QByteArray const &frame, QString *why)
  {
    auto fail = [why](QString const &reason) -> std::optional<FrameHeader> {
      if (why) {
        *why = reason;
      }
      return std::nullopt;
    };
    if (frame.size() < header_size) {
      return fail(QString {"frame of %1 bytes is shorter than its header"}.arg(frame.size()));
    }
    auto const word = [&frame](int n) {
      return qFromLittleEndian<quint32>(frame.constData() + 4 * n);
    };
    FrameHeader header;
    header.receiver = word(0);
    header.sample_rate = word(1);
    header.format = word(2);
    header.length = word(5);
    header.type = word(6);
    if (tx_audio_request != header.type) {
      auto const payload = static_cast<quint64>(frame.size() - header_size);
      // Computed in 64 bits so that a length near 2^32 cannot wrap. Example: a 100-byte frame has
      // 36 payload bytes, and a length word of 10 needs 40, so the frame is refused.
      if (4ull * header.length > payload) {
        return fail(QString {"length word %1 promises more than the %2 payload bytes"}
                        .arg(header.length)
                        .arg(payload));
      }
    }
    return header;
  }

  void write_header(char *frame, FrameHeader const &header)
  {
    // The caller's buffer must hold at least header_size bytes. Zeroing first leaves every word
    // not written here at 0.
    std::memset(frame, 0, header_size);
    auto const put = [frame](int n, quint32 value) {
      qToLittleEndian<quint32>(value, frame + 4 * n);
    };
    put(0, header.receiver);
    put(1, header.sample_rate);
    put(2, header.format);
    put(5, header.length);
    put(6, header.type);
  }

  std::optional<Radio::Frequency> parse_frequency(QString const &text)
  {
    bool ok {false};
    // The C locale always reads "." as the decimal point, whatever the system's locale. Example:
    // "14074000.9" gives 14074000, while "1e12" and "-5" give nothing.
    double const value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value < 0 || value >= 1e12) {
      return std::nullopt;
    }
    return static_cast<Radio::Frequency>(value);
  }

  std::optional<int> parse_tenths(QString const &text)
  {
    bool ok {false};
    double const value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e8) {
      return std::nullopt;
    }
    // The 1e8 limit keeps the tenths within int. Example: "1.25" becomes 12.5 tenths and lround
    // rounds it away from zero to 13.
    return static_cast<int>(std::lround(value * 10.0));
  }

  QUrl server_url(QString const &server)
  {
    QUrl url {"ws://" + server.trimmed()};
    if (url.host().isEmpty()) {
      url.setHost("localhost");
    }
    if (-1 == url.port()) {
      url.setPort(40001);
    }
    return url;
  }

  bool is_loopback(QUrl const &url)
  {
    auto const host = url.host();
    if (0 == host.compare("localhost", Qt::CaseInsensitive)) {
      return true;
    }
    // Only an address literal is tested. A host name other than "localhost" is never looked up, so
    // it counts as not loopback.
    QHostAddress const address {host};
    return !address.isNull() && address.isLoopback();
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: every byte a feed server sends is outside input. The
// input is cut into chunks (the first byte sets the chunk size) and fed to
// one reader as a socket would. The reader must never hold more than one
// bounded packet beyond what it has released, must hand out only the packet
// kinds it accepts, and once bad must stay empty and bad. The same bytes
// also go through the payload decoders of the feed.

#include "network/mqtt_codec.h"
#include "network/reception_feed.h"

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
  if (size == 0)
    return 0;
  std::size_t const chunk = 1 + data[0] % 64;
  ++data;
  --size;

  mqtt_codec::Reader reader;
  mqtt_codec::Packet packet;
  for (std::size_t at = 0; at < size; at += chunk) {
    std::size_t const n = std::min(chunk, size - at);
    reader.append(reinterpret_cast<char const *>(data) + at, n);
    while (reader.next(packet)) {
      switch (packet.type) {
      case 2:
        if (packet.returnCode < 0 || packet.returnCode > 255)
          __builtin_trap();
        break;
      case 3:
        if (packet.topic.empty() ||
            packet.topic.size() + packet.payload.size() > mqtt_codec::max_body)
          __builtin_trap();
        break;
      case 9:
        if (packet.returnCodes.empty() || packet.packetId < 0 || packet.packetId > 65535)
          __builtin_trap();
        break;
      case 11:
      case 13:
        break;
      default:
        __builtin_trap();
      }
    }
    if (!reader.error.empty() && (!reader.buffer.empty() || reader.position != 0))
      __builtin_trap();
    // Consumed bytes above 4096 are released; what stays unconsumed is at
    // most one packet (at most 8192 + 5 bytes) plus the last chunk.
    if (reader.position > 4096 || reader.buffer.size() > 4096 + mqtt_codec::max_body + 5 + chunk)
      __builtin_trap();
  }

  QByteArray const payload =
      QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<int>(size));
  reception_spots::Spot spot;
  if (SpotFeed::parse(payload, spot)) {
    if (spot.frequency < 0 || spot.frequency >= 1000000000000000LL || spot.time < 0 ||
        spot.time >= 1000000000000LL)
      __builtin_trap();
    if (spot.hasReport ? (spot.report < -1000 || spot.report > 1000) : spot.report != 0)
      __builtin_trap();
  }
  QString call;
  reception_spots::Info info;
  if (SpotFeed::parseInfo(payload, call, info)) {
    if (call.isEmpty() || call.toUtf8().size() > 20 || info.decoder.size() > 200 ||
        info.antenna.size() > 200)
      __builtin_trap();
  }
  return 0;
}

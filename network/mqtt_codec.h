// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_MQTT_CODEC_H
#define KOVA_NETWORK_MQTT_CODEC_H

#include <cstdint>
#include <string>
#include <vector>

// The few MQTT 3.1.1 control packets of the reception feed: encoders for
// what the feed sends (CONNECT, SUBSCRIBE at quality of service 0,
// UNSUBSCRIBE) and a reader that cuts the bytes a server sends into
// packets, accepting only CONNACK, PUBLISH at quality of service 0, SUBACK,
// UNSUBACK and PINGRESP. PINGREQ (C0 00) and DISCONNECT (E0 00) are fixed
// two-byte packets the feed writes itself. Everything is a byte string; no
// sockets, topics or JSON here. The reader belongs to one connection on one
// thread.
namespace mqtt_codec
{
  // Longest packet body accepted from a server; checked from the length
  // bytes alone, before the body is buffered.
  constexpr std::uint32_t max_body = 8192;

  // One packet taken from the server; fields not of its type are zero or
  // empty.
  struct Packet
  {
    std::int32_t type {0};  // 2 CONNACK, 3 PUBLISH, 9 SUBACK, 11 UNSUBACK, 13 PINGRESP
    bool sessionPresent {false};
    std::int32_t returnCode {0};
    std::int32_t packetId {0};
    std::vector<std::int32_t> returnCodes;
    std::string topic;
    std::string payload;
    bool retain {false};
  };

  std::string connect(std::string const &clientId, unsigned keepAliveSeconds);
  // Requests quality of service 0 for every filter.
  std::string subscribe(unsigned packetId, std::vector<std::string> const &filters);
  std::string unsubscribe(unsigned packetId, std::vector<std::string> const &filters);

  namespace detail
  {
    // First byte, the body's length as MQTT's variable-length integer, body.
    std::string packet(std::uint8_t first, std::string const &body);
  }

  // The receive side of one connection. Append received bytes to buffer
  // only while error is empty; call next until it returns false, then an
  // empty error means more bytes are awaited and a non-empty one that the
  // stream is bad for good (until reset for a new connection).
  struct Reader
  {
    std::string buffer;
    std::uint64_t position {0};
    std::string error;

    bool next(Packet &packet);
    void reset();
    // Appends unless the stream has gone bad.
    void append(char const *data, std::size_t size);
  };
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/mqtt_codec.h"

namespace
{
  // Writes the low 16 bits of value, high byte first; higher bits are dropped, so 0x12345 is
  // written as 0x23 0x45.
  void put16(std::string &out, unsigned value)
  {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
  }

  void putString(std::string &out, std::string const &text)
  {
    // MQTT's string form is a two-byte big-endian byte count followed by the bytes, so "MQTT"
    // becomes 00 04 and then its four letters.
    put16(out, static_cast<unsigned>(text.size() & 0xFFFF));
    out += text;
  }

  unsigned byteAt(std::string const &text, std::size_t index)
  {
    // The cast through unsigned char makes bytes 0x80 to 0xFF read as 128 to 255 rather than as
    // negative values.
    return static_cast<unsigned char>(text[index]);
  }

  // Emptying the buffer and setting error puts the reader in its failed state: append and next
  // then do nothing until reset is called.
  bool fail(mqtt_codec::Reader &reader, char const *message)
  {
    reader.error = message;
    reader.buffer.clear();
    reader.position = 0;
    return false;
  }
}

std::string mqtt_codec::detail::packet(std::uint8_t first, std::string const &body)
{
  std::string out;
  // Reserves room for the first byte and for up to four length bytes.
  out.reserve(body.size() + 5);
  out.push_back(static_cast<char>(first));
  std::size_t length = body.size();
  // Seven bits go into each length byte, lowest first, and the high bit is set while more bytes
  // follow. A 200-byte body gives 0xC8 0x01, because 200 & 0x7F = 0x48, ORed with 0x80, and 200 >>
  // 7 = 1. Since this is a do-while, an empty body still writes one 0x00 byte.
  do {
    unsigned char digit = static_cast<unsigned char>(length & 0x7F);
    length >>= 7;
    if (length != 0)
      digit |= 0x80;
    out.push_back(static_cast<char>(digit));
  } while (length != 0);
  out += body;
  return out;
}

std::string mqtt_codec::connect(std::string const &clientId, unsigned keepAliveSeconds)
{
  std::string body;
  putString(body, "MQTT");
  body.push_back('\x04');  // protocol level of 3.1.1
  body.push_back('\x02');  // clean session; no will, user name or password
  put16(body, keepAliveSeconds & 0xFFFF);
  putString(body, clientId);
  // 0x10 is packet type 1 (CONNECT) with all flag bits clear.
  return detail::packet(0x10, body);
}

std::string mqtt_codec::subscribe(unsigned packetId, std::vector<std::string> const &filters)
{
  std::string body;
  put16(body, packetId & 0xFFFF);
  for (std::string const &filter : filters) {
    putString(body, filter);
    // Each filter is followed by its requested quality-of-service byte, which is always 0 here.
    body.push_back('\0');
  }
  // 0x82 is type 8 (SUBSCRIBE) with the flag bits 0010 that the protocol requires for this packet.
  return detail::packet(0x82, body);
}

std::string mqtt_codec::unsubscribe(unsigned packetId, std::vector<std::string> const &filters)
{
  std::string body;
  put16(body, packetId & 0xFFFF);
  for (std::string const &filter : filters)
    putString(body, filter);
  // 0xA2 is type 10 (UNSUBSCRIBE) with the same required flags. No quality-of-service byte follows
  // each filter.
  return detail::packet(0xA2, body);
}

void mqtt_codec::Reader::reset()
{
  buffer.clear();
  position = 0;
  error.clear();
}

void mqtt_codec::Reader::append(char const *data, std::size_t size)
{
  if (error.empty())
    buffer.append(data, size);
}

bool mqtt_codec::Reader::next(Packet &packet)
{
  if (!error.empty())
    return false;
  std::size_t const available = buffer.size() - position;
  // Even the shortest packet needs its first byte and one length byte.
  if (available < 2)
    return false;
  std::size_t const start = static_cast<std::size_t>(position);
  unsigned const first = byteAt(buffer, start);
  std::uint32_t length = 0;
  std::size_t lengthBytes = 0;
  for (;;) {
    // A fifth length byte would carry bits the protocol's four-byte length cannot hold.
    if (lengthBytes == 4)
      return fail(*this, "a packet's length runs over four bytes");
    // The length byte at index lengthBytes lies at start + 1 + lengthBytes. When that byte is not
    // buffered yet, the method returns false and waits for more bytes without failing.
    if (1 + lengthBytes >= available)
      return false;
    unsigned const digit = byteAt(buffer, start + 1 + lengthBytes);
    length |= static_cast<std::uint32_t>(digit & 0x7F) << (7 * lengthBytes);
    ++lengthBytes;
    if ((digit & 0x80) == 0)
      break;
  }
  // Judged before the body is awaited, so a lying length never makes the
  // buffer grow past one bounded packet.
  if (length > max_body)
    return fail(*this, "a packet longer than 8192 bytes");
  // For example, a PINGRESP (D0 00) has lengthBytes 1 and length 0, so whole is 2.
  std::size_t const whole = 1 + lengthBytes + length;
  if (available < whole)
    return false;
  std::string const body = buffer.substr(start + 1 + lengthBytes, length);
  position += whole;
  // Consumed bytes are erased only after 4096 have piled up, so the copy that erase makes is
  // shared by many packets instead of being paid on each one.
  if (position > 4096) {
    buffer.erase(0, static_cast<std::size_t>(position));
    position = 0;
  }

  // The packet is reset so that fields belonging to other packet types read as zero or empty.
  packet = Packet {};
  packet.type = static_cast<std::int32_t>(first >> 4);
  unsigned const flags = first & 0x0F;
  switch (packet.type) {
  case 2:
    // A CONNACK body is the acknowledge-flags byte, where only bit 0 (session present) may be set,
    // followed by the return code.
    if (flags != 0 || body.size() != 2 || byteAt(body, 0) > 1)
      return fail(*this, "a CONNACK that is none");
    packet.sessionPresent = (byteAt(body, 0) & 1) != 0;
    packet.returnCode = static_cast<std::int32_t>(byteAt(body, 1));
    return true;
  case 3: {
    // Flag bits 1 and 2 hold the quality of service and bit 3 is the duplicate flag, so only
    // quality-of-service-0 messages pass. Bit 0 is retain. At quality of service 0 there is no
    // packet identifier, so the payload starts right after the topic.
    if ((flags & 0x0E) != 0)
      return fail(*this, "a message at a quality of service that was not subscribed to");
    packet.retain = (flags & 1) != 0;
    if (body.size() < 2)
      return fail(*this, "a PUBLISH that is none");
    std::size_t const topicLength = (byteAt(body, 0) << 8) | byteAt(body, 1);
    // For example, the body 00 03 'a' '/' 'b' 'x' gives the topic "a/b" and the payload "x". An
    // empty topic, or a count that runs past the body, is refused.
    if (topicLength < 1 || topicLength + 2 > body.size())
      return fail(*this, "a PUBLISH that is none");
    packet.topic = body.substr(2, topicLength);
    packet.payload = body.substr(2 + topicLength);
    return true;
  }
  case 9:
    if (flags != 0 || body.size() < 3)
      return fail(*this, "a SUBACK that is none");
    packet.packetId = static_cast<std::int32_t>((byteAt(body, 0) << 8) | byteAt(body, 1));
    packet.returnCodes.reserve(body.size() - 2);
    for (std::size_t i = 2; i < body.size(); ++i) {
      unsigned const code = byteAt(body, i);
      // The allowed SUBACK codes are 0, 1 and 2 (the granted quality of service) and 0x80
      // (failure).
      if (code > 2 && code != 0x80)
        return fail(*this, "a SUBACK that is none");
      packet.returnCodes.push_back(static_cast<std::int32_t>(code));
    }
    return true;
  case 11:
    if (flags != 0 || body.size() != 2)
      return fail(*this, "an UNSUBACK that is none");
    packet.packetId = static_cast<std::int32_t>((byteAt(body, 0) << 8) | byteAt(body, 1));
    return true;
  case 13:
    if (flags != 0 || !body.empty())
      return fail(*this, "a PINGRESP that is none");
    return true;
  default:
    return fail(*this, "a packet no listener is sent");
  }
}

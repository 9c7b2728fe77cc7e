// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <string>
#include <vector>

#include "network/mqtt_codec.h"

// Registers std::string with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(std::string)

// The MQTT packets of the reception feed, byte for byte both ways, and the
// reader's verdict on streams a server might send, whole or in pieces.
class TestMqttCodec : public QObject
{
  Q_OBJECT

private slots:
  // Each *_data slot fills the table of rows that QtTest then runs the slot of the same name over,
  // once per row.
  void remaining_length_data();
  void remaining_length();
  void encoders_data();
  void encoders();
  void packets_taken_data();
  void packets_taken();
  void streams_refused_data();
  void streams_refused();
  void length_bounded_before_the_body_arrives();
  void split_and_joined_streams();
  void bad_reader_stays_bad_until_reset();
  void consumed_bytes_are_released();
};

namespace
{
  // "10 1A 00 ..." into bytes; blanks separate bytes.
  std::string hex(char const *text)
  {
    // Blanks are removed so each pair of hex digits forms one byte. toStdString keeps the full
    // length, so NUL bytes such as "00" stay in the result.
    QByteArray const bytes = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
    return bytes.toStdString();
  }

  std::string spaced(std::string const &bytes)
  {
    // Shows bytes as upper-case hex pairs joined by spaces, so a failed QCOMPARE prints a readable
    // diff. For example, the bytes 0x30 0x00 become "30 00".
    return QByteArray::fromStdString(bytes).toHex(' ').toUpper().toStdString();
  }

  // Builds a PUBLISH with no packet id: the topic's two-byte big-endian length, the topic, then
  // the payload, with `first` supplying the type and flag bits. For example, topic "t" with
  // payload "x" gives 30 04 00 01 74 78.
  std::string publish(std::uint8_t first, std::string const &topic, std::string const &payload)
  {
    std::string body;
    body.push_back(static_cast<char>(topic.size() >> 8));
    body.push_back(static_cast<char>(topic.size() & 0xFF));
    return mqtt_codec::detail::packet(first, body + topic + payload);
  }
}

// Each row pairs a length with its remaining-length encoding: seven bits per byte, lowest group
// first, and the high bit set when another byte follows. 128 = 0 + 1·128 gives 80 01, 16383 = 127
// + 127·128 gives FF 7F, and 2097152 = 128³ gives 80 80 80 01.
void TestMqttCodec::remaining_length_data()
{
  QTest::addColumn<int>("length");
  QTest::addColumn<std::string>("lengthBytes");
  QTest::newRow("0") << 0 << hex("00");
  QTest::newRow("127") << 127 << hex("7F");
  QTest::newRow("128") << 128 << hex("80 01");
  QTest::newRow("16383") << 16383 << hex("FF 7F");
  QTest::newRow("16384") << 16384 << hex("80 80 01");
  QTest::newRow("2097152") << 2097152 << hex("80 80 80 01");
}

void TestMqttCodec::remaining_length()
{
  QFETCH(int, length);
  QFETCH(std::string, lengthBytes);
  // The last row builds a 2097152-byte body, so the encoder is checked past the two- and
  // three-byte cases.
  std::string const body(static_cast<std::size_t>(length), 'x');
  std::string const packet = mqtt_codec::detail::packet(0x30, body);
  // Only the first byte and the length bytes are compared here; the two checks below cover the
  // total size and the body copied after them.
  QCOMPARE(spaced(packet.substr(0, 1 + lengthBytes.size())), spaced("\x30" + lengthBytes));
  QCOMPARE(packet.size(), 1 + lengthBytes.size() + body.size());
  QVERIFY(packet.compare(1 + lengthBytes.size(), std::string::npos, body) == 0);
}

void TestMqttCodec::encoders_data()
{
  QTest::addColumn<std::string>("packet");
  QTest::addColumn<std::string>("expected");
  // The remaining length 1A = 26 is 12 bytes before the id plus 14 id bytes. The keep-alive of 180
  // appears as 00 B4.
  QTest::newRow("connect, 14-byte id")
      << mqtt_codec::connect("kovac-0a1b2c3d", 180)
      << hex("10 1A 00 04 4D 51 54 54 04 02 00 B4 00 0E") + "kovac-0a1b2c3d";
  // An empty id still writes its two-byte zero length, so 12 bytes remain (0C).
  QTest::newRow("connect, empty id, keep-alive 0")
      << mqtt_codec::connect("", 0) << hex("10 0C 00 04 4D 51 54 54 04 02 00 00 00 00");
  // 08 = two-byte packet id + two-byte filter length + three filter bytes + one trailing 00 after
  // the filter.
  QTest::newRow("subscribe one filter")
      << mqtt_codec::subscribe(1, {"a/b"}) << hex("82 08 00 01 00 03 61 2F 62 00");
  // 0x1FFFE is written as FF FE. The remaining length 0C = 12 = 2 (id) + 6 ("a/b" with its length
  // and 00) + 4 ("#" with its length and 00).
  QTest::newRow("subscribe two filters, id above 16 bits keeps its low bits")
      << mqtt_codec::subscribe(0x1FFFE, {"a/b", "#"})
      << hex("82 0C FF FE 00 03 61 2F 62 00 00 01 23 00");
  // UNSUBSCRIBE writes no byte after each filter, so "a/b" gives 07 = 2 + 2 + 3.
  QTest::newRow("unsubscribe one filter")
      << mqtt_codec::unsubscribe(2, {"a/b"}) << hex("A2 07 00 02 00 03 61 2F 62");
  QTest::newRow("unsubscribe two filters")
      << mqtt_codec::unsubscribe(65535, {"a/b", "c"}) << hex("A2 0A FF FF 00 03 61 2F 62 00 01 63");
  std::string const longTopic(200, 't');
  // The remaining length is 2 + 2 + 200 + 1 = 205. 205 = 77 + 1·128, so the first byte is 77 |
  // 0x80 = CD and the second is 01. The topic length C8 is 200.
  QTest::newRow("subscribe with a two-byte length")
      << mqtt_codec::subscribe(7, {longTopic})
      << hex("82 CD 01 00 07 00 C8") + longTopic + std::string(1, '\0');
}

void TestMqttCodec::encoders()
{
  QFETCH(std::string, packet);
  QFETCH(std::string, expected);
  QCOMPARE(spaced(packet), spaced(expected));
}

// Each row is one packet the reader must accept, with the fields it should fill. Fields that a
// packet type does not carry are expected at zero, empty or false.
void TestMqttCodec::packets_taken_data()
{
  QTest::addColumn<std::string>("stream");
  QTest::addColumn<int>("type");
  QTest::addColumn<bool>("sessionPresent");
  QTest::addColumn<int>("returnCode");
  QTest::addColumn<int>("packetId");
  QTest::addColumn<QVector<int>>("returnCodes");
  QTest::addColumn<std::string>("topic");
  QTest::addColumn<std::string>("payload");
  QTest::addColumn<bool>("retain");
  using V = QVector<int>;
  // After 20 02 come the acknowledge flags (01 = session present) and the return code.
  QTest::newRow("CONNACK, session present") << hex("20 02 01 00") << 2 << true << 0 << 0 << V {}
                                            << std::string {} << std::string {} << false;
  QTest::newRow("CONNACK, refused 5") << hex("20 02 00 05") << 2 << false << 5 << 0 << V {}
                                      << std::string {} << std::string {} << false;
  // Bit 0 of the first byte is the retain flag, so 0x31 yields retain true.
  QTest::newRow("PUBLISH") << publish(0x30, "pskr/x", "{}") << 3 << false << 0 << 0 << V {}
                           << std::string("pskr/x") << std::string("{}") << false;
  QTest::newRow("PUBLISH retained, empty payload")
      << publish(0x31, "t", "") << 3 << false << 0 << 0 << V {} << std::string("t")
      << std::string {} << true;
  // The topic and payload hold NUL and high bytes and are built with explicit lengths, so they
  // must pass through unchanged.
  QTest::newRow("PUBLISH of binary bytes")
      << publish(0x30, std::string("\0\xff", 2), std::string("\0\x01\x80", 3)) << 3 << false << 0
      << 0 << V {} << std::string("\0\xff", 2) << std::string("\0\x01\x80", 3) << false;
  // 12 34 is the packet id, followed by one code per filter: 0, 1, 2, and 0x80, which reads as
  // 128.
  QTest::newRow("SUBACK, every granted or refused code")
      << hex("90 06 12 34 00 01 02 80") << 9 << false << 0 << 0x1234 << V {0, 1, 2, 128}
      << std::string {} << std::string {} << false;
  QTest::newRow("UNSUBACK") << hex("B0 02 FF FF") << 11 << false << 0 << 65535 << V {}
                            << std::string {} << std::string {} << false;
  QTest::newRow("PINGRESP") << hex("D0 00") << 13 << false << 0 << 0 << V {} << std::string {}
                            << std::string {} << false;
  std::string const topic = "pskr/filter/v2/20m/FT8/#";
  // 2 length bytes + topic + fill adds up to exactly 8192 body bytes, the largest body the reader
  // takes (8193 is refused below).
  std::string const fill(8192 - 2 - topic.size(), 'p');
  QTest::newRow("PUBLISH of exactly 8192 body bytes")
      << publish(0x30, topic, fill) << 3 << false << 0 << 0 << V {} << topic << fill << false;
}

void TestMqttCodec::packets_taken()
{
  QFETCH(std::string, stream);
  QFETCH(int, type);
  QFETCH(bool, sessionPresent);
  QFETCH(int, returnCode);
  QFETCH(int, packetId);
  QFETCH(QVector<int>, returnCodes);
  QFETCH(std::string, topic);
  QFETCH(std::string, payload);
  QFETCH(bool, retain);

  mqtt_codec::Reader reader;
  reader.append(stream.data(), stream.size());
  // A stale packet must not leak fields into the next one.
  mqtt_codec::Packet p;
  p.returnCodes = {9};
  p.topic = "stale";
  p.payload = "stale";
  p.retain = true;
  p.sessionPresent = true;
  p.returnCode = 77;
  p.packetId = 77;
  QVERIFY(reader.next(p));
  QCOMPARE(p.type, type);
  QCOMPARE(p.sessionPresent, sessionPresent);
  QCOMPARE(p.returnCode, returnCode);
  QCOMPARE(p.packetId, packetId);
  // The codes are copied into a QVector<int> so they compare with the row's column type.
  QCOMPARE(QVector<int>(p.returnCodes.begin(), p.returnCodes.end()), returnCodes);
  QCOMPARE(spaced(p.topic), spaced(topic));
  QCOMPARE(p.payload == payload, true);
  QCOMPARE(p.retain, retain);
  // The stream held exactly one packet. A false from next() with an empty error means "wait for
  // more bytes", while a refusal sets error.
  QVERIFY(!reader.next(p));
  QVERIFY(reader.error.empty());
}

// Each row is a stream the reader must refuse, paired with the exact error text it must report.
void TestMqttCodec::streams_refused_data()
{
  QTest::addColumn<std::string>("stream");
  QTest::addColumn<QString>("error");
  QString const qos = "a message at a quality of service that was not subscribed to";
  // A remaining length may use at most four bytes. A fourth byte that still has its high bit set
  // is refused at once, without waiting for a fifth.
  QTest::newRow("five length bytes")
      << hex("30 80 80 80 80") << "a packet's length runs over four bytes";
  QTest::newRow("four length bytes, last continued")
      << hex("30 FF FF FF FF 01") << "a packet's length runs over four bytes";
  // 81 40 = 1 + 64·128 = 8193, one byte over the limit. FF FF FF 7F on the next row is the largest
  // value four bytes can encode.
  QTest::newRow("8193 bytes") << hex("30 81 40") << "a packet longer than 8192 bytes";
  QTest::newRow("largest length") << hex("30 FF FF FF 7F") << "a packet longer than 8192 bytes";
  // Only CONNACK, PUBLISH, SUBACK, UNSUBACK and PINGRESP are taken; every other type number from 0
  // to 15 gives this error.
  QTest::newRow("CONNECT from the server") << hex("10 00") << "a packet no listener is sent";
  QTest::newRow("DISCONNECT from the server") << hex("E0 00") << "a packet no listener is sent";
  QTest::newRow("type 0") << hex("00 00") << "a packet no listener is sent";
  QTest::newRow("PUBACK") << hex("40 02 00 01") << "a packet no listener is sent";
  QTest::newRow("SUBSCRIBE") << hex("82 00") << "a packet no listener is sent";
  QTest::newRow("PINGREQ") << hex("C0 00") << "a packet no listener is sent";
  QTest::newRow("type 15") << hex("F0 00") << "a packet no listener is sent";
  // A CONNACK must have a remaining length of exactly 2, acknowledge flags of 0 or 1, and no
  // header flag bits.
  QTest::newRow("CONNACK flags 2") << hex("20 02 02 00") << "a CONNACK that is none";
  QTest::newRow("CONNACK short") << hex("20 01 00") << "a CONNACK that is none";
  QTest::newRow("CONNACK long") << hex("20 03 00 00 00") << "a CONNACK that is none";
  QTest::newRow("CONNACK with header flags") << hex("21 02 00 00") << "a CONNACK that is none";
  // Bits 1–2 (QoS) or bit 3 (DUP) in the first byte, as in 0x32, 0x34 and 0x38, lead to this
  // refusal.
  QTest::newRow("PUBLISH qos 1") << publish(0x32, "t", "x") << qos;
  QTest::newRow("PUBLISH qos 2") << publish(0x34, "t", "x") << qos;
  QTest::newRow("PUBLISH dup") << publish(0x38, "t", "x") << qos;
  QTest::newRow("PUBLISH empty topic") << publish(0x30, "", "x") << "a PUBLISH that is none";
  QTest::newRow("PUBLISH one body byte") << hex("30 01 00") << "a PUBLISH that is none";
  // The body length 04 leaves room for the two topic-length bytes plus only 2 topic bytes, yet the
  // topic length says 3.
  QTest::newRow("PUBLISH topic beyond body")
      << hex("30 04 00 03 61 62") << "a PUBLISH that is none";
  // Only codes 0, 1, 2 and 0x80 are accepted. At least one code must follow the packet id, and the
  // header flags must be zero.
  QTest::newRow("SUBACK code 3") << hex("90 03 00 01 03") << "a SUBACK that is none";
  QTest::newRow("SUBACK code 0x81") << hex("90 03 00 01 81") << "a SUBACK that is none";
  QTest::newRow("SUBACK without codes") << hex("90 02 00 01") << "a SUBACK that is none";
  QTest::newRow("SUBACK with header flags") << hex("92 03 00 01 00") << "a SUBACK that is none";
  // An UNSUBACK must be exactly 2 bytes with flags zero, and a PINGRESP (below) must be empty with
  // flags zero.
  QTest::newRow("UNSUBACK long") << hex("B0 03 00 01 00") << "an UNSUBACK that is none";
  QTest::newRow("UNSUBACK flags") << hex("B2 02 00 01") << "an UNSUBACK that is none";
  QTest::newRow("PINGRESP with a body") << hex("D0 01 00") << "a PINGRESP that is none";
  QTest::newRow("PINGRESP flags") << hex("D1 00") << "a PINGRESP that is none";
}

void TestMqttCodec::streams_refused()
{
  QFETCH(std::string, stream);
  QFETCH(QString, error);
  mqtt_codec::Reader reader;
  // A good packet ahead of the bad one is still handed out.
  std::string const ping = hex("D0 00");
  // A PINGRESP goes in front of the bad packet, so the test shows that bytes parsed before the
  // refusal still yield their packet.
  reader.append(ping.data(), ping.size());
  reader.append(stream.data(), stream.size());
  mqtt_codec::Packet p;
  QVERIFY(reader.next(p));
  QCOMPARE(p.type, 13);
  QVERIFY(!reader.next(p));
  QCOMPARE(QString::fromStdString(reader.error), error);
  // On refusal the reader drops all buffered bytes and resets its position to zero.
  QVERIFY(reader.buffer.empty());
  QCOMPARE(reader.position, std::uint64_t {0});
}

void TestMqttCodec::length_bounded_before_the_body_arrives()
{
  mqtt_codec::Reader reader;
  mqtt_codec::Packet p;
  // Three continued length bytes: the fourth may still come.
  std::string const waiting = hex("30 80 80 80");
  reader.append(waiting.data(), waiting.size());
  QVERIFY(!reader.next(p));
  // Three continued length bytes are not yet an error, because the fourth has not been seen.
  QVERIFY(reader.error.empty());
  std::string const fourth = hex("80");
  reader.append(fourth.data(), fourth.size());
  QVERIFY(!reader.next(p));
  // The fourth byte 80 still has its high bit set, so the length is refused without any further
  // bytes.
  QCOMPARE(QString::fromStdString(reader.error), QString("a packet's length runs over four bytes"));

  // 8193 is refused from its length bytes alone; 8192 waits for its body.
  reader.reset();
  std::string const over = hex("30 81 40");
  reader.append(over.data(), over.size());
  QVERIFY(!reader.next(p));
  QCOMPARE(QString::fromStdString(reader.error), QString("a packet longer than 8192 bytes"));
  reader.reset();
  // 80 40 = 0 + 64·128 = 8192 is allowed. Only 3 of its 8192 body bytes are present, so next()
  // waits with no error.
  std::string const limit = hex("30 80 40 00 01 74");
  reader.append(limit.data(), limit.size());
  QVERIFY(!reader.next(p));
  QVERIFY(reader.error.empty());
}

void TestMqttCodec::split_and_joined_streams()
{
  // The bytes are CONNACK (4), SUBACK (5), a PUBLISH of 46 bytes (1 + 1 + 2 + 28-byte topic +
  // 14-byte payload), a retained PUBLISH of 21 bytes (1 + 1 + 2 + 17-byte topic), and PINGRESP
  // (2), for 78 in all.
  std::string const stream = hex("20 02 00 00") + hex("90 03 00 01 00") +
                             publish(0x30, "pskr/filter/v2/20m/FT8/Q1ABC", R"({"f":14074000})") +
                             publish(0x31, "pskr/rxinfo/Q1ABC", "") + hex("D0 00");
  std::vector<int> const types {2, 9, 3, 3, 13};
  // Every chunk size from one byte to the whole stream at once.
  for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
    mqtt_codec::Reader reader;
    mqtt_codec::Packet p;
    std::vector<int> seen;
    std::vector<std::size_t> takenAt;
    // Every packet boundary falls inside some chunk for some chunk size, so the split at each byte
    // is exercised.
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      // The last chunk is shorter whenever the chunk size does not divide 78.
      std::size_t const n = std::min(chunk, stream.size() - at);
      reader.append(stream.data() + at, n);
      // The loop drains after each append, because one append can complete several packets.
      while (reader.next(p)) {
        seen.push_back(p.type);
        takenAt.push_back(at + n);
      }
      QVERIFY2(reader.error.empty(), reader.error.c_str());
    }
    QCOMPARE(seen, types);
    // With one byte per append a packet is taken exactly when its last
    // byte arrives.
    if (chunk == 1)
      QCOMPARE(takenAt, (std::vector<std::size_t> {4, 9, 9 + 2 + 2 + 28 + 14, 9 + 46 + 21, 78}));
  }
}

void TestMqttCodec::bad_reader_stays_bad_until_reset()
{
  mqtt_codec::Reader reader;
  mqtt_codec::Packet p;
  std::string const bad = hex("E0 00");
  reader.append(bad.data(), bad.size());
  QVERIFY(!reader.next(p));
  QVERIFY(!reader.error.empty());
  std::string const good = hex("D0 00");
  reader.append(good.data(), good.size());
  // Once refused, the reader drops appended bytes, and next() keeps failing until reset() is
  // called.
  QVERIFY(reader.buffer.empty());
  QVERIFY(!reader.next(p));
  reader.reset();
  QVERIFY(reader.error.empty());
  reader.append(good.data(), good.size());
  QVERIFY(reader.next(p));
  QCOMPARE(p.type, 13);
}

void TestMqttCodec::consumed_bytes_are_released()
{
  // A long run of small packets never leaves more than one packet plus the
  // 4096 consumed bytes in the buffer.
  mqtt_codec::Reader reader;
  mqtt_codec::Packet p;
  // Each packet is 122 bytes: a 120-byte body (2 + 28 + 90) plus the first byte and a one-byte
  // length, since 120 < 128.
  std::string const one = publish(0x30, "pskr/filter/v2/20m/FT8/Q1ABC", std::string(90, 'x'));
  int taken = 0;
  for (int i = 0; i < 2000; ++i) {
    reader.append(one.data(), one.size());
    while (reader.next(p))
      ++taken;
    // 2000 packets are 244000 bytes, so this bound holds only if consumed bytes are released once
    // 4096 have piled up.
    QVERIFY(reader.buffer.size() <= 4096 + one.size());
  }
  QCOMPARE(taken, 2000);
  QVERIFY(reader.error.empty());
}

// The test needs no application object. The .moc include is required because the Q_OBJECT class is
// declared in this .cpp.
QTEST_APPLESS_MAIN(TestMqttCodec)
#include "tst_mqtt_codec.moc"

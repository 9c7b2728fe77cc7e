// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "network/messagecodec.h"
#include "network/networkmessage.h"
#include "tests/network/wire.h"

// Golden bytes of every message type, in both directions, against the
// hand-written companion encoder of wire.h.
class TestNetworkMessage : public QObject
{
  Q_OBJECT

private slots:
  // Outgoing rows compare the encoder with wire::Out; incoming rows compare a one-line describe()
  // of the parsed datagram.
  void outgoing_data();
  void outgoing();
  void header_is_fixed_bytes();
  void incoming_data();
  void incoming();
  void trigger_cq_reader_data();
  void trigger_cq_reader();
};

namespace
{
  // This id is written into every header, and describe() prints it back at the start of each
  // parsed line.
  const QString id {"KOVA"};
  // This is the day number the utc fields carry for the QDate of sample_qso, paired with
  // milliseconds since midnight.
  const qint64 jd_2026_12_12 {2461387};

  udp_message::Status sample_status()
  {
    // The lower-case grid, the empty (not null) dx_grid and the null sub_mode show how the encoder
    // treats each case.
    udp_message::Status s;
    s.dial_frequency = 14074000;
    s.mode = "FT8";
    s.dx_call = "QW1ABC";
    s.report = "-12";
    s.tx_mode = "FT8";
    s.tx_enabled = true;
    s.transmitting = false;
    s.decoding = true;
    s.rx_df = 1500;
    s.tx_df = -20;
    s.de_call = "QA1XYZ";
    s.de_grid = "jo65ab";
    s.dx_grid = QStringLiteral("");
    s.watchdog_timeout = false;
    s.sub_mode = QString {};
    s.fast_mode = false;
    s.tx_first = true;
    return s;
  }

  wire::Out sample_status_bytes(quint32 schema)
  {
    // The schema changes only the header. de_grid is written upper-cased, the empty dx_grid as a
    // zero length (u32(0)), and the null sub_mode as null_text, so empty and null strings differ
    // on the wire.
    auto out = wire::header(1, id, schema);
    out.u64(14074000).text("FT8").text("QW1ABC").text("-12").text("FT8");
    out.boolean(true).boolean(false).boolean(true).i32(1500).i32(-20);
    out.text("QA1XYZ").text("JO65AB").u32(0).boolean(false).null_text();
    out.boolean(false).boolean(true);
    return out;
  }

  udp_message::QSOLogged sample_qso()
  {
    // Fields after my_grid are left unset, so the encoder writes the 14-field short form.
    udp_message::QSOLogged q;
    q.time_off = QDateTime {QDate {2026, 12, 12}, QTime {15, 30, 15}, Qt::UTC};
    q.dx_call = "QW1ABC";
    q.dx_grid = "FN42";
    q.dial_frequency = 7074000;
    q.mode = "FT8";
    q.report_sent = "-10";
    q.report_received = "-03";
    q.tx_power = "50";
    q.comments = QString {};  // null becomes an empty text on the wire
    q.name = "Ana";
    q.time_on = QDateTime {QDate {2026, 12, 12}, QTime {15, 29, 0}, Qt::UTC};
    q.operator_call = "QA1XYZ";
    q.my_call = "QA1XYZ";
    q.my_grid = "JO65";
    return q;
  }

  wire::Out sample_qso_bytes()
  {
    auto out = wire::header(5, id);
    // 15:30:15 is (15·3600 + 30·60 + 15)·1000 = 55815000 ms. The null comments field appears as
    // u32(0), an empty text.
    out.utc(jd_2026_12_12, (15 * 3600 + 30 * 60 + 15) * 1000);
    out.text("QW1ABC").text("FN42").u64(7074000).text("FT8").text("-10").text("-03");
    out.text("50").u32(0).text("Ana");
    out.utc(jd_2026_12_12, (15 * 3600 + 29 * 60) * 1000);
    out.text("QA1XYZ").text("QA1XYZ").text("JO65");
    return out;
  }

  // Flattens an Incoming into one string so each incoming row needs a single compare. Refusals and
  // drops print only their outcome; otherwise the id, schema and type come first, followed by the
  // fields of the kind.
  QString describe(const udp_message::Incoming &m)
  {
    using O = udp_message::Incoming::Outcome;
    using K = udp_message::Incoming::Kind;
    if (m.outcome == O::refused) {
      return "refused: " + m.error;
    }
    if (m.outcome == O::corrupt) {
      return "corrupt: " + m.error;
    }
    if (m.outcome == O::dropped) {
      return "dropped";
    }
    QString head = QString {"%1 s%2 t%3: "}.arg(m.id).arg(m.schema).arg(m.type);
    switch (m.kind) {
    case K::none:
      return head + "ignored";
    case K::reply:
      // An invalid time prints as "invalid". delta_time is widened to double before formatting,
      // and mode and message_text are filled by one two-argument arg().
      return head + QString {"reply %1 %2 %3 %4 %5 [%6] %7 %8"}
                        .arg(m.time.isValid() ? m.time.toString("hh:mm:ss.zzz") : "invalid")
                        .arg(m.snr)
                        .arg(double {m.delta_time})
                        .arg(m.delta_frequency)
                        .arg(m.mode, m.message_text)
                        .arg(m.low_confidence)
                        .arg(m.modifiers);
    case K::replay:
      return head + "replay";
    case K::halt_tx:
      return head + QString {"halt %1"}.arg(m.enable_tx_only);
    case K::free_text:
      return head + QString {"free [%1] %2"}.arg(m.text).arg(m.send);
    case K::set_tx_deltafreq:
      return head + QString {"df %1"}.arg(m.tx_delta_frequency);
    case K::trigger_cq:
      return head + QString {"cq [%1] given %2 period %3 send %4"}
                        .arg(m.trigger.direction)
                        .arg(m.trigger.tx_period_given)
                        .arg(m.trigger.tx_period)
                        .arg(m.trigger.send);
    }
    // This is reached only if kind holds a value outside the listed cases.
    return {};
  }
}

void TestNetworkMessage::outgoing_data()
{
  QTest::addColumn<QByteArray>("actual");
  QTest::addColumn<QByteArray>("expected");

  // The header carries type 0, followed by the u32 3 and the version text.
  QTest::newRow("heartbeat") << udp_message::heartbeat(id, 2, "1.2.3")
                             << wire::header(0, id).u32(3).text("1.2.3").bytes;
  QTest::newRow("status: grid upper-cased, null sub-mode, empty DX grid")
      << udp_message::status(id, 2, sample_status()) << sample_status_bytes(2).bytes;
  QTest::newRow("status at schema 3")
      << udp_message::status(id, 3, sample_status()) << sample_status_bytes(3).bytes;

  udp_message::Decode d;
  d.is_new = true;
  d.time = QTime {12, 34, 45};
  d.snr = -7;
  d.delta_time = 0.1f;
  d.delta_frequency = 1234;
  d.mode = "~";
  d.message = "CQ QW1ABC FN42";
  d.low_confidence = false;
  d.off_air = true;
  // The float delta_time is written as the double of its float value, so 0.1f appears as
  // double{0.1f}, not 0.1.
  QTest::newRow("decode: float written as the double of the float")
      << udp_message::decode(id, 2, d)
      << wire::header(2, id)
             .boolean(true)
             .time_ms((12 * 3600 + 34 * 60 + 45) * 1000)
             .i32(-7)
             .f64(double {0.1f})
             .u32(1234)
             .text("~")
             .text("CQ QW1ABC FN42")
             .boolean(false)
             .boolean(true)
             .bytes;
  // A null QTime is written as 0xffffffff ms, and Å becomes the two UTF-8 bytes C3 85.
  d.time = QTime {};
  d.is_new = false;
  d.delta_time = -1.5f;
  d.message = QString::fromUtf8("CQ QÅ1ABC");
  QTest::newRow("decode: null time, UTF-8 text") << udp_message::decode(id, 2, d)
                                                 << wire::header(2, id)
                                                        .boolean(false)
                                                        .u32(0xffffffff)
                                                        .i32(-7)
                                                        .f64(-1.5)
                                                        .u32(1234)
                                                        .text("~")
                                                        .utf8("CQ Q\xc3\x85"
                                                              "1ABC")
                                                        .boolean(false)
                                                        .boolean(true)
                                                        .bytes;

  udp_message::WSPRDecode w;
  w.is_new = true;
  w.time = QTime {10, 2};
  w.snr = -25;
  w.delta_time = 0.5f;
  w.frequency = 14097050;
  w.drift = -1;
  w.callsign = "QW1ABC";
  w.grid = QStringLiteral("");
  w.power = 37;
  w.off_air = false;
  // The empty grid is written as a zero length, u32(0).
  QTest::newRow("WSPR decode") << udp_message::wspr_decode(id, 2, w)
                               << wire::header(10, id)
                                      .boolean(true)
                                      .time_ms((10 * 3600 + 2 * 60) * 1000)
                                      .i32(-25)
                                      .f64(0.5)
                                      .u64(14097050)
                                      .i32(-1)
                                      .text("QW1ABC")
                                      .u32(0)
                                      .i32(37)
                                      .boolean(false)
                                      .bytes;

  // Clear and Close carry no body, only the header with their type and schema.
  QTest::newRow("clear") << udp_message::header_only(NetworkMessage::Clear, id, 2)
                         << wire::header(3, id).bytes;
  QTest::newRow("close at schema 3")
      << udp_message::header_only(NetworkMessage::Close, id, 3) << wire::header(6, id, 3).bytes;

  QTest::newRow("QSO logged, short form (14 fields)")
      << udp_message::qso_logged(id, 2, sample_qso()) << sample_qso_bytes().bytes;
  auto q = sample_qso();
  q.satellite = "AO-7";
  // Setting only the satellite forces the three fields before it to be written as empty texts,
  // giving 18 fields; satmode and freq_rx, still unset, are left off.
  QTest::newRow("QSO logged up to the satellite")
      << udp_message::qso_logged(id, 2, q)
      << sample_qso_bytes().u32(0).u32(0).u32(0).text("AO-7").bytes;
  q.exchange_sent = "-10 JO65";
  q.exchange_rcvd = "-03 FN42";
  q.propmode = "SAT";
  q.satmode = "U/V";
  q.freq_rx = "435.100";
  // With every optional field set, 14 + 6 = 20 fields are written, ending with freq_rx.
  QTest::newRow("QSO logged, long form (20 fields)") << udp_message::qso_logged(id, 2, q)
                                                     << sample_qso_bytes()
                                                            .text("-10 JO65")
                                                            .text("-03 FN42")
                                                            .text("SAT")
                                                            .text("AO-7")
                                                            .text("U/V")
                                                            .text("435.100")
                                                            .bytes;

  const QByteArray record {"<call:6>QW1ABC<mode:3>FT8<eor>"};
  // The record goes out as one UTF-8 text, prefixed by the 43-byte header that
  // header_is_fixed_bytes checks.
  QTest::newRow("logged ADIF") << udp_message::logged_adif(id, 2, record)
                               << wire::header(12, id)
                                      .utf8("\n<adif_ver:5>3.1.0\n<programid:4>KOVA\n<EOH>\n" +
                                            record)
                                      .bytes;
}

void TestNetworkMessage::outgoing()
{
  QFETCH(QByteArray, actual);
  QFETCH(QByteArray, expected);
  // Comparing spaced hex makes a mismatch show which byte differs.
  QCOMPARE(actual.toHex(' '), expected.toHex(' '));
}

// The writer of wire.h is checked once against literal bytes.
void TestNetworkMessage::header_is_fixed_bytes()
{
  // These are big-endian 32-bit fields: the magic, schema 2, type 3, the id length 4, then the
  // four id bytes.
  const QByteArray expected = QByteArray::fromHex("adbccbda 00000002 00000003 00000004 4b4f5641");
  QCOMPARE(udp_message::header_only(NetworkMessage::Clear, id, 2).toHex(), expected.toHex());
  QCOMPARE(wire::header(3, id).bytes.toHex(), expected.toHex());
  // built is compared only after the Builder's scope has closed.
  QByteArray built;
  {
    NetworkMessage::Builder out {&built, NetworkMessage::Clear, id, 2};
  }
  QCOMPARE(built.toHex(), expected.toHex());
  QCOMPARE(udp_message::adif_header().size(), 43);
  // 0.1f widened to double has zero low mantissa bits, which is how the float case differs from a
  // plain 0.1.
  QCOMPARE(wire::Out {}.f64(double {0.1f}).bytes.toHex(), QByteArray {"3fb99999a0000000"});
}

void TestNetworkMessage::incoming_data()
{
  QTest::addColumn<QByteArray>("datagram");
  QTest::addColumn<QString>("expected");

  // 12:34:45 is 45285000 ms.
  const quint32 t_ms = (12 * 3600 + 34 * 60 + 45) * 1000;
  // This is the shared start of a reply body. Rows may append the low-confidence bool and the
  // modifiers byte.
  auto reply = [&](quint32 schema) {
    return wire::header(4, id, schema)
        .time_ms(t_ms)
        .i32(-7)
        .f64(0.1)
        .u32(1234)
        .text("~")
        .text("CQ QW1ABC FN42");
  };

  // Header checks.
  QTest::newRow("empty datagram") << QByteArray {} << "refused: Invalid message format";
  // Fewer than four bytes, a wrong magic and a byte-swapped magic all give the same refusal.
  QTest::newRow("three bytes") << QByteArray::fromHex("adbccb")
                               << "refused: Invalid message format";
  QTest::newRow("wrong magic") << wire::Out {}.u32(0xadbccbdb).u32(2).u32(7).text(id).bytes
                               << "refused: Invalid message format";
  QTest::newRow("magic little-endian") << wire::Out {}.hex("dacbbcad").u32(2).u32(7).text(id).bytes
                                       << "refused: Invalid message format";
  QTest::newRow("schema 4") << wire::header(7, id, 4).bytes
                            << "refused: Unrecognized message schema";
  QTest::newRow("type 52") << wire::header(52, id).bytes << "refused: Unrecognized message type";
  QTest::newRow("type 0xffffffff")
      << wire::header(0xffffffff, id).bytes << "refused: Unrecognized message type";
  // Types 11 and 49, and the status type 1 that this side itself sends, are read but give kind
  // none.
  QTest::newRow("type 11 ignored") << wire::header(11, id).bytes << "KOVA s2 t11: ignored";
  QTest::newRow("type 49 ignored") << wire::header(49, id).bytes << "KOVA s2 t49: ignored";
  QTest::newRow("own type: status ignored")
      << sample_status_bytes(2).bytes << "KOVA s2 t1: ignored";
  // The magic is right but the id is missing or its length runs past the data, so the datagram is
  // dropped rather than refused.
  QTest::newRow("12 bytes, right magic")
      << wire::Out {}.u32(wire::magic).u32(2).u32(7).bytes << "dropped";
  QTest::newRow("id length lies")
      << wire::Out {}.u32(wire::magic).u32(2).u32(7).u32(0x7ffffff0).hex("4b4f").bytes << "dropped";
  QTest::newRow("schema 0 accepted") << wire::header(7, id, 0).bytes << "KOVA s0 t7: replay";

  // Request bodies.
  QTest::newRow("reply, all fields")
      << reply(2).boolean(true).u8(2).bytes
      << "KOVA s2 t4: reply 12:34:45.000 -7 0.1 1234 ~ [CQ QW1ABC FN42] 1 2";
  // Missing trailing fields read as zero or false. The low-confidence bool and the modifiers byte
  // are optional.
  QTest::newRow("reply at schema 3") << reply(3).boolean(false).u8(0).bytes
                                     << "KOVA s3 t4: reply 12:34:45.000 -7 0.1 1234 ~ "
                                        "[CQ QW1ABC FN42] 0 0";
  QTest::newRow("reply without confidence and modifiers")
      << reply(2).bytes << "KOVA s2 t4: reply 12:34:45.000 -7 0.1 1234 ~ [CQ QW1ABC FN42] 0 0";
  // With no body at all, the time is invalid, the numbers are zero and the texts are empty.
  QTest::newRow("reply with no body")
      << wire::header(4, id).bytes << "KOVA s2 t4: reply invalid 0 0 0  [] 0 0";
  // The text claims 5000 bytes but only 2 follow, so the message text comes out empty while the
  // earlier fields keep their values.
  QTest::newRow("reply whose text length lies")
      << wire::header(4, id)
             .time_ms(t_ms)
             .i32(-7)
             .f64(0.1)
             .u32(1234)
             .text("~")
             .u32(5000)
             .hex("4351")
             .bytes
      << "KOVA s2 t4: reply 12:34:45.000 -7 0.1 1234 ~ [] 0 0";
  // The text is cut at its first NUL, so only "CQ" remains.
  QTest::newRow("reply text cut at a NUL") << wire::header(4, id)
                                                  .time_ms(t_ms)
                                                  .i32(0)
                                                  .f64(0)
                                                  .u32(0)
                                                  .text("~")
                                                  .utf8(QByteArray {"CQ\0junk", 7})
                                                  .bytes
                                           << "KOVA s2 t4: reply 12:34:45.000 0 0 0 ~ [CQ] 0 0";
  // An offset of 1e300 is shown as inf.
  QTest::newRow("reply with a huge time offset")
      << wire::header(4, id).time_ms(t_ms).i32(0).f64(1e300).u32(0).text("~").text("x").bytes
      << "KOVA s2 t4: reply 12:34:45.000 0 inf 0 ~ [x] 0 0";
  QTest::newRow("replay") << wire::header(7, id).bytes << "KOVA s2 t7: replay";
  QTest::newRow("halt tx now") << wire::header(8, id).boolean(false).bytes << "KOVA s2 t8: halt 0";
  // Any non-zero byte reads as true, and a missing bool (two rows down) reads as false.
  QTest::newRow("halt: any non-zero byte is true")
      << wire::header(8, id).u8(0x80).bytes << "KOVA s2 t8: halt 1";
  QTest::newRow("halt without its bool") << wire::header(8, id).bytes << "KOVA s2 t8: halt 0";
  QTest::newRow("free text, not sent")
      << wire::header(9, id).text("TNX 73").boolean(false).bytes << "KOVA s2 t9: free [TNX 73] 0";
  // A missing send bool means send.
  QTest::newRow("free text without its bool means send")
      << wire::header(9, id).text("TNX 73").bytes << "KOVA s2 t9: free [TNX 73] 1";
  QTest::newRow("set tx offset") << wire::header(50, id).u32(1500).bytes << "KOVA s2 t50: df 1500";
  // One bool after the direction is send. Two bools mean the period was given, the first is the
  // period and the second is send. With no body at all the kind is none.
  QTest::newRow("trigger CQ, direction only")
      << wire::header(51, id).text("DX").bytes << "KOVA s2 t51: cq [DX] given 0 period 0 send 0";
  QTest::newRow("trigger CQ, one bool") << wire::header(51, id).text("").boolean(true).bytes
                                        << "KOVA s2 t51: cq [] given 0 period 0 send 1";
  QTest::newRow("trigger CQ, two bools")
      << wire::header(51, id).text("NA").boolean(false).boolean(true).bytes
      << "KOVA s2 t51: cq [NA] given 1 period 0 send 1";
  QTest::newRow("trigger CQ, no body") << wire::header(51, id).bytes << "KOVA s2 t51: ignored";
  // The id is not filtered while parsing, so a datagram with another id is still read.
  QTest::newRow("another id is read, the client decides")
      << wire::header(8, "other").boolean(true).bytes << "other s2 t8: halt 1";
}

void TestNetworkMessage::incoming()
{
  QFETCH(QByteArray, datagram);
  QFETCH(QString, expected);
  QCOMPARE(describe(udp_message::read_incoming(datagram)), expected);
}

// trigger_cq::read is called on the body alone. It returns false when the direction cannot be
// read, and the bools stay false.
void TestNetworkMessage::trigger_cq_reader_data()
{
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<bool>("given");
  QTest::addColumn<bool>("period");
  QTest::addColumn<bool>("send");

  QTest::newRow("direction only") << wire::Out {}.text("EU").bytes << true << false << false
                                  << false;
  QTest::newRow("send false") << wire::Out {}.text("EU").boolean(false).bytes << true << false
                              << false << false;
  QTest::newRow("first period, no send")
      << wire::Out {}.text("EU").boolean(true).boolean(false).bytes << true << true << true
      << false;
  QTest::newRow("nothing") << QByteArray {} << false << false << false << false;
  // The direction claims 4 bytes but only 2 follow.
  QTest::newRow("direction cut short")
      << wire::Out {}.u32(4).hex("4555").bytes << false << false << false << false;
}

void TestNetworkMessage::trigger_cq_reader()
{
  QFETCH(QByteArray, body);
  QFETCH(bool, ok);
  QFETCH(bool, given);
  QFETCH(bool, period);
  QFETCH(bool, send);

  // QDataStream reads the body bytes in place.
  QDataStream in {body};
  trigger_cq::Request request;
  QCOMPARE(trigger_cq::read(in, request), ok);
  QCOMPARE(request.tx_period_given, given);
  QCOMPARE(request.tx_period, period);
  QCOMPARE(request.send, send);
}

// The GUI-less main runs the tests with a core application object only.
QTEST_GUILESS_MAIN(TestNetworkMessage)
#include "tst_networkmessage.moc"

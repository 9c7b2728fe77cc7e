// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QNetworkDatagram>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtEndian>

#include "core/kovadatetime.h"
#include "network/messageclient.h"
#include "network/psk_reporter.h"
#include "tests/network/heldresolver.h"

// The uploader against a receiving socket on 127.0.0.2; the test walks the
// IPFIX messages itself (RFC 7011: header, sets, variable-length fields).
class TestPskReporter : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void field_encodings_data();
  void field_encodings();
  void long_texts_cut_at_a_character_data();
  void long_texts_cut_at_a_character();
  void one_message_walks_clean();
  void split_at_size_limit();
  void empty_queue_sends_nothing();
  void spots_wait_for_the_lookup();
  void failed_lookup_retried_with_backoff();
  void queue_is_bounded();
  void service_address_blocked_for_the_client();
  void queued_spots_go_out_at_exit();
  void unsent_spots_logged_at_exit();
  void system_lookup_answers_or_ends_with_the_reporter();
  void wireshark_reads_the_message();
};

namespace
{
  // Each test pins the fixture clock here, so a message's export time is this value divided by
  // 1000 and the default spot time string below equals it in seconds.
  const qint64 pinned_ms {1796994000000};  // 2026-12-11 13:00:00 UTC

  // Compared against the hex of the whole template set, as walk() copies it with its set header,
  // in every message of a test.
  const char *receiver_template_hex =
      "0003002c50e2000400008002ffff0000768f8004ffff0000768f8008ffff0000768f"
      "8009ffff0000768f0000";
  const char *sender_template_hex =
      "0002003c50e300078001ffff0000768f800500050000768f800600010000768f800a"
      "ffff0000768f8003ffff0000768f800b00010000768f00960004";

  // Reads big-endian integers and IPFIX texts from a byte copy; once a read would run past the
  // end, ok stays false for good and every later read yields 0 or an empty string, so callers
  // check ok once after a run of reads.
  struct Cursor
  {
    QByteArray bytes;
    int pos {0};
    bool ok {true};

    bool need(int n)
    {
      // The && keeps the failure sticky: a later short read cannot set ok back to true.
      ok = ok && pos + n <= bytes.size();
      return ok;
    }
    // Builds an n-byte big-endian value a byte at a time, e.g. bytes 00 d6 c0 90 read with n = 4
    // give 0x00d6c090; callers use n from 1 to 5, so the value fits in 64 bits.
    quint64 be(int n)
    {
      if (!need(n)) {
        return 0;
      }
      quint64 v {0};
      for (int i = 0; i < n; ++i) {
        v = (v << 8) | static_cast<quint8>(bytes[pos++]);
      }
      return v;
    }
    // RFC 7011 variable length: one byte, or 255 and two bytes.
    QString text()
    {
      // A length byte of 255 is the escape, so bytes ff 01 00 announce a 256-byte text, while 03
      // 41 42 43 is the three-byte text "ABC".
      int n = static_cast<int>(be(1));
      if (n == 255) {
        n = static_cast<int>(be(2));
      }
      // On a short buffer pos is left where it was and ok is false, so the caller sees the fault
      // rather than a truncated text.
      if (!need(n)) {
        return {};
      }
      const QString t = QString::fromUtf8(bytes.constData() + pos, n);
      pos += n;
      return t;
    }
    int left() const { return bytes.size() - pos; }
  };

  // One decoded sender record with its seven fields in wire order; freq holds five bytes and snr
  // is the one byte read back as signed.
  struct SpotSeen
  {
    QString call;
    quint64 freq;
    qint8 snr;
    QString mode;
    QString grid;
    int source;
    quint32 time;
  };

  struct Message
  {
    quint16 version {0};
    quint16 length {0};
    quint32 export_time {0};
    quint32 sequence {0};
    quint32 domain {0};
    QByteArray receiver_template;
    QByteArray sender_template;
    QStringList receiver;
    QList<SpotSeen> spots;
    // Each check in walk() stops at the first fault and names it here, so a test can compare
    // against an empty string and print the fault when it fails.
    QString fault;  // empty when the message walks clean
  };

  // Walks a datagram as one IPFIX message: the 16-byte header, then each set by its own length,
  // decoding the receiver and sender data sets and keeping the template sets as raw bytes. The
  // message is clean only when the declared length equals the datagram size, every set fits, each
  // data set ends in exactly two zero bytes, and the sets come exactly in the order 3, 2, 0x50E2,
  // 0x50E3.
  Message walk(const QByteArray &datagram)
  {
    Message m;
    Cursor c {datagram};
    m.version = static_cast<quint16>(c.be(2));
    m.length = static_cast<quint16>(c.be(2));
    m.export_time = static_cast<quint32>(c.be(4));
    m.sequence = static_cast<quint32>(c.be(4));
    m.domain = static_cast<quint32>(c.be(4));
    // A header cut short or a length that disagrees with the real datagram size both end the walk
    // here, before any set is read.
    if (!c.ok || m.length != datagram.size()) {
      m.fault = "message length";
      return m;
    }
    QList<quint16> set_ids;
    while (c.left() > 0) {
      const int set_start = c.pos;
      const auto id = static_cast<quint16>(c.be(2));
      const auto length = static_cast<int>(c.be(2));
      // A set length under 4 could not even hold its own header and would make the loop stall or
      // walk backwards, so it is a fault like a set that runs past the datagram.
      if (!c.ok || length < 4 || set_start + length > datagram.size()) {
        m.fault = QString {"set %1 length"}.arg(id);
        return m;
      }
      set_ids << id;
      // The body gets its own cursor over a copy, so reads inside a set can never run into the
      // next one.
      Cursor body {datagram.mid(set_start + 4, length - 4)};
      if (id == 3) {
        // Template sets keep their header too, which is why the expected hex strings start with
        // the set id and length.
        m.receiver_template = datagram.mid(set_start, length);
      } else if (id == 2) {
        m.sender_template = datagram.mid(set_start, length);
      } else if (id == 0x50E2) {
        // The receiver record is read as exactly four texts; any extra bytes fail the padding
        // check that follows.
        for (int i = 0; i < 4; ++i) {
          m.receiver << body.text();
        }
        // After the texts exactly two bytes must remain and both must be zero; more or fewer means
        // a miscounted length somewhere in the record.
        if (!body.ok || body.left() != 2 || body.be(2) != 0) {
          m.fault = "receiver record padding";
          return m;
        }
      } else if (id == 0x50E3) {
        // Records are read while more than the two padding bytes remain; a record cut short clears
        // ok, which stops the loop and fails the check below.
        while (body.ok && body.left() > 2) {
          SpotSeen s;
          s.call = body.text();
          s.freq = body.be(5);
          s.snr = static_cast<qint8>(body.be(1));
          s.mode = body.text();
          s.grid = body.text();
          s.source = static_cast<int>(body.be(1));
          s.time = static_cast<quint32>(body.be(4));
          m.spots << s;
        }
        if (!body.ok || body.left() != 2 || body.be(2) != 0) {
          m.fault = "sender records or padding";
          return m;
        }
      }
      // Jumps to the next set by the declared length, so a set with an unknown id is skipped but
      // still recorded, and the order check then rejects it.
      c.pos = set_start + length;
    }
    // Also catches a missing, repeated or extra set, since the whole list of ids must match.
    if (set_ids != QList<quint16> {3, 2, 0x50E2, 0x50E3}) {
      m.fault = "set order";
    }
    return m;
  }

  class Receiver
  {
  public:
    // Port 0 lets the system choose a free port; the fixture passes localPort() to the reporter as
    // its upload port.
    Receiver() { QVERIFY(socket.bind(QHostAddress {"127.0.0.2"}, 0)); }

    // Polls in 100 ms waits until at least at_least datagrams have come or the timeout runs out,
    // and drains everything pending each time, so it can return more than asked; a caller checks
    // the size itself.
    QList<QByteArray> take(int at_least, int timeout_ms = 3000)
    {
      QList<QByteArray> got;
      QElapsedTimer waited;
      waited.start();
      while (got.size() < at_least && waited.elapsed() < timeout_ms) {
        if (!socket.hasPendingDatagrams()) {
          socket.waitForReadyRead(100);
        }
        while (socket.hasPendingDatagrams()) {
          got << socket.receiveDatagram().data();
        }
      }
      return got;
    }

    bool quiet()
    {
      // Processing events first lets anything the reporter has queued go out, so quiet() sees it;
      // it returns true only if nothing arrives within 150 ms.
      QCoreApplication::processEvents();
      return !socket.waitForReadyRead(150) && !socket.hasPendingDatagrams();
    }

    QUdpSocket socket;
  };

  // Builds a spot as key and value text pairs, the same keys addRemoteStation takes as arguments;
  // the defaults give grid, mode and time when a row leaves them out.
  psk_report::Spot spot(const QString &call, const QString &freq, const QString &snr,
                        const QString &grid = "FN42", const QString &mode = "FT8",
                        const QString &time = "1796994000")
  {
    return {{"call", call}, {"grid", grid}, {"freq", freq},
            {"mode", mode}, {"snr", snr},   {"time", time}};
  }
}

// A reporter wired to a pinned clock, a held lookup and a receiving socket; members are destroyed
// in reverse order, so the reporter goes first and any spots it sends at exit still reach the live
// receiver.
struct PskFixture
{
  KOVADateTime clock;
  Receiver receiver;
  HeldResolver lookups;
  MessageClient client {"KOVA", "1.0", QString {}, 0};
  std::unique_ptr<PSK_Reporter> reporter;

  PskFixture()
  {
    clock.pin_system_time(pinned_ms);
    reporter = std::make_unique<PSK_Reporter>(
        &client, &clock, "psk.test", receiver.socket.localPort(), nullptr, lookups.resolver());
    reporter->setLocalStation("QA1XYZ", "JO65AB12", "", "KOVA v1.0 abc contest");
  }

  // Answers only the newest held lookup, with the receiver's address, so the reporter's datagrams
  // land on the test socket.
  void resolve() { lookups.resolve(lookups.held.size() - 1, QHostAddress {"127.0.0.2"}); }

  // Queues n spots named QW<from>ABC to QW<from+n-1>ABC, so order and drops can be checked by
  // call; add(1, 2) adds QW2ABC alone.
  void add(int n, int from = 0)
  {
    for (int i = from; i < from + n; ++i) {
      reporter->addRemoteStation(QString {"QW%1ABC"}.arg(i), "FN42", "14075000", "FT8", "-5",
                                 "1796993990");
    }
  }
};

namespace
{
  PskFixture *fx = nullptr;
}

void TestPskReporter::init()
{
  // A fresh fixture per test function keeps sequence numbers, queues and lookups from running into
  // the next test.
  fx = new PskFixture;
}

void TestPskReporter::cleanup()
{
  // Deleting the fixture destroys the reporter, which may still send or log queued spots as part
  // of that test.
  delete fx;
  fx = nullptr;
}

// Each row pairs a spot with the hex text of its expected sender record; spaces only separate the
// fields for reading and are removed before the compare.
void TestPskReporter::field_encodings_data()
{
  QTest::addColumn<psk_report::Spot>("spot");
  QTest::addColumn<QByteArray>("record");

  // call | frequency (5) | SNR | mode | grid | source | time (4)
  QTest::newRow("14.074 MHz, -15 dB") << spot("QW1ABC", "14074000", "-15")
                                      << QByteArray {"06515731414243 0000d6c090 f1 03465438 "
                                                     "04464e3432 01 6b1bf3d0"};
  QTest::newRow("0 dB") << spot("QW1ABC", "14074000", "0")
                        << QByteArray {"06515731414243 0000d6c090 00 03465438 04464e3432 01 "
                                       "6b1bf3d0"};
  QTest::newRow("+10 dB") << spot("QW1ABC", "14074000", "10")
                          << QByteArray {"06515731414243 0000d6c090 0a 03465438 04464e3432 01 "
                                         "6b1bf3d0"};
  // 1099511627777 is 2^40 + 1, so keeping the low 40 bits leaves 1.
  QTest::newRow("frequency keeps its low 40 bits")
      << spot("QW1ABC", "1099511627777", "1")
      << QByteArray {"06515731414243 0000000001 01 03465438 04464e3432 01 6b1bf3d0"};
  QTest::newRow("numbers that do not parse count as 0")
      << spot("QW1ABC", "14.074", "loud", "", "FT8", "soon")
      << QByteArray {"06515731414243 0000000000 00 03465438 00 01 00000000"};
  // "QÅ1" is three characters but four UTF-8 bytes, since Å takes two, so the length prefix is 4.
  QTest::newRow("UTF-8 bytes are counted, not characters")
      << spot(QString::fromUtf8("QÅ1"), "0", "0", "", "", "0")
      << QByteArray {"0451c38531 0000000000 00 00 00 01 00000000"};
}

void TestPskReporter::field_encodings()
{
  QFETCH(psk_report::Spot, spot);
  QFETCH(QByteArray, record);
  // spot_record yields the record as hex text, so its Latin-1 bytes can be compared with the row's
  // hex directly.
  QCOMPARE(psk_report::spot_record(spot).toLatin1(), record.replace(" ", ""));
}

// Each row gives a text and the part text_field must keep: at most 254 UTF-8 bytes, with no
// character split in two.
void TestPskReporter::long_texts_cut_at_a_character_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("kept");

  const QString a_ring = QString::fromUtf8("\xc3\x85");
  QTest::newRow("254 bytes fit") << QString {254, 'A'} << QString {254, 'A'};
  QTest::newRow("255 bytes") << QString {255, 'A'} << QString {254, 'A'};
  QTest::newRow("300 bytes") << QString {300, 'A'} << QString {254, 'A'};
  // 200 two-byte characters are 400 bytes; 127 of them make 254 bytes, the most that fits.
  QTest::newRow("two-byte characters, even cut") << a_ring.repeated(200) << a_ring.repeated(127);
  // With one leading byte, 1 + 2 × 127 = 255 is too many, so only 126 two-byte characters fit, 253
  // bytes in all.
  QTest::newRow("two-byte characters, odd cut")
      << "A" + a_ring.repeated(200) << "A" + a_ring.repeated(126);
}

void TestPskReporter::long_texts_cut_at_a_character()
{
  QFETCH(QString, text);
  QFETCH(QString, kept);

  const QByteArray field = psk_report::text_field(text);
  const int length = static_cast<quint8>(field[0]);
  // A single length byte covering the rest shows the 255 escape is never used for these texts.
  QCOMPARE(length, field.size() - 1);
  QVERIFY(length < 255);
  QCOMPARE(QString::fromUtf8(field.mid(1)), kept);
}

void TestPskReporter::one_message_walks_clean()
{
  // Answering the lookup first lets sendReport send at once instead of waiting.
  fx->resolve();
  fx->reporter->addRemoteStation("QW1ABC", "FN42", "14074000", "FT8", "-15", "1796993985");
  fx->reporter->addRemoteStation("QW2ABC", "EM10", "14074950", "FT8", "10", "1796993990");
  fx->reporter->addRemoteStation("QW3ABC/P", "", "7074000", "FT4", "0", "1796993995");
  fx->reporter->sendReport();

  const auto datagrams = fx->receiver.take(1);
  QCOMPARE(datagrams.size(), 1);
  const Message m = walk(datagrams.first());
  QCOMPARE(m.fault, QString {});
  QCOMPARE(m.version, quint16 {10});
  // The export time is the pinned clock in whole seconds, and a reporter's first message has
  // sequence 1.
  QCOMPARE(m.export_time, quint32 {pinned_ms / 1000});
  QCOMPARE(m.sequence, 1u);
  QCOMPARE(m.receiver_template.toHex(), QByteArray {receiver_template_hex});
  QCOMPARE(m.sender_template.toHex(), QByteArray {sender_template_hex});
  // The empty third argument of setLocalStation comes out as the last of the four texts, after the
  // software text.
  QCOMPARE(m.receiver, (QStringList {"QA1XYZ", "JO65AB12", "KOVA v1.0 abc contest", ""}));
  QCOMPARE(m.spots.size(), 3);
  QCOMPARE(m.spots[0].call, QString {"QW1ABC"});
  QCOMPARE(m.spots[0].freq, quint64 {14074000});
  QCOMPARE(m.spots[0].snr, qint8 {-15});
  QCOMPARE(m.spots[0].time, 1796993985u);
  QCOMPARE(m.spots[1].grid, QString {"EM10"});
  QCOMPARE(m.spots[1].snr, qint8 {10});
  QCOMPARE(m.spots[2].call, QString {"QW3ABC/P"});
  QCOMPARE(m.spots[2].mode, QString {"FT4"});
  QCOMPARE(m.spots[2].grid, QString {});
  for (const auto &s : m.spots) {
    QCOMPARE(s.source, 1);
  }
  // The receiver's empty antenna is a single zero length byte.
  QVERIFY(datagrams.first().contains(QByteArray::fromHex("636f6e7465737400")));
  // A sent report leaves nothing queued.
  QCOMPARE(fx->reporter->queuedSpots(), 0);
}

void TestPskReporter::split_at_size_limit()
{
  // 150 spots are more than one message can carry, so sendReport has to split them over several
  // datagrams.
  fx->resolve();
  const int count = 150;
  fx->add(count);
  fx->reporter->sendReport();

  const auto datagrams = fx->receiver.take(5);
  QVERIFY(datagrams.size() >= 5);
  // Nothing may follow the datagrams already taken, so none is sent twice.
  QVERIFY(fx->receiver.quiet());
  QStringList calls;
  quint32 domain {0};
  for (int i = 0; i < datagrams.size(); ++i) {
    const Message m = walk(datagrams[i]);
    QCOMPARE(m.fault, QString {});
    QVERIFY2(datagrams[i].size() <= 1200, qPrintable(QString::number(datagrams[i].size())));
    // Sequence numbers go up by one with each message, and every message repeats both templates
    // and the receiver record.
    QCOMPARE(m.sequence, static_cast<quint32>(i + 1));
    QCOMPARE(m.receiver_template.toHex(), QByteArray {receiver_template_hex});
    QCOMPARE(m.sender_template.toHex(), QByteArray {sender_template_hex});
    QCOMPARE(m.receiver.first(), QString {"QA1XYZ"});
    if (i == 0) {
      domain = m.domain;
    }
    // All messages of one reporter carry the domain of the first.
    QCOMPARE(m.domain, domain);
    for (const auto &s : m.spots) {
      calls << s.call;
    }
    // Every message but the last is full: the next record would not fit
    // under 1,198 bytes before the final padding.
    if (i + 1 < datagrams.size()) {
      const Message next = walk(datagrams[i + 1]);
      // Length byte plus call, 5 frequency bytes, 1 SNR byte, "FT8" with its length byte (4),
      // "FN42" with its length byte (5), 1 source byte and 4 time bytes; for QW100ABC that is 1 +
      // 8 + 5 + 1 + 4 + 5 + 1 + 4 = 29.
      const int next_record = 1 + next.spots.first().call.size() + 5 + 1 + 4 + 5 + 1 + 4;
      // Taking 2 off the size removes this message's padding, which the next record would have had
      // to go in front of.
      QVERIFY(datagrams[i].size() - 2 + next_record > 1198);
    }
  }
  // Every spot arrives exactly once and in the order it was added, across all messages.
  QCOMPARE(calls.size(), count);
  for (int i = 0; i < count; ++i) {
    QCOMPARE(calls[i], QString {"QW%1ABC"}.arg(i));
  }
}

void TestPskReporter::empty_queue_sends_nothing()
{
  fx->resolve();
  fx->reporter->sendReport();
  // With nothing queued no datagram goes out, and the next real message still has sequence 1, so
  // an empty report uses no sequence number.
  QVERIFY(fx->receiver.quiet());
  fx->add(1);
  fx->reporter->sendReport();
  const auto datagrams = fx->receiver.take(1);
  QCOMPARE(datagrams.size(), 1);
  QCOMPARE(walk(datagrams.first()).sequence, 1u);
}

void TestPskReporter::spots_wait_for_the_lookup()
{
  fx->add(3);
  // With no address yet the spots stay queued and nothing is sent.
  fx->reporter->sendReport();  // before the address is known
  QVERIFY(fx->receiver.quiet());
  QCOMPARE(fx->reporter->queuedSpots(), 3);
  // The answer alone sends the report that waited; sendReport is not called again.
  fx->resolve();  // the report that waited goes now
  const auto datagrams = fx->receiver.take(1);
  QCOMPARE(datagrams.size(), 1);
  const Message m = walk(datagrams.first());
  QCOMPARE(m.sequence, 1u);
  QCOMPARE(m.spots.size(), 3);
}

// The pause after a failed lookup starts at 60 s and doubles on the next failure; sendReport only
// starts a new lookup once the pause is over and none is already running.
void TestPskReporter::failed_lookup_retried_with_backoff()
{
  QTest::ignoreMessage(QtWarningMsg,
                       QRegularExpression {"lookup of psk.test failed .* next try in 60 s"});
  QTest::ignoreMessage(QtWarningMsg,
                       QRegularExpression {"lookup of psk.test failed .* next try in 120 s"});
  // Lookup 0 is the one started at construction; failing it logs the 60 s warning.
  fx->lookups.fail(0);
  fx->add(2);
  fx->reporter->sendReport();
  QCOMPARE(fx->lookups.held.size(), 1);  // too soon to ask again
  QCOMPARE(fx->reporter->queuedSpots(), 2);

  fx->clock.advance_pinned_time(60000);
  fx->reporter->sendReport();
  // After 60 s of pinned time the next sendReport starts lookup 1.
  QCOMPARE(fx->lookups.held.size(), 2);
  fx->reporter->sendReport();
  QCOMPARE(fx->lookups.held.size(), 2);  // one lookup at a time
  // The second failure logs 120 s as the next pause.
  fx->lookups.fail(1);

  fx->clock.advance_pinned_time(60000);
  fx->add(1, 2);
  fx->reporter->sendReport();
  // Only 60 of the 120 s have passed, so no lookup starts.
  QCOMPARE(fx->lookups.held.size(), 2);  // the pause doubled
  fx->clock.advance_pinned_time(60000);
  fx->reporter->sendReport();
  // At 120 s lookup 2 starts; all spots are still held, so nothing has reached the receiver.
  QCOMPARE(fx->lookups.held.size(), 3);
  QVERIFY(fx->receiver.quiet());

  fx->resolve();
  const auto datagrams = fx->receiver.take(1);
  QCOMPARE(datagrams.size(), 1);
  const Message m = walk(datagrams.first());
  QCOMPARE(m.spots.size(), 3);
  // Spots from before and after the failures all go out together once the address is known, the
  // latest one last.
  QCOMPARE(m.spots.last().call, QString {"QW2ABC"});
  QCOMPARE(fx->reporter->queuedSpots(), 0);
}

void TestPskReporter::queue_is_bounded()
{
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression {"spots waiting, dropping the oldest"});
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression {"3 spots were dropped"});
  // Three more than the limit: the three oldest, QW0ABC to QW2ABC, are dropped with warnings, so
  // QW3ABC leads the first message.
  fx->add(PSK_Reporter::queue_limit + 3);
  QCOMPARE(fx->reporter->queuedSpots(), PSK_Reporter::queue_limit);
  fx->resolve();
  fx->reporter->sendReport();
  const auto datagrams = fx->receiver.take(1);
  QVERIFY(!datagrams.isEmpty());
  QCOMPARE(walk(datagrams.first()).spots.first().call, QString {"QW3ABC"});
  // One sendReport empties the whole queue even when it takes more than one datagram.
  QCOMPARE(fx->reporter->queuedSpots(), 0);
}

void TestPskReporter::service_address_blocked_for_the_client()
{
  fx->resolve();
  // The address the reporter resolved is the one the message client must then refuse as its own
  // server.
  QCOMPARE(fx->reporter->serviceAddress(), QHostAddress {"127.0.0.2"});
  QSignalSpy errors {&fx->client, &MessageClient::error};
  fx->client.set_server_port(2237);
  fx->client.set_server("127.0.0.2");
  QVERIFY(errors.wait(3000));
  QCOMPARE(errors.at(0).at(0).toString(), QString {"UDP server blocked, please try another"});
  // After the refusal the client has no server address.
  QVERIFY(fx->client.server_address().isNull());
}

namespace
{
  // A capture file (raw IPv4 link type) holding one UDP datagram from
  // 127.0.0.1 to 127.0.0.2 port 4739, as a capture on the wire would.
  QByteArray pcap_of(const QByteArray &payload)
  {
    // The capture file header is written little-endian, so readers take the byte order from the
    // magic number.
    auto le32 = [](QByteArray &b, quint32 v) {
      char c[4];
      qToLittleEndian(v, c);
      b.append(c, 4);
    };
    // IP and UDP header fields go in network byte order.
    auto be16 = [](QByteArray &b, quint16 v) {
      char c[2];
      qToBigEndian(v, c);
      b.append(c, 2);
    };
    QByteArray packet;
    packet.append(QByteArray::fromHex("4500"));
    // IPv4 total length: a 20-byte header and an 8-byte UDP header in front of the payload.
    be16(packet, static_cast<quint16>(20 + 8 + payload.size()));
    packet.append(QByteArray::fromHex("000000004011 0000 7f000001 7f000002"));
    // An arbitrary source port, then the reporter's upload port so the dissector treats the
    // payload as IPFIX.
    be16(packet, 50000);
    be16(packet, psk_report::upload_port);
    // UDP length counts its own 8-byte header; a zero checksum is written, which IPv4 allows.
    be16(packet, static_cast<quint16>(8 + payload.size()));
    be16(packet, 0);
    packet += payload;

    QByteArray file;
    // Global capture header: magic, the version pair, zone and accuracy fields, snapshot length
    // and the link type.
    le32(file, 0xa1b2c3d4);
    file.append(QByteArray::fromHex("02000400"));
    le32(file, 0);
    le32(file, 0);
    le32(file, 65535);
    le32(file, 101);
    // Record header: zero time stamp, then captured and original length, both the whole packet.
    le32(file, 0);
    le32(file, 0);
    le32(file, static_cast<quint32>(packet.size()));
    le32(file, static_cast<quint32>(packet.size()));
    return file + packet;
  }
}

void TestPskReporter::queued_spots_go_out_at_exit()
{
  fx->resolve();
  fx->add(2);
  // Destroying the reporter with an address known sends what is still queued.
  fx->reporter.reset();
  const auto datagrams = fx->receiver.take(1);
  QCOMPARE(datagrams.size(), 1);
  QCOMPARE(walk(datagrams.first()).spots.size(), 2);
}

void TestPskReporter::unsent_spots_logged_at_exit()
{
  fx->add(2);
  QTest::ignoreMessage(QtWarningMsg,
                       "PSK Reporter: 2 spots not reported: the upload host was never found");
  // Without an address the two queued spots cannot go out; the reporter logs their count as it
  // goes and sends nothing.
  fx->reporter.reset();
  QVERIFY(fx->receiver.quiet());
}

// The system's resolver on "localhost", which the hosts file answers without
// a name server: a reporter that stays gets the address; one that goes while
// its lookup is under way, as at exit, gets no answer and leaves nothing
// behind (the sanitizer build sees a leak of the lookup's answer).
void TestPskReporter::system_lookup_answers_or_ends_with_the_reporter()
{
  KOVADateTime clock;
  clock.pin_system_time(pinned_ms);
  MessageClient client {"KOVA", "1.0", QString {}, 0};
  // Both reporters use the system resolver on the same name; only the one that stays is checked
  // for an answer.
  PSK_Reporter kept {&client, &clock, "localhost", 4739, nullptr, system_host_resolver()};
  auto gone = std::make_unique<PSK_Reporter>(&client, &clock, "localhost", 4739, nullptr,
                                             system_host_resolver());
  // The reporter goes while its lookup is still running, as at exit.
  gone.reset();
  // Polled for up to 10 s, since the system lookup answers on its own schedule.
  QTRY_VERIFY_WITH_TIMEOUT(kept.serviceAddress().isLoopback(), 10000);
}

// A second opinion on the bytes from Wireshark's IPFIX dissector.
void TestPskReporter::wireshark_reads_the_message()
{
  const QString tshark = QStandardPaths::findExecutable("tshark");
  if (tshark.isEmpty()) {
    // The test is skipped, not failed, where tshark is missing.
    QSKIP("tshark is not installed");
  }
  fx->resolve();
  fx->reporter->addRemoteStation("QW1ABC", "FN42", "14074000", "FT8", "-15", "1796993985");
  fx->reporter->addRemoteStation("QW2ABC", "EM10", "7074000", "FT4", "3", "1796993990");
  fx->reporter->sendReport();
  const auto datagrams = fx->receiver.take(1);
  QCOMPARE(datagrams.size(), 1);

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QFile capture {dir.filePath("psk.pcap")};
  QVERIFY(capture.open(QIODevice::WriteOnly));
  // The datagram is wrapped as a one-packet capture so tshark can dissect it as if it came off the
  // wire.
  capture.write(pcap_of(datagrams.first()));
  capture.close();

  QProcess process;
  // -V prints the full dissection tree, which the wanted lines are looked for in.
  process.start(tshark, {"-r", capture.fileName(), "-V"});
  QVERIFY(process.waitForFinished(60000));
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  QVERIFY2(process.exitCode() == 0, qPrintable(out));
  // 20706 and 20707 are 0x50E2 and 0x50E3, the two template ids walk() expects, and the field
  // count matches the seven fields of each sender record.
  const QStringList wanted {
      "Version: 10",
      QString {"Length: %1"}.arg(datagrams.first().size()),
      "FlowSequence: 1",
      "Template Id: 20706",
      "Template Id: 20707",
      "Field Count: 7",
      "FlowSet Id: (Data) (20706)",
      "Set 4 [id=20707] (2 flows)",
      "Type 1: Value (hex bytes): 51 57 31 41 42 43",
      "Type 5: Value (hex bytes): 00 00 d6 c0 90",
      "Type 6: Value (hex bytes): f1",
      "Type 10: Value (hex bytes): 46 54 34",
      "Type 3: Value (hex bytes): 45 4d 31 30",
  };
  for (const auto &w : wanted) {
    // The whole tshark output is printed with the missing line when the test fails.
    QVERIFY2(out.contains(w), qPrintable(w + "\n" + out));
  }
  // The service's receiver template has no scope field, which Wireshark
  // flags, and so it cannot read the receiver record; nothing else may be
  // amiss.
  QVERIFY2(!out.contains("Malformed Packet"), qPrintable(out));
  QVERIFY2(!out.contains("Expert Info (Error"), qPrintable(out));
  // Exactly two warnings are allowed, the ones the existing comment expects from the receiver
  // template and its record.
  QCOMPARE(out.count("Expert Info (Warning/Malformed)"), 2);
  QVERIFY(out.contains("No scope fields"));
  QVERIFY(out.contains("no template found"));
}

QTEST_GUILESS_MAIN(TestPskReporter)
#include "tst_psk_reporter.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>

#include "network/messageclient.h"
#include "tests/network/heldresolver.h"
#include "tests/network/wire.h"

// The client against a companion: a real UDP socket on 127.0.0.1 with its
// own encoder (wire.h), and a foreign sender on 127.0.0.3.
class TestMessageClient : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test runs this before every test function, so each test gets a fresh Fixture and nothing
  // carries over from the previous one.
  void init();
  // Deleting the Fixture destroys the client before the companion and the resolver, because
  // members are destroyed in reverse order of declaration.
  void cleanup();
  void silent_without_server_or_port_data();
  void silent_without_server_or_port();
  void queued_until_lookup_then_heartbeat_first();
  void pending_queue_is_bounded();
  void repeats_suppressed_force_sends();
  void replay_resets_repeat_memory();
  void schema_rises_to_what_the_companion_speaks();
  void wrong_id_changes_nothing();
  void requests_become_signals_data();
  void requests_become_signals();
  void foreign_sender_is_ignored();
  void listens_on_loopback_for_local_server_data();
  void listens_on_loopback_for_local_server();
  void bad_datagrams_are_logged_not_shown_data();
  void bad_datagrams_are_logged_not_shown();
  void lookup_failure_reported_and_queue_dropped();
  void blocked_server_refused();
  void stale_lookup_answer_ignored();
  void repeated_socket_error_reported_once();
  void listen_failure_reported();
  void close_on_destroy();
};

namespace
{
  // The id that the client stamps on every header it sends; requests count only when they carry
  // this same id.
  const QString app_id {"KOVA"};
  const QString version {"1.0.0"};

  // Pairs the parsed header with the reader left just past it, so the body fields can be read in
  // the order they were written.
  struct Received
  {
    wire::Header header;
    wire::In body;
  };

  // Plays the server side: a UDP socket on an OS-chosen port that remembers where the client's
  // last datagram came from, so that replies go back to the client's listening socket.
  class Companion
  {
  public:
    // Binding to port 0 lets the OS pick a free port; QVERIFY returns from the constructor on
    // failure and fails the running test.
    explicit Companion(const QHostAddress &address = QHostAddress::LocalHost)
    {
      QVERIFY(socket.bind(address, 0));
    }

    quint16 port() const { return socket.localPort(); }

    // Waits for the next datagram; an empty id when none comes.
    Received next(int timeout_ms = 3000)
    {
      // A datagram already queued is taken without waiting.
      if (!socket.hasPendingDatagrams()) {
        socket.waitForReadyRead(timeout_ms);
      }
      if (!socket.hasPendingDatagrams()) {
        // A default header with an empty reader marks that nothing arrived, so a comparison on its
        // type or id fails instead of blocking.
        return {{}, wire::In {QByteArray {}}};
      }
      QNetworkDatagram d = socket.receiveDatagram();
      // send() answers to this address and port, so it only reaches the client after at least one
      // next() has seen a datagram from it.
      client_address = d.senderAddress();
      client_port = static_cast<quint16>(d.senderPort());
      wire::In in {d.data()};
      const auto header = wire::read_header(in);
      return {header, in};
    }

    // True when nothing more arrives within a short while.
    bool quiet()
    {
      // Lets the client finish anything it has queued on the event loop before the wire is watched
      // for 150 ms.
      QCoreApplication::processEvents();
      return !socket.waitForReadyRead(150) && !socket.hasPendingDatagrams();
    }

    void send(const wire::Out &message)
    {
      socket.writeDatagram(message.bytes, client_address, client_port);
    }

    QUdpSocket socket;
    QHostAddress client_address;
    quint16 client_port {0};
  };

  // Every argument except dx_call and force is fixed, so two calls with the same call sign produce
  // identical status messages, which repeat suppression relies on.
  void status(MessageClient &client, const QString &dx_call, bool force = false)
  {
    client.status_update(14074000, "FT8", dx_call, "-10", "FT8", false, false, false, 1500, 1500,
                         "QA1XYZ", "JO65", "", false, QString {}, false, false, force);
  }

  void decode(MessageClient &client, const QString &message)
  {
    client.decode(true, QTime {12, 0}, -10, 0.2f, 1200, "~", message, false, false);
  }

  // Waits for the client to hear a request: the datagram takes a turn of
  // the event loop.
  bool wait_for(QSignalSpy &spy)
  {
    return spy.count() > 0 || spy.wait(3000);
  }
}

// Holds the resolver, companion and client for one test; start() must run before the client or
// companion is used.
struct Fixture
{
  HeldResolver lookups;
  std::unique_ptr<Companion> companion;
  std::unique_ptr<MessageClient> client;

  // A client whose server (the companion) is resolved and whose heartbeat
  // has been taken off the wire.
  void start()
  {
    companion = std::make_unique<Companion>();
    client = std::make_unique<MessageClient>(app_id, version, "companion", companion->port(),
                                             nullptr, lookups.resolver());
    // Answering the first held lookup gives the client its server address, which releases the
    // heartbeat.
    lookups.resolve(0, QHostAddress {QHostAddress::LocalHost});
    const auto beat = companion->next();
    // The heartbeat (type 0) is consumed here, so each test sees only the datagrams it causes.
    QCOMPARE(beat.header.type, 0u);
  }
};

namespace
{
  // A file-scope pointer because init() and cleanup() replace the Fixture around each test
  // function.
  Fixture *fx = nullptr;
}

void TestMessageClient::init()
{
  fx = new Fixture;
}

void TestMessageClient::cleanup()
{
  delete fx;
  fx = nullptr;
}

void TestMessageClient::silent_without_server_or_port_data()
{
  QTest::addColumn<QString>("server");
  QTest::addColumn<bool>("port_zero");

  // With no server name there is nothing to resolve; with port 0 there is an address but no port
  // to send to.
  QTest::newRow("no server name") << QString {} << false;
  QTest::newRow("port 0") << QString {"127.0.0.1"} << true;
}

void TestMessageClient::silent_without_server_or_port()
{
  QFETCH(QString, server);
  QFETCH(bool, port_zero);

  Companion companion;
  MessageClient client {app_id, version, server,
                        static_cast<quint16>(port_zero ? 0 : companion.port())};
  status(client, "QW1ABC");
  decode(client, "CQ QW1ABC FN42");
  // Each of these three calls would produce a datagram if there were a destination; with none, the
  // companion must hear nothing.
  client.clear_decodes();
  QCoreApplication::processEvents();
  QVERIFY(companion.quiet());
  // A port set later starts sending only what comes after it.
  if (port_zero) {
    // The first datagram after the port is set is the new decode itself, with no heartbeat and
    // none of the earlier traffic ahead of it.
    client.set_server_port(companion.port());
    decode(client, "CQ QW1ABC FN42");
    QCOMPARE(companion.next().header.type, 2u);
  }
}

void TestMessageClient::queued_until_lookup_then_heartbeat_first()
{
  Companion companion;
  HeldResolver lookups;
  MessageClient client {app_id,           version, "companion.test",
                        companion.port(), nullptr, lookups.resolver()};
  // The constructor starts exactly one lookup, for the name it was given, and holds it until the
  // test answers.
  QCOMPARE(lookups.held.size(), 1);
  QCOMPARE(lookups.held[0].name, QString {"companion.test"});

  status(client, "QW1ABC");
  decode(client, "CQ QW1ABC FN42");
  decode(client, "CQ QW1ABC FN42");
  client.clear_decodes();
  // While the lookup is held nothing leaves the client; the messages wait in its queue.
  QVERIFY(companion.quiet());

  // Resolving flushes the queue, with the heartbeat ahead of the status, decode and clear messages
  // that were queued in that order.
  lookups.resolve(0, QHostAddress {QHostAddress::LocalHost});
  auto beat = companion.next();
  QCOMPARE(beat.header.magic, wire::magic);
  QCOMPARE(beat.header.type, 0u);
  QCOMPARE(beat.header.schema, 2u);
  QCOMPARE(beat.header.id, app_id);
  // The heartbeat body is a u32 of 3 followed by the version text, and nothing after it.
  QCOMPARE(beat.body.u32(), 3u);
  QCOMPARE(beat.body.text(), version);
  QVERIFY(beat.body.at_end());

  QCOMPARE(companion.next().header.type, 1u);
  QCOMPARE(companion.next().header.type, 2u);  // the repeat of it is dropped
  QCOMPARE(companion.next().header.type, 3u);
  QVERIFY(companion.quiet());
}

void TestMessageClient::pending_queue_is_bounded()
{
  Companion companion;
  HeldResolver lookups;
  MessageClient client {app_id,           version, "companion.test",
                        companion.port(), nullptr, lookups.resolver()};
  // Queues pending_limit + 5 decodes. With distinct texts none is dropped as a repeat, so exactly
  // the five oldest (indexes 0 to 4) must go.
  const int extra = 5;
  QTest::ignoreMessage(QtWarningMsg,
                       QRegularExpression {"not resolved: dropping the oldest waiting"});
  // The pattern includes the count, so the warning must report exactly the five dropped messages.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression {"resolved late: 5 oldest"});
  for (int i = 0; i < MessageClient::pending_limit + extra; ++i) {
    decode(client, QString {"CQ QW%1ABC"}.arg(i));
  }
  lookups.resolve(0, QHostAddress {QHostAddress::LocalHost});
  QCOMPARE(companion.next().header.type, 0u);
  // The oldest went; the first one left is the sixth.
  auto first = companion.next();
  QCOMPARE(first.header.type, 2u);
  // Reads past the fields written ahead of the message text, in the order decode() passes them:
  // the leading bool, the time, the integer, the float, the 1200 and the "~" text.
  first.body.boolean();
  first.body.u32();
  first.body.i32();
  first.body.f64();
  first.body.u32();
  first.body.text();
  // Index 5, the sixth decode queued, is the oldest survivor.
  QCOMPARE(first.body.text(), QString {"CQ QW%1ABC"}.arg(extra));
}

void TestMessageClient::repeats_suppressed_force_sends()
{
  fx->start();
  auto &client = *fx->client;
  auto &companion = *fx->companion;

  // The second identical status is suppressed, so only one type 1 message arrives and then the
  // wire is quiet.
  status(client, "QW1ABC");
  status(client, "QW1ABC");
  QCOMPARE(companion.next().header.type, 1u);
  QVERIFY(companion.quiet());

  // The force flag sends the status even though it repeats the previous one.
  status(client, "QW1ABC", true);
  QCOMPARE(companion.next().header.type, 1u);

  // A status after something else is not a repeat.
  decode(client, "CQ QW1ABC FN42");
  // Repeat memory compares only with the message sent just before, so the decode in between lets
  // this status through.
  status(client, "QW1ABC");
  QCOMPARE(companion.next().header.type, 2u);
  QCOMPARE(companion.next().header.type, 1u);
  QVERIFY(companion.quiet());
}

void TestMessageClient::replay_resets_repeat_memory()
{
  fx->start();
  auto &client = *fx->client;
  auto &companion = *fx->companion;
  // A replay request (type 7) clears the client's repeat memory, so a decode that was just
  // suppressed goes out again.
  QSignalSpy replays {&client, &MessageClient::replay};

  decode(client, "CQ QW1ABC FN42");
  QCOMPARE(companion.next().header.type, 2u);
  decode(client, "CQ QW1ABC FN42");
  QVERIFY(companion.quiet());

  // The default schema of this request does not matter here; only its type and id do.
  companion.send(wire::header(7, app_id));
  QVERIFY(wait_for(replays));
  decode(client, "CQ QW1ABC FN42");
  QCOMPARE(companion.next().header.type, 2u);
}

// The schema the client writes rises to the highest one heard from the companion and never falls
// back.
void TestMessageClient::schema_rises_to_what_the_companion_speaks()
{
  fx->start();
  auto &client = *fx->client;
  auto &companion = *fx->companion;
  QSignalSpy replays {&client, &MessageClient::replay};

  status(client, "QW1ABC");
  QCOMPARE(companion.next().header.schema, 2u);

  // A heartbeat is not a request, yet it raises the schema too.
  companion.send(wire::header(0, app_id, 3).u32(3).text("companion 2.0"));
  // A heartbeat raises no signal, so a replay is sent after it to give the test something to wait
  // on once both have been read.
  companion.send(wire::header(7, app_id, 3));
  QVERIFY(wait_for(replays));
  status(client, "QW2ABC");
  QCOMPARE(companion.next().header.schema, 3u);

  companion.send(wire::header(7, app_id, 2));
  // replays.wait is used instead of wait_for because the spy already holds one emission, and
  // wait_for would return at once.
  QVERIFY(replays.wait(3000));
  status(client, "QW3ABC");
  QCOMPARE(companion.next().header.schema, 3u);
}

void TestMessageClient::wrong_id_changes_nothing()
{
  fx->start();
  auto &client = *fx->client;
  auto &companion = *fx->companion;
  QSignalSpy halts {&client, &MessageClient::halt_tx};
  QSignalSpy replays {&client, &MessageClient::replay};

  // Requests with a foreign id are neither obeyed nor allowed to raise the schema, even though
  // they declare schema 3.
  companion.send(wire::header(8, "OTHER", 3).boolean(true));
  companion.send(wire::header(7, "OTHER", 3));
  // A request with the right id afterwards shows the others were read.
  companion.send(wire::header(8, app_id, 2).boolean(false));
  QVERIFY(wait_for(halts));
  QCOMPARE(halts.count(), 1);
  QCOMPARE(halts.at(0).at(0).toBool(), false);
  QCOMPARE(replays.count(), 0);
  status(client, "QW1ABC");
  // The schema stays at 2, which shows the schema-3 headers with the other id were ignored.
  QCOMPARE(companion.next().header.schema, 2u);
}

void TestMessageClient::requests_become_signals_data()
{
  QTest::addColumn<QByteArray>("request");
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QVariantList>("arguments");

  // Each row is a raw request, the signal it should raise and that signal's expected arguments.
  // Here 45000 ms arrives as QTime 0:00:45, the f64 -0.5 as a float, and the trailing u8 as quint8
  // 4.
  QTest::newRow("reply") << wire::header(4, app_id)
                                .time_ms(45000)
                                .i32(-12)
                                .f64(-0.5)
                                .u32(950)
                                .text("~")
                                .text("CQ QW1ABC FN42")
                                .boolean(true)
                                .u8(0x04)
                                .bytes
                         << QByteArray {"reply"} << QVariantList {QTime {0, 0, 45},
                                                                  -12,
                                                                  -0.5f,
                                                                  950u,
                                                                  "~",
                                                                  "CQ QW1ABC FN42",
                                                                  true,
                                                                  QVariant::fromValue<quint8>(4)};
  QTest::newRow("halt tx, enable only") << wire::header(8, app_id).boolean(true).bytes
                                        << QByteArray {"halt_tx"} << QVariantList {true};
  // Only the text is encoded, yet the signal carries a second argument that arrives as true.
  QTest::newRow("free text, send") << wire::header(9, app_id).text("QRT 73").bytes
                                   << QByteArray {"free_text"} << QVariantList {"QRT 73", true};
  QTest::newRow("set tx offset") << wire::header(50, app_id).u32(1712).bytes
                                 << QByteArray {"set_tx_deltafreq"} << QVariantList {1712u};
  // Three fields go out, and the signal gets four arguments, the last one true.
  QTest::newRow("trigger CQ, period and send")
      << wire::header(51, app_id).text("DX").boolean(true).boolean(true).bytes
      << QByteArray {"trigger_CQ"} << QVariantList {"DX", true, true, true};
}

void TestMessageClient::requests_become_signals()
{
  QFETCH(QByteArray, request);
  QFETCH(QByteArray, name);
  QFETCH(QVariantList, arguments);

  fx->start();
  const QMetaObject &meta = MessageClient::staticMetaObject;
  QByteArray signature;
  // Only methods from methodOffset() on are searched, so QObject's own signals are skipped; a name
  // that matches no signal leaves the signature empty.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    if (meta.method(i).methodType() == QMetaMethod::Signal && meta.method(i).name() == name) {
      // "2" is the prefix the SIGNAL() macro adds, which makes QSignalSpy treat the string as a
      // signal signature.
      signature = "2" + meta.method(i).methodSignature();
    }
  }
  QVERIFY(!signature.isEmpty());
  QSignalSpy spy {fx->client.get(), signature.constData()};
  QSignalSpy errors {fx->client.get(), &MessageClient::error};
  // The bytes go to the client's listening address, which the companion learned from the heartbeat
  // in start().
  fx->companion->socket.writeDatagram(request, fx->companion->client_address,
                                      fx->companion->client_port);
  QVERIFY(wait_for(spy));
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.at(0).size(), arguments.size());
  for (int i = 0; i < arguments.size(); ++i) {
    QCOMPARE(spy.at(0).at(i), arguments.at(i));
  }
  // A well-formed request must raise no error signal.
  QCOMPARE(errors.count(), 0);
}

void TestMessageClient::foreign_sender_is_ignored()
{
  fx->start();
  auto &client = *fx->client;
  auto &companion = *fx->companion;
  QUdpSocket foreign;
  // Another loopback address, so the sender differs from the server address even though both are
  // local.
  QVERIFY(foreign.bind(QHostAddress {"127.0.0.3"}, 0));

  QSignalSpy replies {&client, &MessageClient::reply};
  QSignalSpy halts {&client, &MessageClient::halt_tx};
  QSignalSpy texts {&client, &MessageClient::free_text};
  QSignalSpy offsets {&client, &MessageClient::set_tx_deltafreq};
  QSignalSpy cqs {&client, &MessageClient::trigger_CQ};
  QSignalSpy replays {&client, &MessageClient::replay};

  // One request of each obeyable type, each declaring schema 3, so that a change in the schema
  // would also show if any were accepted.
  const QList<QByteArray> requests {
      wire::header(4, app_id, 3)
          .time_ms(0)
          .i32(0)
          .f64(0)
          .u32(1000)
          .text("~")
          .text("CQ QX1BAD")
          .bytes,
      wire::header(8, app_id, 3).boolean(false).bytes,
      wire::header(9, app_id, 3).text("SPAM").boolean(true).bytes,
      wire::header(50, app_id, 3).u32(2000).bytes,
      wire::header(51, app_id, 3).text("").boolean(true).bytes,
  };
  for (const auto &r : requests) {
    foreign.writeDatagram(r, companion.client_address, companion.client_port);
  }
  // The companion's own request comes after them and is the only one obeyed.
  companion.send(wire::header(7, app_id));
  QVERIFY(wait_for(replays));
  QTest::qWait(50);  // nothing else is obeyed within the time
  QCOMPARE(replies.count() + halts.count() + texts.count() + offsets.count() + cqs.count(), 0);
  // Not even the schema moved.
  status(client, "QW1ABC");
  QCOMPARE(companion.next().header.schema, 2u);
}

void TestMessageClient::listens_on_loopback_for_local_server_data()
{
  QTest::addColumn<QString>("server");
  QTest::addColumn<QString>("listening");

  QTest::newRow("local server") << "127.0.0.1"
                                << "127.0.0.1";
  QTest::newRow("other loopback address") << "127.0.0.5"
                                          << "127.0.0.1";
  QTest::newRow("server elsewhere") << "192.0.2.1"
                                    << "any";
}

void TestMessageClient::listens_on_loopback_for_local_server()
{
  QFETCH(QString, server);
  QFETCH(QString, listening);

  // Port 0: the address is resolved and the socket bound, but nothing is
  // sent, so no traffic leaves this machine.
  HeldResolver lookups;
  MessageClient client {app_id, version, "server", 0, nullptr, lookups.resolver()};
  // Before the lookup completes, the client already listens on loopback.
  QCOMPARE(client.local_address(), QHostAddress {QHostAddress::LocalHost});
  lookups.resolve(0, QHostAddress {server});
  QCOMPARE(client.server_address(), QHostAddress {server});
  if (listening == "any") {
    QVERIFY(client.local_address() == QHostAddress::Any);
  } else {
    QCOMPARE(client.local_address(), QHostAddress {listening});
  }
  // A non-zero port shows that the socket was actually bound after the rebind.
  QVERIFY(client.local_port() != 0);
}

void TestMessageClient::bad_datagrams_are_logged_not_shown_data()
{
  QTest::addColumn<QByteArray>("datagram");
  QTest::addColumn<QString>("logged");

  // Rows with a logged text expect exactly that warning; the two rows with an empty text expect
  // none.
  QTest::newRow("damaged magic on a reply")
      << wire::Out {}.u32(0xadbccbd0).u32(2).u32(4).text(app_id).bytes
      << "MessageClient exception: Invalid message format";
  QTest::newRow("schema 4") << wire::header(8, app_id, 4).boolean(true).bytes
                            << "MessageClient exception: Unrecognized message schema";
  QTest::newRow("type 52") << wire::header(52, app_id).bytes
                           << "MessageClient exception: Unrecognized message type";
  QTest::newRow("random bytes") << QByteArray::fromHex("0badf00d5eed")
                                << "MessageClient exception: Invalid message format";
  // Magic, schema and type are present, but the id field that should follow them is missing.
  QTest::newRow("12 bytes, right magic")
      << wire::Out {}.u32(wire::magic).u32(2).u32(8).bytes << QString {};
  // Declares an id of 60000 bytes with no bytes behind it.
  QTest::newRow("oversized id length")
      << wire::Out {}.u32(wire::magic).u32(2).u32(8).u32(60000).bytes << QString {};
}

void TestMessageClient::bad_datagrams_are_logged_not_shown()
{
  QFETCH(QByteArray, datagram);
  QFETCH(QString, logged);

  fx->start();
  QSignalSpy errors {fx->client.get(), &MessageClient::error};
  QSignalSpy halts {fx->client.get(), &MessageClient::halt_tx};
  QSignalSpy replays {fx->client.get(), &MessageClient::replay};
  if (!logged.isEmpty()) {
    // ignoreMessage makes the expected warning part of the test's expectations instead of output.
    QTest::ignoreMessage(QtWarningMsg, logged.toUtf8().constData());
  }
  fx->companion->socket.writeDatagram(datagram, fx->companion->client_address,
                                      fx->companion->client_port);
  // The replay that follows shows that the client still reads and obeys requests after the bad
  // datagram.
  fx->companion->send(wire::header(7, app_id));
  QVERIFY(wait_for(replays));
  QCOMPARE(halts.count(), 0);
  // Bad datagrams only reach the log: no error signal tells the window about them, and the
  // schema-4 halt is not obeyed.
  QCOMPARE(errors.count(), 0);
}

void TestMessageClient::lookup_failure_reported_and_queue_dropped()
{
  Companion companion;
  HeldResolver lookups;
  MessageClient client {app_id,           version, "nowhere.test",
                        companion.port(), nullptr, lookups.resolver()};
  QSignalSpy errors {&client, &MessageClient::error};
  status(client, "QW1ABC");
  // The failure is reported synchronously, so the error is already counted when fail() returns.
  lookups.fail(0);
  QCOMPARE(errors.count(), 1);
  QCOMPARE(errors.at(0).at(0).toString(), QString {"UDP server lookup failed:\nHost not found"});

  // The retry the window offers: the old queue is gone, new traffic flows.
  client.set_server("companion.test");
  lookups.resolve(1, QHostAddress {QHostAddress::LocalHost});
  QCOMPARE(companion.next().header.type, 0u);
  QVERIFY(companion.quiet());
  decode(client, "CQ QW1ABC FN42");
  QCOMPARE(companion.next().header.type, 2u);
}

void TestMessageClient::blocked_server_refused()
{
  fx->start();
  auto &client = *fx->client;
  QSignalSpy errors {&client, &MessageClient::error};
  const QString blocked_text {"UDP server blocked, please try another"};

  // Blocking the current server's address clears it at once and reports the block.
  client.add_blocked_destination(QHostAddress {QHostAddress::LocalHost});
  QVERIFY(client.server_address().isNull());
  QCOMPARE(errors.count(), 1);
  QCOMPARE(errors.at(0).at(0).toString(), blocked_text);
  // Sent with no server set, this decode must never reach the companion, which quiet() confirms
  // below.
  decode(client, "CQ QW1ABC FN42");

  client.set_server("again");
  // A lookup that resolves to a blocked address is refused again with the same text.
  fx->lookups.resolve(1, QHostAddress {QHostAddress::LocalHost});
  QCOMPARE(errors.count(), 2);
  QCOMPARE(errors.at(1).at(0).toString(), blocked_text);
  QVERIFY(client.server_address().isNull());
  QVERIFY(fx->companion->quiet());

  // Another companion on another address works as usual.
  Companion other {QHostAddress {"127.0.0.4"}};
  // The port is set before the server, so the heartbeat sent on resolution goes to the new
  // companion.
  client.set_server_port(other.port());
  client.set_server("other");
  fx->lookups.resolve(2, QHostAddress {"127.0.0.4"});
  QCOMPARE(other.next().header.type, 0u);
  decode(client, "CQ QW1ABC FN42");
  QCOMPARE(other.next().header.type, 2u);
  QCOMPARE(errors.count(), 2);
}

void TestMessageClient::stale_lookup_answer_ignored()
{
  Companion companion;
  HeldResolver lookups;
  MessageClient client {app_id, version, "old.test", companion.port(), nullptr, lookups.resolver()};
  client.set_server("new.test");
  // Answers the lookup for old.test, which set_server has already superseded, so the address it
  // gives is ignored.
  lookups.resolve(0, QHostAddress {"127.0.0.9"});
  QVERIFY(client.server_address().isNull());
  lookups.resolve(1, QHostAddress {QHostAddress::LocalHost});
  QCOMPARE(client.server_address(), QHostAddress {QHostAddress::LocalHost});
  QCOMPARE(companion.next().header.type, 0u);
}

void TestMessageClient::repeated_socket_error_reported_once()
{
  fx->start();
  auto &client = *fx->client;
  QSignalSpy errors {&client, &MessageClient::error};
  // 70000 bytes is larger than any UDP payload can be, so every write of it fails.
  const QByteArray too_large(70000, 'x');
  const QHostAddress to {QHostAddress::LocalHost};

  client.send_raw_datagram(too_large, to, fx->companion->port());
  client.send_raw_datagram(too_large, to, fx->companion->port());
  // Two failures in a row raise only one error.
  QCOMPARE(errors.count(), 1);
  QVERIFY(!errors.at(0).at(0).toString().isEmpty());

  // Once a datagram gets through, the next failure is news again.
  client.send_raw_datagram("okay", to, fx->companion->port());
  // The companion reads the first four raw bytes as the magic field, so the expected value is just
  // the payload read back as a u32.
  QCOMPARE(fx->companion->next().header.magic, quint32 {0x6f6b6179});
  client.send_raw_datagram(too_large, to, fx->companion->port());
  QCOMPARE(errors.count(), 2);
}

// The client's own listening socket cannot be had (here: no descriptor
// left). The window hears why, also when it happens while the client is
// being made, and the resolved server takes the client back into service.
void TestMessageClient::listen_failure_reported()
{
  Companion companion;
  HeldResolver lookups;
  rlimit saved {};
  QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // dup(0) returns the lowest free descriptor number (this needs fd 0 to be open), and closing it
  // frees that number again.
  const int lowest_free = ::dup(0);
  QVERIFY(lowest_free >= 0);
  ::close(lowest_free);
  rlimit starved = saved;
  // With the soft limit set to that number, the next descriptor would be at or above the limit.
  // For example, if 0 to 9 are in use, dup gives 10 and a limit of 10 leaves no descriptor free.
  starved.rlim_cur = static_cast<rlim_t>(lowest_free);
  QCOMPARE(::setrlimit(RLIMIT_NOFILE, &starved), 0);
  auto client = std::make_unique<MessageClient>(app_id, version, "companion.test", companion.port(),
                                                nullptr, lookups.resolver());
  // The limit is restored as soon as the client exists, so that the spies and later sockets can
  // open.
  QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  QSignalSpy errors {client.get(), &MessageClient::error};
  // The spy is attached only after construction, so the listen error must be emitted later, from
  // the event loop, for it to be counted at all.
  QVERIFY(wait_for(errors));
  QCOMPARE(errors.count(), 1);
  const QString text = errors.at(0).at(0).toString();
  QVERIFY2(text.startsWith("UDP listen on 127.0.0.1 failed, companion requests are not received: "),
           qPrintable(text));

  // After resolution the client sends a heartbeat and obeys a replay, and no second error is
  // raised.
  lookups.resolve(0, QHostAddress {QHostAddress::LocalHost});
  QCOMPARE(companion.next().header.type, 0u);
  QSignalSpy replays {client.get(), &MessageClient::replay};
  companion.send(wire::header(7, app_id));
  QVERIFY(wait_for(replays));
  QCOMPARE(errors.count(), 1);
}

void TestMessageClient::close_on_destroy()
{
  fx->start();
  status(*fx->client, "QW1ABC");
  QCOMPARE(fx->companion->next().header.type, 1u);
  // Destroying the client sends a close message (type 6) with an empty body, and nothing follows
  // it.
  fx->client.reset();
  const auto close = fx->companion->next();
  QCOMPARE(close.header.type, 6u);
  QCOMPARE(close.header.id, app_id);
  QVERIFY(close.body.at_end());
  QVERIFY(fx->companion->quiet());
}

// Supplies main() with a QCoreApplication; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestMessageClient)
#include "tst_messageclient.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QSignalSpy>

#include "network/reception_feed.h"
#include "tests/network/mqttpeers.h"

// The reception feed against a real Mosquitto broker (spots, retained and
// empty messages, a killed broker) and against a scripted fake for what a
// real broker never does (answers out of turn, refusals, oversized or QoS 1
// packets, silence). Timings are scaled down to milliseconds.
class TestReceptionFeed : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();

  void parse_data();
  void parse();
  void parse_info_data();
  void parse_info();

  void broker_spots_info_and_empty_messages();
  void killed_broker_waits_and_backs_off();
  void each_drop_reason_data();
  void each_drop_reason();
  void stable_connection_restarts_the_back_off();
  void default_jitter_and_retry_seconds();
  void nothing_wanted_stays_idle();
  void followed_stations_subscribed_in_chunks();
  void listen_changes_adjust_subscriptions();
  void ask_and_drop_info();
  void refused_info_subscription_keeps_the_connection();
};

Q_DECLARE_METATYPE(SpotFeed::Timings)

namespace
{
  // Short retry timings with no jitter, so delays are exact and double from 100 ms to a cap of 400
  // ms; keep-alive and silence limits are long enough not to interfere unless a row sets them.
  SpotFeed::Timings fast()
  {
    SpotFeed::Timings t;
    t.keepAlive = 60000;
    t.silenceLimit = 150000;
    t.answerTimeout = 3000;
    t.firstRetry = 100;
    t.retryLimit = 400;
    t.stableAfter = 30000;
    t.jitterPercent = 0;
    return t;
  }

  // A spot payload with the sender and frequency filled in; t_tx is the time the parser keeps, as
  // the parse rows show.
  QByteArray spotJson(QString const &sender = "Q1ABC", qint64 f = 14074123)
  {
    return QStringLiteral(
               R"({"sq":1,"f":%2,"md":"FT8","rp":-12,"t":1765600000,"t_tx":1765599990,)"
               R"("sc":"%1","sl":"FN42","rc":"Q9XYZ","rl":"JO65ab","sa":1,"ra":2,"b":"20m"})")
        .arg(sender)
        .arg(f)
        .toUtf8();
  }

  // Connects the feed to the fake and answers CONNACK and the first SUBACK.
  bool bringUp(SpotFeed &feed, ScriptedBroker &broker)
  {
    // The first packet from the feed is its CONNECT; CONNACK is only sent once it has arrived.
    if (!broker.waitForClient() || !broker.waitForPackets(1))
      return false;
    broker.write(ScriptedBroker::connack(0));
    if (!broker.waitForPackets(2))
      return false;
    // The SUBACK must carry the id of the feed's first SUBSCRIBE and grants QoS 0.
    broker.write(ScriptedBroker::suback(broker.packets[1].id(), {0}));
    return QTest::qWaitFor([&] { return feed.state() == SpotFeed::Connected; }, 5000);
  }

  // Collects the topic filters of packets whose first byte matches, from index from on; 0x82 picks
  // SUBSCRIBE and 0xA2 UNSUBSCRIBE.
  QStringList filtersOf(QList<ClientPacket> const &packets, int first, int from = 0)
  {
    QStringList out;
    for (int i = from; i < packets.size(); ++i)
      if (packets[i].first == first)
        out << packets[i].filters();
    return out;
  }
}

void TestReceptionFeed::initTestCase()
{
  // QSignalSpy stores signal arguments as QVariant, which needs these types registered first.
  qRegisterMetaType<reception_spots::Spot>();
  qRegisterMetaType<reception_spots::Info>();
}

// Each row is checked for acceptance; the frequency, time and report columns matter only for rows
// that parse.
void TestReceptionFeed::parse_data()
{
  QTest::addColumn<QByteArray>("payload");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<qint64>("frequency");
  QTest::addColumn<qint64>("time");
  QTest::addColumn<bool>("hasReport");
  QTest::addColumn<int>("report");
  // Every row starts from an object with all the required text fields, so a row fails only because
  // of the fields it adds.
  auto row = [](char const *name, QByteArray const &extra, bool ok, qint64 f = 14074000,
                qint64 t = 1000, bool has = false, int r = 0) {
    QByteArray const base = R"({"b":"20m","md":"FT8","sc":"Q1ABC","rc":"Q9XYZ","rl":"JO65",)";
    QTest::newRow(name) << base + extra + "}" << ok << f << t << has << r;
  };
  row("plain", R"("f":14074000,"t":1000)", true);
  // A fractional report is cut toward zero, so 5.7 gives 5 and -5.7 gives -5, and hasReport is set
  // even for 0.
  row("rp 5.7 truncates", R"("f":14074000,"t":1000,"rp":5.7)", true, 14074000, 1000, true, 5);
  row("rp -5.7 truncates toward zero", R"("f":14074000,"t":1000,"rp":-5.7)", true, 14074000, 1000,
      true, -5);
  row("rp 0 is a report", R"("f":14074000,"t":1000,"rp":0)", true, 14074000, 1000, true, 0);
  // A null report parses but leaves hasReport false.
  row("rp null", R"("f":14074000,"t":1000,"rp":null)", true);
  // A report of 1000 is accepted while -1000.5 is not.
  row("rp 1000", R"("f":1,"t":1,"rp":1000)", true, 1, 1, true, 1000);
  row("rp -1000.5", R"("f":1,"t":1,"rp":-1000.5)", false);
  row("rp as a string", R"("f":14074000,"t":1000,"rp":"5")", false);
  // t_tx is used when it is a number; a t_tx that is not a number falls back to t, and the spot is
  // refused only when neither is a number.
  row("t_tx wins over t", R"("f":14074000,"t":1000,"t_tx":990)", true, 14074000, 990);
  row("t_tx a string, t used", R"("f":14074000,"t":1000,"t_tx":"990")", true, 14074000, 1000);
  row("neither time a number", R"("f":14074000,"t":"1000","t_tx":"990")", false);
  row("no time", R"("f":14074000)", false);
  // Times must be from 0 up to just under 10^12; 999999999999.9 is cut to 999999999999.
  row("time 10^12", R"("f":1,"t":1000000000000)", false);
  row("time just under 10^12", R"("f":1,"t":999999999999.9)", true, 1, 999999999999);
  row("negative time", R"("f":1,"t":-1)", false);
  // Frequencies must be from 0 up to just under 10^15; a fraction is cut, so 7.9 gives 7.
  row("f 10^15", R"("f":1000000000000000,"t":1)", false);
  row("f 999999999999999", R"("f":999999999999999,"t":1)", true, 999999999999999, 1);
  row("f negative", R"("f":-1,"t":1)", false);
  row("f fraction truncated", R"("f":7.9,"t":1)", true, 7, 1);
  row("f a string", R"("f":"14074000","t":1)", false);
  row("f huge exponent", R"("f":1e308,"t":1)", false);
  // A missing or non-string sender call refuses the whole spot.
  QTest::newRow("missing sc") << QByteArray(
                                     R"({"b":"20m","md":"FT8","rc":"Q","rl":"J","f":1,"t":1})")
                              << false << qint64(0) << qint64(0) << false << 0;
  QTest::newRow("sc a number")
      << QByteArray(R"({"b":"20m","md":"FT8","sc":5,"rc":"Q","rl":"J","f":1,"t":1})") << false
      << qint64(0) << qint64(0) << false << 0;
  // Empty texts and zero numbers still make a valid spot.
  QTest::newRow("empty strings allowed")
      << QByteArray(R"({"b":"","md":"","sc":"","rc":"","rl":"","f":0,"t":0})") << true << qint64(0)
      << qint64(0) << false << 0;
  QTest::newRow("an array") << QByteArray("[1,2]") << false << qint64(0) << qint64(0) << false << 0;
  QTest::newRow("broken JSON") << QByteArray(R"({"b":"20m",)") << false << qint64(0) << qint64(0)
                               << false << 0;
  QTest::newRow("empty") << QByteArray() << false << qint64(0) << qint64(0) << false << 0;
}

void TestReceptionFeed::parse()
{
  QFETCH(QByteArray, payload);
  QFETCH(bool, ok);
  reception_spots::Spot spot;
  // A refused payload must leave the spot as it was, so parse only writes it on success.
  spot.senderCall = "untouched";
  QCOMPARE(SpotFeed::parse(payload, spot), ok);
  if (!ok) {
    QCOMPARE(spot.senderCall, QString("untouched"));
    return;
  }
  QFETCH(qint64, frequency);
  QFETCH(qint64, time);
  QFETCH(bool, hasReport);
  QFETCH(int, report);
  QCOMPARE(spot.frequency, frequency);
  QCOMPARE(spot.time, time);
  QCOMPARE(spot.hasReport, hasReport);
  QCOMPARE(spot.report, report);
}

void TestReceptionFeed::parse_info_data()
{
  QTest::addColumn<QByteArray>("payload");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QString>("call");
  QTest::addColumn<int>("decoderLength");
  QTest::addColumn<QString>("antenna");
  QString const longText(250, 'd');
  // The call is upper-cased; slashes, dashes, dots and digits are allowed.
  QTest::newRow("call upper-cased")
      << QByteArray(R"({"call":"q/z-1.a","decoder":"x","antenna":"dipole"})") << true << "Q/Z-1.A"
      << 1 << "dipole";
  // Decoder and antenna are cut to 200 characters, and an antenna that is not a string comes out
  // empty.
  QTest::newRow("texts cut to 200")
      << QStringLiteral(R"({"call":"Q1ABC","decoder":"%1","antenna":5})").arg(longText).toUtf8()
      << true << "Q1ABC" << 200 << "";
  // A call may be at most 20 bytes.
  QTest::newRow("20 bytes") << QByteArray(R"({"call":"ABCDEFGHIJ0123456789"})") << true
                            << "ABCDEFGHIJ0123456789" << 0 << "";
  QTest::newRow("21 bytes") << QByteArray(R"({"call":"ABCDEFGHIJ0123456789X"})") << false << "" << 0
                            << "";
  // Empty, underscore, wildcard, non-ASCII and non-string calls are all refused, as is a payload
  // that is not an object.
  QTest::newRow("empty call") << QByteArray(R"({"call":""})") << false << "" << 0 << "";
  QTest::newRow("underscore") << QByteArray(R"({"call":"Q1_ABC"})") << false << "" << 0 << "";
  QTest::newRow("wildcard") << QByteArray(R"({"call":"Q1#"})") << false << "" << 0 << "";
  QTest::newRow("non-ASCII") << QByteArray("{\"call\":\"Q1\xc3\x84\"}") << false << "" << 0 << "";
  QTest::newRow("call a number") << QByteArray(R"({"call":12})") << false << "" << 0 << "";
  QTest::newRow("not an object") << QByteArray(R"("Q1ABC")") << false << "" << 0 << "";
}

void TestReceptionFeed::parse_info()
{
  QFETCH(QByteArray, payload);
  QFETCH(bool, ok);
  QFETCH(QString, call);
  QFETCH(int, decoderLength);
  QFETCH(QString, antenna);
  QString got;
  reception_spots::Info info;
  QCOMPARE(SpotFeed::parseInfo(payload, got, info), ok);
  if (!ok)
    return;
  QCOMPARE(got, call);
  QCOMPARE(info.decoder.size(), decoderLength);
  QCOMPARE(info.antenna, antenna);
}

void TestReceptionFeed::broker_spots_info_and_empty_messages()
{
  // A real broker shows retained delivery, filtering and removal as a live server does them.
  Mosquitto broker;
  QVERIFY(broker.start());
  // Retained before anyone listens: the broker hands it over on subscribe.
  QVERIFY(broker.publish("pskr/filter/v2/20m/FT8/Q1OLD/Q9XYZ", spotJson("Q1OLD"), true));

  SpotFeed feed;
  feed.setTimings(fast());
  feed.setServer("127.0.0.1", broker.port());
  QSignalSpy spots(&feed, &SpotFeed::spot);
  QSignalSpy infos(&feed, &SpotFeed::info);
  QSignalSpy gone(&feed, &SpotFeed::infoGone);
  feed.listen("20m", "FT8", "Q5OWN", false);
  // listen() moves to Connecting at once.
  QCOMPARE(feed.state(), SpotFeed::Connecting);
  // Asked before the first SUBSCRIBE: they go out with it.
  feed.askInfo("q/z-1");
  feed.askInfo("Q2DEF");
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Connected; }, 5000));
  QCOMPARE(feed.topics(),
           (QStringList {"pskr/filter/v2/20m/FT8/#", "pskr/rxinfo/Q.Z-1", "pskr/rxinfo/Q2DEF"}));
  // The retained spot can arrive before wait() starts, so an already filled spy also passes.
  QVERIFY(spots.wait(5000) || spots.size() == 1);
  QCOMPARE(spots.size(), 1);
  QCOMPARE(spots[0][0].value<reception_spots::Spot>().senderCall, QString("Q1OLD"));

  // Other bands, broken payloads and the sample topic do not come through.
  QVERIFY(broker.publish("pskr/filter/v2/40m/FT8/Q1ABC/Q9XYZ", spotJson()));
  QVERIFY(broker.publish("pskr/filter/v2/20m/FT8/Q1ABC/Q9XYZ", "{not json"));
  // Only the last of the three publishes may come through; the 40m topic does not match the band
  // subscription and the broken payload is dropped.
  QVERIFY(broker.publish("pskr/filter/v2/20m/FT8/Q1ABC/Q9XYZ", spotJson("Q1ABC", 14074321)));
  QVERIFY(QTest::qWaitFor([&] { return spots.size() == 2; }, 5000));
  auto const s = spots[1][0].value<reception_spots::Spot>();
  QCOMPARE(s.band, QString("20m"));
  QCOMPARE(s.mode, QString("FT8"));
  QCOMPARE(s.senderCall, QString("Q1ABC"));
  QCOMPARE(s.receiverCall, QString("Q9XYZ"));
  QCOMPARE(s.receiverLocator, QString("JO65ab"));
  QCOMPARE(s.frequency, qint64(14074321));
  // The spot time is t_tx from spotJson, not t.
  QCOMPARE(s.time, qint64(1765599990));
  QVERIFY(s.hasReport);
  QCOMPARE(s.report, -12);

  QVERIFY(broker.publish("pskr/rxinfo/Q2DEF",
                         R"({"call":"q2def","decoder":"d 1.0","antenna":"loop"})"));
  QVERIFY(QTest::qWaitFor([&] { return infos.size() == 1; }, 5000));
  QCOMPARE(infos[0][0].toString(), QString("Q2DEF"));
  QCOMPARE(infos[0][1].value<reception_spots::Info>().antenna, QString("loop"));

  // An empty retained publish removes the station's info; infoGone reports the call with its
  // slash, not the dotted topic form.
  QVERIFY(broker.publish("pskr/rxinfo/Q.Z-1", {}, true, true));
  QVERIFY(QTest::qWaitFor([&] { return gone.size() == 1; }, 5000));
  QCOMPARE(gone[0][0].toString(), QString("Q/Z-1"));

  // No longer followed: its messages stop.
  feed.dropInfo("q2def");
  // The broker sees no sign of the unsubscription: time for it to arrive
  // before the next message.
  QTest::qWait(200);
  QVERIFY(broker.publish("pskr/rxinfo/Q2DEF", R"({"call":"Q2DEF"})"));
  QVERIFY(broker.publish("pskr/filter/v2/20m/FT8/Q1XYZ/Q9XYZ", spotJson("Q1XYZ")));
  // The spot published after the info message arriving shows the info message had its chance and
  // was not delivered.
  QVERIFY(QTest::qWaitFor([&] { return spots.size() == 3; }, 5000));
  QCOMPARE(infos.size(), 1);
  QCOMPARE(feed.state(), SpotFeed::Connected);
}

void TestReceptionFeed::killed_broker_waits_and_backs_off()
{
  Mosquitto broker;
  QVERIFY(broker.start());
  SpotFeed feed;
  feed.setTimings(fast());
  feed.setServer("127.0.0.1", broker.port());
  feed.listen("20m", "FT8", "Q5OWN", false);
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Connected; }, 5000));

  QList<int> delays;
  QStringList reasons;
  // Records the delay and reason each time the feed goes to Waiting, which is when lastRetryDelay
  // and lastError are set.
  connect(&feed, &SpotFeed::stateChanged, this, [&] {
    if (feed.state() == SpotFeed::Waiting) {
      delays << feed.lastRetryDelay();
      reasons << feed.lastError();
    }
  });
  broker.kill();
  QVERIFY(QTest::qWaitFor([&] { return delays.size() >= 5; }, 10000));
  QCOMPARE(reasons.first(), QString("the server closed the connection"));
  // Nobody listens any more: each retry fails with the socket's own text.
  QCOMPARE(reasons[1], QString("Connection refused"));
  // With no jitter the delay doubles from firstRetry and stops at retryLimit: 100, 200, 400, then
  // 400 again.
  QCOMPARE(delays.mid(0, 5), (QList<int> {100, 200, 400, 400, 400}));

  QVERIFY(broker.start());
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Connected; }, 5000));
  // A successful connection clears the last error and the retry countdown.
  QVERIFY(feed.lastError().isEmpty());
  QCOMPARE(feed.retryIn(), 0);
}

void TestReceptionFeed::each_drop_reason_data()
{
  // The fake broker plays one of these scripts; each row names the reason the feed must give when
  // it drops.
  QTest::addColumn<QByteArray>("afterConnect");  // sent instead of CONNACK
  QTest::addColumn<QByteArray>("afterSuback");   // sent once Connected ("" for none)
  QTest::addColumn<bool>("grant");               // answer the first SUBSCRIBE
  QTest::addColumn<SpotFeed::Timings>("timings");
  QTest::addColumn<QString>("reason");
  using B = ScriptedBroker;
  SpotFeed::Timings const t = fast();
  SpotFeed::Timings quiet = t;
  // A keep-alive of 50 ms makes the feed ping soon, and a silence limit of 300 ms makes it give up
  // when no answer comes.
  quiet.keepAlive = 50;
  quiet.silenceLimit = 300;
  SpotFeed::Timings impatient = t;
  // Only the answer timeout is shortened, for the row where CONNACK never comes.
  impatient.answerTimeout = 200;
  QTest::newRow("refused connection")
      << B::connack(5) << QByteArray() << false << t << "the server refused the connection (5)";
  QTest::newRow("publish before subscribe")
      << B::publish("pskr/filter/v2/20m/FT8/#", spotJson()) << QByteArray() << false << t
      << "the server answered out of turn";
  QTest::newRow("second CONNACK") << B::connack(0) << B::connack(0) << true << t
                                  << "the server answered out of turn";
  // 0x32 is a PUBLISH with QoS 1, while the feed subscribes at QoS 0.
  QTest::newRow("QoS 1 publish") << B::connack(0)
                                 << B::publish("pskr/filter/v2/20m/FT8/x", spotJson(), 0x32) << true
                                 << t
                                 << "a message at a quality of service that was not subscribed to";
  // The remaining-length bytes ff ff 7f give 127 + 127 × 128 + 127 × 16384 = 2097151, far past the
  // 8192-byte limit.
  QTest::newRow("oversized length") << B::connack(0) << QByteArray::fromHex("30ffff7f") << true << t
                                    << "a packet longer than 8192 bytes";
  // Four bytes all with the continuation bit set mean a fifth length byte, which MQTT does not
  // allow.
  QTest::newRow("five length bytes") << B::connack(0) << QByteArray::fromHex("3080808080") << true
                                     << t << "a packet's length runs over four bytes";
  QTest::newRow("refused report subscription")
      << B::connack(0) << QByteArray() << false << t << "the server refused a subscription";
  QTest::newRow("silence") << B::connack(0) << QByteArray() << true << quiet
                           << "the server has gone silent";
  QTest::newRow("no answer") << QByteArray() << QByteArray() << false << impatient
                             << "no answer from the server";
  // "close" is not sent; each_drop_reason takes it as a sign to close the connection.
  QTest::newRow("closed") << B::connack(0) << QByteArray("close") << true << t
                          << "the server closed the connection";
}

void TestReceptionFeed::each_drop_reason()
{
  QFETCH(QByteArray, afterConnect);
  QFETCH(QByteArray, afterSuback);
  QFETCH(bool, grant);
  QFETCH(SpotFeed::Timings, timings);
  QFETCH(QString, reason);

  ScriptedBroker broker;
  SpotFeed feed;
  feed.setTimings(timings);
  feed.setServer("127.0.0.1", broker.port());
  feed.listen("20m", "FT8", "Q5OWN", false);
  QVERIFY(broker.waitForClient());
  QVERIFY(broker.waitForPackets(1));
  // The first packet must be CONNECT (0x10).
  QCOMPARE(broker.packets[0].first, 0x10);
  broker.write(afterConnect);
  // A 0x80 return code in the SUBACK refuses the report subscription.
  if (reason == "the server refused a subscription") {
    QVERIFY(broker.waitForPackets(2));
    broker.write(ScriptedBroker::suback(broker.packets[1].id(), {0x80}));
  }
  if (grant) {
    QVERIFY(broker.waitForPackets(2));
    // The first packet after CONNECT is SUBSCRIBE (0x82).
    QCOMPARE(broker.packets[1].first, 0x82);
    broker.write(ScriptedBroker::suback(broker.packets[1].id(), {0}));
    QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Connected; }, 5000));
    if (afterSuback == "close")
      broker.closeClient();
    else
      broker.write(afterSuback);
  }
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Waiting; }, 5000));
  QCOMPARE(feed.lastError(), reason);
  if (reason == "the server has gone silent") {
    // It pinged before it gave up.
    bool pinged = false;
    for (auto const &p : broker.packets)
      pinged = pinged || (p.first == 0xC0 && p.body.isEmpty());
    QVERIFY(pinged);
  }
  // And it comes back by itself.
  QVERIFY(broker.waitForClient());
}

void TestReceptionFeed::stable_connection_restarts_the_back_off()
{
  ScriptedBroker broker;
  SpotFeed feed;
  SpotFeed::Timings t = fast();
  t.stableAfter = 300;
  t.firstRetry = 50;
  // A retry limit this high means no cap affects the doubling below.
  t.retryLimit = 10000;
  feed.setTimings(t);
  feed.setServer("127.0.0.1", broker.port());
  feed.listen("20m", "FT8", "Q5OWN", false);

  // Short-lived connections double the delay: 50, 100, 200.
  QList<int> delays;
  for (int i = 0; i < 3; ++i) {
    QVERIFY(bringUp(feed, broker));
    broker.closeClient();
    QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Waiting; }, 5000));
    delays << feed.lastRetryDelay();
  }
  QCOMPARE(delays, (QList<int> {50, 100, 200}));
  // One that lasted past stableAfter starts again at firstRetry.
  QVERIFY(bringUp(feed, broker));
  // The connection lasts past stableAfter (300 ms), so the next drop starts again from firstRetry.
  QTest::qWait(400);  // the link lasts past stableAfter
  broker.closeClient();
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Waiting; }, 5000));
  QCOMPARE(feed.lastRetryDelay(), 50);
}

void TestReceptionFeed::default_jitter_and_retry_seconds()
{
  // A port nobody listens on: every attempt fails at once.
  quint16 port = 0;
  {
    // The probe takes a free port and releases it at the end of the block, so connecting to it is
    // refused at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port = probe.serverPort();
  }
  // Repeated with default timings so jitter gets many draws; every delay must fall between 5000
  // and 6000 ms.
  for (int i = 0; i < 20; ++i) {
    SpotFeed feed;
    feed.setServer("127.0.0.1", port);
    feed.listen("20m", "FT8", "Q5OWN", false);
    QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Waiting; }, 5000));
    QVERIFY2(feed.lastRetryDelay() >= 5000 && feed.lastRetryDelay() <= 6000,
             qPrintable(QString::number(feed.lastRetryDelay())));
    int const seconds = feed.retryIn();
    // retryIn reports whole seconds and may be rounded up or down while the countdown runs.
    QVERIFY2(seconds == (feed.lastRetryDelay() + 999) / 1000 ||
                 seconds == feed.lastRetryDelay() / 1000,
             qPrintable(QStringLiteral("%1 %2").arg(seconds).arg(feed.lastRetryDelay())));
    feed.stop();
    // stop() goes to Idle and cancels the countdown.
    QCOMPARE(feed.state(), SpotFeed::Idle);
    QCOMPARE(feed.retryIn(), 0);
  }

  SpotFeed feed;
  SpotFeed::Timings t = fast();
  t.firstRetry = 1500;
  feed.setTimings(t);
  feed.setServer("127.0.0.1", port);
  feed.listen("20m", "FT8", "Q5OWN", false);
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Waiting; }, 5000));
  // With no jitter 1500 ms shows as 2 seconds, rounded up, and counts down to 1.
  QCOMPARE(feed.retryIn(), 2);
  QTRY_COMPARE_WITH_TIMEOUT(feed.retryIn(), 1, 5000);
}

void TestReceptionFeed::nothing_wanted_stays_idle()
{
  ScriptedBroker broker;
  SpotFeed feed;
  feed.setTimings(fast());
  feed.setServer("127.0.0.1", broker.port());
  QSignalSpy changes(&feed, &SpotFeed::stateChanged);
  // A mode with a blank, a wildcard band, a reduced feed without a band.
  feed.listen("20m", "FT 8", "Q5OWN", false);
  feed.listen("20m/#", "FT8", "Q5OWN", false);
  feed.listen("", "FT8", "Q5OWN", true);
  QCOMPARE(feed.state(), SpotFeed::Idle);
  QCOMPARE(changes.size(), 0);
  // The reduced feed with a call still wants the sample even when the call
  // is bad.
  feed.listen("20m", "FT8", "Q5_OWN", true);
  // With reduced on, the own-call topic needs a valid call but the 1 % sample topic does not.
  QCOMPARE(feed.wanted(), QStringList {"pskr/filter/v2raw_1pc/20m/FT8/#"});
  QVERIFY(bringUp(feed, broker));
  // Going back to nothing ends the connection with a DISCONNECT.
  feed.listen("20m", "", "Q5OWN", false);
  QCOMPARE(feed.state(), SpotFeed::Idle);
  QVERIFY(broker.waitForPackets(3));
  // With CONNECT and SUBSCRIBE before it, the third packet is DISCONNECT (0xE0), and the feed does
  // not reconnect.
  QCOMPARE(broker.packets[2].first, 0xE0);
  QTest::qWait(200);  // and no new connection follows
  QCOMPARE(broker.connections, 1);
}

void TestReceptionFeed::followed_stations_subscribed_in_chunks()
{
  ScriptedBroker broker;
  SpotFeed feed;
  feed.setTimings(fast());
  feed.setServer("127.0.0.1", broker.port());
  feed.listen("20m", "FT8", "Q5OWN", false);
  QVERIFY(bringUp(feed, broker));
  // Asked before the next connection: all go out after its CONNACK.
  broker.closeClient();
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Waiting; }, 5000));
  QStringList calls;
  // 120 calls, Q000X to Q119X, plus the band topic make 121 topics.
  for (int i = 0; i < 120; ++i)
    calls << QStringLiteral("Q%1X").arg(i, 3, 10, QLatin1Char('0'));
  for (QString const &call : calls)
    feed.askInfo(call);
  QCOMPARE(feed.topics().size(), 121);
  QVERIFY(broker.waitForClient());
  QVERIFY(broker.waitForPackets(1));
  broker.write(ScriptedBroker::connack(0));
  // After CONNACK: one SUBSCRIBE for the band topic, then the followed stations in chunks of at
  // most 50, each SUBSCRIBE with the next packet id.
  QVERIFY(broker.waitForPackets(5));
  QCOMPARE(broker.packets.size(), 5);
  QCOMPARE(broker.packets[1].filters(), QStringList {"pskr/filter/v2/20m/FT8/#"});
  QList<int> sizes;
  QStringList infoTopics;
  for (int i = 2; i < 5; ++i) {
    QCOMPARE(broker.packets[i].first, 0x82);
    sizes << broker.packets[i].filters().size();
    infoTopics << broker.packets[i].filters();
    QCOMPARE(broker.packets[i].id(), broker.packets[i - 1].id() + 1);
  }
  QCOMPARE(sizes, (QList<int> {50, 50, 20}));
  QCOMPARE(infoTopics.first(), QString("pskr/rxinfo/Q000X"));
  QCOMPARE(infoTopics.last(), QString("pskr/rxinfo/Q119X"));
  // Identifiers went on from the first connection (1 there).
  QCOMPARE(broker.packets[1].id(), 2);
}

void TestReceptionFeed::listen_changes_adjust_subscriptions()
{
  ScriptedBroker broker;
  SpotFeed feed;
  feed.setTimings(fast());
  feed.setServer("127.0.0.1", broker.port());
  feed.listen("20m", "FT8", "q5own", false);
  QVERIFY(bringUp(feed, broker));
  feed.askInfo("Q1ABC");
  QVERIFY(broker.waitForPackets(3));

  // A listen() call together with the filters it must unsubscribe and subscribe, compared in the
  // order they are sent.
  struct Step
  {
    char const *band, *mode, *call;
    bool reduced;
    QStringList unsubscribed, subscribed;
  };
  QList<Step> const steps {
      // Same again: nothing at all.
      {"20m", "FT8", "q5own", false, {}, {}},
      // Reduced only: the band topic goes, own call and sample come.
      {"20m",
       "FT8",
       "q5own",
       true,
       {"pskr/filter/v2/20m/FT8/#"},
       {"pskr/filter/v2/20m/FT8/Q5OWN/#", "pskr/filter/v2raw_1pc/20m/FT8/#"}},
      // And back.
      {"20m",
       "FT8",
       "q5own",
       false,
       {"pskr/filter/v2/20m/FT8/Q5OWN/#", "pskr/filter/v2raw_1pc/20m/FT8/#"},
       {"pskr/filter/v2/20m/FT8/#"}},
      // Another mode: the followed station goes with the old band topic.
      {"20m",
       "FT4",
       "q5own",
       false,
       {"pskr/rxinfo/Q1ABC", "pskr/filter/v2/20m/FT8/#"},
       {"pskr/filter/v2/20m/FT4/#"}},
  };
  for (Step const &step : steps) {
    int const before = broker.packets.size();
    // Calls are given in lower case; topics carry them upper-cased.
    feed.listen(step.band, step.mode, step.call, step.reduced);
    // What a step sends comes at once; nothing more comes within the time.
    QTest::qWait(150);
    QCOMPARE(filtersOf(broker.packets, 0xA2, before), step.unsubscribed);
    QCOMPARE(filtersOf(broker.packets, 0x82, before), step.subscribed);
  }
  // After the mode change only the new band topic is left; the followed station went with the old
  // mode.
  QCOMPARE(feed.topics(), QStringList {"pskr/filter/v2/20m/FT4/#"});
  QCOMPARE(feed.state(), SpotFeed::Connected);
}

void TestReceptionFeed::ask_and_drop_info()
{
  ScriptedBroker broker;
  SpotFeed feed;
  feed.setTimings(fast());
  feed.setServer("127.0.0.1", broker.port());
  feed.listen("20m", "FT8", "Q5OWN", false);
  QVERIFY(bringUp(feed, broker));
  int const before = broker.packets.size();
  // Calls differing only in case are the same station, so only one SUBSCRIBE goes out.
  feed.askInfo("q1abc");
  feed.askInfo("Q1ABC");
  feed.askInfo("Q1 ABC");  // no topic: ignored
  feed.dropInfo("Q9NOT");  // never followed: nothing sent
  QTest::qWait(150);       // nothing more comes within the time
  QCOMPARE(filtersOf(broker.packets, 0x82, before), QStringList {"pskr/rxinfo/Q1ABC"});
  feed.dropInfo("q1abc");
  QTest::qWait(150);  // one unsubscription and nothing more
  QCOMPARE(filtersOf(broker.packets, 0xA2, before), QStringList {"pskr/rxinfo/Q1ABC"});
  // Exactly one SUBSCRIBE and one UNSUBSCRIBE since before; the invalid call and the unfollowed
  // drop added nothing.
  QCOMPARE(broker.packets.size(), before + 2);

  // While Waiting nothing is sent; it goes out with the next connection.
  broker.closeClient();
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Waiting; }, 5000));
  feed.askInfo("Q2DEF");
  QVERIFY(broker.waitForClient());
  QVERIFY(broker.waitForPackets(1));
  broker.write(ScriptedBroker::connack(0));
  // The station asked while Waiting is in its own SUBSCRIBE right after the band topic's.
  QVERIFY(broker.waitForPackets(3));
  QCOMPARE(broker.packets[2].filters(), QStringList {"pskr/rxinfo/Q2DEF"});
}

void TestReceptionFeed::refused_info_subscription_keeps_the_connection()
{
  ScriptedBroker broker;
  SpotFeed feed;
  feed.setTimings(fast());
  feed.setServer("127.0.0.1", broker.port());
  feed.listen("20m", "FT8", "Q5OWN", false);
  feed.askInfo("Q1A");
  feed.askInfo("Q1B");
  feed.askInfo("Q1C");
  QVERIFY(broker.waitForClient());
  QVERIFY(broker.waitForPackets(1));
  broker.write(ScriptedBroker::connack(0));
  QVERIFY(broker.waitForPackets(3));
  // Both SUBACKs are written at once; the second grants the first and third filters of its
  // SUBSCRIBE and refuses Q1B with 0x80.
  broker.write(ScriptedBroker::suback(broker.packets[1].id(), {0}) +
               ScriptedBroker::suback(broker.packets[2].id(), {0, 0x80, 0}));
  QVERIFY(QTest::qWaitFor([&] { return feed.state() == SpotFeed::Connected; }, 5000));
  // A refused filter leaves the topic list while the connection stays up.
  QTRY_COMPARE_WITH_TIMEOUT(
      feed.topics(),
      (QStringList {"pskr/filter/v2/20m/FT8/#", "pskr/rxinfo/Q1A", "pskr/rxinfo/Q1C"}), 5000);
  int const before = broker.packets.size();
  // A refused station is remembered, so asking for it again sends nothing.
  feed.askInfo("Q1B");  // refused: not asked again
  QTest::qWait(100);    // nothing is sent within the time
  QCOMPARE(broker.packets.size(), before);
  // Dropping it forgets the refusal, so asking again, in any case, sends a fresh SUBSCRIBE.
  feed.dropInfo("Q1B");
  feed.askInfo("q1b");
  QVERIFY(broker.waitForPackets(before + 1));
  QCOMPARE(broker.packets[before].filters(), QStringList {"pskr/rxinfo/Q1B"});
  QCOMPARE(feed.state(), SpotFeed::Connected);
}

QTEST_GUILESS_MAIN(TestReceptionFeed)
#include "tst_reception_feed.moc"

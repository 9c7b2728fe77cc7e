// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/reception_feed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "network/feed_topics.h"
#include "network/hostresolver.h"
#include "network/logging.h"

namespace
{
  // Subscriptions of receiver information go out this many to a packet.
  constexpr int chunk_size = 50;
  // The keep-alive promised to the server; the feed pings far more often.
  constexpr unsigned keep_alive_s = 180;

  // Only ASCII a to z are raised; any other character, "é" for example, is left as it is.
  QString upper(QString text)
  {
    for (QChar &c : text)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        c = QChar(c.unicode() - 'a' + 'A');
    return text;
  }

  // A call is accepted only if it has 1 to 20 characters, each an ASCII letter, a digit, '-', '.'
  // or '/'.
  bool callSyntax(QString const &call)
  {
    if (call.isEmpty() || call.size() > 20)
      return false;
    for (QChar const c : call) {
      ushort const u = c.unicode();
      bool const ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                      u == '-' || u == '.' || u == '/';
      if (!ok)
        return false;
    }
    return true;
  }

  QString infoTopicOf(QString const &call)
  {
    // An empty result means the call has no topic; askInfo refuses such calls.
    return QString::fromStdString(reception_spots::infoTopic(call.toStdString()));
  }

  std::vector<std::string> bytes(QStringList const &topics)
  {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(topics.size()));
    for (QString const &topic : topics)
      out.push_back(topic.toUtf8().toStdString());
    return out;
  }

  // Sorting gives a fixed order, so the info topics and their 50-call chunks come out the same way
  // each time.
  QStringList sortedCalls(QSet<QString> const &calls)
  {
    QStringList out {calls.begin(), calls.end()};
    std::sort(out.begin(), out.end());
    return out;
  }

  // A missing or non-string value returns false and leaves out untouched.
  bool text(QJsonObject const &o, char const *key, QString &out)
  {
    QJsonValue const v = o.value(QLatin1String(key));
    if (!v.isString())
      return false;
    out = v.toString();
    return true;
  }
}

SpotFeed::SpotFeed(QObject *parent)
  : QObject(parent)
  , m_host(defaultHost())
  , m_port(defaultPort())
  , m_socket(new QTcpSocket(this))
  , m_retryDelay(m_timings.firstRetry)
  , m_retryTimer(new QTimer(this))
  , m_answerTimer(new QTimer(this))
  , m_keepAliveTimer(new QTimer(this))
{
  m_retryTimer->setSingleShot(true);
  // The status line counts the seconds down from its remaining time.
  m_retryTimer->setTimerType(Qt::PreciseTimer);
  // The answer timer limits the time from open to the first SUBACK; when it fires, the connection
  // is dropped.
  m_answerTimer->setSingleShot(true);
  connect(m_retryTimer, &QTimer::timeout, this, &SpotFeed::open);
  connect(m_answerTimer, &QTimer::timeout, this,
          [this] { drop(QStringLiteral("no answer from the server")); });
  connect(m_keepAliveTimer, &QTimer::timeout, this, &SpotFeed::onKeepAlive);
  connect(m_socket, &QTcpSocket::connected, this, &SpotFeed::onConnected);
  connect(m_socket, &QTcpSocket::readyRead, this, &SpotFeed::onReadyRead);
  // The socket's disconnected signal matters only while connecting or connected. drop and stop
  // change the state before they touch the socket, so the signals of their own abort are ignored
  // here.
  connect(m_socket, &QTcpSocket::disconnected, this, [this] {
    if (m_state == Connecting || m_state == Connected)
      drop(QStringLiteral("the server closed the connection"));
  });
  connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    // A closing server raises this error just before disconnected, which
    // names the cause in the feed's own words.
    if (error == QAbstractSocket::RemoteHostClosedError)
      return;
    if (m_state == Connecting || m_state == Connected)
      drop(m_socket->errorString());
  });
}

SpotFeed::~SpotFeed()
{
  // Signals of the socket's teardown must find nothing to do.
  m_state = Idle;
  // The socket's signals are disconnected first, so that abort reaches no slot of a half-destroyed
  // feed.
  m_socket->disconnect(this);
  m_socket->abort();
}

QString SpotFeed::defaultHost()
{
  return QStringLiteral("mqtt.pskreporter.info");
}

void SpotFeed::setServer(QString const &host, quint16 port)
{
  m_host = host;
  m_port = port;
}

void SpotFeed::setTimings(Timings const &timings)
{
  m_timings = timings;
  // New timings also restart the retry backoff from firstRetry.
  m_retryDelay = timings.firstRetry;
}

int SpotFeed::retryIn() const
{
  if (m_state != Waiting || !m_retryTimer->isActive())
    return 0;
  // The remaining time is rounded up to whole seconds: 1500 ms shows as 2 s, and 1 ms as 1 s.
  return (m_retryTimer->remainingTime() + 999) / 1000;
}

int SpotFeed::lastRetryDelay() const
{
  // This is the interval of the most recent retry start, jitter included.
  return m_retryTimer->interval();
}

QStringList SpotFeed::wanted() const
{
  std::string const band = m_band.toUtf8().toStdString();
  std::string const mode = m_mode.toUtf8().toStdString();
  QStringList out;
  auto add = [&out](std::string const &topic) {
    if (!topic.empty())
      out << QString::fromStdString(topic);
  };
  // In reduced mode the feed follows the own-call topic and the sample topic; otherwise it follows
  // the whole band topic. Empty topics are skipped.
  if (m_reduced) {
    add(reception_spots::ownTopic(band, mode, m_call.toUtf8().toStdString()));
    add(reception_spots::sampleTopic(band, mode));
  } else {
    add(reception_spots::bandTopic(band, mode));
  }
  return out;
}

QStringList SpotFeed::topics() const
{
  QStringList out = wanted();
  for (QString const &call : sortedCalls(m_infoCalls))
    out << infoTopicOf(call);
  return out;
}

bool SpotFeed::asked() const
{
  // asked is true once the first SUBSCRIBE has gone out, which happens only after a successful
  // CONNACK.
  return m_state == Connected || (m_state == Connecting && m_firstId != 0);
}

unsigned SpotFeed::nextId()
{
  // Ids cycle through 1 to 65535 and never reach 0 (65535 is followed by 1), so an m_firstId of 0
  // means no subscription has been sent yet.
  m_lastId = m_lastId % 65535 + 1;
  return m_lastId;
}

void SpotFeed::send(std::string const &bytes)
{
  m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void SpotFeed::setState(State state)
{
  if (state == m_state)
    return;
  m_state = state;
  emit stateChanged();
}

void SpotFeed::open()
{
  // Everything tied to the previous connection is cleared before the new connect.
  m_retryTimer->stop();
  m_reader.reset();
  m_subscribed.clear();
  m_pending.clear();
  m_firstId = 0;
  // At this point the state is still Idle or Waiting, so the signals raised by abort find nothing
  // to do.
  m_socket->abort();
  setState(Connecting);
  // The answer timer starts before connectToHost, so a connect that never completes is also
  // dropped.
  m_answerTimer->start(m_timings.answerTimeout);
  auto const stand_in = outside_name_stand_in(m_host);
  m_socket->connectToHost(stand_in ? stand_in->host : m_host, stand_in ? stand_in->port : m_port,
                          QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void SpotFeed::onConnected()
{
  if (m_state != Connecting)
    return;
  m_received.restart();
  // The client id is "kovac-" followed by a random 32-bit number as eight zero-padded hex digits.
  QString const id = QStringLiteral("kovac-%1")
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  send(mqtt_codec::connect(id.toStdString(), keep_alive_s));
}

void SpotFeed::onReadyRead()
{
  if (m_state != Connecting && m_state != Connected)
    return;
  QByteArray const chunk = m_socket->readAll();
  // Any incoming bytes count as life for the silence check in onKeepAlive.
  m_received.restart();
  m_reader.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
  mqtt_codec::Packet packet;
  // The state is tested before each packet because handle may drop or stop the feed, after which
  // the remaining buffered packets are left alone.
  while ((m_state == Connecting || m_state == Connected) && m_reader.next(packet))
    handle(packet);
  // A codec error ends the connection, using the codec's own message as the reason.
  if ((m_state == Connecting || m_state == Connected) && !m_reader.error.empty())
    drop(QString::fromStdString(m_reader.error));
}

void SpotFeed::handle(mqtt_codec::Packet const &packet)
{
  switch (packet.type) {
  case 2:
    // A CONNACK is valid only once per connection, and only before the first SUBSCRIBE.
    if (m_state != Connecting || m_firstId != 0) {
      drop(QStringLiteral("the server answered out of turn"));
    } else if (packet.returnCode != 0) {
      drop(QStringLiteral("the server refused the connection (%1)").arg(packet.returnCode));
    } else {
      subscribeWanted();
    }
    return;
  case 3: {
    // A PUBLISH is accepted only after the subscriptions have been sent.
    if (!(m_state == Connected || (m_state == Connecting && m_firstId != 0))) {
      drop(QStringLiteral("the server answered out of turn"));
      return;
    }
    QString const topic =
        QString::fromUtf8(packet.topic.data(), static_cast<int>(packet.topic.size()));
    QByteArray const payload = QByteArray::fromStdString(packet.payload);
    static QString const filter = QStringLiteral("pskr/filter/");
    static QString const rxinfo = QStringLiteral("pskr/rxinfo/");
    if (topic.startsWith(filter)) {
      reception_spots::Spot s;
      if (parse(payload, s))
        emit spot(s);
    } else if (topic.startsWith(rxinfo)) {
      if (!payload.isEmpty()) {
        QString call;
        reception_spots::Info i;
        if (parseInfo(payload, call, i))
          emit info(call, i);
      } else {
        // Only a call can leave this feed: the rest of the topic is the
        // server's to choose.
        QString const call = topic.mid(rxinfo.size()).replace(QLatin1Char('.'), QLatin1Char('/'));
        if (callSyntax(call))
          emit infoGone(call);
      }
    }
    return;
  }
  case 9: {
    unsigned const id = static_cast<unsigned>(packet.packetId);
    // The SUBACK of an info chunk is matched to its calls by position. A refused call moves to
    // m_refusedCalls, so askInfo will not ask for it again. Because listen empties these lists, a
    // late answer after a change of band or station alters nothing.
    auto const pending = m_pending.find(id);
    if (pending != m_pending.end()) {
      QStringList const calls = pending.value();
      m_pending.erase(pending);
      int const n = std::min(calls.size(), static_cast<int>(packet.returnCodes.size()));
      for (int i = 0; i < n; ++i) {
        if (packet.returnCodes[static_cast<std::size_t>(i)] != 0 && m_infoCalls.remove(calls[i]))
          m_refusedCalls.insert(calls[i]);
      }
      return;
    }
    // Every other SUBACK belongs to the feed's main topics, and a single refusal among them drops
    // the connection.
    for (std::int32_t const code : packet.returnCodes) {
      if (code != 0) {
        drop(QStringLiteral("the server refused a subscription"));
        return;
      }
    }
    // Only the SUBACK for m_firstId completes the connection; it stops the answer timer and starts
    // the keep-alive.
    if (m_state == Connecting && id == m_firstId) {
      m_answerTimer->stop();
      m_connectedSince.restart();
      m_keepAliveTimer->start(m_timings.keepAlive);
      m_lastError.clear();
      setState(Connected);
    }
    return;
  }
  default:
    return;
  }
}

void SpotFeed::subscribeWanted()
{
  QStringList const topics = wanted();
  // When there is nothing to follow, the connection is closed instead of subscribing to nothing.
  if (topics.isEmpty()) {
    stop();
    return;
  }
  m_subscribed = topics;
  m_firstId = nextId();
  // The main topics go out in a single packet, and its id becomes m_firstId.
  send(mqtt_codec::subscribe(m_firstId, bytes(topics)));
  subscribeInfo(sortedCalls(m_infoCalls));
}

void SpotFeed::subscribeInfo(QStringList const &calls)
{
  // For example, 120 calls go out as three packets of 50, 50 and 20, each under its own id
  // recorded in m_pending.
  for (int at = 0; at < calls.size(); at += chunk_size) {
    QStringList const chunk = calls.mid(at, chunk_size);
    QStringList topics;
    for (QString const &call : chunk)
      topics << infoTopicOf(call);
    unsigned const id = nextId();
    m_pending.insert(id, chunk);
    send(mqtt_codec::subscribe(id, bytes(topics)));
  }
}

void SpotFeed::sendInChunks(bool subscribe, QStringList const &topics)
{
  for (int at = 0; at < topics.size(); at += chunk_size) {
    std::vector<std::string> const part = bytes(topics.mid(at, chunk_size));
    unsigned const id = nextId();
    send(subscribe ? mqtt_codec::subscribe(id, part) : mqtt_codec::unsubscribe(id, part));
  }
}

void SpotFeed::listen(QString const &band, QString const &mode, QString const &call, bool reduced)
{
  bool changed = false;
  QStringList toDrop;
  // When the band, mode and call are the same, only the reduced flag can change.
  if (band == m_band && mode == m_mode && call == m_call) {
    changed = reduced != m_reduced;
    m_reduced = reduced;
  } else {
    // A new band, mode or call unsubscribes and forgets every followed info call.
    for (QString const &followed : sortedCalls(m_infoCalls))
      toDrop << infoTopicOf(followed);
    m_band = band;
    m_mode = mode;
    m_call = call;
    m_reduced = reduced;
    m_infoCalls.clear();
    m_refusedCalls.clear();
    // The pending ids are kept with empty lists, so their SUBACKs are still recognised as info
    // answers rather than read as main-topic refusals.
    for (QStringList &calls : m_pending)
      calls.clear();
    changed = true;
  }

  QStringList const topics = wanted();
  if (topics.isEmpty()) {
    stop();
    return;
  }
  // From Idle the feed connects, and subscribeWanted picks up the new topics once the CONNACK
  // arrives.
  if (m_state == Idle) {
    m_retryDelay = m_timings.firstRetry;
    open();
    return;
  }
  // If nothing has been asked yet, the coming CONNACK subscribes to the current topics anyway.
  if (!changed || !asked())
    return;
  // Only the difference goes out: old topics that are no longer wanted are unsubscribed, and new
  // ones are subscribed in one packet.
  for (QString const &old : m_subscribed)
    if (!topics.contains(old))
      toDrop << old;
  sendInChunks(false, toDrop);
  QStringList toAdd;
  for (QString const &topic : topics)
    if (!m_subscribed.contains(topic))
      toAdd << topic;
  m_subscribed = topics;
  if (!toAdd.isEmpty())
    send(mqtt_codec::subscribe(nextId(), bytes(toAdd)));
}

void SpotFeed::askInfo(QString const &rawCall)
{
  QString const call = upper(rawCall);
  // Calls with no topic, calls already followed and calls the server has refused are all skipped.
  if (infoTopicOf(call).isEmpty() || m_infoCalls.contains(call) || m_refusedCalls.contains(call))
    return;
  m_infoCalls.insert(call);
  // If nothing has been asked yet, subscribeWanted includes this call once the CONNACK arrives.
  if (asked())
    subscribeInfo({call});
}

void SpotFeed::dropInfo(QString const &rawCall)
{
  QString const call = upper(rawCall);
  // Forgetting a refusal lets a later askInfo try that call again.
  m_refusedCalls.remove(call);
  if (m_infoCalls.remove(call) && asked())
    send(mqtt_codec::unsubscribe(nextId(), {infoTopicOf(call).toStdString()}));
}

void SpotFeed::onKeepAlive()
{
  if (m_state != Connected)
    return;
  if (m_received.elapsed() > m_timings.silenceLimit) {
    drop(QStringLiteral("the server has gone silent"));
    return;
  }
  // C0 00 is PINGREQ. Its PINGRESP needs no handling, because any received byte already restarts
  // m_received.
  send(std::string("\xC0\x00", 2));
}

void SpotFeed::drop(QString const &reason)
{
  if (m_state == Idle)
    return;
  m_answerTimer->stop();
  m_keepAliveTimer->stop();
  // A connection that lasted at least stableAfter resets the backoff, so the next retry waits only
  // firstRetry.
  if (m_state == Connected && m_connectedSince.elapsed() >= m_timings.stableAfter)
    m_retryDelay = m_timings.firstRetry;
  // The state is set before abort, so the disconnected and error handlers ignore what abort
  // raises.
  m_state = Waiting;
  m_socket->abort();
  m_lastError = reason;
  qCInfo(lcNetwork) << "reception feed dropped:" << reason;

  qint64 const delay = m_retryDelay;
  qint64 jitter = 0;
  if (m_timings.jitterPercent > 0) {
    // The jitter bound is percent × delay/100. A random 32-bit number times (bound + 1), shifted
    // right by 32, falls in 0..bound. For example, a delay of 10000 ms at 20 % gives a bound of
    // 2000 and a jitter of 0 to 2000 ms.
    quint64 const bound = static_cast<quint64>(m_timings.jitterPercent) *
                          static_cast<quint64>(std::max<qint64>(0, delay / 100));
    jitter = static_cast<qint64>(
        (static_cast<quint64>(QRandomGenerator::global()->generate()) * (bound + 1)) >> 32);
  }
  m_retryTimer->start(static_cast<int>(std::min<qint64>(delay + jitter, INT_MAX)));
  // The next delay doubles and is capped at retryLimit; starting from firstRetry 5000 ms, it goes
  // 5000, 10000, 20000 and so on.
  m_retryDelay = static_cast<qint32>(std::min<qint64>(2 * delay, m_timings.retryLimit));
  emit stateChanged();
}

void SpotFeed::stop()
{
  m_retryTimer->stop();
  m_answerTimer->stop();
  m_keepAliveTimer->stop();
  State const before = m_state;
  // The state is set to Idle before the socket is touched, so none of its signals start a drop or
  // a retry.
  m_state = Idle;
  if (m_socket->state() == QAbstractSocket::ConnectedState) {
    // E0 00 is DISCONNECT. It is flushed before disconnectFromHost so the server receives it
    // before the socket closes.
    send(std::string("\xE0\x00", 2));
    m_socket->flush();
    m_socket->disconnectFromHost();
  } else {
    m_socket->abort();
  }
  m_subscribed.clear();
  m_infoCalls.clear();
  m_refusedCalls.clear();
  m_pending.clear();
  m_lastError.clear();
  if (before != Idle)
    emit stateChanged();
}

bool SpotFeed::parse(QByteArray const &payload, reception_spots::Spot &spot)
{
  QJsonParseError error;
  QJsonDocument const doc = QJsonDocument::fromJson(payload, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return false;
  QJsonObject const o = doc.object();
  reception_spots::Spot s;
  if (!text(o, "b", s.band) || !text(o, "md", s.mode) || !text(o, "sc", s.senderCall) ||
      !text(o, "rc", s.receiverCall) || !text(o, "rl", s.receiverLocator))
    return false;
  QJsonValue const f = o.value(QLatin1String("f"));
  // The comparisons are negated so that a NaN fails them as well. Frequencies are truncated to
  // whole hertz.
  if (!f.isDouble() || !(f.toDouble() >= 0) || !(f.toDouble() < 1e15))
    return false;
  s.frequency = static_cast<qint64>(f.toDouble());
  // The transmit time t_tx is preferred; t is used only when t_tx is not a number.
  QJsonValue t = o.value(QLatin1String("t_tx"));
  if (!t.isDouble())
    t = o.value(QLatin1String("t"));
  if (!t.isDouble() || !(t.toDouble() >= 0) || !(t.toDouble() < 1e12))
    return false;
  s.time = static_cast<qint64>(t.toDouble());
  QJsonValue const rp = o.value(QLatin1String("rp"));
  // rp is optional: when it is absent or null, hasReport stays false. Otherwise it must be a
  // number in ±1000 and is truncated toward zero, so -12.7 gives -12.
  if (rp.isDouble()) {
    double const r = rp.toDouble();
    if (!(r >= -1000 && r <= 1000))
      return false;
    s.report = static_cast<qint32>(std::trunc(r));
    s.hasReport = true;
  } else if (!rp.isNull() && !rp.isUndefined()) {
    return false;
  }
  spot = s;
  return true;
}

bool SpotFeed::parseInfo(QByteArray const &payload, QString &call, reception_spots::Info &info)
{
  QJsonParseError error;
  QJsonDocument const doc = QJsonDocument::fromJson(payload, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return false;
  QJsonObject const o = doc.object();
  QString c;
  // The call must be a string that passes callSyntax. Decoder and antenna are optional and cut to
  // 200 characters.
  if (!text(o, "call", c) || c.toUtf8().size() > 20 || !callSyntax(c))
    return false;
  reception_spots::Info i;
  QJsonValue const decoder = o.value(QLatin1String("decoder"));
  QJsonValue const antenna = o.value(QLatin1String("antenna"));
  if (decoder.isString())
    i.decoder = decoder.toString().left(200);
  if (antenna.isString())
    i.antenna = antenna.toString().left(200);
  // The call is raised to upper case before it is emitted.
  call = upper(c);
  info = i;
  return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/messageclient.h"

#include <deque>

#include <QNetworkDatagram>
#include <QSignalBlocker>
#include <QTimer>
#include <QUdpSocket>
#include <QVector>

#include "network/logging.h"
#include "network/messagecodec.h"

namespace
{
  // A heartbeat is also sent at once whenever a server address resolves.
  constexpr int heartbeat_interval_ms = 15000;
  // The schema only ever rises, to the highest one a message from the server names.
  constexpr quint32 first_schema = 2;

  bool same_host(const QHostAddress &a, const QHostAddress &b)
  {
    return a.isEqual(b, QHostAddress::TolerantConversion);
  }

  // Where to listen for a server at `server`: loopback for a server on
  // this machine, so that no other host can reach the socket at all.
  QHostAddress listen_address_for(const QHostAddress &server)
  {
    if (server.isLoopback()) {
      return server.protocol() == QAbstractSocket::IPv6Protocol
                 ? QHostAddress {QHostAddress::LocalHostIPv6}
                 : QHostAddress {QHostAddress::LocalHost};
    }
    return QHostAddress {QHostAddress::Any};
  }
}

// Holds all of the client's state; MessageClient forwards to it and reads its fields directly.
class MessageClient::impl : public QObject
{
public:
  impl(MessageClient *owner, const QString &id, const QString &version, port_type server_port,
       HostResolver resolver);
  ~impl() override;

  void set_server(const QString &name);
  void send_built(const QByteArray &datagram);
  void send_message(const QByteArray &datagram);
  void send_raw(const QByteArray &, const QHostAddress &, port_type);
  void block(const QHostAddress &);
  // A resolved address is not needed: until one arrives, send_message() queues what is built.
  bool sending() const { return m_serverPort != 0 && !m_serverName.isEmpty(); }

  MessageClient *m_owner;
  QString m_id;
  QString m_version;
  QString m_serverName;
  port_type m_serverPort;
  QHostAddress m_serverAddress;
  quint32 m_schema {first_schema};
  bool m_forceNext {false};
  QTimer m_heartbeatTimer;
  QVector<QHostAddress> m_blocked;
  // Datagrams built before the server resolves, at most pending_limit of them, the oldest dropped
  // first.
  std::deque<QByteArray> m_pending;
  int m_pendingDropped {0};
  // The last datagram sent to the server, so that an exact repeat is skipped.
  QByteArray m_last;
  HostResolver m_resolver;
  // Raised by each set_server(); an answer carries the value it was asked under.
  quint64 m_lookupSerial {0};
  // The last error text shown, cleared by each write that gets through.
  QString m_reportedSocketError;
  QUdpSocket m_socket;
  // Sends what the loopback-bound socket cannot reach; never read from.
  std::unique_ptr<QUdpSocket> m_outbound;

private:
  void host_info_results(quint64 serial, const QHostInfo &);
  void heartbeat();
  void write(const QByteArray &, const QHostAddress &, port_type);
  void listen_for(const QHostAddress &server);
  void pending_datagrams();
  void parse_message(const QByteArray &);
  void watch_errors(QUdpSocket &);
  void closedown();
};

// The heartbeat timer runs from the start, but heartbeat() sends nothing until a server resolves.
MessageClient::impl::impl(MessageClient *owner, const QString &id, const QString &version,
                          port_type server_port, HostResolver resolver)
  : m_owner {owner}
  , m_id {id}
  , m_version {version}
  , m_serverPort {server_port}
  , m_resolver {std::move(resolver)}
{
  connect(&m_heartbeatTimer, &QTimer::timeout, this, &impl::heartbeat);
  connect(&m_socket, &QUdpSocket::readyRead, this, &impl::pending_datagrams);
  watch_errors(m_socket);
  m_heartbeatTimer.start(heartbeat_interval_ms);
  // Until a server resolves, nobody needs to reach us from outside.
  listen_for(QHostAddress {QHostAddress::LocalHost});
}

MessageClient::impl::~impl()
{
  closedown();
}

// Refused connections and temporary errors are never reported; any other text reaches error()
// once, then only at debug level until a write succeeds.
void MessageClient::impl::watch_errors(QUdpSocket &socket)
{
  connect(&socket, &QUdpSocket::errorOccurred, this, [this, &socket](auto code) {
    if (code == QAbstractSocket::ConnectionRefusedError ||
        code == QAbstractSocket::TemporaryError) {
      return;
    }
    // A failing route fails every datagram, several a second: the operator
    // hears of it once, and again only after a write has got through.
    const QString text = socket.errorString();
    if (text == m_reportedSocketError) {
      qCDebug(lcNetwork).noquote() << "UDP socket error again:" << text;
      return;
    }
    m_reportedSocketError = text;
    emit m_owner->error(text);
  });
}

// An existing binding to the wanted address is kept; otherwise the socket is rebound to a fresh
// port, so moving between a local and a remote server changes the local port.
void MessageClient::impl::listen_for(const QHostAddress &server)
{
  const QHostAddress wanted = listen_address_for(server);
  if (m_socket.state() == QAbstractSocket::BoundState && m_socket.localAddress() == wanted) {
    return;
  }
  m_socket.abort();
  bool bound {false};
  {
    // The bare socket error would say nothing of which socket failed.
    const QSignalBlocker quiet {m_socket};
    // Port 0 lets the system choose a free port.
    bound = m_socket.bind(wanted, 0);
  }
  if (!bound) {
    // Datagrams still go out through a spare socket, but the companion's
    // requests cannot reach us. Queued: at start-up nobody listens yet.
    const QString text =
        QStringLiteral("UDP listen on %1 failed, companion requests are not received: %2")
            .arg(wanted.toString(), m_socket.errorString());
    qCWarning(lcNetwork).noquote() << text;
    // Queued so that a failure during construction reaches a slot connected after the constructor
    // returns.
    QMetaObject::invokeMethod(
        this, [this, text] { emit m_owner->error(text); }, Qt::QueuedConnection);
  }
}

// The old address is cleared at once, so messages queue until the new name resolves; an empty name
// starts no lookup and stops sending altogether.
void MessageClient::impl::set_server(const QString &name)
{
  m_serverAddress.clear();
  m_serverName = name;
  // An answer to an earlier name must not install that old server.
  const quint64 serial = ++m_lookupSerial;
  if (!name.isEmpty()) {
    m_resolver(name, this,
               [this, serial](const QHostInfo &info) { host_info_results(serial, info); });
  }
}

// A stale answer is ignored; a failed lookup drops the queue and is reported, and an answer with
// no address leaves the client waiting with its queue kept.
void MessageClient::impl::host_info_results(quint64 serial, const QHostInfo &info)
{
  if (serial != m_lookupSerial) {
    return;
  }
  if (info.error() != QHostInfo::NoError) {
    m_pending.clear();
    emit m_owner->error(QStringLiteral("UDP server lookup failed:\n") + info.errorString());
    return;
  }
  if (info.addresses().isEmpty()) {
    return;
  }
  // Only the first address is used; a blocked one drops the queue and is reported rather than
  // installed.
  const QHostAddress address = info.addresses().first();
  for (const auto &blocked : qAsConst(m_blocked)) {
    if (same_host(blocked, address)) {
      m_pending.clear();
      emit m_owner->error(QStringLiteral("UDP server blocked, please try another"));
      return;
    }
  }
  // The socket is rebound for the new server and a heartbeat sent before the queued datagrams,
  // which then pass the repeat check like any other.
  m_serverAddress = address;
  listen_for(address);
  heartbeat();
  if (m_pendingDropped > 0) {
    qCWarning(lcNetwork) << "UDP server" << m_serverName << "resolved late:" << m_pendingDropped
                         << "oldest datagrams were dropped";
    m_pendingDropped = 0;
  }
  // The address is tested on each pass so that a server cleared during the flush stops it.
  while (!m_pending.empty() && !m_serverAddress.isNull()) {
    const QByteArray datagram = std::move(m_pending.front());
    m_pending.pop_front();
    send_message(datagram);
  }
}

void MessageClient::impl::heartbeat()
{
  // Nothing goes out without a port and a resolved address; the timer simply fires again later.
  if (m_serverPort == 0 || m_serverAddress.isNull()) {
    return;
  }
  write(udp_message::heartbeat(m_id, m_schema, m_version), m_serverAddress, m_serverPort);
}

void MessageClient::impl::send_built(const QByteArray &datagram)
{
  // Bodies are written to memory: the stream cannot fail, so there is no
  // "Error creating UDP message" case left to report.
  send_message(datagram);
}

// Port 0 drops the datagram outright; an unresolved server queues it; otherwise it is sent unless
// it equals the last one sent.
void MessageClient::impl::send_message(const QByteArray &datagram)
{
  if (m_serverPort == 0) {
    return;
  }
  if (m_serverAddress.isNull()) {
    if (static_cast<int>(m_pending.size()) >= pending_limit) {
      m_pending.pop_front();
      if (m_pendingDropped++ == 0) {
        qCWarning(lcNetwork) << "UDP server" << m_serverName
                             << "not resolved: dropping the oldest waiting datagrams";
      }
    }
    m_pending.push_back(datagram);
    return;
  }
  // m_forceNext lets one repeat through; m_last is updated only after a real send.
  if (!m_forceNext && datagram == m_last) {
    return;
  }
  m_forceNext = false;
  write(datagram, m_serverAddress, m_serverPort);
  m_last = datagram;
}

void MessageClient::impl::write(const QByteArray &datagram, const QHostAddress &address,
                                port_type port)
{
  const QHostAddress bound = m_socket.localAddress();
  const bool reachable = m_socket.state() == QAbstractSocket::BoundState &&
                         (bound == QHostAddress::Any ||
                          (address.isLoopback() && address.protocol() == bound.protocol()));
  if (reachable) {
    // A write that gets through clears the remembered error, so the next failure is shown again.
    if (m_socket.writeDatagram(datagram, address, port) >= 0) {
      m_reportedSocketError.clear();
    }
    return;
  }
  if (!m_outbound) {
    m_outbound = std::make_unique<QUdpSocket>();
    watch_errors(*m_outbound);
    // Anything arriving at the spare socket is read and thrown away, so it never piles up or
    // reaches parse_message().
    connect(m_outbound.get(), &QUdpSocket::readyRead, this, [this] {
      while (m_outbound->hasPendingDatagrams()) {
        m_outbound->receiveDatagram(0);
      }
    });
  }
  if (m_outbound->writeDatagram(datagram, address, port) >= 0) {
    m_reportedSocketError.clear();
  }
}

// Raw datagrams skip the queue and the repeat check, and leave m_last unchanged.
void MessageClient::impl::send_raw(const QByteArray &datagram, const QHostAddress &address,
                                   port_type port)
{
  if (port == 0 || address.isNull()) {
    return;
  }
  write(datagram, address, port);
}

// Blocking drops a matching server and the queue but keeps its name, so later messages queue again
// until set_server() is called.
void MessageClient::impl::block(const QHostAddress &address)
{
  m_blocked.push_back(address);
  if (!m_serverAddress.isNull() && same_host(m_serverAddress, address)) {
    m_serverAddress.clear();
    m_pending.clear();
    emit m_owner->error(QStringLiteral("UDP server blocked, please try another"));
  }
}

// Only datagrams from the server's own address and port are parsed; an invalid datagram ends the
// loop.
void MessageClient::impl::pending_datagrams()
{
  while (m_socket.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = m_socket.receiveDatagram();
    if (!datagram.isValid()) {
      break;
    }
    // Requests can make the station transmit: only the server we send to
    // may make them, whatever id a datagram names. It answers from the port
    // it listens on; any other program on its host sends from another.
    if (m_serverAddress.isNull() || !same_host(datagram.senderAddress(), m_serverAddress) ||
        datagram.senderPort() != int {m_serverPort}) {
      qCDebug(lcNetwork) << "ignoring a datagram from" << datagram.senderAddress().toString()
                         << "which is not the UDP server";
      continue;
    }
    parse_message(datagram.data());
  }
}

// Refused and corrupt datagrams are logged, dropped ones and those naming another id are ignored
// without a word.
void MessageClient::impl::parse_message(const QByteArray &datagram)
{
  using Incoming = udp_message::Incoming;
  const Incoming m = udp_message::read_incoming(datagram);
  // Logged, never shown: a window per bad datagram would let the sender
  // bury the operator in message boxes.
  if (m.outcome == Incoming::Outcome::refused) {
    qCWarning(lcNetwork).noquote() << "MessageClient exception:" << m.error;
    return;
  }
  if (m.outcome == Incoming::Outcome::corrupt) {
    qCWarning(lcNetwork).noquote() << m.error;
    return;
  }
  if (m.outcome == Incoming::Outcome::dropped || m.id != m_id) {
    return;
  }
  if (m.schema > m_schema) {
    m_schema = m.schema;
  }
  using K = Incoming::Kind;
  switch (m.kind) {
  case K::reply:
    emit m_owner->reply(m.time, m.snr, m.delta_time, m.delta_frequency, m.mode, m.message_text,
                        m.low_confidence, m.modifiers);
    break;
  case K::replay:
    // Clearing m_last lets the next status go out even when it matches the last one sent.
    m_last.clear();
    emit m_owner->replay();
    break;
  case K::halt_tx:
    emit m_owner->halt_tx(m.enable_tx_only);
    break;
  case K::free_text:
    emit m_owner->free_text(m.text, m.send);
    break;
  case K::set_tx_deltafreq:
    emit m_owner->set_tx_deltafreq(m.tx_delta_frequency);
    break;
  case K::trigger_cq:
    emit m_owner->trigger_CQ(m.trigger.direction, m.trigger.tx_period_given, m.trigger.tx_period,
                             m.trigger.send);
    break;
  case K::none:
    break;
  }
}

// Sends a Close message from the destructor, and only when the server is known and has a port.
void MessageClient::impl::closedown()
{
  if (m_serverPort == 0 || m_serverAddress.isNull()) {
    return;
  }
  write(udp_message::header_only(NetworkMessage::Close, m_id, m_schema), m_serverAddress,
        m_serverPort);
}

MessageClient::MessageClient(const QString &id, const QString &version, const QString &server,
                             port_type server_port, QObject *parent)
  : MessageClient {id, version, server, server_port, parent, system_host_resolver()}
{}

// The lookup starts at once, so messages built right after construction are queued until it
// answers.
MessageClient::MessageClient(const QString &id, const QString &version, const QString &server,
                             port_type server_port, QObject *parent, HostResolver resolver)
  : QObject {parent}
  , m_impl {std::make_unique<impl>(this, id, version, server_port, std::move(resolver))}
{
  m_impl->set_server(server);
}

MessageClient::~MessageClient() = default;

QHostAddress MessageClient::server_address() const
{
  return m_impl->m_serverAddress;
}

MessageClient::port_type MessageClient::server_port() const
{
  return m_impl->m_serverPort;
}

QHostAddress MessageClient::local_address() const
{
  return m_impl->m_socket.localAddress();
}

MessageClient::port_type MessageClient::local_port() const
{
  return m_impl->m_socket.localPort();
}

void MessageClient::set_server(const QString &server)
{
  m_impl->set_server(server);
}

// A new port takes effect on the next send; 0 stops sending, heartbeats and the Close message.
void MessageClient::set_server_port(port_type server_port)
{
  m_impl->m_serverPort = server_port;
}

void MessageClient::status_update(Frequency f, const QString &mode, const QString &dx_call,
                                  const QString &report, const QString &tx_mode, bool tx_enabled,
                                  bool transmitting, bool decoding, qint32 rx_df, qint32 tx_df,
                                  const QString &de_call, const QString &de_grid,
                                  const QString &dx_grid, bool watchdog_timeout,
                                  const QString &sub_mode, bool fast_mode, bool tx_first,
                                  bool force)
{
  if (!m_impl->sending()) {
    return;
  }
  const udp_message::Status s {
      f,     mode,    dx_call, report,  tx_mode,          tx_enabled, transmitting, decoding, rx_df,
      tx_df, de_call, de_grid, dx_grid, watchdog_timeout, sub_mode,   fast_mode,    tx_first};
  // The flag stays set until a datagram is really sent, so a status queued before resolution still
  // forces the first send after it.
  if (force) {
    m_impl->m_forceNext = true;
  }
  m_impl->send_built(udp_message::status(m_impl->m_id, m_impl->m_schema, s));
}

void MessageClient::decode(bool is_new, const QTime &time, qint32 snr, float delta_time,
                           quint32 delta_frequency, const QString &mode, const QString &message,
                           bool low_confidence, bool off_air)
{
  // Every builder below returns without building anything while sending() is false.
  if (!m_impl->sending()) {
    return;
  }
  const udp_message::Decode d {is_new,  time,           snr,    delta_time, delta_frequency, mode,
                               message, low_confidence, off_air};
  m_impl->send_built(udp_message::decode(m_impl->m_id, m_impl->m_schema, d));
}

void MessageClient::WSPR_decode(bool is_new, const QTime &time, qint32 snr, float delta_time,
                                Frequency frequency, qint32 drift, const QString &callsign,
                                const QString &grid, qint32 power, bool off_air)
{
  if (!m_impl->sending()) {
    return;
  }
  const udp_message::WSPRDecode d {is_new, time,     snr,  delta_time, frequency,
                                   drift,  callsign, grid, power,      off_air};
  m_impl->send_built(udp_message::wspr_decode(m_impl->m_id, m_impl->m_schema, d));
}

void MessageClient::clear_decodes()
{
  if (!m_impl->sending()) {
    return;
  }
  // Clear carries only the header: the id and schema, with no body.
  m_impl->send_built(
      udp_message::header_only(NetworkMessage::Clear, m_impl->m_id, m_impl->m_schema));
}

void MessageClient::qso_logged(const QDateTime &time_off, const QString &dx_call,
                               const QString &dx_grid, Frequency dial_frequency,
                               const QString &mode, const QString &report_sent,
                               const QString &report_received, const QString &tx_power,
                               const QString &comments, const QString &name,
                               const QDateTime &time_on, const QString &operator_call,
                               const QString &my_call, const QString &my_grid,
                               const QString &exchange_sent, const QString &exchange_rcvd,
                               const QString &propmode, const QString &satellite,
                               const QString &satmode, const QString &freq_rx)
{
  if (!m_impl->sending()) {
    return;
  }
  const udp_message::QSOLogged q {time_off, dx_call,     dx_grid,         dial_frequency,
                                  mode,     report_sent, report_received, tx_power,
                                  comments, name,        time_on,         operator_call,
                                  my_call,  my_grid,     exchange_sent,   exchange_rcvd,
                                  propmode, satellite,   satmode,         freq_rx};
  m_impl->send_built(udp_message::qso_logged(m_impl->m_id, m_impl->m_schema, q));
}

void MessageClient::logged_ADIF(const QByteArray &ADIF_record)
{
  if (!m_impl->sending()) {
    return;
  }
  m_impl->send_built(udp_message::logged_adif(m_impl->m_id, m_impl->m_schema, ADIF_record));
}

void MessageClient::send_raw_datagram(const QByteArray &datagram, const QHostAddress &address,
                                      port_type port)
{
  // Goes straight to the given address, whether or not it is the server.
  m_impl->send_raw(datagram, address, port);
}

void MessageClient::add_blocked_destination(const QHostAddress &address)
{
  m_impl->block(address);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/network/fakehttpserver.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QPointer>
#include <QSemaphore>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

#include <zlib.h>

namespace
{
  // Maps the statuses the handlers use to reason phrases. Any other status gets the phrase
  // "Status", which still makes a well-formed status line.
  QByteArray reason_of(int status)
  {
    switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
    }
  }
}

QByteArray FakeRequest::path() const
{
  // Cuts at the first '?'; with none the whole target is the path, so "/a?b=1" gives "/a".
  int const mark = target.indexOf('?');
  return mark < 0 ? target : target.left(mark);
}

QByteArray FakeRequest::raw_query() const
{
  // Takes everything after the first '?', so a later '?' stays in the query: "/a?b=1?c" gives
  // "b=1?c". A target without '?' gives an empty query.
  int const mark = target.indexOf('?');
  return mark < 0 ? QByteArray {} : target.mid(mark + 1);
}

QList<QPair<QString, QString>> FakeRequest::items() const
{
  QList<QPair<QString, QString>> out;
  // Empty pairs, as in "a=1&&b=2" or an empty query, are skipped. Only the first '=' splits, so
  // "k=a=b" gives key "k" and value "a=b". A pair without '=' gets an empty value. Repeated keys
  // are all kept, in order.
  for (auto const &pair : raw_query().split('&')) {
    if (pair.isEmpty())
      continue;
    int const eq = pair.indexOf('=');
    QByteArray const key = eq < 0 ? pair : pair.left(eq);
    QByteArray const value = eq < 0 ? QByteArray {} : pair.mid(eq + 1);
    out.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
  }
  return out;
}

QString FakeRequest::item(const QString &key) const
{
  // The first match wins, so "k=1&k=2" gives "1". A missing key and a key with an empty value both
  // give an empty string.
  for (auto const &pair : items())
    if (pair.first == key)
      return pair.second;
  return {};
}

FakeHttpServer::FakeHttpServer(QObject *parent)
  : QObject {parent}
{
  // The clients must reach this server directly, whatever the environment.
  QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
  connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::on_new_connection);
  // Until set_handler replaces it, every request is answered with a bare 404.
  m_handler = [](const FakeRequest &) { return FakeAnswer::status_only(404); };
}

FakeHttpServer::~FakeHttpServer()
{
  // Aborts every connection still open, so a client held by a stalled or trickled answer sees it
  // end at once. The sockets are children of this object and are deleted with it.
  for (auto *socket : m_pending.keys())
    socket->abort();
}

bool FakeHttpServer::listen()
{
  // Binds only the loopback interface, on a port the system picks; port() reads it afterwards.
  return m_server.listen(QHostAddress::LocalHost);
}

QString FakeHttpServer::url(const QString &path) const
{
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

quint16 FakeHttpServer::refused_port()
{
  // Binds a port the system picks and frees it at once, so connecting there is refused unless
  // something else binds it in the meantime.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  quint16 const port = probe.serverPort();
  probe.close();
  return port;
}

void FakeHttpServer::on_new_connection()
{
  // Takes every queued connection, because one newConnection signal can stand for several. Each
  // socket starts with an empty buffer in m_pending, and a disconnect drops that buffer before the
  // socket is deleted.
  while (QTcpSocket *socket = m_server.nextPendingConnection()) {
    socket->setParent(this);
    m_pending.insert(socket, {});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { on_ready_read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      m_pending.remove(socket);
      socket->deleteLater();
    });
  }
}

void FakeHttpServer::on_ready_read(QTcpSocket *socket)
{
  // Data that comes after the socket has left m_pending is ignored.
  if (!m_pending.contains(socket))
    return;
  QByteArray &buffer = m_pending[socket];
  buffer += socket->readAll();
  // Reads pile up until the blank line that ends the head. Only the head is parsed, and the buffer
  // is then emptied.
  int const end = buffer.indexOf("\r\n\r\n");
  if (end < 0)
    return;
  // Splitting on '\n' leaves a '\r' on each line, and the trims remove it. "GET /a?b=1 HTTP/1.1"
  // gives method "GET" and target "/a?b=1".
  QList<QByteArray> const lines = buffer.left(end).split('\n');
  buffer.clear();
  FakeRequest request;
  QList<QByteArray> const first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.target = first.value(1);
  for (int i = 1; i < lines.size(); ++i) {
    int const colon = lines[i].indexOf(':');
    // A colon at index 0 means there is no name, so that line is skipped. "Host: x" is stored as
    // "host" with value "x".
    if (colon > 0)
      request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
  }
  // The request is recorded and signalled before the handler runs, so a test sees it even when the
  // answer is delayed or dropped.
  m_requests.append(request);
  emit requested(request);
  answer(socket, m_handler(request));
}

void FakeHttpServer::answer(QTcpSocket *socket, const FakeAnswer &answer)
{
  // A delayed answer is re-sent later with no delay. The QPointer skips a socket deleted in the
  // meantime, and `this` as the timer's context cancels the call if the server goes first.
  if (answer.delay_ms > 0) {
    FakeAnswer now {answer};
    now.delay_ms = 0;
    QPointer<QTcpSocket> guarded {socket};
    QTimer::singleShot(answer.delay_ms, this, [this, guarded, now] {
      if (guarded)
        this->answer(guarded, now);
    });
    return;
  }
  if (answer.style == FakeAnswer::Drop) {
    socket->abort();
    return;
  }
  bool const whole = answer.style == FakeAnswer::Whole || answer.style == FakeAnswer::Trickle;
  // Whole and Trickle declare the true length. ShortThenClose and Stall declare 100 bytes more, so
  // a 20-byte body is sent with "Content-Length: 120" and the client waits for bytes that never
  // come.
  qint64 const declared = answer.body.size() + (whole ? 0 : 100);
  QByteArray head =
      "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason_of(answer.status) + "\r\n";
  head += "Content-Length: " + QByteArray::number(declared) + "\r\n";
  head += "Content-Type: text/plain\r\n";
  head += "Connection: close\r\n";
  // The handler's headers come after the fixed ones, so a header with the same name is added as a
  // second line, not put in place of the first.
  for (auto const &header : answer.headers)
    head += header.first + ": " + header.second + "\r\n";
  head += "\r\n";
  socket->write(head);
  if (answer.style == FakeAnswer::Trickle) {
    // Only the head goes out now; the body follows a byte at a time.
    trickle(socket, answer.body, answer.trickle_ms);
    return;
  }
  socket->write(answer.body);
  // Stall leaves the connection open after the body. disconnectFromHost waits for queued data to
  // be written before it closes.
  if (answer.style != FakeAnswer::Stall)
    socket->disconnectFromHost();
}

void FakeHttpServer::trickle(QTcpSocket *socket, const QByteArray &rest, int every_ms)
{
  // Each step writes one byte and schedules the next with the rest. A body of n bytes takes n+1
  // intervals, and the last one only closes. A socket that is gone or no longer connected ends the
  // chain.
  QPointer<QTcpSocket> guarded {socket};
  QTimer::singleShot(every_ms, this, [this, guarded, rest, every_ms] {
    if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
      return;
    if (rest.isEmpty()) {
      guarded->disconnectFromHost();
      return;
    }
    guarded->write(rest.left(1));
    trickle(guarded, rest.mid(1), every_ms);
  });
}

QNetworkReply *LoopbackOnlyManager::createRequest(Operation op, const QNetworkRequest &request,
                                                  QIODevice *data)
{
  // Records the address, then aims the request at a refused port on loopback. The path is replaced
  // by "/"; the operation, headers and data are passed on unchanged to the base class.
  asked.append(request.url());
  QNetworkRequest local {request};
  local.setUrl(QUrl {QStringLiteral("http://127.0.0.1:%1/").arg(FakeHttpServer::refused_port())});
  return BoundedAccessManager::createRequest(op, local, data);
}

class StreamingHttpServer::Thread : public QThread
{
public:
  Thread(QList<QPair<QByteArray, QByteArray>> headers, Piece next_piece)
    : m_headers {std::move(headers)}
    , m_next {std::move(next_piece)}
  {}
  explicit Thread(std::function<Piece()> make_stream)
    : m_makeStream {std::move(make_stream)}
  {}

  // Written in run() before ready is released, and read by listen() after it acquires ready, so
  // the semaphore orders the two. It stays 0 when listening fails.
  quint16 port {0};
  // Atomic because the server thread adds to it while the test thread reads it through
  // bytes_sent().
  std::atomic<qint64> sent {0};
  QSemaphore ready;

protected:
  void run() override
  {
    // The server and its sockets are created here, so they belong to this thread, and the server
    // lives until exec() returns.
    QTcpServer server;
    if (server.listen(QHostAddress::LocalHost))
      port = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, [this, &server] {
      while (QTcpSocket *socket = server.nextPendingConnection())
        serve(socket);
    });
    // Released even when listen fails, so listen() on the other side never blocks for ever.
    ready.release();
    exec();
  }

private:
  void serve(QTcpSocket *socket)
  {
    // The state is kept behind shared pointers because the lambdas below each hold a copy of it.
    // `answering` stops later request bytes from starting the answer again.
    auto request = std::make_shared<QByteArray>();
    auto answering = std::make_shared<bool>(false);
    // A raw stream starts anew on each connection.
    Piece next = m_makeStream ? m_makeStream() : m_next;
    // Keeps a few mebibytes queued on the socket, never the whole body.
    auto pump = [this, socket, next] {
      // When the queue drains, bytesWritten calls pump again. `sent` counts bytes handed to the
      // socket, not bytes the client has read.
      while (socket->state() == QAbstractSocket::ConnectedState &&
             socket->bytesToWrite() < 4 * 1024 * 1024) {
        QByteArray const piece = next();
        if (piece.isEmpty()) {
          // disconnectFromHost closes only after the queued pieces are written.
          socket->disconnectFromHost();
          return;
        }
        sent += piece.size();
        socket->write(piece);
      }
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [=] {
      *request += socket->readAll();
      if (*answering || !request->contains("\r\n\r\n"))
        return;
      *answering = true;
      // A stream from make_stream brings its own status line and headers.
      if (!m_makeStream) {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                          "Connection: close\r\n";
        for (auto const &header : m_headers)
          head += header.first + ": " + header.second + "\r\n";
        socket->write(head + "\r\n");
      }
      pump();
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [=] {
      if (*answering)
        pump();
    });
    // The lambdas above use the socket as their context, so their connections end when it is
    // deleted.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  QList<QPair<QByteArray, QByteArray>> m_headers;
  Piece m_next;
  std::function<Piece()> m_makeStream;
};

StreamingHttpServer::StreamingHttpServer(QList<QPair<QByteArray, QByteArray>> headers,
                                         Piece next_piece)
  : m_thread {new Thread {std::move(headers), std::move(next_piece)}}
{
  QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

StreamingHttpServer::StreamingHttpServer(std::function<Piece()> make_stream)
  : m_thread {new Thread {std::move(make_stream)}}
{
  QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

StreamingHttpServer::~StreamingHttpServer()
{
  // quit() ends exec(), and wait() lets run() return, so the server and sockets die on their own
  // thread before the Thread object is deleted.
  if (m_thread->isRunning()) {
    m_thread->quit();
    m_thread->wait();
  }
  delete m_thread;
}

bool StreamingHttpServer::listen()
{
  m_thread->start();
  // Blocks until run() has tried to listen.
  m_thread->ready.acquire();
  return m_thread->port != 0;
}

QString StreamingHttpServer::url(const QString &path) const
{
  return QStringLiteral("http://127.0.0.1:%1%2").arg(m_thread->port).arg(path);
}

qint64 StreamingHttpServer::bytes_sent() const
{
  return m_thread->sent;
}

StreamingHttpServer::Piece plain_body(qint64 length)
{
  // The shared counter makes every copy draw from one budget. For example, 2.5 MiB gives 1 MiB, 1
  // MiB and 0.5 MiB, then empty pieces.
  auto left = std::make_shared<qint64>(length);
  return [left] {
    qint64 const n = qMin<qint64>(*left, 1024 * 1024);
    *left -= n;
    return QByteArray(static_cast<int>(n), 'x');
  };
}

StreamingHttpServer::Piece gzip_of_zeros(qint64 inflated)
{
  // One mebibyte of zeros deflated on its own and flushed to a byte boundary
  // with no history: copies of it in a row are a valid deflate stream, so a
  // huge body costs no compression time and the server sends it at once.
  constexpr qint64 mebibyte = 1024 * 1024;
  QByteArray const zeros(static_cast<int>(mebibyte), '\0');
  QByteArray segment(64 * 1024, '\0');
  z_stream z {};
  // A negative window size gives raw deflate with no zlib wrapper, so the segment can sit inside
  // gzip framing.
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = reinterpret_cast<Bytef *>(segment.data());
  z.avail_out = static_cast<uInt>(segment.size());
  deflate(&z, Z_FULL_FLUSH);
  // Keeps only the bytes deflate wrote.
  segment.truncate(segment.size() - static_cast<int>(z.avail_out));
  deflateEnd(&z);
  // The CRC of one segment's input; each copy is folded in with crc32_combine instead of hashing
  // every mebibyte again.
  uLong const segment_crc =
      crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(zeros.constData()),
            static_cast<uInt>(zeros.size()));

  struct State
  {
    qint64 segments_left;
    uLong crc;
    bool header_sent {false};
    bool done {false};
  };
  // `inflated` is rounded up to whole mebibytes, so 1 gives one segment and 0 gives none, only the
  // header and trailer. `total` is the length the trailer declares.
  auto state = std::make_shared<State>(State {(inflated + mebibyte - 1) / mebibyte, 0});
  state->crc = crc32(0, nullptr, 0);
  qint64 const total = state->segments_left * mebibyte;
  return [state, segment, segment_crc, total] {
    QByteArray piece;
    // Once the trailer is out, every later call returns an empty piece, which ends the stream.
    if (state->done)
      return piece;
    if (!state->header_sent) {
      piece += QByteArray::fromHex("1f8b0800000000000003");
      state->header_sent = true;
    }
    // Each piece holds at most 256 segments.
    for (int i = 0; i < 256 && state->segments_left > 0; ++i, --state->segments_left) {
      piece += segment;
      state->crc = crc32_combine(state->crc, segment_crc, static_cast<z_off_t>(mebibyte));
    }
    if (state->segments_left == 0) {
      // A last, empty fixed-Huffman block, then the CRC and the length.
      piece += QByteArray::fromHex("0300");
      // The CRC and then the length are written least significant byte first, and the length keeps
      // only its low 32 bits.
      for (int shift = 0; shift < 32; shift += 8)
        piece += static_cast<char>((state->crc >> shift) & 0xff);
      for (int shift = 0; shift < 32; shift += 8)
        piece += static_cast<char>((static_cast<quint64>(total) >> shift) & 0xff);
      state->done = true;
    }
    return piece;
  };
}

namespace
{
  // A stream of `head`, then `unit` over and over, `cap` bytes in all, in
  // pieces of about a mebibyte.
  std::function<StreamingHttpServer::Piece()> repeated(QByteArray head, QByteArray unit, qint64 cap)
  {
    // Called once for each connection, so every connection gets fresh counters and its own head.
    return [=] {
      // About a mebibyte of whole units: a 4096-byte unit is repeated 256 times, and a unit larger
      // than a mebibyte appears once.
      QByteArray const piece = unit.repeated(qMax(1, (1 << 20) / unit.size()));
      auto left = std::make_shared<qint64>(cap);
      auto first = std::make_shared<QByteArray>(head);
      return StreamingHttpServer::Piece {[=] {
        QByteArray out = *first + piece;
        first->clear();
        // The head counts against `cap`. Once `left` reaches 0, pieces come out empty and the
        // connection closes.
        out.truncate(static_cast<int>(qMin<qint64>(out.size(), *left)));
        *left -= out.size();
        return out;
      }};
    };
  }
}

QList<EndlessAnswer> endless_answers(qint64 cap)
{
  QByteArray const ok = "HTTP/1.1 200 OK\r\n";
  QByteArray const chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
  QByteArray const fill(4096, 'x');
  // Only "length of 100, more sent" sets `whole`: its start is a complete answer of 100 body
  // bytes, and the rest goes past it. Every other entry keeps -1.
  return {
      {"one chunk of 7fffffff", repeated(chunked + "7fffffff\r\n", fill, cap)},
      {"chunks without end", repeated(chunked, "1000\r\n" + fill + "\r\n", cap)},
      {"one-byte chunks", repeated(chunked, "1\r\nx\r\n", cap)},
      {"length of 3 GiB", repeated(ok + "Content-Length: 3221225472\r\n\r\n", fill, cap)},
      {"length of 100, more sent", repeated(ok + "Content-Length: 100\r\n\r\n", fill, cap), 100},
      {"until close", repeated(ok + "\r\n", fill, cap)},
      {"header line without end", repeated(ok + "X-Pad: ", fill, cap)},
      {"headers without end", repeated(ok, "X-Pad: " + fill + "\r\n", cap)},
      {"chunk-size line without end", repeated(chunked, QByteArray(4096, '7'), cap)},
      {"trailers without end", repeated(chunked + "5\r\nhello\r\n0\r\n", "X-Pad: y\r\n", cap)},
      {"401 chunked without end",
       repeated("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"k\"\r\n"
                "Transfer-Encoding: chunked\r\n\r\n7fffffff\r\n",
                fill, cap)},
      {"407 with a length of 3 GiB", repeated("HTTP/1.1 407 Proxy Authentication Required\r\n"
                                              "Content-Length: 3221225472\r\n\r\n",
                                              fill, cap)},
      {"interim answers without end", repeated({}, "HTTP/1.1 100 Continue\r\n\r\n", cap)},
      {"redirect with a body without end",
       repeated("HTTP/1.1 302 Found\r\nLocation: /again\r\n\r\n", fill, cap)},
  };
}

namespace
{
  qint64 status_kib(const char *field)
  {
    QFile status {QStringLiteral("/proc/self/status")};
    if (!status.open(QIODevice::ReadOnly))
      return 0;
    // A line such as "VmRSS:  1234 kB" gives 1234. A missing file or field gives 0.
    for (QByteArray const &line : status.readAll().split('\n'))
      if (line.startsWith(field))
        return line.mid(static_cast<int>(qstrlen(field)))
            .trimmed()
            .split(' ')
            .value(0)
            .toLongLong();
    return 0;
  }
}

qint64 resident_bytes()
{
  return status_kib("VmRSS:") * 1024;
}

qint64 peak_resident_bytes()
{
  return status_kib("VmHWM:") * 1024;
}

qint64 resident_allowed(qint64 in_use)
{
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  constexpr bool sanitized = true;
#else
  constexpr bool sanitized = false;
#endif
#else
  constexpr bool sanitized = false;
#endif
  // For example, with ASan and in_use of 100 MiB: 256 + 200 = 456 MiB, plus an eighth, about 513
  // MiB.
  if (!sanitized)
    return in_use;
  qint64 const quarantine = qint64 {256} << 20;
  qint64 const held = quarantine + 2 * in_use;
  return held + held / 8;
}

bool reset_peak_memory()
{
  // "5" resets the peak resident size to the present one.
  QFile refs {QStringLiteral("/proc/self/clear_refs")};
  // Returns false where the file cannot be opened or the write fails.
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/boundedhttp.h"

#include <algorithm>
#include <cstring>

#include <QHostAddress>
#include <QNetworkReply>
#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "network/hostresolver.h"
#include "network/httporigin.h"

namespace
{
  // What one read takes off the socket, and what the socket itself may hold.
  constexpr qint64 socket_piece = 64 * 1024;

  // A request attribute in the library's user range that carries the body limit from
  // http_bounds::get to BoundedAccessManager::createRequest.
  QNetworkRequest::Attribute const limit_attribute =
      static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 0x4b0);

  // The error the library gives an answer with this status, as its clients
  // know it.
  QNetworkReply::NetworkError error_of_status(int status)
  {
    // Statuses with their own library error map one to one. Any other 4xx becomes
    // UnknownContentError, anything from 500 up becomes UnknownServerError, and everything else is
    // NoError. So 429 gives UnknownContentError, 502 gives UnknownServerError, and an unfollowed
    // 302 is not an error.
    switch (status) {
    case 401:
      return QNetworkReply::AuthenticationRequiredError;
    case 403:
      return QNetworkReply::ContentAccessDenied;
    case 404:
      return QNetworkReply::ContentNotFoundError;
    case 405:
      return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
      return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
      return QNetworkReply::ContentConflictError;
    case 410:
      return QNetworkReply::ContentGoneError;
    case 418:
      return QNetworkReply::ProtocolInvalidOperationError;
    case 500:
      return QNetworkReply::InternalServerError;
    case 501:
      return QNetworkReply::OperationNotImplementedError;
    case 503:
      return QNetworkReply::ServiceUnavailableError;
    default:
      break;
    }
    if (status >= 400 && status <= 499)
      return QNetworkReply::UnknownContentError;
    if (status >= 500)
      return QNetworkReply::UnknownServerError;
    return QNetworkReply::NoError;
  }

  bool is_redirect(int status)
  {
    // Only these five statuses are followed; 300 and 304 are delivered as answers of their own.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
  }

  // A header value as it may go on the wire: no line break can start a
  // header or a request of its own.
  QByteArray one_line(QByteArray value)
  {
    // A value such as "a\r\nX: b" goes out as "a  X: b", one header line.
    value.replace('\r', ' ');
    value.replace('\n', ' ');
    return value;
  }

  // One GET over HTTP/1.1, its answer read and framed here byte by byte.
  class BoundedHttpReply final : public QNetworkReply
  {
  public:
    // The reply starts from the event loop, so it is usable as soon as it is built. get false
    // makes it fail with OperationNotImplementedError instead of connecting. Negative max_bytes
    // counts as 0.
    BoundedHttpReply(QNetworkAccessManager *manager, const QNetworkRequest &request,
                     qint64 max_bytes, bool get = true);
    ~BoundedHttpReply() override;

    void abort() override;
    void close() override;
    qint64 bytesAvailable() const override
    {
      // Framed body bytes are waiting in m_body. The base count is added as well, so the reply
      // reports whatever the QIODevice layer holds too.
      return m_body.size() + QNetworkReply::bytesAvailable();
    }
    bool isSequential() const override { return true; }
    // Also wakes the framing: a larger size may let a paused pump read on.
    void setReadBufferSize(qint64 size) override;
    void ignoreSslErrors() override { m_ignoreSslErrors = true; }

  protected:
    // Hands out framed body bytes and removes them from m_body; 0 means nothing yet, -1 means the
    // end.
    qint64 readData(char *data, qint64 max_size) override;

  private:
    // Where the framer stands in the current answer. Each state says what the bytes at m_atIn in
    // m_in are expected to be.
    enum class State
    {
      StatusLine,
      Headers,
      Length,  // a body of m_left bytes
      ChunkSize,
      ChunkData,  // m_left bytes of the chunk
      ChunkEnd,   // the line break after a chunk
      Trailers,
      UntilClose,
      Done,
    };

    void open_connection();
    void send_request();
    void on_socket_error(QAbstractSocket::SocketError error);
    void on_disconnected();
    void pump();
    void schedule_pump();
    bool step();
    bool take_line(qint64 room, qint64 limit, const char *what, QByteArray *line);
    bool head_line(const QByteArray &line);
    void head_complete();
    void start_body();
    void take_body(qint64 n);
    void follow(const QUrl &target);
    void end_answer();
    void fail(NetworkError code, const QString &text);
    void finish();
    void drop_connection();
    bool in_body() const;
    qint64 read_ahead() const;
    void restart_silence();
    void signal_body();

    // Held weakly: the manager may go before the reply, and only its policy and timeout are read,
    // in the constructor.
    QPointer<QNetworkAccessManager> m_manager;
    QNetworkRequest m_request;
    qint64 m_maxBytes;
    // Counted against m_received, which is never reset, so interim answers and every redirect hop
    // draw on the same budget.
    qint64 m_budget;  // all bytes the request may receive
    // Resolved once, in the constructor, from the request attribute, else the deprecated follow
    // flag, else the manager's policy.
    QNetworkRequest::RedirectPolicy m_policy;
    // Counts down with each redirect followed; at 0 the next redirect fails with
    // TooManyRedirectsError.
    int m_redirectsLeft;
    // The URL of the current hop, which changes on each redirect; m_request keeps the caller's
    // original headers.
    QUrl m_at;
    QTcpSocket *m_socket {nullptr};
    // Single-shot timer restarted whenever bytes move or a request is written. It is never started
    // when its interval is 0.
    QTimer m_silence;
    QByteArray m_in;  // read off the socket; framed up to m_atIn
    // The offset of the first unframed byte in m_in. pump drops the framed prefix before appending
    // more input.
    int m_atIn {0};
    QByteArray m_body;  // framed body bytes the client has not yet read
    // Every byte read off the socket for this reply, across hops and framing alike.
    qint64 m_received {0};
    qint64 m_bodyBytes {0};  // of this answer
    qint64 m_headBytes {0};  // of this answer's head or trailers
    // Bytes still owed by a Content-Length body or by the current chunk; not used in UntilClose.
    qint64 m_left {0};
    int m_status {0};
    // Headers of the current answer as received, in order with duplicates, until head_complete
    // joins them.
    QList<QPair<QByteArray, QByteArray>> m_headers;
    State m_state {State::StatusLine};
    bool m_pumpQueued {false};
    // Set while a user-verified redirect waits for redirectAllowed; pump does nothing meanwhile.
    bool m_waitingForRedirect {false};
    QUrl m_redirectTarget;
    bool m_get;
    bool m_unsignalled {false};  // body bytes arrived since the last readyRead
    bool m_ignoreSslErrors {false};
  };

  BoundedHttpReply::BoundedHttpReply(QNetworkAccessManager *manager, const QNetworkRequest &request,
                                     qint64 max_bytes, bool get)
    : QNetworkReply {manager}
    , m_manager {manager}
    , m_request {request}
    , m_maxBytes {qMax<qint64>(0, max_bytes)}
    , m_budget {m_maxBytes + 1 + http_bounds::framing_bytes(m_maxBytes)}
    , m_redirectsLeft {request.maximumRedirectsAllowed()}
    , m_at {request.url()}
    , m_get {get}
  {
    // The reply presents itself as a GET to the rest of the library, whatever operation was asked
    // for.
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::GetOperation);
    // Unbuffered: readData is the only buffer, so bytesAvailable and the read-ahead cap stay
    // exact.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    QVariant const policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    if (policy.isValid()) {
      // The policy attribute takes precedence over the older follow flag.
      m_policy = static_cast<QNetworkRequest::RedirectPolicy>(policy.toInt());
    } else {
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED
      bool const follow = request.attribute(QNetworkRequest::FollowRedirectsAttribute).toBool();
      QT_WARNING_POP
      m_policy =
          follow ? QNetworkRequest::NoLessSafeRedirectPolicy
                 : (manager ? manager->redirectPolicy() : QNetworkRequest::ManualRedirectPolicy);
    }
    // Used only under UserVerifiedRedirectPolicy. The flag check ignores a redirectAllowed that
    // arrives with no redirect pending or after the reply ended.
    connect(this, &QNetworkReply::redirectAllowed, this, [this] {
      if (!m_waitingForRedirect || isFinished())
        return;
      m_waitingForRedirect = false;
      follow(m_redirectTarget);
    });

    // 0 on the request means the manager's timeout is used. If that is also 0, the silence timer
    // never runs.
    int timeout_ms = request.transferTimeout();
    if (timeout_ms == 0 && manager)
      timeout_ms = manager->transferTimeout();
    m_silence.setSingleShot(true);
    m_silence.setInterval(timeout_ms);
    connect(&m_silence, &QTimer::timeout, this, [this] {
      // The interval is rounded up to whole seconds, so 1500 ms reads "2 s".
      fail(TimeoutError,
           QStringLiteral("no data moved for %1 s").arg((m_silence.interval() + 999) / 1000));
    });
    // Started from the event loop, as the library's replies are: the caller
    // connects its slots first.
    QTimer::singleShot(0, this, [this] {
      // The caller may have aborted the reply before the event loop got here.
      if (isFinished())
        return;
      if (m_get)
        open_connection();
      else
        fail(OperationNotImplementedError,
             QStringLiteral("only GET requests are made over http and https"));
    });
  }

  BoundedHttpReply::~BoundedHttpReply()
  {
    // Disconnects and aborts the socket, so none of its signals reaches a reply being destroyed.
    drop_connection();
  }

  void BoundedHttpReply::open_connection()
  {
    // Per-answer state is reset for each hop. m_received and m_redirectsLeft are not, so their
    // limits hold across redirects.
    drop_connection();
    m_in.clear();
    m_atIn = 0;
    m_body.clear();
    m_bodyBytes = 0;
    m_headBytes = 0;
    m_status = 0;
    m_headers.clear();
    m_state = State::StatusLine;

    if (!http_origin::is_web_scheme(m_at) || m_at.host().isEmpty()) {
      fail(ProtocolUnknownError, QStringLiteral("Protocol \"%1\" is unknown").arg(m_at.scheme()));
      return;
    }
    bool const tls = m_at.scheme() == QLatin1String("https");
    if (tls && !QSslSocket::supportsSsl()) {
      fail(ProtocolUnknownError, QStringLiteral("TLS is not available"));
      return;
    }
    QString host = m_at.host();
    // Without an explicit port, 443 for https and 80 for http.
    quint16 port = static_cast<quint16>(m_at.port(tls ? 443 : 80));
    // In a test environment the program's public services stand at a local
    // address of the test's choosing.
    if (auto const stand_in = outside_name_stand_in(host)) {
      host = stand_in->host;
      port = stand_in->port;
    }

    QSslSocket *secure = nullptr;
    if (tls) {
      // Certificate checks use the URL's host, even when the connection goes to another host or
      // port.
      secure = new QSslSocket {this};
      secure->setSslConfiguration(m_request.sslConfiguration());
      secure->setPeerVerifyName(m_at.host());
      m_socket = secure;
      connect(secure, &QSslSocket::encrypted, this, &BoundedHttpReply::send_request);
      // As the library's replies do: the owner, or the manager's sslErrors,
      // may ignore them; otherwise the handshake fails.
      connect(secure, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
              [this, secure](const QList<QSslError> &errors) {
                // A slot on sslErrors may delete or abort the reply, and the socket may have been
                // replaced. The weak pointer and the socket comparison keep the ignore call off a
                // gone reply or an old socket.
                QPointer<BoundedHttpReply> const alive {this};
                emit sslErrors(errors);
                if (alive && m_ignoreSslErrors && m_socket == secure)
                  secure->ignoreSslErrors();
              });
    } else {
      // For plain http the request goes out as soon as TCP connects; for https it waits for
      // encrypted.
      m_socket = new QTcpSocket {this};
      connect(m_socket, &QTcpSocket::connected, this, &BoundedHttpReply::send_request);
    }
    // The socket keeps no more than a piece: the rest waits in the system,
    // and a sender faster than the client is held back by TCP itself.
    m_socket->setReadBufferSize(socket_piece);
    // All three socket signals lead into the framer, which decides whether a close is an end or a
    // failure.
    connect(m_socket, &QTcpSocket::readyRead, this, &BoundedHttpReply::pump);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &BoundedHttpReply::on_socket_error);
    connect(m_socket, &QTcpSocket::disconnected, this, &BoundedHttpReply::on_disconnected);
    // Started before connecting, so a connect or handshake that hangs also times out.
    restart_silence();
    if (secure)
      secure->connectToHostEncrypted(host, port);
    else
      m_socket->connectToHost(host, port);
  }

  void BoundedHttpReply::send_request()
  {
    // The connection may have been dropped between the handshake and this call.
    if (!m_socket)
      return;
    setAttribute(QNetworkRequest::ConnectionEncryptedAttribute,
                 m_at.scheme() == QLatin1String("https"));
    QByteArray target =
        m_at.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
      target = "/";
    QByteArray host = m_at.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 literal must be bracketed in Host, as in "[::1]".
    if (QHostAddress {m_at.host()}.protocol() == QAbstractSocket::IPv6Protocol)
      host = '[' + host + ']';
    int const default_port = m_at.scheme() == QLatin1String("https") ? 443 : 80;
    // The port goes into Host only when it is given and differs from the scheme's default, as in
    // "h:8080".
    if (m_at.port(default_port) != default_port)
      host += ':' + QByteArray::number(m_at.port());
    QByteArray text = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    bool encoding_named = false;
    for (QByteArray const &name : m_request.rawHeaderList()) {
      QByteArray const lower = name.toLower();
      // These four headers frame the message and the connection, so the caller's values are
      // dropped and the reply's own are used.
      if (lower == "host" || lower == "connection" || lower == "content-length" ||
          lower == "transfer-encoding")
        continue;
      encoding_named = encoding_named || lower == "accept-encoding";
      text += one_line(name) + ": " + one_line(m_request.rawHeader(name)) + "\r\n";
    }
    // Bodies are passed on undecoded, so identity is asked for unless the caller chose an
    // encoding; foreign_encoding reports what came back.
    if (!encoding_named)
      text += "Accept-Encoding: identity\r\n";
    // The server closes after one answer, so a body without a length ends at the close and no
    // connection is reused.
    text += "Connection: close\r\n\r\n";
    m_socket->write(text);
    restart_silence();
  }

  void BoundedHttpReply::on_socket_error(QAbstractSocket::SocketError error)
  {
    if (isFinished() || !m_socket)
      return;
    // A close by the server goes through the disconnect path, where a body read until close ends
    // normally.
    if (error == QAbstractSocket::RemoteHostClosedError) {
      on_disconnected();
      return;
    }
    QString const text = m_socket->errorString();
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      fail(ConnectionRefusedError, QStringLiteral("Connection refused"));
      break;
    case QAbstractSocket::HostNotFoundError:
      fail(HostNotFoundError, QStringLiteral("Host %1 not found").arg(m_at.host()));
      break;
    case QAbstractSocket::SocketTimeoutError:
      fail(TimeoutError, text);
      break;
    case QAbstractSocket::SslHandshakeFailedError:
      fail(SslHandshakeFailedError, text);
      break;
    default:
      fail(UnknownNetworkError, text);
      break;
    }
  }

  void BoundedHttpReply::on_disconnected()
  {
    if (isFinished() || !m_socket)
      return;
    // What the socket still holds is framed first.
    pump();
    if (isFinished() || !m_socket)
      return;
    // The answer is unfinished but input remains, or the client has not read enough to make room.
    // schedule_pump calls back here once the socket is unconnected and drained.
    if (m_socket->bytesAvailable() > 0 || (in_body() && m_body.size() >= read_ahead()))
      return;  // taken when the client reads on
    // Without a length or chunks, the close itself marks the end of the body.
    if (m_state == State::UntilClose) {
      end_answer();
      return;
    }
    fail(RemoteHostClosedError, QStringLiteral("Connection closed"));
  }

  bool BoundedHttpReply::in_body() const
  {
    // The states in which framed bytes go to m_body, where the read-ahead cap applies.
    return m_state == State::Length || m_state == State::ChunkData || m_state == State::UntilClose;
  }

  qint64 BoundedHttpReply::read_ahead() const
  {
    qint64 const asked = readBufferSize();
    // A read buffer size of 0 means unlimited in the library, so the default cap applies;
    // otherwise the smaller of the two does.
    return asked > 0 ? qMin(asked, http_bounds::read_ahead_bytes) : http_bounds::read_ahead_bytes;
  }

  void BoundedHttpReply::setReadBufferSize(qint64 size)
  {
    QNetworkReply::setReadBufferSize(size);
    schedule_pump();
  }

  void BoundedHttpReply::restart_silence()
  {
    // An interval of 0 means no timeout: the timer is left stopped.
    if (m_silence.interval() > 0)
      m_silence.start();
  }

  void BoundedHttpReply::schedule_pump()
  {
    // Several readData calls in one turn of the event loop queue only one pump.
    if (m_pumpQueued || isFinished())
      return;
    m_pumpQueued = true;
    QTimer::singleShot(0, this, [this] {
      m_pumpQueued = false;
      pump();
      // A disconnected signal that arrived while framing was held back is acted on here, once the
      // client has made room.
      if (!isFinished() && m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
        on_disconnected();
    });
  }

  void BoundedHttpReply::pump()
  {
    // Slots on the signals emitted while framing may delete the reply; alive is checked before
    // touching members.
    QPointer<BoundedHttpReply> const alive {this};
    while (!isFinished() && m_socket && !m_waitingForRedirect) {
      // Once the client holds read_ahead bytes unread, framing stops and the rest stays in the
      // socket, whose buffer is capped too.
      if (in_body() && m_body.size() >= read_ahead())
        break;  // the client takes first
      if (step())
        continue;
      // step returned false because the reply ended, was deleted or is waiting for a redirect, not
      // because it needs input.
      if (!alive || isFinished() || !m_socket || m_waitingForRedirect)
        return;
      // Framing needs more input.
      qint64 const available = m_socket->bytesAvailable();
      if (available <= 0)
        break;
      // At most one piece per read, so m_in grows by at most 64 KiB between framing steps.
      QByteArray const more = m_socket->read(qMin(available, socket_piece));
      m_received += more.size();
      restart_silence();
      // The budget allows the body limit plus one byte plus framing overhead; a server sending
      // past it fails even if no body byte is kept.
      if (m_received > m_budget) {
        fail(ProtocolFailure,
             QStringLiteral("the server sent more than %1 bytes for an answer of at most %2")
                 .arg(m_budget)
                 .arg(m_maxBytes));
        break;
      }
      // The framed prefix is dropped and the new bytes are appended, so m_atIn starts again at 0.
      m_in = m_in.mid(m_atIn) + more;
      m_atIn = 0;
    }
    if (alive)
      signal_body();
  }

  void BoundedHttpReply::signal_body()
  {
    if (!m_unsignalled)
      return;
    // At most one readyRead per pump, however many body pieces were framed.
    m_unsignalled = false;
    emit readyRead();
  }

  // A line of at most `room` bytes, its line break included; past that the
  // answer fails, naming `what` and its `limit`.
  bool BoundedHttpReply::take_line(qint64 room, qint64 limit, const char *what, QByteArray *line)
  {
    // The offset of the line break from m_atIn, or negative when none is buffered yet.
    int const end = m_in.indexOf('\n', m_atIn) - m_atIn;
    if (end < 0) {
      // Without a line break, the answer fails only once the pending bytes already exceed the
      // room; otherwise it waits for more input.
      if (m_in.size() - m_atIn > room)
        fail(ProtocolFailure,
             QStringLiteral("the server sent %1 longer than %2 bytes").arg(what).arg(limit));
      return false;
    }
    if (end + 1 > room) {
      fail(ProtocolFailure,
           QStringLiteral("the server sent %1 longer than %2 bytes").arg(what).arg(limit));
      return false;
    }
    *line = m_in.mid(m_atIn, end);
    if (line->endsWith('\r'))
      line->chop(1);
    m_atIn += end + 1;
    return true;
  }

  // Frames what m_in holds; false when it needs more input (or the reply
  // has ended).
  bool BoundedHttpReply::step()
  {
    if (isFinished())
      return false;
    QByteArray line;
    switch (m_state) {
    case State::StatusLine:
    case State::Headers:
    case State::Trailers: {
      // The status line, headers and any 1xx heads share one head_bytes budget per answer;
      // trailers get a fresh one.
      qint64 const room = http_bounds::head_bytes - m_headBytes;
      if (!take_line(room, http_bounds::head_bytes,
                     m_state == State::Trailers ? "trailers" : "a status line and headers", &line))
        return false;
      // Each line counts as its text plus two bytes, whatever break it had.
      m_headBytes += line.size() + 2;
      if (!head_line(line))
        return false;
      return true;
    }
    case State::ChunkSize: {
      if (!take_line(http_bounds::chunk_line_bytes, http_bounds::chunk_line_bytes,
                     "a chunk-size line", &line))
        return false;
      int const extension = line.indexOf(';');
      QByteArray const digits = (extension < 0 ? line : line.left(extension)).trimmed();
      // At most 15 hex digits, so the size fits in a qint64. For "1a;name=x" the extension is
      // ignored and the size is 26.
      bool ok = digits.size() <= 15 && !digits.isEmpty();
      qint64 const size = ok ? digits.toLongLong(&ok, 16) : 0;
      if (!ok || size < 0) {
        fail(ProtocolFailure, QStringLiteral("the server sent a bad chunk size"));
        return false;
      }
      // A zero-size chunk ends the data; trailers follow, up to an empty line.
      if (size == 0) {
        m_headBytes = 0;
        m_state = State::Trailers;
      } else {
        m_left = size;
        m_state = State::ChunkData;
      }
      return true;
    }
    case State::ChunkEnd: {
      int const left = m_in.size() - m_atIn;
      // The chunk's line break is not complete yet: nothing, or a lone CR, is buffered.
      if (left == 0 || (left == 1 && m_in.at(m_atIn) == '\r'))
        return false;
      if (m_in.at(m_atIn) == '\n') {
        m_atIn += 1;
      } else if (m_in.at(m_atIn) == '\r' && m_in.at(m_atIn + 1) == '\n') {
        m_atIn += 2;
      } else {
        fail(ProtocolFailure, QStringLiteral("the server sent a chunk longer than it said"));
        return false;
      }
      m_state = State::ChunkSize;
      return true;
    }
    case State::Length:
    case State::ChunkData:
    case State::UntilClose: {
      if (m_atIn == m_in.size())
        return false;
      qint64 n = m_in.size() - m_atIn;
      // A length or chunk body takes no more than it still owes; any bytes after it belong to the
      // next frame.
      if (m_state != State::UntilClose)
        n = qMin(n, m_left);
      take_body(n);
      // take_body may end or fail the reply, and then framing stops.
      return !isFinished();
    }
    case State::Done:
      return false;
    }
    return false;
  }

  bool BoundedHttpReply::head_line(const QByteArray &line)
  {
    if (m_state == State::StatusLine) {
      if (line.isEmpty())
        return true;  // a stray line break before the answer
      // "HTTP/1.1 200 OK"
      QList<QByteArray> const parts = line.split(' ');
      // A status is exactly three digits after an "HTTP/1.x" version; "HTTP/1.1 200 OK" gives 200.
      bool ok = parts.size() >= 2 && parts.at(0).startsWith("HTTP/1.") && parts.at(1).size() == 3;
      int const status = ok ? parts.at(1).toInt(&ok) : 0;
      if (!ok || status < 100) {
        fail(ProtocolFailure, QStringLiteral("the server's answer is not HTTP"));
        return false;
      }
      m_status = status;
      m_headers.clear();
      // Skips the version, a space, the three digits and a space: for "HTTP/1.1 200 OK" the phrase
      // is "OK".
      setAttribute(QNetworkRequest::HttpReasonPhraseAttribute,
                   line.mid(parts.at(0).size() + 5).trimmed());
      m_state = State::Headers;
      return true;
    }
    if (!line.isEmpty()) {
      // A line starting with a space or tab continues the previous header value, joined with one
      // space.
      if ((line.startsWith(' ') || line.startsWith('\t')) && !m_headers.isEmpty()) {
        m_headers.last().second += ' ' + line.trimmed();
        return true;
      }
      int const colon = line.indexOf(':');
      if (colon <= 0) {
        fail(ProtocolFailure, QStringLiteral("the server sent a bad header line"));
        return false;
      }
      // Trailer lines are checked for form but never kept as headers.
      if (m_state == State::Headers)
        m_headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
      return true;
    }
    if (m_state == State::Trailers) {
      end_answer();
      // The answer ended; false stops step, as the reply is finished.
      return false;
    }
    head_complete();
    return !isFinished();
  }

  void BoundedHttpReply::head_complete()
  {
    // The interim head is discarded. Its bytes still count against m_received, but not against the
    // next head's budget.
    if (m_status >= 100 && m_status <= 199) {
      // An interim answer: the real one follows on the same connection.
      m_headBytes = 0;
      m_state = State::StatusLine;
      return;
    }
    // The previous answer's headers (of a redirect) go; repeated names are
    // joined as the library joins them.
    for (QByteArray const &name : rawHeaderList())
      setRawHeader(name, QByteArray {});
    // Names match case-insensitively. Two "Content-Length: 5" lines become "5, 5", which
    // start_body checks; Set-Cookie values are joined with a line break instead.
    QList<QPair<QByteArray, QByteArray>> joined;
    for (auto const &header : qAsConst(m_headers)) {
      auto same = std::find_if(joined.begin(), joined.end(), [&header](auto const &one) {
        return one.first.compare(header.first, Qt::CaseInsensitive) == 0;
      });
      if (same == joined.end())
        joined.append(header);
      else
        same->second += (header.first.toLower() == "set-cookie" ? "\n" : ", ") + header.second;
    }
    for (auto const &header : qAsConst(joined))
      setRawHeader(header.first, header.second.isNull() ? QByteArray {""} : header.second);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_status);

    QByteArray const location = rawHeader("Location");
    if (is_redirect(m_status) && !location.isEmpty()) {
      // The raw Location is exposed under every policy; with ManualRedirectPolicy the redirect
      // answer is delivered as it stands.
      setAttribute(QNetworkRequest::RedirectionTargetAttribute,
                   QUrl::fromEncoded(location.trimmed()));
      if (m_policy != QNetworkRequest::ManualRedirectPolicy) {
        QUrl const target = m_at.resolved(QUrl::fromEncoded(location.trimmed()));
        // The old connection goes before any check, so neither a refused redirect nor a followed
        // one reads more from it.
        drop_connection();
        if (!http_origin::is_web_scheme(target)) {
          fail(ProtocolUnknownError, QStringLiteral("Unsupported redirect protocol"));
          return;
        }
        if (m_redirectsLeft <= 0) {
          fail(TooManyRedirectsError, QStringLiteral("Too many redirects"));
          return;
        }
        bool const downgrade =
            m_at.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
        bool const other_origin = target.scheme() != m_at.scheme() ||
                                  target.host() != m_at.host() || target.port() != m_at.port();
        if ((m_policy == QNetworkRequest::NoLessSafeRedirectPolicy && downgrade) ||
            (m_policy == QNetworkRequest::SameOriginRedirectPolicy && other_origin)) {
          fail(InsecureRedirectError, QStringLiteral("Insecure redirect"));
          return;
        }
        --m_redirectsLeft;
        QPointer<BoundedHttpReply> const alive {this};
        // The hop waits until a slot calls redirectAllowed, which follows the stored target;
        // meanwhile pump does nothing.
        if (m_policy == QNetworkRequest::UserVerifiedRedirectPolicy) {
          m_waitingForRedirect = true;
          m_redirectTarget = target;
          emit redirected(target);
          return;
        }
        emit redirected(target);
        // A slot on redirected may have deleted or aborted the reply.
        if (alive && !isFinished())
          follow(target);
        return;
      }
    }
    // The headers and status of the final answer are now in place for the client.
    emit metaDataChanged();
    if (!isFinished())
      start_body();
  }

  void BoundedHttpReply::start_body()
  {
    m_bodyBytes = 0;
    // 204 and 304 answers carry no body, whatever their headers say.
    if (m_status == 204 || m_status == 304) {
      end_answer();
      return;
    }
    QByteArray const coding = rawHeader("Transfer-Encoding").toLower();
    if (!coding.isEmpty()) {
      // Only chunked may be the last coding; any other transfer coding cannot be framed here.
      if (!coding.trimmed().endsWith("chunked")) {
        fail(ProtocolFailure, QStringLiteral("the server sent an unknown transfer coding"));
        return;
      }
      m_state = State::ChunkSize;
      return;
    }
    QByteArray const length = rawHeader("Content-Length");
    // Without a length the body runs until the server closes, as Connection: close asks it to.
    if (length.isNull()) {
      m_state = State::UntilClose;
      return;
    }
    // Repeated lengths arrive joined; they must agree.
    qint64 value = -1;
    for (QByteArray const &part : length.split(',')) {
      bool ok = false;
      // At most 18 digits, so the value fits in a qint64. "5, 5" yields 5, while "5, 6" or "-1"
      // fails.
      qint64 const one = part.trimmed().size() <= 18 ? part.trimmed().toLongLong(&ok) : -1;
      if (!ok || one < 0 || (value >= 0 && one != value)) {
        fail(ProtocolFailure, QStringLiteral("the server sent a bad Content-Length"));
        return;
      }
      value = one;
    }
    if (value == 0) {
      end_answer();
      return;
    }
    m_left = value;
    m_state = State::Length;
  }

  void BoundedHttpReply::take_body(qint64 n)
  {
    // At most one byte past the limit is kept. With a limit of 10, 8 bytes kept and n of 5, 3 are
    // kept: 11 bytes, over the limit.
    qint64 const room = m_maxBytes + 1 - m_bodyBytes;
    qint64 const kept = qMin(n, room);
    m_body.append(m_in.constData() + m_atIn, static_cast<int>(kept));
    // All n bytes are consumed from m_in, including any that are not kept.
    m_atIn += static_cast<int>(n);
    m_bodyBytes += kept;
    m_unsignalled = m_unsignalled || kept > 0;
    if (m_state != State::UntilClose)
      m_left -= n;
    if (m_bodyBytes > m_maxBytes) {
      // One byte past the limit tells the client; nothing more is read.
      drop_connection();
      m_state = State::Done;
      QPointer<BoundedHttpReply> const alive {this};
      signal_body();
      if (alive && !isFinished())
        fail(UnknownContentError,
             QStringLiteral("the answer is longer than %1 bytes").arg(m_maxBytes));
      return;
    }
    // A length body ends the answer; a finished chunk must still be followed by its line break.
    if (m_left == 0 && m_state == State::Length) {
      end_answer();
    } else if (m_left == 0 && m_state == State::ChunkData) {
      m_state = State::ChunkEnd;
    }
  }

  void BoundedHttpReply::follow(const QUrl &target)
  {
    m_at = target;
    setUrl(target);
    // The new hop starts with fresh per-answer state; the byte budget and redirect count carry on.
    open_connection();
  }

  void BoundedHttpReply::end_answer()
  {
    m_state = State::Done;
    drop_connection();
    QPointer<BoundedHttpReply> const alive {this};
    // Any framed body still unsignalled is announced before finished, so the client can read it
    // first.
    signal_body();
    if (!alive || isFinished())
      return;
    NetworkError const code = error_of_status(m_status);
    // Error statuses still deliver their body: the error is set after the body has been framed,
    // not instead of it.
    if (code != NoError) {
      setError(code,
               QStringLiteral("Error transferring %1 - server replied: %2")
                   .arg(url().toDisplayString(),
                        QString::fromLatin1(
                            attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray())));
      emit errorOccurred(code);
    }
    finish();
  }

  void BoundedHttpReply::fail(NetworkError code, const QString &text)
  {
    // The first failure wins; later ones, from the socket or timers, are ignored.
    if (isFinished())
      return;
    m_state = State::Done;
    drop_connection();
    setError(code, text);
    QPointer<BoundedHttpReply> const alive {this};
    emit errorOccurred(code);
    // A slot on errorOccurred may have deleted the reply.
    if (alive)
      finish();
  }

  void BoundedHttpReply::finish()
  {
    if (isFinished())
      return;
    // Stops the silence timer, so a finished reply never times out.
    m_silence.stop();
    m_waitingForRedirect = false;
    setFinished(true);
    emit finished();
  }

  void BoundedHttpReply::drop_connection()
  {
    if (!m_socket)
      return;
    QTcpSocket *const socket = m_socket;
    m_socket = nullptr;
    // The socket's signals are cut before abort, so its disconnect and error signals cannot
    // re-enter the reply.
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    // Deferred deletion: this may run inside one of the socket's own signals.
    socket->deleteLater();
  }

  void BoundedHttpReply::abort()
  {
    if (isFinished())
      return;
    m_state = State::Done;
    drop_connection();
    setError(OperationCanceledError, QStringLiteral("Operation canceled"));
    QNetworkReply::close();
    // Unread body bytes are discarded along with the device.
    m_body.clear();
    QPointer<BoundedHttpReply> const alive {this};
    emit errorOccurred(OperationCanceledError);
    if (alive)
      finish();
  }

  void BoundedHttpReply::close()
  {
    // Closing an unfinished reply cancels it; closing a finished one only discards the unread
    // body.
    if (!isFinished()) {
      abort();
      return;
    }
    m_body.clear();
    QNetworkReply::close();
  }

  qint64 BoundedHttpReply::readData(char *data, qint64 max_size)
  {
    // -1 tells readers the stream has ended; 0 tells them more may come.
    if (m_body.isEmpty())
      return isFinished() ? -1 : 0;
    qint64 const n = qMin<qint64>(max_size, m_body.size());
    std::memcpy(data, m_body.constData(), static_cast<size_t>(n));
    m_body.remove(0, static_cast<int>(n));
    // Reading freed room under the read-ahead cap, so framing can continue.
    if (!isFinished())
      schedule_pump();
    return n;
  }
}

QNetworkReply *BoundedAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                   QIODevice *outgoing_data)
{
  // Only web-scheme URLs get bounded replies; other schemes go through the library's own path.
  if (!http_origin::is_web_scheme(request.url()))
    return QNetworkAccessManager::createRequest(op, request, outgoing_data);
  QVariant const limit = request.attribute(limit_attribute);
  // Without the limit attribute, the default limit applies. A non-GET operation yields a reply
  // that fails as soon as it starts.
  return new BoundedHttpReply {
      this, request, limit.isValid() ? limit.toLongLong() : http_bounds::default_max_bytes,
      op == GetOperation};
}

namespace http_bounds
{
  QNetworkReply *get(QNetworkAccessManager *manager, QNetworkRequest request, qint64 max_bytes)
  {
    // The limit travels on the request, so a BoundedAccessManager applies it in createRequest.
    request.setAttribute(limit_attribute, max_bytes);
    // A BoundedAccessManager builds the bounded reply itself; a plain manager is bypassed for
    // web-scheme URLs, with the reply parented to it.
    if (qobject_cast<BoundedAccessManager *>(manager) || !http_origin::is_web_scheme(request.url()))
      return manager->get(request);
    return new BoundedHttpReply {manager, request, max_bytes};
  }

  void ask_identity_encoding(QNetworkRequest &request)
  {
    request.setRawHeader("Accept-Encoding", "identity");
  }

  void limit_read_ahead(QNetworkReply *reply)
  {
    // Caps how many unread body bytes the reply holds before it stops reading the socket.
    reply->setReadBufferSize(read_ahead_bytes);
  }

  bool take(QNetworkReply *reply, QByteArray &body, qint64 max_bytes)
  {
    // Reads up to one byte past the limit. With a limit of 100, 98 held and 10 available, 3 are
    // read: 101 bytes, and the result is false.
    qint64 const room = max_bytes + 1 - body.size();
    if (room > 0 && reply->isOpen())
      body += reply->read(qMin(room, qMax<qint64>(reply->bytesAvailable(), 0)));
    return body.size() <= max_bytes;
  }

  QByteArray foreign_encoding(const QNetworkReply *reply)
  {
    QByteArray const coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    // Empty when the header is absent or says identity; otherwise the coding as sent, in lower
    // case, such as "gzip".
    return coding == "identity" ? QByteArray {} : coding;
  }
}

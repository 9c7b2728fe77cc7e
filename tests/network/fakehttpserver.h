// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_TESTS_NETWORK_FAKEHTTPSERVER_H
#define KOVA_TESTS_NETWORK_FAKEHTTPSERVER_H

#include <functional>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include "network/boundedhttp.h"

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for the tests of the HTTP clients.
// It records every request and answers each with what the test's handler
// returns: a whole answer, a body cut short by a closed connection, headers
// then silence, a body trickled a byte at a time, or a connection dropped
// without a word.
struct FakeRequest
{
  QByteArray method;
  QByteArray target;                     // path and query exactly as sent
  QMap<QByteArray, QByteArray> headers;  // names in lower case

  QByteArray path() const;  // still percent-encoded
  QByteArray raw_query() const;
  // The query's values with every percent sequence decoded; a "+" stays a
  // "+", as an HTTP server reads it.
  QString item(const QString &key) const;
  QList<QPair<QString, QString>> items() const;
};

struct FakeAnswer
{
  enum Style
  {
    Whole,           // status line, headers, the body, then close
    ShortThenClose,  // claims body.size() + 100 bytes, sends body, closes
    Stall,           // claims 100 bytes more than the body, sends the body,
                     // then never ends
    Drop,            // closes the connection without an answer
    Trickle,         // the headers, then one byte of the body every
                     // trickle_ms, then close
  };

  int status {200};
  QByteArray body;
  Style style {Whole};
  QList<QPair<QByteArray, QByteArray>> headers;
  int delay_ms {0};  // the answer waits this long after the request
  int trickle_ms {0};

  static FakeAnswer ok(const QByteArray &body) { return {200, body, Whole, {}}; }
  static FakeAnswer status_only(int status, const QByteArray &body = {})
  {
    return {status, body, Whole, {}};
  }
  static FakeAnswer redirect(const QByteArray &location)
  {
    return {302, {}, Whole, {{"Location", location}}};
  }
  static FakeAnswer stall() { return {200, {}, Stall, {}}; }
  static FakeAnswer trickle(const QByteArray &body, int every_ms)
  {
    FakeAnswer slow {200, body, Trickle, {}};
    slow.trickle_ms = every_ms;
    return slow;
  }
  FakeAnswer after(int ms) const
  {
    FakeAnswer later {*this};
    later.delay_ms = ms;
    return later;
  }
};

Q_DECLARE_METATYPE(FakeAnswer)

// The time limit a test gives a client: short where the answer stalls or
// trickles, so that the test stays quick, and generous elsewhere, so that a
// loaded machine cannot turn a slow answer into a time-out.
inline int stall_limit(const FakeAnswer &answer)
{
  if (answer.style == FakeAnswer::Trickle)
    return 1000;
  return answer.style == FakeAnswer::Stall ? 200 : 10000;
}

// A whole body that comes a byte every 40 ms, some seconds in all: a byte
// always moves long before any idle limit of stall_limit(), so only a limit
// on the whole request ends it in time.
inline FakeAnswer trickled(const QByteArray &body)
{
  return FakeAnswer::trickle(body + QByteArray(qMax(0, 100 - body.size()), ' '), 40);
}

class FakeHttpServer : public QObject
{
  Q_OBJECT

public:
  using Handler = std::function<FakeAnswer(const FakeRequest &)>;

  explicit FakeHttpServer(QObject *parent = nullptr);
  ~FakeHttpServer() override;

  bool listen();
  quint16 port() const { return m_server.serverPort(); }
  // "http://127.0.0.1:<port>" + path
  QString url(const QString &path = {}) const;
  void set_handler(Handler handler) { m_handler = std::move(handler); }

  QList<FakeRequest> const &requests() const { return m_requests; }
  void clear_requests() { m_requests.clear(); }

  // A port on 127.0.0.1 where nothing listens.
  static quint16 refused_port();

signals:
  void requested(const FakeRequest &);

private:
  void on_new_connection();
  void on_ready_read(QTcpSocket *socket);
  void answer(QTcpSocket *socket, const FakeAnswer &answer);
  void trickle(QTcpSocket *socket, const QByteArray &rest, int every_ms);

  QTcpServer m_server;
  Handler m_handler;
  QList<FakeRequest> m_requests;
  QMap<QTcpSocket *, QByteArray> m_pending;
};

// A network access manager that records every address a client asks for
// and sends the request to a port where nothing listens: a test of a client
// that must refuse an address then cannot reach another machine even when
// the client is wrong.
class LoopbackOnlyManager : public BoundedAccessManager
{
public:
  QList<QUrl> asked;

protected:
  QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                               QIODevice *data) override;
};

// An HTTP server on 127.0.0.1 that runs in a thread of its own and answers
// every request with a 200 whose body it makes as it goes and writes as fast
// as the client takes it: a sender faster than the client reads, or a body
// far larger than anything held in the test. `next_piece` gives the body a
// piece at a time (on the server's thread) and an empty piece at its end.
class StreamingHttpServer
{
public:
  using Piece = std::function<QByteArray()>;

  StreamingHttpServer(QList<QPair<QByteArray, QByteArray>> headers, Piece next_piece);
  // Sends, on each connection, the pieces of a stream of its own as they
  // come, status line and headers included: an answer framed, or misframed,
  // as the test likes.
  explicit StreamingHttpServer(std::function<Piece()> make_stream);
  ~StreamingHttpServer();

  bool listen();
  QString url(const QString &path = {}) const;
  // Body bytes handed to the connection so far.
  qint64 bytes_sent() const;

private:
  class Thread;
  Thread *m_thread;
};

// A body of `length` bytes of filler, in pieces of a mebibyte.
StreamingHttpServer::Piece plain_body(qint64 length);

// A gzip stream (as sent with "Content-Encoding: gzip") that inflates to
// `inflated` zero bytes; it is about a thousandth of that size.
StreamingHttpServer::Piece gzip_of_zeros(qint64 inflated);

// The ways a server can keep sending one answer without end: every framing
// (one huge chunk, chunks, one-byte chunks, a length, a lying length, until
// close), and every part of the answer that can be made endless (a header
// line, the headers, a chunk-size line, the trailers, interim answers, an
// authentication answer's body, a redirect's body). Each stream stops by
// itself after `cap` bytes, so that a client that holds everything
// shows as a memory figure, not as a test that never ends.
struct EndlessAnswer
{
  const char *name;
  std::function<StreamingHttpServer::Piece()> stream;
  // The bytes of a whole, well-framed answer the stream begins with (a
  // length that the server then sends past); -1 for none.
  qint64 whole {-1};
};
QList<EndlessAnswer> endless_answers(qint64 cap);

// The resident memory of this process: now, and its peak since the last
// reset_peak_memory(); 0 where the system does not tell.
qint64 resident_bytes();
qint64 peak_resident_bytes();
bool reset_peak_memory();
// The resident memory a process may reach while it holds `in_use` bytes:
// that much in a plain build. An AddressSanitizer build keeps more. Its
// quarantine holds freed blocks so that a late use is caught (256 MiB
// unless ASAN_OPTIONS says otherwise); its realloc always moves a block, so
// a buffer that grows is held twice for a moment, the old copy and the new;
// and its shadow adds an eighth to all of that.
qint64 resident_allowed(qint64 in_use);

#endif

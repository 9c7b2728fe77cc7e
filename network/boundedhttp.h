// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_BOUNDEDHTTP_H
#define KOVA_NETWORK_BOUNDEDHTTP_H

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

class QNetworkReply;

// The network access manager the program hands its HTTP clients. Every
// http or https GET it makes is carried by a transport of this folder that
// reads each byte off the connection itself and counts it before anything
// is held: the network library's own transport reads on in a thread of its
// own and keeps whatever it takes to be framing, an error page or a header
// line, however long, where no client can count it.
//
// The transport speaks HTTP/1.1 with "Connection: close", one request per
// connection, and honours the request's redirect policy, its redirect count
// and its transfer time-out as the library does. The answer is held to the
// request's byte limit (http_bounds::get): at most that many body bytes
// plus one reach the client, the status line and the headers of each
// answer are held to head_bytes, a chunk-size line to chunk_line_bytes,
// and all the bytes received for the request, framing, interim answers and
// redirects included, to the limit plus framing_bytes(limit). Past any of
// them the connection is closed and the reply ends with an error that
// tells which. Other operations and schemes go to the library unchanged.
class BoundedAccessManager : public QNetworkAccessManager
{
  Q_OBJECT

public:
  using QNetworkAccessManager::QNetworkAccessManager;

protected:
  QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                               QIODevice *outgoing_data) override;
};

// How every HTTP client of this folder keeps an answer bounded before it is
// held.
namespace http_bounds
{
  // The body limit of a request that names none.
  constexpr qint64 default_max_bytes = 64 * 1024 * 1024;
  // The status line and headers of one answer, and the trailers of a
  // chunked one.
  constexpr qint64 head_bytes = 64 * 1024;
  // One chunk-size line with its extensions.
  constexpr qint64 chunk_line_bytes = 1024;
  // What the transport may read ahead of a client that has not yet taken
  // the bytes.
  constexpr qint64 read_ahead_bytes = 256 * 1024;

  // The bytes beyond the body that a request may receive in all: a head
  // for each answer and the chunk framing of a body sent in small chunks.
  constexpr qint64 framing_bytes(qint64 max_bytes)
  {
    return 2 * head_bytes + max_bytes / 4;
  }

  // Sends a GET whose answer is held to `max_bytes` of body. A manager other
  // than a BoundedAccessManager is passed by: the reply is made here, with
  // the same transport.
  QNetworkReply *get(QNetworkAccessManager *manager, QNetworkRequest request, qint64 max_bytes);

  // Asks for the body as stored ("Accept-Encoding: identity"), so that no
  // layer inflates it before any byte limit can look at it: a few megabytes
  // can become gigabytes.
  void ask_identity_encoding(QNetworkRequest &request);

  // Keeps the transport from reading far ahead of the client.
  void limit_read_ahead(QNetworkReply *reply);

  // Appends what the reply holds to `body`, never more than `max_bytes` + 1
  // bytes in all; true while the body is within the limit.
  bool take(QNetworkReply *reply, QByteArray &body, qint64 max_bytes);

  // The content coding a server applied although it was asked for the body
  // as stored ("gzip", "br" ...); empty for none or "identity". Such a body
  // is not the document.
  QByteArray foreign_encoding(const QNetworkReply *reply);
}

#endif

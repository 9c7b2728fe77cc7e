// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_HTTPFETCH_H
#define KOVA_NETWORK_HTTPFETCH_H

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "network/boundedhttp.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// One small HTTP(S) GET into memory with a byte limit and a time limit per
// request; the time limit covers the whole request, however slowly the
// bytes come. Exactly one of fetched() and failed() follows each accepted
// start(), unless the fetcher is destroyed first; failed() may come from
// inside start() (a bad address, no manager, no TLS). The body is never
// held longer than the limit plus one byte. GUI thread only.
class HttpFetch : public QObject
{
  Q_OBJECT

public:
  enum Failure
  {
    Network,   // detail: the network library's text, or the address as given
    NoSsl,     // detail: the address in display form
    Timeout,   // detail: empty
    TooLarge,  // detail: the byte limit in decimal
    Insecure,  // detail: the address, in display form, that is not trusted
  };
  Q_ENUM(Failure)

  HttpFetch(QNetworkAccessManager *manager, QObject *parent = nullptr);
  ~HttpFetch() override;

  // Ignored, with no signal, while a request is under way. Only http and
  // https addresses are fetched; any other ends as Network with the
  // address as given.
  void start(const QString &url, const QString &user_agent, qint64 max_bytes, int timeout_ms);
  bool busy() const { return m_busy; }
  // When on, an answer is taken only from an https address or a plain-http
  // one on this machine (http_origin::secure_or_loopback), judged on every
  // address a redirect leads to: a redirect elsewhere ends as Insecure
  // before that address is asked. Off by default.
  void set_trusted_only(bool on) { m_trustedOnly = on; }

signals:
  // The body is at most max_bytes long; an error page longer than that is
  // handed over cut. A 2xx answer cut short by the connection is a Network
  // failure, never a fetched body.
  void fetched(const QByteArray &body, int http_status);
  void failed(HttpFetch::Failure failure, const QString &detail);

private:
  void on_ready_read();
  void on_redirected(const QUrl &target);
  void reply_finished();
  void finish_fetched(const QByteArray &body, int http_status);
  void finish_failed(Failure failure, const QString &detail);
  void release_transport();
  bool end_request();

  QNetworkAccessManager *m_manager;
  QPointer<QNetworkReply> m_reply;
  QByteArray m_body;
  qint64 m_maxBytes {0};
  bool m_busy {false};
  bool m_trustedOnly {false};
  QUrl m_at;  // where the request is now, after the redirects so far
  QTimer m_timer;
};

// The request headers every client of this folder that fetches documents or
// files sends: "Accept: */*", the user agent, the body asked for as stored
// (ask_identity_encoding), redirects followed (at most ten, never from https
// down to http).
void prepare_http_request(QNetworkRequest &request, const QString &user_agent);

// The HTTP status of a reply, 0 when none has arrived.
int http_status_of(const QNetworkReply *reply);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/httpfetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QUrl>

#include <limits>

#include "network/httporigin.h"

// The policy follows a redirect unless it leads from https down to http; HttpFetch overrides it
// for trusted-only requests.
void prepare_http_request(QNetworkRequest &request, const QString &user_agent)
{
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(10);
  request.setRawHeader("Accept", "*/*");
  request.setRawHeader("User-Agent", user_agent.toUtf8());
  http_bounds::ask_identity_encoding(request);
}

// A reply with no status yet has no such attribute, and toInt() of that gives 0.
int http_status_of(const QNetworkReply *reply)
{
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

namespace
{
  // Clamps a 64-bit limit into QByteArray::left()'s int range; a negative value gives 0.
  int as_length(qint64 n)
  {
    return static_cast<int>(qBound<qint64>(0, n, std::numeric_limits<int>::max()));
  }

  bool tls_missing(const QUrl &url)
  {
    return url.scheme() == QLatin1String("https") && !QSslSocket::supportsSsl();
  }
}

// The timer is single-shot and restarted by each start(), so it measures one whole request.
HttpFetch::HttpFetch(QNetworkAccessManager *manager, QObject *parent)
  : QObject {parent}
  , m_manager {manager}
{
  qRegisterMetaType<HttpFetch::Failure>("HttpFetch::Failure");
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    // A timeout that arrives after the request has ended must not report a second outcome.
    if (!m_busy)
      return;
    release_transport();
    finish_failed(Timeout, QString {});
  });
}

// Clearing m_busy first makes every finish_* call a no-op, so a dying fetcher emits nothing.
HttpFetch::~HttpFetch()
{
  m_busy = false;
  release_transport();
}

// The address, trust and TLS checks fail inside start() itself, before any request exists.
void HttpFetch::start(const QString &url_text, const QString &user_agent, qint64 max_bytes,
                      int timeout_ms)
{
  if (m_busy)
    return;
  // m_busy is set before the checks so that their finish_failed() finds a request to end and
  // emits.
  m_busy = true;
  m_body.clear();
  m_maxBytes = max_bytes;

  QUrl const url {url_text, QUrl::TolerantMode};
  if (!m_manager || !url.isValid() || !http_origin::is_web_scheme(url)) {
    finish_failed(Network, url_text);
    return;
  }
  if (m_trustedOnly && !http_origin::secure_or_loopback(url)) {
    finish_failed(Insecure, url.toDisplayString());
    return;
  }
  if (tls_missing(url)) {
    finish_failed(NoSsl, url.toDisplayString());
    return;
  }

  QNetworkRequest request {url};
  prepare_http_request(request, user_agent);
  if (m_trustedOnly) {
    // Each redirect waits for on_redirected(), which judges its target
    // before anything is sent there.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
  }
  m_reply = http_bounds::get(m_manager, request, m_maxBytes);
  http_bounds::limit_read_ahead(m_reply);
  // m_at records the current location so on_redirected() can spot a step down from https.
  m_at = url;
  connect(m_reply, &QNetworkReply::readyRead, this, &HttpFetch::on_ready_read);
  connect(m_reply, &QNetworkReply::redirected, this, &HttpFetch::on_redirected);
  connect(m_reply, &QNetworkReply::finished, this, &HttpFetch::reply_finished);
  m_timer.start(timeout_ms);
}

// Under UserVerifiedRedirectPolicy the reply waits here; a refused target is aborted before
// anything is sent to it.
void HttpFetch::on_redirected(const QUrl &target)
{
  if (!m_reply || !m_trustedOnly)
    return;
  // The rule of the other requests holds too: never from https down to
  // plain http, even to this machine.
  bool const downgrade =
      m_at.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
  if (downgrade || !http_origin::secure_or_loopback(target)) {
    release_transport();
    finish_failed(Insecure, target.toDisplayString());
    return;
  }
  m_at = target;
  emit m_reply->redirectAllowed();
}

// When http_bounds::take() returns false the request ends here: an error status (non-zero, outside
// 2xx) hands on its page cut to the limit, while a 2xx or unknown status ends as TooLarge.
void HttpFetch::on_ready_read()
{
  if (!m_reply)
    return;
  if (http_bounds::take(m_reply, m_body, m_maxBytes))
    return;
  // The status and body are read before release_transport() drops the reply.
  int const status = http_status_of(m_reply);
  QByteArray const cut = m_body.left(as_length(m_maxBytes));
  release_transport();
  if (status != 0 && (status < 200 || status > 299))
    finish_fetched(cut, status);
  else
    finish_failed(TooLarge, QString::number(m_maxBytes));
}

// m_reply is cleared first so a later release_transport() finds nothing to abort; the final take()
// collects the bytes not yet read.
void HttpFetch::reply_finished()
{
  if (!m_reply)
    return;
  QNetworkReply *const reply = m_reply;
  m_reply.clear();
  reply->deleteLater();
  http_bounds::take(reply, m_body, m_maxBytes);

  // The final address is judged again, whatever redirects led there.
  if (m_trustedOnly && !http_origin::secure_or_loopback(reply->url())) {
    finish_failed(Insecure, reply->url().toDisplayString());
    return;
  }
  int const status = http_status_of(reply);
  // A 2xx answer whose connection broke before the end is not the document:
  // handing the cut body on would report a failure as success.
  bool const cut_short = status >= 200 && status <= 299 && reply->error() != QNetworkReply::NoError;
  // Status 0 means no HTTP answer came at all, so the failure is NoSsl when TLS is absent, else
  // Network with the library's text.
  if (status != 0 && !cut_short) {
    finish_fetched(m_body, status);
    return;
  }
  if (tls_missing(reply->url()))
    finish_failed(NoSsl, reply->url().toDisplayString());
  else
    finish_failed(Network, reply->errorString());
}

// Only the first finish of a request passes; the timer is stopped so it cannot fire afterwards.
bool HttpFetch::end_request()
{
  if (!m_busy)
    return false;
  m_timer.stop();
  m_busy = false;
  return true;
}

// With a 1024-byte limit a 2xx body of 1025 bytes ends as TooLarge, while a 404 page of 5000 bytes
// is handed on as its first 1024 bytes.
void HttpFetch::finish_fetched(const QByteArray &body, int http_status)
{
  if (!end_request())
    return;
  if (http_status >= 200 && http_status <= 299 && body.size() > m_maxBytes) {
    m_body.clear();
    emit failed(TooLarge, QString::number(m_maxBytes));
    return;
  }
  QByteArray const delivered = body.left(as_length(m_maxBytes));
  m_body.clear();
  emit fetched(delivered, http_status);
}

void HttpFetch::finish_failed(Failure failure, const QString &detail)
{
  if (!end_request())
    return;
  m_body.clear();
  emit failed(failure, detail);
}

// Disconnecting before abort() keeps the aborted reply's finished signal away from
// reply_finished().
void HttpFetch::release_transport()
{
  QNetworkReply *const reply = m_reply;
  m_reply.clear();
  if (!reply)
    return;
  disconnect(reply, nullptr, this, nullptr);
  reply->abort();
  reply->deleteLater();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/filedownload.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslSocket>
#include <QUrl>

#include "network/httpfetch.h"
#include "network/httporigin.h"

namespace
{
  bool tls_missing(const QUrl &url)
  {
    // True only for an https address when the TLS library cannot be loaded.
    return url.scheme() == QLatin1String("https") && !QSslSocket::supportsSsl();
  }
}

FileDownload::FileDownload(QObject *parent)
  : QObject {parent}
{
  qRegisterMetaType<FileDownload::Failure>("FileDownload::Failure");
  m_deadline.setSingleShot(true);
  connect(&m_deadline, &QTimer::timeout, this, [this] {
    if (!running())
      return;
    // m_late is set before abort(), so finished() reports the time limit instead of the library's
    // cancellation text.
    m_late = true;
    m_reply->abort();
  });
}

FileDownload::~FileDownload()
{
  QNetworkReply *const reply = m_reply;
  // Clearing and disconnecting first keeps the finished() that abort() emits from reaching
  // finished().
  m_reply.clear();
  if (reply) {
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
  }
}

void FileDownload::configure(QNetworkAccessManager *manager, const QString &url,
                             const QString &destination, const QString &user_agent,
                             Validator validator)
{
  m_manager = manager;
  m_url = url;
  // Resolved now, so a later change of working directory does not move the target.
  m_destination = QFileInfo {destination}.absoluteFilePath();
  m_userAgent = user_agent;
  m_validator = std::move(validator);
}

bool FileDownload::running() const
{
  return m_reply && m_reply->isRunning();
}

void FileDownload::start_download()
{
  // A start during a download is ignored; otherwise the body and the late flag are reset, even
  // when no manager is set.
  if (running())
    return;
  m_body.clear();
  m_late = false;
  if (!m_manager)
    return;
  QUrl const url {m_url, QUrl::TolerantMode};
  // Anything but http and https would copy some local file into the data
  // directory; a status-less reply of such a scheme would pass as 200.
  if (!url.isValid() || !http_origin::is_web_scheme(url) || url.host().isEmpty()) {
    fail(BadAddress, m_url);
    return;
  }
  if (tls_missing(url)) {
    fail(NoSsl, url.toDisplayString());
    return;
  }
  QNetworkRequest request {url};
  prepare_http_request(request, m_userAgent);
  request.setTransferTimeout(m_transferTimeoutMs);
  m_reply = http_bounds::get(m_manager, request, max_bytes);
  http_bounds::limit_read_ahead(m_reply);
  connect(m_reply, &QNetworkReply::readyRead, this, &FileDownload::on_ready_read);
  connect(m_reply, &QNetworkReply::finished, this, &FileDownload::finished);
  // The transfer time-out above only notices silence.
  m_deadline.start(m_timeLimitMs);
}

void FileDownload::abort()
{
  if (running())
    m_reply->abort();
}

void FileDownload::on_ready_read()
{
  if (!m_reply)
    return;
  // take() is false once the body passes max_bytes; the abort then ends the reply, and deliver()
  // reports TooLarge first.
  if (!http_bounds::take(m_reply, m_body, max_bytes))
    m_reply->abort();
}

void FileDownload::finished()
{
  if (!m_reply)
    return;
  QNetworkReply *const reply = m_reply;
  m_reply.clear();
  reply->deleteLater();
  m_deadline.stop();
  http_bounds::take(reply, m_body, max_bytes);

  bool const failed_transfer = reply->error() != QNetworkReply::NoError;
  Failure failure {Network};
  QString detail;
  if (failed_transfer) {
    // A late abort is reported as the time limit, but an overflowing body is still reported by
    // deliver() as TooLarge.
    if (m_late && m_body.size() <= max_bytes) {
      detail = QStringLiteral("the download did not finish within %1 s")
                   .arg((m_timeLimitMs + 999) / 1000);
    } else if (tls_missing(reply->url())) {
      failure = NoSsl;
      detail = reply->url().toDisplayString();
    } else {
      detail = reply->errorString();
    }
  }
  QByteArray const body = m_body;
  m_body.clear();
  deliver(body, http_status_of(reply), failed_transfer, failure, detail,
          http_bounds::foreign_encoding(reply));
}

void FileDownload::deliver(const QByteArray &body, int http_status, bool failed_transfer,
                           Failure failure, const QString &detail, const QByteArray &encoding)
{
  // Size comes first, whatever the error or status.
  if (body.size() > max_bytes) {
    fail(TooLarge, QStringLiteral("64"));
    return;
  }
  // A download must come from a web server that says 200; an error page or
  // an unfollowed redirect is never taken for the file.
  if (http_status != 200) {
    // Status 0 on a failed transfer means no HTTP answer came and falls through to the failure
    // below; 0 on a finished transfer, or a 404, gives HttpStatus.
    if (http_status != 0 || !failed_transfer) {
      fail(HttpStatus, QString::number(http_status));
      return;
    }
  }
  if (failed_transfer) {
    fail(failure, detail);
    return;
  }
  // The body was asked for as stored: a compressed one is not the file, and
  // an empty one never a reference file, whether a validator looks or not.
  if (!encoding.isEmpty()) {
    fail(Rejected, QStringLiteral("the server sent the file %1-encoded")
                       .arg(QString::fromLatin1(encoding.left(40))));
    return;
  }
  if (body.isEmpty()) {
    fail(Rejected, QStringLiteral("the server sent an empty file"));
    return;
  }
  if (m_validator) {
    QString const refusal = m_validator(body);
    if (!refusal.isEmpty()) {
      fail(Rejected, refusal);
      return;
    }
  }
  // QSaveFile writes to a temporary file and replaces the destination only on commit, so a failed
  // write leaves the previous file in place.
  QDir {}.mkpath(QFileInfo {m_destination}.absolutePath());
  QSaveFile file {m_destination};
  if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
    // The reason is read before cancelWriting(), which discards the temporary file.
    QString const reason = file.errorString();
    file.cancelWriting();
    fail(Write, reason);
    return;
  }
  emit complete(m_destination);
}

void FileDownload::fail(Failure failure, const QString &detail)
{
  // The body is dropped on every failure, so a later start begins empty.
  m_body.clear();
  emit error(failure, detail);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_FILEDOWNLOAD_H
#define KOVA_NETWORK_FILEDOWNLOAD_H

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads one reference data file (at most 64 MiB) over http or https,
// lets the owner judge the content, and replaces the file on disk in one
// step: a failed, cut-off, late, empty, encoded or refused download never
// touches the copy in use. Reports by signals only; GUI thread only.
class FileDownload : public QObject
{
  Q_OBJECT

public:
  enum Failure
  {
    Network,     // detail: the network library's text (possibly empty)
    NoSsl,       // detail: the address in display form
    HttpStatus,  // detail: the status in decimal
    TooLarge,    // detail: "64" (the limit in MiB)
    Rejected,    // detail: the validator's text, or why the body is no file
    Write,       // detail: the error text of the file being saved
    BadAddress,  // detail: the address as configured (not http or https)
  };
  Q_ENUM(Failure)

  static constexpr qint64 max_bytes = 64 * 1024 * 1024;
  // The network library abandons a transfer when no byte moves this long.
  static constexpr int default_transfer_timeout_ms = 30000;
  // A download still unfinished this long is abandoned however its bytes
  // trickle in (a Network failure).
  static constexpr int default_time_limit_ms = 600000;

  // Takes the body and returns an empty text to accept it, else the reason
  // for refusing.
  using Validator = std::function<QString(const QByteArray &)>;

  explicit FileDownload(QObject *parent = nullptr);
  ~FileDownload() override;

  void configure(QNetworkAccessManager *manager, const QString &url, const QString &destination,
                 const QString &user_agent, Validator validator);
  void set_transfer_timeout(int ms) { m_transferTimeoutMs = ms; }
  void set_time_limit(int ms) { m_timeLimitMs = ms; }
  bool running() const;

public slots:
  // A second start while one runs is ignored; unconfigured, nothing happens.
  void start_download();
  // The outcome is then reported by the normal end of the reply.
  void abort();

signals:
  void complete(const QString &filename) const;
  void error(FileDownload::Failure failure, const QString &detail) const;

private:
  void on_ready_read();
  void finished();
  void deliver(const QByteArray &body, int http_status, bool failed_transfer, Failure failure,
               const QString &detail, const QByteArray &encoding);
  void fail(Failure failure, const QString &detail);

  QNetworkAccessManager *m_manager {nullptr};
  QString m_url;
  QString m_destination;
  QString m_userAgent;
  Validator m_validator;
  QPointer<QNetworkReply> m_reply;
  QByteArray m_body;
  int m_transferTimeoutMs {default_transfer_timeout_ms};
  int m_timeLimitMs {default_time_limit_ms};
  QTimer m_deadline;
  bool m_late {false};
};

#endif

#include "tests/network/fakehttpserver.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace
{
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
  int const mark = target.indexOf('?');
  return mark < 0 ? target : target.left(mark);
}

QByteArray FakeRequest::raw_query() const
{
  int const mark = target.indexOf('?');
  return mark < 0 ? QByteArray {} : target.mid(mark + 1);
}

QList<QPair<QString, QString>> FakeRequest::items() const
{
  QList<QPair<QString, QString>> out;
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
  m_handler = [](const FakeRequest &) { return FakeAnswer::status_only(404); };
}

FakeHttpServer::~FakeHttpServer()
{
  for (auto *socket : m_pending.keys())
    socket->abort();
}

bool FakeHttpServer::listen()
{
  return m_server.listen(QHostAddress::LocalHost);
}

QString FakeHttpServer::url(const QString &path) const
{
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

quint16 FakeHttpServer::refused_port()
{
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  quint16 const port = probe.serverPort();
  probe.close();
  return port;
}

void FakeHttpServer::on_new_connection()
{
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
  if (!m_pending.contains(socket))
    return;
  QByteArray &buffer = m_pending[socket];
  buffer += socket->readAll();
  int const end = buffer.indexOf("\r\n\r\n");
  if (end < 0)
    return;
  QList<QByteArray> const lines = buffer.left(end).split('\n');
  buffer.clear();
  FakeRequest request;
  QList<QByteArray> const first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.target = first.value(1);
  for (int i = 1; i < lines.size(); ++i) {
    int const colon = lines[i].indexOf(':');
    if (colon > 0)
      request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
  }
  m_requests.append(request);
  emit requested(request);
  answer(socket, m_handler(request));
}

void FakeHttpServer::answer(QTcpSocket *socket, const FakeAnswer &answer)
{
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
  qint64 const declared = answer.body.size() + (answer.style == FakeAnswer::Whole ? 0 : 100);
  QByteArray head =
      "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason_of(answer.status) + "\r\n";
  head += "Content-Length: " + QByteArray::number(declared) + "\r\n";
  head += "Content-Type: text/plain\r\n";
  head += "Connection: close\r\n";
  for (auto const &header : answer.headers)
    head += header.first + ": " + header.second + "\r\n";
  head += "\r\n";
  socket->write(head);
  socket->write(answer.body);
  if (answer.style != FakeAnswer::Stall)
    socket->disconnectFromHost();
}

QNetworkReply *LoopbackOnlyManager::createRequest(Operation op, const QNetworkRequest &request,
                                                  QIODevice *data)
{
  asked.append(request.url());
  QNetworkRequest local {request};
  local.setUrl(QUrl {QStringLiteral("http://127.0.0.1:%1/").arg(FakeHttpServer::refused_port())});
  return QNetworkAccessManager::createRequest(op, local, data);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/wsprnet.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>

#include <cmath>

#include "network/httpfetch.h"
#include "network/httporigin.h"

namespace
{
  // Text up to its first NUL, as the decoder and the service write it.
  QString latin1_to_nul(const QByteArray &bytes)
  {
    // Bytes from the first NUL on are dropped. Latin-1 maps every byte to a character, so the
    // conversion cannot fail.
    int const nul = bytes.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
  }
}

WSPRNet::WSPRNet(QNetworkAccessManager *manager, QObject *parent)
  : WSPRNet {manager, QString::fromLatin1(default_base_url), parent}
{}

WSPRNet::WSPRNet(QNetworkAccessManager *manager, const QString &base_url, QObject *parent)
  : QObject {parent}
  , m_manager {manager}
  , m_baseUrl {base_url}
  , m_sendTimer {new QTimer {this}}
{
  // Each tick sends one queued request without waiting for earlier answers, so several replies can
  // be outstanding at once.
  connect(m_sendTimer, &QTimer::timeout, this, &WSPRNet::work);
}

void WSPRNet::upload(const QString &call, const QString &grid, const QString &rfreq,
                     const QString &tfreq, const QString &mode, const QString &tpct,
                     const QString &dbm, const QString &version, const QString &fileName)
{
  m_rcall = call;
  m_rgrid = grid.left(6);
  m_rqrg = rfreq;
  m_tqrg = tfreq;
  m_mode = mode;
  m_tpct = tpct;
  m_dbm = dbm;
  m_version = version;
  m_fileName = fileName;
  // Stays false until work() sends a request; end_if_last reports nothing before that.
  m_sending = false;
  m_allAccepted = true;

  int spots = 0;
  QFile file {fileName};
  // An unreadable or empty file gives no spots and falls through to the status report below.
  if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
    float const receive = rfreq.toFloat();
    while (!file.atEnd()) {
      QByteArray line = file.readLine();
      // Stripping "\n" and then "\r" lets both LF and CRLF lines parse.
      if (line.endsWith('\n'))
        line.chop(1);
      if (line.endsWith('\r'))
        line.chop(1);
      Spot spot;
      if (!decodeLine(latin1_to_nul(line), spot))
        continue;
      float const difference = spot.value("tqrg").toFloat() - receive;
      // Only spots whose tqrg lies within 0.0002 of rfreq, in whatever unit both share, are
      // queued; the other decodes in the file are skipped.
      if (std::fabs(static_cast<double>(difference)) < 0.0002) {
        m_urls.enqueue(request_url(urlEncodeSpot(spot)));
        // Kind 2 marks an upload of spots, whose answers networkReply checks for the acceptance
        // text. Kind 1 marks the single status report, whose answer text is not checked.
        m_kind = 2;
        ++spots;
      }
    }
  }
  // Nothing heard near the receive frequency is reported as the station
  // listening, as for an empty spot file: the upload then ends with "done"
  // and the window does not wait for an upload that never began.
  if (spots == 0) {
    m_urls.enqueue(request_url(urlEncodeNoSpot()));
    m_kind = 1;
  }
  // The progress text then reads 1/1, not the count of an earlier upload.
  m_total = m_urls.size();
  // The first request goes out only after one full interval.
  m_sendTimer->start(m_sendIntervalMs);
}

bool WSPRNet::decodeLine(const QString &line, Spot &spot)
{
  // The groups kept are date, time, signal, dt, frequency, message and drift; groups 3, 9 and 10
  // are matched but unused. The greedy message runs up to the last three numbers on the line.
  static QRegularExpression const fields {
      R"(^(\d+)\s+(\d+)\s+(\d+)\s+([+-]?\d+)\s+([+-]?\d+\.\d+)\s+(\d+\.\d+)\s+(.*)\s+([+-]?\d+)\s+([+-]?\d+)\s+([+-]?\d+))"};
  static QRegularExpression const call_grid_power {R"(^([A-Z0-9]{3,6})\s+([A-Z]{2}\d{2})\s+(\d+))"};
  static QRegularExpression const call_power {R"(^([A-Z0-9/]+)\s+(\d+))"};
  static QRegularExpression const hashed_grid_power {
      R"(^<([A-Z0-9/]+)>\s+([A-Z]{2}\d{2}[A-Z]{2})\s+(\d+))"};

  auto const match = fields.match(line);
  if (!match.hasMatch())
    return false;
  // The three forms exclude each other. After the call, the first needs a letter-led grid and the
  // second a digit, and only the third starts with "<". A call-and-power message leaves tgrid
  // empty.
  QString const message = match.captured(7).trimmed();
  QString call;
  QString grid;
  QString power;
  bool found = false;
  if (auto const m = call_grid_power.match(message); m.hasMatch()) {
    call = m.captured(1);
    grid = m.captured(2);
    power = m.captured(3);
    found = true;
  }
  if (auto const m = call_power.match(message); m.hasMatch()) {
    call = m.captured(1);
    grid.clear();
    power = m.captured(2);
    found = true;
  }
  if (auto const m = hashed_grid_power.match(message); m.hasMatch()) {
    call = m.captured(1);
    grid = m.captured(2);
    power = m.captured(3);
    found = true;
  }
  // Lines whose message fits none of the forms, lowercase text for instance, are skipped by
  // upload.
  if (!found)
    return false;
  spot["function"] = QStringLiteral("wspr");
  spot["date"] = match.captured(1);
  spot["time"] = match.captured(2);
  spot["sig"] = match.captured(4);
  spot["dt"] = match.captured(5);
  spot["drift"] = match.captured(8);
  spot["tqrg"] = match.captured(6);
  spot["tcall"] = call;
  spot["tgrid"] = grid;
  spot["dbm"] = power;
  return true;
}

QString WSPRNet::mode_suffix() const
{
  // Any other mode adds no mode parameter.
  if (m_mode == QLatin1String("WSPR-2"))
    return QStringLiteral("&mode=2");
  if (m_mode == QLatin1String("WSPR-15"))
    return QStringLiteral("&mode=15");
  return {};
}

QString WSPRNet::urlEncodeSpot(const Spot &spot) const
{
  return http_origin::encoded_query({
             {"function", spot.value("function")},
             {"rcall", m_rcall},
             {"rgrid", m_rgrid},
             {"rqrg", m_rqrg},
             {"date", spot.value("date")},
             {"time", spot.value("time")},
             {"sig", spot.value("sig")},
             {"dt", spot.value("dt")},
             {"drift", spot.value("drift")},
             {"tqrg", spot.value("tqrg")},
             {"tcall", spot.value("tcall")},
             {"tgrid", spot.value("tgrid")},
             {"dbm", spot.value("dbm")},
             {"version", m_version},
         }) +
         mode_suffix();
}

QString WSPRNet::urlEncodeNoSpot() const
{
  return http_origin::encoded_query({
             {"function", "wsprstat"},
             {"rcall", m_rcall},
             {"rgrid", m_rgrid},
             {"rqrg", m_rqrg},
             {"tpct", m_tpct},
             {"tqrg", m_tqrg},
             {"dbm", m_dbm},
             {"version", m_version},
         }) +
         mode_suffix();
}

QString WSPRNet::request_url(const QString &query) const
{
  return m_baseUrl + QStringLiteral("/post?") + query;
}

void WSPRNet::work()
{
  // The timer stops itself once the queue is drained. Whether the upload has ended is decided by
  // the replies in end_if_last.
  if (m_urls.isEmpty()) {
    m_sendTimer->stop();
    return;
  }
  QUrl const url {m_urls.dequeue(), QUrl::TolerantMode};
  QNetworkRequest request {url};
  http_bounds::ask_identity_encoding(request);
  QNetworkReply *const reply = http_bounds::get(m_manager, request, max_answer_bytes);
  http_bounds::limit_read_ahead(reply);
  // The entry exists before the signals are connected, so every handler can find it.
  m_outstanding.insert(reply, {});
  m_sending = true;
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] { on_ready_read(reply); });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { networkReply(reply); });
  // Goes with the reply; aborting it ends the request through networkReply.
  auto *const deadline = new QTimer {reply};
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, this, [this, reply] {
    auto found = m_outstanding.find(reply);
    // The deadline, a child of the reply, can still fire after networkReply has erased the entry
    // but before deletion; this guard ignores it then.
    if (found == m_outstanding.end() || !reply->isRunning())
      return;
    // late turns the cancellation that abort causes into TimeoutError in the status text.
    found->late = true;
    reply->abort();
  });
  deadline->start(m_timeLimitMs);
  // With three requests queued, the first dequeue leaves two, so this reads "1/3".
  emit uploadStatus(
      QStringLiteral("Uploading Spot %1/%2").arg(m_total - m_urls.size()).arg(m_total));
}

void WSPRNet::on_ready_read(QNetworkReply *reply)
{
  auto found = m_outstanding.find(reply);
  if (found == m_outstanding.end() || found->too_large)
    return;
  // Once take reports that the cap is exceeded, the body is held at max_answer_bytes, the reply is
  // aborted, and later readyRead calls return early.
  if (!http_bounds::take(reply, found->body, max_answer_bytes)) {
    found->too_large = true;
    found->body.truncate(max_answer_bytes);
    reply->abort();
  }
}

void WSPRNet::networkReply(QNetworkReply *reply)
{
  auto found = m_outstanding.find(reply);
  if (found == m_outstanding.end())
    return;
  // Drains any bytes that arrived after the last readyRead, unless the answer is already too large
  // or the reply is closed.
  if (!found->too_large && reply->isOpen())
    on_ready_read(reply);
  // The answer is copied because erase invalidates the iterator. deleteLater defers deletion, so
  // reply->error() below can still be read.
  Outstanding const answer = *found;
  m_outstanding.erase(found);
  reply->deleteLater();

  // A too-large answer skips this branch even though the abort sets an error. In a spot upload it
  // then counts as a refusal.
  if (!answer.too_large && reply->error() != QNetworkReply::NoError) {
    m_allAccepted = false;
    auto const error = answer.late ? QNetworkReply::TimeoutError : reply->error();
    emit uploadStatus(QStringLiteral("Error: %1").arg(static_cast<int>(error)));
  } else {
    QString const text = latin1_to_nul(answer.body);
    static QRegularExpression const accepted {R"(spot\(s\) added)"};
    // A status report (kind 1) is taken as accepted whenever its reply carries no network error.
    if (m_kind == 2 && (answer.too_large || !accepted.match(text).hasMatch())) {
      // The service refused: the rest of this upload would fare no better.
      m_allAccepted = false;
      emit uploadStatus(QStringLiteral("Upload Failed: %1").arg(text));
      m_urls.clear();
      m_sendTimer->stop();
    }
  }
  // Runs after every reply, refusals included, so "done" still follows once the remaining
  // outstanding replies finish.
  end_if_last();
}

void WSPRNet::end_if_last()
{
  // Waits until the queue is empty and every reply has finished. Clearing m_sending keeps a later
  // call from emitting "done" twice.
  if (!m_sending || !m_urls.isEmpty() || !m_outstanding.isEmpty())
    return;
  m_sending = false;
  m_sendTimer->stop();
  emit uploadStatus(QStringLiteral("done"));
  // The spot file is kept when any request failed or was refused, so it can be uploaded again.
  if (m_allAccepted)
    QFile::remove(m_fileName);
}

void WSPRNet::abortOutstandingRequests()
{
  m_urls.clear();
  m_sendTimer->stop();
  m_sending = false;
  m_total = 0;
  // The keys are copied and the map cleared before aborting. Disconnecting keeps networkReply from
  // running for these replies, so no "done" follows and the file stays; one cancellation status is
  // emitted per reply.
  auto const replies = m_outstanding.keys();
  m_outstanding.clear();
  for (QNetworkReply *reply : replies) {
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    emit uploadStatus(
        QStringLiteral("Error: %1").arg(static_cast<int>(QNetworkReply::OperationCanceledError)));
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/eqsl.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>

#include "network/httpfetch.h"
#include "network/httporigin.h"
#include "network/logging.h"

namespace
{
  // The length counts code points, the unit every ADIF reader and writer
  // of the program agrees on: UTF-16 units would count an emoji twice.
  QString tag(const QString &name, const QString &value)
  {
    // Name, code-point count and value fill %1, %2 and %3 in turn, so tag("CALL", "K1ABC") gives
    // "<CALL:5>K1ABC".
    return QStringLiteral("<%1:%2>%3").arg(name).arg(value.toUcs4().size()).arg(value);
  }

  // A blank optional field adds no tag at all, not a zero-length one.
  QString optional_tag(const QString &name, const QString &value)
  {
    return value.isEmpty() ? QString {} : tag(name, value);
  }

  // The answer as the operator would read it: markup dropped, white space
  // reduced.
  QString readable(const QByteArray &answer)
  {
    QString text = QString::fromUtf8(answer);
    // Each tag becomes a space, and simplified() then trims the ends and folds runs of white space
    // into one space, so accepted() sees "Result: 1 out of 1 records added" as one line whatever
    // markup split it.
    static QRegularExpression const markup {QStringLiteral("<[^>]*>")};
    text.replace(markup, QStringLiteral(" "));
    return text.simplified();
  }
}

EQSL::EQSL(QNetworkAccessManager *manager, QObject *parent)
  : EQSL {manager, QString::fromLatin1(default_base_url), parent}
{}

EQSL::EQSL(QNetworkAccessManager *manager, const QString &base_url, QObject *parent)
  : QObject {parent}
  , m_manager {manager}
  , m_baseUrl {base_url}
  , m_timer {new QTimer {this}}
  , m_deadline {new QTimer {this}}
{
  // Registering the enum lets failed() carry a Failure over queued connections.
  qRegisterMetaType<EQSL::Failure>("EQSL::Failure");
  m_timer->setSingleShot(true);
  // work() always runs from this timer's shot in the event loop, never inside the caller of
  // upload() or inside a reply's signal.
  connect(m_timer, &QTimer::timeout, this, &EQSL::work);
  m_deadline->setSingleShot(true);
  connect(m_deadline, &QTimer::timeout, this, &EQSL::on_late);
}

EQSL::~EQSL()
{
  // Signals are cut before abort(), so the finished() that abort() emits is not handled here while
  // the object is being destroyed.
  if (m_reply) {
    disconnect(m_reply, nullptr, this, nullptr);
    m_reply->abort();
    m_reply->deleteLater();
  }
  // A QSO on the network is still at the queue's head, because only finish() dequeues it, so it is
  // counted and named here too.
  if (!m_queue.isEmpty())
    qCWarning(lcNetwork) << m_queue.size()
                         << (m_queue.size() == 1 ? "QSO not sent to eQSL:"
                                                 : "QSOs not sent to eQSL:")
                         << [this] {
                              QStringList calls;
                              for (auto const &upload : qAsConst(m_queue))
                                calls << upload.call + ' ' + upload.time_on.toString(Qt::ISODate);
                              return calls.join(QStringLiteral(", "));
                            }();
}

void EQSL::upload(const QString &user, const QString &password, const QString &qth_nickname,
                  const QString &call, const QString &mode, const QDateTime &time_on,
                  const QString &rst_sent, const QString &band, const QString &qslmsg,
                  const QString &prop_mode, const QString &sat_name)
{
  // The header carries the ADIF version, the account, the program id and <EOH>, followed by the
  // QTH nickname and the one QSO record. The password is also kept apart in the Upload, so
  // without_secrets() can blank it.
  QString adif = QStringLiteral("<ADIF_VER:5>2.1.9");
  adif += tag(QStringLiteral("EQSL_USER"), user);
  adif += tag(QStringLiteral("EQSL_PSWD"), password);
  adif += QStringLiteral("<PROGRAMID:4>KOVA<EOH>");
  adif += tag(QStringLiteral("APP_EQSL_QTH_NICKNAME"), qth_nickname);
  adif += record(call, mode, time_on, rst_sent, band, qslmsg, prop_mode, sat_name);
  m_queue.enqueue({adif, password, call, time_on});
  // m_busy is cleared only in finish(), which restarts the timer when the queue still holds QSOs,
  // so a QSO added during a send waits its turn.
  if (!m_busy)
    m_timer->start(1);
}

QString EQSL::record(const QString &call, const QString &mode, const QDateTime &time_on,
                     const QString &rst_sent, const QString &band, const QString &qslmsg,
                     const QString &prop_mode, const QString &sat_name)
{
  QString text = tag(QStringLiteral("CALL"), call);
  text += tag(QStringLiteral("MODE"), mode);
  // QSO_DATE and TIME_ON have the fixed lengths 8 and 4, and time_on is formatted in its own time
  // spec with no conversion here.
  text += QStringLiteral("<QSO_DATE:8>") + time_on.toString(QStringLiteral("yyyyMMdd"));
  text += QStringLiteral("<TIME_ON:4>") + time_on.toString(QStringLiteral("hhmm"));
  text += tag(QStringLiteral("RST_SENT"), rst_sent);
  text += tag(QStringLiteral("BAND"), band);
  text += optional_tag(QStringLiteral("PROP_MODE"), prop_mode);
  text += optional_tag(QStringLiteral("SAT_NAME"), sat_name);
  text += optional_tag(QStringLiteral("QSLMSG"), qslmsg);
  text += QStringLiteral("<EOR>");
  return text;
}

bool EQSL::accepted(const QString &answer)
{
  // "Result: 1 out of 1 records added"; a duplicate or a refused record
  // says "0 out of 1".
  static QRegularExpression const result {
      QStringLiteral(R"(Result:\s*(\d+)\s+out\s+of\s+\d+\s+records?\s+added)"),
      QRegularExpression::CaseInsensitiveOption};
  auto const match = result.match(answer);
  // The first number is the count added: "1 out of 1" gives true, while "0 out of 1" or an answer
  // without the phrase gives false.
  return match.hasMatch() && match.captured(1).toInt() > 0;
}

void EQSL::work()
{
  // A send stays at the head until finish() removes it, so a second shot or direct call during a
  // send must do nothing.
  if (m_busy || m_queue.isEmpty())
    return;
  m_busy = true;
  m_answer.clear();
  Upload const &next = m_queue.head();

  QUrl url {m_baseUrl + QString::fromLatin1(import_path), QUrl::TolerantMode};
  // The check runs before the query is added, so the Insecure detail, the bare base address,
  // carries no password.
  if (!http_origin::secure_or_loopback(url)) {
    finish(false, Insecure, m_baseUrl);
    return;
  }
  // The whole ADIF text becomes one query item, and toPercentEncoding leaves only unreserved
  // characters bare, so "<" becomes %3C and ":" becomes %3A.
  url.setQuery(QStringLiteral("ADIFdata=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(next.adif)),
               QUrl::TolerantMode);
  QNetworkRequest request {url};
  request.setTransferTimeout(m_transferTimeoutMs);
  // With the manual policy a 3xx ends as a finished reply, which networkReply() reports as
  // Redirected instead of resending the password-bearing query elsewhere.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  http_bounds::ask_identity_encoding(request);
  m_reply = http_bounds::get(m_manager, request, max_answer_bytes);
  http_bounds::limit_read_ahead(m_reply);
  connect(m_reply, &QNetworkReply::readyRead, this, &EQSL::on_ready_read);
  connect(m_reply, &QNetworkReply::finished, this, &EQSL::networkReply);
  // The deadline bounds the whole send, even one whose bytes keep trickling in within the transfer
  // time-out.
  m_deadline->start(m_timeLimitMs);
}

void EQSL::on_ready_read()
{
  if (!m_reply)
    return;
  // Once the answer passes max_answer_bytes, the reply is dropped before finish(), so
  // networkReply() never handles it.
  if (!http_bounds::take(m_reply, m_answer, max_answer_bytes)) {
    QNetworkReply *const reply = m_reply;
    // Clearing m_reply first makes any later slot for this send return early.
    m_reply.clear();
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    finish(false, TooLarge, QString::number(max_answer_bytes));
  }
}

void EQSL::on_late()
{
  if (!m_reply)
    return;
  QNetworkReply *const reply = m_reply;
  m_reply.clear();
  disconnect(reply, nullptr, this, nullptr);
  reply->abort();
  reply->deleteLater();
  // Rounds up: 60000 ms reads "60 s" and 1500 ms reads "2 s".
  finish(false, Network,
         QStringLiteral("no complete answer within %1 s").arg((m_timeLimitMs + 999) / 1000));
}

void EQSL::networkReply()
{
  if (!m_reply)
    return;
  QNetworkReply *const reply = m_reply;
  m_reply.clear();
  reply->deleteLater();
  // Takes the bytes that arrived after the last readyRead; the size is checked below, after any
  // transfer error.
  http_bounds::take(reply, m_answer, max_answer_bytes);

  int const status = http_status_of(reply);
  if (reply->error() != QNetworkReply::NoError) {
    std::printf("eqsl upload error:%d\n", static_cast<int>(reply->error()));
    std::fflush(stdout);
    // A status outside 200–299 names the failure; with 0 or a 2xx, the library's text is used once
    // the query and password are stripped.
    if (status != 0 && (status < 200 || status > 299))
      finish(false, HttpStatus, QString::number(status));
    else
      finish(false, Network, without_secrets(reply->errorString()));
    return;
  }
  if (m_answer.size() > max_answer_bytes) {
    finish(false, TooLarge, QString::number(max_answer_bytes));
    return;
  }
  if (status >= 300 && status <= 399) {
    // The answer of a redirect is not the service's: it would read as an
    // empty refusal. Where it points is told, as far as it is printable.
    QString location = QString::fromLatin1(reply->rawHeader("Location")).simplified();
    // Keeps only printable ASCII, 0x20 to 0x7e, before the secrets are stripped and the text is
    // cut to 200 characters.
    location.remove(QRegularExpression {QStringLiteral("[^\\x20-\\x7e]")});
    location = without_secrets(location).left(200);
    finish(false, Redirected,
           location.isEmpty()
               ? QStringLiteral("HTTP %1 redirect without an address, not followed").arg(status)
               : QStringLiteral("HTTP %1 redirect to %2, not followed").arg(status).arg(location));
    return;
  }
  QString const answer = readable(m_answer);
  // A refusal quotes the readable answer, at most 400 characters of it.
  if (!accepted(answer))
    finish(false, Refused, without_secrets(answer).left(400));
  else
    finish(true, Network, {});
}

void EQSL::finish(bool ok, Failure failure, const QString &detail)
{
  // This is the one place a send ends.
  m_deadline->stop();
  // Every caller is ending a send, so the queue is never empty here.
  Upload const done = m_queue.dequeue();
  // Busy is cleared and the next send scheduled before emitting, so a slot that calls upload()
  // finds the queue ready.
  m_busy = false;
  m_answer.clear();
  if (!m_queue.isEmpty())
    m_timer->start(1);
  if (ok)
    emit uploaded(done.call, done.time_on);
  else
    emit failed(failure, detail, done.call, done.time_on);
}

QString EQSL::without_secrets(QString text) const
{
  // The network library's texts may quote the address, whose query holds
  // the password.
  static QRegularExpression const query {QStringLiteral(R"(\?\S*)")};
  // Works while the QSO is still at the head, before finish() dequeues it.
  // "…importADIF.cfm?ADIFdata=%3C…" becomes "…importADIF.cfm?...".
  text.replace(query, QStringLiteral("?..."));
  // Replacing an empty string would insert the mark between every character, so an empty password
  // is skipped.
  if (!m_queue.isEmpty() && !m_queue.head().password.isEmpty()) {
    QString const &password = m_queue.head().password;
    text.replace(password, QStringLiteral("***"));
    // The password is also blanked in its percent-encoded form, since that is how the address
    // spells it: "p@ss" appears as "p%40ss".
    text.replace(QString::fromLatin1(QUrl::toPercentEncoding(password)), QStringLiteral("***"));
  }
  return text;
}

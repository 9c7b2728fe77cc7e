// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/foxverifier.h"

#include <QRegularExpression>
#include <QUrl>

#include "network/httpfetch.h"
#include "network/httporigin.h"
#include "network/logging.h"

// The fetcher is a child of this object and goes with it; the server list starts as the default
// address alone until set_base_urls() replaces it.
FoxVerifier::FoxVerifier(QNetworkAccessManager *manager, const QString &user_agent, QObject *parent)
  : QObject {parent}
  , m_fetch {new HttpFetch {manager, this}}
  , m_userAgent {user_agent}
  , m_baseUrls {QString::fromLatin1(default_base_url)}
{
  // Registered so that the three enums can travel through queued signal connections and QVariant,
  // not only direct calls.
  qRegisterMetaType<FoxVerifier::Outcome>("FoxVerifier::Outcome");
  qRegisterMetaType<FoxVerifier::Trouble>("FoxVerifier::Trouble");
  qRegisterMetaType<FoxVerifier::Asked>("FoxVerifier::Asked");
  // With this on, an answer counts only from an https address or a plain-http one on this machine,
  // and every redirect target is judged before it is asked.
  m_fetch->set_trusted_only(true);

  // A 2xx body that names neither verdict becomes BadAnswer, any other non-404 status becomes
  // HttpStatus, and 404 goes on as Unknown; for example status 500 gives Failed with "HTTP 500",
  // while 200 with "K1ABC VERIFIED\n" gives Verified with that text simplified.
  connect(m_fetch, &HttpFetch::fetched, this, [this](const QByteArray &body, int status) {
    Outcome const outcome = parse(status, body);
    if (outcome == Failed && status >= 200 && status <= 299) {
      answered(Failed, BadAnswer, QStringLiteral("unexpected answer"));
    } else if (outcome == Failed) {
      answered(Failed, HttpStatus, QStringLiteral("HTTP %1").arg(status));
    } else {
      // The text is cut at the first NUL byte and its blanks collapsed, so a binary tail or stray
      // line breaks never reach the detail shown.
      int const nul = body.indexOf('\0');
      answered(outcome, None, QString::fromUtf8(nul < 0 ? body : body.left(nul)).simplified());
    }
  });
  // Every fetch failure ends the question as Failed with a fixed text; only Network keeps the
  // library's own text, when it has one.
  connect(
      m_fetch, &HttpFetch::failed, this, [this](HttpFetch::Failure failure, const QString &detail) {
        switch (failure) {
        case HttpFetch::Network:
          answered(Failed, Network, detail.isEmpty() ? QStringLiteral("network error") : detail);
          break;
        case HttpFetch::NoSsl:
          answered(Failed, NoSsl, QStringLiteral("no SSL/TLS support"));
          break;
        case HttpFetch::Timeout:
          answered(Failed, Timeout, QStringLiteral("no answer in time"));
          break;
        case HttpFetch::TooLarge:
          answered(Failed, TooLarge, QStringLiteral("answer too large"));
          break;
        case HttpFetch::Insecure:
          answered(Failed, Insecure, QStringLiteral("redirected to an untrusted address"));
          break;
        }
      });
}

QStringList FoxVerifier::clean_urls(const QStringList &urls)
{
  static QRegularExpression const separators {QStringLiteral(R"([\s,;]+)")};
  QStringList cleaned;
  for (auto const &entry : urls) {
    for (QString part : entry.split(separators, Qt::SkipEmptyParts)) {
      // Chopping the slashes keeps url_for() from writing "//check/"; an entry of slashes alone
      // becomes empty and is skipped.
      while (part.endsWith(QLatin1Char('/')))
        part.chop(1);
      if (!part.isEmpty() && !cleaned.contains(part, Qt::CaseInsensitive) &&
          cleaned.size() < max_servers)
        cleaned.append(part);
    }
  }
  if (cleaned.isEmpty())
    cleaned.append(QString::fromLatin1(default_base_url));
  return cleaned;
}

// The order of clean_urls() is kept, so the first trusted address is the one asked first.
void FoxVerifier::set_base_urls(const QStringList &urls)
{
  QStringList trusted;
  for (auto const &url : clean_urls(urls)) {
    // Tolerant parsing lets a slightly malformed address still be judged by its scheme and host.
    if (http_origin::secure_or_loopback(QUrl {url, QUrl::TolerantMode}))
      trusted.append(url);
    else
      qCWarning(lcNetwork) << "verification server ignored, not an https address:" << url;
  }
  if (trusted.isEmpty())
    trusted.append(QString::fromLatin1(default_base_url));
  m_baseUrls = trusted;
}

// "<k1abc>" becomes "K1ABC"; any call holding "..." (a hashed call, bracketed or not) gives an
// empty text, which verify() reports as HashedCall.
QString FoxVerifier::bare_call(const QString &call)
{
  QString bare = call.trimmed().toUpper();
  if (bare.startsWith(QLatin1Char('<')) && bare.endsWith(QLatin1Char('>')) && bare.size() >= 2)
    bare = bare.mid(1, bare.size() - 2);
  if (bare.contains(QLatin1String("...")))
    return {};
  return bare;
}

// Each field is zero-padded, the year to four digits and the rest to two, so 7:05 becomes
// "T07:05:00"; the slot's own fields are used as they stand, with no zone conversion. The call is
// percent-encoded, so "K1ABC/P" becomes "K1ABC%2FP" and stays one path segment.
QString FoxVerifier::url_for(const QString &base, const QString &call, const QDateTime &slot,
                             const QString &code)
{
  QDate const date = slot.date();
  QTime const time = slot.time();
  QString const when = QStringLiteral("%1-%2-%3T%4:%5:%6")
                           .arg(date.year(), 4, 10, QLatin1Char('0'))
                           .arg(date.month(), 2, 10, QLatin1Char('0'))
                           .arg(date.day(), 2, 10, QLatin1Char('0'))
                           .arg(time.hour(), 2, 10, QLatin1Char('0'))
                           .arg(time.minute(), 2, 10, QLatin1Char('0'))
                           .arg(time.second(), 2, 10, QLatin1Char('0'));
  return base + QStringLiteral("/check/") + QString::fromLatin1(QUrl::toPercentEncoding(call)) +
         QLatin1Char('/') + when + QLatin1Char('/') + code + QStringLiteral(".text");
}

// 404 is tested before the 2xx range so it alone means Unknown. The match is case-sensitive and
// needs the leading blank, so a body of just "VERIFIED" is Failed.
FoxVerifier::Outcome FoxVerifier::parse(int http_status, const QByteArray &body)
{
  if (http_status == 404)
    return Unknown;
  if (http_status < 200 || http_status > 299)
    return Failed;
  QByteArray const text = body.trimmed();
  if (text.endsWith(" VERIFIED"))
    return Verified;
  if (text.endsWith(" INVALID"))
    return Invalid;
  return Failed;
}

// The slot is put on today's UTC date unless it lies more than 12 hours after now's time of day,
// when it belongs to yesterday. At 00:10 UTC a slot of 23:59:45 is 85785 s ahead, so it moves back
// one day; at 12:00 a slot of 11:59:45 is behind and stays on today.
QDateTime FoxVerifier::slot_from_time(const QTime &slot, const QDateTime &now)
{
  QDateTime const utc = now.toUTC();
  QDate date = utc.date();
  if (utc.time().secsTo(slot) > 43200)
    date = date.addDays(-1);
  return QDateTime {date, slot, Qt::UTC};
}

// The checks run in this order: malformed code or slot, the unsigned code, an unusable call, a
// repeat, a full queue; only a question that passes all five is queued and reported as Yes.
FoxVerifier::Asked FoxVerifier::verify(const QString &call, const QDateTime &slot,
                                       const QString &code, int hz)
{
  static QRegularExpression const six_digits {QStringLiteral("^[0-9]{6}$")};
  if (!six_digits.match(code).hasMatch() || !slot.isValid())
    return Malformed;
  if (code == QLatin1String("000000"))
    return Unsigned;
  QString const bare = bare_call(call);
  if (bare.isEmpty())
    return call.contains(QLatin1String("...")) ? HashedCall : Malformed;
  QString const key = bare + QLatin1Char('|') + slot.toString(QStringLiteral("yyyyMMddHHmmss")) +
                      QLatin1Char('|') + code;
  // A repeat is reported as Duplicate even while the queue is full, since this test comes first.
  if (m_recentKeys.contains(key))
    return Duplicate;
  if (m_queue.size() >= max_questions)
    return QueueFull;
  // The key is remembered only once the question is queued; at most 64 are kept, oldest dropped
  // first.
  m_recentKeys.append(key);
  while (m_recentKeys.size() > max_recent_keys)
    m_recentKeys.removeFirst();
  // The question takes its own copy of the server list, so a set_base_urls() call while it waits
  // leaves its servers unchanged.
  m_queue.append({bare, slot, code, hz, key, 0, m_baseUrls});
  // While a question is being asked, answered() starts the next one; starting here too would begin
  // a second fetch, which HttpFetch ignores.
  if (!m_asking)
    next();
  return Yes;
}

// The question stays at the front of the queue until answered() takes it; m_asking is false only
// when the queue has run dry.
void FoxVerifier::next()
{
  if (m_queue.isEmpty()) {
    m_asking = false;
    return;
  }
  m_asking = true;
  Question const &question = m_queue.first();
  // server_index only grows while another server follows, and the list is never empty, so value()
  // finds an address.
  QString const server = question.servers.value(question.server_index);
  m_fetch->start(url_for(server, question.call, question.slot, question.code), m_userAgent,
                 max_answer_bytes, m_timeLimitMs);
}

// A 404 moves the question on to its next server; only the last server's 404 is reported. With
// servers {a, b}: a answers 404, b is asked; b answers 404, result() reports Unknown naming b.
void FoxVerifier::answered(Outcome outcome, Trouble trouble, const QString &detail)
{
  // A fetch signal with no question waiting is dropped.
  if (m_queue.isEmpty())
    return;
  Question &first = m_queue.first();
  if (outcome == Unknown && first.server_index + 1 < first.servers.size()) {
    ++first.server_index;
    next();
    return;
  }
  Question const done = m_queue.takeFirst();
  // Only a Failed question forgets its key, so the same code can be asked again later; Verified,
  // Invalid and Unknown answers keep it to block repeats.
  if (outcome == Failed)
    m_recentKeys.removeAll(done.key);
  emit result(done.call, done.slot, done.hz, outcome, trouble, detail,
              done.servers.value(done.server_index));
  next();
}

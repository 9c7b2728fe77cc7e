// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_FOXVERIFIER_H
#define KOVA_NETWORK_FOXVERIFIER_H

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class HttpFetch;
class QNetworkAccessManager;
class QTime;

// Asks the DXpedition verification service, one question at a time, whether
// a decoded six-digit code is genuine for a call and transmit slot, and
// reports each answer by result(). Servers come from the "OTPUrl" setting;
// only https servers (or a plain-http stand-in on this machine) are asked,
// and a redirect only followed to such an address, as a "verified" answer
// must not be forgeable on the way. GUI thread only.
class FoxVerifier : public QObject
{
  Q_OBJECT

public:
  enum Asked
  {
    Yes,
    Unsigned,
    HashedCall,
    Malformed,
    Duplicate,
    QueueFull,
  };
  Q_ENUM(Asked)

  enum Outcome
  {
    Verified,
    Invalid,
    Unknown,
    Failed,
  };
  Q_ENUM(Outcome)

  enum Trouble
  {
    None,
    NoSsl,
    Timeout,
    Network,
    TooLarge,
    HttpStatus,
    BadAnswer,
    Insecure,  // a redirect led to an address that is not trusted
  };
  Q_ENUM(Trouble)

  struct Question
  {
    QString call;
    QDateTime slot;
    QString code;
    int hz {0};
    QString key;
    int server_index {0};
    QStringList servers;
  };

  // The service's address, the default of the "OTPUrl" setting.
  static constexpr const char *default_base_url = "https://verify.kova-radio.org";
  static constexpr int max_questions = 8;
  static constexpr int max_recent_keys = 64;
  static constexpr int max_servers = 4;
  static constexpr qint64 max_answer_bytes = 1024;
  static constexpr int default_time_limit_ms = 5000;

  FoxVerifier(QNetworkAccessManager *manager, const QString &user_agent, QObject *parent = nullptr);

  // Takes clean_urls(urls), less every address that is neither https nor
  // on this machine (each logged); the default address when none is left.
  void set_base_urls(const QStringList &urls);
  QStringList base_urls() const { return m_baseUrls; }
  void set_time_limit(int ms) { m_timeLimitMs = ms; }

  static QStringList clean_urls(const QStringList &urls);
  static QString bare_call(const QString &call);
  static QString url_for(const QString &base, const QString &call, const QDateTime &slot,
                         const QString &code);
  static Outcome parse(int http_status, const QByteArray &body);
  static QDateTime slot_from_time(const QTime &slot, const QDateTime &now);

  Asked verify(const QString &call, const QDateTime &slot, const QString &code, int hz);

signals:
  void result(const QString &call, const QDateTime &slot_utc, int hz, FoxVerifier::Outcome outcome,
              FoxVerifier::Trouble trouble, const QString &detail, const QString &server) const;

private:
  void next();
  void answered(Outcome outcome, Trouble trouble, const QString &detail);

  HttpFetch *m_fetch;
  QString m_userAgent;
  QStringList m_baseUrls;
  QList<Question> m_queue;
  bool m_asking {false};
  QStringList m_recentKeys;
  int m_timeLimitMs {default_time_limit_ms};
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_EQSL_H
#define KOVA_NETWORK_EQSL_H

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTimer>

#include "core/service_addresses.h"

class QNetworkAccessManager;
class QNetworkReply;

// Sends each logged QSO to eQSL: one GET of the ADIF import address whose
// query carries a small ADIF document with the account, the QTH nickname and
// the QSO. QSOs wait in a queue and go out one after another, none replaced
// or aborted by the next; each ends in exactly one uploaded() or failed().
// The request carries the account password, so it goes only over https (a
// plain-http stand-in on this machine excepted), and neither the password
// nor the address holding it is ever logged or put into a failure text.
// A redirect is reported, never followed.
// GUI thread only.
class EQSL : public QObject
{
  Q_OBJECT

public:
  enum Failure
  {
    Network,     // no usable answer; detail: the network library's text
    HttpStatus,  // detail: the HTTP status in decimal
    Refused,     // the service did not add the QSO; detail: its answer
    TooLarge,    // detail: the answer limit in decimal
    Insecure,    // the address is not https; detail: the address
    Redirected,  // the service answered with a redirect, which is not followed;
                 // detail: the status and the address it points to
  };
  Q_ENUM(Failure)

  // The service's address, the default of the eQSL host setting.
  static constexpr const char *default_base_url = service_addresses::eqsl_base_url;
  static constexpr const char *import_path = "/qslcard/importADIF.cfm";
  static constexpr int max_answer_bytes = 65536;
  // A request on which no byte moves this long is given up, so that one
  // dead connection cannot hold the queue.
  static constexpr int default_transfer_timeout_ms = 60000;
  // Nor may one that trickles: a request unanswered this long is given up
  // (a Network failure) and the next QSO goes out.
  static constexpr int default_time_limit_ms = 60000;

  EQSL(QNetworkAccessManager *manager, QObject *parent = nullptr);
  // `base_url` is scheme and host (and port), without a trailing "/".
  EQSL(QNetworkAccessManager *manager, const QString &base_url, QObject *parent);
  // QSOs still waiting are dropped, and their number logged.
  ~EQSL() override;

  void set_transfer_timeout(int ms) { m_transferTimeoutMs = ms; }
  void set_time_limit(int ms) { m_timeLimitMs = ms; }
  // QSOs waiting, the one on the network included.
  int pending() const { return m_queue.size(); }

  // `password` comes from the settings store's keychain
  // (Configuration::eqsl_passwd).
  void upload(const QString &user, const QString &password, const QString &qth_nickname,
              const QString &call, const QString &mode, const QDateTime &time_on,
              const QString &rst_sent, const QString &band, const QString &qslmsg,
              const QString &prop_mode, const QString &sat_name);

  // The QSO record of the ADIF text, from its CALL to its <EOR>; lengths
  // count characters (Unicode code points), as the log's own ADIF does.
  static QString record(const QString &call, const QString &mode, const QDateTime &time_on,
                        const QString &rst_sent, const QString &band, const QString &qslmsg,
                        const QString &prop_mode, const QString &sat_name);
  // Whether an answer of the service says the QSO was added.
  static bool accepted(const QString &answer);

public slots:
  void work();

signals:
  void uploaded(const QString &call, const QDateTime &time_on);
  void failed(EQSL::Failure failure, const QString &detail, const QString &call,
              const QDateTime &time_on);

private:
  struct Upload
  {
    QString adif;
    QString password;
    QString call;
    QDateTime time_on;
  };

  void on_ready_read();
  void on_late();
  void networkReply();
  void finish(bool ok, Failure failure, const QString &detail);
  QString without_secrets(QString text) const;

  QNetworkAccessManager *m_manager;
  QString m_baseUrl;
  QQueue<Upload> m_queue;
  QTimer *m_timer;
  QTimer *m_deadline;
  QPointer<QNetworkReply> m_reply;
  QByteArray m_answer;
  bool m_busy {false};
  int m_transferTimeoutMs {default_transfer_timeout_ms};
  int m_timeLimitMs {default_time_limit_ms};
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_UPDATECHECKER_H
#define KOVA_NETWORK_UPDATECHECKER_H

#include <QMetaType>
#include <QObject>
#include <QString>

class HttpFetch;
class QNetworkAccessManager;

// Fetches the small JSON document in which the program's maker publishes
// the latest version, and reports newer, current or failed: exactly one of
// the three follows each check that started a fetch. The document is taken
// only over https (or from a stand-in on this machine), as an update notice
// sends the operator to a download; any other address fails at once, from
// inside check(), with Insecure, and so does a redirect to one, before it is
// followed. GUI thread only.
class UpdateChecker : public QObject
{
  Q_OBJECT

public:
  struct Latest
  {
    QString version;
    QString changes;  // one change a line
    QString url;      // always an https address
  };

  enum Trouble
  {
    Network,
    NoSsl,
    Timeout,
    TooLarge,
    HttpStatus,
    Unreadable,
    Insecure,  // the document's address, or one a redirect leads to, is not
               // https; detail: that address
  };
  Q_ENUM(Trouble)

  static constexpr qint64 max_answer_bytes = 65536;
  static constexpr int default_time_limit_ms = 10000;

  // The main window passes "ZOVI_vozazed/" and the application version.
  UpdateChecker(QNetworkAccessManager *manager, const QString &user_agent,
                QObject *parent = nullptr);

  // The address is KOVA_UPDATE_URL when set, else url(). A visible request
  // during a silent check makes that check's outcome visible instead of
  // starting a second one.
  void check(bool silent);
  bool running() const;

  // Defaults to version(); tests hand in their own.
  void set_running_version(const QString &version) { m_runningVersion = version; }
  void set_time_limit(int ms) { m_timeLimitMs = ms; }

  static QString url();
  static QString download_page();
  static QString platform();
  static bool parse(const QByteArray &body, const QString &platform, Latest *latest);
  static bool compare(const QString &lhs, const QString &rhs, int *order);

signals:
  void newer(const UpdateChecker::Latest &latest, bool silent);
  void current(const UpdateChecker::Latest &latest, bool silent);
  void failed(UpdateChecker::Trouble trouble, const QString &detail, bool silent);

private:
  void on_fetched(const QByteArray &body, int http_status);

  HttpFetch *m_fetch;
  QString m_userAgent;
  bool m_silent {false};
  QString m_runningVersion;
  int m_timeLimitMs {default_time_limit_ms};
};

Q_DECLARE_METATYPE(UpdateChecker::Latest)

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_WSPRNET_H
#define KOVA_NETWORK_WSPRNET_H

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

#include "core/service_addresses.h"

class QNetworkAccessManager;
class QNetworkReply;

// Uploads the station's WSPR receptions to WSPRnet: after each WSPR period
// the caller hands in the station description and the decoder's spot file;
// every spot near the receive frequency becomes one GET of "/post?" (or, with
// nothing to report, one status request), sent one every 200 ms. Progress
// and outcome arrive as uploadStatus texts: "Uploading Spot %1/%2",
// "Error: %1" (the network library's error code), "Upload Failed: %1" (the
// service's answer without its confirmation) and, once the last request of
// the upload has ended whatever its outcome, "done". The spot file is removed
// only when the service accepted every spot; otherwise it stays, so that no
// unsent spot is lost. GUI thread only.
class WSPRNet : public QObject
{
  Q_OBJECT

public:
  // The service's address, the default of the WSPRnet host setting.
  static constexpr const char *default_base_url = service_addresses::wsprnet_base_url;
  static constexpr int send_interval_ms = 200;
  // The service answers with a line or two; a longer answer is refused
  // unread.
  static constexpr int max_answer_bytes = 4096;
  // A request still unanswered this long is abandoned, reported as
  // "Error: %1" with the network library's time-out code, however its
  // bytes trickle in.
  static constexpr int default_time_limit_ms = 60000;

  using Spot = QMap<QString, QString>;

  WSPRNet(QNetworkAccessManager *manager, QObject *parent = nullptr);
  // `base_url` is scheme and host (and port), without a trailing "/".
  WSPRNet(QNetworkAccessManager *manager, const QString &base_url, QObject *parent);

  // The pause between two requests; tests may stretch it and send with
  // work() themselves.
  void set_send_interval(int ms) { m_sendIntervalMs = ms; }
  void set_time_limit(int ms) { m_timeLimitMs = ms; }
  // Requests sent and not yet answered.
  int outstanding() const { return m_outstanding.size(); }

  void upload(const QString &call, const QString &grid, const QString &rfreq, const QString &tfreq,
              const QString &mode, const QString &tpct, const QString &dbm, const QString &version,
              const QString &fileName);

  // Reads one line of the decoder's spot file; false when it is no spot.
  static bool decodeLine(const QString &line, Spot &spot);
  // The query of a spot request and of a status request, every value
  // percent-encoded.
  QString urlEncodeSpot(const Spot &spot) const;
  QString urlEncodeNoSpot() const;

public slots:
  void work();
  // Empties the queue and aborts every request under way, each reported as
  // "Error: %1"; the spot file is left as it is and no "done" follows.
  void abortOutstandingRequests();

signals:
  void uploadStatus(const QString &status);

private:
  struct Outstanding
  {
    QByteArray body;
    bool too_large {false};
    bool late {false};
  };

  QString mode_suffix() const;
  QString request_url(const QString &query) const;
  void on_ready_read(QNetworkReply *reply);
  void networkReply(QNetworkReply *reply);
  void end_if_last();

  QNetworkAccessManager *m_manager;
  QString m_baseUrl;
  QHash<QNetworkReply *, Outstanding> m_outstanding;
  QString m_rcall;
  QString m_rgrid;
  QString m_rqrg;
  QString m_tqrg;
  QString m_mode;
  QString m_tpct;
  QString m_dbm;
  QString m_version;
  QString m_fileName;
  QQueue<QString> m_urls;
  QTimer *m_sendTimer;
  int m_sendIntervalMs {send_interval_ms};
  int m_timeLimitMs {default_time_limit_ms};
  int m_total {0};
  int m_kind {0};
  // Whether the upload under way has sent something, and whether every
  // request so far was answered as hoped.
  bool m_sending {false};
  bool m_allAccepted {true};
};

#endif

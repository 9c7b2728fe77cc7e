// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_RECEPTION_FEED_H
#define KOVA_NETWORK_RECEPTION_FEED_H

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <string>

#include "network/mqtt_codec.h"
#include "network/reception_records.h"

class QTcpSocket;
class QTimer;

// One MQTT connection to the reception-report service: subscribes to the
// reports of the station's band and mode (or, reduced, to its own call's
// reports and a one-percent sample) and to the receiver information of the
// stations the reception map asks about, and hands reports and information
// out as signals. Everything the server sends is outside input: packets go
// through mqtt_codec's bounded reader, payloads through parse/parseInfo.
// The feed never gives up: every failure becomes Waiting and a retry after
// an exponential back-off with random jitter. GUI thread only.
class SpotFeed : public QObject
{
  Q_OBJECT

public:
  enum State
  {
    Idle = 0,
    Connecting = 1,
    Connected = 2,
    Waiting = 3,
  };

  // Milliseconds, except jitterPercent.
  struct Timings
  {
    qint32 keepAlive {60000};
    qint32 silenceLimit {150000};
    qint32 answerTimeout {15000};
    qint32 firstRetry {5000};
    qint32 retryLimit {300000};
    qint32 stableAfter {30000};
    qint32 jitterPercent {20};
  };

  explicit SpotFeed(QObject *parent = nullptr);
  ~SpotFeed() override;

  static QString defaultHost();
  static quint16 defaultPort() { return 1883; }

  // For the next attempt; the current connection is left alone.
  void setServer(QString const &host, quint16 port);
  void setTimings(Timings const &timings);
  void listen(QString const &band, QString const &mode, QString const &call, bool reduced);
  void stop();
  void askInfo(QString const &call);
  void dropInfo(QString const &call);

  State state() const { return m_state; }
  // Whole seconds until the next attempt, rounded up; 0 outside Waiting.
  int retryIn() const;
  // The delay, jitter included, of the retry last scheduled (ms).
  int lastRetryDelay() const;
  // Reason of the last drop; empty once connected again or stopped.
  QString lastError() const { return m_lastError; }
  QStringList wanted() const;
  QStringList topics() const;
  bool asked() const;

  static bool parse(QByteArray const &payload, reception_spots::Spot &spot);
  static bool parseInfo(QByteArray const &payload, QString &call, reception_spots::Info &info);

signals:
  void spot(reception_spots::Spot const &spot);
  void info(QString const &call, reception_spots::Info const &info);
  void infoGone(QString const &call);
  void stateChanged();

private:
  void open();
  void onConnected();
  void onReadyRead();
  void onKeepAlive();
  void drop(QString const &reason);
  void setState(State state);
  void subscribeWanted();
  void subscribeInfo(QStringList const &calls);
  unsigned nextId();
  void send(std::string const &bytes);
  void handle(mqtt_codec::Packet const &packet);
  void sendInChunks(bool subscribe, QStringList const &topics);

  QString m_host;
  quint16 m_port;
  Timings m_timings;
  QTcpSocket *m_socket;
  mqtt_codec::Reader m_reader;
  State m_state {Idle};
  QString m_lastError;
  QString m_band, m_mode, m_call;
  bool m_reduced {false};
  QStringList m_subscribed;
  QSet<QString> m_infoCalls;
  QSet<QString> m_refusedCalls;
  QHash<unsigned, QStringList> m_pending;
  unsigned m_lastId {0};
  unsigned m_firstId {0};
  qint32 m_retryDelay;
  QTimer *m_retryTimer;
  QTimer *m_answerTimer;
  QTimer *m_keepAliveTimer;
  QElapsedTimer m_received;
  QElapsedTimer m_connectedSince;
};

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_PSK_REPORTER_H
#define KOVA_NETWORK_PSK_REPORTER_H

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTimer>

#include "core/service_addresses.h"
#include "network/hostresolver.h"
#include "network/messageclient.h"

class KOVADateTime;
class QHostInfo;

// The IPFIX records (RFC 7011) that report heard stations to PSK Reporter.
// A spot is a map with the keys "call", "grid", "freq" (hertz), "mode",
// "snr" (dB) and "time" (seconds since 1970 UTC), numbers as decimal text;
// a number that does not parse counts as 0.
namespace psk_report
{
  using Spot = QHash<QString, QString>;

  // The service's address, the default of the upload host setting.
  inline const char *const default_upload_host = service_addresses::psk_reporter_host;
  constexpr quint16 upload_port = 4739;
  // Bytes of one message before its final padding.
  constexpr int message_budget = 1198;

  // A variable-length field: one length byte, then the UTF-8. Texts of 255
  // bytes or more are cut at a character boundary to 254, so that every
  // reader of the one-byte form can read them.
  QByteArray text_field(const QString &);
  // One spot record of template 0x50E3, as bytes and as hex text.
  QByteArray spot_bytes(const Spot &);
  QString spot_record(const Spot &);
}

// Reports decoded stations to PSK Reporter: spots wait in a queue and go
// out every five minutes (and when the caller asks) as IPFIX messages of at
// most 1,200 bytes, sent from the message client's socket to the upload
// host, whose address the client must never use as its own server. Spots
// wait while the host's address is unknown, the lookup being retried with
// growing pauses; the queue is bounded and a spot dropped from it is logged.
// GUI thread only.
class PSK_Reporter : public QObject
{
  Q_OBJECT

public:
  // At most this many spots wait; beyond it the oldest are dropped.
  static constexpr int queue_limit = 20000;

  PSK_Reporter(MessageClient *, const KOVADateTime *clock, QObject *parent = nullptr);
  // `host` comes from the settings (default psk_report::default_upload_host).
  PSK_Reporter(MessageClient *, const KOVADateTime *clock, const QString &host, quint16 port,
               QObject *parent, HostResolver resolver);
  // Sends what is still queued when it can, and logs what it cannot.
  ~PSK_Reporter() override;

  void setLocalStation(const QString &call, const QString &locator, const QString &antenna,
                       const QString &program);
  void addRemoteStation(const QString &call, const QString &grid, const QString &freq,
                        const QString &mode, const QString &snr, const QString &time);

  int queuedSpots() const { return m_spots.size(); }
  QHostAddress serviceAddress() const { return m_serviceAddress; }

public slots:
  void sendReport();

private:
  void lookUp();
  void dnsLookupResult(const QHostInfo &);
  QByteArray receiverDataSet() const;
  QByteArray nextMessage();

  // The window may destroy the client first.
  QPointer<MessageClient> m_client;
  const KOVADateTime *m_clock;
  QString m_host;
  quint16 m_port;
  HostResolver m_resolver;
  quint32 m_observationDomain;
  QString m_call;
  QString m_locator;
  QString m_antenna;
  QString m_program;
  QHostAddress m_serviceAddress;
  QQueue<psk_report::Spot> m_spots;
  int m_dropped {0};
  QTimer m_reportTimer;
  qint32 m_sequence {0};
  bool m_lookupRunning {false};
  bool m_reportWaiting {false};
  qint64 m_nextLookupMs {0};
  qint64 m_lookupPauseMs;
};

#endif

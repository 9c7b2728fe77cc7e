// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_MESSAGECLIENT_H
#define KOVA_NETWORK_MESSAGECLIENT_H

#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTime>

#include "core/radio.h"
#include "network/hostresolver.h"

// The program's end of the companion protocol. Sends status, decodes and
// logged QSOs to the one configured server, a heartbeat every 15 s, drops a
// datagram that repeats the previous one, and holds datagrams back (a
// bounded queue) until the server's name is resolved. Turns the requests a
// companion sends into signals, but only the requests that come from the
// resolved server's address and port; when that server is on this machine the
// socket listens on loopback only. Problems a user can act on (lookup,
// socket) come out of `error`; malformed datagrams are only logged, since
// any host can send them. GUI thread only.
class MessageClient : public QObject
{
  Q_OBJECT

public:
  using port_type = quint16;
  using Frequency = Radio::Frequency;

  // Datagrams held back while the server's name is unresolved; the oldest
  // go first when a lookup never answers.
  static constexpr int pending_limit = 1000;

  MessageClient(const QString &id, const QString &version, const QString &server,
                port_type server_port, QObject *parent = nullptr);
  MessageClient(const QString &id, const QString &version, const QString &server,
                port_type server_port, QObject *parent, HostResolver resolver);
  ~MessageClient() override;

  QHostAddress server_address() const;
  port_type server_port() const;
  // The address the socket listens on (null before it is bound).
  QHostAddress local_address() const;
  port_type local_port() const;

public slots:
  void set_server(const QString &server = QString {});
  void set_server_port(port_type server_port = 0u);

  void status_update(Frequency, const QString &mode, const QString &dx_call, const QString &report,
                     const QString &tx_mode, bool tx_enabled, bool transmitting, bool decoding,
                     qint32 rx_df, qint32 tx_df, const QString &de_call, const QString &de_grid,
                     const QString &dx_grid, bool watchdog_timeout, const QString &sub_mode,
                     bool fast_mode, bool tx_first, bool force = false);
  void decode(bool is_new, const QTime &time, qint32 snr, float delta_time, quint32 delta_frequency,
              const QString &mode, const QString &message, bool low_confidence, bool off_air);
  void WSPR_decode(bool is_new, const QTime &time, qint32 snr, float delta_time, Frequency,
                   qint32 drift, const QString &callsign, const QString &grid, qint32 power,
                   bool off_air);
  void clear_decodes();
  void qso_logged(const QDateTime &time_off, const QString &dx_call, const QString &dx_grid,
                  Frequency dial_frequency, const QString &mode, const QString &report_sent,
                  const QString &report_received, const QString &tx_power, const QString &comments,
                  const QString &name, const QDateTime &time_on, const QString &operator_call,
                  const QString &my_call, const QString &my_grid, const QString &exchange_sent,
                  const QString &exchange_rcvd, const QString &propmode, const QString &satellite,
                  const QString &satmode, const QString &freq_rx);
  void logged_ADIF(const QByteArray &ADIF_record);

  // Unframed bytes from the client's socket (PSK Reporter's datagrams);
  // no queue, no repeat test.
  void send_raw_datagram(const QByteArray &, const QHostAddress &dest_address, port_type dest_port);
  // An address that must never become the server (PSK Reporter's).
  void add_blocked_destination(const QHostAddress &);

signals:
  void reply(QTime, qint32 snr, float delta_time, quint32 delta_frequency, const QString &mode,
             const QString &message_text, bool low_confidence, quint8 modifiers);
  void replay();
  void halt_tx(bool enableTx_only);
  void free_text(const QString &, bool send);
  void set_tx_deltafreq(quint32 tx_delta_frequency);
  void trigger_CQ(const QString &direction, bool tx_period_given, bool tx_period, bool send);
  void error(const QString &) const;

private:
  class impl;
  std::unique_ptr<impl> m_impl;
};

#endif

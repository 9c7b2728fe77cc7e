// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_MESSAGECODEC_H
#define KOVA_NETWORK_MESSAGECODEC_H

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include "core/radio.h"
#include "network/networkmessage.h"

// The bodies of the companion protocol as value records, their encoders and
// the reader of the requests a companion may send. Pure functions over
// bytes: the message client does the sockets, these do the bytes, so the
// fuzzer and the benchmark reach them without an event loop.
namespace udp_message
{
  struct Status
  {
    Radio::Frequency dial_frequency {0};
    QString mode;
    QString dx_call;
    QString report;
    QString tx_mode;
    bool tx_enabled {false};
    bool transmitting {false};
    bool decoding {false};
    qint32 rx_df {0};
    qint32 tx_df {0};
    QString de_call;
    QString de_grid;  // written in upper case
    QString dx_grid;
    bool watchdog_timeout {false};
    QString sub_mode;  // the program passes a null text
    bool fast_mode {false};
    bool tx_first {false};
  };

  struct Decode
  {
    bool is_new {true};
    QTime time;
    qint32 snr {0};
    float delta_time {0.f};
    quint32 delta_frequency {0};
    QString mode;
    QString message;
    bool low_confidence {false};
    bool off_air {false};
  };

  struct WSPRDecode
  {
    bool is_new {true};
    QTime time;
    qint32 snr {0};
    float delta_time {0.f};
    Radio::Frequency frequency {0};
    qint32 drift {0};
    QString callsign;
    QString grid;
    qint32 power {0};
    bool off_air {false};
  };

  struct QSOLogged
  {
    QDateTime time_off;
    QString dx_call;
    QString dx_grid;
    Radio::Frequency dial_frequency {0};
    QString mode;
    QString report_sent;
    QString report_received;
    QString tx_power;
    QString comments;
    QString name;
    QDateTime time_on;
    QString operator_call;
    QString my_call;
    QString my_grid;
    // Sent only up to the last one that is not empty.
    QString exchange_sent;
    QString exchange_rcvd;
    QString propmode;
    QString satellite;
    QString satmode;
    QString freq_rx;
  };

  // The fixed ADIF header that precedes a logged record in LoggedADIF.
  QByteArray adif_header();

  QByteArray heartbeat(const QString &id, quint32 schema, const QString &version);
  QByteArray status(const QString &id, quint32 schema, const Status &);
  QByteArray decode(const QString &id, quint32 schema, const Decode &);
  QByteArray wspr_decode(const QString &id, quint32 schema, const WSPRDecode &);
  QByteArray qso_logged(const QString &id, quint32 schema, const QSOLogged &);
  QByteArray logged_adif(const QString &id, quint32 schema, const QByteArray &adif_record);
  // Clear, Close: the header is the whole message.
  QByteArray header_only(NetworkMessage::Type, const QString &id, quint32 schema);

  // One received datagram, read as far as its header allows.
  struct Incoming
  {
    enum class Outcome
    {
      good,     // header sound; `request` holds the body if it is one
      dropped,  // header ended early: dropped without a word
      refused,  // header refused; `error` says why
      corrupt   // body unreadable; `error` says why
    };
    enum class Kind
    {
      none,  // a type the program does not act on
      reply,
      replay,
      halt_tx,
      free_text,
      set_tx_deltafreq,
      trigger_cq
    };

    Outcome outcome {Outcome::dropped};
    QString error;
    quint32 schema {0};
    NetworkMessage::Type type {NetworkMessage::Heartbeat};
    QString id;
    Kind kind {Kind::none};

    // Reply; a body that ends early keeps the defaults of what is missing.
    QTime time;
    qint32 snr {0};
    float delta_time {0.f};
    quint32 delta_frequency {0};
    QString mode;
    QString message_text;
    bool low_confidence {false};
    quint8 modifiers {0};
    // HaltTx
    bool enable_tx_only {false};
    // FreeText
    QString text;
    bool send {true};
    // SetTxDeltaFreq
    quint32 tx_delta_frequency {0};
    // TriggerCQ
    trigger_cq::Request trigger;
  };

  // Reads the header and, for the request types, the body. Never throws,
  // never reads outside the datagram, allocates at most about its size.
  Incoming read_incoming(const QByteArray &datagram);
}

#endif

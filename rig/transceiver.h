// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_RIG_TRANSCEIVER_H
#define KOVA_RIG_TRANSCEIVER_H

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "lib/dec_data.h"

class QDataStream;
class QDebug;
class KOVADateTime;

// The one interface through which the program reaches a radio.
//
// A rig object lives in the rig thread and is driven only through queued
// calls: start once, any number of set, finally stop. Every start and set
// carries a sequence number, and every update the rig emits carries the
// number of the latest command it accepted, so the owner can drop reports
// that belong to an older wish. The state record crosses threads by value.
class Transceiver : public QObject
{
  Q_OBJECT

public:
  // The program's own radio-mode vocabulary; every driver maps its protocol's
  // modes onto it. UNK in a wanted state leaves the radio's mode alone.
  enum MODE
  {
    UNK,
    CW,
    CW_R,
    USB,
    LSB,
    FSK,
    FSK_R,
    DIG_U,
    DIG_L,
    AM,
    FM,
    DIG_FM
  };
  Q_ENUM(MODE)

  // What the GUI wants of the radio, or what the radio reports. Fields 1-6 are
  // the classic rig state, 7-23 wishes only a driver with its own audio path
  // acts on, 24-27 measurements only the rig fills. The field order is part of
  // the contract: equality and the debug text follow it.
  struct TransceiverState
  {
    bool online {false};
    quint64 rx_frequency {0};  // Hz; 0 in a wanted state: no change
    quint64 tx_frequency {0};  // Hz; 0: simplex
    MODE mode {UNK};
    qint32 split {0};  // 0 unknown, 1 off, 2 on
    bool ptt {false};
    bool fast_mode {false};
    bool audio {false};
    bool tx_audio {false};
    bool tune {false};
    bool quick {false};
    double period {120.0};                        // s
    qint32 blocksize {kova::default_block_size};  // frames
    quint32 symbolslength {79};
    double framespersymbol {1920.0};
    double trfrequency {1500.0};  // Hz
    double tonespacing {-3.0};
    bool synchronize {true};
    double dbsnr {99.0};     // dB
    double trperiod {60.0};  // s
    double spread {0.0};
    qint32 nsym {79};
    double volume {0.0};
    qint32 level {0};   // dB relative to S9
    quint32 power {0};  // mW
    quint32 swr {0};    // SWR times 100, 0 unknown
    bool tuner {false};
  };

  explicit Transceiver(QObject *parent = nullptr)
    : QObject {parent}
  {}

  Q_SLOT virtual void set(Transceiver::TransceiverState const &, unsigned sequence_number) = 0;
  Q_SLOT virtual void start(unsigned sequence_number, KOVADateTime *kovatime) = 0;
  Q_SLOT virtual void stop() = 0;

  Q_SIGNAL void resolution(int);
  Q_SIGNAL void tciframeswritten(qint64);
  Q_SIGNAL void tci_mod_active(bool);
  Q_SIGNAL void update(Transceiver::TransceiverState const &, unsigned sequence_number) const;
  Q_SIGNAL void failure(QString const &reason) const;
  Q_SIGNAL void finished() const;
};

Q_DECLARE_METATYPE(Transceiver::TransceiverState)

// A NaN in any double field never compares equal, so such a state always
// counts as changed.
bool operator!=(Transceiver::TransceiverState const &, Transceiver::TransceiverState const &);
bool operator==(Transceiver::TransceiverState const &, Transceiver::TransceiverState const &);

QDebug operator<<(QDebug, Transceiver::TransceiverState const &);

QString enum_to_qstring(Transceiver::MODE);
QDataStream &operator<<(QDataStream &, Transceiver::MODE);
QDataStream &operator>>(QDataStream &, Transceiver::MODE &);

#endif

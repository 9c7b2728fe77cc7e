// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_NETWORK_RECEPTION_RECORDS_H
#define KOVA_NETWORK_RECEPTION_RECORDS_H

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// The two records the reception feed hands out: a reception report and a
// receiver's description of itself. The feed fills them (every field, with
// the ranges noted); the reception map's board (maps/) judges and files
// them. Times are seconds since 1970 UTC, frequencies hertz, reports dB.
namespace reception_spots
{
  struct Spot
  {
    QString band;  // as the feed writes it, "20m"; the 2,190 m band is "2200m"
    QString mode;
    QString senderCall;  // as received, any case
    QString receiverCall;
    QString receiverLocator;
    qint64 frequency {0};  // 0 to just under 10^15
    bool hasReport {false};
    qint32 report {0};  // -1000 to 1000 when hasReport, else 0
    qint64 time {0};    // 0 to just under 10^12
  };

  // The station's call travels beside the record, never inside it.
  struct Info
  {
    QString decoder;  // at most 200 characters
    QString antenna;  // at most 200 characters
  };
}

Q_DECLARE_METATYPE(reception_spots::Spot)
Q_DECLARE_METATYPE(reception_spots::Info)

#endif

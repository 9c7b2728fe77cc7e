// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAPS_RECEPTION_SPOTS_H
#define KOVA_MAPS_RECEPTION_SPOTS_H

#include <QString>
#include <QtGlobal>

#include "network/reception_records.h"

// What the reception map places: the merged result of the feed's reports,
// our own decodes and the receivers' information (Station), and the five
// numbers of its status texts (Counts). The station board fills both; the
// map view, its tooltips and the reception window read them. The feed's own
// records (Spot, Info) come from the network library.
namespace reception_spots
{
  struct Station
  {
    enum Kind
    {
      Reporter = 0,  // a receiver of the feed, placed by its own locator
      Heard = 1,     // a station we decoded, placed by its grid
      HearsUs = 2,   // a receiver that reported our transmission
    };

    Station() = default;
    Station(Station const &other) = default;
    Station(Station &&other) = default;
    Station &operator=(Station const &other) = default;
    Station &operator=(Station &&other) = default;

    QString call;  // upper case, unique within one list
    qint32 kind {Reporter};
    bool bothWays {false};  // only with HearsUs: we decoded it as well
    QString locator;
    double latitude {0};  // centre of the locator's square, degrees
    double longitude {0};
    // Meaningful only when hearsUs.
    bool hearsUs {false};
    qint64 hearsUsTime {0};
    bool hasReport {false};
    qint32 report {0};
    qint64 hearsUsFrequency {0};
    // Meaningful only when hasTx: the newer of the feed's and our own.
    bool hasTx {false};
    qint64 txFrequency {0};
    qint64 txTime {0};
    // Meaningful only when heardByUs.
    bool heardByUs {false};
    qint64 heardTime {0};
    qint32 heardSnr {0};
    qint64 heardFrequency {0};
    // Meaningful only when hasInfo.
    bool hasInfo {false};
    QString decoder;
    QString antenna;
  };

  struct Counts
  {
    qint32 heardBy {0};     // on the map and reported our signal
    qint32 hears {0};       // we decoded, own call excluded
    qint32 hearsOnMap {0};  // of those, standing on the map as decoded
    qint32 bothWays {0};
    qint32 reporting {0};  // receivers of the feed on the map
  };
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_STATIONLIST_H
#define KOVA_CORE_STATIONLIST_H

#include <QDataStream>
#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QModelIndexList>
#include <QSortFilterProxyModel>
#include <QString>

#include "core/radio.h"

class Bands;

// Station details per band: the offset between the dial frequency shown and
// the frequency the radio is set to (a transverter, say), and a free antenna
// description. Like FrequencyList_v2 an implementation model owning the rows
// in stored order behind a sort-and-filter proxy (which filters nothing);
// views sort on Qt::UserRole, the band column in frequency order. Accepts
// working frequencies dragged from FrequencyList_v2 to create band rows.
class StationList final : public QSortFilterProxyModel
{
  Q_OBJECT

public:
  using Frequency = Radio::Frequency;
  using FrequencyDelta = Radio::FrequencyDelta;

  struct Station
  {
    QString band_name;
    FrequencyDelta offset {0};
    QString antenna_description;

    bool operator==(const Station &rhs) const
    {
      return band_name == rhs.band_name && offset == rhs.offset &&
             antenna_description == rhs.antenna_description;
    }
    bool operator!=(const Station &rhs) const { return !(*this == rhs); }
  };
  using Stations = QList<Station>;

  enum Column
  {
    band_column,
    offset_column,
    description_column
  };

  explicit StationList(const Bands *, QObject *parent = nullptr);
  StationList(const Bands *, Stations, QObject *parent = nullptr);
  ~StationList() override;

  // Replaces the whole table (a model reset); returns the previous list.
  Stations station_list(Stations);
  const Stations &station_list() const;

  // The new row's proxy index, or an invalid index when an equal row exists.
  QModelIndex add(Station);
  bool remove(Station);
  bool removeDisjointRows(QModelIndexList);

  // The offset to add at this frequency: the first row of its band, else 0.
  FrequencyDelta offset(Frequency) const;

  // Drag data of antenna descriptions: a sequence of strings without a count.
  static const QString mime_type;

private:
  class impl;
  impl *m_;
};

// Stream form: band name (QString), offset (signed 64-bit), description.
QDataStream &operator<<(QDataStream &, const StationList::Station &);
QDataStream &operator>>(QDataStream &, StationList::Station &);
// Stops at the first bad station and keeps the ones before it.
QDataStream &operator>>(QDataStream &, StationList::Stations &);
QDebug operator<<(QDebug, const StationList::Station &);

Q_DECLARE_METATYPE(StationList::Station)
Q_DECLARE_METATYPE(StationList::Stations)

#endif

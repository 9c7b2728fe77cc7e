// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_FREQUENCYLIST_H
#define KOVA_CORE_FREQUENCYLIST_H

#include <QDataStream>
#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QModelIndexList>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>

#include "core/iaruregions.h"
#include "core/modes.h"
#include "core/radio.h"

class Bands;

// The working frequencies: per mode and IARU region the dial frequencies
// used on each band, with a mark on the preferred ones.
//
// Two layers: an implementation table model owns the rows in stored order;
// this sort-and-filter proxy in front of it shows the rows of one region and
// one mode and is what the rest of the program holds. Row numbers given out
// or taken in here are proxy rows unless a comment says otherwise. Views sort
// on Qt::UserRole.
class FrequencyList_v2 final : public QSortFilterProxyModel
{
  Q_OBJECT

public:
  using Frequency = Radio::Frequency;
  using Mode = Modes::Mode;
  using Region = IARURegions::Region;

  struct Item
  {
    Frequency frequency {0};
    Mode mode {Modes::ALL};
    Region region {IARURegions::ALL};
    bool preferred {false};

    // Adding, merging and removing treat items as the same row when these
    // three agree; the preferred mark is not compared.
    bool same_row(const Item &rhs) const
    {
      return frequency == rhs.frequency && mode == rhs.mode && region == rhs.region;
    }
    bool operator==(const Item &rhs) const { return same_row(rhs) && preferred == rhs.preferred; }
    bool operator!=(const Item &rhs) const { return !(*this == rhs); }
  };
  using FrequencyItems = QList<Item>;

  // Columns of the implementation model.
  enum Column
  {
    region_column,
    mode_column,
    frequency_column,
    frequency_mhz_column,
    mode_frequency_mhz_column
  };

  class const_iterator
  {
  public:
    const_iterator(const FrequencyList_v2 *parent, int row)
      : m_parent {parent}
      , m_row {row}
    {}
    const Item &operator*() const;
    const Item *operator->() const;
    bool operator==(const const_iterator &rhs) const
    {
      return m_parent == rhs.m_parent && m_row == rhs.m_row;
    }
    bool operator!=(const const_iterator &rhs) const { return !(*this == rhs); }
    const_iterator &operator++()
    {
      ++m_row;
      return *this;
    }

  private:
    const FrequencyList_v2 *m_parent;
    int m_row;
  };

  explicit FrequencyList_v2(const Bands *, QObject *parent = nullptr);
  ~FrequencyList_v2() override;

  // Replaces the whole list (a model reset); returns the previous one.
  FrequencyItems frequency_list(FrequencyItems);
  // The whole stored list, unfiltered, in stored order.
  const FrequencyItems &frequency_list() const;
  // Copies of the items behind the given proxy indexes, in the given order.
  FrequencyItems frequency_list(const QModelIndexList &) const;
  void frequency_list_merge(const FrequencyItems &);

  // The new row's proxy index, or an invalid index when the row exists.
  QModelIndex add(Item);
  bool remove(Item);
  bool set_default(const QModelIndexList &, bool preferred);
  bool removeDisjointRows(QModelIndexList);

  int best_working_frequency(Frequency) const;
  int best_working_frequency(const QString &band) const;
  const_iterator find(Frequency) const;
  const_iterator begin() const;
  const_iterator end() const;
  QSet<QString> filtered_bands() const;
  QSet<QString> all_bands(Region = IARURegions::ALL, Mode = Modes::ALL) const;

  // Operations on a bare list, for reading the settings.
  static FrequencyItems default_rows(Mode);
  static bool seed_rows(FrequencyItems &, Mode);
  static bool restore_rows(FrequencyItems &, Mode);

  Q_SLOT void reset_to_defaults();
  Q_SLOT void filter(IARURegions::Region, Modes::Mode);

  // Type of the drag data: a sequence of Item records without a count.
  static const QString mime_type;

protected:
  bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;

private:
  class impl;
  impl *m_;
};

// Stream form: frequency (64-bit), mode and region by enumerator name,
// preferred flag (one byte). 14,074,000 Hz FT8 ALL preferred is 25 bytes.
QDataStream &operator<<(QDataStream &, const FrequencyList_v2::Item &);
QDataStream &operator>>(QDataStream &, FrequencyList_v2::Item &);
// Lists arrive from the settings file, .qrg files and other programs: the
// reader stops at the first bad item, keeps the good ones before it and
// leaves the stream status set so the caller can tell.
QDataStream &operator>>(QDataStream &, FrequencyList_v2::FrequencyItems &);
QDebug operator<<(QDebug, const FrequencyList_v2::Item &);

// The older working-frequency record, still readable from old settings.
class FrequencyList final
{
public:
  struct Item
  {
    Radio::Frequency frequency {0};
    Modes::Mode mode {Modes::ALL};

    bool operator==(const Item &rhs) const
    {
      return frequency == rhs.frequency && mode == rhs.mode;
    }
  };
  using FrequencyItems = QList<Item>;
};

QDataStream &operator<<(QDataStream &, const FrequencyList::Item &);
QDataStream &operator>>(QDataStream &, FrequencyList::Item &);
QDataStream &operator>>(QDataStream &, FrequencyList::FrequencyItems &);

Q_DECLARE_METATYPE(FrequencyList_v2::Item)
Q_DECLARE_METATYPE(FrequencyList_v2::FrequencyItems)
Q_DECLARE_METATYPE(FrequencyList::Item)
Q_DECLARE_METATYPE(FrequencyList::FrequencyItems)

#endif

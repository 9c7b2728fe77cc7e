// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_BANDS_H
#define KOVA_CORE_BANDS_H

#include <QAbstractTableModel>
#include <QString>

#include "core/radio.h"

// The ADIF band table (31 bands, "2190m" to "1mm") with both edges inside the
// band, as a read-only model: column 0 name, 1 lower edge, 2 upper edge (Hz).
// It also answers, for the whole program, which band holds a frequency.
class Bands final : public QAbstractTableModel
{
  Q_OBJECT

public:
  using Frequency = Radio::Frequency;

  // Walks the band names in table order (the WSPR band-hopping dialog).
  class const_iterator
  {
  public:
    explicit const_iterator(int row)
      : m_row {row}
    {}
    QString operator*() const;
    const_iterator &operator++()
    {
      ++m_row;
      return *this;
    }
    bool operator!=(const const_iterator &rhs) const { return m_row != rhs.m_row; }

  private:
    int m_row;
  };

  explicit Bands(QObject *parent = nullptr);
  ~Bands() override;

  // Name of the band holding the frequency; a null text when none does.
  // Callers that show a band write oob() themselves for that case.
  QString find(Frequency) const;
  // Row of the band with exactly this name, -1 when there is none.
  int find(const QString &) const;
  static const QString &oob();

  const_iterator begin() const;
  const_iterator end() const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &) const override;
};

#endif

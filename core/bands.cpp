// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bands.h"

#include <QObject>

namespace
{
  // The band name and its lower and upper edges in Hz, both inside the band.
  struct ADIFBand
  {
    const char *name;
    Radio::Frequency lower;
    Radio::Frequency upper;
  };

  // Rows rise in frequency, and find() returns the first row that holds a frequency. The model
  // rows and const_iterator follow this same order.
  constexpr ADIFBand ADIF_bands[] = {
      {"2190m", 136000ull, 137000ull},
      {"630m", 472000ull, 479000ull},
      {"560m", 501000ull, 504000ull},
      {"160m", 1800000ull, 2000000ull},
      {"80m", 3500000ull, 4000000ull},
      {"60m", 5102000ull, 5406500ull},
      {"40m", 7000000ull, 7300000ull},
      {"30m", 10000000ull, 10150000ull},
      {"20m", 14000000ull, 14350000ull},
      {"17m", 18068000ull, 18168000ull},
      {"15m", 21000000ull, 21450000ull},
      {"12m", 24890000ull, 24990000ull},
      {"10m", 28000000ull, 29700000ull},
      {"8m", 40000000ull, 41000000ull},
      {"6m", 50000000ull, 54000000ull},
      {"4m", 70000000ull, 71000000ull},
      {"2m", 144000000ull, 148000000ull},
      {"1.25m", 222000000ull, 225000000ull},
      {"70cm", 420000000ull, 450000000ull},
      {"33cm", 902000000ull, 928000000ull},
      {"23cm", 1240000000ull, 1300000000ull},
      {"13cm", 2300000000ull, 2450000000ull},
      {"9cm", 3300000000ull, 3500000000ull},
      {"6cm", 5650000000ull, 5925000000ull},
      {"3cm", 10000000000ull, 10500000000ull},
      {"1.25cm", 24000000000ull, 24250000000ull},
      {"6mm", 47000000000ull, 47200000000ull},
      {"4mm", 75500000000ull, 81000000000ull},
      {"2.5mm", 119980000000ull, 120020000000ull},
      {"2mm", 142000000000ull, 149000000000ull},
      {"1mm", 241000000000ull, 250000000000ull},
  };
  // The static_assert keeps this count in step with the 31 bands named in the header.
  constexpr int band_count = sizeof ADIF_bands / sizeof ADIF_bands[0];
  static_assert(band_count == 31, "the ADIF band table has 31 rows");

  // Translated while static data is set up, before any translator exists,
  // so in practice the source text.
  const QString oob_name = QObject::tr("OOB");

  // Guards the table lookup against indexes whose row or column lie outside it.
  bool valid_cell(const QModelIndex &index)
  {
    return index.isValid() && index.row() >= 0 && index.row() < band_count && index.column() >= 0 &&
           index.column() < 3;
  }
}

// Rows outside the table yield a null string, so dereferencing end() does not read past the table.
QString Bands::const_iterator::operator*() const
{
  return m_row >= 0 && m_row < band_count ? QString::fromLatin1(ADIF_bands[m_row].name)
                                          : QString {};
}

Bands::Bands(QObject *parent)
  : QAbstractTableModel {parent}
{}

Bands::~Bands() = default;

// Both edges count as inside. For 14350000 Hz, f - lower is 350000, which is below 350001, so the
// answer is "20m". One hertz higher matches no band and gives a null string.
QString Bands::find(Frequency f) const
{
  for (const auto &band : ADIF_bands)
    // Unsigned difference: a frequency below the lower edge wraps to a huge
    // value and never matches.
    if (f - band.lower < band.upper - band.lower + 1)
      return QString::fromLatin1(band.name);
  return {};
}

// The match is exact and case-sensitive, so "20M" gives -1.
int Bands::find(const QString &name) const
{
  for (int row = 0; row < band_count; ++row)
    if (name == QLatin1String {ADIF_bands[row].name})
      return row;
  return -1;
}

const QString &Bands::oob()
{
  return oob_name;
}

Bands::const_iterator Bands::begin() const
{
  return const_iterator {0};
}

Bands::const_iterator Bands::end() const
{
  return const_iterator {band_count};
}

// A flat table: any valid parent has no children.
int Bands::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : band_count;
}

int Bands::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : 3;
}

QVariant Bands::data(const QModelIndex &index, int role) const
{
  if (!index.isValid())
    // The live frequency validator builds its expression from this marker.
    return role == Qt::DisplayRole ? QVariant {oob_name} : QVariant {};
  if (!valid_cell(index))
    return {};
  const auto &band = ADIF_bands[index.row()];
  const int column = index.column();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
  case Qt::AccessibleTextRole:
    switch (column) {
    case 0:
      return QString::fromLatin1(band.name);
    case 1:
      return QVariant::fromValue(band.lower);
    default:
      return QVariant::fromValue(band.upper);
    }
  // Column 1 also sorts by the lower edge; only column 2 uses the upper one.
  case Qt::UserRole:
    // Column 0 sorts by the lower edge so that bands come in frequency order.
    return QVariant::fromValue(column == 2 ? band.upper : band.lower);
  case Qt::ToolTipRole:
  case Qt::AccessibleDescriptionRole:
    switch (column) {
    case 0:
      return tr("Band name");
    case 1:
      return tr("Lower frequency limit");
    default:
      return tr("Upper frequency limit");
    }
  case Qt::TextAlignmentRole:
    return static_cast<int>(column == 0 ? Qt::AlignHCenter | Qt::AlignVCenter
                                        : Qt::AlignRight | Qt::AlignVCenter);
  default:
    return {};
  }
}

// Only horizontal display headers are named here; the others fall back to the base class.
QVariant Bands::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
    switch (section) {
    case 0:
      return tr("Band");
    case 1:
      return tr("Lower Limit");
    case 2:
      return tr("Upper Limit");
    default:
      return {};
    }
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

// Every index, including the root, takes drops. No edit flag is added, so the cells stay
// read-only.
Qt::ItemFlags Bands::flags(const QModelIndex &index) const
{
  return QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
}

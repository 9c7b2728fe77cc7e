// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stationlist.h"

#include <algorithm>

#include <QCoreApplication>
#include <QMimeData>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/proxyrows.h"
#include "core/rowlistmodel.h"
#include "core/streamlist.h"

// Format tag of antenna-description drag data: mimeData writes it, and dropMimeData reads it only
// for drops onto a description cell.
const QString StationList::mime_type {QStringLiteral("application/tarn.antenna-descriptions")};

namespace
{
  // Translates under the "StationList" context, so every string the implementation shows is looked
  // up under one context name.
  QString tr_(const char *text)
  {
    return QCoreApplication::translate("StationList", text);
  }

  // One column for each value of StationList::Column: band, offset, description.
  constexpr int column_count = 3;

  // Descriptions dropped from elsewhere: longer than any antenna needs is
  // cut, and control characters (line breaks among them) become blanks.
  constexpr int max_dropped_description = 256;

  // Example: "Yagi\nat 10 m" comes back as "Yagi at 10 m". Text longer than
  // max_dropped_description UTF-16 units is cut before the control characters are replaced.
  QString one_line(QString text)
  {
    text.truncate(max_dropped_description);
    for (auto &c : text)
      if (c.category() == QChar::Other_Control)
        c = QLatin1Char(' ');
    return text;
  }
}

// The row store behind the proxy. m_bands is used only to look up band names and frequencies; the
// implementation neither creates nor deletes it.
class StationList::impl final : public RowListModel<Station>
{
public:
  impl(const Bands *bands, Stations stations, QObject *parent)
    : RowListModel {column_count, std::move(stations), parent}
    , m_bands {bands}
  {}

  // Refuses only a row equal in all three fields and returns an invalid index for it. Two rows of
  // one band with different offsets or descriptions may both be stored; offset() then uses the
  // first in stored order.
  QModelIndex add(const Station &station)
  {
    if (rows().contains(station))
      return {};
    return append_row(station);
  }

  // The band table's own spelling of a band name, null when it has none.
  QString band_table_name(const QString &name) const
  {
    // Stores the band table's display text, so an edited band name matches the names that
    // Bands::find(Frequency) returns and that offset() compares against.
    const int row = m_bands->find(name);
    return row < 0 ? QString {} : m_bands->data(m_bands->index(row, 0), Qt::DisplayRole).toString();
  }

  // The band row's Qt::UserRole value, which the proxy sorts on (setSortRole in the constructor).
  // A name not in the band table gives an invalid QVariant.
  QVariant band_sort_value(const QString &name) const
  {
    const int row = m_bands->find(name);
    return row < 0 ? QVariant {} : m_bands->data(m_bands->index(row, 0), Qt::UserRole);
  }

  // Drops are enabled on every index, the invalid one included, so a drop onto empty space still
  // reaches dropMimeData. Only held cells are editable, and only description cells can be dragged.
  Qt::ItemFlags flags(const QModelIndex &index) const override
  {
    auto result = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
    if (holds(index)) {
      result |= Qt::ItemIsEditable;
      if (index.column() == description_column)
        result |= Qt::ItemIsDragEnabled;
    }
    return result;
  }

  QVariant data(const QModelIndex &index, int role) const override
  {
    if (!holds(index))
      return {};
    const auto &station = rows().at(index.row());
    switch (index.column()) {
    case band_column:
      switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
        return station.band_name;
      case Qt::UserRole:
        return band_sort_value(station.band_name);
      case Qt::ToolTipRole:
      case Qt::AccessibleDescriptionRole:
        return tr_("Band name");
      case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignHCenter | Qt::AlignVCenter);
      }
      break;
    case offset_column:
      switch (role) {
      case Qt::DisplayRole:
        // Display shows the offset through the default locale with " MHz" appended. Edit,
        // accessible and sort roles give the raw delta.
        return Radio::pretty_frequency_MHz_string(station.offset, QLocale {}) +
               QStringLiteral(" MHz");
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
      case Qt::UserRole:
        return QVariant::fromValue(station.offset);
      case Qt::ToolTipRole:
      case Qt::AccessibleDescriptionRole:
        return tr_("Frequency offset");
      case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
      }
      break;
    case description_column:
      switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
      case Qt::UserRole:
        return station.antenna_description;
      case Qt::ToolTipRole:
      case Qt::AccessibleDescriptionRole:
        return tr_("Antenna description");
      case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
      }
      break;
    }
    return {};
  }

  // Accepts Qt::EditRole only. Each accepted edit emits dataChanged for the one cell, since row()
  // gives direct access and announces nothing itself.
  bool setData(const QModelIndex &model_index, const QVariant &value, int role) override
  {
    if (role != Qt::EditRole || !holds(model_index))
      return false;
    auto &station = row(model_index.row());
    switch (model_index.column()) {
    case band_column: {
      // A name missing from the band table gives a null string, and the edit is refused with the
      // stored name unchanged.
      const auto name = band_table_name(value.toString());
      if (name.isNull())
        return false;
      station.band_name = name;
      Q_EMIT dataChanged(model_index, model_index, {Qt::EditRole});
      return true;
    }
    case offset_column: {
      // A value that is no number is refused rather than stored as 0 Hz.
      bool ok = false;
      const FrequencyDelta offset = value.toLongLong(&ok);
      // Re-entering the current offset returns false and emits no dataChanged. A description, by
      // contrast, is stored and announced even when unchanged.
      if (!ok || offset == station.offset)
        return false;
      station.offset = offset;
      Q_EMIT dataChanged(model_index, model_index, {Qt::EditRole});
      return true;
    }
    case description_column:
      station.antenna_description = value.toString();
      Q_EMIT dataChanged(model_index, model_index, {Qt::EditRole});
      return true;
    default:
      return false;
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override
  {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
      switch (section) {
      case band_column:
        return tr_("Band");
      case offset_column:
        return tr_("Offset");
      case description_column:
        return tr_("Antenna Description");
      default:
        return {};
      }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
  }

  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }

  // Lists both formats this model reads: its own description drags and working frequencies from
  // FrequencyList_v2.
  QStringList mimeTypes() const override { return {mime_type, FrequencyList_v2::mime_type}; }

  // Writes the display text of each valid index, in the order given, with no count in front.
  // dropMimeData reads this form back until the stream ends.
  QMimeData *mimeData(const QModelIndexList &indexes) const override
  {
    QByteArray encoded;
    QDataStream stream {&encoded, QIODevice::WriteOnly};
    for (const auto &index : indexes)
      if (index.isValid())
        stream << data(index, Qt::DisplayRole).toString();
    auto *mime = new QMimeData;
    mime->setData(mime_type, encoded);
    return mime;
  }

  // The row and column arguments are ignored; only the parent cell decides where descriptions go.
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                    const QModelIndex &parent) override
  {
    if (action == Qt::IgnoreAction)
      return true;
    if (!data)
      return false;
    if (parent.isValid() && parent.column() == description_column && data->hasFormat(mime_type)) {
      // Another program may offer anything: read no more texts than there
      // are rows below the drop, each one line of bounded length.
      auto encoded = data->data(mime_type);
      QDataStream stream {&encoded, QIODevice::ReadOnly};
      // Texts go to successive rows in stored order, which can differ from the sorted view's
      // order. Example: three texts dropped on row 4 of six rows fill rows 4 and 5, and the third
      // is never read.
      for (int at = parent.row(); at < rows().size() && !stream.atEnd(); ++at) {
        QString description;
        stream >> description;
        if (stream.status() != QDataStream::Ok)
          break;
        // Goes through setData, so every changed cell emits dataChanged.
        setData(index(at, description_column), one_line(description), Qt::EditRole);
      }
      return true;
    }
    if (data->hasFormat(FrequencyList_v2::mime_type)) {
      auto encoded = data->data(FrequencyList_v2::mime_type);
      QDataStream stream {&encoded, QIODevice::ReadOnly};
      // Each band gets at most one new row, with offset 0 and an empty description. A band that
      // already has a row, including one added earlier in the same drop, is skipped. The drop
      // reports success even when nothing was added.
      for (const auto &item : stream_list::read_to_end<FrequencyList_v2::Item>(stream)) {
        // A frequency outside every band has no band to give a row to.
        const auto band = m_bands->find(item.frequency);
        if (band.isEmpty())
          continue;
        const bool present = std::any_of(rows().cbegin(), rows().cend(),
                                         [&band](const Station &s) { return s.band_name == band; });
        if (!present)
          add(Station {band, 0, QString {}});
      }
      return true;
    }
    return false;
  }

  const Bands *m_bands;
};

StationList::StationList(const Bands *bands, QObject *parent)
  : StationList {bands, {}, parent}
{}

// The implementation is parented to the given parent rather than to this proxy; the destructor
// deletes it explicitly.
StationList::StationList(const Bands *bands, Stations stations, QObject *parent)
  : QSortFilterProxyModel {parent}
  , m_ {new impl {bands, std::move(stations), parent}}
{
  setSourceModel(m_);
  // Sorting uses Qt::UserRole, so the band column follows the band table's own order instead of
  // alphabetical order.
  setSortRole(Qt::UserRole);
}

StationList::~StationList()
{
  // The implementation shares our parent, so detach before deleting it.
  setSourceModel(nullptr);
  // Deleted only after detaching from it in the line above.
  delete m_;
}

auto StationList::station_list(Stations stations) -> Stations
{
  // A model reset: views rebuild from the new rows. The previous list comes back by value.
  return m_->replace_rows(std::move(stations));
}

auto StationList::station_list() const -> const Stations &
{
  return m_->rows();
}

QModelIndex StationList::add(Station station)
{
  const auto source = m_->add(station);
  // Maps the new source row to its place in the proxy. A refused duplicate yields an invalid
  // index.
  return source.isValid() ? mapFromSource(source) : QModelIndex {};
}

bool StationList::remove(Station station)
{
  // Removes only the first row equal in all three fields. False when there is none.
  const int row = m_->rows().indexOf(station);
  return row >= 0 && m_->removeRows(row, 1);
}

bool StationList::removeDisjointRows(QModelIndexList rows)
{
  return remove_disjoint_source_rows(*this, rows);
}

auto StationList::offset(Frequency f) const -> FrequencyDelta
{
  // An empty band name means the frequency lies in no band.
  const auto band = m_->m_bands->find(f);
  if (band.isEmpty())
    return 0;
  // Stored order decides which row wins when a band has several.
  for (const auto &station : m_->rows())
    if (station.band_name == band)
      return station.offset;
  return 0;
}

QDataStream &operator<<(QDataStream &stream, const StationList::Station &station)
{
  return stream << station.band_name << station.offset << station.antenna_description;
}

QDataStream &operator>>(QDataStream &stream, StationList::Station &station)
{
  // Reads into a temporary, so a failed read leaves the target station unchanged.
  StationList::Station read;
  stream >> read.band_name >> read.offset >> read.antenna_description;
  if (stream.status() == QDataStream::Ok)
    station = read;
  return stream;
}

QDataStream &operator>>(QDataStream &stream, StationList::Stations &list)
{
  // Count-prefixed list: stops at the first bad station, keeps the ones before it, and leaves the
  // stream status set.
  return stream_list::read(stream, list);
}

QDebug operator<<(QDebug debug, const StationList::Station &station)
{
  // Restores the debug stream's spacing and quoting once this operator returns.
  QDebugStateSaver saver {debug};
  debug.nospace().noquote() << "Station(" << station.band_name << ", " << station.offset << ", "
                            << station.antenna_description << ')';
  return debug;
}

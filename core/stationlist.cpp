#include "core/stationlist.h"

#include <algorithm>

#include <QCoreApplication>
#include <QMimeData>

#include "core/bands.h"
#include "core/frequencylist.h"
#include "core/proxyrows.h"
#include "core/streamlist.h"

const QString StationList::mime_type {QStringLiteral("application/tarn.antenna-descriptions")};

namespace
{
  QString tr_(const char *text)
  {
    return QCoreApplication::translate("StationList", text);
  }

  constexpr int column_count = 3;
}

class StationList::impl final : public QAbstractTableModel
{
public:
  impl(const Bands *bands, Stations stations, QObject *parent)
    : QAbstractTableModel {parent}
    , bands_ {bands}
    , stations_ {std::move(stations)}
  {}

  Stations station_list(Stations stations)
  {
    beginResetModel();
    std::swap(stations_, stations);
    endResetModel();
    return stations;
  }

  QModelIndex add(const Station &station)
  {
    if (stations_.contains(station))
      return {};
    const int row = stations_.size();
    beginInsertRows({}, row, row);
    stations_.append(station);
    endInsertRows();
    return index(row, 0);
  }

  // The band table's own spelling of a band name, null when it has none.
  QString band_table_name(const QString &name) const
  {
    const int row = bands_->find(name);
    return row < 0 ? QString {} : bands_->data(bands_->index(row, 0), Qt::DisplayRole).toString();
  }

  QVariant band_sort_value(const QString &name) const
  {
    const int row = bands_->find(name);
    return row < 0 ? QVariant {} : bands_->data(bands_->index(row, 0), Qt::UserRole);
  }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override
  {
    return parent.isValid() ? 0 : stations_.size();
  }

  int columnCount(const QModelIndex &parent = QModelIndex()) const override
  {
    return parent.isValid() ? 0 : column_count;
  }

  Qt::ItemFlags flags(const QModelIndex &index) const override
  {
    auto result = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
    if (index.isValid() && index.row() < stations_.size() && index.column() < column_count) {
      result |= Qt::ItemIsEditable;
      if (index.column() == description_column)
        result |= Qt::ItemIsDragEnabled;
    }
    return result;
  }

  QVariant data(const QModelIndex &index, int role) const override
  {
    if (!index.isValid() || index.row() >= stations_.size() || index.column() >= column_count)
      return {};
    const auto &station = stations_.at(index.row());
    switch (index.column()) {
    case band_column:
      switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
        return station.band_name_;
      case Qt::UserRole:
        return band_sort_value(station.band_name_);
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
        return Radio::pretty_frequency_MHz_string(station.offset_, QLocale {}) +
               QStringLiteral(" MHz");
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
      case Qt::UserRole:
        return QVariant::fromValue(station.offset_);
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
        return station.antenna_description_;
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

  bool setData(const QModelIndex &model_index, const QVariant &value, int role) override
  {
    if (role != Qt::EditRole || !model_index.isValid() || model_index.row() >= stations_.size())
      return false;
    auto &station = stations_[model_index.row()];
    switch (model_index.column()) {
    case band_column: {
      const auto name = band_table_name(value.toString());
      if (name.isNull())
        return false;
      station.band_name_ = name;
      Q_EMIT dataChanged(model_index, model_index, {Qt::EditRole});
      return true;
    }
    case offset_column: {
      // A value that is no number is refused rather than stored as 0 Hz.
      bool ok = false;
      const FrequencyDelta offset = value.toLongLong(&ok);
      if (!ok || offset == station.offset_)
        return false;
      station.offset_ = offset;
      Q_EMIT dataChanged(model_index, model_index, {Qt::EditRole});
      return true;
    }
    case description_column:
      station.antenna_description_ = value.toString();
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

  QStringList mimeTypes() const override { return {mime_type, FrequencyList_v2::mime_type}; }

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

  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                    const QModelIndex &parent) override
  {
    if (action == Qt::IgnoreAction)
      return true;
    if (!data)
      return false;
    if (parent.isValid() && parent.column() == description_column && data->hasFormat(mime_type)) {
      auto encoded = data->data(mime_type);
      QDataStream stream {&encoded, QIODevice::ReadOnly};
      int row = parent.row();
      for (const auto &description : stream_list::read_to_end<QString>(stream)) {
        if (row < stations_.size())
          setData(index(row, description_column), description, Qt::EditRole);
        ++row;
      }
      return true;
    }
    if (data->hasFormat(FrequencyList_v2::mime_type)) {
      auto encoded = data->data(FrequencyList_v2::mime_type);
      QDataStream stream {&encoded, QIODevice::ReadOnly};
      for (const auto &item : stream_list::read_to_end<FrequencyList_v2::Item>(stream)) {
        // A frequency outside every band gives a row with an empty band
        // name, which the operator then sets from the band column.
        const auto band = bands_->find(item.frequency_);
        const bool present =
            std::any_of(stations_.cbegin(), stations_.cend(),
                        [&band](const Station &s) { return s.band_name_ == band; });
        if (!present)
          add(Station {band, 0, QString {}});
      }
      return true;
    }
    return false;
  }

  bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
  {
    if (count < 1 || parent.isValid() || row < 0 || row > stations_.size())
      return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
      stations_.insert(row, Station {});
    endInsertRows();
    return true;
  }

  // Checks the whole range before announcing anything, so views never hear
  // of a removal that does not happen.
  bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
  {
    if (count < 1 || parent.isValid() || row < 0 || row + count > stations_.size())
      return false;
    beginRemoveRows(parent, row, row + count - 1);
    stations_.erase(stations_.begin() + row, stations_.begin() + row + count);
    endRemoveRows();
    return true;
  }

  const Bands *bands_;
  Stations stations_;
};

StationList::StationList(const Bands *bands, QObject *parent)
  : StationList {bands, {}, parent}
{}

StationList::StationList(const Bands *bands, Stations stations, QObject *parent)
  : QSortFilterProxyModel {parent}
  , m_ {new impl {bands, std::move(stations), parent}}
{
  setSourceModel(m_);
  setSortRole(Qt::UserRole);
}

StationList::~StationList()
{
  // The implementation shares our parent, so detach before deleting it.
  setSourceModel(nullptr);
  delete m_;
}

auto StationList::station_list(Stations stations) -> Stations
{
  return m_->station_list(std::move(stations));
}

auto StationList::station_list() const -> const Stations &
{
  return m_->stations_;
}

QModelIndex StationList::add(Station station)
{
  const auto source = m_->add(station);
  return source.isValid() ? mapFromSource(source) : QModelIndex {};
}

bool StationList::remove(Station station)
{
  const int row = m_->stations_.indexOf(station);
  return row >= 0 && m_->removeRows(row, 1);
}

bool StationList::removeDisjointRows(QModelIndexList rows)
{
  return remove_disjoint_source_rows(*this, rows);
}

auto StationList::offset(Frequency f) const -> FrequencyDelta
{
  const auto band = m_->bands_->find(f);
  if (band.isEmpty())
    return 0;
  for (const auto &station : m_->stations_)
    if (station.band_name_ == band)
      return station.offset_;
  return 0;
}

QDataStream &operator<<(QDataStream &stream, const StationList::Station &station)
{
  return stream << station.band_name_ << station.offset_ << station.antenna_description_;
}

QDataStream &operator>>(QDataStream &stream, StationList::Station &station)
{
  StationList::Station read;
  stream >> read.band_name_ >> read.offset_ >> read.antenna_description_;
  if (stream.status() == QDataStream::Ok)
    station = read;
  return stream;
}

QDataStream &operator>>(QDataStream &stream, StationList::Stations &list)
{
  return stream_list::read(stream, list);
}

QDebug operator<<(QDebug debug, const StationList::Station &station)
{
  QDebugStateSaver saver {debug};
  debug.nospace().noquote() << "Station(" << station.band_name_ << ", " << station.offset_ << ", "
                            << station.antenna_description_ << ')';
  return debug;
}

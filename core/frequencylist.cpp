// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/frequencylist.h"

#include <algorithm>
#include <cstdlib>

#include <QCoreApplication>
#include <QMimeData>

#include "core/bands.h"
#include "core/defaultfrequencies.h"
#include "core/proxyrows.h"
#include "core/rowlistmodel.h"
#include "core/streamlist.h"

// Drag payloads carry only this type, and it is the only type mimeTypes() offers.
const QString FrequencyList_v2::mime_type {QStringLiteral("application/tarn.Frequencies")};

namespace
{
  QString tr_(const char *text)
  {
    // Strings from the anonymous namespace and from impl share the class's translation context.
    return QCoreApplication::translate("FrequencyList_v2", text);
  }

  // Matches the five enumerators of Column, so data and headerData answer columns 0 to 4.
  constexpr int column_count = 5;
  constexpr int centred = Qt::AlignHCenter | Qt::AlignVCenter;
  constexpr int right_aligned = Qt::AlignRight | Qt::AlignVCenter;
}

// Owns the rows in stored order; everything outside sees it only through the
// proxy, which also reads the two filters from here.
class FrequencyList_v2::impl final : public RowListModel<Item>
{
public:
  // The Bands object is borrowed, not owned. It must outlive the list, because band lookups in
  // data, best_working_frequency and the band sets all go through it.
  impl(const Bands *bands, QObject *parent)
    : RowListModel {column_count, {}, parent}
    , m_bands {bands}
  {}

  QModelIndex add(const Item &item)
  {
    // Duplicates are found by same_row. An item that differs from a stored row only in its
    // preferred mark is therefore refused with an invalid index.
    for (const auto &stored : rows())
      if (stored.same_row(item))
        return {};
    return append_row(item);
  }

  bool set_preferred(int at, bool preferred)
  {
    // Returns false both for an out-of-range row and for a mark that is already set, so
    // set_default can report whether anything changed.
    if (at < 0 || at >= rows().size() || rows().at(at).preferred == preferred)
      return false;
    row(at).preferred = preferred;
    // Spans every column because the display text of three columns starts with the "*" mark. The
    // empty role list means all roles.
    Q_EMIT dataChanged(index(at, 0), index(at, column_count - 1), {});
    return true;
  }

  QString band_of(Frequency f) const
  {
    const auto band = m_bands->find(f);
    // find gives an empty string for a frequency outside every band, and the Bands::oob() label is
    // shown in its place.
    return band.isEmpty() ? Bands::oob() : band;
  }

  Qt::ItemFlags flags(const QModelIndex &index) const override
  {
    // Every index, even the invalid one for empty space, claims drops. canDropMimeData still
    // refuses them all.
    auto result = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
    // Only region, mode and frequency (columns 0 to 2) can be edited or dragged. The two MHz
    // columns are text derived from the same row.
    if (holds(index) && index.column() <= frequency_column)
      result |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return result;
  }

  QVariant data(const QModelIndex &index, int role) const override
  {
    if (!holds(index))
      return {};
    const auto &item = rows().at(index.row());
    // A space when the row is not preferred keeps the texts of preferred and other rows aligned.
    const QString prefix = item.preferred ? QStringLiteral("*") : QStringLiteral(" ");
    const QLocale locale;
    const auto pretty = [&] {
      return prefix + Radio::pretty_frequency_MHz_string(item.frequency, locale) +
             QStringLiteral(" MHz (") + band_of(item.frequency) + QLatin1Char(')');
    };
    switch (index.column()) {
    case region_column:
      switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
      // Since the sort role is Qt::UserRole, regions sort by their name string, not by enumerator
      // value; the mode column below does the same.
      case Qt::UserRole:
        return QString::fromLatin1(IARURegions::name(item.region));
      case Qt::ToolTipRole:
      case Qt::AccessibleDescriptionRole:
        return tr_("IARU Region");
      case Qt::TextAlignmentRole:
        return centred;
      }
      break;
    case mode_column:
      switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
      case Qt::UserRole:
        return QString::fromLatin1(Modes::name(item.mode));
      case Qt::ToolTipRole:
      case Qt::AccessibleDescriptionRole:
        return tr_("Mode");
      case Qt::TextAlignmentRole:
        return centred;
      }
      break;
    case frequency_column:
      switch (role) {
      case Qt::DisplayRole:
        return pretty();
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
      case Qt::UserRole:
        // The raw hertz value makes a numeric sort: 7 MHz comes before 14 MHz, where sorting the
        // MHz text would put "14…" first. FrequencyDelegate also reads this unsigned 64-bit value
        // directly.
        return QVariant::fromValue(item.frequency);
      case Qt::ToolTipRole:
      case Qt::AccessibleDescriptionRole:
        return tr_("Frequency");
      case Qt::TextAlignmentRole:
        return right_aligned;
      }
      break;
    case frequency_mhz_column:
      switch (role) {
      case Qt::DisplayRole:
        return pretty();
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
        // Gives the plain MHz string for editing roles. flags() still keeps this column read-only.
        return Radio::frequency_MHz_string(item.frequency, locale);
      case Qt::ToolTipRole:
      case Qt::AccessibleDescriptionRole:
        return tr_("Frequency (MHz)");
      case Qt::TextAlignmentRole:
        return right_aligned;
      }
      break;
    case mode_frequency_mhz_column:
      switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
      case Qt::AccessibleTextRole:
        return prefix + Radio::frequency_MHz_string(item.frequency, locale) + QLatin1Char(' ') +
               QString::fromLatin1(Modes::name(item.mode));
      case Qt::ToolTipRole:
      case Qt::AccessibleDescriptionRole:
        return tr_("Mode Frequency");
      case Qt::TextAlignmentRole:
        return right_aligned;
      }
      break;
    }
    // Any role a column does not list reaches this point through break and gets an empty value.
    return {};
  }

  bool setData(const QModelIndex &model_index, const QVariant &value, int role) override
  {
    // Only Qt::EditRole is accepted. Each case below also returns false, without emitting a
    // signal, when the value equals the stored one.
    if (role != Qt::EditRole || !holds(model_index))
      return false;
    const int at = model_index.row();
    auto &item = row(at);
    switch (model_index.column()) {
    case region_column: {
      const auto region = IARURegions::value(value.toString());
      if (region == item.region)
        return false;
      item.region = region;
      Q_EMIT dataChanged(model_index, model_index, {Qt::EditRole});
      return true;
    }
    case mode_column: {
      const auto mode = Modes::value(value.toString());
      if (mode == item.mode)
        return false;
      item.mode = mode;
      Q_EMIT dataChanged(model_index, model_index, {Qt::EditRole});
      return true;
    }
    case frequency_column: {
      // A value that is no number is refused rather than stored as 0 Hz,
      // which would silently wipe the row's frequency.
      bool ok = false;
      const Frequency frequency = value.toULongLong(&ok);
      if (!ok || frequency == item.frequency)
        return false;
      item.frequency = frequency;
      Q_EMIT dataChanged(index(at, mode_column), index(at, frequency_column), {Qt::EditRole});
      return true;
    }
    default:
      return false;
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override
  {
    // Horizontal display headers come from the column names. Everything else, such as vertical
    // headers or other roles, is left to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
      switch (section) {
      case region_column:
        return tr_("IARU Region");
      case mode_column:
        return tr_("Mode");
      case frequency_column:
        return tr_("Frequency");
      case frequency_mhz_column:
        return tr_("Frequency (MHz)");
      case mode_frequency_mhz_column:
        return tr_("Mode Frequency");
      default:
        return {};
      }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
  }

  QStringList mimeTypes() const override { return {mime_type}; }

  QMimeData *mimeData(const QModelIndexList &indexes) const override
  {
    // Records follow the order of the index list. No count is written, so a reader stops at the
    // end of the data.
    QByteArray encoded;
    QDataStream stream {&encoded, QIODevice::WriteOnly};
    for (const auto &index : indexes)
      // One record per dragged row: only the frequency cell of a row writes.
      if (holds(index) && index.column() == frequency_column)
        stream << rows().at(index.row());
    // The caller takes ownership of the returned object, as with any mimeData override.
    auto *mime = new QMimeData;
    mime->setData(mime_type, encoded);
    return mime;
  }

  // Nothing is dropped onto this table: the generic decoder of the base class
  // would misread the frequency records as cell data.
  bool canDropMimeData(const QMimeData *, Qt::DropAction, int, int,
                       const QModelIndex &) const override
  {
    return false;
  }

  bool dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) override
  {
    return false;
  }

  // Borrowed; see the constructor.
  const Bands *m_bands;
  // ALL in either filter means no filtering on that field. filter() writes both fields and
  // filterAcceptsRow reads them.
  Region m_regionFilter {IARURegions::ALL};
  Mode m_modeFilter {Modes::ALL};
};

FrequencyList_v2::FrequencyList_v2(const Bands *bands, QObject *parent)
  : QSortFilterProxyModel {parent}
  , m_ {new impl {bands, parent}}
{
  setSourceModel(m_);
  // data() gives raw values under Qt::UserRole, so sorting compares hertz and names rather than
  // display text.
  setSortRole(Qt::UserRole);
}

FrequencyList_v2::~FrequencyList_v2()
{
  // The implementation shares our parent, so detach before deleting it.
  setSourceModel(nullptr);
  delete m_;
}

auto FrequencyList_v2::frequency_list(FrequencyItems items) -> FrequencyItems
{
  // The replaced list includes rows hidden by the current filter.
  return m_->replace_rows(std::move(items));
}

auto FrequencyList_v2::frequency_list() const -> const FrequencyItems &
{
  // The reference is to the live list, so it shows later edits; copy it to keep a snapshot.
  return m_->rows();
}

auto FrequencyList_v2::frequency_list(const QModelIndexList &indexes) const -> FrequencyItems
{
  FrequencyItems result;
  for (const auto &index : indexes) {
    // An invalid index, or one from another model, maps to row -1 and is skipped by the bounds
    // check.
    const int row = mapToSource(index).row();
    if (row >= 0 && row < m_->rows().size())
      result << m_->rows().at(row);
  }
  return result;
}

void FrequencyList_v2::frequency_list_merge(const FrequencyItems &items)
{
  // Each item is checked against the stored rows only, not against the other items passed in, so
  // an item given twice is appended twice. An item that matches a stored row but differs in its
  // preferred mark is dropped, and the stored mark stays.
  FrequencyItems fresh;
  for (const auto &item : items) {
    const bool stored = std::any_of(m_->rows().cbegin(), m_->rows().cend(),
                                    [&item](const Item &row) { return row.same_row(item); });
    if (!stored)
      fresh << item;
  }
  m_->append_rows(fresh);
}

QModelIndex FrequencyList_v2::add(Item item)
{
  const auto source = m_->add(item);
  // A new row that the current filter hides also maps to an invalid proxy index.
  return source.isValid() ? mapFromSource(source) : QModelIndex {};
}

bool FrequencyList_v2::remove(Item item)
{
  // Scans stored rows, so a row hidden by the filter can be removed too. The preferred mark is
  // ignored, and only the first match goes; add keeps rows unique by same_row.
  const auto &list = m_->rows();
  for (int row = 0; row < list.size(); ++row)
    if (list.at(row).same_row(item))
      return m_->removeRows(row, 1);
  return false;
}

bool FrequencyList_v2::set_default(const QModelIndexList &indexes, bool preferred)
{
  bool changed = false;
  for (const auto &index : indexes) {
    const auto source = mapToSource(index);
    // Invalid or foreign indexes are skipped. The result is true if at least one row's mark
    // changed.
    if (source.isValid() && m_->set_preferred(source.row(), preferred))
      changed = true;
  }
  return changed;
}

bool FrequencyList_v2::removeDisjointRows(QModelIndexList rows)
{
  return remove_disjoint_source_rows(*this, rows);
}

// Only visible proxy rows in the same band as f count. An exact match wins; otherwise the nearest
// preferred row wins, and only when the band has no preferred row does the nearest row win. With f
// = 14,080,000, rows 14,074,000 (plain, 6,000 Hz off) and 14,090,000 (preferred, 10,000 Hz off)
// give the preferred row. The result is -1 when f is in no band or its band has no visible row. On
// ties, the earlier proxy row stays.
int FrequencyList_v2::best_working_frequency(Frequency f) const
{
  const auto band = m_->m_bands->find(f);
  if (band.isEmpty())
    return -1;
  int nearest = -1;
  int nearest_preferred = -1;
  qint64 nearest_delta = 0;
  qint64 nearest_preferred_delta = 0;
  for (int row = 0; row < rowCount(); ++row) {
    const auto &item = m_->rows().at(mapToSource(index(row, 0)).row());
    if (m_->m_bands->find(item.frequency) != band)
      continue;
    // Unsigned subtraction wraps, and the cast turns it back into the signed difference. For
    // example, 14,074,000 − 14,080,000 wraps to 2^64 − 6,000, casts to −6,000 and llabs gives
    // 6,000.
    const qint64 delta = std::llabs(static_cast<qint64>(f - item.frequency));
    if (nearest < 0 || delta < nearest_delta) {
      nearest = row;
      nearest_delta = delta;
    }
    if (item.preferred && (nearest_preferred < 0 || delta < nearest_preferred_delta)) {
      nearest_preferred = row;
      nearest_preferred_delta = delta;
    }
  }
  if (nearest >= 0 && (nearest_delta == 0 || nearest_preferred < 0))
    return nearest;
  return nearest_preferred;
}

int FrequencyList_v2::best_working_frequency(const QString &band) const
{
  if (band.isEmpty())
    return -1;
  // Only preferred rows are ever chosen. The first visible one, in proxy order, whose band matches
  // wins.
  for (int row = 0; row < rowCount(); ++row) {
    const auto &item = m_->rows().at(mapToSource(index(row, 0)).row());
    if (item.preferred && m_->m_bands->find(item.frequency) == band)
      return row;
  }
  return -1;
}

auto FrequencyList_v2::find(Frequency f) const -> const_iterator
{
  // Returns the first visible row, in proxy order, with exactly this frequency, whatever its mode
  // or region; if none has it, the result is end().
  auto it = begin();
  for (; it != end(); ++it)
    if (it->frequency == f)
      break;
  return it;
}

auto FrequencyList_v2::begin() const -> const_iterator
{
  // Iteration runs over proxy rows 0 to rowCount, so it sees the filtered and sorted view, not the
  // stored order.
  return const_iterator {this, 0};
}

auto FrequencyList_v2::end() const -> const_iterator
{
  return const_iterator {this, rowCount()};
}

auto FrequencyList_v2::const_iterator::operator*() const -> const Item &
{
  // Each dereference maps the proxy row to the stored row afresh, so an iterator that is kept
  // across a row change may point at a different item.
  return m_parent->m_->rows().at(m_parent->mapToSource(m_parent->index(m_row, 0)).row());
}

auto FrequencyList_v2::const_iterator::operator->() const -> const Item *
{
  return &**this;
}

QSet<QString> FrequencyList_v2::filtered_bands() const
{
  QSet<QString> result;
  // A frequency outside every band adds the empty string here, not the Bands::oob() label.
  for (const auto &item : *this)
    result << m_->m_bands->find(item.frequency);
  return result;
}

QSet<QString> FrequencyList_v2::all_bands(Region region, Mode mode) const
{
  QSet<QString> result;
  // Reads all stored rows, whatever the proxy filter is.
  for (const auto &item : m_->rows())
    if (region == IARURegions::ALL || mode == Modes::ALL || item.region == region ||
        item.mode == mode)
      result << m_->m_bands->find(item.frequency);
  return result;
}

auto FrequencyList_v2::default_rows(Mode mode) -> FrequencyItems
{
  FrequencyItems result;
  // Only rows whose mode equals the argument are kept; ALL-mode rows of the default list are left
  // out unless ALL is asked for.
  for (const auto &item : default_frequency_list())
    if (item.mode == mode)
      result << item;
  return result;
}

bool FrequencyList_v2::seed_rows(FrequencyItems &list, Mode mode)
{
  // A list that already holds any row of this mode is left untouched. Otherwise every default row
  // of the mode is appended, and the result is true only if there was at least one.
  for (const auto &item : list)
    if (item.mode == mode)
      return false;
  const auto rows = default_rows(mode);
  list.append(rows);
  return !rows.isEmpty();
}

bool FrequencyList_v2::restore_rows(FrequencyItems &list, Mode mode)
{
  // A build that did not know the mode read its rows back as ALL; give them
  // their mode again where a default row of that mode says which it was.
  const auto defaults = default_rows(mode);
  bool changed = false;
  for (auto &item : list) {
    if (item.mode != Modes::ALL)
      continue;
    for (const auto &candidate : defaults) {
      if (candidate.frequency != item.frequency || candidate.region != item.region)
        continue;
      // Checking for an existing row of the mode keeps same_row unique. The check also sees rows
      // already relabelled in this loop, so of two ALL items with the same frequency and region,
      // only the first is given the mode.
      const bool present = std::any_of(list.cbegin(), list.cend(), [&](const Item &row) {
        return row.mode == mode && row.frequency == candidate.frequency &&
               row.region == candidate.region;
      });
      if (!present) {
        item.mode = mode;
        changed = true;
        break;
      }
    }
  }
  return changed;
}

void FrequencyList_v2::reset_to_defaults()
{
  // The previous rows are discarded, including those hidden by the filter.
  m_->replace_rows(default_frequency_list());
}

void FrequencyList_v2::filter(IARURegions::Region region, Modes::Mode mode)
{
  m_->m_regionFilter = region;
  m_->m_modeFilter = mode;
  // Re-runs filterAcceptsRow for every stored row under the new region and mode.
  invalidateFilter();
}

bool FrequencyList_v2::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
  // The model is flat: only top-level rows within range are accepted.
  if (source_parent.isValid() || source_row < 0 || source_row >= m_->rows().size())
    return false;
  const auto &item = m_->rows().at(source_row);
  // An ALL-valued row passes any filter. A Region 2 FT8 filter shows Region 2 FT8 rows, ALL-region
  // FT8 rows and Region 2 ALL-mode rows, but no Region 1 rows.
  const bool region_ok = m_->m_regionFilter == IARURegions::ALL ||
                         item.region == IARURegions::ALL || item.region == m_->m_regionFilter;
  const bool mode_ok =
      m_->m_modeFilter == Modes::ALL || item.mode == Modes::ALL || item.mode == m_->m_modeFilter;
  return region_ok && mode_ok;
}

QDataStream &operator<<(QDataStream &stream, const FrequencyList_v2::Item &item)
{
  return stream << item.frequency << item.mode << item.region << item.preferred;
}

QDataStream &operator>>(QDataStream &stream, FrequencyList_v2::Item &item)
{
  // Reading into a temporary means a truncated or bad record never half-updates the target; it
  // changes only if all four fields arrive and the status is still Ok.
  FrequencyList_v2::Item read;
  stream >> read.frequency >> read.mode >> read.region >> read.preferred;
  if (stream.status() == QDataStream::Ok)
    item = read;
  return stream;
}

QDataStream &operator>>(QDataStream &stream, FrequencyList_v2::FrequencyItems &list)
{
  return stream_list::read(stream, list);
}

QDebug operator<<(QDebug debug, const FrequencyList_v2::Item &item)
{
  // Restores the debug stream's spacing after nospace(). The order printed (region before mode)
  // differs from the stream order.
  QDebugStateSaver saver {debug};
  debug.nospace() << "FrequencyItem(" << item.frequency << ", " << item.region << ", " << item.mode
                  << ", " << item.preferred << ')';
  return debug;
}

QDataStream &operator<<(QDataStream &stream, const FrequencyList::Item &item)
{
  // The old record holds only frequency and mode, with no region and no preferred mark.
  return stream << item.frequency << item.mode;
}

QDataStream &operator>>(QDataStream &stream, FrequencyList::Item &item)
{
  FrequencyList::Item read;
  // The same guard as the newer reader: the target keeps its value unless both fields read without
  // error.
  stream >> read.frequency >> read.mode;
  if (stream.status() == QDataStream::Ok)
    item = read;
  return stream;
}

QDataStream &operator>>(QDataStream &stream, FrequencyList::FrequencyItems &list)
{
  return stream_list::read(stream, list);
}

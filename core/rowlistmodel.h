// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_ROWLISTMODEL_H
#define KOVA_CORE_ROWLISTMODEL_H

#include <utility>

#include <QAbstractTableModel>
#include <QList>

// The row handling of the program's editable tables (the working frequencies
// and the station details): a flat table model owning its rows, one value
// each, in stored order. The table above it gives the columns, the cell data
// and the edits; it reaches its rows through rows() and row(), and changes
// the row count only through the calls here, which announce every change to
// the views as Qt requires.
template <typename Row>
class RowListModel : public QAbstractTableModel
{
public:
  using Rows = QList<Row>;

  RowListModel(int columns, Rows rows, QObject *parent)
    : QAbstractTableModel {parent}
    , m_columns {columns}
    , m_rows {std::move(rows)}
  {}

  Rows const &rows() const { return m_rows; }

  // Replaces every row (a model reset); returns the rows before.
  Rows replace_rows(Rows rows)
  {
    beginResetModel();
    std::swap(m_rows, rows);
    endResetModel();
    return rows;
  }

  // The new row's index, in its first column.
  QModelIndex append_row(Row const &row)
  {
    int const at = m_rows.size();
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
    return index(at, 0);
  }

  void append_rows(Rows const &rows)
  {
    if (rows.isEmpty())
      return;
    int const first = m_rows.size();
    beginInsertRows({}, first, first + rows.size() - 1);
    m_rows.append(rows);
    endInsertRows();
  }

  // A valid cell of a stored row, within the columns.
  bool holds(QModelIndex const &cell) const
  {
    return cell.isValid() && cell.row() < m_rows.size() && cell.column() < m_columns;
  }

  int rowCount(QModelIndex const &parent = QModelIndex()) const override
  {
    return parent.isValid() ? 0 : m_rows.size();
  }

  int columnCount(QModelIndex const &parent = QModelIndex()) const override
  {
    return parent.isValid() ? 0 : m_columns;
  }

  // Inserts default-made rows for the operator to fill in.
  bool insertRows(int row, int count, QModelIndex const &parent = QModelIndex()) override
  {
    if (count < 1 || parent.isValid() || row < 0 || row > m_rows.size())
      return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
      m_rows.insert(row, Row {});
    endInsertRows();
    return true;
  }

  // Checks the whole range before announcing anything: a view told of a
  // removal that does not happen goes out of step with the model.
  bool removeRows(int row, int count, QModelIndex const &parent = QModelIndex()) override
  {
    if (count < 1 || parent.isValid() || row < 0 || row > m_rows.size() ||
        count > m_rows.size() - row)
      return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
  }

protected:
  // For edits in place; the caller announces the change with dataChanged.
  Row &row(int at) { return m_rows[at]; }

private:
  int m_columns;
  Rows m_rows;
};

#endif

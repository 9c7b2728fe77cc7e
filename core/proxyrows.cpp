// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/proxyrows.h"

#include <algorithm>
#include <functional>

#include <QSortFilterProxyModel>

bool remove_disjoint_source_rows(QSortFilterProxyModel const &proxy, QModelIndexList const &cells)
{
  QList<int> source_rows;
  for (const auto &index : cells)
    source_rows << proxy.mapToSource(index).row();
  // Sorting highest row first means each removal leaves the rows still to go at their indexes:
  // with rows 2 and 5, removing 5 first keeps 2 valid. After the sort, duplicates sit next to each
  // other, so unique drops them.
  std::sort(source_rows.begin(), source_rows.end(), std::greater<int> {});
  source_rows.erase(std::unique(source_rows.begin(), source_rows.end()), source_rows.end());
  auto *source = proxy.sourceModel();
  for (int row : source_rows)
    if (!source->removeRows(row, 1))
      return false;
  return true;
}

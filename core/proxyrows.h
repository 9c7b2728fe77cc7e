// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_PROXYROWS_H
#define KOVA_CORE_PROXYROWS_H

#include <QModelIndexList>

class QSortFilterProxyModel;

// Removes the source rows behind a selection of proxy cells, last row first,
// each row once: a selection of several cells of one row names that row more
// than once, and removing it twice would take an unselected row with it.
// False as soon as the source refuses a removal.
bool remove_disjoint_source_rows(QSortFilterProxyModel const &proxy, QModelIndexList const &cells);

#endif

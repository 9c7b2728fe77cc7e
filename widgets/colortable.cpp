// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/colortable.h"

QVector<QColor> g_ColorTbl;

QColor colour_table_entry(int k)
{
  // A negative k also gives black, not only a k past the end.
  return k >= 0 && k < g_ColorTbl.size() ? g_ColorTbl[k] : QColor {Qt::black};
}

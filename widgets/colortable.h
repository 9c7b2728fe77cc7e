// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_WIDGETS_COLORTABLE_H
#define KOVA_WIDGETS_COLORTABLE_H

#include <QColor>
#include <QVector>

// The program-wide waterfall colour table: empty at start, 256 colours once
// the waterfall window has set a palette (CPlotter::setColours). Both
// plotters read it. GUI thread only.
extern QVector<QColor> g_ColorTbl;

// Entry k of the table, or black while the table is shorter than k + 1
// (before the first palette): a missing palette must not crash a plotter.
QColor colour_table_entry(int k);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_WINDOW_GEOMETRY_H
#define KOVA_MAINWINDOW_WINDOW_GEOMETRY_H

#include <optional>
#include <utility>

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

class QPaintDevice;

// The arithmetic of the window's arrangement: how far a restored window
// grows when its minimum-size hint grew since the geometry was stored, and
// how the splitter shares a change of width between its panes.
namespace window_geometry
{
  // The size after a restore: grown by the growth of the hint, never beyond
  // the present hint, never shrunk. A stored hint with a negative side
  // means none was stored: the size stays.
  QSize grown_size(QSize const &restored, QSize const &hint_now, QSize const &hint_stored);

  // The left pane's share of the width, when there are exactly two panes
  // and both have some width.
  std::optional<double> split_ratio(QList<int> const &sizes);

  // Stretch factors of the two panes for a ratio strictly between 0 and 1.
  std::optional<std::pair<int, int>> stretch_factors(double ratio);

  // The height a label needs for its text (rich or plain) in a font, at
  // least minimum pixels. Given the device the text is drawn on, the font
  // takes that device's resolution, which may differ from the default one.
  int text_height(QString const &text, QFont const &font, int minimum,
                  QPaintDevice *device = nullptr);
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_WINDOW_GEOMETRY_H
#define KOVA_MAINWINDOW_LOOK_STYLE_WINDOW_GEOMETRY_H

#include <array>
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

  // The four quick buttons of the right-hand column, in the order they are
  // shown: the window heights above which each may be shown, and the
  // column's height each takes with its spacing.
  struct QuickButtons
  {
    std::array<int, 4> thresholds;
    std::array<int, 4> steps;
  };

  // How many quick buttons, the first ones, are shown in a window that
  // high, whose column has room pixels and needs need of them without any
  // quick button: each once the window is taller than its threshold and
  // the column holds it with those before it. A button that does not fit
  // would make the window taller than it is, or than its screen.
  int quick_buttons_shown(int window_height, int room, int need, QuickButtons const &buttons);

  // A window's height at a first start: it needs base pixels without quick
  // buttons and starts current high; it grows until it holds the quick
  // buttons its height shows, but not past room (its screen's height),
  // where the buttons that do not fit stay hidden. It is never lower than
  // base, which a screen too small cannot hold anyway.
  int first_height(int current, int base, int room, QuickButtons const &buttons);

  // The height a label needs for its text (rich or plain) in a font, at
  // least minimum pixels. Given the device the text is drawn on, the font
  // takes that device's resolution, which may differ from the default one.
  int text_height(QString const &text, QFont const &font, int minimum,
                  QPaintDevice *device = nullptr);
}

#endif

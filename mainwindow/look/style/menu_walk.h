// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_LOOK_STYLE_MENU_WALK_H
#define KOVA_MAINWINDOW_LOOK_STYLE_MENU_WALK_H

#include <functional>

class QAction;
class QMenu;

namespace menu_walk
{
  // Calls visit for every action of the menu that is neither a separator nor
  // the entry of a submenu, in menu order, descending into each submenu
  // where it stands; a null menu visits nothing.
  void each_action(QMenu *menu, std::function<void(QAction *)> const &visit);
}

#endif

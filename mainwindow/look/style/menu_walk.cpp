// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/menu_walk.h"

#include <QAction>
#include <QMenu>

namespace menu_walk
{
  void each_action(QMenu *menu, std::function<void(QAction *)> const &visit)
  {
    if (!menu)
      return;
    for (auto *action : menu->actions()) {
      // A submenu's own entry is never passed to visit. Its contents are visited first, before the
      // entries that follow it.
      if (auto *sub = action->menu())
        each_action(sub, visit);
      else if (!action->isSeparator())
        visit(action);
    }
  }
}

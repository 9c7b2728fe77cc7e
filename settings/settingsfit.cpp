// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settingsfit.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QLayoutItem>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVector>
#include <QWidget>

#include <algorithm>

namespace settings_fit
{
  namespace
  {
    bool is_vertical_spacer(QSpacerItem *spacer)
    {
      return spacer->expandingDirections() & Qt::Vertical;
    }

    bool is_vertical_box(QBoxLayout const *box)
    {
      auto const direction = box->direction();
      return direction == QBoxLayout::TopToBottom || direction == QBoxLayout::BottomToTop;
    }

    struct GridCell
    {
      QLayoutItem *item;
      int row;
      int row_span;
    };

    int grid_slack(QGridLayout *grid, bool collapse)
    {
      QVector<GridCell> cells;
      for (int index = 0; index < grid->count(); ++index) {
        int row = 0, column = 0, row_span = 1, column_span = 1;
        grid->getItemPosition(index, &row, &column, &row_span, &column_span);
        cells.push_back({grid->itemAt(index), row, row_span});
      }
      if (cells.isEmpty())
        return 0;

      int total = 0;
      for (int r = 0; r < grid->rowCount(); ++r) {
        QVector<GridCell> covering;
        for (auto const &cell : cells)
          if (cell.row <= r && r < cell.row + cell.row_span)
            covering.push_back(cell);

        // A row shared with an item of several rows has no height of its
        // own to give back.
        bool spans = std::any_of(covering.cbegin(), covering.cend(),
                                 [](GridCell const &cell) { return cell.row_span > 1; });
        if (spans)
          continue;

        bool only_spacers =
            std::all_of(covering.cbegin(), covering.cend(),
                        [](GridCell const &cell) { return cell.item->spacerItem() != nullptr; });
        if (only_spacers) {
          int row_slack = 0;
          for (auto const &cell : covering)
            row_slack = std::max(row_slack, item_slack(cell.item, false));
          if (collapse)
            for (auto const &cell : covering)
              if (cell.row == r)
                item_slack(cell.item, true);
          total += row_slack;
        } else if (covering.size() == 1) {
          total += item_slack(covering.front().item, collapse);
        }
      }
      return total;
    }
  }

  PageScroll::PageScroll(QWidget *parent)
    : QScrollArea {parent}
  {}

  PageScroll::~PageScroll() = default;

  bool PageScroll::eventFilter(QObject *object, QEvent *event)
  {
    auto *page = widget();
    if (page && object == page && event->type() == QEvent::LayoutRequest && pinned) {
      if (spacer_slack(page->layout(), true) != 0)
        refresh_hints(page);
      page->setMinimumHeight(natural_height(page));
    }
    return QScrollArea::eventFilter(object, event);
  }

  void PageScroll::set_sideways(bool on)
  {
    if (on == m_sideways)
      return;
    m_sideways = on;
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateGeometry();
  }

  int PageScroll::page_width() const
  {
    auto const *page = widget();
    return page ? page->minimumSizeHint().width() + 2 * frameWidth() +
                      verticalScrollBar()->sizeHint().width()
                : 0;
  }

  QSize PageScroll::minimumSizeHint() const
  {
    auto hint = QAbstractScrollArea::minimumSizeHint();
    if (widget() && !m_sideways)
      hint.setWidth(std::max(hint.width(), page_width()));
    return hint;
  }

  QSize PageScroll::sizeHint() const
  {
    auto *page = widget();
    if (!page)
      return QScrollArea::sizeHint();
    return {std::max(QAbstractScrollArea::minimumSizeHint().width(), page_width()),
            natural_height(page) + 2 * frameWidth()};
  }

  void scroll_pages(QTabWidget *tabs)
  {
    // Under the program's style sheet every move of a page to another
    // parent restyles its whole tree, and taking away the current tab shows,
    // and so polishes, the next one. So the current tab is taken last and
    // put back first, and each scroll area is made where the page already
    // lives: a page is moved once, into its scroll area, and no page is
    // shown on the way.
    struct Tab
    {
      QWidget *widget;
      QString text;
      QString tool_tip;
      QString whats_this;
      QIcon icon;
      bool enabled;
    };
    int const current = tabs->currentIndex();
    int const count = tabs->count();
    QVector<Tab> taken(count);
    // Tab i, now at index at.
    auto const take = [tabs, &taken](int i, int at) {
      taken[i] = {tabs->widget(at),       tabs->tabText(at), tabs->tabToolTip(at),
                  tabs->tabWhatsThis(at), tabs->tabIcon(at), tabs->isTabEnabled(at)};
      tabs->removeTab(at);
    };
    for (int i = count - 1; i >= 0; --i)
      if (i != current)
        take(i, i);
    if (current >= 0)
      take(current, 0);

    auto const put = [tabs, &taken](int i, int at) {
      auto &tab = taken[i];
      auto *page = tab.widget;
      if (!dynamic_cast<PageScroll *>(page)) {
        auto *scroll = new PageScroll {page->parentWidget()};
        scroll->setObjectName(page->objectName() + QStringLiteral("_scroll"));
        scroll->setProperty("settingsPage", true);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(page);
        page->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        tab.widget = scroll;
      }
      tabs->insertTab(at, tab.widget, tab.icon, tab.text);
      tabs->setTabToolTip(at, tab.tool_tip);
      tabs->setTabWhatsThis(at, tab.whats_this);
      tabs->setTabEnabled(at, tab.enabled);
    };
    if (current >= 0)
      put(current, 0);
    for (int i = 0; i < count; ++i)
      if (i != current)
        put(i, i);
    tabs->setCurrentIndex(current);
  }

  int item_slack(QLayoutItem *item, bool collapse)
  {
    if (!item)
      return 0;
    if (auto *spacer = item->spacerItem()) {
      if (!is_vertical_spacer(spacer))
        return 0;
      auto const hint = spacer->sizeHint();
      if (collapse && hint.height() != 0) {
        auto const policy = spacer->sizePolicy();
        spacer->changeSize(hint.width(), 0, policy.horizontalPolicy(), policy.verticalPolicy());
      }
      return hint.height();
    }
    if (auto *layout = item->layout())
      return spacer_slack(layout, collapse);
    if (auto *widget = item->widget())
      return widget->isHidden() ? 0 : spacer_slack(widget->layout(), collapse);
    return 0;
  }

  int spacer_slack(QLayout *layout, bool collapse)
  {
    if (!layout)
      return 0;
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
      return grid_slack(grid, collapse);
    if (auto *box = qobject_cast<QBoxLayout *>(layout); box && is_vertical_box(box)) {
      int total = 0;
      for (int index = 0; index < box->count(); ++index)
        total += item_slack(box->itemAt(index), collapse);
      return total;
    }
    return 0;
  }

  int natural_height(QWidget *page)
  {
    // A page without a layout has no hints (-1): it asks for nothing.
    return std::max({page->sizeHint().height() - spacer_slack(page->layout(), false),
                     page->minimumSizeHint().height(), 0});
  }

  void refresh_hints(QWidget *root)
  {
    root->updateGeometry();
    for (auto *widget : root->findChildren<QWidget *>())
      widget->updateGeometry();
    auto *own = root->layout();
    if (own)
      own->invalidate();
    for (auto *layout : root->findChildren<QLayout *>())
      if (layout != own)
        layout->invalidate();
  }

  void pin_pages(QTabWidget *tabs)
  {
    for (int i = 0; i < tabs->count(); ++i) {
      auto *scroll = dynamic_cast<PageScroll *>(tabs->widget(i));
      if (!scroll || !scroll->widget())
        continue;
      auto *page = scroll->widget();
      refresh_hints(page);
      if (spacer_slack(page->layout(), true) != 0)
        refresh_hints(page);
      page->setMinimumHeight(natural_height(page));
      scroll->pinned = true;
      scroll->updateGeometry();
    }
  }

  namespace
  {
    void fit_width(QWidget *dialog, QTabWidget *tabs, int room_width)
    {
      // The dialog's minimum size wins over any geometry given to it, so the
      // pages may only ask for their full width while the room holds it.
      auto const sideways = [dialog, tabs](bool on) {
        for (int i = 0; i < tabs->count(); ++i)
          if (auto *scroll = dynamic_cast<PageScroll *>(tabs->widget(i)))
            scroll->set_sideways(on);
        refresh_hints(dialog);
        if (auto *layout = dialog->layout())
          layout->activate();
      };
      sideways(false);
      if (dialog->minimumSizeHint().width() > room_width)
        sideways(true);
    }
  }

  void widen_popups(QWidget *root, bool widen)
  {
    for (auto *combo : root->findChildren<QComboBox *>()) {
      auto *view = combo->view();
      int width = 0;
      if (widen) {
        view->ensurePolished();
        width = view->sizeHintForColumn(0) + 2 * view->frameWidth();
      }
      view->setMinimumWidth(width);
    }
  }

  QRect room(QRect const &available, int title_bar_height)
  {
    int const top = std::max(24, title_bar_height) + 8;
    return {available.left() + 8, available.top() + top, available.width() - 16,
            available.height() - top - 8};
  }

  QRect fit_into(QRect geometry, QRect const &room)
  {
    geometry.setWidth(std::min(geometry.width(), room.width()));
    geometry.setHeight(std::min(geometry.height(), room.height()));
    if (geometry.right() > room.right())
      geometry.moveRight(room.right());
    if (geometry.bottom() > room.bottom())
      geometry.moveBottom(room.bottom());
    if (geometry.left() < room.left())
      geometry.moveLeft(room.left());
    if (geometry.top() < room.top())
      geometry.moveTop(room.top());
    return geometry;
  }

  void fit_dialog(QWidget *dialog, QTabWidget *tabs, bool has_geometry, bool refit)
  {
    // A widget takes the style sheet's font and paddings only when it is
    // polished, which the widgets of a dialog not shown yet (a first
    // opening) are not: their hints would be those of the bare style. A
    // polished dialog does not polish its children again.
    dialog->ensurePolished();
    for (auto *widget : dialog->findChildren<QWidget *>())
      widget->ensurePolished();
    refresh_hints(dialog);
    pin_pages(tabs);

    QWidget const *anchor =
        !has_geometry && dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    auto const frame = anchor->geometry();
    // Halves of 64-bit sums: a geometry near the edges of int never overflows.
    QPoint const centre {static_cast<int>((static_cast<qint64>(frame.left()) + frame.right()) / 2),
                         static_cast<int>((static_cast<qint64>(frame.top()) + frame.bottom()) / 2)};

    auto *screen = QGuiApplication::screenAt(centre);
    if (!screen)
      screen = QGuiApplication::primaryScreen();
    if (!screen)
      return;
    auto const area =
        room(screen->availableGeometry(),
             dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog));
    fit_width(dialog, tabs, area.width());

    auto wanted = dialog->sizeHint().expandedTo(dialog->minimumSizeHint());
    // A tab widget asks for little of its tab bar's width, since the bar
    // can scroll; where the room allows, every tab is shown instead of the
    // last ones sitting behind the scroll arrows.
    wanted.rwidth() += std::max(0, tabs->tabBar()->sizeHint().width() - tabs->sizeHint().width());
    if (has_geometry) {
      auto geometry = dialog->geometry();
      // A size kept from another font or style fits neither its pages nor
      // its tab bar now: the dialog is fitted anew where it stands.
      if (refit)
        geometry.setSize(wanted);
      dialog->setGeometry(fit_into(geometry, area));
      return;
    }
    dialog->resize(wanted.boundedTo(area.size()));
  }
}

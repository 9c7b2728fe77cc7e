// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SETTINGSFIT_H
#define KOVA_SETTINGS_SETTINGSFIT_H

#include <QRect>
#include <QScrollArea>
#include <QSize>

class QEvent;
class QLayout;
class QLayoutItem;
class QObject;
class QTabWidget;
class QWidget;

// Making a tabbed dialog usable on any screen: every page scrolls
// vertically inside its tab, the pages ask for their height without what
// their vertical spacers would add, and the dialog is kept inside the
// usable part of its screen. The routines know nothing of the settings
// dialog; they work on any dialog and tab widget, in the GUI thread.
namespace settings_fit
{
  // The scroll area that holds one page. It scrolls vertically only; its
  // width hint leaves room for the page's minimum width plus a scroll bar,
  // its height hint is the page's natural height. It has no meta-object of
  // its own, so it is recognised by dynamic_cast.
  class PageScroll : public QScrollArea
  {
  public:
    explicit PageScroll(QWidget *parent = nullptr);
    ~PageScroll() override;

    // Set by pin_pages and never cleared: from then on every layout
    // request of the page pins its minimum height to its natural height.
    bool pinned {false};

    // Set by fit_dialog when the widest page is wider than the screen's
    // room (a large font on a small screen): the page then scrolls sideways
    // as well, and its width no longer holds the dialog off the screen.
    void set_sideways(bool);
    bool sideways() const { return m_sideways; }

    bool eventFilter(QObject *, QEvent *) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    // The width that shows the whole page beside a vertical scroll bar.
    int page_width() const;

    bool m_sideways {false};
  };

  // Wraps every page of the tab widget that is not wrapped yet in a
  // PageScroll named after it, keeping each tab's text, icon, tool tip,
  // What's This help and enabled state and the current tab.
  void scroll_pages(QTabWidget *);

  // Refreshes the hints of the dialog, pins the pages and brings the dialog
  // into the room of its screen: a kept geometry is shrunk and moved inside,
  // a first opening gets its preferred size within the room. With refit (the
  // font or the style changed since the geometry was kept) a kept geometry
  // takes the preferred size too, then is moved inside the room. Where the
  // widest page does not fit the room's width, the pages scroll sideways.
  void fit_dialog(QWidget *dialog, QTabWidget *tabs, bool has_geometry, bool refit = false);

  // Gives the pop-up list of every combo box below root the width its
  // widest item takes as the list draws it, or, with widen false, back the
  // combo box's own width. The dark style's lists keep a mark's room before
  // each item's text, which a list as narrow as its combo box cuts off.
  void widen_popups(QWidget *root, bool widen);

  // Collapses the vertical spacers of every wrapped page and holds each
  // page's minimum height at its natural height.
  void pin_pages(QTabWidget *);

  // updateGeometry on the root and every widget below it, then invalidates
  // the root's layout and every layout below it.
  void refresh_hints(QWidget *root);

  // The height, in pixels, that vertical spacers add to the layout's size
  // hint (0 for no layout). With collapse, each counted spacer is also
  // shrunk to a height hint of 0.
  int spacer_slack(QLayout *, bool collapse);
  int item_slack(QLayoutItem *, bool collapse);

  // A page's size-hint height less its layout's slack, but never below its
  // minimum-size-hint height.
  int natural_height(QWidget *page);

  // The part of an available screen area that a dialog may take: 8 pixels
  // in from the left, right and bottom, and 8 pixels below a title bar of
  // at least 24 pixels from the top.
  QRect room(QRect const &available, int title_bar_height);

  // A kept geometry limited to the room's size (top-left kept) and then
  // moved wholly inside it.
  QRect fit_into(QRect geometry, QRect const &room);
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_BANDS_MODE_BUTTONS_H
#define KOVA_MAINWINDOW_BANDS_MODE_BUTTONS_H

#include <functional>

#include <QCoreApplication>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

class QAction;
class QBoxLayout;
class QMenu;
class QPoint;
class QPushButton;
class QWidget;

// The decoding presets a pop-up offers: the menu bar's own preset actions.
namespace mode_presets
{
  // A mode's presets: its action, its preset menu and what refreshes that
  // menu's marks; all empty for a mode without presets.
  struct Entry
  {
    QAction const *action {nullptr};
    QMenu *menu {nullptr};
    std::function<void()> refresh;
  };

  // The menu has an entry an operator can see and choose.
  bool offers(QMenu const *menu);
  // target takes source's very actions (a tick in one is a tick in the
  // other), its style sheet and its tooltips setting; with nothing to offer,
  // one disabled entry reading empty.
  void fill(QMenu *target, QMenu const *source, QString const &empty);
}

// The row of mode buttons beside the band buttons: one checkable button per
// entry of the Mode menu, each mirroring its action (text, enabled, checked,
// visible) and triggering it when clicked; a right click on the FT8, FT4 or
// FT2 button pops up that mode's decoding presets. While the Mode menu
// itself is greyed (a transmission is under way) the buttons are too: a
// mode switch mid-transmission would change the signal being sent.
//
// Owns: the row's layout (View::row) with the buttons in it and the actions
// they mirror (m_modeButtons), and the open presets pop-up (m_presetMenu).
// The row's container is the window layout's, which shows or hides it.
//
// Touches: the Mode menu (read: its actions and whether it is greyed; the
// mode control's) and the menu bar's preset menus it offers (read).
//
// GUI thread only.
class ModeButtons : public QObject
{
  Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
  struct View
  {
    QMenu *modeMenu {nullptr};
    QBoxLayout *row {nullptr};
    // The modes with presets.
    QVector<mode_presets::Entry> presets;
  };

  ModeButtons(QWidget &window, View view);

  void build();
  // Pops up the presets of action's mode (or "No presets") at pos of widget.
  void showModePresets(QWidget *widget, QAction *action, QPoint const &pos);

  QVector<QPair<QPushButton *, QAction *>> const &buttons() const { return m_modeButtons; }
  QMenu *presetMenu() const { return m_presetMenu; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void synchronise(QPushButton *button, QAction const *action) const;
  mode_presets::Entry presetsOf(QAction const *action) const;

  QWidget &m_window;
  View const m_view;
  QVector<QPair<QPushButton *, QAction *>> m_modeButtons;
  QPointer<QMenu> m_presetMenu;
};

#endif

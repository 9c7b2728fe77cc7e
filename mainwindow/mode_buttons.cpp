// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/mode_buttons.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include "core/tooltips.h"
#include "ui_mainwindow.h"

// Mirrors the Mode menu as a row of checkable buttons, one per plain action, and shows a mode's
// decoding presets on a right click. build runs once: it installs a filter on the menu and ties
// each button to its action. synchronise copies text, check, enabled and visible state from the
// action, and runs when the action changes, after each click and when the menu's enabled state
// flips. A click triggers the action only when the action is enabled and not already checked.
bool mode_presets::offers(QMenu const *menu)
{
  if (!menu)
    return false;
  for (auto const *action : menu->actions())
    if (!action->isSeparator() && action->isVisible())
      return true;
  return false;
}

void mode_presets::fill(QMenu *target, QMenu const *source, QString const &empty)
{
  // A missing menu, or one holding only separators and hidden entries, gives a single disabled
  // entry with the empty text instead of an empty popup.
  if (!offers(source)) {
    target->addAction(empty)->setEnabled(false);
    return;
  }
  // The source's own actions are added, not copies, so choosing an entry in the popup acts on the
  // host's menu entries; the style and tooltip visibility follow the source.
  target->addActions(source->actions());
  target->setStyleSheet(source->styleSheet());
  target->setToolTipsVisible(source->toolTipsVisible());
}

ModeButtons::ModeButtons(QWidget &window, Ui::MainWindow &ui, Host &host)
  : m_window {window}
  , ui {&ui}
  , m_host {host}
{}

void ModeButtons::synchronise(QPushButton *button, QAction const *action) const
{
  button->setText(action->iconText());
  // A button is enabled only while both its action and the whole Mode menu are; eventFilter
  // catches the menu's own enable switch, which raises no action change.
  button->setEnabled(action->isEnabled() && ui->menuMode->isEnabled());
  button->setChecked(action->isChecked());
  button->setVisible(action->isVisible() && !button->property("kovaOffRow").toBool());
}

bool ModeButtons::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == ui->menuMode && event->type() == QEvent::EnabledChange)
    for (auto const &pair : m_modeButtons)
      synchronise(pair.first, pair.second);
  return QObject::eventFilter(watched, event);
}

void ModeButtons::build()
{
  ui->menuMode->installEventFilter(this);
  for (QAction *action : ui->menuMode->actions()) {
    if (action->isSeparator() || action->menu())
      continue;
    auto *button = new QPushButton {ui->modeButtonsWidget};
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    auto const presets = m_host.modePresets(action);
    QString tip =
        presets.menu
            ? tr("Switch to %1. Right click: the %1 decoding presets.").arg(action->iconText())
            : tr("Switch to %1.").arg(action->iconText());
    if (has_own_tooltip(action))
      tip += QLatin1Char('\n') + action->toolTip();
    button->setToolTip(tip);
    synchronise(button, action);
    connect(action, &QAction::changed, button,
            [this, button, action] { synchronise(button, action); });
    // The click handler holds the action through a guarded pointer, so a click after the action is
    // gone does nothing.
    QPointer<QAction> held {action};
    connect(button, &QPushButton::clicked, this, [this, button, held] {
      // The mode in use is not switched to again.
      if (held && !held->isChecked() && held->isEnabled())
        held->activate(QAction::Trigger);
      // A checkable button toggles itself on a click; resynchronising puts it back, so clicking
      // the mode in use leaves its button checked.
      if (held)
        synchronise(button, held);
    });
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button, action](QPoint const &pos) { showModePresets(button, action, pos); });
    ui->modeButtonsLayout->addWidget(button);
    m_modeButtons.append({button, action});
  }
}

void ModeButtons::showModePresets(QWidget *widget, QAction *action, QPoint const &pos)
{
  // Only one presets popup is open at a time; each deletes itself when closed.
  if (m_presetMenu)
    m_presetMenu->close();
  auto const presets = m_host.modePresets(action);
  if (presets.refresh)
    presets.refresh();
  auto *menu = new QMenu {&m_window};
  menu->setAttribute(Qt::WA_DeleteOnClose);
  m_presetMenu = menu;
  mode_presets::fill(menu, presets.menu, tr("No presets"));
  // The button would stay lit as hovered while the menu holds the mouse.
  widget->setAttribute(Qt::WA_UnderMouse, false);
  widget->update();
  menu->popup(widget->mapToGlobal(pos));
}

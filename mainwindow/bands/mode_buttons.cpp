// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/bands/mode_buttons.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

#include "core/tooltips.h"

// A visible entry counts even when it is disabled; a null menu, or one holding only separators and
// hidden entries, offers nothing.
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
  // With nothing to offer, the pop-up still opens and shows one greyed entry rather than an empty
  // menu.
  if (!offers(source)) {
    target->addAction(empty)->setEnabled(false);
    return;
  }
  // The source's own QAction objects are added, not copies, so choosing a preset here triggers the
  // menu bar's preset.
  target->addActions(source->actions());
  target->setStyleSheet(source->styleSheet());
  target->setToolTipsVisible(source->toolTipsVisible());
}

ModeButtons::ModeButtons(QWidget &window, View view)
  : m_window {window}
  , m_view {std::move(view)}
{}

mode_presets::Entry ModeButtons::presetsOf(QAction const *action) const
{
  // A null action, or a mode with no presets entry, yields a default Entry: build then gives the
  // short tooltip and showModePresets the disabled placeholder.
  if (action)
    for (auto const &entry : m_view.presets)
      if (entry.action == action)
        return entry;
  return {};
}

void ModeButtons::synchronise(QPushButton *button, QAction const *action) const
{
  button->setText(action->iconText());
  // The action and the Mode menu must both be enabled, so greying the menu greys every button even
  // though each action stays enabled.
  button->setEnabled(action->isEnabled() && m_view.modeMenu->isEnabled());
  button->setChecked(action->isChecked());
  button->setVisible(action->isVisible() && !button->property("kovaOffRow").toBool());
}

bool ModeButtons::eventFilter(QObject *watched, QEvent *event)
{
  // The menu's own enabled state reaches no action's changed signal, so this filter re-syncs every
  // button when that state flips.
  if (watched == m_view.modeMenu && event->type() == QEvent::EnabledChange)
    for (auto const &pair : m_modeButtons)
      synchronise(pair.first, pair.second);
  return QObject::eventFilter(watched, event);
}

void ModeButtons::build()
{
  m_view.modeMenu->installEventFilter(this);
  for (QAction *action : m_view.modeMenu->actions()) {
    if (action->isSeparator() || action->menu())
      continue;
    auto *button = new QPushButton {m_view.row->parentWidget()};
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    auto const presets = presetsOf(action);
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
    // The click handler may run after the action is deleted, hence the QPointer. The changed
    // connection above needs no guard because the action is its sender.
    QPointer<QAction> held {action};
    connect(button, &QPushButton::clicked, this, [this, button, held] {
      // The mode in use is not switched to again.
      if (held && !held->isChecked() && held->isEnabled())
        held->activate(QAction::Trigger);
      // A checkable button toggles itself on click, so clicking the current mode's button would
      // uncheck it; re-syncing sets its check back to the action's.
      if (held)
        synchronise(button, held);
    });
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button, action](QPoint const &pos) { showModePresets(button, action, pos); });
    m_view.row->addWidget(button);
    m_modeButtons.append({button, action});
  }
}

void ModeButtons::showModePresets(QWidget *widget, QAction *action, QPoint const &pos)
{
  // Closing the old pop-up deletes it through WA_DeleteOnClose, which also clears m_presetMenu.
  if (m_presetMenu)
    m_presetMenu->close();
  auto const presets = presetsOf(action);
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

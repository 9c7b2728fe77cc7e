// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/look/style/alt_layout.h"

#include <cmath>

#include <QGridLayout>
#include <QHash>
#include <QLayout>
#include <QSplitter>
#include <QTextEdit>
#include <QVariant>

#include "mainwindow/look/style/narrow_controls.h"
#include "ui_alt_layout.h"

namespace
{
  // Swaps the window's two splitter panes for an alternative pair laid out in a form, moving each
  // real control into the slot of its placeholder, which is named "alt_" plus the control's name.
  // The constructor pairs controls with placeholders by name, records every mismatch in an error
  // list, and builds the designed focus chain and the alternative one; setActive refuses to switch
  // while any error is listed. Each switch trades control and placeholder slots, and also their
  // size limits where the placeholder's altLimits property asks for it. It then puts the other
  // pane pair into the splitter, rewrites the tab order and resizes grid rows through fitRows. The
  // panes that are not shown live on under the host widget.
  QString const prefix {QStringLiteral("alt_")};

  // Walks nested layouts depth first but not a widget's own layout, so a container widget comes
  // out as one control.
  void collect(QLayout *layout, QList<QWidget *> &out)
  {
    if (!layout)
      return;
    for (int i = 0; i < layout->count(); ++i) {
      auto *item = layout->itemAt(i);
      if (auto *widget = item->widget())
        out << widget;
      else if (auto *nested = item->layout())
        collect(nested, out);
    }
  }

  // Example: a row whose widgets hint heights 20 and 24, with extra 6, gets a minimum of 30; a row
  // with no widget falls back to 0.
  void fit_grid(QGridLayout *grid, int extra)
  {
    for (int row = 0; row < grid->rowCount(); ++row) {
      int tallest = 0;
      for (int column = 0; column < grid->columnCount(); ++column)
        if (auto *item = grid->itemAtPosition(row, column))
          if (auto *widget = item->widget())
            tallest = std::max(tallest, widget->sizeHint().height());
      grid->setRowMinimumHeight(row, tallest >= 1 ? tallest + extra : 0);
    }
  }

  // True when control is the widget itself or one of its ancestors.
  bool inside(QWidget const *widget, QWidget const *control)
  {
    for (auto const *w = widget; w; w = w->parentWidget())
      if (w == control)
        return true;
    return false;
  }

  // Packs the minimum into the rect's top-left and the maximum into its size, so one property
  // carries both; designed unpacks it the same way.
  QRect limits_rect(AltLayout::DesignedLimits const &limits)
  {
    return QRect {QPoint {limits.minimum.width(), limits.minimum.height()}, limits.maximum};
  }

  // Stores the limits as kovaLimits too, so a later designed call reads these rather than sizes
  // changed since.
  void give(QWidget *widget, AltLayout::DesignedLimits const &limits)
  {
    widget->setMinimumSize(limits.minimum);
    widget->setMaximumSize(limits.maximum);
    widget->setSizePolicy(limits.policy);
    widget->setProperty("kovaLimits", limits_rect(limits));
  }
}

AltLayout::AltLayout(QSplitter *splitter, std::function<void(QWidget *)> const &adjust_form)
  : m_splitter {splitter}
  , m_host {new QWidget}
  , m_ui {new Ui::AltLayout}
  , m_mainPanes {splitter->widget(0), splitter->widget(1)}
{
  m_ui->setupUi(m_host);
  if (adjust_form)
    adjust_form(m_host);
  m_altPanes[0] = m_ui->altLeftPane;
  m_altPanes[1] = m_ui->altRightPane;

  QHash<QString, QWidget *> by_name;
  QStringList names;  // the map's names in the order they came
  for (auto *pane : m_mainPanes)
    for (auto *control : controls(pane)) {
      auto const name = control->objectName();
      // A repeated name is reported, and the later control takes its place in the map.
      if (by_name.contains(name))
        m_errorList << QStringLiteral("control %1 twice").arg(name);
      else
        names << name;
      by_name.insert(name, control);
    }

  QStringList seen;
  QList<QWidget *> placeholder_order;
  for (auto *pane : m_altPanes)
    for (auto *placeholder : controls(pane)) {
      auto const name = placeholder->objectName();
      if (!name.startsWith(prefix)) {
        m_errorList << QStringLiteral("%1 in the alternative is no placeholder").arg(name);
        continue;
      }
      auto const base = name.mid(prefix.size());
      if (seen.contains(base)) {
        m_errorList << QStringLiteral("%1 has two placeholders").arg(base);
        continue;
      }
      seen << base;
      if (auto *control = by_name.value(base)) {
        m_pairs << qMakePair(control, placeholder);
        placeholder_order << control;
      } else {
        m_errorList << QStringLiteral("%1 names no control of the main window").arg(name);
      }
    }
  // The names in leftOut may go without a placeholder.
  for (auto const &name : names)
    if (!seen.contains(name) && !leftOut().contains(name))
      m_errorList
          << QStringLiteral("%1 has no placeholder - it would vanish in the alternative").arg(name);
  m_errorList.sort(Qt::CaseSensitive);

  // The focus chain as designed, and the same chain with the moved controls
  // in the alternative's reading order at the place of the first of them.
  auto *window = splitter->window();
  // Only tab-focusable widgets without a focus proxy enter the chain.
  for (auto *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
      m_mainTabOrder << w;
  auto moved = [&placeholder_order](QWidget const *w) {
    for (auto *control : placeholder_order)
      if (inside(w, control))
        return true;
    return false;
  };
  // The first moved entry emits the whole block in placeholder order, and later moved entries are
  // skipped. Example: chain A, X1, B, Y1 with X1 inside control Y, Y1 inside control X,
  // placeholders X then Y gives A, Y1, X1, B.
  bool block_done = false;
  for (auto const &entry : m_mainTabOrder) {
    if (!entry || placeholder_order.isEmpty() || !moved(entry)) {
      m_altTabOrder << entry;
      continue;
    }
    if (block_done)
      continue;
    block_done = true;
    for (auto *control : placeholder_order)
      for (auto const &candidate : m_mainTabOrder)
        if (candidate && inside(candidate, control))
          m_altTabOrder << candidate;
  }
}

AltLayout::~AltLayout()
{
  delete m_ui;
  delete m_host;
}

QStringList AltLayout::leftOut()
{
  return {QStringLiteral("line"), QStringLiteral("line_2")};
}

QList<QWidget *> AltLayout::controls(QWidget *pane)
{
  QList<QWidget *> out;
  if (pane)
    collect(pane->layout(), out);
  return out;
}

// Starts from the widget's current limits, then lets the stored kovaLimits and kovaPolicy
// properties override them.
AltLayout::DesignedLimits AltLayout::designed(QWidget const *widget)
{
  DesignedLimits limits {widget->minimumSize(), widget->maximumSize(), widget->sizePolicy()};
  auto const rect = widget->property("kovaLimits");
  if (rect.isValid()) {
    auto const r = rect.toRect();
    limits.minimum = QSize {r.left(), r.top()};
    limits.maximum = r.size();
  }
  auto const policy = widget->property("kovaPolicy");
  if (policy.isValid())
    limits.policy.setHorizontalPolicy(static_cast<QSizePolicy::Policy>(policy.toInt() & 0xf));
  return limits;
}

bool AltLayout::setActive(bool on)
{
  // False also when the panes are already in the asked state.
  if (m_active == on || !m_errorList.isEmpty())
    return false;
  QLayout *const layouts[] = {m_mainPanes[0]->layout(), m_mainPanes[1]->layout(),
                              m_altPanes[0]->layout(), m_altPanes[1]->layout()};
  // Qt's replaceWidget hands the replaced layout item to the caller, hence the delete.
  auto replace = [&layouts](QWidget *from, QWidget *to) {
    for (auto *layout : layouts)
      if (layout)
        if (auto *item = layout->replaceWidget(from, to, Qt::FindChildrenRecursively)) {
          delete item;
          return true;
        }
    return false;
  };
  QPointer<QWidget> focus {m_splitter->window()->focusWidget()};

  for (auto const &[control, placeholder] : m_pairs) {
    // Three-way swap through a temporary widget: the placeholder leaves for it, the control takes
    // the placeholder's slot, then the control's old slot gets the placeholder.
    QWidget swap;
    if (replace(placeholder, &swap) && replace(control, placeholder))
      replace(&swap, control);
    if (placeholder->property("altLimits").toBool()) {
      auto const a = designed(control);
      auto const b = designed(placeholder);
      give(control, b);
      // Cleared so designed no longer overrides the control's new horizontal policy.
      control->setProperty("kovaPolicy", QVariant {});
      give(placeholder, a);
      KOVA::fit_one(control);
    }
  }

  auto *const *panes = on ? m_altPanes : m_mainPanes;
  for (int i = 0; i < 2; ++i)
    if (auto *replaced = m_splitter->replaceWidget(i, panes[i])) {
      // Reparented to the host so the pane taken out of the splitter is kept.
      replaced->setParent(m_host);
      panes[i]->show();
    }
  m_active = on;

  QWidget *previous = nullptr;
  for (auto const &entry : on ? m_altTabOrder : m_mainTabOrder) {
    // Entries that have gone or moved to another window are skipped, so the chain links only live
    // widgets.
    if (!entry || entry->window() != m_splitter->window())
      continue;
    if (previous)
      QWidget::setTabOrder(previous, entry);
    previous = entry;
  }
  // Focus is restored only if its widget survived and is still visible after the swap.
  if (focus && focus->isVisible())
    focus->setFocus(Qt::OtherFocusReason);
  fitRows();
  return true;
}

void AltLayout::fitRows()
{
  if (!m_active)
    return;
  fit_grid(m_ui->altReceiveGrid, 6);
  fit_grid(m_ui->altQsoGrid, 6);
  // Example: line spacing 15, frame width 1 and document margin 4.0 give 4*15 + 2*(1+4) = 70
  // pixels for row 2.
  if (auto *item = m_ui->altRxGrid->itemAtPosition(2, 0))
    if (auto *text = qobject_cast<QTextEdit *>(item->widget()))
      m_ui->altRxGrid->setRowMinimumHeight(
          2, 4 * text->fontMetrics().lineSpacing() +
                 2 * (text->frameWidth() +
                      static_cast<int>(std::trunc(text->document()->documentMargin()))));
}

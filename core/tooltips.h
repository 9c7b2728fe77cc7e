// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_TOOLTIPS_H
#define KOVA_CORE_TOOLTIPS_H

#include <QAction>
#include <QFontMetrics>
#include <QString>
#include <QVector>
#include <QWidget>

// Plain-text tooltips show as one line unless they break themselves, and
// ours are long explanations, some in Chinese or Japanese. Windows fold
// every tooltip once at the end of their construction (wrap_tooltips);
// tooltips built later go through wrap_tooltip. Rich text is left to its
// own markup.

namespace tooltip_wrap_detail
{
  // An unbreakable run of a line.
  struct Piece
  {
    QString text;       // never empty
    bool space_before;  // one or more spaces stood before it
  };

  // The eight clause-ending marks after which CJK text may break.
  const QString &cjk_clause_end();
  // Closing brackets, small kana, the prolonged-sound mark, iteration marks
  // and clause-ending marks stay with the character before them.
  bool never_starts_a_line(QChar c);
}

// Folds text to rows no wider than `width` average characters of the font.
// Latin text breaks at spaces, CJK text between characters; a word wider
// than the limit stands alone and is never cut.
QString fold_plain_text(const QString &text, const QFontMetrics &metrics, int width);

// fold_plain_text with the tooltip font; empty and rich texts unchanged.
QString wrap_tooltip(const QString &text, int width);

// Whether the action's tooltip was set explicitly rather than derived from
// its text.
bool has_own_tooltip(const QAction *action);

template <typename T>
void wrap_tooltips(T *window, int width)
{
  for (auto *widget : window->template findChildren<QWidget *>()) {
    auto folded = wrap_tooltip(widget->toolTip(), width);
    if (folded != widget->toolTip()) {
      widget->setToolTip(folded);
    }
  }
  for (auto *action : window->template findChildren<QAction *>()) {
    if (has_own_tooltip(action)) {
      auto folded = wrap_tooltip(action->toolTip(), width);
      if (folded != action->toolTip()) {
        action->setToolTip(folded);
      }
    }
  }
}

#endif

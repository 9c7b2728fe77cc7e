// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tooltips.h"

#include <QStringList>
#include <QTextDocument>
#include <QToolTip>

namespace tooltip_wrap_detail
{
  // Clause-ending punctuation shared by the next two checks; built once.
  const QString &cjk_clause_end()
  {
    static const QString marks {
        QStringLiteral(u"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F")};
    return marks;
  }

  // Characters that must stay with what precedes them: pieces_of never breaks before them, and
  // fold_plain_text never starts a row with them.
  bool never_starts_a_line(QChar c)
  {
    static const QString forbidden {
        cjk_clause_end() +
        QStringLiteral(u"）］》」』〉｝ーゝゞヽヾっゃゅょぁぃぅぇぉッャュョァィゥェォ")};
    return forbidden.contains(c);
  }
}

namespace
{
  using tooltip_wrap_detail::never_starts_a_line;
  using tooltip_wrap_detail::Piece;

  bool is_cjk(uint ucs4)
  {
    switch (QChar::script(ucs4)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
      return true;
    default:
      return false;
    }
  }

  // A character outside the Basic Multilingual Plane is judged by script alone, since the
  // punctuation set holds single units only.
  bool may_break_after(uint ucs4)
  {
    return is_cjk(ucs4) ||
           (QChar::requiresSurrogates(ucs4)
                ? false
                : tooltip_wrap_detail::cjk_clause_end().contains(QChar(static_cast<ushort>(ucs4))));
  }

  // Splits a line at spaces and after each CJK character or clause end, noting whether a space
  // preceded each piece. Example: "abc 日本" gives "abc", then "日" after a space, then "本" with
  // none.
  QVector<Piece> pieces_of(const QString &line)
  {
    QVector<Piece> pieces;
    QString run;
    bool run_space_before = false;
    bool space_seen = false;
    uint previous = 0;
    auto end_run = [&] {
      if (!run.isEmpty()) {
        pieces.push_back({run, run_space_before});
        run.clear();
      }
    };

    for (int i = 0; i < line.size(); ++i) {
      QChar c = line[i];
      if (c == QLatin1Char(' ')) {
        end_run();
        space_seen = true;
        continue;
      }
      // A surrogate pair is one character: never split it, and judge it
      // by its code point.
      uint ucs4 = c.unicode();
      int units = 1;
      if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
        ucs4 = QChar::surrogateToUcs4(c, line[i + 1]);
        units = 2;
      }
      // A surrogate pair is never checked against never_starts_a_line, so a break may always come
      // before it.
      if (!run.isEmpty() && may_break_after(previous) && (units == 2 || !never_starts_a_line(c))) {
        end_run();
      }
      if (run.isEmpty()) {
        run_space_before = space_seen;
        space_seen = false;
      }
      run += line.midRef(i, units);
      previous = ucs4;
      i += units - 1;
    }
    end_run();
    return pieces;
  }
}

QString fold_plain_text(const QString &text, const QFontMetrics &metrics, int width)
{
  // The width is counted in average characters of this font.
  const int limit = metrics.averageCharWidth() * width;
  QStringList out;
  for (const auto &line : text.split(QLatin1Char('\n'))) {
    // A line that fits is kept whole; an existing line break always stays.
    if (metrics.horizontalAdvance(line) <= limit) {
      out << line;
      continue;
    }
    QString row;
    for (const auto &piece : pieces_of(line)) {
      if (row.isEmpty()) {
        row = piece.text;
        continue;
      }
      auto candidate = row + (piece.space_before ? QStringLiteral(" ") : QString {}) + piece.text;
      // Pieces are added greedily. A piece starting with a forbidden character joins its row even
      // past the limit, and a single piece wider than the limit stays whole on its own row.
      if (!never_starts_a_line(piece.text[0]) && metrics.horizontalAdvance(candidate) > limit) {
        out << row;
        row = piece.text;
      } else {
        row = candidate;
      }
    }
    if (!row.isEmpty()) {
      out << row;
    }
  }
  return out.join(QLatin1Char('\n'));
}

QString wrap_tooltip(const QString &text, int width)
{
  // Empty and likely rich text come back unchanged.
  if (text.isEmpty() || Qt::mightBeRichText(text)) {
    return text;
  }
  return fold_plain_text(text, QFontMetrics {QToolTip::font()}, width);
}

bool has_own_tooltip(const QAction *action)
{
  // A fresh action given the same text and icon text has only Qt's default tool tip, taken from
  // them. Any difference means a tool tip was set; one set equal to that default counts as none.
  QAction derived {action->text(), nullptr};
  derived.setIconText(action->iconText());
  return derived.toolTip() != action->toolTip();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_TEXTRULES_H
#define KOVA_CORE_TEXTRULES_H

// Small text rules that the decode display and the main window apply to
// callsigns and message words.  Pure functions: reentrant, no state beyond
// two compiled regular expressions and a constant table.

#include <QString>

namespace std_call
{
  // The call has the form a 77-bit call field carries (with optional /R, /P).
  bool standard(const QString &call);
  // The call as the 28-bit call field writes it ("3DA0" and "3X" forms).
  QString packed_form(const QString &call);
  // A message between these two calls can carry a grid.
  bool grid_can_come(const QString &call1, const QString &call2);
}

namespace cq_direction
{
  struct Meaning
  {
    bool accepted = false;
    QString target;  // prefix or region the CQ is aimed at; empty: anyone
  };

  // What the word after "CQ" (EU, DX, 908, TEST, ...) means.
  Meaning meaning(const QString &word);
  // Whether the word after "CQ" in a received message is to be taken as a
  // directed-CQ word; reliable is false for decodes flagged "#", "@" or "+".
  bool receivedWordStands(const QString &message, const QString &word, bool reliable);
}

namespace wanted_prefix
{
  bool matches(const QString &call, const QString &prefix);
}

namespace distance_field
{
  // The text is a grid the distance column can use.
  bool usable(const QString &text);
  // "[1234 km / 350°]", "[767 mi]", "[350°]" or empty.
  QString text(bool distance_shown, bool azimuth_shown, bool miles, int km, int mi, int azimuth);
}

namespace visible_text
{
  // What stands in a pane or ALL.TXT for a character that would otherwise act
  // instead of showing: the replacement character, one code unit like every
  // character it replaces, so the columns of a line stay where they were.
  constexpr char16_t mark = 0xFFFD;

  // C0 and C1 controls, DEL, the bidirectional embeddings, overrides,
  // isolates and marks, and the line and paragraph separators: characters
  // that would reorder, break or end a line in a pane or a one-line record.
  bool acts(QChar c);
  // The text with every such character replaced by the mark.
  QString marked(QString text);
}

#endif

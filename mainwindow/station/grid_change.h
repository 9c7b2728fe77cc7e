// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_GRID_CHANGE_H
#define KOVA_MAINWINDOW_STATION_GRID_CHANGE_H

#include <QString>
#include <QStringList>

// What the DX station's entries and a change of the own grid do to texts.
// Pure.
namespace grid_change
{
  // Whether a message text the operator may have typed survives the
  // messages' rebuild for a new own grid: not when empty, always when the
  // old grid was empty, else unless it carries the old 4-character square
  // as a word of its own (in either case).
  bool keep_text(QString const &text, QString const &oldGrid);
}

namespace dx_entry
{
  // The DX call an entry's text stands for: upper-cased and trimmed, empty
  // while it has 2 characters or fewer.
  QString call_of(QString const &text);
  // A locator typed so far in its written case: field upper, subsquare and
  // extension's letters lower, digits as typed.
  QString grid_case(QString const &text);
  // The free-text macros for a DX station: "@" its call, "&" the own base
  // call, "#" the report, "^" the first word of the operator's name when it
  // is 2 to 7 letters.
  QStringList macro_texts(QStringList const &macros, QString const &hisCall,
                          QString const &baseCall, QString const &report, QString const &hisName);
}

#endif

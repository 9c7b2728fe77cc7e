// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_MAINWINDOW_STATION_WANTED_FIELDS_H
#define KOVA_MAINWINDOW_STATION_WANTED_FIELDS_H

#include <QString>
#include <QStringList>

// The operator's typed lists of wanted calls, countries, prefixes and grids,
// and the spot comment with its tokens, as the band activity pane and the
// DX-cluster spot read them.
namespace wanted_fields
{
  // A wanted field's text as the lists are built from it: no blanks at
  // either end, upper case.
  QString cleaned(QString const &text);

  // The list of a cleaned text, split at the commas with empty parts kept,
  // once the text is longer than longerThan characters; empty before, so a
  // call or grid half typed matches nothing.
  QStringList list_of(QString const &cleaned, int longerThan);

  // The fields a spot comment is expanded from.
  struct Spot
  {
    QString comment;      // as typed
    QString propagation;  // the propagation field
    QString modeTx;
    QString myGrid;
    QString dxGrid;
    QString distance;  // the distance label as shown
    QString report;    // the report put into the standard messages
    bool hound {false};
  };

  // The comment with its tokens replaced: "#G" (any case) by own grid,
  // propagation and DX grid as "FN42<ES>JO22", "#D" (any case) by the
  // distance without blanks, "#R" (any case) by the report and "dB", and
  // "#H" (upper case only) by "F/H" in Hound mode, else by nothing.
  QString expanded(Spot const &spot);

  // The "info: " text of the spot label: the transmit mode, the
  // propagation unless the comment's grid token carries it already, then
  // the expanded comment; single blanks between the parts present.
  QString info_label(Spot const &spot);
}

#endif

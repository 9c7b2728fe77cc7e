// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_COLOURS_H
#define KOVA_SETTINGS_COLOURS_H

#include <array>

#include <QColor>
#include <QMap>
#include <QString>
#include <QVector>

class QSettings;

// The highlight colours of the decoded-text panes and how they are stored.
//
// There are 19 highlight colours, each kept for the light and for the dark
// style: 38 slots in the fixed order of color_slots, which is the order of
// every vector of 38 colours below. Contest activities (5 to 8) have colour
// sets of their own; set 0 is the operator's own set.
//
// The routines that take a QSettings expect the group "Configuration" to be
// open; they leave the groups as they found them.
namespace highlight_colors
{
  constexpr int slot_count {38};

  // Settings keys of the 38 slots. DXCC and State interleave in slots 18-25;
  // elsewhere each light slot is followed by its "_dark" twin.
  extern std::array<char const *, slot_count> const color_slots;

  struct RecommendedColor
  {
    char const *key;
    char const *light;
    char const *dark;
  };
  extern std::array<RecommendedColor, 19> const recommended_colors;

  // The recommended colour text of a slot key ("#rrggbb"): the light colour
  // for a row's key, the dark one for the key followed by "_dark", an empty
  // text for anything else. Case-sensitive.
  QString recommended_color(QString const &key);

  // All 38 slots at their recommended colours.
  QVector<QColor> recommended_set();

  // Parses a stored colour text; an empty or unparsable text gives an
  // invalid colour.
  QColor parse(QString const &text);

  // Slot index of a key, -1 for none.
  int slot_of(QString const &key);
  // Slot of a light key or of its dark twin, without building a text: the
  // colour accessors run for every decoded line.
  int slot_of(char const *light_key, bool dark);

  // "ZOVI_vozazed/ContestColors<activity>/<key>".
  QString contest_color_key(int activity, char const *key);

  // Start-up reading by settings generation (0 own, 1 legacy, 2 fresh): the
  // own keys, the plain keys (recommended where absent), or the recommended
  // colours without reading. An unparsable stored text takes the
  // recommended colour, with a warning.
  QVector<QColor> read_slots(QSettings const &, int generation);
  // "UseDarkStyle" by the same rule, default on.
  bool read_dark_style(QSettings const &, int generation);

  // The own keys always hold the own set: sets[0] when present, else live.
  // Also writes the own "UseDarkStyle" and "RecommendedColorsOffered" = true.
  void write_own_colors(QSettings &, QMap<int, QVector<QColor>> const &sets,
                        QVector<QColor> const &live, bool use_dark_style);

  // Sets 5 to 8: only colours that differ from the recommended ones are
  // kept; an invalid or recommended colour removes its key.
  void write_contest_colors(QSettings &, QMap<int, QVector<QColor>> const &sets);

  // Set 0 is the live colours; sets 5 to 8 are read from their keys, an
  // absent or unparsable colour taking the recommended one (an unparsable
  // one with a warning).
  QMap<int, QVector<QColor>> read_contest_colors(QSettings const &, QVector<QColor> const &live);

  // The set of an activity as 38 colours; invalid colours where the set is
  // missing or short.
  QVector<QColor> set_of(QMap<int, QVector<QColor>> const &sets, int activity);
}

#endif

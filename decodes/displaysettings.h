// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_DECODES_DISPLAYSETTINGS_H
#define KOVA_DECODES_DISPLAYSETTINGS_H

#include <QColor>
#include <QString>

#include "contest/contest_rules.h"
#include "settings/setting_table.h"

class Configuration;

// KOVA_PANE_IF(reader)(text) keeps text for a row whose reader is the decode
// pane (`displaytext`) and drops it for any other reader.
#define KOVA_PANE_PROBE_displaytext ~, 1
#define KOVA_PANE_SECOND(first, second, ...) second
#define KOVA_PANE_TEST(...) KOVA_PANE_SECOND(__VA_ARGS__, 0, ~)
#define KOVA_PANE_IS(reader) KOVA_PANE_TEST(KOVA_PANE_PROBE_##reader)
#define KOVA_PANE_JOIN_(a, b) a##b
#define KOVA_PANE_JOIN(a, b) KOVA_PANE_JOIN_(a, b)
#define KOVA_PANE_IF(reader) KOVA_PANE_JOIN(KOVA_PANE_IF_, KOVA_PANE_IS(reader))
#define KOVA_PANE_IF_1(...) __VA_ARGS__
#define KOVA_PANE_IF_0(...)

// A pane keeps a colour as its "#rrggbb" name.
#define KOVA_PANE_VIEW_TYPE_bool bool
#define KOVA_PANE_VIEW_TYPE_int int
#define KOVA_PANE_VIEW_TYPE_QString QString
#define KOVA_PANE_VIEW_TYPE_QColor QString

#define KOVA_PANE_ROW_FIELD(kind, access, name, member, key, default_value, low, high, fallback,   \
                            shown, reader)                                                         \
  KOVA_PANE_IF(reader)(KOVA_SETTING_TYPE(kind) name {};)
#define KOVA_PANE_VIEW_FIELD(type, name, expression, reader)                                       \
  KOVA_PANE_IF(reader)(KOVA_PANE_VIEW_TYPE_##type name {};)

// Every setting a decoded-text pane reads while it renders, copied once so
// that a line never consults the settings store. The fields are the rows of
// the settings table whose reader is the pane, under their accessors' names,
// and a few values with a rule of their own. Colours are "#rrggbb" names
// already in the current style.
struct DisplaySettings
{
  KOVA_CONFIGURATION_SETTINGS(KOVA_PANE_ROW_FIELD)
  KOVA_CONFIGURATION_VIEWS(KOVA_PANE_VIEW_FIELD)

  contest_rules::Rules contest;
  QString my_grid;
  int special_op_id {0};
  bool useDarkStyle {false};
  bool otherMessagesMarker {false};
  QString hideContinents;

  // Until the settings are copied a pane shows what it renders by default;
  // the states of the USA are named unless an operator turns them off.
  DisplaySettings() { usStates = true; }

  // Derived: any entity-like tier, any tier at all.
  bool entityTierOn() const { return newCQZ || newITUZ || newDXCC || newPx || newCall; }
  bool anyTierOn() const { return entityTierOn() || newGrid || newState; }

  static DisplaySettings from(Configuration const &);
};

#undef KOVA_PANE_ROW_FIELD
#undef KOVA_PANE_VIEW_FIELD

#endif

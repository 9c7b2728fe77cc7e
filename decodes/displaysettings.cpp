// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodes/displaysettings.h"

#include "settings/configuration.h"

namespace
{
  // Values of every type but QColor are copied as they are.
  template <typename T>
  T pane_value(T const &value)
  {
    return value;
  }

  // This non-template overload is chosen for QColor, so a colour is stored as its "#rrggbb" name.
  QString pane_value(QColor const &colour)
  {
    return colour.name();
  }
}

// Expands to one assignment for a row whose reader is displaytext and to nothing for any other
// row.
#define KOVA_PANE_ROW_COPY(kind, access, name, member, key, default_value, low, high, fallback,    \
                           shown, reader)                                                          \
  KOVA_PANE_IF(reader)(s.name = pane_value(c.name());)
#define KOVA_PANE_VIEW_COPY(type, name, expression, reader)                                        \
  KOVA_PANE_IF(reader)(s.name = pane_value(c.name());)

DisplaySettings DisplaySettings::from(Configuration const &c)
{
  DisplaySettings s;
  // Each macro walks its table, so a row added with the pane as reader is copied without any
  // change here.
  KOVA_CONFIGURATION_SETTINGS(KOVA_PANE_ROW_COPY)
  KOVA_CONFIGURATION_VIEWS(KOVA_PANE_VIEW_COPY)
  // The values with a rule of their own.
  s.contest = c.contest();
  s.my_grid = c.my_grid();
  // The enum is stored as a plain int.
  s.special_op_id = static_cast<int>(c.special_op_id());
  s.useDarkStyle = c.useDarkStyle();
  s.otherMessagesMarker = c.otherMessagesMarker();
  s.hideContinents = c.hideContinents();
  return s;
}

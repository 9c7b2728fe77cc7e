// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/store_keys.h"

#include "core/service_addresses.h"

namespace store_keys
{
  // Each kind's rows, and nothing for the rows of other kinds.
#define KOVA_BOOL_ROW_flag(accessor, member, key, default_value, control)                          \
  {key, &impl::member, default_value, plain, #accessor, control},
// The flags field tells the three bool kinds apart: plain for flag, strict for strict_flag and own
// for own_flag, so all three share the one BoolKey array.
#define KOVA_BOOL_ROW_strict_flag(accessor, member, key, default_value, control)                   \
  {key, &impl::member, default_value, strict, #accessor, control},
#define KOVA_BOOL_ROW_own_flag(accessor, member, key, default_value, control)                      \
  {key, &impl::member, default_value, own, #accessor, control},
// Rows of the other kinds expand to nothing, so bool_keys takes only flag rows; each group has a
// macro for every kind name, and a kind with none here would leave an undefined call behind.
#define KOVA_BOOL_ROW_number(...)
#define KOVA_BOOL_ROW_text(...)
#define KOVA_BOOL_ROW_port(...)
// Takes all eleven columns of a table row, pastes the kind onto the macro name and passes on only
// the columns a BoolKey holds; access, range, fallback and reader are dropped.
#define KOVA_BOOL_ROW(kind, access, accessor, member, key, default_value, low, high, fallback,     \
                      control, reader)                                                             \
  KOVA_BOOL_ROW_##kind(accessor, member, key, default_value, control)

// The table's low and high columns are kept as the IntKey's range.
#define KOVA_INT_ROW_number(accessor, member, key, default_value, low, high, control)              \
  {key, &impl::member, default_value, low, high, #accessor, control},
#define KOVA_INT_ROW_flag(...)
#define KOVA_INT_ROW_strict_flag(...)
#define KOVA_INT_ROW_own_flag(...)
#define KOVA_INT_ROW_text(...)
#define KOVA_INT_ROW_port(...)
#define KOVA_INT_ROW(kind, access, accessor, member, key, default_value, low, high, fallback,      \
                     control, reader)                                                              \
  KOVA_INT_ROW_##kind(accessor, member, key, default_value, low, high, control)

#define KOVA_TEXT_ROW_text(accessor, member, key, default_value, control)                          \
  {key, &impl::member, default_value, #accessor, control},
#define KOVA_TEXT_ROW_flag(...)
#define KOVA_TEXT_ROW_strict_flag(...)
#define KOVA_TEXT_ROW_own_flag(...)
#define KOVA_TEXT_ROW_number(...)
#define KOVA_TEXT_ROW_port(...)
#define KOVA_TEXT_ROW(kind, access, accessor, member, key, default_value, low, high, fallback,     \
                      control, reader)                                                             \
  KOVA_TEXT_ROW_##kind(accessor, member, key, default_value, control)

#define KOVA_PORT_ROW_port(accessor, member, key, default_value, control)                          \
  {key, &impl::member, default_value, #accessor, control},
#define KOVA_PORT_ROW_flag(...)
#define KOVA_PORT_ROW_strict_flag(...)
#define KOVA_PORT_ROW_own_flag(...)
#define KOVA_PORT_ROW_number(...)
#define KOVA_PORT_ROW_text(...)
#define KOVA_PORT_ROW(kind, access, accessor, member, key, default_value, low, high, fallback,     \
                      control, reader)                                                             \
  KOVA_PORT_ROW_##kind(accessor, member, key, default_value, control)

  // Outer braces for std::array, inner ones for its built-in array, where the trailing comma every
  // row leaves is allowed. Each size in the header counts the same kinds of the same table, so the
  // rows fill each array exactly.
  decltype(bool_keys) bool_keys {{KOVA_CONFIGURATION_SETTINGS(KOVA_BOOL_ROW)}};
  decltype(int_keys) int_keys {{KOVA_CONFIGURATION_SETTINGS(KOVA_INT_ROW)}};
  decltype(text_keys) text_keys {{KOVA_CONFIGURATION_SETTINGS(KOVA_TEXT_ROW)}};
  decltype(port_keys) port_keys {{KOVA_CONFIGURATION_SETTINGS(KOVA_PORT_ROW)}};

  // Walks the bool rows in table order and returns the member of the first row whose key is equal
  // as text; a key that is unknown or of another kind gives nullptr.
  bool impl::*bool_member(char const *key)
  {
    for (auto const &row : bool_keys)
      if (qstrcmp(row.key, key) == 0)
        return row.member;
    return nullptr;
  }

  std::array<char const *, 6> const phantom_options {{
      "GridMark",
      "GridNoAnswer",
      "RoverMark",
      "RoverNoAnswer",
      "PortableMark",
      "WhereMark",
  }};

  // Each two-letter code is paired with the member that hides that continent; the order of this
  // array, not that of the members, is the order of reporting.
  std::array<Continent, 7> const continents {{
      {"AF", &impl::m_hideAfrica},
      {"AN", &impl::m_hideAntarctica},
      {"EU", &impl::m_hideEurope},
      {"AS", &impl::m_hideAsia},
      {"SA", &impl::m_hideSAmerica},
      {"OC", &impl::m_hideOceania},
      {"NA", &impl::m_hideNAmerica},
  }};
}

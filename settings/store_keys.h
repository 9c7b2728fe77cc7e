// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_STORE_KEYS_H
#define KOVA_SETTINGS_STORE_KEYS_H

#include <array>
#include <cstddef>

#include "settings/configuration_impl.h"
#include "settings/setting_table.h"

// The keys that read_settings and write_settings treat alike, by kind: one
// row per row of settings/setting_table.h with its live member, default,
// range, accessor name and dialog control. Keys with a rule of their own are
// handled by name in the reader and the writer.
namespace store_keys
{
  using impl = Configuration::impl;

  enum class Kind
  {
    flag,
    strict_flag,
    own_flag,
    number,
    text,
    port
  };

  enum Flags
  {
    plain = 0,
    strict = 1,
    own = 2
  };

  struct BoolKey
  {
    char const *key;
    bool impl::*member;
    bool default_value;
    int flags;
    char const *accessor;
    char const *control;  // empty where no control of the dialog edits it
  };

  struct IntKey
  {
    char const *key;
    int impl::*member;
    int default_value;
    int low;
    int high;
    char const *accessor;
    char const *control;
  };

  struct TextKey
  {
    char const *key;
    QString impl::*member;
    char const *default_value;
    char const *accessor;
    char const *control;
  };

  struct PortKey
  {
    char const *key;
    quint16 impl::*member;
    quint16 default_value;
    char const *accessor;
    char const *control;
  };

  // The kinds of the table's rows, in table order.
#define KOVA_STORE_KIND(kind, ...) Kind::kind,
  constexpr Kind kinds[] {KOVA_CONFIGURATION_SETTINGS(KOVA_STORE_KIND)};
#undef KOVA_STORE_KIND

  constexpr std::size_t count_of(Kind a, Kind b, Kind c)
  {
    std::size_t n {0};
    for (auto const kind : kinds)
      n += kind == a || kind == b || kind == c;
    return n;
  }

  extern std::array<BoolKey, count_of(Kind::flag, Kind::strict_flag, Kind::own_flag)> const
      bool_keys;
  extern std::array<IntKey, count_of(Kind::number, Kind::number, Kind::number)> const int_keys;
  extern std::array<TextKey, count_of(Kind::text, Kind::text, Kind::text)> const text_keys;
  extern std::array<PortKey, count_of(Kind::port, Kind::port, Kind::port)> const port_keys;

  // The live flag of a bool key, by key; nullptr for none.
  bool impl::*bool_member(char const *key);

  // The six false-decode switches, in table order.
  extern std::array<char const *, 6> const phantom_options;

  // "AF" ... in the order the hide switches are reported.
  struct Continent
  {
    char const *code;
    bool impl::*member;
  };
  extern std::array<Continent, 7> const continents;
}

#endif

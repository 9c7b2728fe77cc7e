#ifndef KOVA_SETTINGS_STORE_KEYS_H
#define KOVA_SETTINGS_STORE_KEYS_H

#include <array>

#include "settings/configuration_impl.h"

// The keys that read_settings and write_settings treat alike: one row per
// key with its live member and default. Keys with a rule of their own are
// handled by name in the reader and the writer.
namespace store_keys
{
  using impl = Configuration::impl;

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
  };

  struct IntKey
  {
    char const *key;
    int impl::*member;
    int default_value;
    int low;
    int high;
  };

  struct TextKey
  {
    char const *key;
    QString impl::*member;
    char const *default_value;
  };

  extern std::array<BoolKey, 79> const bool_keys;
  extern std::array<IntKey, 11> const int_keys;
  extern std::array<TextKey, 12> const text_keys;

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

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_TIERS_H
#define KOVA_SETTINGS_TIERS_H

#include <array>

// The worked-before tiers, the sequencing counters and the saved own options,
// as constant tables that every walk over them (reading and writing the
// settings, filling and committing the dialog, the contest lock) shares.
//
// Tiers come in the order Grid, Call, CQZ, ITUZ, DXCC, State, Px; each has
// the options plain, band, band_mode and beep in this order. The saved slots
// are places in the 37 flags of the saved own options.
namespace tiers
{
  constexpr int tier_count {7};
  constexpr int option_count {4};
  constexpr int saved_flag_count {37};
  constexpr int counter_count {4};

  // Default of a tier option whose key is missing from the store.
  enum DefaultRule
  {
    default_off = 0,
    default_on = 1,
    default_on_without_newDXCC = 2
  };
  // What a contest activity imposes on an option, before the lock's own
  // exceptions.
  enum ContestValue
  {
    contest_keeps = 0,
    contest_on = 1,
    contest_off = 2
  };

  struct OptionRow
  {
    char const *key;
    char const *saved_key;  // nullptr where the option is not saved
    int saved_slot;         // -1 where the option is not saved
    bool own_group;         // both keys live in the own subgroup
    DefaultRule default_rule;
    ContestValue contest_value;
    bool staged;  // the dialog keeps a staged copy (not the beeps)
  };

  struct TierRow
  {
    char const *name;  // "Grid", "Call", ... as in the sample label names
    std::array<OptionRow, option_count> options;
    // The commit on OK takes band and band_mode only while plain is checked.
    bool keep_sub_options;
  };

  extern std::array<TierRow, tier_count> const table;

  // Places of the tiers in the table.
  enum TierIndex
  {
    grid_tier = 0,
    call_tier = 1,
    dxcc_tier = 4,
    px_tier = 6
  };

  // The activities that lock options to their own values: WW Digi (5),
  // ARRL Digi (6), YBDXPI (7) and FT Challenge (8).
  constexpr bool is_contest(int activity)
  {
    return activity >= 5 && activity <= 8;
  }

  // What an activity does to a tier option: the table's value, except that
  // the grid tiers count only where the grid field is the multiplier (5, 8)
  // and YBDXPI counts countries and prefixes, overall and per band.
  ContestValue contest_value(int activity, int tier, int option);

  // The beeps of Grid and Call are the operator's under every contest, but
  // one whose tier a contest switches off keeps its stored value at OK.
  bool beep_held_back(int staged_activity, int tier);

  // What OK makes of an option under a contest: the contest's value, except
  // for a beep whose tier the contest leaves on. The lock shows that beep
  // with the contest's value but lets the operator switch it, and a choice
  // the dialog offered is not thrown away at OK: the box has the last word.
  ContestValue committed_value(int activity, int tier, int option);

  // Whether a tier option's box can be used: without a lock the plain box
  // always, the others while their plain box is checked; under a lock only
  // the beeps, while their tier is on.
  bool option_enabled(bool locked, int option, bool plain_checked);

  // A missing tier key reads as this; has_newDXCC tells whether the plain key
  // "newDXCC" exists in the group.
  bool default_value(DefaultRule, bool has_newDXCC);

  struct CounterRow
  {
    char const *switch_key;  // plain keys, switch default on
    char const *limit_key;
    char const *saved_switch_key;  // own subgroup
    char const *saved_limit_key;   // own subgroup
    int saved_switch_slot;
    int default_limit;
  };

  extern std::array<CounterRow, counter_count> const counters;

  // Stored limits outside this range read as the default (live) or as the
  // live limit (saved).
  constexpr int limit_min {1};
  constexpr int limit_max {21};
  constexpr bool limit_in_range(int limit)
  {
    return limit >= limit_min && limit <= limit_max;
  }

  // Saved own options that are no tier option: the logging switches and the
  // band scheduler. Both keys are plain.
  struct SavedOptionRow
  {
    int saved_slot;
    char const *saved_key;
    char const *key;  // the live option's own settings key
  };

  extern std::array<SavedOptionRow, 7> const other_saved_options;
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/tiers.h"

namespace tiers
{
  namespace
  {
    // Builds a tier option row. The parameters come in a different order from the struct's fields:
    // staged defaults to true and own to false, so only the State rows pass them.
    constexpr OptionRow row(char const *key, char const *saved_key, int slot, DefaultRule rule,
                            ContestValue contest, bool staged = true, bool own = false)
    {
      // The brace order must follow OptionRow's field order (key, saved_key, saved_slot,
      // own_group, default_rule, contest_value, staged), not the parameter order.
      return {key, saved_key, slot, own, rule, contest, staged};
    }

    constexpr OptionRow beep(char const *key, char const *saved_key, int slot, ContestValue contest,
                             bool own = false)
    {
      // A beep row always defaults off and is never staged. A nullptr saved_key with slot -1 marks
      // a beep that is not saved, as with Grid and Call.
      return {key, saved_key, slot, own, default_off, contest, false};
    }
  }

  // The saved slots are not in tier order: DXCC takes 18, 20 and 23 around State's 19, 21 and 22.
  // With the counters and other_saved_options, each of the 37 slots 0 to 36 is used exactly once.
  // State is the only tier with own_group and keep_sub_options set.
  std::array<TierRow, tier_count> const table {{
      {"Grid",
       {{row("newGrid", "SpecialOpSavedNewGrid", 0, default_on, contest_on),
         row("newGridBand", "SpecialOpSavedNewGridBand", 1, default_on, contest_on),
         row("newGridBandMode", "SpecialOpSavedNewGridBandMode", 2, default_off, contest_off),
         beep("BeepOnNewGrid", nullptr, -1, contest_keeps)}},
       false},
      {"Call",
       {{row("newCall", "SpecialOpSavedNewCall", 3, default_on, contest_on),
         row("newCallBand", "SpecialOpSavedNewCallBand", 4, default_on, contest_on),
         row("newCallBandMode", "SpecialOpSavedNewCallBandMode", 5, default_on, contest_off),
         beep("BeepOnNewCall", nullptr, -1, contest_keeps)}},
       false},
      {"CQZ",
       {{row("newCQZ", "SpecialOpSavedNewCQZ", 12, default_off, contest_off),
         row("newCQZBand", "SpecialOpSavedNewCQZBand", 13, default_off, contest_off),
         row("newCQZBandMode", "SpecialOpSavedNewCQZBandMode", 14, default_off, contest_off),
         beep("BeepOnNewCQZ", "SpecialOpSavedBeepOnNewCQZ", 27, contest_off)}},
       false},
      {"ITUZ",
       {{row("newITUZ", "SpecialOpSavedNewITUZ", 15, default_off, contest_off),
         row("newITUZBand", "SpecialOpSavedNewITUZBand", 16, default_off, contest_off),
         row("newITUZBandMode", "SpecialOpSavedNewITUZBandMode", 17, default_off, contest_off),
         beep("BeepOnNewITUZ", "SpecialOpSavedBeepOnNewITUZ", 28, contest_off)}},
       false},
      {"DXCC",
       {{row("newDXCC", "SpecialOpSavedNewDXCC", 18, default_on, contest_off),
         row("newDXCCBand", "SpecialOpSavedNewDXCCBand", 20, default_on, contest_off),
         row("newDXCCBandMode", "SpecialOpSavedNewDXCCBandMode", 23, default_on, contest_off),
         beep("BeepOnNewDXCC", "SpecialOpSavedBeepOnNewDXCC", 29, contest_off)}},
       false},
      {"State",
       {{row("NewState", "SpecialOpSavedNewState", 19, default_on_without_newDXCC, contest_off,
             true, true),
         row("NewStateBand", "SpecialOpSavedNewStateBand", 21, default_on, contest_off, true, true),
         row("NewStateBandMode", "SpecialOpSavedNewStateBandMode", 22, default_off, contest_off,
             true, true),
         beep("BeepOnNewState", "SpecialOpSavedBeepOnNewState", 30, contest_off, true)}},
       true},
      {"Px",
       {{row("newPx", "SpecialOpSavedNewPx", 24, default_off, contest_off),
         row("newPxBand", "SpecialOpSavedNewPxBand", 25, default_off, contest_off),
         row("newPxBandMode", "SpecialOpSavedNewPxBandMode", 26, default_off, contest_off),
         beep("BeepOnNewPx", "SpecialOpSavedBeepOnNewPx", 31, contest_off)}},
       false},
  }};

  ContestValue contest_value(int activity, int tier, int option)
  {
    // An out-of-range tier or option imposes nothing, so callers may pass any index.
    if (tier < 0 || tier >= tier_count || option < 0 || option >= option_count)
      return contest_keeps;
    auto const value = table[tier].options[option].contest_value;
    // Returning early here keeps the Grid and Call beeps at contest_keeps, even under activities
    // where the grid check below would force contest_off.
    if (value == contest_keeps)
      return contest_keeps;
    if (tier == grid_tier && activity != 5 && activity != 8)
      return contest_off;
    // For example, activity 7 on DXCC gives contest_on for plain (0) and band (1), though the
    // table says off. It gives contest_off for band_mode and for the beep.
    if ((tier == dxcc_tier || tier == px_tier) && activity == 7)
      return option == 0 || option == 1 ? contest_on : contest_off;
    return value;
  }

  bool beep_held_back(int staged_activity, int tier)
  {
    // True only for the unsaved beeps (Grid, Call) under a contest that switches their plain
    // option off. For example, Grid under activity 6 returns true, but Call under 6 returns false,
    // because newCall is contest_on.
    return tier >= 0 && tier < tier_count && table[tier].options[3].saved_slot < 0 &&
           is_contest(staged_activity) && contest_value(staged_activity, tier, 0) == contest_off;
  }

  ContestValue committed_value(int activity, int tier, int option)
  {
    auto const value = contest_value(activity, tier, option);
    // For example, DXCC under activity 7: the beep's contest_value is off, but plain is on, so OK
    // leaves the beep as the operator set it.
    if (option == 3 && contest_value(activity, tier, 0) == contest_on)
      return contest_keeps;
    return value;
  }

  // For example, locked with plain checked enables only the beep (3). Unlocked with plain
  // unchecked enables only plain (0).
  bool option_enabled(bool locked, int option, bool plain_checked)
  {
    if (option == 0)
      return !locked;
    if (option == 3)
      return plain_checked;
    return !locked && plain_checked;
  }

  bool default_value(DefaultRule rule, bool has_newDXCC)
  {
    switch (rule) {
    case default_on:
      return true;
    // Only NewState uses this rule: it reads on when missing only if the group has no newDXCC key.
    case default_on_without_newDXCC:
      return !has_newDXCC;
    default:
      return false;
    }
  }

  // Default limits are 4, 4, 5 and 4, all inside limit_min..limit_max (1 to 21).
  std::array<CounterRow, counter_count> const counters {{
      {"SeqAnswerCQCount", "SeqAnswerCQCounterValue", "SpecialOpSavedSeqAnswerCQCount",
       "SpecialOpSavedSeqAnswerCQCounterValue", 33, 4},
      {"SeqAnswerInCallCount", "SeqAnswerInCallCounterValue", "SpecialOpSavedSeqAnswerInCallCount",
       "SpecialOpSavedSeqAnswerInCallCounterValue", 34, 4},
      {"SeqSentRReportCount", "SeqSentRReportCounterValue", "SpecialOpSavedSeqSentRReportCount",
       "SpecialOpSavedSeqSentRReportCounterValue", 35, 5},
      {"SeqSentRR7373Count", "SeqSentRR7373CounterValue", "SpecialOpSavedSeqSentRR7373Count",
       "SpecialOpSavedSeqSentRR7373CounterValue", 36, 4},
  }};

  // These slots fill 6 to 11 and 32, the gaps the tier and counter slots leave.
  std::array<SavedOptionRow, 7> const other_saved_options {{
      {6, "SpecialOpSavedAutolog", "AutoQSOLogging"},
      {7, "SpecialOpSavedClearDX", "ClearCallGrid"},
      {8, "SpecialOpSavedDistanceComments", "distanceToComments"},
      {9, "SpecialOpSavedPromptToLog", "PromptToLog"},
      {10, "SpecialOpSavedLogAsRTTY", "toRTTY"},
      {11, "SpecialOpSavedReportComments", "dBtoComments"},
      {32, "SpecialOpSavedUseSched", "UseSchedBands"},
  }};
}

#ifndef KOVA_DECODES_CONTESTFLAGS_H
#define KOVA_DECODES_CONTESTFLAGS_H

#include "contest/contest_rules.h"

// The rule flags by their index 0 to 12, the order in which the contest
// activities list them; out-of-range indexes read as false.
namespace contest_flags
{
  inline bool at(contest_rules::Rules const &rules, int index)
  {
    switch (index) {
    case 0:
      return rules.active;
    case 1:
      return rules.grid_exchange;
    case 2:
      return rules.drop_report_senders;
    case 3:
      return rules.force_skip_tx1;
    case 4:
      return rules.suspend_priority_search_cq;
    case 5:
      return rules.field_multipliers;
    case 6:
      return rules.worked_is_dupe;
    case 7:
      return rules.finish_exchanges;
    case 8:
      return rules.member_country_points;
    case 9:
      return rules.ft8_only;
    case 10:
      return rules.yb_cq;
    case 11:
      return rules.forbid_skip_tx1;
    case 12:
      return rules.grid_optional;
    default:
      return false;
    }
  }
}

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_CONTEST_FREQUENCIES_H
#define KOVA_SETTINGS_CONTEST_FREQUENCIES_H

#include <QString>

#include "core/frequencylist.h"

// The per-activity contest frequency lists: their settings keys, the
// published default lists and the rule that only FT8 and FT4 rows belong in
// them (FT8 alone for YBDXPI-FT8). Activities are the values of
// Configuration::SpecialOperatingActivity.
namespace contest_frequencies
{
  // "ContestFrequencies" for activity 5, "ContestFrequencies<n>" otherwise.
  QString contest_frequencies_key(int activity);

  // The built-in rows of activity 5, 6, 7 or 8 (all region ALL, preferred);
  // empty for any other activity.
  FrequencyList_v2::FrequencyItems contest_default_frequencies(int activity);

  // The FT8 rows, or the FT8 and FT4 rows, in their order.
  FrequencyList_v2::FrequencyItems ft_only(FrequencyList_v2::FrequencyItems const &rows,
                                           bool ft8_only);
}

#endif

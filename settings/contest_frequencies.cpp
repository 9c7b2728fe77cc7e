// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/contest_frequencies.h"

#include <initializer_list>

namespace contest_frequencies
{
  namespace
  {
    using Items = FrequencyList_v2::FrequencyItems;

    // Appends one row per frequency, in list order, with the given mode, region ALL and the last
    // field true.
    void append(Items &rows, Modes::Mode mode, std::initializer_list<Radio::Frequency> frequencies)
    {
      for (auto f : frequencies)
        rows << FrequencyList_v2::Item {f, mode, IARURegions::ALL, true};
    }
  }

  QString contest_frequencies_key(int activity)
  {
    // Activity 5 keeps the key without a suffix; activity 6, for example, gives
    // "ContestFrequencies6".
    if (5 == activity)
      return QStringLiteral("ContestFrequencies");
    return QStringLiteral("ContestFrequencies%1").arg(activity);
  }

  FrequencyList_v2::FrequencyItems contest_default_frequencies(int activity)
  {
    Items rows;
    // Each case adds its FT4 rows before its FT8 rows. Any other activity returns an empty list.
    switch (activity) {
    case 5:  // WW-Digi
      append(rows, Modes::FT4, {1840000, 3580000, 7080000, 14080000, 21080000, 28080000});
      append(rows, Modes::FT8, {1844000, 3590000, 7090000, 14090000, 21090000, 28090000});
      break;
    case 6:  // ARRL-Digi
      append(rows, Modes::FT4, {1836000, 3580000, 7080000, 14080000, 21080000, 28080000, 50330000});
      append(rows, Modes::FT8, {1840000, 3590000, 7090000, 14090000, 21090000, 28090000, 50340000});
      break;
    case 7:  // YBDXPI-FT8
      append(rows, Modes::FT8, {1844000, 3590000, 7090000, 14090000, 21090000, 28090000});
      break;
    case 8:  // FT-Challenge
      append(rows, Modes::FT4, {3580000, 7080000, 14080000, 21080000, 28080000});
      append(rows, Modes::FT8, {3590000, 7090000, 14090000, 21090000, 28090000});
      break;
    default:
      break;
    }
    return rows;
  }

  FrequencyList_v2::FrequencyItems ft_only(FrequencyList_v2::FrequencyItems const &rows,
                                           bool ft8_only)
  {
    Items kept;
    for (auto const &row : rows) {
      // FT8 rows always pass, FT4 rows pass only when ft8_only is false, and other modes are
      // dropped. Order is kept.
      if (Modes::FT8 == row.mode || (!ft8_only && Modes::FT4 == row.mode))
        kept << row;
    }
    return kept;
  }
}

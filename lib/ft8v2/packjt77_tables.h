// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_LIB_FT8V2_PACKJT77_TABLES_H
#define KOVA_LIB_FT8V2_PACKJT77_TABLES_H

// Contest tables of the 77-bit format: ARRL Field Day sections and ARRL RTTY
// Roundup multipliers, numbered from 1 in on-air order.

#include "lib/ft8v2/packjt77_text.h"

#include <string>

namespace packjt77
{

  constexpr int nsections = 85;
  constexpr const char *csec[nsections] = {
      "AB",  "AK",  "AL",  "AR",  "AZ", "BC",  "CO", "CT",  "DE", "EB",  "EMA", "ENY", "EPA",
      "EWA", "GA",  "GTA", "IA",  "ID", "IL",  "IN", "KS",  "KY", "LA",  "LAX", "MAR", "MB",
      "MDC", "ME",  "MI",  "MN",  "MO", "MS",  "MT", "NC",  "ND", "NE",  "NFL", "NH",  "NL",
      "NLI", "NM",  "NNJ", "NNY", "NT", "NTX", "NV", "OH",  "OK", "ONE", "ONN", "ONS", "OR",
      "ORG", "PAC", "PR",  "QC",  "RI", "SB",  "SC", "SCV", "SD", "SDG", "SF",  "SFL", "SJV",
      "SK",  "SNJ", "STX", "SV",  "TN", "UT",  "VA", "VI",  "VT", "WCF", "WI",  "WMA", "WNY",
      "WPA", "WTX", "WV",  "WWA", "WY", "DX",  "PE"};

  constexpr int nmults = 65;
  constexpr const char *cmult[nmults] = {
      "AL", "AK", "AZ", "AR", "CA", "CO", "CT",  "DE", "FL", "GA", "HI", "ID",  "IL",
      "IN", "IA", "KS", "KY", "LA", "ME", "MD",  "MA", "MI", "MN", "MS", "MO",  "MT",
      "NE", "NV", "NH", "NJ", "NM", "NY", "NC",  "ND", "OH", "OK", "OR", "PA",  "RI",
      "SC", "SD", "TN", "TX", "UT", "VT", "VA",  "WA", "WV", "WI", "WY", "NB",  "NS",
      "QC", "ON", "MB", "SK", "AB", "BC", "NWT", "NF", "LB", "NU", "YT", "PEI", "DC"};

  // Number (from 1) of the first section equal to the 3-character text, 0 when none.
  inline int section_number(const std::string &text3)
  {
    const std::string t = text::fixed(text3, 3);
    for (int i = 0; i < nsections; ++i)
      if (text::fixed(csec[i], 3) == t)
        return i + 1;
    return 0;
  }

  // Number (from 1) of the first multiplier equal to the word, 0 when none.
  inline int multiplier_number(const std::string &word)
  {
    const std::string t = text::trim(word);
    for (int i = 0; i < nmults; ++i)
      if (t == cmult[i])
        return i + 1;
    return 0;
  }

}  // namespace packjt77

#endif

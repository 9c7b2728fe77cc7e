// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/txdata.h"

int itone[kova::itone_size];
int icw[kova::icw_size];
float foxcom[kova::foxcom_size];

std::mutex &foxcom_mutex()
{
  // Built on the first call, so it exists before any static user needs it.
  static std::mutex m;
  return m;
}

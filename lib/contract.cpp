// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/contract.h"

#include <cstdio>
#include <cstdlib>

void contract_broken(const char *routine, const char *what)
{
  // stderr: the last word before abort, which no logging rule may filter away
  std::fprintf(stderr, "%s: %s\n", routine, what);
  std::abort();
}

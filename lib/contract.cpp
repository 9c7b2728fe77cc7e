#include "lib/contract.h"

#include <cstdio>
#include <cstdlib>

void contract_broken(const char *routine, const char *what)
{
  std::fprintf(stderr, "%s: %s\n", routine, what);
  std::abort();
}

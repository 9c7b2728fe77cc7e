// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/text.h"

namespace test_support
{
  std::string pad(std::string const &s, std::size_t n)
  {
    // Cut first, then padded; for example ("AB", 4) gives "AB  ".
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
  }

  QString padded(QString const &s, int n)
  {
    // Truncation is enabled, so longer text is cut to n as well.
    return s.leftJustified(n, QLatin1Char(' '), true);
  }
}

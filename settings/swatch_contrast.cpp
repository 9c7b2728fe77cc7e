// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/swatch_contrast.h"

#include <algorithm>
#include <cmath>

namespace swatch_contrast
{
  namespace
  {
    // The sRGB threshold 0.04045, not the 0.03928 of the WCAG 2.0 text.
    double linear(double x)
    {
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    }
  }

  double luminance(QColor const &c)
  {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  }

  double ratio(QColor const &a, QColor const &b)
  {
    auto const la = luminance(a);
    auto const lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }
}

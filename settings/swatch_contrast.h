// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SWATCH_CONTRAST_H
#define KOVA_SETTINGS_SWATCH_CONTRAST_H

#include <QColor>

// Readability of a text colour on a background, after WCAG 2.0.
namespace swatch_contrast
{
  // Relative luminance of the linearised sRGB components, 0 to 1.
  double luminance(QColor const &);
  // (lighter + 0.05) / (darker + 0.05): 1.0 to 21.0, symmetric.
  double ratio(QColor const &, QColor const &);
}

#endif

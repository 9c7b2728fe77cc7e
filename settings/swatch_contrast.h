// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SWATCH_CONTRAST_H
#define KOVA_SETTINGS_SWATCH_CONTRAST_H

#include <functional>

#include <QColor>
#include <QObject>
#include <QString>

class QLabel;

// Readability of a text colour on a background, after WCAG 2.0.
namespace swatch_contrast
{
  // Relative luminance of the linearised sRGB components, 0 to 1.
  double luminance(QColor const &);
  // (lighter + 0.05) / (darker + 0.05): 1.0 to 21.0, symmetric.
  double ratio(QColor const &, QColor const &);

  // Below this a text is hard to read on its background; 3.0 itself is not.
  constexpr double readable_ratio {3.0};

  // The luminance at which black and white stand equally well against a
  // background: sqrt(1.05 * 0.05) - 0.05.
  constexpr double black_or_white_luminance {0.17912878474779198};
  // Black on a background at least that light, else white.
  QColor black_or_white(QColor const &background);

  // The two colours of a colour sample, either possibly invalid.
  struct Pair
  {
    QColor background;
    QColor text;
  };

  // The first "background:" and the first "color:" declaration of a style
  // sheet, each at its start or after a ";" ("background-color:" is no
  // background). Without a background both stay invalid; without a text
  // colour the text is `default_text`.
  Pair pair_of(QString const &style_sheet, QColor const &default_text);

  // Event filter for colour samples: a sample whose colours read badly is
  // framed with a dashed line, and its tool tip says why. It is decided
  // anew at every paint and tool tip, so a restyled sample follows at its
  // next repaint.
  class Marker final : public QObject
  {
  public:
    Marker(std::function<QColor()> default_text_color,
           std::function<QString(double)> hard_to_read_tip, QObject *parent);

    // The label's own style sheet, with the text colour in force where the
    // sheet names none.
    Pair pair(QLabel const *label) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    std::function<QColor()> m_defaultTextColor;
    std::function<QString(double)> m_hardToReadTip;
  };
}

#endif

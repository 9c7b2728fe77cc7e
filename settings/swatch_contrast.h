// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_SETTINGS_SWATCH_CONTRAST_H
#define KOVA_SETTINGS_SWATCH_CONTRAST_H

#include <functional>
#include <optional>

#include <QColor>
#include <QObject>
#include <QString>

// Readability of a text colour on a background, after WCAG 2.0.
namespace swatch_contrast
{
  // Relative luminance of the linearised sRGB components, 0 to 1.
  double luminance(QColor const &);
  // (lighter + 0.05) / (darker + 0.05): 1.0 to 21.0, symmetric.
  double ratio(QColor const &, QColor const &);

  // Below this a text is hard to read on its background.
  constexpr double readable_ratio {3.0};

  // The contrast of a colour sample's style sheet: its first "background"
  // entry against its first "color" entry (or against `text` when it has
  // none). Entries stand at the start or after a ";", blanks around names
  // and values ignored. Nothing without a background, or where a colour
  // does not parse.
  std::optional<double> sheet_ratio(QString const &sheet, QColor const &text);

  // Event filter for colour samples: a sample whose colours read badly is
  // framed with a dashed line, and its tool tip says why.
  class Marker final : public QObject
  {
  public:
    Marker(std::function<QColor()> backdrop, std::function<QString(double)> tip, QObject *parent);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    std::function<QColor()> m_backdrop;
    std::function<QString(double)> m_tip;
    bool m_painting {false};
  };
}

#endif

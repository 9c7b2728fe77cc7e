// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/swatch_contrast.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QToolTip>

namespace swatch_contrast
{
  namespace
  {
    // The sRGB threshold 0.04045, not the 0.03928 of the WCAG 2.0 text.
    double linear(double x)
    {
      // Undoes the sRGB curve of one component in 0 to 1: a straight line below the threshold, a
      // power curve above it; 0.5 gives about 0.214.
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    }

    QColor parsed(QRegularExpressionMatch const &match)
    {
      QColor colour;
      // trimmed drops the spaces the capture keeps before a ";" or the end; text that names no
      // colour leaves the colour invalid.
      colour.setNamedColor(match.captured(1).trimmed());
      return colour;
    }
  }

  double luminance(QColor const &c)
  {
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  }

  double ratio(QColor const &a, QColor const &b)
  {
    auto const la = luminance(a);
    auto const lb = luminance(b);
    // Black and white give (1 + 0.05) / (0 + 0.05) = 21, whichever is passed first.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }

  QColor black_or_white(QColor const &background)
  {
    // At the threshold L, black gives (L + 0.05) / 0.05 and white 1.05 / (L + 0.05), both about
    // 4.58; the tie goes to black.
    return luminance(background) >= black_or_white_luminance ? QColor {Qt::black}
                                                             : QColor {Qt::white};
  }

  Pair pair_of(QString const &style_sheet, QColor const &default_text)
  {
    // Every sample is parsed at every paint: the patterns are built once.
    static QRegularExpression const background_pattern {
        QStringLiteral(R"((?:^|;)\s*background\s*:\s*([^;]+))")};
    static QRegularExpression const text_pattern {
        QStringLiteral(R"((?:^|;)\s*color\s*:\s*([^;]+))")};
    Pair pair;
    auto const background = background_pattern.match(style_sheet);
    if (!background.hasMatch())
      return pair;
    pair.background = parsed(background);
    auto const text = text_pattern.match(style_sheet);
    pair.text = text.hasMatch() ? parsed(text) : default_text;
    return pair;
  }

  Marker::Marker(std::function<QColor()> default_text_color,
                 std::function<QString(double)> hard_to_read_tip, QObject *parent)
    : QObject {parent}
    , m_defaultTextColor {std::move(default_text_color)}
    , m_hardToReadTip {std::move(hard_to_read_tip)}
  {}

  Pair Marker::pair(QLabel const *label) const
  {
    // The default text colour is asked for anew at each call rather than fixed when the marker is
    // made.
    return pair_of(label->styleSheet(), m_defaultTextColor());
  }

  bool Marker::eventFilter(QObject *watched, QEvent *event)
  {
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label)
      return false;
    auto const type = event->type();
    if (type != QEvent::Paint && type != QEvent::ToolTip)
      return false;
    auto const colours = pair(label);
    // A colour that did not parse is not judged; the event goes on as usual.
    if (!colours.background.isValid() || !colours.text.isValid())
      return false;
    auto const contrast = ratio(colours.background, colours.text);
    if (contrast >= readable_ratio)
      return false;

    if (type == QEvent::ToolTip) {
      // Returning true keeps the label's own tool tip from showing.
      QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_hardToReadTip(contrast),
                         label->window());
      return true;
    }
    // The label paints itself first (straight to its handler, not through
    // this filter again); the frame goes over it.
    static_cast<QObject *>(label)->event(event);
    QPainter painter {label};
    painter.setPen(QPen {QBrush {black_or_white(colours.background)}, 2.0, Qt::DashLine,
                         Qt::SquareCap, Qt::BevelJoin});
    // The 2-pixel pen is centred on the line, so a 1-pixel inset keeps it inside: on a 40 by 20
    // label it covers 0 to 2 and 38 to 40.
    QRectF const frame {1.0, 1.0, label->width() - 2.0, label->height() - 2.0};
    painter.drawRects(&frame, 1);
    painter.end();
    // true stops the paint event here, since the label has already handled it.
    return true;
  }
}

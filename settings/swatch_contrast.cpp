// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/swatch_contrast.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPen>
#include <QToolTip>
#include <QWidget>

namespace swatch_contrast
{
  namespace
  {
    // The sRGB threshold 0.04045, not the 0.03928 of the WCAG 2.0 text.
    double linear(double x)
    {
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    }

    // The value of the first entry of that name, if any.
    std::optional<QString> entry(QString const &sheet, QLatin1String name)
    {
      for (auto const &part : sheet.splitRef(QLatin1Char(';'))) {
        auto const colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
          continue;
        if (part.left(colon).trimmed() == name)
          return part.mid(colon + 1).trimmed().toString();
      }
      return std::nullopt;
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

  std::optional<double> sheet_ratio(QString const &sheet, QColor const &text)
  {
    auto const background = entry(sheet, QLatin1String {"background"});
    if (!background)
      return std::nullopt;
    QColor const fill {*background};
    auto const foreground = entry(sheet, QLatin1String {"color"});
    QColor const ink = foreground ? QColor {*foreground} : text;
    if (!fill.isValid() || !ink.isValid())
      return std::nullopt;
    return ratio(fill, ink);
  }

  Marker::Marker(std::function<QColor()> backdrop, std::function<QString(double)> tip,
                 QObject *parent)
    : QObject {parent}
    , m_backdrop {std::move(backdrop)}
    , m_tip {std::move(tip)}
  {}

  bool Marker::eventFilter(QObject *watched, QEvent *event)
  {
    auto const type = event->type();
    if (m_painting || (type != QEvent::Paint && type != QEvent::ToolTip))
      return false;
    auto *sample = qobject_cast<QWidget *>(watched);
    if (!sample)
      return false;
    auto const contrast = sheet_ratio(sample->styleSheet(), m_backdrop());
    if (!contrast || *contrast >= readable_ratio)
      return false;

    if (type == QEvent::ToolTip) {
      QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_tip(*contrast), sample);
      return true;
    }
    // The sample paints itself first; the frame goes over it.
    m_painting = true;
    QCoreApplication::sendEvent(sample, event);
    m_painting = false;
    QPainter painter {sample};
    QPen pen {sample->palette().color(QPalette::WindowText)};
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawRect(sample->rect().adjusted(0, 0, -1, -1));
    return true;
  }
}

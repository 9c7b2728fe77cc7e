// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fontstyle.h"

#include <QFont>
#include <QStyle>
#include <QWidget>

QString font_as_stylesheet(const QFont &font)
{
  // Any weight other than the five named here (Medium, for one) leaves this string empty, so the
  // last line comes out as " font-weight: ;" with no value.
  QString weight;
  switch (font.weight()) {
  case QFont::Light:
    weight = QStringLiteral("light");
    break;
  case QFont::Normal:
    weight = QStringLiteral("normal");
    break;
  case QFont::DemiBold:
    weight = QStringLiteral("demibold");
    break;
  case QFont::Bold:
    weight = QStringLiteral("bold");
    break;
  case QFont::Black:
    weight = QStringLiteral("black");
    break;
  default:
    break;
  }
  // One arg() call: a family or style name holding "%2" must not be
  // substituted again by a later argument.
  return QStringLiteral(
             " font-family: %1;\n font-size: %2pt;\n font-style: %3;\n font-weight: %4;\n")
      .arg(font.family(), QString::number(font.pointSize()), font.styleName(), weight);
}

void update_dynamic_property(QWidget *widget, const char *name, const QVariant &value)
{
  widget->setProperty(name, value);
  // Unpolish and then polish make the style match its style-sheet selectors again against the new
  // property value. Setting the property alone does not restyle the widget, and update() then
  // repaints it.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

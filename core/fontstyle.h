// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KOVA_CORE_FONTSTYLE_H
#define KOVA_CORE_FONTSTYLE_H

#include <QString>
#include <QVariant>

class QFont;
class QWidget;

// Style-sheet declarations (family, size in points, style, weight) for a
// font, one per line; used for the help window, the decoded-text panes and
// the application style sheet. A weight without a style-sheet word is left
// without a value.
QString font_as_stylesheet(const QFont &font);

// Sets a dynamic property and re-polishes the widget so that style-sheet
// rules selecting on that property apply anew.
void update_dynamic_property(QWidget *widget, const char *name, const QVariant &value);

#endif
